/*
 * Runs DateDetector over a table of texts and compares the moment it finds with an ISO 8601
 * string, or expects no match at all. Zone, locale and the current moment are fixed, so forms that
 * leave out the year or the day have one right answer. The cases fall into plain dates, dates with
 * times and texts that must be refused; two further tests cover over-long text and the completion
 * of two-digit years.
 */
#include "foundation/DateDetector.h"

#include "foundation/DateSettings.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace plx {
namespace {

using test::DateSettings;

struct DetectorCase {
    const char* text;
    const char* expected;  // ISO 8601 in New York; nullptr when the text is no date form
};

// GoogleTest prints parameters through this operator, so a failing case shows its text and
// expectation instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const DetectorCase& c) {
    return out << '"' << c.text << "\" -> " << (c.expected ? c.expected : "none");
}

// Now is Wednesday 6 March 2024, 10:20:30 in New York; clocks go forward on 10 March.
class DateDetectorTest : public ::testing::TestWithParam<DetectorCase> {
protected:
    // Declared before now_ because members are built in this order: the zone must be set before
    // the local time below is turned into a moment.
    DateSettings settings_{"America/New_York", "en_US"};
    STime now_{3, 6, 2024, 10, 20, 30};
};

TEST_P(DateDetectorTest, ReadsTheWholeTextOrNothing) {
    const DetectorCase& c = GetParam();
    std::optional<DateDetector::Match> match = DateDetector().Find(c.text, now_);
    if (!c.expected) {
        // The message is evaluated only when the expectation fails, that is when there is a match,
        // so the dereference never meets an empty optional.
        EXPECT_FALSE(match) << match->time.ISO8601DateString();
        return;
    }
    ASSERT_TRUE(match);
    EXPECT_EQ(match->time.ISO8601DateString(), c.expected);
}

// A missing year is taken from now_, so "march 3" is in 2024, and the time is midnight. Two-digit
// years go through the 40 boundary: 26 is 2026 but 45 is 1945. The offset follows the date, hence
// -04:00 in September.
INSTANTIATE_TEST_SUITE_P(
    Dates, DateDetectorTest,
    ::testing::Values(DetectorCase{"March 3, 2026", "2026-03-03T00:00:00-05:00"},
                      DetectorCase{"Mar 3rd 2026", "2026-03-03T00:00:00-05:00"},
                      DetectorCase{"march 3", "2024-03-03T00:00:00-05:00"},
                      DetectorCase{"Sept. 9, 2025", "2025-09-09T00:00:00-04:00"},
                      DetectorCase{"3 March 2026", "2026-03-03T00:00:00-05:00"},
                      DetectorCase{"3rd of March", "2024-03-03T00:00:00-05:00"},
                      DetectorCase{"3 Mar, 2026", "2026-03-03T00:00:00-05:00"},
                      DetectorCase{"2026-03-03", "2026-03-03T00:00:00-05:00"},
                      DetectorCase{"2026/3/3", "2026-03-03T00:00:00-05:00"},
                      DetectorCase{"3/3/26", "2026-03-03T00:00:00-05:00"},
                      DetectorCase{"03/03/2026", "2026-03-03T00:00:00-05:00"},
                      DetectorCase{"3/3/45", "1945-03-03T00:00:00-04:00"},  // war time,
                      DetectorCase{"3/3", "2024-03-03T00:00:00-05:00"},
                      DetectorCase{"February 29, 2024", "2024-02-29T00:00:00-05:00"},
                      DetectorCase{"Tuesday, March 3, 2026", "2026-03-03T00:00:00-05:00"},
                      DetectorCase{"March 3, 2026.", "2026-03-03T00:00:00-05:00"}));

// From Wednesday 6 March the next Friday is the 8th, still at -05:00, but the next Tuesday is the
// 12th, after the clocks change, so -04:00. Of the twelves, 12am is hour 0 and 12pm is hour 12.
INSTANTIATE_TEST_SUITE_P(
    Times, DateDetectorTest,
    ::testing::Values(DetectorCase{"2026-03-03 14:05", "2026-03-03T14:05:00-05:00"},
                      DetectorCase{"3/3/26 5pm", "2026-03-03T17:00:00-05:00"},
                      DetectorCase{"March 3, 2026 at 10:30 am", "2026-03-03T10:30:00-05:00"},
                      DetectorCase{"March 3, 2026, 10:30 p.m.", "2026-03-03T22:30:00-05:00"},
                      DetectorCase{"3 March 14:05:30", "2024-03-03T14:05:30-05:00"},
                      DetectorCase{"March 3 midnight", "2024-03-03T00:00:00-05:00"},
                      // The next such weekday; today's weekday is a week ahead.
                      DetectorCase{"Tuesday at 10am", "2024-03-12T10:00:00-04:00"},
                      DetectorCase{"wed 9:15", "2024-03-13T09:15:00-04:00"},
                      DetectorCase{"Fri. at noon", "2024-03-08T12:00:00-05:00"},
                      // A time alone is today.
                      DetectorCase{"5pm", "2024-03-06T17:00:00-05:00"},
                      DetectorCase{"5 P.M.", "2024-03-06T17:00:00-05:00"},
                      DetectorCase{"12am", "2024-03-06T00:00:00-05:00"},
                      DetectorCase{"12 pm", "2024-03-06T12:00:00-05:00"},
                      DetectorCase{"14:05:30", "2024-03-06T14:05:30-05:00"}));

// A month or weekday alone is refused, though "Tuesday at 10am" is read. Days are checked against
// the calendar: 29 February passes in 2024 but not in 2023. A final full stop is accepted among
// the dates above, a final comma is not.
INSTANTIATE_TEST_SUITE_P(
    NotDates, DateDetectorTest,
    ::testing::Values(DetectorCase{"", nullptr}, DetectorCase{"   ", nullptr},
                      DetectorCase{"2024", nullptr},  // plain numbers are left to other readers
                      DetectorCase{"5", nullptr}, DetectorCase{"March", nullptr},
                      DetectorCase{"Tuesday", nullptr}, DetectorCase{"February 30, 2024", nullptr},
                      DetectorCase{"February 29, 2023", nullptr},
                      DetectorCase{"13/1/2024", nullptr}, DetectorCase{"3/3/123", nullptr},
                      DetectorCase{"3/3/26/27", nullptr}, DetectorCase{"0000-01-01", nullptr},
                      DetectorCase{"25:00", nullptr}, DetectorCase{"13pm", nullptr},
                      DetectorCase{"0am", nullptr}, DetectorCase{"10:60", nullptr},
                      DetectorCase{"call Bob on March 3", nullptr},
                      DetectorCase{"March 3 2026 2027", nullptr}, DetectorCase{"#ff0000", nullptr},
                      DetectorCase{"1,234.5", nullptr}, DetectorCase{"M\xC3\xA4rz 3", nullptr},
                      DetectorCase{"12345/1/1", nullptr}, DetectorCase{"March 3,", nullptr}));

// The first text is a readable date of 13 characters plus 200 blanks, so the padding alone makes
// it too long. Without a real current moment, "March 3" has no year to take and gives no match.
TEST(DateDetectorLimits, LongTextIsProse) {
    DateSettings settings{"America/New_York", "en_US"};
    std::string padded = "March 3, 2026" + std::string(200, ' ');
    EXPECT_FALSE(DateDetector().Find(padded, STime()));
    EXPECT_FALSE(DateDetector().Find(std::string(100000, '9'), STime()));
    EXPECT_FALSE(DateDetector().Find("March 3", STime::Never()));
}

// Both sides of each boundary: 0 to 39 fall in the 2000s, 40 to 99 in the 1900s, and from 100 on
// the year stands as written.
TEST(DateDetectorYears, TwoDigitYearsAreCompleted) {
    EXPECT_EQ(DateDetector::FixYear(0), 2000);
    EXPECT_EQ(DateDetector::FixYear(39), 2039);
    EXPECT_EQ(DateDetector::FixYear(40), 1940);
    EXPECT_EQ(DateDetector::FixYear(99), 1999);
    EXPECT_EQ(DateDetector::FixYear(100), 100);
}

}  // namespace
}  // namespace plx
