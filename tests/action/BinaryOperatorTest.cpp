// The infix operators: the operand-type rule and what each operator computes for each type.

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "ExpressionTestSupport.h"
#include "action/AAArithmeticOperators.h"
#include "action/AAComparisons.h"
#include "action/AALogicalOperators.h"
#include "action/AAParenthetical.h"
#include "action/LogicalResult.h"
#include "attributes/AttributeType.h"
#include "graphics/PColor.h"
#include "foundation/DateSettings.h"
#include "foundation/STimeInterval.h"
#include "model/HypertextFacade.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::operator<<;
using T = AttributeType;

struct OperandTypeRow {
    char const* label;
    int left;
    int right;
    int expected;
};

constexpr int kUntyped = AAValue::kNoType;

constexpr OperandTypeRow kOperandTypeRows[] = {
    {"BooleanLeftWins", T::kBoolean, T::kDate, T::kBoolean},
    {"SameTypes", T::kColor, T::kColor, T::kColor},
    {"UntypedTakesTheRight", kUntyped, T::kSet, T::kSet},
    {"DateLeftWins", T::kDate, T::kString, T::kDate},
    {"ListLeftWins", T::kList, T::kNumber, T::kList},
    {"SetLeftWins", T::kSet, T::kString, T::kSet},
    {"NumberBesideUnsigned", T::kNumber, T::kUnsigned, T::kNumber},
    {"NumberBesideUntyped", T::kNumber, kUntyped, T::kNumber},
    {"NumberBesideBoolean", T::kNumber, T::kBoolean, T::kBoolean},
    {"NumberBesideInterval", T::kNumber, T::kInterval, T::kInterval},
    {"NumberBesideString", T::kNumber, T::kString, T::kString},
    {"NumberBesideColor", T::kNumber, T::kColor, kUntyped},
    {"IntervalBesideNumber", T::kInterval, T::kNumber, T::kInterval},
    {"StringBesideNumber", T::kString, T::kNumber, T::kString},
    {"ColorBesideNumber", T::kColor, T::kNumber, kUntyped},
    {"StringBesideDate", T::kString, T::kDate, T::kString},
    {"StringBesideUntyped", T::kString, kUntyped, T::kString},
    {"StringBesideInterval", T::kString, T::kInterval, T::kInterval},
    {"StringBesideColor", T::kString, T::kColor, kUntyped},
    {"IntervalBesideString", T::kInterval, T::kString, T::kInterval},
    {"IntervalBesideUntyped", T::kInterval, kUntyped, kUntyped},
    {"ColorBesideUntyped", T::kColor, kUntyped, T::kColor},
    {"UrlBesideString", T::kURL, T::kString, kUntyped},
};

class OperandTypeTest : public ::testing::TestWithParam<OperandTypeRow> {};

TEST_P(OperandTypeTest, PicksTheTypeTheOperatorWorksIn) {
    OperandTypeRow const& row = GetParam();
    EXPECT_EQ(AABinaryOperator::OperandType(row.left, row.right), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, OperandTypeTest, ::testing::ValuesIn(kOperandTypeRows),
                         test::CaseName());

// A document note with values of every kind the operators meet.
class OperatorDocument : public test::ExpressionDocument {
protected:
    void SetUp() override {
        ExpressionDocument::SetUp();
        note = Make("apple");
        note->Set("Width", "10");
        note->Set("Checked", "true");
        note->Set("MyList", "a;b;a");
        note->Set("Tags", "a;b");
        note->Set("MyInterval", "1:00:00");
        note->SetTime("StartDate", STime(3L, 5L, 2024L, 9L, 0L, 0L));
        note->SetTime("EndDate", STime(3L, 8L, 2024L, 9L, 0L, 0L));
        note->Set("Color", "red");
    }
    std::string Of(std::string const& text) { return Evaluate(text, note); }

    test::DateSettings settings{"Europe/Berlin", "en_US"};
    Node* note = nullptr;
    MatchList context;
};

struct OperatorRow {
    char const* label;
    char const* text;
    char const* expected;
};

constexpr OperatorRow kOperatorRows[] = {
    // Numbers, in 16 significant digits.
    {"Sum", "0.1+0.2", "0.3"},
    {"Third", "1/3", "0.3333333333333333"},
    {"Large", "100000000000000000000*10", "1e+21"},
    {"Product", "2*3", "6"},
    {"Quotient", "7/2", "3.5"},
    {"OneByZero", "1/0", "inf"},
    {"MinusOneByZero", "(0-1)/0", "-inf"},
    {"ZeroByZero", "0/0", "nan"},
    {"NumbersEqual", "3 == 3", "1"},
    {"NumbersTenNotBeforeNine", "10 < 9", "0"},
    {"PrecedenceOfComparison", "1+2*3 == 7", "1"},
    {"NumberAttribute", "$Width*2 >= $Width+1", "1"},
    // An operand is read back from its 16 digits, not from the double computed.
    {"SumReadBackAsWritten", "0.1+0.2 == 0.3", "1"},
    {"ProductReadBackAsWritten", "1.1*1.1 == 1.21", "1"},
    {"LargeSumReadBackRounded", "10000000000000001+1", "1e+16"},
    // As truth, only "0" is false among the numbers written.
    {"NegativeZeroIsTrue", "0*(0-1) & \"a\"", "true"},
    {"ZeroIsFalse", "0*1 & \"a\"", ""},
    {"NotANumberIsTrue", "0/0 & \"a\"", "true"},
    // Texts, byte for byte.
    {"QuotedTenBeforeNine", "\"10\" < \"9\"", "true"},
    {"ComparisonsJoinedByOr", "10 < 9 | 9 < 10", "true"},
    {"NumberBesideQuotedTextComparesAsText", "$Width < \"9\"", "true"},
    {"QuotedTextsEqual", "\"a\" == \"a\"", "true"},
    {"CaseCounts", "\"a\" == \"A\"", ""},
    {"UpperBeforeLower", "\"B\" < \"a\"", "true"},
    {"PrefixFirst", "\"ab\" < \"abc\"", "true"},
    {"NotAfter", "\"ab\" <= \"ab\"", "true"},
    {"Joined", "\"a\" + \"b\"", "ab"},
    {"Hyphenated", "\"a\" - \"b\"", "a-b"},
    {"Slashed", "\"a\" / \"b\"", "a/b"},
    {"TextTimesCount", "\"ab\" * 3", "ababab"},
    {"CountTimesText", "3 * \"ab\"", "ababab"},
    {"EmptyTimesCount", "\"\" * 3", "3"},
    {"TextTimesText", "\"ab\" * \"cd\"", "abcd"},
    {"TextTimesNegative", "\"ab\" * (0-2)", ""},
    // A product as an operand counts by what its operands multiply to, not by its own text; a
    // group counts by its text.
    {"TextProductTimesText", "\"2\" * \"3\" * \"x\"", "xxxxxx"},
    {"TextTimesCountTimesCount", "\"x\" * \"2\" * \"3\"", "xxxxxx"},
    {"RepeatedTextTimesText", "\"ab\" * 2 * \"-\"", "abab-"},
    {"NumberProductTimesText", "2 * 3 * \"x\"", "xxxxxx"},
    {"GroupTimesText", "(\"2\" * \"3\") * \"x\"", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
    {"TextTimesGroup", "\"x\" * (\"2\" * \"3\")", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
    {"HashTextIsText", "\"#ff\" + 1", "#ff1"},
    // Truth.
    {"OrAnswersTheFirstTrueText", "\"x\" | \"y\"", "x"},
    {"OrSkipsAnEmptyText", "\"\" | \"y\"", "y"},
    {"AndOfTexts", "\"a\" & \"b\"", "true"},
    {"AndWithEmpty", "\"a\" & \"\"", ""},
    {"OrOfNumbers", "0 | 5", "1"},
    {"AndOfNumbers", "0 & 5", "0"},
    {"BooleanEqualsTruth", "$Checked == \"yes\"", "true"},
    // A departure: "!=" of truth values is the negation of "==", not a comparison of texts.
    {"BooleanNotEqualIsTheNegationOfEqual", "$Checked != \"yes\"", ""},
    {"BooleanNotEqualOfDifferentTruth", "$Checked != \"\"", "true"},
    {"BooleanPlusIsOr", "$Checked + \"\"", "true"},
    {"BooleanMinusIsFalse", "$Checked - 1", ""},
    // Lists and sets.
    {"ListMinusTakesTheFirstEqualItem", "$MyList - \"a\"", "b;a"},
    {"ListPlusAppends", "$MyList + \"c;a\"", "a;b;a;c;a"},
    {"ListsEqualAsTexts", "$MyList == \"a;b;a\"", "true"},
    {"ListsInAnotherOrderDiffer", "$MyList == \"a;a;b\"", ""},
    {"ListsDoNotOrder", "$MyList < \"b\"", ""},
    {"SetPlusAddsNewItems", "$Tags + \"b;c\"", "a;b;c"},
    {"SetMinus", "$Tags - \"a\"", "b"},
    {"SetsEqualInAnyOrder", "$Tags == \"b;a\"", "true"},
    {"SetsNotEqual", "$Tags != \"b;a\"", ""},
    {"SetTimesIsEmpty", "$Tags * 2", ""},
    // Dates.
    {"SameDayEqual", "$StartDate == \"2024-03-05\"", "true"},
    {"DateMinusLaterDate", "$StartDate - $EndDate", "-3"},
    {"DateMinusEarlierDate", "$EndDate - $StartDate", "3"},
    {"DatesOrdered", "$StartDate < $EndDate", "true"},
    {"NeverIsAfterEveryDate", "$DueDate > $StartDate", "true"},
    {"NeverIsNotBefore", "$DueDate < $StartDate", ""},
    {"NeverIsNotAtOrAfter", "$DueDate >= $StartDate", ""},
    {"DateTimesIsZero", "$StartDate * 2", "0"},
    // Intervals.
    {"IntervalsAdd", "$MyInterval + \"1:00:00\"", "02:00:00"},
    {"IntervalTimesCount", "$MyInterval * 3", "03:00:00"},
    {"IntervalsCompare", "$MyInterval < \"2:00:00\"", "true"},
    {"IntervalsEqual", "$MyInterval == \"3600\"", "true"},
};

class BinaryOperatorTest : public OperatorDocument,
                           public ::testing::WithParamInterface<OperatorRow> {};

TEST_P(BinaryOperatorTest, ComputesByOperandType) {
    OperatorRow const& row = GetParam();
    EXPECT_EQ(Of(row.text), row.expected) << row.text;
}

INSTANTIATE_TEST_SUITE_P(Rows, BinaryOperatorTest, ::testing::ValuesIn(kOperatorRows),
                         test::CaseName());

class OperandReadingTest : public OperatorDocument,
                           public ::testing::WithParamInterface<OperatorRow> {};

// An operator's number and truth as operands read them are what its text reads as, whether the
// operator writes its value out or not.
TEST_P(OperandReadingTest, NumberAndTruthAreThoseOfTheText) {
    auto tree = Action::ParseExpression(GetParam().text, false);
    ASSERT_NE(tree, nullptr);
    std::string const text = tree->Value(note, context);
    double const expected = AABinaryOperator::OperandNumber(text);
    double const read = tree->AsOperandNumber(note, context);
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(read)) << text;
    else
        EXPECT_EQ(std::bit_cast<uint64_t>(read), std::bit_cast<uint64_t>(expected))
            << text << ": " << read << " for " << expected;
    EXPECT_EQ(tree->AsTruth(note, context), LogicalResult(text).IsTrue()) << text;
}

INSTANTIATE_TEST_SUITE_P(Rows, OperandReadingTest, ::testing::ValuesIn(kOperatorRows),
                         test::CaseName());

class BinaryOperatorDocumentTest : public OperatorDocument {};

// A quoted text that counts how often it is read.
struct Counting : AAQuotedStringValue {
    Counting(char const* text, int* count)
        : AAQuotedStringValue(ExpressionToken(text), '"'), n(count) {}
    std::string Value(Node* note, MatchList& context) override {
        ++*n;
        return AAQuotedStringValue::Value(note, context);
    }
    int* n;
};

TEST_F(BinaryOperatorDocumentTest, IntervalsWriteAsDurations) {
    EXPECT_EQ(Of("$MyInterval + \"1:00:00\""), STimeInterval(7200).ToString());
    EXPECT_EQ(Of("$MyInterval / 0"), STimeInterval(1e300).ToString());
}

TEST_F(BinaryOperatorDocumentTest, DatesMoveBySeconds) {
    double const start = note->GetDate("StartDate").SecondsSince1970();
    EXPECT_EQ(Of("$StartDate + $MyInterval"), std::to_string(static_cast<long long>(start) + 3600));
    EXPECT_EQ(Of("$StartDate - $MyInterval"), std::to_string(static_cast<long long>(start) - 3600));
    long long const weeks =
        static_cast<long long>(note->GetDate("StartDate").Add("3 weeks").SecondsSince1970());
    EXPECT_EQ(Of("$StartDate + \"3 weeks\""), std::to_string(weeks));
    long long const back =
        static_cast<long long>(note->GetDate("StartDate").Add("-1 day").SecondsSince1970());
    EXPECT_EQ(Of("$StartDate - \"1 day\""), std::to_string(back));
}

TEST_F(BinaryOperatorDocumentTest, DatesOnOneDayAreEqualWhateverTheHour) {
    note->SetTime("EndDate", STime(3L, 5L, 2024L, 18L, 0L, 0L));
    EXPECT_EQ(Of("$StartDate == $EndDate"), "true");
    EXPECT_EQ(Of("$StartDate <= $EndDate"), "true");
    EXPECT_EQ(Of("$StartDate >= $EndDate"), "true");
    EXPECT_EQ(Of("$StartDate != $EndDate"), "");
}

TEST_F(BinaryOperatorDocumentTest, ColoursCompareThroughTheColourTable) {
    Node* pear = Make("pear");
    note->Set("Color", "#ff0000");
    pear->Set("Color", "#FF0000");  // another text for the same colour
    EXPECT_EQ(Of("$Color == $Color(/pear)"), "true");
    EXPECT_EQ(Of("$Color != $Color(/pear)"), "");
    pear->Set("Color", "blue");
    EXPECT_EQ(Of("$Color == $Color(/pear)"), "");
    EXPECT_EQ(Of("$Color != $Color(/pear)"), "true");
    EXPECT_EQ(Of("$Color < $Color(/pear)"), "#ff0000blue");  // colours do not order: texts join
    // Beside a quoted text a colour is compared as text.
    EXPECT_EQ(Of("$Color == \"#FF0000\""), "");
    EXPECT_EQ(Of("$Color == \"#ff0000\""), "true");
}

// A text that says it is a colour, for evaluations without a note.
class OperatorColorText : public AAQuotedStringValue {
public:
    explicit OperatorColorText(std::string const& text)
        : AAQuotedStringValue(ExpressionToken(text), '"') {}
    int ResultType(Node*, MatchList&) const override { return T::kColor; }
};

TEST(BinaryOperatorColourTest, WithoutANoteDifferentColourTextsAreNeitherEqualNorUnequal) {
    MatchList context;
    auto pair = [](char const* a, char const* b) {
        return std::pair(std::make_unique<OperatorColorText>(a),
                         std::make_unique<OperatorColorText>(b));
    };
    auto [a, b] = pair("red", "#ff0000");
    EXPECT_EQ(AAEqual(std::move(a), std::move(b)).Value(nullptr, context), "");
    auto [c, d] = pair("red", "#ff0000");
    EXPECT_EQ(AANotEqual(std::move(c), std::move(d)).Value(nullptr, context), "");
    auto [e, f] = pair("red", "red");
    EXPECT_EQ(AAEqual(std::move(e), std::move(f)).Value(nullptr, context), "true");
}

TEST_F(BinaryOperatorDocumentTest, AHexadecimalNumberCountsAsItsValue) {
    AAPlus sum(std::make_unique<AAQuotedStringValue>(ExpressionToken("#ff"), '"'),
               std::make_unique<AANumber>(ExpressionToken("1")));
    EXPECT_EQ(sum.Eval(sum.Left(), note, context), 255.0);
    EXPECT_EQ(AABinaryOperator::OperandNumber("#ff8000"), 16744448.0);
    EXPECT_EQ(AABinaryOperator::OperandNumber("#xyz"), 0.0);
    EXPECT_EQ(AABinaryOperator::OperandNumber("12abc"), 12.0);
    EXPECT_EQ(AABinaryOperator::OperandNumber("\"4\""), 4.0);
}

TEST_F(BinaryOperatorDocumentTest, ANumberLiteralKeptReadsAVariableOfItsNameWhenThereIsOne) {
    auto tree = Action::ParseExpression("3+1", false);
    EXPECT_EQ(tree->Value(note, context), "4");
    MatchList bound;
    bound.Bind("3", "5", T::kNumber);
    EXPECT_EQ(tree->Value(note, bound), "6");
    EXPECT_EQ(tree->AsOperandNumber(note, bound), 6.0);
    EXPECT_EQ(tree->Value(note, context), "4");
}

TEST_F(BinaryOperatorDocumentTest, AMissingOperandIsASyntaxError) {
    AAMultiply product(std::make_unique<AANumber>(ExpressionToken("2")), nullptr);
    EXPECT_FALSE(product.IsValid(note));
    EXPECT_EQ(product.Value(note, context), "syntax error");
    AALess less(nullptr, std::make_unique<AANumber>(ExpressionToken("2")));
    EXPECT_EQ(less.Value(note, context), "syntax error");
    AAOr either(nullptr, nullptr);
    EXPECT_EQ(either.Value(note, context), "syntax error");
}

TEST_F(BinaryOperatorDocumentTest, AnInvalidOperandMakesTheOperatorWorkOnTexts) {
    // $Nosuch names no attribute: the operator is not valid and joins the texts.
    EXPECT_EQ(Of("$Nosuch + 1"), "$Nosuch1");
    auto tree = Action::ParseExpression("$Nosuch + 1", false);
    EXPECT_FALSE(tree->IsValid(note));
    EXPECT_EQ(tree->Error(), "No attribute named $Nosuch");
}

TEST_F(BinaryOperatorDocumentTest, RepeatedTextStopsAtAMebibyte) {
    // A departure: a text repeated a huge number of times is cut at whole pieces below 1 MiB
    // rather than growing without bound.
    std::string const repeated = Of("\"ab\" * 100000000");
    EXPECT_EQ(repeated.size(), AAMultiply::kMaxRepeated);
    EXPECT_EQ(repeated.substr(0, 4), "abab");
    EXPECT_EQ(Of("\"abc\" * 100000000").size() % 3, 0u);
}

TEST_F(BinaryOperatorDocumentTest, GetNumCutsTheNumberTowardZero) {
    EXPECT_EQ(Action::ParseExpression("7/2", false)->GetNum(note, context), 3);
    EXPECT_EQ(Action::ParseExpression("(0-7)/2", false)->GetNum(note, context), -3);
    EXPECT_EQ(Action::ParseExpression("1/0", false)->GetNum(note, context), INT_MAX);
    EXPECT_EQ(Action::ParseExpression("0/0", false)->GetNum(note, context), 0);
    EXPECT_EQ(Action::ParseExpression("\"ab\"+\"c\"", false)->GetNum(note, context), 0);
}

TEST_F(BinaryOperatorDocumentTest, TheRightOperandIsNotEvaluatedWhenTheLeftDecides) {
    // An assignment inside the right operand would show; a variable read shows nothing, so the
    // test counts evaluations through a node that records them.
    int count = 0;
    AAOr either(std::make_unique<AAQuotedStringValue>(ExpressionToken("yes"), '"'),
                std::make_unique<Counting>("x", &count));
    EXPECT_EQ(either.Value(note, context), "yes");
    AAAnd both(std::make_unique<AAQuotedStringValue>(ExpressionToken(""), '"'),
               std::make_unique<Counting>("x", &count));
    EXPECT_EQ(both.Value(note, context), "");
    EXPECT_EQ(count, 0);
}

// A departure: the count of an operand that is a product or a group comes from the texts already
// read, not from evaluating the operand again, so each operand of a chain is read a bounded number
// of times. Evaluating again made the time grow exponentially with the chain's length (fifteen
// products of an attribute took a minute and a half in a sanitized build). Results are the same.
TEST_F(BinaryOperatorDocumentTest, ChainsOfTextProductsReadEachOperandAFewTimes) {
    int const products = 40;
    for (bool const grouped : {false, true}) {
        int count = 0;
        std::unique_ptr<AAValue> chain = std::make_unique<Counting>("a", &count);
        for (int i = 0; i < products; ++i) {
            chain = std::make_unique<AAMultiply>(std::move(chain),
                                                 std::make_unique<Counting>("a", &count));
            if (grouped) chain = std::make_unique<AAParenthetical>(std::move(chain));
        }
        EXPECT_EQ(chain->Value(note, context), std::string(products + 1, 'a')) << grouped;
        EXPECT_LE(count, 4 * (products + 1)) << grouped;
    }
}

TEST_F(BinaryOperatorDocumentTest, LongChainsEvaluateAndLongerOnesAreRefused) {
    int const most = AgentActionExpressionParser::kMaxOperators;
    std::string text = "1";
    for (int i = 0; i < most; ++i) text += "+1";
    EXPECT_EQ(Of(text), std::to_string(most + 1));
    std::string texts = "\"a\"";
    for (int i = 0; i < most; ++i) texts += "+\"a\"";
    EXPECT_EQ(Of(texts), std::string(most + 1, 'a'));
    // Each operator is a level of the tree: beyond the bound the expression is invalid rather
    // than deep enough to exhaust the stack.
    for (int i = 0; i < 50 * most; ++i) text += "*1";
    auto tree = Action::ParseExpression(text, false);
    EXPECT_FALSE(tree->IsValid(note));
    EXPECT_EQ(tree->Error(), AgentActionExpressionParser::kTooDeep);
    EXPECT_EQ(Of(text), "");
    // Groups count their operators too.
    std::string grouped = "1";
    for (int i = 0; i < 150; ++i) grouped = "(" + grouped + "+1+1+1+1+1+1+1+1)";
    EXPECT_FALSE(Action::ParseExpression(grouped, false)->IsValid(note));
}

}  // namespace
}  // namespace plx
