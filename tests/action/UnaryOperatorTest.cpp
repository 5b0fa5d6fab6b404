// The prefix operators and the small functions on one argument chain: negation, not, mod, list,
// the reading-mode tests, the prototype test and the outline-position tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ExpressionTestSupport.h"
#include "action/AAUnaryWithTarget.h"
#include "model/AliasNode.h"
#include "model/NodeFacade.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::operator<<;

struct UnaryRow {
    char const* label;
    char const* text;
    char const* expected;
};

constexpr UnaryRow kUnaryRows[] = {
    {"NegateNumber", "-5", "-5"},
    {"NegateInSixDigits", "-1234567", "-1.23457e+06"},
    {"NegateWordIsMinusZero", "-\"abc\"", "-0"},
    {"NegateTrue", "-(\"a\"==\"a\")", ""},
    {"NegateFalse", "-(\"a\"==\"b\")", "true"},
    {"NegateSet", "-$Tags", ""},
    {"NegatedDivision", "-1/0", "-inf"},
    {"NotZero", "!\"0\"", "true"},
    {"NotZeroPointZero", "!\"0.0\"", "true"},
    {"NotDoubleZero", "!\"00\"", "true"},
    {"NotFalse", "!\"false\"", "true"},
    {"NotNever", "!\"never\"", "true"},
    {"NotEmpty", "!\"\"", "true"},
    {"NotFive", "!\"5\"", ""},
    {"NotOnePointFive", "!\"1.5\"", ""},
    {"NotYes", "!\"yes\"", ""},
    {"TildeIsNot", "~\"0\"", "true"},
    {"ModByZero", "mod(10, 0)", "0"},
    {"ModKeepsTheSignOfTheDividend", "mod(-7, 3)", "-1"},
    {"ModOfNegativeDivisor", "mod(7, -3)", "1"},
    {"Mod", "mod(7, 3)", "1"},
    {"ModWithOneArgument", "mod(7)", "0"},
    {"ListOfThree", "list(a, b, c)", "a;b;c"},
    {"ListDropsLeadingEmpty", "list(\"\", b)", "b"},
    {"ListKeepsLaterEmpty", "list(a, \"\", c)", "a;;c"},
    {"GuardPassesWithoutTheReadingMode", "guard(x > 1)", "true"},
    {"EmptyGuardPasses", "guard()", "true"},
    {"SimilarToNothingWithoutAWordIndex", "similarTo(parent)", ""},
};

class UnaryOperatorTest : public test::ExpressionDocument,
                          public ::testing::WithParamInterface<UnaryRow> {};

TEST_P(UnaryOperatorTest, Computes) {
    Node* note = Make("apple");
    note->Set("Tags", "a;b");
    EXPECT_EQ(Evaluate(GetParam().text, note), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Rows, UnaryOperatorTest, ::testing::ValuesIn(kUnaryRows),
                         test::CaseName());

// A container with three children, and another with two.
class PositionTest : public test::BoxDocument {
protected:
    void SetUp() override {
        BoxDocument::SetUp();
        other = Make("other");
        x = Make("x", other);
        y = Make("y", other);
    }
    Node *other = nullptr, *x = nullptr, *y = nullptr;
};

TEST_F(PositionTest, FirstAndLastCountChildrenFromEachEnd) {
    EXPECT_EQ(Evaluate("first(parent)", a), "true");
    EXPECT_EQ(Evaluate("first(parent)", b), "");
    EXPECT_EQ(Evaluate("first(parent, 2)", b), "true");
    EXPECT_EQ(Evaluate("first(parent, 2)", c), "");
    EXPECT_EQ(Evaluate("first(parent, 0)", a), "");
    EXPECT_EQ(Evaluate("last(parent)", c), "true");
    EXPECT_EQ(Evaluate("last(parent, 2)", b), "true");
    EXPECT_EQ(Evaluate("last(parent, 2)", a), "");
    EXPECT_EQ(Evaluate("#first(/box)", a), "true");
    EXPECT_EQ(Evaluate("first(/nosuch)", a), "");
}

TEST_F(PositionTest, OneTreeTestsEachNoteAgainstItsOwnContainer) {
    auto tree = Action::ParseExpression("first(parent)", false);
    MatchList context;
    EXPECT_EQ(tree->Value(a, context), "true");
    EXPECT_EQ(tree->Value(y, context), "");
    EXPECT_EQ(tree->Value(x, context), "true");
    EXPECT_EQ(tree->Value(b, context), "");
}

TEST_F(PositionTest, AnAliasStandsForItsOriginal) {
    AliasNode* alias = AliasNode::CreateFor(y, box, nullptr, 0, 0, true);
    ASSERT_NE(alias, nullptr);
    ASSERT_EQ(box->Son(), alias);
    EXPECT_EQ(Evaluate("first(/box)", y), "true");
}

TEST_F(PositionTest, TheTargetIsForgottenOnceItIsHidden) {
    AAUnaryWithTarget finder("first", nullptr);
    MatchList context;
    EXPECT_EQ(finder.TargetNode("", a, context), a);
    EXPECT_EQ(finder.TargetNode("\"/other\"", a, context), other);
    EXPECT_EQ(finder.TargetNode("\"/other\"", a, context), other);
    other->SetName("renamed");
    EXPECT_EQ(finder.TargetNode("\"/other\"", a, context), other);  // remembered
    EXPECT_EQ(finder.TargetNode("\"/other\"", b, context), nullptr);
}

TEST_F(PositionTest, PrototypeChains) {
    Node* proto = Make("Proto");
    Node* middle = Make("middle");
    NodeFacade(middle).SetPrototype(proto, false);
    NodeFacade(a).SetPrototype(middle, false);
    EXPECT_EQ(Evaluate("inheritsFrom(/Proto)", proto), "true");
    EXPECT_EQ(Evaluate("inheritsFrom(/Proto)", a), "true");
    EXPECT_EQ(Evaluate("inheritsFrom(/Proto)", b), "");
    EXPECT_EQ(Evaluate("inheritsFrom(/box/a, /Proto)", b), "true");
    EXPECT_EQ(Evaluate("inheritsFrom(/nosuch)", a), "");
    EXPECT_EQ(Evaluate("inheritsFrom(/nosuch, /Proto)", a), "");
}

TEST_F(PositionTest, VisitsAreReadFromTheVisitedNote) {
    a->Set("Visits", "2");
    EXPECT_EQ(Evaluate("visited(0)", a), "true");  // without a link: this note
    EXPECT_EQ(Evaluate("unvisited(0)", a), "");
    EXPECT_EQ(Evaluate("visited(/box/b)", a), "");
    EXPECT_EQ(Evaluate("unvisited(/box/b)", a), "true");
    EXPECT_EQ(Evaluate("visited(/box/a)", b), "true");
}

}  // namespace
}  // namespace plx
