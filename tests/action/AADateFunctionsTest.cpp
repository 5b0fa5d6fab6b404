/*
 * Checks the date functions of the expression language against a note with a known date and
 * interval, under a fixed time zone, region and present moment. Results that are plain text or
 * numbers are compared literally; results that are dates are compared with an STime built from the
 * expected parts. A third table checks weekdays and whole months and years against counts made by
 * Python. The remaining tests cover the reported result types and the odd inputs, no arguments and
 * never.
 */
#include "action/AADateFunctions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ExpressionTestSupport.h"
#include "foundation/DateSettings.h"
#include "foundation/STime.h"
#include "support/CaseName.h"

namespace plx {
namespace {

// A note with a date (Tuesday 5 March 2024, 9:05:00) and an interval of 90 minutes, in New York
// with American English and a fixed present moment.
class DateFunctionsDocument : public test::ExpressionDocument {
protected:
    // The present is pinned to noon on 15 June 2025, which is what year() and a typed date without
    // a time read. STime takes month, day, year, hour, minute, second in that order.
    void SetUp() override {
        ExpressionDocument::SetUp();
        STime::SetNowForTesting(STime(6L, 15L, 2025L, 12L, 0L, 0L));
        note = Make("dated");
        note->SetTime("MyDate", STime(3L, 5L, 2024L, 9L, 5L, 0L));
        note->Set("MyInterval", "01:30:00");
    }
    void TearDown() override {
        // The pinned present is static state of STime, so it is cleared here; otherwise later
        // tests in the same process would still see June 2025.
        STime::SetNowForTesting(std::nullopt);
        ExpressionDocument::TearDown();
    }

    // As a member this is constructed before SetUp builds any STime and destroyed after TearDown,
    // so the zone and region hold for the whole test.
    test::DateSettings settings{"America/New_York", "en_US"};
    Node* note = nullptr;
};

struct DateTextCase {
    std::string name;
    std::string expression;
    std::string expected;
};

class DateFunctionTexts : public DateFunctionsDocument,
                          public ::testing::WithParamInterface<DateTextCase> {};

TEST_P(DateFunctionTexts, Value) {
    EXPECT_EQ(Evaluate(GetParam().expression, note), GetParam().expected);
}

// Weekdays run from 1 for Monday to 7 for Sunday, with 0 for never. On an interval the part
// functions convert the whole length instead of picking out a part: 90 minutes is 1.5 hours, 5400
// seconds and 90 / 1440 = 0.0625 days. Differences count whole units from the first date to the
// second and drop the rest, so 9:00 to 11:59 is 2 hours but 179 minutes, and 15 November to 14
// March is 3 months, one day short of 4.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateFunctionTexts,
    ::testing::Values(
        DateTextCase{"WeekdayOfTuesday", "$MyDate.weekday", "2"},
        DateTextCase{"WeekdayOfSunday", "date(2024,3,10).weekday", "7"},
        DateTextCase{"WeekdayOfMonday", "date(2024,3,11).weekday", "1"},
        DateTextCase{"WeekdayOfSaturday", "date(2024,3,9).weekday", "6"},
        DateTextCase{"WeekdayOfNever", "\"never\".weekday", "0"},
        DateTextCase{"YearOfDate", "year($MyDate)", "2024"},
        DateTextCase{"MonthOfDate", "$MyDate.month", "3"},
        DateTextCase{"DayOfDate", "day($MyDate)", "5"},
        DateTextCase{"HourOfDate", "hour($MyDate)", "9"},
        DateTextCase{"MinuteOfDate", "$MyDate.minute", "5"},
        DateTextCase{"SecondOfDate", "second($MyDate)", "0"},
        DateTextCase{"YearWithoutArgumentIsThePresent", "year()", "2025"},
        DateTextCase{"DayOfNever", "day(never)", "0"},
        DateTextCase{"YearOfNever", "year(never)", "0"},
        DateTextCase{"DaySetOnNever", "day(never, 5)", ""},
        DateTextCase{"HoursOfInterval", "hour($MyInterval)", "1.5"},
        DateTextCase{"MinutesOfInterval", "minute($MyInterval)", "90"},
        DateTextCase{"SecondsOfInterval", "second($MyInterval)", "5400"},
        DateTextCase{"DaysOfInterval", "day($MyInterval)", "0.0625"},
        DateTextCase{"TimeOfDayPadsMinutes", "time($MyDate)", "9:05"},
        DateTextCase{"TimeOfAfternoon", "time(date(2024,3,5,14,30))", "14:30"},
        DateTextCase{"DaysToItself", "days($MyDate, $MyDate)", "0"},
        DateTextCase{"DaysBackwards", "days(date(2024,3,10), date(2024,3,5))", "-5"},
        DateTextCase{"DaysWithOneArgument", "days($MyDate)", ""},
        DateTextCase{"DaysAcrossLeapDay", "days(date(2024,2,28), date(2024,3,1))", "2"},
        DateTextCase{"HoursCutTowardZero", "hours(date(2024,3,5,9,0), date(2024,3,5,11,59))", "2"},
        DateTextCase{"MinutesBetween", "minutes(date(2024,3,5,9,0), date(2024,3,5,11,59))", "179"},
        DateTextCase{"SecondsBetween", "seconds(date(2024,3,5,9,0), date(2024,3,5,9,2))", "120"},
        DateTextCase{"MonthsBetween", "months(date(2023,11,15), date(2024,3,14))", "3"},
        DateTextCase{"YearsBeforeBirthday", "years(date(2000,2,29), date(2024,2,28))", "23"},
        DateTextCase{"YearsOnLeapBirthday", "years(date(2000,2,29), date(2024,2,29))", "24"}),
    test::CaseName());

// Dates that the functions build are written as STime writes them (local month, day, year,
// hour, minute, second).
struct BuiltDateCase {
    std::string name;
    std::string expression;
    long month, day, year;
    // Cases that leave out the time expect midnight, since missing trailing values take these
    // defaults.
    long hour = 0, minute = 0, second = 0;
};

class DateFunctionDates : public DateFunctionsDocument,
                          public ::testing::WithParamInterface<BuiltDateCase> {};

TEST_P(DateFunctionDates, Value) {
    BuiltDateCase const& c = GetParam();
    // Both sides are written by AsString in the same zone and region, so the cases do not depend
    // on how a date looks as text.
    STime const expected(c.month, c.day, c.year, c.hour, c.minute, c.second);
    EXPECT_EQ(Evaluate(c.expression, note), expected.AsString());
}

// Parts out of range carry over. 2016 is a leap year, so 30 February is one day past the 29th and
// becomes 1 March; a missing day counts as 0, the day before 1 January, and gives 31 December
// 2015. Replacing one part keeps the others, yet 31 in April still carries into 1 May. Text that
// cannot be read as a time sets midnight and leaves the date alone.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateFunctionDates,
    ::testing::Values(
        BuiltDateCase{"DayThirtyOfFebruaryIsMarch", "date(2016, 2, 30)", 3, 1, 2016},
        BuiltDateCase{"MissingDayIsTheLastOfTheMonthBefore", "date(2016, 1)", 12, 31, 2015},
        BuiltDateCase{"MonthThirteenIsJanuary", "date(2016, 13, 1)", 1, 1, 2017},
        BuiltDateCase{"HourAndMinute", "date(2024, 3, 5, 14, 45)", 3, 5, 2024, 14, 45, 0},
        // A typed date without a time keeps the present time of day.
        BuiltDateCase{"OneArgumentIsReadAsADate", "date(\"March 5, 2024\")", 3, 5, 2024, 12},
        BuiltDateCase{"YearReplaced", "year($MyDate, 2020)", 3, 5, 2020, 9, 5, 0},
        BuiltDateCase{"MonthReplaced", "month($MyDate, 7)", 7, 5, 2024, 9, 5, 0},
        BuiltDateCase{"DayBeyondAprilCarriesIntoMay", "day(date(2024,4,10), 31)", 5, 1, 2024},
        BuiltDateCase{"HourReplaced", "hour($MyDate, 17)", 3, 5, 2024, 17, 5, 0},
        BuiltDateCase{"MinuteReplaced", "minute($MyDate, 59)", 3, 5, 2024, 9, 59, 0},
        BuiltDateCase{"SecondReplaced", "second($MyDate, 30)", 3, 5, 2024, 9, 5, 30},
        BuiltDateCase{"TimeFromText", "time($MyDate, \"7:3\")", 3, 5, 2024, 7, 3, 0},
        BuiltDateCase{"TimeFromTextWithAPoint", "time($MyDate, \"14.30\")", 3, 5, 2024, 14, 30, 0},
        BuiltDateCase{"TimeFromUnreadableText", "time($MyDate, \"soon\")", 3, 5, 2024},
        BuiltDateCase{"TimeFromNumbers", "time($MyDate, 14, 30)", 3, 5, 2024, 14, 30, 0}),
    test::CaseName());

TEST_F(DateFunctionsDocument, ReadingAPartIsANumberAndReplacingOneADate) {
    MatchList context;
    struct Kind {
        char const* expression;
        int type;
    };
    // Type 2 is a number and 5 a date, so the number of arguments decides the type: year with one
    // argument reads, with two it builds a date. The functions days and time report -1 here,
    // although days yields digits.
    for (Kind k : {Kind{"year($MyDate)", 2}, Kind{"year($MyDate, 2020)", 5}, Kind{"$MyDate.day", 2},
                   Kind{"second($MyDate, 1)", 5}, Kind{"date(2024)", 5}, Kind{"$MyDate.weekday", 2},
                   Kind{"days($MyDate, $MyDate)", -1}, Kind{"time($MyDate)", -1}}) {
        auto tree = AgentActionExpressionParser::Parse(k.expression, false);
        ASSERT_NE(tree, nullptr) << k.expression;
        EXPECT_EQ(tree->ResultType(note, context), k.type) << k.expression;
    }
}

// Reading the present year is a number too, so that comparisons and format treat it as one.
TEST_F(DateFunctionsDocument, ThePresentYearIsANumber) {
    MatchList context;
    auto tree = AgentActionExpressionParser::Parse("year()", false);
    EXPECT_EQ(tree->ResultType(note, context), 2);
}

// The expected text comes from STime with three zeros, so the test holds that missing arguments
// count as 0 without naming the calendar day this leads to.
TEST_F(DateFunctionsDocument, DateWithoutArgumentsIsDayZeroOfYearZero) {
    EXPECT_EQ(Evaluate("date()", note), STime(0, 0, 0).AsString());
}

// Unlike day(never, 5), which gives empty text, setting the month yields a real date. Only its
// month is checked, by reading the text back through STime::For.
TEST_F(DateFunctionsDocument, MonthSetOnNeverStillGivesADate) {
    std::string const text = Evaluate("month(never, 5)", note);
    EXPECT_FALSE(text.empty());
    EXPECT_NE(text, "never");
    EXPECT_EQ(STime::For(text).Month(), 5);
}

// Weekdays and whole months and years between dates as Python's datetime and dateutil count
// them (date.isoweekday(); relativedelta's months + 12 * years, and years).
struct CalendarCountCase {
    std::string name;
    int y1, m1, d1, y2, m2, d2;
    int isoWeekday;  // of the first date
    int months;
    int years;
};

class CalendarCounts : public DateFunctionsDocument,
                       public ::testing::WithParamInterface<CalendarCountCase> {};

TEST_P(CalendarCounts, AgreeWithPython) {
    CalendarCountCase const& c = GetParam();
    // Builds the call in the order year, month, day that the date function expects, not the
    // month-first order of the STime constructor.
    auto const date = [](int y, int m, int d) {
        return "date(" + std::to_string(y) + "," + std::to_string(m) + "," + std::to_string(d) +
               ")";
    };
    std::string const from = date(c.y1, c.m1, c.d1);
    std::string const to = date(c.y2, c.m2, c.d2);
    EXPECT_EQ(Evaluate(from + ".weekday", note), std::to_string(c.isoWeekday));
    EXPECT_EQ(Evaluate("months(" + from + "," + to + ")", note), std::to_string(c.months));
    EXPECT_EQ(Evaluate("years(" + from + "," + to + ")", note), std::to_string(c.years));
}

// A month is complete once the same day is reached, or the last day of a shorter month: 31 January
// to 29 February counts 1. From 29 February 2000 to 28 February 2024 it is 287 months, not 288,
// because that February has a 29th. Backward counts are cut toward zero: 31 December 2024 to 1
// January 2023 is -23 months and so -1 year. From 1 January 1970 to 12 December 2026 it is 56 * 12
// + 11 = 683 months.
INSTANTIATE_TEST_SUITE_P(
    Python, CalendarCounts,
    ::testing::Values(
        CalendarCountCase{"EndOfJanuaryToLeapDay", 2024, 1, 31, 2024, 2, 29, 3, 1, 0},
        CalendarCountCase{"EndOfJanuaryToMarch", 2024, 1, 31, 2024, 3, 1, 3, 1, 0},
        CalendarCountCase{"DayBeforeTheFourthMonth", 2023, 11, 15, 2024, 3, 14, 3, 3, 0},
        CalendarCountCase{"ExactlyFourMonths", 2023, 11, 15, 2024, 3, 15, 3, 4, 0},
        CalendarCountCase{"Backwards", 2024, 3, 15, 2023, 11, 16, 5, -3, 0},
        CalendarCountCase{"LeapBirthdayEve", 2000, 2, 29, 2024, 2, 28, 2, 287, 23},
        CalendarCountCase{"LeapBirthday", 2000, 2, 29, 2024, 2, 29, 2, 288, 24},
        CalendarCountCase{"CenturyTurn", 1999, 12, 31, 2000, 1, 1, 5, 0, 0},
        CalendarCountCase{"ThirtyFirstToThirtieth", 2024, 3, 31, 2024, 4, 30, 7, 1, 0},
        CalendarCountCase{"EpochToToday", 1970, 1, 1, 2026, 12, 12, 4, 683, 56},
        CalendarCountCase{"BackwardsYear", 2024, 12, 31, 2023, 1, 1, 2, -23, -1}),
    test::CaseName());

}  // namespace
}  // namespace plx
