/*
 * Pins down how value texts are read as truth and as numbers. Truth goes through LogicalResult,
 * built from a text or a bool. Numbers are read through quoted string nodes, whose value is the
 * text they were given, so the results depend on the reading alone and need no note.
 */
#include "action/LogicalResult.h"

#include <gtest/gtest.h>

#include <string>

#include "action/AAStringValue.h"
#include "action/AAValue.h"
#include "action/ExpressionToken.h"
#include "action/MatchList.h"

namespace plx {
namespace {

struct TruthCase {
    std::string text;
    bool truth;
};

class ReadsAsTruth : public ::testing::TestWithParam<TruthCase> {};

TEST_P(ReadsAsTruth, Value) {
    LogicalResult const result(GetParam().text);
    EXPECT_EQ(result.IsTrue(), GetParam().truth);
    EXPECT_EQ(result.IsFalse(), !GetParam().truth);
}

// Falsehood is a matter of specific spellings, not of meaning: 0 is false but 0.0 is true, and
// False with a capital is true. Blanks matter too, as "false " with only a trailing blank is true.
INSTANTIATE_TEST_SUITE_P(Texts, ReadsAsTruth,
                         ::testing::Values(TruthCase{"", false}, TruthCase{"false", false},
                                           TruthCase{" false ", false}, TruthCase{"0", false},
                                           TruthCase{"never", false}, TruthCase{"true", true},
                                           TruthCase{"False", true}, TruthCase{"0.0", true},
                                           TruthCase{"false ", true}, TruthCase{"no", true},
                                           TruthCase{" ", true}, TruthCase{"x", true}));

TEST(LogicalResultTest, WritesTheLanguagesTruthTextsAndKeywords) {
    EXPECT_EQ(LogicalResult(true).ToString(), "true");
    // False is written as empty text, which reads back as false; the word itself comes only from
    // ToKeyword.
    EXPECT_EQ(LogicalResult(false).ToString(), "");
    EXPECT_EQ(LogicalResult(true).ToKeyword(), "true");
    EXPECT_EQ(LogicalResult(false).ToKeyword(), "false");
    EXPECT_TRUE(LogicalResult().IsFalse());
}

// How a node's value text reads as numbers: a quoted text evaluates to itself.
struct NumberReadingCase {
    std::string value;
    double asDouble;
    int asNum;
};

class ValueReadsAsNumber : public ::testing::TestWithParam<NumberReadingCase> {};

TEST_P(ValueReadsAsNumber, Value) {
    AAQuotedStringValue node(ExpressionToken(GetParam().value), '"');
    MatchList context;
    EXPECT_DOUBLE_EQ(node.GetDouble(nullptr, context), GetParam().asDouble);
    EXPECT_EQ(node.GetNum(nullptr, context), GetParam().asNum);
}

// The two readings differ on purpose-built texts. The word true is 1 as a double but 0 as an
// integer, and #ff is the reverse, 0 and 255. For -3.5e2x the double takes the exponent and gives
// -350, while the integer stops at the point and gives -3. Too large a decimal is held at
// 2147483647, but #ffffffff wraps to -1.
INSTANTIATE_TEST_SUITE_P(
    Texts, ValueReadsAsNumber,
    ::testing::Values(NumberReadingCase{"", 0, 0}, NumberReadingCase{"true", 1, 0},
                      NumberReadingCase{"#ff", 0, 255}, NumberReadingCase{"ff", 0, 0},
                      NumberReadingCase{"12abc", 12, 12}, NumberReadingCase{"12.7", 12.7, 12},
                      NumberReadingCase{"  -3.5e2x", -350, -3}, NumberReadingCase{"+4", 4, 4},
                      NumberReadingCase{"1e", 1, 1}, NumberReadingCase{".5", 0.5, 0},
                      NumberReadingCase{"inf", 0, 0}, NumberReadingCase{"nan", 0, 0},
                      NumberReadingCase{"0x10", 0, 0},
                      NumberReadingCase{"99999999999", 99999999999, 2147483647},
                      NumberReadingCase{"#ffffffff", 0, -1}));

// IsNumeric checks form only: an optional leading minus, digits and at most one point. No digit is
// required, so empty text and a lone minus pass, while a plus sign, an exponent or a blank does
// not.
TEST(AAValueTest, NumberForAndIsNumeric) {
    AAValue node(std::string("x"));
    EXPECT_EQ(node.NumberFor(""), 0);
    EXPECT_EQ(node.NumberFor("#10"), 16);
    EXPECT_EQ(node.NumberFor("42 apples"), 42);
    for (char const* numeric : {"", "-", ".", "-1.5", "12", "1."})
        EXPECT_TRUE(node.IsNumeric(numeric)) << numeric;
    for (char const* other : {"1-2", "+1", "1e3", "1.2.3", " 1", "1 ", "--1"})
        EXPECT_FALSE(node.IsNumeric(other)) << other;
}

}  // namespace
}  // namespace plx
