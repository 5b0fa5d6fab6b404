/*
 * Checks a type that holds one moment in time and turns it into local calendar parts, typed
 * offsets and formatted text. The moment itself carries no zone or language: both come from
 * process-wide settings, so each test sets them before it builds or prints anything. Exact results
 * are compared through GetDate(), a millisecond count, or through the ISO text, because == on the
 * type allows about a minute of difference. The larger groups are tables of cases fed to one
 * parameterised body, and tests that replace the shared region code or text reader put it back
 * afterwards.
 */
#include "foundation/STime.h"

#include "foundation/DateSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>

namespace plx {
namespace {

using testing::DateSettings;

// New York, English: the zone and locale most cases are written for.
class STimeTest : public ::testing::Test {
protected:
    // Built before each test body runs, so the zone and locale hold before any STime is made.
    // March5() is a function for the same reason: its parts are read as local time, and a
    // namespace-level constant would be built before these settings exist.
    DateSettings settings_{"America/New_York", "en_US"};
};

// 5 March 2024 09:07:03, a Tuesday.
STime March5() { return STime(3, 5, 2024, 9, 7, 3); }

// Equality works on whole seconds and accepts up to 60 of them: 60.9 seconds either way still
// counts as equal, 61 does not.
TEST_F(STimeTest, EqualityAllowsLessThanAMinuteOrderIsExact) {
    STime base = March5();
    EXPECT_TRUE(base.AddSeconds(60.9) == base);
    EXPECT_TRUE(base.AddSeconds(-60.9) == base);
    EXPECT_FALSE(base.AddSeconds(61) == base);
    EXPECT_TRUE(base.AddSeconds(-61) != base);
    // Order looks at the exact moment, so a time 30 seconds later is both equal to and greater
    // than the base. Code that needs an exact match has to compare GetDate(), as the tests below
    // do.
    STime later = base.AddSeconds(30);
    EXPECT_TRUE(later == base);
    EXPECT_TRUE(later > base);
    EXPECT_TRUE(base < later);
    EXPECT_FALSE(base > base);
}

// Being never is a matter of closeness to one far-off moment: 59 seconds away still counts, 61
// does not. A default-built STime is an ordinary moment; the null pointer is what gives never.
TEST_F(STimeTest, NeverIsTheDistantPastToWithinAMinute) {
    STime missing(nullptr);
    EXPECT_TRUE(missing.IsNever());
    EXPECT_TRUE(STime::Never().AddSeconds(59).IsNever());
    EXPECT_FALSE(STime::Never().AddSeconds(61).IsNever());
    EXPECT_FALSE(STime().IsNever());
    // The parts and the epoch seconds of never read as zero, which are also valid values for
    // midnight and for 1 January 1970. A caller has to ask IsNever() first to tell them apart.
    EXPECT_EQ(missing.Hour(), 0);
    EXPECT_EQ(missing.Minute(), 0);
    EXPECT_EQ(missing.Second(), 0);
    EXPECT_EQ(missing.SecondsSince1970(), 0.0);
    EXPECT_EQ(missing.AsString(), "never");
    EXPECT_EQ(missing.AsShortString(), "never");
    EXPECT_EQ(missing.TimeString(), "never");
    EXPECT_EQ(missing.LongDateString(), "never");
    EXPECT_EQ(missing.AsExportString("y"), "never");
    // A well-formed amount does not move never, so a missing date stays missing through date
    // arithmetic.
    EXPECT_EQ(missing.Add("+3 days").GetDate(), missing.GetDate());
}

TEST_F(STimeTest, CalendarPartsAreLocal) {
    STime t = March5();
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 3);
    EXPECT_EQ(t.Day(), 5);
    EXPECT_EQ(t.Hour(), 9);
    EXPECT_EQ(t.Minute(), 7);
    EXPECT_EQ(t.Second(), 3);
    // Days of the week count from Sunday as 1, which makes Tuesday 3.
    EXPECT_EQ(t.DayOfWeek(), 3);                           // Tuesday
    EXPECT_DOUBLE_EQ(t.SecondsSince1970(), 1709647623.0);  // 14:07:03 UTC
    EXPECT_TRUE(t.SameDayAs(STime(3, 5, 2024)));
    EXPECT_FALSE(t.SameDayAs(STime(3, 6, 2024)));
    // A lone number given to the constructor is seconds since 1970, while GetDate() counts
    // milliseconds, so the two must not be mixed.
    EXPECT_EQ(STime(1709647623.0).GetDate(), t.GetDate());
    // The epoch is midnight UTC; New York is five hours behind, so the local date falls on the
    // last day of 1969.
    EXPECT_EQ(STime::FromUnixEpoch(0).ISO8601DateString(), "1969-12-31T19:00:00-05:00");
}

// Values outside a part's range are accepted and roll into the next larger part, in both
// directions: day 32 of January becomes 1 February, month 13 becomes January of the next year, and
// minute -1 of 08:30 becomes 07:59.
TEST_F(STimeTest, ReplacingAPartCarriesOver) {
    STime january = STime(1, 10, 2024, 8, 30, 15);
    EXPECT_EQ(january.ForDay(32).ISO8601DateString(), "2024-02-01T08:30:15-05:00");
    EXPECT_EQ(january.ForMonth(13).ISO8601DateString(), "2025-01-10T08:30:15-05:00");
    EXPECT_EQ(january.ForYear(2023).ISO8601DateString(), "2023-01-10T08:30:15-05:00");
    EXPECT_EQ(january.ForHour(25).ISO8601DateString(), "2024-01-11T01:30:15-05:00");
    EXPECT_EQ(january.ForMinute(-1).ISO8601DateString(), "2024-01-10T07:59:15-05:00");
    EXPECT_EQ(january.ForSecond(60).ISO8601DateString(), "2024-01-10T08:31:00-05:00");
    // With two arguments the seconds of the receiver stay (15 here); the third argument replaces
    // them.
    EXPECT_EQ(january.SetTime(17, 5).ISO8601DateString(), "2024-01-10T17:05:15-05:00");
    EXPECT_EQ(january.SetTime(17, 5, 0).ISO8601DateString(), "2024-01-10T17:05:00-05:00");
    // Building from parts drops fractions of a second.
    EXPECT_EQ(january.AddSeconds(0.75).ForYear(2024).GetDate(), january.GetDate());
}

// Differences count completed units, so the date changing at midnight is not enough: 23:00 to
// 01:00 is two hours and zero days, and 4 March 23:00 to 7 March 01:00 is two days, not three.
TEST_F(STimeTest, WholeUnitsBetweenMoments) {
    STime late = STime(3, 4, 2024, 23, 0, 0);
    STime early = STime(3, 5, 2024, 1, 0, 0);
    EXPECT_EQ(early.DaysSince(late), 0);
    EXPECT_EQ(early.HoursSince(late), 2);
    EXPECT_EQ(early.MinutesSince(late), 120);
    EXPECT_EQ(late.MinutesSince(early), -120);
    EXPECT_EQ(STime(3, 7, 2024, 1, 0, 0).DaysSince(late), 2);
    // The day of the month decides whether the last month or year is complete. From 4 March to 3
    // May one month is full, as the second would end on 4 May; from 5 March 2020 to 4 March 2024
    // the fourth year is one day short.
    EXPECT_EQ(STime(5, 3, 2024).MonthsSince(STime(3, 4, 2024)), 1);
    EXPECT_EQ(STime(3, 4, 2024).YearsSince(STime(3, 5, 2020)), 3);
    EXPECT_EQ(STime(3, 4, 2024).YearsSince(STime(3, 4, 2020)), 4);
    // SecondsSince keeps the fraction, while the minus operator drops it towards zero, giving 90
    // and -90 for 90.7 seconds either way.
    EXPECT_DOUBLE_EQ(early.AddSeconds(1.5).SecondsSince(early), 1.5);
    EXPECT_EQ(early.AddSeconds(90.7) - early, 90);
    EXPECT_EQ(early - early.AddSeconds(90.7), -90);
    // The result depends on the clock of the machine, so this is a lower bound that holds for any
    // current date, not an exact value.
    EXPECT_GE(STime(1.0).SecondsAgo(), 1.7e9);
}

// Local calendar days across the change to summer time are 23 hours long.
TEST(STimeZoneTest, DaysAcrossTheChangeToSummerTime) {
    DateSettings settings("Europe/Berlin", "de_DE");
    STime before = STime(3, 28, 2026, 12, 0, 0);
    // A signed number without a unit means days, and a day keeps the clock time: noon at +01:00
    // becomes noon at +02:00. Adding 24 hours of seconds instead would land on 13:00.
    STime after = before.Add("+1");
    EXPECT_EQ(after.ISO8601DateString(), "2026-03-29T12:00:00+02:00");
    EXPECT_EQ(after.SecondsSince(before), 23 * 3600.0);
    // Only 23 hours have passed, yet this is one full day. Dividing the seconds by 86400 would
    // give 0.
    EXPECT_EQ(after.DaysSince(before), 1);
    EXPECT_EQ(after.HoursSince(before), 23);
}

// 01:00 to 02:00 happens twice when New York's clocks go back on 3 November 2024.
TEST_F(STimeTest, RepeatedHourKeepsItsOccurrenceWhenAPartIsReplaced) {
    // The two moments are given as epoch seconds because the same local parts describe both of
    // them.
    STime first = STime::FromUnixEpoch(1730611815);  // 01:30:15 summer time
    STime second = first.AddSeconds(3600);           // 01:30:15 winter time
    EXPECT_EQ(first.ISO8601DateString(), "2024-11-03T01:30:15-04:00");
    EXPECT_EQ(second.ISO8601DateString(), "2024-11-03T01:30:15-05:00");
    // A switch to the other occurrence would show up as an hour of error: 3585 instead of -15 for
    // the first, -3615 for the second.
    EXPECT_EQ(first.ForSecond(0).SecondsSince(first), -15);
    EXPECT_EQ(second.ForSecond(0).SecondsSince(second), -15);
    // The typed time has no seconds, so they become zero: from 01:30:15 to 01:45:00 is 14 minutes
    // 45 seconds, or 885.
    EXPECT_EQ(first.SetTime("1:45").SecondsSince(first), 885);
    // Parts alone cannot say which occurrence is meant; building from them picks the later one, in
    // winter time.
    EXPECT_EQ(STime(11, 3, 2024, 1, 30, 15).GetDate(), second.GetDate());
}

// One local moment in a zone with its two expected texts. The parts may lie outside their normal
// range, as in 30 February, since carrying over is among the things checked.
struct MomentCase {
    const char* name;
    const char* zone;
    long month, day, year, hour, minute, second;
    const char* iso;  // a prefix when the text ends in "*"
    const char* rfc;
    // GoogleTest prints the parameter through this operator in its messages; without it the struct
    // would show up as raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const MomentCase& c) {
        return out << c.name;
    }
};

class MomentTextTest : public ::testing::TestWithParam<MomentCase> {};

// Takes the expected text by value because it strips the star from it. A star alone leaves an
// empty prefix, which matches any text, so a case can skip one of the two forms.
bool Matches(const std::string& actual, std::string expected) {
    if (!expected.empty() && expected.back() == '*') {
        expected.pop_back();
        return actual.compare(0, expected.size(), expected) == 0;
    }
    return actual == expected;
}

TEST_P(MomentTextTest, IsoAndRfcForms) {
    const MomentCase& c = GetParam();
    // Has to come before the STime is built: the parts are read in the zone that is current at
    // that time, and the offset in both texts comes from it too.
    DateSettings settings(c.zone, "en_US");
    STime t(c.month, c.day, c.year, c.hour, c.minute, c.second);
    // The predicate form makes a failure print both the actual and the expected text, where a
    // plain EXPECT_TRUE would report just false.
    EXPECT_PRED2(Matches, t.ISO8601DateString(), c.iso);
    EXPECT_PRED2(Matches, t.RFC822DateString(), c.rfc);
}

// The zones cover offsets with half and quarter hours; St. John's adds negative ones, where the
// sign has to apply to the minutes as well. 30 February 2023 runs two days past the 28-day month
// and gives 2 March. Years are counted astronomically: 0 is 1 BC, so 44 BC is -43, and its RFC
// form is left unchecked by the star.
INSTANTIATE_TEST_SUITE_P(
    Zones, MomentTextTest,
    ::testing::Values(
        MomentCase{"NewYorkWinter", "America/New_York", 3, 5, 2024, 9, 7, 3,
                   "2024-03-05T09:07:03-05:00", "Tue, 5 Mar 2024 09:07:03 -0500"},
        MomentCase{"NewYorkSummer", "America/New_York", 7, 14, 2024, 23, 59, 59,
                   "2024-07-14T23:59:59-04:00", "Sun, 14 Jul 2024 23:59:59 -0400"},
        MomentCase{"Utc", "Etc/UTC", 1, 1, 1970, 0, 0, 0, "1970-01-01T00:00:00+00:00",
                   "Thu, 1 Jan 1970 00:00:00 +0000"},
        MomentCase{"Kolkata", "Asia/Kolkata", 3, 5, 2024, 9, 7, 3, "2024-03-05T09:07:03+05:30",
                   "Tue, 5 Mar 2024 09:07:03 +0530"},
        MomentCase{"StJohnsWinter", "America/St_Johns", 1, 15, 2024, 12, 0, 0,
                   "2024-01-15T12:00:00-03:30", "Mon, 15 Jan 2024 12:00:00 -0330"},
        MomentCase{"StJohnsSummer", "America/St_Johns", 7, 15, 2024, 12, 0, 0,
                   "2024-07-15T12:00:00-02:30", "Mon, 15 Jul 2024 12:00:00 -0230"},
        MomentCase{"Kathmandu", "Asia/Kathmandu", 12, 31, 2025, 18, 5, 0,
                   "2025-12-31T18:05:00+05:45", "Wed, 31 Dec 2025 18:05:00 +0545"},
        MomentCase{"BerlinBeforeTheGap", "Europe/Berlin", 3, 29, 2026, 1, 59, 59,
                   "2026-03-29T01:59:59+01:00", "Sun, 29 Mar 2026 01:59:59 +0100"},
        // 02:30 does not exist that night: the clocks go from 02:00 to 03:00.
        MomentCase{"BerlinInTheGap", "Europe/Berlin", 3, 29, 2026, 2, 30, 0,
                   "2026-03-29T03:30:00+02:00", "Sun, 29 Mar 2026 03:30:00 +0200"},
        MomentCase{"LeapDayCarry", "Etc/UTC", 2, 30, 2023, 10, 0, 0, "2023-03-02T10:00:00+00:00",
                   "Thu, 2 Mar 2023 10:00:00 +0000"},
        MomentCase{"Year44BC", "Etc/UTC", 3, 15, -43, 12, 0, 0, "-0043-03-15T12:00:00+00:00", "*"},
        MomentCase{"Year1BC", "Etc/UTC", 6, 1, 0, 12, 0, 0, "0000-06-01T12:00:00+00:00", "*"}),
    [](const auto& info) { return std::string(info.param.name); });

struct AddCase {
    const char* amount;
    const char* iso;  // empty: the receiver itself, fractions and all
    friend std::ostream& operator<<(std::ostream& out, const AddCase& c) {
        return out << '"' << c.amount << '"';
    }
};

// Takes the New York settings from the fixture and the case from the parameter interface;
// TestWithParam cannot be used here, as it would bring in a second ::testing::Test base.
class AddTest : public STimeTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(AddTest, MovesByTypedAmount) {
    // 31 March 2023 (a common year) 10:20:30 and a quarter second.
    STime base = STime(3, 31, 2023, 10, 20, 30).AddSeconds(0.25);
    // The quarter second in the base tells two outcomes apart that print alike: text that was not
    // understood returns the receiver with its fraction, while understood text rebuilds the time
    // from its parts and loses it.
    STime moved = base.Add(GetParam().amount);
    if (std::string(GetParam().iso).empty()) {
        EXPECT_EQ(moved.GetDate(), base.GetDate());
    } else {
        EXPECT_EQ(moved.ISO8601DateString(), GetParam().iso);
        EXPECT_EQ(std::fmod(moved.GetDate(), 1000.0), 0.0) << "whole seconds";
    }
}

// A signed number alone means days, but a bare "3" moves nothing, and neither do an unknown unit
// or a capitalised "Days"; these still drop the fraction. Text without a leading number gives the
// receiver back untouched. Months carry over: a month before 31 March is 31 February, hence 3
// March, and a month after it is 31 April, hence 1 May.
INSTANTIATE_TEST_SUITE_P(Amounts, AddTest,
                         ::testing::Values(AddCase{"+3", "2023-04-03T10:20:30-04:00"},
                                           AddCase{"-2", "2023-03-29T10:20:30-04:00"},
                                           AddCase{"3", "2023-03-31T10:20:30-04:00"},
                                           AddCase{"3 days", "2023-04-03T10:20:30-04:00"},
                                           AddCase{"+3 days", "2023-04-03T10:20:30-04:00"},
                                           AddCase{"3days", "2023-04-03T10:20:30-04:00"},
                                           AddCase{"  1 day", "2023-04-01T10:20:30-04:00"},
                                           AddCase{"2 weeks", "2023-04-14T10:20:30-04:00"},
                                           AddCase{"-1 month", "2023-03-03T10:20:30-05:00"},
                                           AddCase{"1 month", "2023-05-01T10:20:30-04:00"},
                                           AddCase{"+1 year", "2024-03-31T10:20:30-04:00"},
                                           AddCase{"-4 hours", "2023-03-31T06:20:30-04:00"},
                                           AddCase{"90 minutes", "2023-03-31T11:50:30-04:00"},
                                           AddCase{"1 fortnight", "2023-03-31T10:20:30-04:00"},
                                           AddCase{"+3 Days", "2023-03-31T10:20:30-04:00"},
                                           AddCase{"x", ""}, AddCase{"", ""}, AddCase{"day", ""}));

// A typed time of day and the clock time it should give on the receiver's own date.
struct TimeOfDayCase {
    const char* text;
    const char* time;  // "h:mm:s" of the result; empty: the receiver unchanged
    friend std::ostream& operator<<(std::ostream& out, const TimeOfDayCase& c) {
        return out << '"' << c.text << '"';
    }
};

class TimeOfDayTest : public STimeTest, public ::testing::WithParamInterface<TimeOfDayCase> {};

TEST_P(TimeOfDayTest, SetsTypedTimeOnTheSameDay) {
    STime base = March5();
    STime set = base.SetTime(GetParam().text);
    if (std::string(GetParam().time).empty()) {
        EXPECT_EQ(set.GetDate(), base.GetDate());
    } else {
        // The export code h writes two-digit 24-hour hours, so the expected texts separate morning
        // from afternoon without a day period.
        EXPECT_EQ(set.AsExportString("h:mm:s"), GetParam().time);
        EXPECT_TRUE(set.SameDayAs(base));
    }
}

// With a colon, words before the hour are skipped, and am or pm counts in plain lower or upper
// case: "p.m." and "Pm" leave 3:15 in the morning. Without a colon, one or two digits are an hour
// and longer numbers end in minutes, so 930 is 09:30, and a trailing p adds twelve hours except at
// 12. Numbers such as 25 and 100 change nothing.
INSTANTIATE_TEST_SUITE_P(
    Texts, TimeOfDayTest,
    ::testing::Values(TimeOfDayCase{"3:15 pm", "15:15:00"}, TimeOfDayCase{"3:15pm", "15:15:00"},
                      TimeOfDayCase{"12:30 am", "00:30:00"}, TimeOfDayCase{"12:05 pm", "12:05:00"},
                      TimeOfDayCase{"11:59 PM", "23:59:00"}, TimeOfDayCase{"3:15 p.m.", "03:15:00"},
                      TimeOfDayCase{"3:15 Pm", "03:15:00"}, TimeOfDayCase{"at 7:45:10", "07:45:10"},
                      TimeOfDayCase{"T10:30", "10:30:00"}, TimeOfDayCase{"x:30", "00:00:00"},
                      TimeOfDayCase{"1130p", "23:30:00"}, TimeOfDayCase{"930", "09:30:00"},
                      TimeOfDayCase{"5", "05:00:00"}, TimeOfDayCase{"5p", "17:00:00"},
                      TimeOfDayCase{"12p", "12:00:00"}, TimeOfDayCase{"100", ""},
                      TimeOfDayCase{"25", ""}, TimeOfDayCase{":30", ""}, TimeOfDayCase{"noon", ""},
                      TimeOfDayCase{"", ""}));

struct ExportCase {
    const char* format;
    const char* text;
    friend std::ostream& operator<<(std::ostream& out, const ExportCase& c) {
        return out << '"' << c.format << '"';
    }
};

class ExportTest : public STimeTest, public ::testing::WithParamInterface<ExportCase> {};

// Both sides use the same fixed moment, so a row shows just what its format letters do.
TEST_P(ExportTest, WritesLetterCodes) {
    EXPECT_EQ(March5().AsExportString(GetParam().format), GetParam().text);
}

// Repeating or extending a letter changes its form: M is Mar, MM is March and M0 is 03. The letter
// m is the month when it stands alone but mm after an hour is the minutes. A backslash makes the
// next letter literal, characters without a meaning are copied, and = and * stand for the whole
// ISO and RFC texts.
INSTANTIATE_TEST_SUITE_P(
    Formats, ExportTest,
    ::testing::Values(ExportCase{"D/M0/y", "05/03/2024"}, ExportCase{"M d, y", "Mar 5, 2024"},
                      ExportCase{"H:mm p", "9:07 AM"}, ExportCase{"h:mm:s", "09:07:03"},
                      ExportCase{"s", "03"}, ExportCase{"W, MM d", "Tuesday, March 5"},
                      ExportCase{"w Y m", "Tue 24 3"}, ExportCase{"U", "1709647623"},
                      ExportCase{"\\y", "y"}, ExportCase{"\\", "\\"}, ExportCase{"x Q", "x Q"},
                      ExportCase{"=", "2024-03-05T09:07:03-05:00"},
                      ExportCase{"*", "Tue, 5 Mar 2024 09:07:03 -0500"}, ExportCase{"ü-é", "ü-é"}));

// Hours 0 and 12 are both written as 12, so a plain remainder by twelve is not enough; 21 becomes
// 9.
TEST_F(STimeTest, ExportHoursOnTheTwelveHourClock) {
    EXPECT_EQ(STime(3, 5, 2024, 0, 5, 0).AsExportString("H p"), "12 AM");
    EXPECT_EQ(STime(3, 5, 2024, 12, 5, 0).AsExportString("H p"), "12 PM");
    EXPECT_EQ(STime(3, 5, 2024, 21, 5, 0).AsExportString("H p"), "9 PM");
    EXPECT_EQ(March5().AsExportString(""), March5().AsString());
}

TEST_F(STimeTest, FormattedFormsFollowTheLocale) {
    STime t = March5();
    // ICU writes a narrow no-break space before the day period.
    EXPECT_EQ(t.AsShortString(), "3/5/24, 9:07\u202fAM");
    EXPECT_EQ(t.AsString(), t.AsShortString());
    EXPECT_EQ(t.TimeString(), "9:07\u202fAM");
    EXPECT_EQ(t.ShortDateString(), "3/5/24");
    EXPECT_EQ(t.LongDateString(), "March 5, 2024");
    EXPECT_EQ(t.LocalWeekdayLong(), "Tuesday");
    EXPECT_EQ(t.LocalWeekdayShort(), "Tue");
    EXPECT_EQ(t.LocalMonthsLong(), "March");
    EXPECT_EQ(t.LocalMonthsShort(), "Mar");

    // The region code is static and is read when text is made, so the existing t changes its
    // language without being rebuilt. It has to be reset at the end, or later tests would see
    // French.
    STime::SetRegionCode("fr_FR");
    EXPECT_EQ(t.AsShortString(), "05/03/2024 09:07");
    EXPECT_EQ(t.LongDateString(), "5 mars 2024");
    EXPECT_EQ(t.LocalWeekdayLong(), "mardi");
    EXPECT_EQ(t.AsExportString("W d MM y"), "mardi 5 mars 2024");
    STime::SetRegionCode("");
    EXPECT_EQ(t.LongDateString(), "March 5, 2024");
}

TEST(STimeLocaleTest, SystemLocaleChangeIsSeenAfterLocaleHasChanged) {
    DateSettings settings("Europe/Berlin", "de_DE");
    STime t(3, 5, 2024, 9, 7, 3);
    EXPECT_EQ(t.LongDateString(), "5. März 2024");
    EXPECT_EQ(t.LocalWeekdayLong(), "Dienstag");
    EXPECT_EQ(t.ISO8601DateString(), "2024-03-05T09:07:03+01:00");
    // The moment in t stays the same and is printed in the new zone: 09:07:03 at +01:00 is
    // 08:07:03 UTC, which is 13:37:03 at +05:30.
    DateSettings::Use("Asia/Kolkata", "en_GB");
    EXPECT_EQ(t.ISO8601DateString(), "2024-03-05T13:37:03+05:30");
    EXPECT_EQ(t.LongDateString(), "5 March 2024");
    // The system's zone changes and nothing else: ICU is not told, LocaleHasChanged finds it.
    setenv("TZ", "Pacific/Auckland", 1);
    // Must follow the change of TZ and come before the next formatting, as this call is what makes
    // the new zone take effect.
    DateFormatterUtilities::LocaleHasChanged();
    EXPECT_EQ(t.ISO8601DateString(), "2024-03-05T21:07:03+13:00");
    setenv("TZ", ":/usr/share/zoneinfo/America/Sao_Paulo", 1);  // the path form
    DateFormatterUtilities::LocaleHasChanged();
    EXPECT_EQ(t.ISO8601DateString(), "2024-03-05T05:07:03-03:00");
}

// Reading typed dates is installed by the date-word reader; a stand-in that knows one word.
class TypedDateTest : public STimeTest {
protected:
    // The reader is shared by the whole process, so it is installed for each test here and removed
    // in the destructor, even when an assertion fails. An empty optional is how a reader says that
    // the text holds no date.
    TypedDateTest() {
        STime::SetTextReader([](const std::string& text, Node*) -> std::optional<STime> {
            if (text.find("today") == std::string::npos) return std::nullopt;
            return STime(3, 5, 2024);
        });
    }
    ~TypedDateTest() override { STime::SetTextReader(nullptr); }
};

// The reader accepts any text containing "today", so a false answer for "#today" shows that IsDate
// turned it down before asking. A leading number, blank or minus does not stop it from asking.
TEST_F(TypedDateTest, IsDateSkipsPlainNumbersAndAsksTheReader) {
    EXPECT_TRUE(STime::IsDate("today"));
    EXPECT_TRUE(STime::IsDate(" 5 today"));
    EXPECT_TRUE(STime::IsDate("-today"));
    EXPECT_TRUE(STime::IsDate("\"today\""));  // the reader sees the quotes too
    EXPECT_FALSE(STime::IsDate(""));
    EXPECT_FALSE(STime::IsDate("-12.5"));
    EXPECT_FALSE(STime::IsDate("\"42\""));
    EXPECT_FALSE(STime::IsDate("#today"));
    EXPECT_FALSE(STime::IsDate("tomorrow"));
    EXPECT_EQ(STime::For("today").GetDate(), STime(3, 5, 2024).GetDate());
    // When the reader finds no date, For answers never, so callers test IsNever() and have no
    // separate error to handle.
    EXPECT_TRUE(STime::For("yesterday").IsNever());
}

// An empty reader brings back the standard one, the date-word reader.
TEST_F(STimeTest, TheStandardReaderReadsDateWords) {
    // Called first so that the result does not depend on which reader an earlier test left behind.
    STime::SetTextReader(nullptr);
    EXPECT_EQ(STime::For("2024-03-05").GetDate(), STime(3, 5, 2024).GetDate());
    EXPECT_TRUE(STime::CanBeDate("tomorrow"));
    EXPECT_TRUE(STime::IsDate("tomorrow"));
    EXPECT_FALSE(STime::IsDate("hello"));
    EXPECT_TRUE(STime::For("hello").IsNever());
}

}  // namespace
}  // namespace plx
