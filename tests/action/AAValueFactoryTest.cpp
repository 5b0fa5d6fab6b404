/*
 * Pins how node codes, operand shapes and spellings turn into expression nodes. Some tests call
 * the factory directly, where a code that does not fit the operands gives null; others parse a
 * text and look at the class, token, priority or value of the root node. The catalogue test joins
 * the two sides: it builds a node from each row of the one-operand and two-operand families and
 * compares the node with what the row says.
 */
#include "action/AAValueFactory.h"

#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ExpressionTestSupport.h"
#include "action/AADotContains.h"
#include "action/AAParenthetical.h"
#include "action/ActionCatalogue.h"
#include "action/ExpressionToken.h"
#include "action/NodeCode.h"

namespace plx {
namespace {

// Uses typeid on the dereferenced node, so a node held as AAValue answers its derived class. Null
// answers "null", which turns a failed parse into a readable mismatch in the tables instead of a
// crash.
std::string ClassOf(AAValue const* node) {
    if (!node) return "null";
    // A class this program has: its name without the namespace.
    int status = 0;
    // The demangled text is allocated with malloc and belongs to the caller, or is null on
    // failure. It is copied into name before it is freed, and free accepts the null of the failed
    // case.
    char* demangled = abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeid(*node).name();
    std::free(demangled);
    // rfind from position 0 can only match at the start, so it works as a prefix test. "plx::" has
    // five characters: "plx::AAFirst" becomes "AAFirst", and a name from elsewhere stays whole.
    return name.rfind("plx::", 0) == 0 ? name.substr(5) : name;
}

// Each overload of Create takes only codes of its own operand shape. The same kPlus fails here
// with one operand and again with two operands and a flag, and kDotContains fails when its flag is
// left out.
TEST(AAValueFactoryTest, CodesOutsideAnOperationsFamilyGiveNull) {
    ExpressionToken const token("x");
    EXPECT_EQ(AAValueFactory::Create(138, nullptr, nullptr), nullptr);
    EXPECT_EQ(AAValueFactory::Create(node::kRegex, token), nullptr);
    EXPECT_EQ(AAValueFactory::Create(node::kAttributeReference, token), nullptr);
    EXPECT_EQ(AAValueFactory::Create(node::kNumber, token, '"'), nullptr);
    EXPECT_EQ(AAValueFactory::CreateRegex(node::kString, "Name", "x", false), nullptr);
    EXPECT_EQ(AAValueFactory::Create(node::kString, token, token), nullptr);
    EXPECT_EQ(AAValueFactory::Create(node::kGreaterEqual, nullptr, nullptr, nullptr), nullptr);
    // The spelled-out pointer type selects the overload with one operand.
    EXPECT_EQ(AAValueFactory::Create(node::kPlus, std::unique_ptr<AAValue>()), nullptr);
    EXPECT_EQ(AAValueFactory::Create(node::kDotContains, nullptr, nullptr), nullptr);
    EXPECT_EQ(AAValueFactory::Create(node::kPlus, nullptr, nullptr, true), nullptr);
    EXPECT_EQ(AAValueFactory::Create(155, std::unique_ptr<AAValue>()), nullptr);
}

TEST(AAValueFactoryTest, TheQuoteDecidesBetweenABareWordAndAQuotedText) {
    ExpressionToken const token("Name");
    auto bare = AAValueFactory::Create(node::kString, token, '\0');
    auto quoted = AAValueFactory::Create(node::kString, token, '"');
    // Named first: typeid of an operator call's result warns of the call's side effects.
    AAValue const& bareValue = *bare;
    AAValue const& quotedValue = *quoted;
    EXPECT_EQ(typeid(bareValue), typeid(AAStringValue));
    // Has to be an ASSERT: the casts below are static_casts, which check nothing at run time, so
    // the test must stop here if the class is another.
    ASSERT_EQ(typeid(quotedValue), typeid(AAQuotedStringValue));
    EXPECT_EQ(static_cast<AAStringValue&>(*quoted).GetQuote(), '"');
    EXPECT_EQ(static_cast<AAStringValue&>(*bare).Text(), "Name");
}

TEST(AAValueFactoryTest, AnInvalidNodeCarriesItsMessage) {
    // The token's text becomes the error message. The node's value stays empty, so the message
    // cannot be taken for a result.
    auto invalid = AAValueFactory::Create(node::kInvalid, ExpressionToken("syntax error"));
    EXPECT_FALSE(invalid->IsValid(nullptr));
    EXPECT_EQ(invalid->Error(), "syntax error");
    MatchList context;
    EXPECT_EQ(invalid->Value(nullptr, context), "");
}

// Two spellings and the class name that ClassOf must answer for both.
struct SameClassCase {
    std::string one;
    std::string other;
    std::string className;
};

class SpellingsMakeOneClass : public ::testing::TestWithParam<SameClassCase> {};

TEST_P(SpellingsMakeOneClass, Class) {
    auto one = AgentActionExpressionParser::Parse(GetParam().one, false);
    auto other = AgentActionExpressionParser::Parse(GetParam().other, false);
    EXPECT_EQ(ClassOf(one.get()), GetParam().className);
    EXPECT_EQ(ClassOf(other.get()), GetParam().className);
}

// The rows cover a leading "#", differences in letter case, the dot form against the call form,
// and names that share a class, such as find and collect_if.
INSTANTIATE_TEST_SUITE_P(
    Names, SpellingsMakeOneClass,
    ::testing::Values(SameClassCase{"#first(x)", "first(x)", "AAFirst"},
                      SameClassCase{"rgb(1,2,3)", "RGB(1,2,3)", "AARGB"},
                      SameClassCase{"upperCase(x)", "uppercase(x)", "AAUppercase"},
                      SameClassCase{"loweCase(x)", "lowercase(x)", "AALowercase"},
                      SameClassCase{"$A.uppercase", "uppercase($A)", "AAUppercase"},
                      SameClassCase{"$A.contains(x)", "$A.icontains(x)", "AADotContains"},
                      SameClassCase{"find(x)", "collect_if(a, b, c)", "AACollectIf"},
                      SameClassCase{"#between(1,2,3)", "between(1,2,3)", "AABetween"}));

// Both spellings give the same class, so the class table above cannot tell them apart; only the
// flag can. The reference casts throw if a node is of another class.
TEST(AAValueFactoryTest, ContainsAndIcontainsDifferOnlyInTheCaseFlag) {
    auto sensitive = AgentActionExpressionParser::Parse("$A.contains(x)", false);
    auto insensitive = AgentActionExpressionParser::Parse("$A.icontains(x)", true);
    EXPECT_TRUE(dynamic_cast<AADotContains&>(*sensitive).CaseSensitive());
    EXPECT_FALSE(dynamic_cast<AADotContains&>(*insensitive).CaseSensitive());
}

// An expression and the token its root node must show.
struct DisplayCase {
    std::string text;
    std::string display;
};

class CarriesDisplayName : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(CarriesDisplayName, Token) {
    auto node = AgentActionExpressionParser::Parse(GetParam().text, false);
    // Stops the test before the dereference below when the text does not parse.
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->Token(), GetParam().display);
}

// Display names are each base class's name: min shows "max", last and similarTo "first", the
// colour dot forms "size".
INSTANTIATE_TEST_SUITE_P(
    Quirks, CarriesDisplayName,
    ::testing::Values(DisplayCase{"min(x)", "max"}, DisplayCase{"last(x)", "first"},
                      DisplayCase{"similarTo(x)", "first"}, DisplayCase{"$Color.red", "size"},
                      DisplayCase{"$Color.brightness", "size"}, DisplayCase{"mod(7,3)", "%"},
                      DisplayCase{"(1)", "()"}, DisplayCase{"if(x){1}", "if"},
                      DisplayCase{"do(m)", "macro"}, DisplayCase{"idEncode(x)", "idencode"}));

TEST(AAValueFactoryTest, EveryCodeOfTheCatalogueMakesANodeOfItsRowsShapeAndPriority) {
    using catalogue::Family;
    // Each family has its own overload of Create, so the family of a row decides how many operands
    // it gets and whether a flag follows.
    for (Family family :
         {Family::kOneOperand, Family::kTwoOperands, Family::kTwoOperandsWithFlag}) {
        for (catalogue::NodeRow const& row : catalogue::Nodes(family)) {
            std::unique_ptr<AAValue> node;
            // Makes a fresh operand for every call, because a unique_ptr handed to one node cannot
            // be handed to a second.
            auto operand = [] {
                return AAValueFactory::Create(node::kString, ExpressionToken("x"));
            };
            if (family == Family::kOneOperand)
                node = AAValueFactory::Create(row.code, operand());
            else if (family == Family::kTwoOperands)
                node = AAValueFactory::Create(row.code, operand(), operand());
            else
                node = AAValueFactory::Create(row.code, operand(), operand(), true);
            ASSERT_NE(node, nullptr) << row.code;
            EXPECT_EQ(node->Priority(), row.priority) << row.code;
            EXPECT_EQ(node->Token(), row.displayName) << row.code;
            EXPECT_FALSE(node->Token().empty()) << row.code;
            // A node that answered itself as its right operand would send a walk down the right
            // side round without end.
            EXPECT_NE(node->Right(), node.get()) << row.code;
            EXPECT_EQ(ClassOf(node.get()), row.className) << row.code;
        }
    }
}

TEST(AAValueFactoryTest, PrioritiesFollowTheParsersTable) {
    // A text and the priority of its root node. Each text holds a single operation or a plain
    // wrapper, so the root is the node meant: "a+b" gives 3 and "a*b" gives 4.
    struct Expected {
        char const* text;
        int priority;
    };
    for (Expected e :
         {Expected{"a|b", 0},           Expected{"a&b", 0},      Expected{"!a", 1},
          Expected{"a==b", 2},          Expected{"a>=b", 2},     Expected{"a+b", 3},
          Expected{"a-b", 3},           Expected{"a*b", 4},      Expected{"a/b", 4},
          Expected{"a.contains(b)", 5}, Expected{"a.size", 5},   Expected{"a.precision(2)", 5},
          Expected{"lastWord(a)", 5},   Expected{"guard(a)", 5}, Expected{"count(a)", 9997},
          Expected{"rand(a)", 9997},    Expected{"-a", 9999},    Expected{"a.json", 9999},
          Expected{"a.year", 9999},     Expected{"(a)", 9999},   Expected{"date(a)", 9999}}) {
        auto node = AgentActionExpressionParser::Parse(e.text, false);
        ASSERT_NE(node, nullptr) << e.text;
        EXPECT_EQ(node->Priority(), e.priority) << e.text;
    }
}

TEST(AAValueFactoryTest, AParentheticalHasItsInnerNodesValueTypeAndValidity) {
    MatchList context;
    auto number = AgentActionExpressionParser::Parse("(12)", false);
    EXPECT_EQ(number->ResultType(nullptr, context), 2);
    EXPECT_EQ(number->Value(nullptr, context), "12");
    EXPECT_TRUE(number->IsValid(nullptr));
    // With nothing inside, the value is empty and the type is -1, where the "12" above gave type
    // 2.
    AAParenthetical empty(nullptr);
    EXPECT_EQ(empty.Value(nullptr, context), "");
    EXPECT_EQ(empty.ResultType(nullptr, context), -1);
    // The parser still answers a node for the unfinished sum; it is the parenthesis around it that
    // must pass on that its inside is not valid.
    auto broken = AgentActionExpressionParser::Parse("(a+)", false);
    EXPECT_FALSE(broken->IsValid(nullptr));
}

}  // namespace
}  // namespace plx
