/*
 * Runs a table of texts through Macro and compares each expansion with an expected string. Every
 * row supplies a text and a list whose first item is the macro's name; the one test body turns
 * that list into an ArgList, expands the text and checks the result. A new rule therefore needs
 * only a new row, not a new test body.
 */
#include "document/Macro.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "foundation/ArgList.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::operator<<;

struct ExpansionCase {
    const char* label;
    const char* text;
    std::vector<std::string> args;  // item 0 is the macro's name
    const char* expected;
};

ArgList MakeArgs(std::vector<std::string> const& items) {
    ArgList list(true);
    for (auto const& item : items) list.push_back(item);
    return list;
}

class MacroExpansionTest : public ::testing::TestWithParam<ExpansionCase> {};

TEST_P(MacroExpansionTest, Expands) {
    ExpansionCase const& c = GetParam();
    EXPECT_EQ(Macro(c.text).Do(MakeArgs(c.args)), c.expected);
}

std::vector<std::string> const kOne = {"m", "x"};
// Nine arguments after the name let a two-digit reference find something: $07 gives a7, while $013
// reads only 01 and gives a1 followed by the plain digit 3.
std::vector<std::string> const kTen = {"m", "a1", "a2", "a3", "a4", "a5", "a6", "a7", "a8", "a9"};

// The rows pin what a missing argument does: with kOne, $2 vanishes from a$2b but stays in a$2.5,
// where a point and a digit follow, and $7 stays as text. C++ literals double each backslash, so
// "\\$1" hands Macro a single one.
INSTANTIATE_TEST_SUITE_P(
    Cases, MacroExpansionTest,
    ::testing::Values(
        ExpansionCase{"PlainTextIsCopied", "no references here", kOne, "no references here"},
        ExpansionCase{"FirstArgument", "<b>$1</b>", kOne, "<b>x</b>"},
        ExpansionCase{"QuotesAroundArgumentDropped", "[$1]", {"m", "\"word\""}, "[word]"},
        ExpansionCase{"SingleQuotesDropped", "[$1]", {"m", "'word'"}, "[word]"},
        ExpansionCase{"OnlyOnePairOfQuotesDropped", "[$1]", {"m", "\"'w'\""}, "['w']"},
        ExpansionCase{"ZeroIsTheName", "$0:$1", {"greet", "x"}, "greet:x"},
        ExpansionCase{"MissingLowArgumentVanishes", "a$2b", kOne, "ab"},
        ExpansionCase{"MissingLowArgumentBeforePointStays", "a$2.5", kOne, "a$2.5"},
        ExpansionCase{"PriceWithoutArgumentsStays", "$1.50", {"m"}, "$1.50"},
        ExpansionCase{"MissingHighArgumentStays", "a$7", kOne, "a$7"},
        ExpansionCase{"MissingTwoDigitArgumentStays", "$12", kOne, "$12"},
        ExpansionCase{"LeadingZeroDroppedWhenMissing", "$07", kOne, "$7"},
        ExpansionCase{"TwoDigitsWithLeadingZero", "$07", kTen, "a7"},
        ExpansionCase{"ThirdDigitIsText", "$013", kTen, "a13"},
        ExpansionCase{"EscapedDollarIsText", "\\$1", kOne, "$1"},
        ExpansionCase{"DoubledBackslashGivesOne", "a\\\\b", kOne, "a\\b"},
        ExpansionCase{"DoubledBackslashThenReference", "\\\\$1", kOne, "\\x"},
        ExpansionCase{"BackslashBeforeLetterStays", "\\n$1", kOne, "\\nx"},
        ExpansionCase{"EscapedQuotes", "\\\"\\'", kOne, "\"'"},
        ExpansionCase{"TrailingBackslash", "end\\", kOne, "end\\"},
        ExpansionCase{"TrailingDollar", "cost $", kOne, "cost $"},
        ExpansionCase{"DollarBeforeNonDigit", "$a $$1", kOne, "$a $$1"},
        ExpansionCase{"EmptyText", "", kOne, ""},
        ExpansionCase{"LineBreaksKept", "a\r$1\rb", kOne, "a\rx\rb"}),
    test::CaseName());

}  // namespace
}  // namespace plx
