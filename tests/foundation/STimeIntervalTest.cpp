/*
 * Checks how STimeInterval turns seconds into text and typed text into seconds. One table writes
 * lengths and reads them back, a second feeds in looser forms that a person might type, and a last
 * test covers units, comparison and NaN.
 */
#include "foundation/STimeInterval.h"

#include <gtest/gtest.h>

#include <cmath>

#include <ostream>

namespace plx {
namespace {

struct WriteCase {
    double seconds;
    const char* text;
    friend std::ostream& operator<<(std::ostream& out, const WriteCase& c) {
        return out << c.seconds << " -> " << c.text;
    }
};

class IntervalWriteTest : public ::testing::TestWithParam<WriteCase> {};

// The text holds whole seconds, so the round trip gives the rounded value, halves going away from
// zero: 59.5 becomes "01:00" and reads back as 60.
TEST_P(IntervalWriteTest, WritesAndReadsBackTheRoundedSeconds) {
    STimeInterval interval(GetParam().seconds);
    EXPECT_EQ(interval.ToString(), GetParam().text);
    EXPECT_EQ(STimeInterval::FromString(interval.ToString()).Seconds(),
              std::round(GetParam().seconds));
}

// Hours appear from 3600 and days from 86400. One leading minus covers the whole text, days and
// clock alike.
INSTANTIATE_TEST_SUITE_P(
    Lengths, IntervalWriteTest,
    ::testing::Values(WriteCase{0, "00:00"}, WriteCase{59.5, "01:00"}, WriteCase{-59.4, "-00:59"},
                      WriteCase{307, "05:07"}, WriteCase{3600, "01:00:00"},
                      WriteCase{7507, "02:05:07"}, WriteCase{-7507, "-02:05:07"},
                      WriteCase{86399, "23:59:59"}, WriteCase{86400, "1 day 00:00:00"},
                      WriteCase{86401, "1 day 00:00:01"}, WriteCase{172799, "1 day 23:59:59"},
                      WriteCase{172800, "2 days 00:00:00"},
                      WriteCase{-(3 * 86400 + 4 * 3600 + 5 * 60 + 6), "-3 days 04:05:06"},
                      WriteCase{1000 * 86400.0, "1000 days 00:00:00"}));

struct ReadCase {
    const char* text;
    double seconds;
    friend std::ostream& operator<<(std::ostream& out, const ReadCase& c) {
        return out << '"' << c.text << '"';
    }
};

class IntervalReadTest : public ::testing::TestWithParam<ReadCase> {};

// The string constructor must agree with FromString().
TEST_P(IntervalReadTest, ReadsTypedDurations) {
    EXPECT_EQ(STimeInterval::FromString(GetParam().text).Seconds(), GetParam().seconds);
    EXPECT_EQ(STimeInterval(std::string(GetParam().text)).Seconds(), GetParam().seconds);
}

// A bare number after a unit takes the next smaller one: "2h30" is 7200 + 1800 = 9000, "3 days 4"
// is 259200 + 14400 = 273600. Two clock parts are minutes and seconds even after days: "2 days
// 03:04" is 172800 + 184. Unreadable text gives 0, and too large a number stops at the 64-bit
// maximum.
INSTANTIATE_TEST_SUITE_P(
    Texts, IntervalReadTest,
    ::testing::Values(ReadCase{"90", 90}, ReadCase{"-90", -90}, ReadCase{"1:30", 90},
                      ReadCase{"-1:30", -90}, ReadCase{"1:02:03", 3723}, ReadCase{"2h30m15", 9015},
                      ReadCase{"2h30", 9000}, ReadCase{"2h", 7200}, ReadCase{"3d", 259200},
                      ReadCase{"3 days", 259200}, ReadCase{"3 days 4", 273600},
                      ReadCase{"2 days 03:04:05", 183845}, ReadCase{"2 days 03:04", 172984},
                      ReadCase{"-3 days 04:05:06", -273906}, ReadCase{"2 minutes", 120},
                      ReadCase{"abc", 0}, ReadCase{"", 0}, ReadCase{" -5", -5},
                      ReadCase{"99999999999999999999", 9223372036854775807.0}));

TEST(STimeIntervalTest, UnitsAndComparison) {
    STimeInterval day(86400);
    EXPECT_EQ(day.AsDays(), 1.0);
    EXPECT_EQ(day.AsHours(), 24.0);
    EXPECT_EQ(day.AsMinutes(), 1440.0);
    EXPECT_EQ(STimeInterval().Seconds(), 0.0);
    STimeInterval copy = day;
    EXPECT_TRUE(copy == day);
    // Comparison uses the unrounded seconds.
    EXPECT_TRUE(copy != STimeInterval(86400.5));
    EXPECT_EQ(STimeInterval(std::nan("")).ToString(), "00:00");
}

}  // namespace
}  // namespace plx
