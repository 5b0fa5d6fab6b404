// The body part's drags in the outline (rows dropped before, after or into the row under the
// pointer) and in the timeline (the bar's dates and band tracked by the layout), and the timeline's
// end handles; the outline and timeline policies are fakes that route the events and write down
// what the layout is asked to track.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../mapview/ItemInteractionKit.h"
#include "drawing/paint/QtGeometry.h"
#include "mapdraw/MapItemPartBody.h"
#include "mapdraw/MapItemPartTimelineHandle.h"
#include "mapdraw/MapItemParts.h"
#include "model/Adornment.h"
#include "model/NodeFacade.h"
#include "support/PlxMapTestApi.h"
#include "windows/ViewState.h"

namespace plx {
namespace rowdrags {

using platform::EventType;
using platform::ModifierFlags;
using Lines = std::vector<std::string>;

// What the fake layout was asked to track.
Lines* gTracked = nullptr;

// Does nothing while no list is set, so a layout policy that tracks before Use() or after
// TearDown() of a fixture leaves no trace and touches no dead list.
void Track(std::string line) {
    if (gTracked) gTracked->push_back(std::move(line));
}

// std::to_string writes six decimals, so 170 comes out as "170.000000"; stripping the zeros leaves
// "170." and then the dot goes. The dot also protects the zeros of the whole part: 120 ends as
// "120", not "12", and 0 ends as "0".
std::string Num(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// Chooses both the mode the map is put in and the handler the fake drawing policy passes drags to,
// so the two cannot disagree within a test.
enum class Rows { kOutline, kTimeline };

// Routes drags and releases as the outline's or the timeline's drawing policy does.
class RowsDrawingPolicy : public mapkit::PlainDrawingPolicy {
public:
    explicit RowsDrawingPolicy(Rows rows) : rows_(rows) {}
    // The clone must carry rows_ along, or a copied policy could route a timeline drag to the
    // outline handler.
    std::unique_ptr<DrawingPolicy> Clone() const override {
        return std::make_unique<RowsDrawingPolicy>(rows_);
    }
    void MouseDragged(platform::PEvent const& event, MapItemPart* part) override {
        if (!part) return;
        if (rows_ == Rows::kOutline) {
            part->MouseDraggedOutline(event);
        } else {
            part->MouseDraggedTimeline(event);
        }
    }
    void MouseUp(platform::PEvent const& event, MapItemPart* part) override {
        // Only the outline has a release step here: the drop is carried out by MouseUpOutline. In
        // timeline mode this override does nothing, so the reset of Tracking() to 0 that the
        // timeline tests expect has to happen outside it.
        if (part && rows_ == Rows::kOutline) part->MouseUpOutline(event);
    }

private:
    Rows rows_;
};

// A timeline layout of margin 10 that writes down what it is asked to track.
class TrackingLayoutPolicy : public mapkit::RecordingLayoutPolicy {
public:
    TrackingLayoutPolicy() : RecordingLayoutPolicy("rows", 0, nullptr) {}
    // A fresh object is enough, since the policy holds no record of its own: each instance writes
    // through gTracked, and clones therefore add to the same list in call order.
    std::unique_ptr<LayoutPolicy> Clone() const override {
        return std::make_unique<TrackingLayoutPolicy>();
    }
    // The handle tests rest on this value. A press at 5 in the left handle, or at 295 in a 300
    // wide row, gives a grab offset of 0, so a handle's middle lies half a margin in from its
    // edge.
    double Margin() const override { return 10; }
    // The text written here is compared whole by the tests, for example "drag child 180,30 by
    // 150,10 shift"; the last word appears only for a non-zero shift.
    void TrackDrag(LayoutInfo* info, SPoint const& p, SPoint const& offset,
                   signed char shift) override {
        Track("drag " + info->Name() + " " + Num(p.x) + "," + Num(p.y) + " by " + Num(offset.x) +
              "," + Num(offset.y) + (shift ? " shift" : ""));
    }
    void TrackStartDate(LayoutInfo* info, double x, double offset) override {
        Track("start " + info->Name() + " " + Num(x) + " by " + Num(offset));
    }
    void TrackEndDate(LayoutInfo* info, double x, double offset) override {
        Track("end " + info->Name() + " " + Num(x) + " by " + Num(offset));
    }
};

// Three rows, each 300 by 20, stacked without gaps: a (child) at y 0 to 20, b (second) at 20 to
// 40, c (third) at 40 to 60. The y values in the tests are to be read against these bands. A
// derived SetUp calls the base SetUp first and then Use() once.
class RowsFixture : public mapkit::ItemFixture {
protected:
    void Use(Rows rows) {
        // The makers are replaced before the map changes mode, so the policies made for the new
        // mode are the fakes. The lambda takes rows by value because it is kept after Use() has
        // returned.
        for (auto& maker : policies->makers) {
            maker = [rows] {
                return ViewState::Policies{std::make_unique<RowsDrawingPolicy>(rows),
                                           std::make_unique<TrackingLayoutPolicy>()};
            };
        }
        gTracked = &tracked;
        map->BeMap();
        if (rows == Rows::kOutline) {
            map->BeOutline();
        } else {
            map->BeTimeline();
        }
        ProvideMapItemParts(test::PlxMapTestApi(*map).Services());
        second = Make("second", container, 2, 2);
        third = Make("third", container, 3, 3);
        // The selector is given the nodes in the same order as their rows are stacked, from top to
        // bottom.
        test::PlxMapTestApi(*map).SetSelector(std::make_unique<mapkit::DocumentSelector>(
            map, std::vector<Node*>{child, second, third}));
        a = Place(child, mapkit::ItemBox(0, 0, 300, 20));
        b = Place(second, mapkit::ItemBox(0, 20, 300, 20));
        c = Place(third, mapkit::ItemBox(0, 40, 300, 20));
        // Moves the name field to x 280 to 290, away from the presses the tests make at x 150, so
        // that these land on the row's body and start a body drag instead of reaching the field.
        for (LayoutInfo* info : {a, b, c}) {
            ViewOf(info)->NameField()->SetFrame(QRectF(280, 0, 10, 10));
        }
    }
    void TearDown() override {
        // Cleared before the base class tears down, so that nothing the teardown sets off is
        // written into the list, which is a member of this fixture and dies with it.
        gTracked = nullptr;
        ItemFixture::TearDown();
    }
    // A point of the map view in the window.
    QPointF At(double x, double y) { return map->ConvertToWindow(QPointF(x, y)); }
    // Takes a window point, usually from At(). Closing the undo group after each event keeps
    // events apart on the undo stack, so a count of 1 after several drag steps shows that the part
    // filed its action once, not that the steps were grouped.
    void PressAt(LayoutInfo* info, QPointF window, ModifierFlags flags = ModifierFlags::None) {
        ViewOf(info)->MouseDown(platform::PEvent::Mouse(EventType::LeftMouseDown,
                                                        this->window.get(), window, 1, flags));
        undo.CloseGroup();
    }
    void DragTo(LayoutInfo* info, QPointF window, ModifierFlags flags = ModifierFlags::None) {
        ViewOf(info)->MouseDragged(platform::PEvent::Mouse(EventType::LeftMouseDragged,
                                                           this->window.get(), window, 1, flags));
        undo.CloseGroup();
    }
    void ReleaseAt(LayoutInfo* info, QPointF window) {
        ViewOf(info)->MouseUp(platform::PEvent::Mouse(EventType::LeftMouseUp, this->window.get(),
                                                      window, 1, ModifierFlags::None));
        undo.CloseGroup();
    }
    // Null when no part is being dragged or when the dragged part is of another kind, so a test
    // can use it to prove that the press really caught the body.
    MapItemPartBody* Body(LayoutInfo* info) {
        return dynamic_cast<MapItemPartBody*>(ViewOf(info)->DraggedPart());
    }
    // Reads the children from the model, not from the views, so it shows the effect of a drop even
    // though the rows' frames are not laid out again here.
    std::vector<std::string> Order() const {
        std::vector<std::string> names;
        NodeFacade(container).ApplyToChildren(
            [&](Node* note) { names.push_back(mapkit::Name(note)); });
        return names;
    }

    // Filled through gTracked. Tests clear it after the press so that only the drag steps are
    // compared.
    Lines tracked;
    Node* second = nullptr;
    Node* third = nullptr;
    LayoutInfo* a = nullptr;
    LayoutInfo* b = nullptr;
    LayoutInfo* c = nullptr;
};

// --- Where a drop goes. ---

enum class Target { kNone, kRoot, kRow, kAdornment };

// The point is in the coordinates of the rows' boxes, not relative to the row. The codes, as the
// table shows, are 0 for no target, 15 for before, 16 for after and 17 for into.
struct PartCase {
    char const* name;
    Target target;
    SPoint point;
    PlxPartCode code;
};

class PartForTest : public RowsFixture, public ::testing::WithParamInterface<PartCase> {
protected:
    void SetUp() override {
        RowsFixture::SetUp();
        Use(Rows::kOutline);
    }
};

// Each target is a record built or picked by kind, then given a title starting at x 8. A point
// counts as "into" only beyond 8 + 32 = 40; up to there the row's centre line decides between
// before and after.
TEST_P(PartForTest, UpperHalfBeforeLowerHalfAfterFarRightInto) {
    PartCase const& k = GetParam();
    LayoutInfo* target = nullptr;
    switch (k.target) {
        case Target::kNone:
            // The null object stands for "no row under the pointer", so PartFor is asked with a
            // real record and not with a null pointer.
            target = LayoutInfo::NullObject();
            break;
        case Target::kRoot:
            target = mapkit::InUseRecord(*map, root, mapkit::ItemBox(0, 100, 300, 20));
            break;
        case Target::kRow:
            target = b;
            break;
        case Target::kAdornment:
            // Has the same box as row b, so the result differs from that row's only because of
            // what the node is: at 200, 38 the row gives 17, while the adornment falls back to the
            // halves and gives 16.
            target = mapkit::InUseRecord(*map, Adornment::Create(container, nullptr, 0, 0, false),
                                         mapkit::ItemBox(0, 20, 300, 20));
            break;
    }
    // The row's title starts 8 points in.
    target->TitleRect(SRect(8, 2, 100, 18));
    EXPECT_EQ(MapItemPartBody::PartFor(k.point, target), k.code);
}

// The row spans y 20 to 40 with its centre at 30, and 30 itself already belongs to the lower half.
// The x limit is strict in the other direction: 40 still gives 15 and 41 gives 17.
INSTANTIATE_TEST_SUITE_P(
    Table, PartForTest,
    ::testing::Values(PartCase{"NoRecord", Target::kNone, SPoint(10, 25), 0},
                      PartCase{"ParentTakesNoChildren", Target::kRoot, SPoint(10, 105), 0},
                      PartCase{"UpperHalf", Target::kRow, SPoint(10, 25), 15},
                      PartCase{"CentreLineIsLower", Target::kRow, SPoint(10, 30), 16},
                      PartCase{"LowerHalf", Target::kRow, SPoint(10, 38), 16},
                      PartCase{"ExactlyThirtyTwoInIsNotInto", Target::kRow, SPoint(40, 25), 15},
                      PartCase{"FarRightUpperIsInto", Target::kRow, SPoint(41, 25), 17},
                      PartCase{"FarRightLowerIsInto", Target::kRow, SPoint(200, 38), 17},
                      PartCase{"NoContainerFarRightStays", Target::kAdornment, SPoint(200, 38),
                               16}),
    [](auto const& info) { return std::string(info.param.name); });

// --- Outline drags. ---

class OutlineDragTest : public RowsFixture {
protected:
    void SetUp() override {
        RowsFixture::SetUp();
        Use(Rows::kOutline);
    }
};

// Left of where "into" starts (32 points right of the title's start): the halves decide.
TEST_F(OutlineDragTest, ARowDroppedOnTheLowerHalfOfAnotherFollowsItAsOneMove) {
    PressAt(a, At(150, 10));
    ASSERT_NE(Body(a), nullptr);
    // The press may have filed actions of its own; dropping them lets the count below speak for
    // the drag and release alone.
    undo.RemoveAllActions();
    DragTo(a, At(20, 25));
    EXPECT_EQ(Body(a)->HighlightedNode(), b);
    EXPECT_EQ(b->HighlightedPart(), 15);
    // A second step within the same half, 27 being still above the centre at 30, must leave the
    // mark as it was; 35 then crosses the centre and turns 15 into 16.
    DragTo(a, At(20, 27));
    EXPECT_EQ(b->HighlightedPart(), 15);
    DragTo(a, At(20, 35));
    EXPECT_EQ(Body(a)->HighlightedNode(), b);
    EXPECT_EQ(b->HighlightedPart(), 16);
    // The release carries out what the last step highlighted and clears the mark. Three steps and
    // a drop together make one "Move", and undoing it once restores the old order.
    ReleaseAt(a, At(20, 35));
    EXPECT_EQ(Order(), (std::vector<std::string>{"second", "child", "third"}));
    EXPECT_EQ(b->HighlightedPart(), 0);
    ASSERT_EQ(undo.UndoCount(), 1u);
    EXPECT_EQ(undo.UndoActionName(), "Move");
    undo.Undo();
    EXPECT_EQ(Order(), (std::vector<std::string>{"child", "second", "third"}));
}

// Row a spans 0 to 20, so y 2 is in its upper half. This is the only way to reach the first place,
// as "after" some row never leads there.
TEST_F(OutlineDragTest, ARowDroppedOnTheUpperHalfOfTheFirstGoesBeforeIt) {
    PressAt(c, At(150, 50));
    DragTo(c, At(20, 2));
    EXPECT_EQ(a->HighlightedPart(), 15);
    ReleaseAt(c, At(20, 2));
    EXPECT_EQ(Order(), (std::vector<std::string>{"third", "child", "second"}));
}

// The title starts at 8, so x 150 is well past the limit of 40 and the lower half at y 35 no
// longer matters. Besides moving the node under its new parent, the drop opens that row.
TEST_F(OutlineDragTest, FarRightOfAContainersTitleTheRowGoesInFirst) {
    b->TitleRect(SRect(8, 2, 100, 18));
    PressAt(c, At(150, 50));
    DragTo(c, At(150, 35));
    EXPECT_EQ(b->HighlightedPart(), 17);
    ReleaseAt(c, At(150, 35));
    EXPECT_EQ(NodeFacade(third).Father(), second);
    EXPECT_EQ(NodeFacade(second).YoungestSon(), third);
    EXPECT_TRUE(b->Expanded());
}

// Pins a departure: the dragged row is made a point smaller on the first step only, not on every
// step, so a long drag does not wear it away.
TEST_F(OutlineDragTest, TheDraggedRowShrinksByOnePointOnceAndFollowsThePointer) {
    QRectF const before = ViewOf(c)->Frame();
    PressAt(c, At(150, 50));
    // Four steps, so a row that shrank on each would end 4 points smaller instead of 1.
    for (double y : {52.0, 54.0, 57.0, 61.0}) DragTo(c, At(150, y));
    QRectF const after = ViewOf(c)->Frame();
    EXPECT_EQ(after.width(), before.width() - 1);
    EXPECT_EQ(after.height(), before.height() - 1);
    ReleaseAt(c, At(150, 61));
}

// The pointer stays at y 12, inside row a itself, which the press selected. With no highlighted
// node the release has nowhere to drop.
TEST_F(OutlineDragTest, TheSelectedRowsAreNoTargetAndAReleaseThereMovesNothing) {
    PressAt(a, At(150, 10));
    undo.RemoveAllActions();
    DragTo(a, At(150, 12));
    EXPECT_EQ(Body(a)->HighlightedNode(), nullptr);
    ReleaseAt(a, At(150, 12));
    EXPECT_EQ(Order(), (std::vector<std::string>{"child", "second", "third"}));
    // The step filed its "Move" before anything could move; it stays.
    EXPECT_EQ(undo.UndoCount(), 1u);
}

// Together with the test above this fixes when the action is filed: on the first drag step, not on
// the press or the release.
TEST_F(OutlineDragTest, APressAndReleaseWithoutADragFilesNothing) {
    PressAt(a, At(150, 10));
    undo.RemoveAllActions();
    ReleaseAt(a, At(150, 10));
    EXPECT_EQ(undo.UndoCount(), 0u);
    EXPECT_EQ(Order(), (std::vector<std::string>{"child", "second", "third"}));
}

// --- Timeline drags. ---

class TimelineDragTest : public RowsFixture {
protected:
    void SetUp() override {
        RowsFixture::SetUp();
        Use(Rows::kTimeline);
    }
};

// The grab point 150,10 is handed over unchanged on both steps while the pointer moves on, so the
// layout can place the bar from the two alone. Row a lies at the map's origin, which is why its
// own and the map's coordinates give the same numbers.
TEST_F(TimelineDragTest, EachStepHandsThePointerAndGrabToTheLayoutAsOneTimelineChange) {
    PressAt(a, At(150, 10));
    undo.RemoveAllActions();
    tracked.clear();
    DragTo(a, At(170, 12));
    DragTo(a, At(180, 30), ModifierFlags::Shift);
    EXPECT_EQ(tracked, (Lines{"drag child 170,12 by 150,10", "drag child 180,30 by 150,10 shift"}));
    // While the body is dragged the record's tracking holds the body's code, 11; the release must
    // put it back to 0.
    EXPECT_EQ(a->Tracking(), 11);
    ASSERT_EQ(undo.UndoCount(), 1u);
    EXPECT_EQ(undo.UndoActionName(), "Timeline change");
    ReleaseAt(a, At(180, 30));
    EXPECT_EQ(a->Tracking(), 0);
}

// --- Timeline handles. ---

struct HandleCase {
    char const* name;
    int code;
    double pressX;  // in the item view, 300 wide
    char const* step;
};

class TimelineHandleTest : public TimelineDragTest,
                           public ::testing::WithParamInterface<HandleCase> {};

// Drives a handle built by hand, without the view's dispatch, and closes the undo group only after
// the release. The press marks the record but files nothing; the first drag files the action, and
// the release resets the handle's flag so that a next drag can file again.
TEST_P(TimelineHandleTest, TracksItsDateWithTheGrabOffsetAsOneAdjustTimeline) {
    HandleCase const& k = GetParam();
    MapItemPartTimelineHandle part(ItemPartCode{k.code}, ViewOf(a));
    EXPECT_EQ(part.IsLeftEdge(), k.code == 110);
    EXPECT_EQ(part.IsRightEdge(), k.code == 111);
    EXPECT_EQ(part.LayoutMargin(), 10);
    auto event = [&](EventType type, QPointF at) {
        return platform::PEvent::Mouse(type, window.get(), at, 1, ModifierFlags::None);
    };
    EXPECT_TRUE(part.MouseDown(
        event(EventType::LeftMouseDown, ViewOf(a)->ConvertToWindow(QPointF(k.pressX, 10)))));
    EXPECT_EQ(a->Tracking(), k.code);
    EXPECT_FALSE(part.HasPostedUndo());
    tracked.clear();
    part.MouseDragged(event(EventType::LeftMouseDragged, At(120, 10)));
    part.MouseDragged(event(EventType::LeftMouseDragged, At(130, 10)));
    EXPECT_EQ(tracked.size(), 2u);
    EXPECT_EQ(tracked.back(), k.step);
    EXPECT_TRUE(part.HasPostedUndo());
    part.MouseUp(event(EventType::LeftMouseUp, At(130, 10)));
    undo.CloseGroup();
    EXPECT_FALSE(part.HasPostedUndo());
    EXPECT_EQ(a->Tracking(), 0);
    ASSERT_EQ(undo.UndoCount(), 1u);
    EXPECT_EQ(undo.UndoActionName(), "Adjust Timeline");
}

// The offset is the press minus the handle's middle: 8 - 5 = 3 on the left and 291 - 295 = -4 on
// the right. Its sign must survive, or the edge would jump when grabbed off its middle.
INSTANTIATE_TEST_SUITE_P(
    Table, TimelineHandleTest,
    ::testing::Values(HandleCase{"LeftAtItsMiddle", 110, 5, "start child 130 by 0"},
                      HandleCase{"LeftGrabbedRight", 110, 8, "start child 130 by 3"},
                      HandleCase{"RightAtItsMiddle", 111, 295, "end child 130 by 0"},
                      HandleCase{"RightGrabbedLeft", 111, 291, "end child 130 by -4"}),
    [](auto const& info) { return std::string(info.param.name); });

// A click on a handle must leave no empty "Adjust Timeline" on the undo stack, yet it still has to
// clear the tracking the press set.
TEST_F(TimelineDragTest, AHandlePressedAndReleasedFilesNothing) {
    MapItemPartTimelineHandle part(ItemPartCode{110}, ViewOf(a));
    auto const at = ViewOf(a)->ConvertToWindow(QPointF(5, 10));
    part.MouseDown(platform::PEvent::Mouse(EventType::LeftMouseDown, window.get(), at, 1,
                                           ModifierFlags::None));
    part.MouseUp(
        platform::PEvent::Mouse(EventType::LeftMouseUp, window.get(), at, 1, ModifierFlags::None));
    undo.CloseGroup();
    EXPECT_EQ(undo.UndoCount(), 0u);
    EXPECT_EQ(a->Tracking(), 0);
}

// The factory builds the same handle for code 111 whatever the mode, so the action's name is
// chosen by the map's mode: the same press and drag that file "Adjust Timeline" in the timeline
// file "Resize" in the outline.
TEST_F(OutlineDragTest, AHandleDrivenOutsideTheTimelineFilesAResize) {
    std::unique_ptr<MapItemPart> part = MakeMapItemPart(ItemPartCode{111}, ViewOf(a));
    ASSERT_NE(dynamic_cast<MapItemPartTimelineHandle*>(part.get()), nullptr);
    auto const at = ViewOf(a)->ConvertToWindow(QPointF(295, 10));
    part->MouseDown(platform::PEvent::Mouse(EventType::LeftMouseDown, window.get(), at, 1,
                                            ModifierFlags::None));
    part->MouseDragged(platform::PEvent::Mouse(EventType::LeftMouseDragged, window.get(),
                                               At(10, 10), 1, ModifierFlags::None));
    part->MouseUp(platform::PEvent::Mouse(EventType::LeftMouseUp, window.get(), At(10, 10), 1,
                                          ModifierFlags::None));
    undo.CloseGroup();
    ASSERT_EQ(undo.UndoCount(), 1u);
    EXPECT_EQ(undo.UndoActionName(), "Resize");
}

}  // namespace rowdrags
}  // namespace plx
