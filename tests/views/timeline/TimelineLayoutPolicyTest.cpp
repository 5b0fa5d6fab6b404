/*
 * These tests drive the layout policy as a map view would: notes are dated, a pass lays them out,
 * mouse steps or commands follow, and the result is read back from the notes' attributes, their
 * frames and the host. A pass has to come before a drag, since the drag works on the note's layout
 * record and on the band boundaries that the pass leaves. The later tests cover which notes are
 * shown, zooming, selecting, the size of the view, new notes, and a policy that has no host at
 * all.
 */
#include "views/timeline/TimelineLayoutPolicy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/NodeMaker.h"
#include "views/timeline/TimelineFixture.h"
#include "views/timeline/TimelineLayoutTracker.h"

namespace plx::test {
namespace {

// One day to a point, the span from x 0; a drag step names the mouse and where it went down
// relative to the body's top left corner.
class TimelineDragTest : public TimelineFixture {
protected:
    // The base class makes the box that ThousandDays writes to, so it has to run first.
    void SetUp() override {
        TimelineFixture::SetUp();
        ThousandDays();
    }
    // Drags the bar so that the body's left edge lands on day `day`, at the height y.
    void DragTo(Node* note, double day, double y, bool shift = false) {
        // The offset is added to the mouse and also handed over, so it cancels out: for day 69 the
        // mouse is at x 74 and the body's left edge at 69.
        SPoint const offset(5, 5);
        policy.TrackDrag(Info(note), SPoint(day + offset.x, y + offset.y), offset, shift ? 1 : 0);
    }
};

// Both dates move by the same 9 days, from 60 and 62 to 69 and 71.
TEST_F(TimelineDragTest, ABarDraggedKeepsItsDuration) {
    Node* note = Dated("note", 60, 62);  // 1 to 3 March
    Pass();
    DragTo(note, 69, Frame(note).Top());  // its left edge on 10 March
    EXPECT_NEAR(DayOf(Start(note)), 69, 1e-3);
    EXPECT_NEAR(DayOf(End(note)), 71, 1e-3);
    EXPECT_EQ(policy.Dragging(), Info(note));
}

TEST_F(TimelineDragTest, ADragByDPointsMovesTheStartByDPointsOfTime) {
    // Deliberately not d − 10: the drag adds back the margin DateFor takes off, so that the
    // date it writes is the one at the body's left edge.
    Node* note = Dated("note", 100);
    Pass();
    SRect body = Frame(note);
    // The frame reaches 16 points beyond the body on each side. The offset counts from the body's
    // corner, so measuring from the frame's corner would put the date 16 days too early.
    body.Inset(16, 16);
    SPoint const offset(3, 4);
    SPoint const down(body.Left() + offset.x, body.Top() + offset.y);
    policy.TrackDrag(Info(note), SPoint(down.x + 25, down.y), offset, 0);
    EXPECT_NEAR(DayOf(Start(note)), 125, 1e-3);
    // Moving the whole bar does not give an open note an end date; the start handle does.
    EXPECT_TRUE(End(note).IsNever());
}

// With shift held the x is ignored, so aiming at day 200 leaves both dates alone and only the
// height counts. The second note makes band 1 exist before the drag.
TEST_F(TimelineDragTest, ShiftMovesBetweenBandsAndKeepsTheDates) {
    Node* note = Dated("note", 60, 62, 0);
    Dated("other", 300, std::nan(""), 1);
    Pass();
    // The first entry is where band 0 ends, so 5 points further down lies in band 1.
    double const below = host.map.TimelineBands()[0] + 5;
    DragTo(note, 200, below, /*shift=*/true);
    EXPECT_NEAR(DayOf(Start(note)), 60, 1e-3);
    EXPECT_NEAR(DayOf(End(note)), 62, 1e-3);
    EXPECT_EQ(Band(note), 1);
}

// The two notes fill bands 0 and 1, so a point below the second boundary lies in no band yet, and
// the note gets the next number, 2.
TEST_F(TimelineDragTest, DraggingPastTheLastBoundaryMakesANewBand) {
    Node* note = Dated("note", 60, 62, 0);
    Dated("other", 300, std::nan(""), 1);
    Pass();
    DragTo(note, 60, host.map.TimelineBands()[1] + 1);
    EXPECT_EQ(Band(note), 2);
    // The full pass the band change asked for kept the dragged record.
    EXPECT_EQ(policy.Dragging(), Info(note));
    // Band 0 is left empty: bands 1 and 2.
    EXPECT_EQ(host.map.TimelineBands().size(), 2u);
}

// The top of 300 is set by hand, away from where the layout would put the note. While the drag
// lasts, a pass must not pull the bar from under the mouse; after MouseUp the next pass places it
// at 42 again.
TEST_F(TimelineDragTest, TheDraggedRecordKeepsItsFrameThroughAPassUntilTheMouseGoesUp) {
    Node* note = Dated("note", 60);
    Pass();
    DragTo(note, 80, Frame(note).Top());
    SRect const dragged = Frame(note);
    Info(note)->SetFrame(SRect(dragged.Left(), 300, dragged.Right(), 353));
    Pass();
    EXPECT_EQ(Frame(note).Top(), 300);
    policy.MouseUp();
    Pass();
    EXPECT_EQ(Frame(note).Top(), 42);
}

// A handle uses DateFor as it stands, with the margin of 10 taken off, unlike a drag of the whole
// bar. When one date would cross the other, both end on the same day, so the start never comes
// after the end.
TEST_F(TimelineDragTest, HandlesPushTheOtherDateAlong) {
    Node* note = Dated("note", 60, 62);
    Pass();
    policy.TrackStartDate(Info(note), 75, 0);  // DateFor(75): day 65, past the end
    EXPECT_NEAR(DayOf(Start(note)), 65, 1e-3);
    EXPECT_NEAR(DayOf(End(note)), 65, 1e-3);
    policy.TrackEndDate(Info(note), 55, 0);  // day 45, before the start
    EXPECT_NEAR(DayOf(End(note)), 45, 1e-3);
    EXPECT_NEAR(DayOf(Start(note)), 45, 1e-3);
    // Handle drags do not make the note the dragged one.
    EXPECT_EQ(policy.Dragging(), nullptr);
}

// The x of 40 gives day 30, and the missing end is set to the same day as the new start.
TEST_F(TimelineDragTest, TheStartHandleGivesANoteWithoutAnEndOne) {
    Node* note = Dated("note", 60);
    Pass();
    policy.TrackStartDate(Info(note), 40, 0);
    EXPECT_NEAR(DayOf(Start(note)), 30, 1e-3);
    EXPECT_NEAR(DayOf(End(note)), 30, 1e-3);
}

TEST_F(TimelineDragTest, ALockedTimelineChangesNothing) {
    Node* note = Dated("note", 60, 62);
    // Taking the start from Created is what locks the timeline; it has to be set before the pass.
    NodeFacade(box).SetString("TimelineStartAttribute", "Created");
    NodeFacade(note).SetTime("Created", Day(60));
    Pass();
    ASSERT_TRUE(policy.Locked());
    // Read after the pass and compared exactly, so that the check covers just what the three steps
    // below do.
    STime const created = NodeFacade(note).GetDate("Created");
    // Day 100 at height 300 would change both the date and the band if the timeline were not
    // locked.
    DragTo(note, 100, 300);
    policy.TrackStartDate(Info(note), 300, 0);
    policy.TrackEndDate(Info(note), 300, 0);
    EXPECT_EQ(NodeFacade(note).GetDate("Created"), created);
    EXPECT_NEAR(DayOf(End(note)), 62, 1e-3);
    EXPECT_EQ(Band(note), 0);
}

TEST_F(TimelineDragTest, NoStepWritesADateWhereThereIsNone) {
    // SetUp gave the box a range; without these two the note's end date alone does not make one,
    // as the assertion after the pass confirms.
    NodeFacade(box).Remove("TimelineStart");
    NodeFacade(box).Remove("TimelineEnd");
    Node* note = Make("undated", box);
    NodeFacade(note).SetTime("EndDate", Day(5));
    Pass();
    ASSERT_TRUE(Timeline().First().IsNever());
    DragTo(note, 300, Frame(note).Top());
    policy.TrackStartDate(Info(note), 300, 0);
    policy.TrackEndDate(Info(note), 300, 0);
    EXPECT_TRUE(Start(note).IsNever());
    EXPECT_NEAR(DayOf(End(note)), 5, 1e-3);
}

// ---- Which notes are shown ----

struct ShownCase {
    // Value of TimelineDescendants for the case.
    bool descendants;
    // Value of TimelineAliases for the case.
    bool aliases;
    // Whether the note two levels below the box is expected.
    bool grandchild;
    // Whether the alias four levels below the box is expected.
    bool deepAlias;
};

class TimelineShownTest : public TimelineFixture,
                          public ::testing::WithParamInterface<ShownCase> {};

// The tree is box, child, grandchild, deep, alias. In all four cases the direct child is shown and
// the separator is not.
TEST_P(TimelineShownTest, DescendantsAndAliasesFollowTheirSwitches) {
    NodeFacade(box).SetBoolean("TimelineDescendants", GetParam().descendants);
    NodeFacade(box).SetBoolean("TimelineAliases", GetParam().aliases);
    Node* child = Make("child", box);
    Node* grandchild = Make("grandchild", child);
    Node* original = Make("original");
    Node* deep = Make("deep", grandchild);
    // The original lies outside the box, so only its alias can bring it into the timeline.
    Node* alias = NodeMaker(doc.get()).MakeAlias(original, deep, nullptr);
    Node* separator = Make("separator", box);
    NodeFacade(separator).SetBoolean("Separator", true);
    Pass();
    NodeVector const shown = policy.Tracker().NodesInTimeline();
    EXPECT_TRUE(shown.Contains(child));
    EXPECT_EQ(shown.Contains(grandchild), GetParam().grandchild);
    EXPECT_EQ(shown.Contains(alias), GetParam().deepAlias);
    EXPECT_FALSE(shown.Contains(separator));
}

// The alias follows its own switch alone: it is shown in the first case although descendants are
// off, and left out in the second although they are on.
INSTANTIATE_TEST_SUITE_P(Cases, TimelineShownTest,
                         ::testing::Values(ShownCase{false, true, false, true},
                                           ShownCase{true, false, true, false},
                                           ShownCase{false, false, false, false},
                                           ShownCase{true, true, true, true}));

TEST_F(TimelineDragTest, AHiddenNoteAndWhatIsBelowItAreNotShown) {
    Node* kept = Make("kept", box);
    Node* hidden = Make("hidden", box);
    Node* below = Make("below", hidden);
    hidden->Hide(true);
    Pass();
    NodeVector const now = policy.Tracker().NodesInTimeline();
    // Shows that the list is not simply empty, which would satisfy the two checks below.
    EXPECT_TRUE(now.Contains(kept));
    EXPECT_FALSE(now.Contains(hidden));
    EXPECT_FALSE(now.Contains(below));
}

// ---- Zoom, selection, bounds, new notes ----

struct MagnifyCase {
    // Multiplies the starting width of 1000.
    double factor;
    // Expected width, after the zoom and again after another pass.
    double width;
};

class TimelineMagnifyTest : public TimelineFixture,
                            public ::testing::WithParamInterface<MagnifyCase> {};

// Magnify answers true even when it ignores the factor or stops at a limit. The second pass makes
// sure that laying out does not reset the zoom.
TEST_P(TimelineMagnifyTest, TheWidthStaysWithinItsLimits) {
    Pass();
    EXPECT_TRUE(policy.Magnify(GetParam().factor));
    EXPECT_EQ(policy.Width(), GetParam().width);
    Pass();
    EXPECT_EQ(policy.Width(), GetParam().width);
}

// A factor of 0.01 would give 10 and stops at 150, while 1e9 would give 1e12 and stops at a
// million. Zero, negative and non-finite factors leave the width at 1000.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimelineMagnifyTest,
    ::testing::Values(MagnifyCase{0.01, 150}, MagnifyCase{2.5, 2500}, MagnifyCase{1e9, 1e6},
                      MagnifyCase{0, 1000}, MagnifyCase{-2, 1000},
                      MagnifyCase{std::numeric_limits<double>::quiet_NaN(), 1000},
                      MagnifyCase{std::numeric_limits<double>::infinity(), 1000}));

// The note inside "a" is a grandchild of the box and stays out of the selection.
TEST_F(TimelineDragTest, SelectAllTakesTheContainersOwnVisibleChildren) {
    Node* a = Dated("a", 10);
    Node* b = Dated("b", 20);
    Dated("deeper", 30, std::nan(""), -1, a);
    Pass();
    policy.SelectAll();
    EXPECT_EQ(host.selection, (NodeVector{a, b}));
}

TEST_F(TimelineDragTest, TheFrameIsAsWideAsTheSpanAndAtLeastAsTallAsTheBands) {
    Dated("a", 10, std::nan(""), 0);
    Make("undated", box);
    Pass();
    // The undated note opens an area of 200 points beside the span of 1000. One band needs less
    // than the host's height of 600, so the frame keeps that height.
    EXPECT_EQ(host.frame, SRect(0, 0, 1000 + 200 + 20, 600));
    // Eleven more bands make twelve, enough to outgrow the 600 points.
    for (int band = 1; band < 12; ++band) Dated("n", 10, std::nan(""), band);
    Pass();
    EXPECT_EQ(host.frame.Height(), policy.Bands().Bottom() + 50 - 20);
    EXPECT_GT(host.frame.Height(), 600);
}

TEST_F(TimelineDragTest, ANewNoteTakesTheDateAndBandOfWhereItWasMade) {
    // One note in each of two bands, so that the point just below the first boundary lies in band
    // 1. Both are dated inside the range, so no side area shifts the span.
    for (long band : {0, 1}) {
        NodeFacade note(Make("n", box));
        note.SetTime("DueDate", Day(10));
        note.SetLong("TimelineBand", band);
    }
    NodeFacade(box).SetString("TimelineStartAttribute", "DueDate");
    Pass();
    double x = 0, y = 0;
    // CanCreateAt fills in x and y, which NewlyCreated then turns into attributes. The x of 110
    // less the margin of 10 gives day 100.
    ASSERT_TRUE(policy.CanCreateAt(1, SPoint(110, host.map.TimelineBands()[0] + 3), box, x, y));
    Node* made = Make("made", box);
    policy.NewlyCreated(made, x, y);
    // Deliberately the timeline's own start attribute, not always StartDate: the note shows
    // where it was made instead of under "NO DATE".
    EXPECT_NEAR(DayOf(NodeFacade(made).GetDate("DueDate")), 100, 1e-3);
    EXPECT_EQ(Band(made), 1);
    Pass();
    EXPECT_EQ(Info(made)->TimelineItemType(), 1);
}

// An attribute name that cannot be used is replaced by the default, so the getters still return a
// usable name.
TEST_F(TimelineDragTest, AnUnknownStartAttributeFallsBackToStartDate) {
    NodeFacade(box).SetString("TimelineStartAttribute", "NoSuchDate");
    NodeFacade(box).SetString("TimelineEndAttribute", "");
    Pass();
    EXPECT_EQ(policy.StartAttribute(), "StartDate");
    EXPECT_EQ(policy.EndAttribute(), "EndDate");
}

// A plain test without the fixture: there is no document, no host and no pass. Locking does not
// take hold here, and Magnify still answers true although there is no timeline to widen.
TEST(TimelinePolicyWithoutHolderTest, AnswersTheDefaults) {
    TimelineLayoutPolicy policy;
    EXPECT_EQ(policy.StartAttribute(), "StartDate");
    EXPECT_EQ(policy.EndAttribute(), "EndDate");
    EXPECT_EQ(policy.ViewMargin(), 32);
    EXPECT_EQ(policy.GetTimeline(), nullptr);
    policy.Locked(true);
    EXPECT_FALSE(policy.Locked());
    EXPECT_TRUE(policy.Magnify(2));
}

TEST_F(TimelineDragTest, AClonedPolicyKeepsTheBands) {
    Dated("a", 10, std::nan(""), 2);
    Pass();
    std::unique_ptr<LayoutPolicy> copy = policy.Clone();
    auto* timeline = dynamic_cast<TimelineLayoutPolicy*>(copy.get());
    ASSERT_NE(timeline, nullptr);
    // Only bands in use are counted, so a single note in band 2 makes one band, not three.
    EXPECT_EQ(timeline->Bands().size(), 1u);
    EXPECT_EQ(timeline->Container().GetNode(), box);
}

}  // namespace
}  // namespace plx::test
