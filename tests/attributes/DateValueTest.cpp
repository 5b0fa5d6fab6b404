/*
 * Checks how date values answer as text, numbers and order, and does the same for interval values
 * at the end. The fixture fixes the zone at UTC and installs a reader that knows one word,
 * "today", and counts its calls. Tests can therefore tell when an expression is worked out and how
 * often. A value made from an STime needs no reader, while one made from an expression calls it
 * when a time is first needed. The last two suites run without the fixture and so without its
 * reader.
 */
#include "attributes/DateValue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "ValueTestSupport.h"
#include "attributes/IntervalValue.h"
#include "foundation/DateSettings.h"
#include "support/Stress.h"

namespace plx {
namespace {

// 1 May 2024 in UTC; "today" reads as its 09:00 and counts how often it was read.
class DateValueTest : public ::testing::Test {
protected:
    // The lambda captures nothing and reaches reads and At only because both are static. A static
    // count outlives the test object, so it is set back to zero before each test.
    void SetUp() override {
        reads = 0;
        STime::SetTextReader([](std::string const& text, Node*) -> std::optional<STime> {
            if (text != "today") return std::nullopt;
            ++reads;
            return At(9);
        });
    }
    void TearDown() override { STime::SetTextReader(nullptr); }

    // The arguments run month, day, year, hour, minute, second. An hour past 23 carries over:
    // At(33) is 09:00 on 2 May.
    static STime At(long hour) { return STime(5L, 1L, 2024L, hour, 0L, 0L); }

    test::DateSettings settings_{"UTC", "en_US"};
    static inline std::atomic<int> reads{0};
};

// The file's text of a date is kept after the first save, but never across a change of zone.
TEST_F(DateValueTest, TheSavedTextFollowsTheTimeZone) {
    auto value = Value::ForDate(At(9));
    EXPECT_EQ(value->AsXML(), "2024-05-01T09:00:00+00:00");
    EXPECT_EQ(value->AsXML(), "2024-05-01T09:00:00+00:00");
    test::DateSettings::Use("Europe/Berlin", "en_US");
    // Berlin is two hours ahead of UTC in May, so the same moment reads 11:00. Answering the text
    // kept from the UTC calls would fail here.
    EXPECT_EQ(value->AsXML(), "2024-05-01T11:00:00+02:00");
    test::DateSettings::Use("UTC", "en_US");
    EXPECT_EQ(value->AsXML(), "2024-05-01T09:00:00+00:00");
}

TEST_F(DateValueTest, AnExpressionIsShownAsWrittenAndWorkedOutOnce) {
    auto value = Value::ForDate("\"today\"");
    auto* date = dynamic_cast<DateValue const*>(value.Get());
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->Expression(), "today");
    EXPECT_FALSE(date->IsResolved());
    EXPECT_EQ(value->AsString(), "\"today\"");
    EXPECT_FALSE(date->IsResolved());
    EXPECT_EQ(value->AsXML(), "2024-05-01T09:00:00+00:00");
    EXPECT_TRUE(date->IsResolved());
    EXPECT_EQ(value->AsString(), "\"today\"");
    EXPECT_EQ(value->AsFormattedString("y"), "\"today\"");
    // Both results are dropped: the calls only show that asking again for the time leaves the
    // count at the one read AsXML caused.
    value->AsTime();
    value->AsLong();
    EXPECT_EQ(reads, 1);
}

TEST_F(DateValueTest, AnUnresolvedExpressionIsResolvedBeforeItIsComparedOrCounted) {
    auto nine = Value::ForDate(At(9));
    auto expression = Value::ForDate("(today)");
    EXPECT_EQ(expression->compare(nine.Get()), 0);
    // Each check takes a fresh expression, since one already resolved could not show that the call
    // resolves it. The third stands on the right-hand side of compare.
    auto other = Value::ForDate("\"today\"");
    EXPECT_DOUBLE_EQ(other->AsDouble(), At(9).SecondsSince1970());
    EXPECT_TRUE(other->AsBoolean());
    auto third = Value::ForDate("\"today\"");
    EXPECT_EQ(nine->compare(third.Get()), 0);
}

TEST_F(DateValueTest, DatesOrderByTimeWithNeverLastAndEqualOnTheSameDay) {
    auto morning = Value::ForDate(At(9));
    auto evening = Value::ForDate(At(17));
    auto nextDay = Value::ForDate(At(33));
    auto never = Value::ForDate(std::string("never"));
    // equal asks for the same day, compare for the same moment: 09:00 and 17:00 are equal, yet
    // compare answers -1.
    EXPECT_TRUE(morning->equal(evening.Get()));
    EXPECT_FALSE(evening->equal(nextDay.Get()));
    EXPECT_EQ(morning->compare(evening.Get()), -1);
    EXPECT_EQ(evening->compare(morning.Get()), 1);
    EXPECT_EQ(morning->compare(never.Get()), -1);
    EXPECT_EQ(never->compare(morning.Get()), 1);
    EXPECT_EQ(never->compare(never.Get()), 0);
    // A value that is no date answers the never time.
    auto text = Value::Create("2024-05-01");
    EXPECT_EQ(morning->compare(text.Get()), -1);
}

TEST_F(DateValueTest, NeverAndZeroSecondsAnswerTheSharedNeverDate) {
    auto fromTime = Value::ForDate(STime::Never());
    auto fromSeconds = Value::ForDate(0u);
    EXPECT_EQ(fromTime.Get(), Value::Never());
    EXPECT_EQ(fromSeconds.Get(), Value::Never());
    // 86400 seconds are exactly one day after the start of 1970.
    auto epochPlus = Value::ForDate(86400u);
    EXPECT_EQ(epochPlus->AsXML(), "1970-01-02T00:00:00+00:00");
    EXPECT_EQ(epochPlus->AsLong(), 86400);
}

TEST_F(DateValueTest, ACloneIsTheSameCountedObject) {
    auto value = Value::ForDate(At(9));
    auto clone = value->Clone();
    EXPECT_EQ(clone.Get(), value.Get());
    EXPECT_EQ(value->RefCount(), 2);
}

TEST_F(DateValueTest, ExportAndShortTextsUseTheResolvedTime) {
    auto value = Value::ForDate("\"today\"");
    // Unlike AsString, which keeps showing the expression, these two answer what the time itself
    // would.
    EXPECT_EQ(value->AsShortString(), At(9).AsShortString());
    EXPECT_EQ(value->AsExportString("y", nullptr), At(9).AsExportString("y"));
}

TEST_F(DateValueTest, TodayIsAnOrdinaryDate) {
    auto today = Value::ForToday();
    EXPECT_TRUE(today->AsTime().SameDayAs(STime::Now()));
    EXPECT_EQ(Value::AddTime(At(9), "2 days").ISO8601DateString(), "2024-05-03T09:00:00+00:00");
}

TEST_F(DateValueTest, ThreadsThatAskAtOnceWorkTheExpressionOutOnce) {
    ValueRef const value = Value::ForDate("\"today\"");
    std::atomic<int> wrong{0};
    // All four threads share one unresolved value, so whichever comes first, the others must get
    // the finished text without a second read.
    test::OnThreads(4, [&value, &wrong](int) {
        if (value->AsXML() != "2024-05-01T09:00:00+00:00") ++wrong;
    });
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(reads, 1);
}

// The document file stores a date's ISO 8601 text; the date words read it back.
TEST(DateValueFileTest, TheWrittenTextReadsBackAsTheSameMoment) {
    test::DateSettings settings("Europe/Berlin", "de_DE");
    auto value = Value::ForDate(STime(5L, 1L, 2024L, 13L, 45L, 0L));
    std::string const xml = value->AsXML();
    EXPECT_EQ(xml, "2024-05-01T13:45:00+02:00");
    auto reread = Value::Create(5, xml);
    EXPECT_EQ(reread->AsXML(), xml);
    // compare is the stricter check here, as equal would accept another moment of the same day.
    EXPECT_EQ(reread->compare(value.Get()), 0);
}

TEST(IntervalValueTest, RoundsHalvesAwayFromZeroAndOrdersBySeconds) {
    EXPECT_EQ(ValueRef::Adopt(new IntervalValue(1.5))->AsLong(), 2);
    EXPECT_EQ(ValueRef::Adopt(new IntervalValue(-1.5))->AsLong(), -2);
    EXPECT_EQ(ValueRef::Adopt(new IntervalValue(1.4))->AsLong(), 1);
    // "1:00" is 60 seconds and "90" is 90 seconds, hence -1. Written out, 90 seconds become 01:30.
    auto minute = Value::ForInterval("1:00");
    auto ninety = Value::ForInterval("90");
    EXPECT_EQ(minute->compare(ninety.Get()), -1);
    EXPECT_EQ(ninety->compare(Value::ForInt(90).Get()), 0);
    EXPECT_TRUE(ninety->equal(Value::ForDouble(90.0).Get()));
    auto clone = ninety->Clone();
    EXPECT_NE(dynamic_cast<IntervalValue const*>(clone.Get()), nullptr);
    EXPECT_EQ(clone->AsXML(), "01:30");
}

}  // namespace
}  // namespace plx
