/*
 * Checks how values become text through the format function, its dot form and precision, and
 * through the number writers LocaleNumber and FixedNumber called directly. The document tests
 * evaluate expressions on notes that hold one value of each kind, since the kind of a value
 * decides what the format argument means. Two locales are in play, the user's own and the one for
 * dates, and several tests change one or both to show which form follows which. One test writes
 * amounts on several threads while the locale of dates is being switched.
 */
#include "action/AAFormat.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "ExpressionTestSupport.h"
#include "action/AADotFormat.h"
#include "action/ValueFormats.h"
#include "document/Colors.h"
#include "foundation/DateSettings.h"
#include "support/CaseName.h"

namespace plx {
namespace {

// A note with a value of every kind that format tells apart, in New York with American English.
class FormatDocument : public test::ExpressionDocument {
protected:
    // The second note holds the edge values: 2.5, which lies exactly between two whole numbers, an
    // interval of no length, and a text made of a backslash followed by the letter t, not a tab
    // character.
    void SetUp() override {
        ExpressionDocument::SetUp();
        doc->GetColorTable()->Add("brand", PColor::FromRGB(0x20, 0x40, 0x80), false);
        note = Make("formatted");
        note->Set("MyNumber", "1234.5");
        note->Set("MyString", "abc");
        note->SetTime("MyDate", STime(3L, 5L, 2024L, 9L, 5L, 0L));
        note->Set("MyInterval", "01:30:00");
        note->Set("MyList", "x;y;z");
        note->SetSet("MySet", "b;a");
        note->Set("MyColor", "brand");
        zero = Make("zero");
        zero->Set("MyNumber", "2.5");
        zero->Set("MyInterval", "0");
        zero->Set("MyString", "\\t");
        zero->Set("MyList", "a;b");
    }

    test::DateSettings settings{"America/New_York", "en_US"};
    Node* note = nullptr;
    Node* zero = nullptr;
};

struct FormatCase {
    std::string name;
    std::string expression;
    std::string expected;
};

class FormatValues : public FormatDocument, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(FormatValues, Value) {
    EXPECT_EQ(Evaluate(GetParam().expression, note), GetParam().expected);
}

// Halves are treated differently by style. The decimal style keeps three decimals and sends exact
// ties to the even digit, so 1.0625 gives 1.062 and 1.1875 gives 1.188. The whole currency style
// sends ties toward zero, so 1.5 gives $1, while 2.6 still rounds to $3. For a number, a format
// that is no number counts as 0 decimals, and a third argument is the field width, filled from the
// left. For a list, five arguments give the text before the list, before and after each item, and
// after the list.
INSTANTIATE_TEST_SUITE_P(
    Function, FormatValues,
    ::testing::Values(
        FormatCase{"NumberAloneIsUnchanged", "format(12.50)", "12.50"},
        FormatCase{"NumberInTheUsersLocale", "format($MyNumber, \"l\")", "1,234.5"},
        FormatCase{"DecimalStyleKeepsThreeDecimals", "format(1234.5678, \"L\")", "1,234.568"},
        FormatCase{"DecimalStyleTiesToEvenDown", "format(1.0625, \"l\")", "1.062"},
        FormatCase{"DecimalStyleTiesToEvenUp", "format(1.1875, \"l\")", "1.188"},
        FormatCase{"EmptyFormatIsTheDecimalStyle", "format(1234.5, \"\")", "1,234.5"},
        FormatCase{"Currency", "format(1234.5, \"$\")", "$1,234.50"},
        FormatCase{"WholeCurrencyHalfGoesDown", "format(0.5, \"$0\")", "$0"},
        FormatCase{"WholeCurrencyOneAndAHalf", "format(1.5, \"$0\")", "$1"},
        FormatCase{"WholeCurrencyTwoAndAHalf", "format(2.5, \"$0\")", "$2"},
        FormatCase{"WholeCurrencyAboveAHalf", "format(2.6, \"$0\")", "$3"},
        FormatCase{"Decimals", "format(3.14159, 2)", "3.14"},
        FormatCase{"DecimalsInAField", "format(3.14159, 2, 8)", "    3.14"},
        FormatCase{"FormatThatIsNoNumberGivesNoDecimals", "format(3.14159, \"x\")", "3"},
        FormatCase{"TextWithSpacesIsANumber", "format(\"3 4\", 1)", "3.0"},
        FormatCase{"TextOfNoKind", "format(\"2016-05-01\", \"y\")", ""},
        FormatCase{"TextWithTwoPointsIsOfNoKind", "format(\"1.2.3\", 2)", ""},
        FormatCase{"DateAttribute", "format($MyDate, \"y-M0-D\")", "2024-03-05"},
        FormatCase{"DateWithoutPattern", "format($MyDate)", ""},
        FormatCase{"WordWithoutPatternIsNothing", "format(\"red\")", ""},
        FormatCase{"WordWithPatternIsTheDateItReadsAs", "format(\"red\", \"y\")", "never"},
        FormatCase{"ListWithSeparator", "format(\"a;b\", \", \")", "a, b"},
        FormatCase{"ListIgnoresAThirdArgument", "format(\"a;b\", \", \", \"x\")", "a, b"},
        FormatCase{"ListAttribute", "format($MyList, \"|\")", "x|y|z"},
        FormatCase{"SetAttribute", "format($MySet, \"+\")", "b+a"},
        FormatCase{"ListWrapped", "format(\"a;b\", \"\\n<ul>\", \"<li>\", \"</li>\", \"</ul>\")",
                   "\n<ul><li>a</li><li>b</li></ul>"},
        FormatCase{"Interval", "format($MyInterval, \"x\")", "01:30:00"},
        FormatCase{"ColourName", "format($MyColor)", "#204080"},
        FormatCase{"LiteralColourText", "format(\"#FF8000\")", "#ff8000"}),
    test::CaseName());

// The prefix Dot keeps these cases apart from the Function ones, which use some of the same names.
// Without a format a number comes back unchanged, but a list or a date gives empty text. A field
// of 8 puts one space before the seven characters of 1234.50. A string ignores the format, whereas
// precision turns it into 0.
INSTANTIATE_TEST_SUITE_P(
    Dot, FormatValues,
    ::testing::Values(
        FormatCase{"NumberInTheUsersLocale", "$MyNumber.format(\"l\")", "1,234.5"},
        FormatCase{"Currency", "$MyNumber.format(\"$\")", "$1,234.50"},
        FormatCase{"WholeCurrency", "$MyNumber.format(\"$0\")", "$1,234"},
        FormatCase{"DecimalsInAField", "$MyNumber.format(2, 8)", " 1234.50"},
        FormatCase{"FormatThatIsNoNumberGivesNoDecimals", "$MyNumber.format(\"x\")", "1234"},
        FormatCase{"NumberWithoutFormatIsUnchanged", "$MyNumber.format", "1234.5"},
        FormatCase{"DateWithPattern", "$MyDate.format(\"W, MM d\")", "Tuesday, March 5"},
        FormatCase{"DateWithoutPattern", "$MyDate.format()", ""},
        FormatCase{"ListWithSeparator", "$MyList.format(\", \")", "x, y, z"},
        FormatCase{"ListWrapped", "$MyList.format(\"\\n[\", \"(\", \")\", \"]\")", "\n[(x)(y)(z)]"},
        FormatCase{"ListWithoutFormat", "$MyList.format", ""},
        FormatCase{"ColourName", "$MyColor.format", "#204080"},
        FormatCase{"Interval", "$MyInterval.format(\"x\")", "01:30:00"},
        FormatCase{"StringIsUnchanged", "$MyString.format(2)", "abc"},
        FormatCase{"Precision", "$MyNumber.precision(2)", "1234.50"},
        FormatCase{"PrecisionDefaultsToTwo", "$MyNumber.precision", "1234.50"},
        FormatCase{"PrecisionOfAStringIsZero", "$MyString.precision(2)", "0"},
        FormatCase{"PrecisionWithNoDecimals", "$MyNumber.precision(0)", "1234"}),
    test::CaseName());

// A backslash-t that reaches format is a tab only in the four wrapping texts, not in a separator.
TEST_F(FormatDocument, OnlyWrappingTextsTurnEscapesIntoCharacters) {
    EXPECT_EQ(Evaluate("format(\"a;b\", $MyString)", zero), "a\\tb");
    // With five arguments the note's text stands before each item and the other three wrapping
    // texts are empty, hence one tab before a and one before b.
    EXPECT_EQ(Evaluate("format(\"a;b\", \"\", $MyString, \"\", \"\")", zero), "\ta\tb");
    EXPECT_EQ(Evaluate("$MyList.format($MyString)", zero), "a\\tb");
}

// An interval of zero gives empty text, not 00:00:00, in both forms. The number 2.5 is a tie
// between 2 and 3 and goes to the even 2.
TEST_F(FormatDocument, ZeroIntervalsGiveNothingAndHalvesRoundToEven) {
    EXPECT_EQ(Evaluate("format($MyInterval, \"x\")", zero), "");
    EXPECT_EQ(Evaluate("$MyInterval.format(\"x\")", zero), "");
    EXPECT_EQ(Evaluate("$MyNumber.precision(0)", zero), "2");
    EXPECT_EQ(Evaluate("format($MyNumber, 0)", zero), "2");
}

// The dot form writes amounts of money in the locale chosen for dates; plain numbers, and the
// function form, stay in the user's own locale.
TEST_F(FormatDocument, DotCurrencyFollowsTheLocaleOfDates) {
    // Only the locale of dates changes here; the user's locale stays en_US from the fixture, which
    // is why the last two expectations are still American.
    STime::SetRegionCode("de_DE");
    EXPECT_EQ(Evaluate("$MyNumber.format(\"$\")", note), "1.234,50\u00a0€");
    EXPECT_EQ(Evaluate("$MyNumber.format(\"$0\")", note), "1.234\u00a0€");
    EXPECT_EQ(Evaluate("$MyNumber.format(\"l\")", note), "1,234.5");
    EXPECT_EQ(Evaluate("format($MyNumber, \"$\")", note), "$1,234.50");
}

// Amounts are written on several threads while another changes the locale of dates: each is
// written whole in one locale or the other.
TEST_F(FormatDocument, MoneyIsWrittenWhileTheLocaleOfDatesChanges) {
    // The space before the euro sign is the no-break space U+00A0, and French groups thousands
    // with the narrow U+202F; an ordinary space in either place would make each amount count as a
    // stray.
    std::string const german = "1.234,50\u00a0€";
    std::string const french = "1\u202f234,50\u00a0€";
    std::atomic<bool> done{false};
    std::atomic<int> strays{0};
    std::vector<std::thread> writers;
    for (int t = 0; t < 3; ++t)
        writers.emplace_back([&] {
            // Each writer parses its own tree and uses a fresh match list for each evaluation, so
            // what the threads share is the note and the locale of dates.
            auto tree = AgentActionExpressionParser::Parse("$MyNumber.format(\"$\")", false);
            for (int i = 0; i < 40; ++i) {
                MatchList context;
                std::string const text = tree->Value(note, context);
                // The American form is accepted as well, because a writer may run before the
                // changer has set a locale for the first time.
                if (text != german && text != french && text != "$1,234.50") ++strays;
            }
        });
    std::thread changer([&] {
        for (int i = 0; !done; ++i) STime::SetRegionCode(i % 2 ? "de_DE" : "fr_FR");
    });
    // The order matters: the changer loops until done is set, so joining it first would never
    // return, and setting done before the writers have finished would let the switching stop while
    // amounts are still being written.
    for (std::thread& writer : writers) writer.join();
    done = true;
    changer.join();
    EXPECT_EQ(strays, 0);
}

TEST_F(FormatDocument, TheUsersLocaleDecidesTheFunctionsForms) {
    // This sets the user's locale along with that of dates, so the function form and the dot form
    // now agree on German.
    test::DateSettings german("Europe/Berlin", "de_DE");
    EXPECT_EQ(Evaluate("format($MyNumber, \"l\")", note), "1.234,5");
    EXPECT_EQ(Evaluate("format($MyNumber, \"$\")", note), "1.234,50\u00a0€");
    EXPECT_EQ(Evaluate("format(2.5, \"$0\")", note), "2\u00a0€");
    EXPECT_EQ(Evaluate("$MyNumber.format(\"$\")", note), "1.234,50\u00a0€");
}

// Texts of each kind as format tells them apart by their shape.
TEST_F(FormatDocument, TheShapeOfATextGivesItsKind) {
    AAFormat format(nullptr);
    MatchList context;
    struct Shape {
        char const* text;
        int kind;
    };
    // Kind 10 is a list, 1 a colour, 2 a number, 5 a date and -1 none of these. The split goes by
    // shape, not meaning: 12/05/2016 and empty text count as numbers, 2016-05-01 as nothing, and
    // red as a date, which is why formatting it with a pattern gives never. A capital E makes 1E3
    // a date, while 1.5e3 is a number.
    for (Shape s : {Shape{"a;b", 10}, Shape{"#ff0000", 1}, Shape{"transparent", 1}, Shape{"", 2},
                    Shape{"1.5e3", 2}, Shape{"-1.5e-3", 2}, Shape{"12/05/2016", 2}, Shape{"3 4", 2},
                    Shape{"May 1", 5}, Shape{"tomorrow", 5}, Shape{"1E3", 5}, Shape{"1e3e", 5},
                    Shape{"2016-05-01", -1}, Shape{"1.2.3", -1}, Shape{"red", 5}})
        EXPECT_EQ(format.WhatKind(note, s.text, context), s.kind) << s.text;
}

// Decimal and currency forms as Node's Intl.NumberFormat writes them (maximumFractionDigits 3
// with halfEven; currency; whole units with halfTrunc).
struct LocaleNumberCase {
    std::string name;
    char const* locale;
    double number;
    std::string decimal;
    std::string currency;
    std::string whole;
};

// Needs no document or date settings, since the locale is handed to LocaleNumber with each call.
class LocaleNumbers : public ::testing::TestWithParam<LocaleNumberCase> {};

TEST_P(LocaleNumbers, AgreeWithIntl) {
    using value_format::LocaleNumber;
    using value_format::LocaleStyle;
    LocaleNumberCase const& c = GetParam();
    icu::Locale const locale(c.locale);
    EXPECT_EQ(LocaleNumber(c.number, LocaleStyle::kDecimal, locale), c.decimal);
    EXPECT_EQ(LocaleNumber(c.number, LocaleStyle::kCurrency, locale), c.currency);
    EXPECT_EQ(LocaleNumber(c.number, LocaleStyle::kWholeCurrency, locale), c.whole);
}

// The three styles round the same number separately: 1234.5678 gives 1,234.568 with three
// decimals, $1,234.57 with two and $1,235 with none. At 1234.5 the whole form stays at 1,234, as
// the half goes toward zero. The minus sign comes first in both locales, before the dollar sign in
// American and before the digits in German, where the euro sign follows.
INSTANTIATE_TEST_SUITE_P(
    Intl, LocaleNumbers,
    ::testing::Values(
        LocaleNumberCase{"UsGrouped", "en_US", 1234.5, "1,234.5", "$1,234.50", "$1,234"},
        LocaleNumberCase{"UsRounded", "en_US", 1234.5678, "1,234.568", "$1,234.57", "$1,235"},
        LocaleNumberCase{"UsTieDown", "en_US", 1.0625, "1.062", "$1.06", "$1"},
        LocaleNumberCase{"UsTieUp", "en_US", 1.1875, "1.188", "$1.19", "$1"},
        LocaleNumberCase{"UsNegative", "en_US", -9876543.21, "-9,876,543.21", "-$9,876,543.21",
                         "-$9,876,543"},
        LocaleNumberCase{"UsZero", "en_US", 0, "0", "$0.00", "$0"},
        LocaleNumberCase{"DeGrouped", "de_DE", 1234.5, "1.234,5", "1.234,50\u00a0€",
                         "1.234\u00a0€"},
        LocaleNumberCase{"DeRounded", "de_DE", 1234.5678, "1.234,568", "1.234,57\u00a0€",
                         "1.235\u00a0€"},
        LocaleNumberCase{"DeNegative", "de_DE", -9876543.21, "-9.876.543,21",
                         "-9.876.543,21\u00a0€", "-9.876.543\u00a0€"},
        LocaleNumberCase{"DeHalf", "de_DE", 2.5, "2,5", "2,50\u00a0€", "2\u00a0€"}),
    test::CaseName());

TEST(ValueFormatsTest, FixedNumbersStopWhereNoDigitCanFollow) {
    using value_format::FixedNumber;
    EXPECT_EQ(FixedNumber(3.14159, 2, 0), "3.14");
    EXPECT_EQ(FixedNumber(2, 3, 0), "2.000");
    EXPECT_EQ(FixedNumber(2.5, 0, 0), "2");
    EXPECT_EQ(FixedNumber(-0.001, 2, 0), "-0.00");
    EXPECT_EQ(FixedNumber(1.5, -1, 0), "1.500000");  // a negative count is the stream's six
    // 1e300 has 301 digits before the point, and with no decimals the point itself is left out;
    // all the digits must be written.
    EXPECT_EQ(FixedNumber(1e300, 0, 0).size(), 301u);
    // Past the last decimal a double can have, and past a field of 4096, nothing more is written.
    EXPECT_EQ(FixedNumber(1, 100000, 0).size(), 2u + 1074u);
    // A huge width is cut to 4096 characters, whereas a width smaller than the number, as in the
    // next line, does not shorten it.
    EXPECT_EQ(FixedNumber(1, 0, 2000000000).size(), 4096u);
    EXPECT_EQ(FixedNumber(12345, 0, 3), "12345");
}

}  // namespace
}  // namespace plx
