/*
 * Checks that numbers are written and read the same way whatever the process locale is. Tables
 * cover the shortest form of a double and the parsing of whole texts and prefixes. Separate tests
 * cover fixed and integer forms, and compare the general form with snprintf.
 */
#include "platform/core/NumberText.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>

namespace plx {
namespace {

struct FormatCase {
    double value;
    const char* text;
};

class FormatDoubleTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatDoubleTest, WritesShortestLocaleFreeText) {
    EXPECT_EQ(number_text::FormatDouble(GetParam().value), GetParam().text);
}

// Negative zero loses its sign, and so does a negative NaN, while infinity keeps its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatDoubleTest,
    ::testing::Values(FormatCase{1.5, "1.5"}, FormatCase{2, "2"}, FormatCase{-0.0, "0"},
                      FormatCase{0.1, "0.1"}, FormatCase{-3.25, "-3.25"},
                      FormatCase{std::numeric_limits<double>::quiet_NaN(), "nan"},
                      FormatCase{-std::numeric_limits<double>::quiet_NaN(), "nan"},
                      FormatCase{HUGE_VAL, "inf"}, FormatCase{-HUGE_VAL, "-inf"}));

TEST(NumberTextTest, IgnoresProcessLocale) {
    // A locale with a decimal comma must not leak into the logic's numbers.
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied because a later setlocale call may overwrite the string the pointer leads to.
    std::string saved = old ? old : "C";
    // Where the German locale is not installed, the checks run under C.UTF-8 instead.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) std::setlocale(LC_ALL, "C.UTF-8");
    EXPECT_EQ(number_text::FormatDouble(1.5), "1.5");
    // 1.25 is exact in binary, so this is a true tie, and it goes to the even digit.
    EXPECT_EQ(number_text::FormatFixed(1.25, 1), "1.2");
    EXPECT_EQ(number_text::ParseDouble("1.5"), 1.5);
    std::setlocale(LC_ALL, saved.c_str());
}

struct ParseCase {
    const char* text;
    bool ok;
    double value;
    // Counts characters from the start of the text, leading space included: " +2 " gives 3. It is
    // 0 when no number is found.
    size_t prefixLength;
};

class ParseDoubleTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseDoubleTest, ReadsWholeAndPrefix) {
    const ParseCase& c = GetParam();
    auto whole = number_text::ParseDouble(c.text);
    EXPECT_EQ(whole.has_value(), c.ok) << c.text;
    if (whole && c.ok) {
        EXPECT_DOUBLE_EQ(*whole, c.value);
    }
    // A value no row expects, so a call that leaves it unwritten is noticed.
    size_t used = 99;
    number_text::ParseDoublePrefix(c.text, &used);
    EXPECT_EQ(used, c.prefixLength) << c.text;
}

// "12abc" fails as a whole but has a prefix of 2. Overflow is not a failure: "1e999" gives
// infinity.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseDoubleTest,
    ::testing::Values(ParseCase{"1.5", true, 1.5, 3}, ParseCase{" +2 ", true, 2, 3},
                      ParseCase{"-2E3", true, -2000, 4}, ParseCase{"12abc", false, 0, 2},
                      ParseCase{"", false, 0, 0}, ParseCase{"abc", false, 0, 0},
                      ParseCase{"+-1", false, 0, 0}, ParseCase{".5", true, 0.5, 2},
                      ParseCase{"1e999", true, HUGE_VAL, 5}));

TEST(NumberTextTest, FormatsFixedAndIntegers) {
    EXPECT_EQ(number_text::FormatFixed(3.14159, 2), "3.14");
    // Rounding to zero drops the minus sign.
    EXPECT_EQ(number_text::FormatFixed(-0.001, 2), "0.00");
    EXPECT_EQ(number_text::FormatInt(-42), "-42");
    // The largest 64-bit value, which a signed conversion would turn into -1.
    EXPECT_EQ(number_text::FormatUnsigned(18446744073709551615ull), "18446744073709551615");
    EXPECT_EQ(number_text::ParseInt(" 17 "), 17);
    EXPECT_FALSE(number_text::ParseInt("1.5").has_value());
}

// General form must match what C's "%.Ng" writes, so numbers in action text read the same as
// they always have; checked against snprintf over awkward doubles.
TEST(NumberTextTest, GeneralFormMatchesPrintfInTheCLocale) {
    // At 16 digits 0.1 + 0.2 reads "0.3"; at 6 digits 9999995 carries over to "1e+07".
    const double values[] = {0.1 + 0.2, 1.0 / 3, 1e20 * 10, 3, -0.0, 1e-5, 123456789012345678.0,
                             0.000123456789, 1e16, 9999995, 2.5, -7.25e-300};
    for (int digits : {6, 16}) {
        for (double v : values) {
            char expected[64];
            std::snprintf(expected, sizeof expected, "%.*g", digits, v);
            EXPECT_EQ(number_text::FormatGeneral(v, digits), expected) << v << " at " << digits;
        }
    }
    // Kept out of the comparison because C libraries may write a negative NaN with its sign.
    EXPECT_EQ(number_text::FormatGeneral(-std::nan(""), 16), "nan");
    EXPECT_EQ(number_text::FormatGeneral(-HUGE_VAL, 6), "-inf");
}

}  // namespace
}  // namespace plx
