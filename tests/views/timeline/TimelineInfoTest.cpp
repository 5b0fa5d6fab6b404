/*
 * These tests check the range of dates the timeline takes from its container and notes, the x
 * where each of its areas begins, and the way an x is turned back into a date. Notes and container
 * attributes are set first, then one pass lays everything out, and the TimelineInfo held by the
 * host's map is read. Some tests change the width or the range after the pass, to reach values the
 * pass itself did not leave there.
 */
#include "drawing/layout/TimelineInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "views/timeline/TimelineFixture.h"

namespace plx::test {
namespace {

using TimelineRangeTest = TimelineFixture;

// A single date spans no time, so the range becomes 10 − 7 = day 3 to 10 + 7 = day 17.
TEST_F(TimelineRangeTest, OneStartWithoutAnEndRunsAWeekEachWay) {
    Dated("a", 10);
    Pass();
    EXPECT_NEAR(DayOf(Timeline().First()), 3, 1e-6);
    EXPECT_NEAR(DayOf(Timeline().Last()), 17, 1e-6);
}

// Both notes sit at x 10, ten points into the no-date area, which begins at 0.
TEST_F(TimelineRangeTest, NoDatesLeaveTheRangeNeverAndEveryNoteInTheNoDateArea) {
    Node* a = Make("a", box);
    Node* b = Make("b", box);
    Pass();
    EXPECT_TRUE(Timeline().First().IsNever());
    EXPECT_TRUE(Timeline().Last().IsNever());
    EXPECT_EQ(Info(a)->XPos(), 10);
    EXPECT_EQ(Info(b)->XPos(), 10);
    // No range, no dates: a drag there has no date to write.
    EXPECT_TRUE(Timeline().DateFor(500).IsNever());
}

// The dates span 10 days, so the last moment is 10 + 1 = day 11.
TEST_F(TimelineRangeTest, TheLastDayIsATenthOfTheRangeLaterAndTheFirstIsNotPadded) {
    Dated("a", 0);
    Dated("b", 10);
    Pass();
    EXPECT_NEAR(DayOf(Timeline().First()), 0, 1e-6);
    EXPECT_NEAR(DayOf(Timeline().Last()), 11, 1e-6);
}

// The end date counts as well as the starts: 20 days and a tenth of them make 22.
TEST_F(TimelineRangeTest, ALaterEndDateStretchesTheRange) {
    Dated("a", 0, 20);
    Pass();
    EXPECT_NEAR(DayOf(Timeline().Last()), 22, 1e-6);
}

// An end set on the container gets no padding; with the tenth added it would be day 33.
TEST_F(TimelineRangeTest, TimelineEndIsTheLastMomentExactly) {
    Dated("a", 0);
    NodeFacade(box).SetTime("TimelineEnd", Day(30));
    Pass();
    EXPECT_NEAR(DayOf(Timeline().Last()), 30, 1e-6);
}

// DateFor needs both ends of the range, so a first moment alone gives no date even for an x inside
// the span.
TEST_F(TimelineRangeTest, ATimelineStartWithoutDatedNotesLeavesNoRealLastAndNoDragDate) {
    NodeFacade(box).SetTime("TimelineStart", Day(5));
    Make("a", box);
    Pass();
    EXPECT_NEAR(DayOf(Timeline().First()), 5, 1e-6);
    EXPECT_TRUE(Timeline().Last().IsNever());
    EXPECT_TRUE(Timeline().DateFor(Timeline().XStart() + 100).IsNever());
}

// The areas take room only when they have something to show.
struct AreaCase {
    // Adds a note without dates, which opens the no-date area.
    bool undated;
    // Adds a note on day 2000, past the range's end on day 1000.
    bool outOfRange;
    // Expected left edge of the out-of-range area: 200 after a no-date area, otherwise 0.
    double xOutOfRange;
    // Expected left edge of the dated span, 200 points for each area that is shown.
    double xStart;
};

class TimelineAreaTest : public TimelineFixture, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(TimelineAreaTest, AreasBeginAtZeroTwoOrFourHundred) {
    ThousandDays();
    Dated("inside", 10, 20);
    if (GetParam().undated) Make("undated", box);
    if (GetParam().outOfRange) Dated("later", 2000);
    Pass();
    EXPECT_EQ(Timeline().XNoDate(), 0);
    EXPECT_EQ(Timeline().XOutOfRange(), GetParam().xOutOfRange);
    EXPECT_EQ(Timeline().XStart(), GetParam().xStart);
}

INSTANTIATE_TEST_SUITE_P(Cases, TimelineAreaTest,
                         ::testing::Values(AreaCase{false, false, 0, 0},
                                           AreaCase{true, false, 200, 200},
                                           AreaCase{false, true, 0, 200},
                                           AreaCase{true, true, 200, 400}));

// A note that starts early but ends on day 5 still overlaps the range, so it is placed at the
// span's left edge. One that ends on day -5, or starts a day past the end, goes to the
// out-of-range area. A note without a start belongs to the no-date area instead.
TEST_F(TimelineRangeTest, OutOfRangeGoesByBothEndsAndNeverByAMissingStart) {
    ThousandDays();
    Node* endsInside = Dated("endsInside", -10, 5);
    Node* endsBefore = Dated("endsBefore", -10, -5);
    Node* startsAfter = Dated("startsAfter", 1001);
    Node* undated = Make("undated", box);
    Pass();
    TimelineInfo const& t = Timeline();
    EXPECT_FALSE(t.IsOutOfRange(endsInside));
    EXPECT_EQ(Info(endsInside)->XPos(), t.XStart());
    EXPECT_TRUE(t.IsOutOfRange(endsBefore));
    EXPECT_TRUE(t.IsOutOfRange(startsAfter));
    EXPECT_FALSE(t.IsOutOfRange(undated));
    EXPECT_EQ(Info(endsBefore)->XPos(), t.XOutOfRange() + 10);
    EXPECT_EQ(Info(undated)->XPos(), 10);
}

// With 1000 days in 1000 points, DateFor takes off the margin of 10: the note on day 100 reads as
// day 90 at its own x, and as day 100 once the margin is added.
TEST_F(TimelineRangeTest, DateForInvertsThePlacementLessTheMargin) {
    ThousandDays();
    Node* a = Dated("a", 100);
    Pass();
    TimelineInfo const& t = Timeline();
    // Left of the span every x gives the same moment, a margin's worth before first.
    EXPECT_NEAR(DayOf(t.DateFor(-50)), -10, 1e-6);
    EXPECT_NEAR(DayOf(t.DateFor(t.XStart())), -10, 1e-6);
    EXPECT_NEAR(DayOf(t.DateFor(t.XPosition(Info(a)))), 90, 1e-6);
    EXPECT_NEAR(DayOf(t.DateFor(t.XPosition(Info(a)) + t.Margin())), 100, 1e-6);
}

TEST_F(TimelineRangeTest, DateForAnswersNeverWithoutAWidthOrForAnXThatIsNotFinite) {
    ThousandDays();
    Dated("a", 100);
    Pass();
    Timeline().SetWidth(0);
    EXPECT_TRUE(Timeline().DateFor(500).IsNever());
    Timeline().SetWidth(-3);
    EXPECT_TRUE(Timeline().DateFor(500).IsNever());
    // A usable width again, so that only the NaN can be the reason for the answer.
    Timeline().SetWidth(1000);
    EXPECT_TRUE(Timeline().DateFor(std::numeric_limits<double>::quiet_NaN()).IsNever());
}

TEST_F(TimelineRangeTest, BandLabelOpacityIsAHundredth) {
    NodeFacade(box).SetLong("TimelineBandLabelOpacity", 40);
    Pass();
    EXPECT_DOUBLE_EQ(Timeline().BandLabelColor().Alpha(), 0.4);
}

TEST_F(TimelineRangeTest, WithoutAContainerTheColoursAreTheDefaultsAndTheFontStays) {
    Pass();
    std::string const font = Timeline().GetFont().Name();
    Timeline().For(nullptr);
    EXPECT_EQ(Timeline().BackgroundColor(), PColor::White());
    EXPECT_DOUBLE_EQ(Timeline().BandLabelColor().Alpha(), 0.25);
    EXPECT_EQ(Timeline().GetFont().Name(), font);
}

// Only a fresh record gets the default width of 1000; a later call leaves 2500 alone. The default
// XStart of 400 leaves room for both areas.
TEST_F(TimelineRangeTest, InitializeKeepsAZoomedWidth) {
    TimelineInfo t;
    t.Initialize();
    EXPECT_EQ(t.Width(), 1000);
    t.SetWidth(2500);
    t.Initialize();
    EXPECT_EQ(t.Width(), 2500);
    EXPECT_EQ(t.XStart(), 400);
    EXPECT_EQ(t.MinWidth(), 150);
}

// First and last are made equal after the pass, because the pass would widen a single date to a
// week each way.
TEST_F(TimelineRangeTest, AZeroSpanNeverDividesByZero) {
    Node* a = Dated("a", 10);
    Pass();
    Timeline().SetFirst(Day(10));
    Timeline().SetLast(Day(10));
    EXPECT_EQ(Timeline().XEnd(Info(a)), 0);
    EXPECT_TRUE(std::isfinite(Timeline().XPosition(Info(a))));
}

}  // namespace
}  // namespace plx::test
