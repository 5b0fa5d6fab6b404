// The alignment, sizing and distribution commands: the first selected note is the reference and
// never moves, distributions keep the ends and pack notes too wide for their span, every change
// is one undo step, sizing acts only on the map, and aligned notes' records reach their new
// frames at once while animation is off.

#include <gtest/gtest.h>

#include <QTest>

#include <cmath>

#include "drawing/layout/IItemView.h"
#include "mapinteraction/CommandFixture.h"
#include "mapinteraction/PlxMapViewControllerAlignmentAction.h"
#include "platform/qt/AnimationContext.h"

namespace plx {
namespace {

using commandkit::CommandFixture;
using commandkit::View;

// Two notes with different origins and sizes, so that the edges and centres along one axis give
// different numbers. In map units A spans 1 to 7 across and 2 to 5 down, B spans 4 to 6 across and
// 7 to 8 down; the expected values of the tests on this fixture follow from these.
class AlignmentTest : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        Show(container);
        a = Note("A", 1, 2, 6, 3);
        b = Note("B", 4, 7, 2, 1);
    }
    Node* a = nullptr;
    Node* b = nullptr;
};

// One alignment and the attribute it changes on B. Far edges and centres take B's own size into
// account: Bottoms gives 2 + 3 - 1 = 4, Rights gives 1 + 6 - 2 = 5, and HorizontalCentres gives 1
// + 6/2 - 2/2 = 3.
struct AlignCase {
    char const* name;
    char const* action;
    char const* attribute;
    double moved;  // B's new value, with A (selected first) as the reference
};

class AlignEachWay : public AlignmentTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(AlignEachWay, MovesAllButTheReferenceInOneUndoStep) {
    AlignCase const& c = GetParam();
    SelectInOrder({a, b});
    // Ends any step that set-up and selecting left open, so that the one Undo below takes back the
    // alignment alone.
    undo.CloseGroup();
    ASSERT_TRUE(Enabled(c.action));
    double const before = Get(b, c.attribute);
    Run(c.action);
    EXPECT_DOUBLE_EQ(Get(b, c.attribute), c.moved);
    // Both coordinates of A are checked in each case, so a command that moved the reference along
    // either axis is caught.
    EXPECT_DOUBLE_EQ(Get(a, "Xpos"), 1);
    EXPECT_DOUBLE_EQ(Get(a, "Ypos"), 2);
    EXPECT_EQ(undo.UndoActionName(), "Align");
    undo.Undo();
    EXPECT_DOUBLE_EQ(Get(b, c.attribute), before);
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, AlignEachWay,
    ::testing::Values(AlignCase{"Tops", "alignTops:", "Ypos", 2},
                      AlignCase{"Bottoms", "alignBottoms:", "Ypos", 4},
                      AlignCase{"VerticalCentres", "alignVerticalCenters:", "Ypos", 3},
                      AlignCase{"Lefts", "alignLefts:", "Xpos", 1},
                      AlignCase{"Rights", "alignRights:", "Xpos", 5},
                      AlignCase{"HorizontalCentres", "alignHorizontalCenters:", "Xpos", 3}),
    [](auto const& info) { return std::string(info.param.name); });

// The same two notes with the order reversed: B stays and A moves. B's bottom is at 7 + 1 = 8, so
// A, which is 3 high, has to start at 5.
TEST_F(AlignmentTest, TheNoteSelectedFirstIsTheReference) {
    SelectInOrder({b, a});
    Run("alignBottoms:");
    EXPECT_DOUBLE_EQ(Get(b, "Ypos"), 7);
    EXPECT_DOUBLE_EQ(Get(a, "Ypos"), 7 + 1 - 3);
}

// Changes are ignored while aligning, so the command moves the records itself; with animation
// off the record and its view are at the new frame when the command returns.
TEST_F(AlignmentTest, AnAlignedRecordIsAtItsNewFrameAtOnceWithAnimationOff) {
    LayoutInfo* info = Record(b, true);
    SelectInOrder({a, b});
    Run("alignTops:");
    SRect const frame = info->Frame();
    // Frames are in scaled coordinates, here 32 to a map unit. B keeps its left of 4 and its width
    // of 2 and takes A's top of 2, so the numbers are 128, 64 and 64.
    EXPECT_DOUBLE_EQ(frame.Left(), 4 * 32);
    EXPECT_DOUBLE_EQ(frame.Top(), 2 * 32);
    EXPECT_DOUBLE_EQ(frame.Width(), 2 * 32);
}

// With animation on, the record is at once at its new frame and the view moves there.
TEST_F(AlignmentTest, AnAlignedNotesViewMovesToItsNewFrame) {
    platform::AnimationContext::SetAnimations(platform::Animations::On);
    LayoutInfo* info = Record(b, true);
    map->InstallView(info);
    IItemView* view = info->View();
    ASSERT_NE(view, nullptr);
    SelectInOrder({a, b});
    Run("alignLefts:");
    // Read before the event loop has run again, so the record cannot have waited for the
    // animation.
    EXPECT_DOUBLE_EQ(info->Frame().Left(), 32);
    // The wait keeps the event loop running, which the animation needs to advance, and gives up
    // after five seconds. Half a unit of tolerance accepts a view that has all but arrived.
    EXPECT_TRUE(QTest::qWaitFor([&] { return std::abs(view->Frame().Left() - 32) < 0.5; }, 5000));
}

struct DistributeCase {
    char const* name;
    double width;
    // Expected Xpos of left, middle and right, in that order.
    std::vector<double> after;
};

// Built on CommandFixture directly, as each case makes its own three notes and has no use for A
// and B. The test therefore has to show the container itself.
class DistributeEachWay : public CommandFixture,
                          public ::testing::WithParamInterface<DistributeCase> {};

// Notes at 0, 5 and 20, selected out of order: even gaps when they fit, packed from the left
// when they do not.
TEST_P(DistributeEachWay, SpacesTheNotesAlongTheirSpan) {
    DistributeCase const& c = GetParam();
    Show(container);
    Node* left = Note("left", 0, 0, c.width, 1);
    Node* middle = Note("middle", 5, 3, c.width, 1);
    Node* right = Note("right", 20, 1, c.width, 1);
    // The rightmost note is selected first, which in an alignment would make it the fixed
    // reference. Here positions decide instead: in the Packed case it moves from 20 to 24 while
    // the leftmost stays at 0.
    SelectInOrder({right, left, middle});
    Run("distributeHorizontally:");
    EXPECT_DOUBLE_EQ(Get(left, "Xpos"), c.after[0]);
    EXPECT_DOUBLE_EQ(Get(middle, "Xpos"), c.after[1]);
    EXPECT_DOUBLE_EQ(Get(right, "Xpos"), c.after[2]);
    EXPECT_DOUBLE_EQ(Get(middle, "Ypos"), 3);
    EXPECT_EQ(undo.UndoActionName(), "Distribute Horizontally");
    // A single Undo has to bring back both notes, since in the Packed case middle and right have
    // each moved.
    undo.Undo();
    EXPECT_DOUBLE_EQ(Get(middle, "Xpos"), 5);
    EXPECT_DOUBLE_EQ(Get(right, "Xpos"), 20);
}

// The span runs from 0 to 20 plus the width and holds three widths, so each of the two gaps is 10
// minus the width. Width 2 leaves gaps of 8 and puts middle at 0 + 2 + 8 = 10; width 10 leaves
// none; width 12 would need gaps of -2, so the notes are laid end to end at 0, 12 and 24.
INSTANTIATE_TEST_SUITE_P(Spans, DistributeEachWay,
                         ::testing::Values(DistributeCase{"EvenGaps", 2, {0, 10, 20}},
                                           DistributeCase{"ExactFit", 10, {0, 10, 20}},
                                           DistributeCase{"Packed", 12, {0, 12, 24}}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST_F(AlignmentTest, DistributeVerticallyUsesPositionsAndHeights) {
    Node* c = Note("C", 0, 20, 1, 2);
    // Replaces the set-up's places and heights with round numbers. The span from 0 to 22 then
    // holds 6 of height and two gaps of 8, so B belongs at 0 + 2 + 8 = 10.
    NodeFacade(a).SetDouble("Ypos", 0);
    NodeFacade(a).SetDouble("Height", 2);
    NodeFacade(b).SetDouble("Ypos", 5);
    NodeFacade(b).SetDouble("Height", 2);
    SelectInOrder({a, b, c});
    Run("distributeVertically:");
    EXPECT_DOUBLE_EQ(Get(b, "Ypos"), 10);
    EXPECT_EQ(undo.UndoActionName(), "Distribute Vertically");
}

// C is taller than A and B is lower, so the command has to shrink one and grow the other to A's
// height of 3.
TEST_F(AlignmentTest, EqualHeightsTakesTheReferenceHeightAndUndoes) {
    Node* c = Note("C", 0, 0, 1, 9);
    SelectInOrder({a, b, c});
    Run("equalHeights:");
    EXPECT_DOUBLE_EQ(Get(a, "Height"), 3);
    EXPECT_DOUBLE_EQ(Get(b, "Height"), 3);
    EXPECT_DOUBLE_EQ(Get(c, "Height"), 3);
    EXPECT_DOUBLE_EQ(Get(b, "Width"), 2);
    EXPECT_EQ(undo.UndoActionName(), "Equal Height");
    undo.Undo();
    EXPECT_DOUBLE_EQ(Get(b, "Height"), 1);
    EXPECT_DOUBLE_EQ(Get(c, "Height"), 9);
    // With B selected first the reference width is 2, so A narrows from 6.
    SelectInOrder({b, a});
    Run("equalWidths:");
    EXPECT_DOUBLE_EQ(Get(a, "Width"), 2);
}

// Sizing needs no second note as a reference. One run takes B from 2 to 3 map units, and its
// record is 3 * 32 = 96 wide as soon as the command returns.
TEST_F(AlignmentTest, ExpandGrowsThroughTheMapsPolicyAndUndoes) {
    LayoutInfo* info = Record(b, true);
    SelectInOrder({b});
    Run("expandHorizontal:");
    EXPECT_DOUBLE_EQ(Get(b, "Width"), 3);
    EXPECT_DOUBLE_EQ(info->Frame().Width(), 3 * 32);
    EXPECT_EQ(undo.UndoActionName(), "Expand Horizontal");
    undo.Undo();
    EXPECT_DOUBLE_EQ(Get(b, "Width"), 2);
}

TEST_F(AlignmentTest, UndoingShrinkToFitRestoresTheTextSizes) {
    NodeFacade(a).SetDouble("MapTextSize", 120);
    Record(a, true);
    Record(b, true);
    // The test sets no text size on B, so its starting value is read rather than written down; the
    // undo has to return to it and not to A's 120.
    double const inherited = Get(b, "MapTextSize");
    SelectInOrder({a, b});
    Run("shrinkToFit:");
    EXPECT_DOUBLE_EQ(Get(a, "MapTextSize"), 50);
    EXPECT_DOUBLE_EQ(Get(b, "MapTextSize"), 50);
    EXPECT_EQ(undo.UndoActionName(), "Shrink To Fit");
    undo.Undo();
    EXPECT_DOUBLE_EQ(Get(a, "MapTextSize"), 120);
    EXPECT_DOUBLE_EQ(Get(b, "MapTextSize"), inherited);
}

struct EnableCase {
    char const* name;
    char const* action;
    View shown;
    int selected;
    bool enabled;
    bool nothingShown = false;  // the container taken away again
};

class AlignmentValidation : public AlignmentTest,
                            public ::testing::WithParamInterface<EnableCase> {};

TEST_P(AlignmentValidation, EnablesTheItem) {
    EnableCase const& c = GetParam();
    Become(c.shown);
    // Done before the selecting, with the rest of the case unchanged, so AlignNothingShown differs
    // from AlignTwo in the lost container alone.
    if (c.nothingShown) map->SetParent(nullptr);
    if (c.selected == 1) SelectInOrder({a});
    if (c.selected == 2) SelectInOrder({a, b});
    EXPECT_EQ(Enabled(c.action), c.enabled);
}

// Aligning, distributing and equalising need two notes, expanding needs one. AlignInOutline is
// enabled while ExpandOutline and ShrinkOutline are not, because aligning is offered outside the
// map and sizing is not.
INSTANTIATE_TEST_SUITE_P(
    Items, AlignmentValidation,
    ::testing::Values(EnableCase{"AlignOne", "alignTops:", View::kMap, 1, false},
                      EnableCase{"AlignTwo", "alignTops:", View::kMap, 2, true},
                      EnableCase{"AlignInOutline", "alignLefts:", View::kOutline, 2, true},
                      EnableCase{"AlignNothingShown", "alignTops:", View::kMap, 2, false, true},
                      EnableCase{"DistributeOne", "distributeVertically:", View::kMap, 1, false},
                      EnableCase{"DistributeTwo", "distributeHorizontally:", View::kMap, 2, true},
                      EnableCase{"EqualOne", "equalWidths:", View::kMap, 1, false},
                      EnableCase{"EqualTwo", "equalHeights:", View::kMap, 2, true},
                      EnableCase{"ExpandMap", "expandHorizontal:", View::kMap, 1, true},
                      EnableCase{"ExpandNoSelection", "expandVertical:", View::kMap, 0, false},
                      EnableCase{"ExpandOutline", "expandProportional:", View::kOutline, 1, false},
                      EnableCase{"ExpandChart", "expandHorizontal:", View::kChart, 1, false},
                      EnableCase{"ExpandTimeline", "expandVertical:", View::kTimeline, 1, false},
                      EnableCase{"ExpandTreemap", "expandHorizontal:", View::kTreemap, 1, false},
                      EnableCase{"ExpandBrowser", "expandHorizontal:", View::kBrowser, 1, false},
                      EnableCase{"ShrinkMap", "shrinkToFit:", View::kMap, 2, true},
                      EnableCase{"ShrinkOutline", "shrinkToFit:", View::kOutline, 1, false},
                      EnableCase{"ShrinkNothingShown", "shrinkToFit:", View::kMap, 1, false, true}),
    [](auto const& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plx
