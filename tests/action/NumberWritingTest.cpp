// The language's number text beside the C library's printf and Python's "%" formatting.

#include "action/NumberWriting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace plx {
namespace {

struct NumberWritingRow {
    double value;
    char const* sixteen;  // Python: '%.16g' % value
    char const* six;      // Python: '%g' % value
};

// Written by Python 3 from the same doubles.
constexpr NumberWritingRow kNumberWritingRows[] = {
    {0.0, "0", "0"},
    {-0.0, "-0", "-0"},
    {1.0, "1", "1"},
    {0.1 + 0.2, "0.3", "0.3"},
    {1.0 / 3.0, "0.3333333333333333", "0.333333"},
    {2.0 / 3.0, "0.6666666666666666", "0.666667"},
    {1e20 * 10, "1e+21", "1e+21"},
    {1e16, "1e+16", "1e+16"},
    {1e15, "1000000000000000", "1e+15"},
    {123456789012345678.0, "1.234567890123457e+17", "1.23457e+17"},
    {1e-5, "1e-05", "1e-05"},
    {0.0001, "0.0001", "0.0001"},
    {1.5e-7, "1.5e-07", "1.5e-07"},
    {-2.5, "-2.5", "-2.5"},
    {3.14159265358979, "3.14159265358979", "3.14159"},
    {1234567.0, "1234567", "1.23457e+06"},
    {100.0, "100", "100"},
    {5e-324, "4.940656458412465e-324", "4.94066e-324"},
    {1.7976931348623157e308, "1.797693134862316e+308", "1.79769e+308"},
    {999999.5, "999999.5", "1e+06"},
    {9999999999999998.0, "9999999999999998", "1e+16"},
    {std::numeric_limits<double>::infinity(), "inf", "inf"},
    {-std::numeric_limits<double>::infinity(), "-inf", "-inf"},
};

TEST(NumberWritingTest, OperatorsAndFunctionsWriteAsPrintfAndPythonDo) {
    for (NumberWritingRow const& row : kNumberWritingRows) {
        EXPECT_EQ(OperatorNumberText(row.value), row.sixteen) << row.sixteen;
        EXPECT_EQ(FunctionNumberText(row.value), row.six) << row.six;
        // The tests run in the "C" locale, where printf is the reference.
        char printed[64];
        std::snprintf(printed, sizeof printed, "%.16g", row.value);
        EXPECT_EQ(OperatorNumberText(row.value), printed);
        std::snprintf(printed, sizeof printed, "%g", row.value);
        EXPECT_EQ(FunctionNumberText(row.value), printed);
    }
}

TEST(NumberWritingTest, NotANumberIsNanWhateverItsSign) {
    double const nan = std::nan("");
    EXPECT_EQ(OperatorNumberText(nan), "nan");
    EXPECT_EQ(OperatorNumberText(-nan), "nan");
    EXPECT_EQ(FunctionNumberText(-nan), "nan");
    volatile double zero = 0.0;
    EXPECT_EQ(OperatorNumberText(zero / zero), "nan");  // glibc's printf writes "-nan" here
}

}  // namespace
}  // namespace plx
