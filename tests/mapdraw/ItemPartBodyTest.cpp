// The parts of a note that a press makes: which class each code gives, how the item view routes a
// press to them, and the body's press: selection by modifiers with its "Select" step, the title
// edited at once on a double click or after the mouse is held still for a second, the map of a
// note opened by a double click on its body, an interior child picked under the pointer, and the
// axis a Shift-drag keeps.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "../mapview/ItemInteractionKit.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/paint/QtGeometry.h"
#include "mapdraw/MapDrawingPolicy.h"
#include "mapdraw/MapItemLeafParts.h"
#include "mapdraw/MapItemPartAdjustTitleBar.h"
#include "mapdraw/MapItemPartBody.h"
#include "mapdraw/MapItemPartExpand.h"
#include "mapdraw/MapItemPartGridWidget.h"
#include "mapdraw/MapItemPartLinkWidget.h"
#include "mapdraw/MapItemPartPrototypeTab.h"
#include "mapdraw/MapItemPartResizeHandle.h"
#include "mapdraw/MapItemParts.h"
#include "mapdraw/MapItemSmallParts.h"
#include "mapdraw/MapScribe.h"
#include "mapview/PlxMapGeometry.h"
#include "mapview/PlxMapGuides.h"
#include "mapview/PlxMapHighlighter.h"
#include "mapview/PlxMapSelector.h"
#include "model/Adornment.h"
#include "model/NodeFacade.h"
#include "model/NodeSelection.h"
#include "platform/core/Clock.h"
#include "platform/core/MainQueue.h"
#include "support/PlxMapTestApi.h"
#include "windows/ViewState.h"

namespace plx {
namespace parts {

using mapkit::ItemBox;
using platform::ModifierFlags;

// --- Which part each code makes. ---

enum class Kind {
    // The answer for a code without a class of its own. Every cast in the test below must then
    // fail, while each other kind names the one cast that must succeed.
    kPlain,
    kBody,
    kPrototypeTab,
    kBadge,
    kLeaf,
    kResize,
    kLock,
    kSticky,
    kCheckbox,
    kCaption,
    kIcon,
    kGrid,
    kLinkWidget
};

struct CodeCase {
    char const* name;
    int code;
    Kind kind;
};

class PartForCodeTest : public ::testing::TestWithParam<CodeCase> {};

// Each row runs through all the casts, not only the expected one, so a code that gave a part of
// two of these classes would fail as surely as one that gave the wrong class. The parts are made
// with a null item view, which their constructors and the getters asked below have to bear.
TEST_P(PartForCodeTest, MakesTheClassOfTheCodeKeepingTheCode) {
    CodeCase const c = GetParam();
    std::unique_ptr<MapItemPart> part = MakeMapItemPart(ItemPartCode{c.code}, nullptr);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(Code(part->PartCode()), c.code);
    EXPECT_EQ(dynamic_cast<MapItemPartBody*>(part.get()) != nullptr, c.kind == Kind::kBody);
    EXPECT_EQ(dynamic_cast<MapItemPartPrototypeTab*>(part.get()) != nullptr,
              c.kind == Kind::kPrototypeTab);
    EXPECT_EQ(dynamic_cast<MapItemPartResizeHandle*>(part.get()) != nullptr,
              c.kind == Kind::kResize);
    EXPECT_EQ(dynamic_cast<MapItemPartLockWidget*>(part.get()) != nullptr, c.kind == Kind::kLock);
    EXPECT_EQ(dynamic_cast<MapItemPartStickyWidget*>(part.get()) != nullptr,
              c.kind == Kind::kSticky);
    EXPECT_EQ(dynamic_cast<MapItemPartCheckbox*>(part.get()) != nullptr, c.kind == Kind::kCheckbox);
    EXPECT_EQ(dynamic_cast<MapItemPartCaption*>(part.get()) != nullptr, c.kind == Kind::kCaption);
    EXPECT_EQ(dynamic_cast<MapItemPartIcon*>(part.get()) != nullptr, c.kind == Kind::kIcon);
    EXPECT_EQ(dynamic_cast<MapItemPartBadge*>(part.get()) != nullptr, c.kind == Kind::kBadge);
    EXPECT_EQ(dynamic_cast<MapItemPartGridWidget*>(part.get()) != nullptr, c.kind == Kind::kGrid);
    EXPECT_EQ(dynamic_cast<MapItemPartLinkWidget*>(part.get()) != nullptr,
              c.kind == Kind::kLinkWidget);
    EXPECT_EQ(dynamic_cast<MapItemLeafPart*>(part.get()) != nullptr, c.kind == Kind::kLeaf);
    // A part without an item view answers empty.
    EXPECT_EQ(part->Info(), nullptr);
    EXPECT_EQ(part->MapView(), nullptr);
    EXPECT_EQ(part->UndoManager(), nullptr);
    EXPECT_EQ(part->Margin(), 0.0);
    EXPECT_EQ(part->TimelineStartAttribute(), "");
    // Without an item view nothing happens; the widgets still answer that they took the press.
    bool const widget = c.kind != Kind::kPlain && c.kind != Kind::kBody;
    EXPECT_EQ(part->MouseDown(platform::PEvent::Mouse(platform::EventType::LeftMouseDown, nullptr,
                                                      QPointF(), 1, ModifierFlags::None)),
              widget);
}

// Codes 0, 9, 17, 40, 112 and -1 show that a code without a class, even a negative one, gives a
// plain part that keeps its code and not a null pointer. Codes 11 and 12 share the body class, so
// later tests tell them apart by PartCode. The names become part of the test names, so they must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, PartForCodeTest,
    ::testing::Values(
        CodeCase{"Nothing", 0, Kind::kPlain}, CodeCase{"TopLeftHandle", 1, Kind::kResize},
        CodeCase{"LeftHandle", 8, Kind::kResize}, CodeCase{"Unused9", 9, Kind::kPlain},
        CodeCase{"Icon", 24, Kind::kIcon}, CodeCase{"Lock", 31, Kind::kLock},
        CodeCase{"Sticky", 32, Kind::kSticky}, CodeCase{"Caption", 37, Kind::kCaption},
        CodeCase{"Checkbox", 39, Kind::kCheckbox}, CodeCase{"Body", 11, Kind::kBody},
        CodeCase{"TitleBar", 12, Kind::kBody}, CodeCase{"DropInto", 17, Kind::kPlain},
        CodeCase{"PrototypeTab", 30, Kind::kPrototypeTab}, CodeCase{"Unused40", 40, Kind::kPlain},
        CodeCase{"Grid", 33, Kind::kGrid}, CodeCase{"LinkWidget", 19, Kind::kLinkWidget},
        CodeCase{"Unused112", 112, Kind::kPlain}, CodeCase{"Negative", -1, Kind::kPlain}),
    [](auto const& info) { return std::string(info.param.name); });

// --- Presses on item views. ---

using mapkit::DocumentSelector;

// A title bar across the top 20 points of every note; no margin around the body.
class TitledDrawingPolicy : public mapkit::PlainDrawingPolicy {
public:
    // A clone has to be of this class too. A copy of the base would answer with the plain policy's
    // rectangles, and the points the tests press would no longer lie on the title bar or the
    // widgets.
    std::unique_ptr<DrawingPolicy> Clone() const override {
        return std::make_unique<TitledDrawingPolicy>();
    }
    // For a body 200 by 100 at the view's corner this is y 0 to 20. The constant kTitleBar at
    // (150, 10) falls inside, while kTitle and kBody at y 40 and 70 lie below it.
    SRect TitleBarRect(LayoutInfo const*, SRect const& rect) const override {
        return SRect(rect.Left(), rect.Top(), rect.Right(), rect.Top() + kTitleBarHeight);
    }
    // A checkbox at the right of the body.
    SRect CheckboxRect(LayoutInfo const*, SRect const& rect) const override {
        // On the 200 wide body this is x 180 to 196 and y 40 to 56, which holds kInCheckbox at
        // (190, 50) but not kOutside at (100, 80). Moving the box means moving those points as
        // well.
        return SRect(rect.Right() - 20, rect.Top() + 40, rect.Right() - 4, rect.Top() + 56);
    }
    // A leaf direction widget below the body's right end.
    SRect GetLeafDirectionWidgetRect(LayoutInfo const*, SRect const& rect) const override {
        // With the body 200 by 100 this is x 180 to 192 and y 104 to 116, outside the body itself.
        // The direction test presses it at (186, 110).
        return SRect(rect.Right() - 20, rect.Bottom() + 4, rect.Right() - 8, rect.Bottom() + 16);
    }
    // An expand box at the left of the body.
    SRect WidgetRect(LayoutInfo const*, SRect const& rect) const override {
        // With the body at the corner this is x 4 to 16 and y 60 to 72. The expand tests press
        // (10, 66) inside it and drag to (18, 66), two points past its right edge.
        return SRect(rect.Left() + 4, rect.Top() + 60, rect.Left() + 16, rect.Top() + 72);
    }
    // As on the map.
    void MouseDragged(platform::PEvent const& event, MapItemPart* part) override {
        // The policy hands the drag on to the part's own map handling, which moves, pans or
        // promotes. Without this and the release below, a press would still make a part but the
        // rest of the gesture would do nothing. A null part is passed over.
        if (part) part->MouseDraggedMap(event);
    }
    void MouseUp(platform::PEvent const& event, MapItemPart* part) override {
        if (part) part->MouseUpMap(event);
    }
    static constexpr double kTitleBarHeight = 20.0;
};

// The fixture for presses that go through an item view. It swaps in the policy above, places two
// sibling notes side by side and offers helpers that turn points of an item view into window
// events. A test presses, may drag, and then releases; between press and release the view's
// DraggedPart is the part under test.
class BodyPressTest : public mapkit::ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        // Every maker is replaced, so whichever one the map asks gives the titled policy. The
        // layout policy gets a margin of 0, which puts the body's corner at the view's corner and
        // lets the tests use plain view points.
        for (auto& maker : policies->makers) {
            maker = [] {
                return ViewState::Policies{
                    std::make_unique<TitledDrawingPolicy>(),
                    std::make_unique<mapkit::RecordingLayoutPolicy>("map", 0, nullptr)};
            };
        }
        // Going to the outline and back makes the map take its policies from the new makers. The
        // assertion after it proves that the swap took hold, since with the former policy the
        // presses below would land on other parts.
        map->BeOutline();
        map->BeMap();
        ASSERT_NE(dynamic_cast<TitledDrawingPolicy*>(map->GetDrawingPolicy()), nullptr);
        // The parts go into the map's services before any record is placed, so the views made
        // below already find them when they are pressed.
        ProvideMapItemParts(test::PlxMapTestApi(*map).Services());
        second = Make("second", container, 2, 2);
        // The selector is told which notes exist, so this has to follow the making of second.
        // Tests that add notes of their own and select or drag them set a new selector with the
        // longer list.
        test::PlxMapTestApi(*map).SetSelector(
            std::make_unique<DocumentSelector>(map, std::vector<Node*>{child, second}));
        // The bodies span x 10 to 210 and 250 to 450, leaving 40 points between them, so a press
        // on one note cannot fall on the other.
        a = Place(child, ItemBox(10, 10, 200, 100));
        b = Place(second, ItemBox(250, 10, 200, 100));
        // The title's field across the top of the note; the rest is body.
        for (LayoutInfo* info : {a, b})
            ViewOf(info)->NameField()->SetFrame(QRectF(10, 30, 100, 20));
    }
    void TearDown() override { ItemFixture::TearDown(); }
    // Events carry window points, while the tests think in points of the item view, so the
    // conversion is made here once. The view has to be in the window already.
    platform::PEvent Event(MapItemView* view, platform::EventType type, QPointF at, int clicks,
                           ModifierFlags flags = ModifierFlags::None) {
        return platform::PEvent::Mouse(type, window.get(), view->ConvertToWindow(at), clicks,
                                       flags);
    }
    // Only the press is sent: the gesture stays open until Release. The click count is simply what
    // the event says, so a double click can be sent without a first click before it.
    void Press(LayoutInfo* info, QPointF at, int clicks = 1,
               ModifierFlags flags = ModifierFlags::None) {
        MapItemView* view = ViewOf(info);
        // The pointer is where it pressed, as on a screen.
        QCursor::setPos(window->mapToGlobal(view->ConvertToWindow(at)).toPoint());
        view->MouseDown(Event(view, platform::EventType::LeftMouseDown, at, clicks, flags));
    }
    void Release(LayoutInfo* info, QPointF at) {
        MapItemView* view = ViewOf(info);
        view->MouseUp(Event(view, platform::EventType::LeftMouseUp, at, 1));
    }
    // Names are sorted, so the order in which notes were selected does not matter. Expected lists
    // must therefore be written in alphabetical order, as in child, second.
    std::vector<std::string> Selected() const {
        std::vector<std::string> names;
        for (Node* note : map->Selector().SelectedNotes()) names.push_back(mapkit::Name(note));
        std::sort(names.begin(), names.end());
        return names;
    }
    bool EditingName(LayoutInfo* info) { return ViewOf(info)->NameField()->IsEditing(); }

    // The three points lie in three regions: the title bar at y 0 to 20, the name field at x 10 to
    // 110 and y 30 to 50, and the rest of the body. The last one also keeps clear of the checkbox
    // and the expand box.
    static constexpr QPointF kTitleBar{150, 10};
    static constexpr QPointF kTitle{50, 40};
    static constexpr QPointF kBody{100, 70};

    // The sibling of child in the same container. The records a and b belong to child and second
    // in that order; the fixture holds plain pointers, set anew for each test.
    Node* second = nullptr;
    LayoutInfo* a = nullptr;
    LayoutInfo* b = nullptr;
};

TEST_F(BodyPressTest, APressOnNoWidgetEndsInABodyPartAndATitlePressInOneCoded12) {
    Press(a, kBody);
    // The part is looked at before the release, because releasing clears DraggedPart. The null
    // check after the release shows that no part is left to take a later drag.
    auto* body = dynamic_cast<MapItemPartBody*>(ViewOf(a)->DraggedPart());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(Code(body->PartCode()), 11);
    // The grab offset is the press less the body's corner.
    SRect const rect = ViewOf(a)->BodyRect();
    EXPECT_EQ(body->Offset(), SPoint(kBody.x() - rect.Left(), kBody.y() - rect.Top()));
    // The pressed note counts among the dragged ones even when it is the only one, so code that
    // moves the dragged notes needs no extra case for it.
    EXPECT_EQ(body->AlsoDragging(), NodeVector(child));
    Release(a, kBody);
    EXPECT_EQ(ViewOf(a)->DraggedPart(), nullptr);

    Press(a, kTitleBar);
    auto* bar = dynamic_cast<MapItemPartBody*>(ViewOf(a)->DraggedPart());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(Code(bar->PartCode()), 12);
    Release(a, kTitleBar);
}

// What is selected before child is pressed: nothing, child alone, child with second, or second
// alone.
enum class Before { kNone, kAlone, kWithOthers, kOther };

struct SelectCase {
    char const* name;
    ModifierFlags flags;
    Before before;
    std::vector<std::string> after;
    bool step;  // a "Select" step recorded
};

class BodySelectTest : public BodyPressTest, public ::testing::WithParamInterface<SelectCase> {};

// The same press and release run over different selections and modifiers. Each row gives the
// selection afterwards and whether the change was recorded, so a press that leaves the selection
// as it was must leave the undo list empty too.
TEST_P(BodySelectTest, SelectsByModifiersWithOneStepForAChange) {
    SelectCase const c = GetParam();
    switch (c.before) {
        case Before::kNone:
            break;
        case Before::kAlone:
            map->Selector().SelectNodes(NodeVector(child), Extend::kNo);
            break;
        case Before::kWithOthers:
            map->Selector().SelectNodes(NodeVector(child), Extend::kNo);
            map->Selector().Select(second, Extend::kYes);
            break;
        case Before::kOther:
            map->Selector().SelectNodes(NodeVector(second), Extend::kNo);
            break;
    }
    // The selection made above may have recorded steps of its own. They are dropped here so that
    // the count below is the press's alone.
    undo.RemoveAllActions();
    Press(a, kBody, 1, c.flags);
    Release(a, kBody);
    // Closing the group finishes what the press recorded, so that the count sees it as one step.
    undo.CloseGroup();
    EXPECT_EQ(Selected(), c.after);
    EXPECT_EQ(undo.UndoCount(), c.step ? 1u : 0u);
    if (c.step) {
        EXPECT_EQ(undo.UndoActionName(), "Select");
    }
}

using Names = std::vector<std::string>;
constexpr ModifierFlags kShift = ModifierFlags::Shift;
constexpr ModifierFlags kCommand = ModifierFlags::Command;

// A plain press replaces the selection only when child is outside it; inside a group it keeps the
// group. Command adds or removes the pressed note alone. In CommandTogglesAloneOut the selection
// ends empty and no step is expected, so the flag is not simply whether the selection changed.
INSTANTIATE_TEST_SUITE_P(
    Table, BodySelectTest,
    ::testing::Values(
        SelectCase{"PlainUnselected", ModifierFlags::None, Before::kNone, Names{"child"}, true},
        SelectCase{"PlainOverOther", ModifierFlags::None, Before::kOther, Names{"child"}, true},
        // A plain click or a Shift-click on one note of a group keeps the group for a drag.
        SelectCase{"PlainKeepsGroup", ModifierFlags::None, Before::kWithOthers,
                   Names{"child", "second"}, false},
        SelectCase{"ShiftKeepsGroup", kShift, Before::kWithOthers, Names{"child", "second"}, false},
        SelectCase{"CommandTogglesOut", kCommand, Before::kWithOthers, Names{"second"}, true},
        SelectCase{"CommandTogglesAloneOut", kCommand, Before::kAlone, Names{}, false},
        SelectCase{"CommandAdds", kCommand, Before::kOther, Names{"child", "second"}, true}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(BodyPressTest, ALockedNoteIsSelectedOnceAndNotDragged) {
    // The view presses a declining part a second time; a Command press on a locked note still
    // toggles it once. A departure: pressed twice, its selection would be toggled back.
    NodeFacade(child).SetBoolean("Lock", true);
    // Starting from an empty selection, one toggle leaves child selected and two would leave
    // nothing, so the result tells how often the press was acted on. The null dragged part
    // afterwards means that a drag has nothing to move.
    Press(a, kBody, 1, kCommand);
    EXPECT_EQ(Selected(), Names{"child"});
    EXPECT_EQ(ViewOf(a)->DraggedPart(), nullptr);
}

// --- The title: at once on a double click, or after a second held still. ---

enum class Then { kHold, kHoldShort, kDrag, kMovedUnhandled, kRelease, kRecycle, kReinstallForOther };

// Editing is looked at twice: right after the press, which only a double click may start, and
// after the step in then has run and the clock has moved on. A row with false and true therefore
// stands for the timer having fired.
struct TitleCase {
    char const* name;
    int clicks;
    ModifierFlags flags;
    Then then;
    bool editingAtOnce;
    bool editingAfter;  // after the clock has moved on by more than the delay
};

class TitleTimerTest : public BodyPressTest, public ::testing::WithParamInterface<TitleCase> {};

TEST_P(TitleTimerTest, EditsTheTitleOnlyWhenHeldStillOrDoubleClicked) {
    TitleCase const c = GetParam();
    // The test clock is set up before the press, since the press is what starts the timer. Time
    // then moves only through Advance and the test does not have to wait.
    platform::TestClock clock;
    MapItemView* view = ViewOf(a);
    Press(a, kTitle, c.clicks, c.flags);
    EXPECT_EQ(view->NameField()->IsEditing(), c.editingAtOnce);
    EXPECT_EQ(map->Parent(), container);
    switch (c.then) {
        case Then::kHold:
            // One millisecond past the delay of a second; the short hold stops at 900, before it.
            clock.Advance(std::chrono::milliseconds(1001));
            break;
        case Then::kHoldShort:
            clock.Advance(std::chrono::milliseconds(900));
            break;
        case Then::kDrag:
            // The drag comes while the timer is still pending. Advancing by more than a full
            // second afterwards shows that the drag cancelled the edit and did not merely put it
            // off.
            clock.Advance(std::chrono::milliseconds(500));
            view->MouseDragged(Event(view, platform::EventType::LeftMouseDragged, kBody, 1));
            clock.Advance(std::chrono::milliseconds(1001));
            break;
        case Then::kMovedUnhandled:
            // A busy program: the pointer has moved on, its moves not handled yet.
            QCursor::setPos(QCursor::pos() + QPoint(QApplication::startDragDistance(), 0));
            clock.Advance(std::chrono::milliseconds(1001));
            break;
        case Then::kRelease:
            Release(a, kTitle);
            clock.Advance(std::chrono::milliseconds(1001));
            break;
        case Then::kRecycle:
            // The record goes back to the item manager while the timer is pending. When the delay
            // runs out, the part must find that its note is no longer shown and leave the name
            // field alone.
            map->ItemManager().Recycle(a);
            clock.Advance(std::chrono::milliseconds(1001));
            break;
        case Then::kReinstallForOther: {
            // The view now shows another note; the pending edit was for the first.
            map->ItemManager().Recycle(a);
            LayoutInfo* o = mapkit::InUseRecord(*map, second, ItemBox(250, 150, 200, 100));
            (void)o;
            clock.Advance(std::chrono::milliseconds(1001));
            break;
        }
    }
    // What the timer puts on the main queue runs here. Without this an edit that had been queued
    // but not yet begun would pass for no edit at all.
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(view->NameField()->IsEditing(), c.editingAfter);
}

// The rows fall into three groups: only a still hold of a second edits late, only a plain double
// click edits at once, and a drag, release, recycling or Shift stops the edit. DoubleClickAtOnce
// also expects the editing to outlast the release.
INSTANTIATE_TEST_SUITE_P(
    Table, TitleTimerTest,
    ::testing::Values(
        TitleCase{"HeldASecond", 1, ModifierFlags::None, Then::kHold, false, true},
        TitleCase{"HeldLess", 1, ModifierFlags::None, Then::kHoldShort, false, false},
        TitleCase{"Dragged", 1, ModifierFlags::None, Then::kDrag, false, false},
        TitleCase{"MovedButNotYetHandled", 1, ModifierFlags::None, Then::kMovedUnhandled, false,
                  false},
        TitleCase{"Released", 1, ModifierFlags::None, Then::kRelease, false, false},
        TitleCase{"Recycled", 1, ModifierFlags::None, Then::kRecycle, false, false},
        TitleCase{"ShowsAnother", 1, ModifierFlags::None, Then::kReinstallForOther, false, false},
        TitleCase{"ShiftNeverTimes", 1, kShift, Then::kHold, false, false},
        TitleCase{"DoubleClickAtOnce", 2, ModifierFlags::None, Then::kRelease, true, true},
        // A Command-double-click is a single press on the title: the timer still runs.
        TitleCase{"CommandDoubleClick", 2, kCommand, Then::kHold, false, true}),
    [](auto const& info) { return std::string(info.param.name); });

// The same click count does two things by place: on the name field it edits and leaves the map
// where it is, on the body it makes child the map's parent.
TEST_F(BodyPressTest, ADoubleClickOnTheBodyOpensTheNotesMapAndOnTheTitleEditsIt) {
    Press(a, kTitle);
    Release(a, kTitle);
    Press(a, kTitle, 2);
    EXPECT_TRUE(EditingName(a));
    EXPECT_EQ(map->Parent(), container);
    Release(a, kTitle);
    // Taking the focus away from the name field ends the editing, so the next double click meets a
    // note that is not being edited.
    platform::Responder::MakeFirstResponder(window.get(), ViewOf(a));

    Press(a, kBody, 2);
    EXPECT_EQ(map->Parent(), child);
    platform::MainQueue::Get().RunUntilIdle();
}

// Only a count of exactly two opens the note's map. With three the press selects child and leaves
// a dragged part, just as a first click does.
TEST_F(BodyPressTest, ATripleClickOnTheBodyActsAsASingleOne) {
    Press(a, kBody, 3);
    EXPECT_EQ(Selected(), Names{"child"});
    EXPECT_EQ(map->Parent(), container);
    ASSERT_NE(ViewOf(a)->DraggedPart(), nullptr);
    Release(a, kBody);
}

// --- Interior children. ---

struct ChildCase {
    // The interior scale and scroll are the container's attributes; press is the point for an
    // unscrolled interior. The test shifts it by what the scroll amounts to in points, so the rows
    // with a scroll aim at the same spot of the child.
    char const* name;
    double interiorScale;
    double scrollX;
    SPoint press;
    bool hits;
};

class InteriorChildTest : public BodyPressTest, public ::testing::WithParamInterface<ChildCase> {};

// The child's frame is x 60 to 100 and y 40 to 60. The press at y 70 still hits it, because the
// interior begins below the 20 point title bar and 70 less 20 is 50. The row Outside keeps that
// height and misses by x alone, 30 being left of 60.
TEST_P(InteriorChildTest, PicksTheChildUnderThePressWithTheInteriorOffset) {
    ChildCase const c = GetParam();
    NodeFacade facade(child);
    facade.SetDouble("InteriorScale", c.interiorScale);
    facade.SetDouble("MapScrollX", c.scrollX);
    LayoutInfo* inner = map->InfoFor(grandchild, CanCreate::kYes);
    ASSERT_NE(inner, nullptr);
    inner->SetFrame(ItemBox(60, 40, 40, 20));
    double const scale = a->Scale();
    // The part is made directly and asked, not reached by a press, since the shifted points can
    // lie far outside the view where no press could be routed.
    MapItemPartBody part(ViewOf(a));
    // The offset the scroll gives at this scale, as the container draws it.
    double const drawn = c.interiorScale > 0 ? c.interiorScale : 1.0;
    // A scroll of 20 at 32 points a unit moves the drawing by 640 points at interior scale 1 and
    // by 320 at scale 2, so the press goes to x -570 or -250. Zero and negative scales are drawn
    // as 1, and dividing by the raw value would fail or turn the shift round.
    SPoint const at(c.press.x - c.scrollX * scale / drawn, c.press.y);
    EXPECT_EQ(part.MouseDownOnChild(at), c.hits);
    EXPECT_EQ(part.ActiveChild(), c.hits ? inner : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InteriorChildTest,
    ::testing::Values(ChildCase{"Plain", 1, 0, SPoint(70, 70), true},
                      ChildCase{"Outside", 1, 0, SPoint(30, 70), false},
                      ChildCase{"ScrolledAtScaleZero", 0, 20, SPoint(70, 70), true},
                      ChildCase{"ScrolledAtScaleTwo", 2, 20, SPoint(70, 70), true},
                      ChildCase{"NegativeScaleCountsAsOne", -3, 20, SPoint(70, 70), true}),
    [](auto const& info) { return std::string(info.param.name); });

// The point is the one that picks the child in the row Plain above. The part coded 12 refuses it,
// because a press on the title bar is meant to move the note itself and not something inside it.
TEST_F(BodyPressTest, TheTitleBarPartPicksNoInteriorChild) {
    LayoutInfo* inner = map->InfoFor(grandchild, CanCreate::kYes);
    inner->SetFrame(ItemBox(60, 40, 40, 20));
    std::unique_ptr<MapItemPart> part = MakeMapItemPart(ItemPartCode{12}, ViewOf(a));
    auto* body = dynamic_cast<MapItemPartBody*>(part.get());
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->MouseDownOnChild(SPoint(70, 70)));
}

// --- Shift-drags keep the axis of their first step. ---

struct AxisCase {
    // The modifiers and the offset belong to the first drag step. The flags at the end say which
    // axis the rest of the drag is held to; both false means a free drag.
    char const* name;
    ModifierFlags first;
    double dx, dy;
    bool horizontal, vertical;
};

class ShiftAxisTest : public ::testing::TestWithParam<AxisCase> {};

// The press is at (100, 100) and the last event at (130, 140). Across then gives (130, 100), since
// y is held at the press, and Down gives (100, 140). In NoShiftDecidesFree the last event has
// Shift down and still gives (130, 140), because the choice was made on the first step.
TEST_P(ShiftAxisTest, DecidesOnTheFirstStepAlone) {
    AxisCase const c = GetParam();
    auto at = [](double x, double y, ModifierFlags flags) {
        return platform::PEvent::Mouse(platform::EventType::LeftMouseDragged, nullptr,
                                       QPointF(x, y), 1, flags);
    };
    ShiftClickHelper helper;
    helper.MouseDown(at(100, 100, ModifierFlags::None));
    helper.MouseDragged(at(100 + c.dx, 100 + c.dy, c.first));
    EXPECT_EQ(helper.OnlyHorizontal(), c.horizontal);
    EXPECT_EQ(helper.OnlyVertical(), c.vertical);
    // Later steps, Shift or not, change nothing of the decision.
    SPoint const later = helper.EffectiveLocation(at(130, 140, kShift));
    EXPECT_EQ(later, SPoint(c.vertical ? 100 : 130, c.horizontal ? 100 : 140));
}

// The larger distance wins whatever its sign, so 10 to the left with 3 down is across. A tie, 5
// and 5, goes to the vertical, so the test for across must be strictly greater.
INSTANTIATE_TEST_SUITE_P(
    Table, ShiftAxisTest,
    ::testing::Values(AxisCase{"Across", kShift, 10, 2, true, false},
                      AxisCase{"Down", kShift, 2, 10, false, true},
                      AxisCase{"DiagonalIsVertical", kShift, 5, 5, false, true},
                      AxisCase{"LeftAcross", kShift, -10, 3, true, false},
                      AxisCase{"NoShiftDecidesFree", ModifierFlags::None, 10, 2, false, false}),
    [](auto const& info) { return std::string(info.param.name); });

// --- Drags on the map. ---

class MapDragTest : public BodyPressTest {
protected:
    // The attributes are set to what the placed records show: 200 by 100 points at 32 points a
    // unit is 6.25 by 3.125. A drag works in map units, and results that depend on the note's size
    // would be off if the attributes and the record disagreed.
    void SetUp() override {
        BodyPressTest::SetUp();
        NodeFacade(child).SetDouble("Width", 200.0 / 32);
        NodeFacade(child).SetDouble("Height", 100.0 / 32);
        ASSERT_EQ(a->Scale(), 32.0f);
    }
    // The window point over the map point.
    QPointF WindowAt(SPoint const& mapPoint) {
        // The map point is scaled and shifted by the geometry's offset into the map view, then
        // converted to the window. A stored map scale of 0 counts as 32. The expectation sends the
        // result back through the geometry, so a mistake in this helper shows itself before it can
        // spoil the test that uses it.
        PlxMapGeometry* geometry = &map->Geometry();
        double const scale = map->MapScale() == 0.0 ? 32.0 : map->MapScale();
        SPoint const inView(mapPoint.x * scale + geometry->Offset().x,
                            mapPoint.y * scale + geometry->Offset().y);
        QPointF const window = map->ConvertToWindow(QPointF(inView.x, inView.y));
        EXPECT_EQ(geometry->MapPointForWindow(ToSPoint(window)), mapPoint);
        return window;
    }
    // Takes a window point, unlike Press, which takes a point of the item view: the view may have
    // moved under the pointer during the drag. The parameter hides the fixture's window member,
    // hence the explicit this.
    void DragTo(LayoutInfo* info, QPointF window, ModifierFlags flags = ModifierFlags::None) {
        ViewOf(info)->MouseDragged(platform::PEvent::Mouse(platform::EventType::LeftMouseDragged,
                                                           this->window.get(), window, 1, flags));
    }
    void ReleaseAt(LayoutInfo* info, QPointF window, ModifierFlags flags = ModifierFlags::None) {
        ViewOf(info)->MouseUp(platform::PEvent::Mouse(platform::EventType::LeftMouseUp,
                                                      this->window.get(), window, 1, flags));
    }
    platform::PEvent At(MapItemView* view, platform::EventType type, QPointF at) {
        return Event(view, type, at, 1);
    }
    // The stored position in map units, read from the attributes and not from the record's frame,
    // so it does not depend on a new layout.
    SPoint Position(Node* note) const {
        NodeFacade const facade(note);
        return SPoint(facade.GetDouble("Xpos"), facade.GetDouble("Ypos"));
    }
};

TEST_F(MapDragTest, TheGrabbedPointStaysUnderThePointerAndTheGestureIsOneMove) {
    // 10 points right of and 5 below the body's corner, in the title bar.
    Press(a, QPointF(10, 5));
    // The press selects the note, which is a step of its own. It is closed and dropped here,
    // leaving only what the drag records to be counted.
    undo.CloseGroup();
    undo.RemoveAllActions();
    DragTo(a, WindowAt(SPoint(4, 3)));
    undo.CloseGroup();
    // The corner lands where the pointer is less the grab: 10 points at 32 a unit is 0.3125 and 5
    // points is 0.15625. The next line gives the same place as plain numbers.
    EXPECT_EQ(Position(child), SPoint(4 - 10.0 / 32, 3 - 5.0 / 32));
    EXPECT_EQ(Position(child), SPoint(3.6875, 2.84375));
    // Down, clear of the second note, which would take the note in.
    DragTo(a, WindowAt(SPoint(4, 7)));
    undo.CloseGroup();
    ReleaseAt(a, WindowAt(SPoint(4, 7)));
    undo.CloseGroup();
    // Without guides the release leaves the note where the last step put it.
    EXPECT_EQ(Position(child), SPoint(3.6875, 6.84375));
    // The groups were closed between the two drags and the release, and still there is only one
    // step. The part records its undo once, on the first step that moves, so the undo goes back to
    // (1, 1) and not to the place of the first drag.
    EXPECT_EQ(undo.UndoCount(), 1u);
    EXPECT_EQ(undo.UndoActionName(), "Move");
    undo.Undo();
    EXPECT_EQ(Position(child), SPoint(1, 1));
}

TEST_F(MapDragTest, AClickMovesNothingAndRecordsNoMove) {
    // The note is selected beforehand so that the press changes nothing there either; an undo
    // count of 0 then speaks for the whole click.
    map->Selector().SelectNodes(NodeVector(child), Extend::kNo);
    undo.RemoveAllActions();
    Press(a, QPointF(10, 5));
    ReleaseAt(a, ViewOf(a)->ConvertToWindow(QPointF(10, 5)));
    undo.CloseGroup();
    EXPECT_EQ(Position(child), SPoint(1, 1));
    EXPECT_EQ(undo.UndoCount(), 0u);
}

// The press lies below the title bar, so the part coded 11 scrolls the note's interior instead of
// moving the note. A drag of 20 points at interior scale 2 is 20 * 2 / 32 = 1.25 units, negative
// because the contents follow the pointer. The note keeps its place and no step is recorded.
TEST_F(MapDragTest, ADragBelowTheTitleBarPansTheInterior) {
    NodeFacade(child).SetDouble("InteriorScale", 2);
    map->Selector().SelectNodes(NodeVector(child), Extend::kNo);
    undo.RemoveAllActions();
    Press(a, kBody);
    ASSERT_EQ(Code(ViewOf(a)->DraggedPart()->PartCode()), 11);
    DragTo(a, ViewOf(a)->ConvertToWindow(kBody + QPointF(20, 0)));
    ReleaseAt(a, ViewOf(a)->ConvertToWindow(kBody + QPointF(20, 0)));
    undo.CloseGroup();
    EXPECT_DOUBLE_EQ(NodeFacade(child).GetDouble("MapScrollX"), -1.25);
    EXPECT_DOUBLE_EQ(NodeFacade(child).GetDouble("MapScrollY"), 0);
    EXPECT_EQ(Position(child), SPoint(1, 1));
    EXPECT_EQ(undo.UndoCount(), 0u);
}

// The pressed note sets the distance: from (1, 1) to (3.6875, 2.84375) is 2.6875 across and
// 1.84375 down. The second note is moved by the same distance from (2, 2), while the locked one
// stays at (9, 9) although it is selected.
TEST_F(MapDragTest, LockedSelectedNotesStayWhileTheOthersMoveTogether) {
    Node* third = Make("third", container, 9, 9);
    test::PlxMapTestApi(*map).SetSelector(
        std::make_unique<DocumentSelector>(map, std::vector<Node*>{child, second, third}));
    NodeFacade(third).SetBoolean("Lock", true);
    map->Selector().SelectNodes(NodeVector(child), Extend::kNo);
    map->Selector().Select(second, Extend::kYes);
    map->Selector().Select(third, Extend::kYes);
    Press(a, QPointF(10, 5));
    DragTo(a, WindowAt(SPoint(4, 3)));
    ReleaseAt(a, WindowAt(SPoint(4, 3)));
    EXPECT_EQ(Position(child), SPoint(3.6875, 2.84375));
    EXPECT_EQ(Position(second), SPoint(2 + 2.6875, 2 + 1.84375));
    EXPECT_EQ(Position(third), SPoint(9, 9));
}

TEST_F(MapDragTest, AReleaseOverAnOrdinaryNoteDropsIntoItAndOneUndoTakesItBack) {
    // At (2, 2) and 4 by 4 units the target reaches to (6, 6), so the release at (3, 3) is over
    // it.
    NodeFacade(second).SetDouble("Width", 4);
    NodeFacade(second).SetDouble("Height", 4);
    Press(a, QPointF(10, 5));
    undo.CloseGroup();
    undo.RemoveAllActions();
    DragTo(a, WindowAt(SPoint(3, 3)));
    // Finding the note under the pointer is the map interaction's; it would mark this one.
    map->Highlighter().Highlight(second, 16);
    ReleaseAt(a, WindowAt(SPoint(3, 3)));
    undo.CloseGroup();
    // The drop gives the note a new father on top of moving it. Both have to be in the same undo
    // step, since one undo must bring back the father and the position together, and the highlight
    // must be gone by then.
    EXPECT_EQ(NodeFacade(child).Father(), second);
    EXPECT_EQ(map->Highlighter().GetNode(), nullptr);
    EXPECT_EQ(undo.UndoCount(), 1u);
    undo.Undo();
    EXPECT_EQ(NodeFacade(child).Father(), container);
    EXPECT_EQ(Position(child), SPoint(1, 1));
}

TEST_F(MapDragTest, ANoteDraggedAlongIsNoTargetAndTheReleaseSnapsInstead) {
    // Both selected: second moves with child, so dropping child into it would nest it.
    NodeFacade(second).SetDouble("Width", 4);
    NodeFacade(second).SetDouble("Height", 4);
    map->Selector().SelectNodes(NodeVector(child), Extend::kNo);
    map->Selector().Select(second, Extend::kYes);
    // The pressed note takes the whole selection with it, so the second note travels too. It is
    // highlighted below just as an accepted target would be, and the release must still refuse it,
    // clear the highlight and leave both notes in the container.
    Press(a, QPointF(10, 5));
    DragTo(a, WindowAt(SPoint(3, 3)));
    map->Highlighter().Highlight(second, 16);
    ReleaseAt(a, WindowAt(SPoint(3, 3)));
    EXPECT_EQ(map->Highlighter().GetNode(), nullptr);
    EXPECT_EQ(NodeFacade(child).Father(), container);
    EXPECT_EQ(NodeFacade(second).Father(), container);
}

// --- Drops into a note, with the map's own painters. ---

struct DropCase {
    // The interior scale is the target's and says how many times smaller its contents are drawn: 2
    // is half size.
    char const* name;
    double interiorScale;
    bool holdsANote;  // the target is a container already
};

// The map's drawing policy: the target's title bar is what its painter draws. Frames are the
// bodies with half the map's margin (64 points) round them.
class MapDropTest : public MapDragTest, public ::testing::WithParamInterface<DropCase> {
protected:
    void SetUp() override {
        MapDragTest::SetUp();
        // The titled policy from the base fixture gives way to the map's own one, with a layout
        // margin of 128, and the map is sent to the outline and back again to pick it up. This has
        // to come after the base SetUp, which fills the makers, and before the records are framed.
        policies->makers[0] = [] {
            return ViewState::Policies{
                std::make_unique<MapDrawingPolicy>(),
                std::make_unique<mapkit::RecordingLayoutPolicy>("map", 128, nullptr)};
        };
        map->BeOutline();
        map->BeMap();
        ASSERT_NE(dynamic_cast<MapDrawingPolicy*>(map->GetDrawingPolicy()), nullptr);
        // The target is 8 by 6 units, which is 256 by 192 points at 32 a unit, the same as its
        // body framed below. The drop reckons from the attributes and the painter from the record,
        // so the two must agree.
        NodeFacade(second).SetDouble("Width", 8);
        NodeFacade(second).SetDouble("Height", 6);
        a = Framed(child, 0, 0, 200, 100);
        b = Framed(second, 400, 0, 256, 192);
    }
    // The record and view of a note whose frame's corner is at (x, y) and whose body, 64 points
    // in, is w by h.
    LayoutInfo* Framed(Node* note, double x, double y, double w, double h) {
        // The frame is 128 larger than the body each way, 64 on each side. The view gets the
        // frame, and the body is set in the view's own points, so it starts at (64, 64) wherever
        // the frame lies.
        SRect const frame = ItemBox(x, y, w + 128, h + 128);
        LayoutInfo* info = Place(note, frame);
        ViewOf(info)->SetFrame(ToQRectF(frame));
        info->BodyRect(SRect(64, 64, 64 + w, 64 + h));
        return info;
    }
};

// The dragged note's body lands with its corner where the pointer carried it, inside the new
// container's interior: below the title bar its painter draws once it holds notes, measured in
// its interior's units. A note that holds nothing yet has a title bar as high as its body, which
// the drop does not use.
TEST_P(MapDropTest, ANoteDroppedIntoAnotherLandsWhereThePointerLeftIt) {
    DropCase const& c = GetParam();
    NodeFacade target(second);
    target.SetDouble("InteriorScale", c.interiorScale);
    if (c.holdsANote) Make("inside", second, 0, 0);
    // Pressed 10 points right of the body's corner and 5 below it.
    QPointF const grab(10, 5);
    // The body starts 64 points inside the view, so the margin is added to the grab here. A press
    // at (10, 5) as in the other tests would fall in the margin.
    Press(a, QPointF(64, 64) + grab);
    undo.CloseGroup();
    // In the target's body (464, 64) to (720, 256), low down.
    SPoint const pointer(560, 200);
    SPoint const release = map->Geometry().MapPointFor(pointer);
    DragTo(a, WindowAt(release));
    map->Highlighter().Highlight(second, 16);
    // Taken before the release, so that the expected place rests on where the target stood when
    // the note was dropped.
    SRect const frame = b->Frame();
    ReleaseAt(a, WindowAt(release));
    undo.CloseGroup();
    ASSERT_EQ(NodeFacade(child).Father(), second);

    double const s = 32, k = c.interiorScale;
    // The painter is made after the drop, when the target holds a note. Its title bar height is
    // then the one that the drop should have reckoned with.
    LayoutMap painted;
    std::unique_ptr<MapScribe> painter =
        MapScribe::Create(dynamic_cast<MapDrawingPolicy*>(map->GetDrawingPolicy()), b, painted);
    ASSERT_NE(painter, nullptr);
    double const titleBar = painter->TitleBarHeight();
    // Where the container's painter puts the dropped note's corner, in the map view's points.
    SPoint const drawn(frame.Left() + Position(child).x * s / k + 8 * s / 2,
                       frame.Top() + Position(child).y * s / k + 6 * s / 2 + titleBar);
    // The grab shrinks with the note: 10 points from its corner outside are 5 once it is drawn at
    // half size. The corner is therefore expected at x 550 for scale 1 and 555 for scale 2, with
    // the pointer at 560 both times.
    EXPECT_NEAR(drawn.x, pointer.x - grab.x() / k, 1e-6);
    EXPECT_NEAR(drawn.y, pointer.y - grab.y() / k, 1e-6);
    SRect const body(frame.Left() + 64, frame.Top() + 64, frame.Right() - 64, frame.Bottom() - 64);
    EXPECT_GE(drawn.y, body.Top() + titleBar) << "below the title bar";
    EXPECT_LT(drawn.y, body.Bottom());
}

INSTANTIATE_TEST_SUITE_P(Drops, MapDropTest,
                         ::testing::Values(DropCase{"IntoAPlainNote", 1, false},
                                           DropCase{"IntoAPlainNoteAtHalfScale", 2, false},
                                           DropCase{"IntoAContainer", 1, true},
                                           DropCase{"IntoAContainerAtHalfScale", 2, true}),
                         [](auto const& info) { return std::string(info.param.name); });

// --- What sticky adornments carry. ---

enum class Rider { kNote, kHiddenNote, kEarlierAdornment, kLaterAdornment };

// The frame is given as if the adornment lay at y 0; the test moves both down together. Sticky is
// the adornment's flag, not the rider's.
struct StickyCase {
    char const* name;
    Rider rider;
    SRect frame;  // the rider's record, in the map view's points; the adornment is 0..200
    bool sticky;
    bool carried;
};

class StickyTest : public BodyPressTest, public ::testing::WithParamInterface<StickyCase> {
protected:
    // The fixture's notes end at y 110, so a start at 300 keeps them off the adornment, where they
    // would be carried too and spoil the count.
    static constexpr double kBelow = 300;
};

// A sticky adornment takes along what overlaps it, apart from hidden notes and adornments that
// come after it among their siblings. The rider is made before or after the adornment according to
// the row, because that order is what the adornment rows are about.
TEST_P(StickyTest, CarriesWhatLiesOnItOnce) {
    StickyCase const c = GetParam();
    Node* rider = nullptr;
    switch (c.rider) {
        case Rider::kNote:
        case Rider::kHiddenNote:
            rider = Make("rider", container);
            break;
        case Rider::kEarlierAdornment:
            rider = Adornment::Create(container, nullptr, 0, 0, false);
            break;
        // Left for after the adornment has been made, so that this rider becomes its younger
        // sibling. The assertion further down catches a row that set no rider.
        case Rider::kLaterAdornment:
            break;
    }
    Node* adornment =
        Adornment::Create(container, NodeFacade(container).YoungestSon(), 0, 0, false);
    if (c.rider == Rider::kLaterAdornment) {
        rider = Adornment::Create(container, NodeFacade(container).YoungestSon(), 0, 0, false);
    }
    ASSERT_NE(rider, nullptr);
    NodeFacade(adornment).SetBoolean("Sticky", c.sticky);
    if (c.rider == Rider::kHiddenNote) rider->Hide(true);
    // Below the notes the fixture places.
    SRect frame = c.frame;
    frame.Offset(0, kBelow);
    mapkit::InUseRecord(*map, adornment, SRect(0, kBelow, 200, kBelow + 200));
    mapkit::InUseRecord(*map, rider, frame);
    // Both states are read back before the question is put. If the flag or the hiding had not
    // taken, the rows that expect nothing to be carried could pass for the wrong reason.
    ASSERT_EQ(NodeFacade(adornment).IsSticky(), c.sticky);
    ASSERT_EQ(NodeFacade(rider).IsHidden(), c.rider == Rider::kHiddenNote);
    MapItemPartBody part(ViewOf(a));
    NodeVector const carried = part.AddSticky(NodeVector(adornment));
    EXPECT_EQ(std::count(carried.begin(), carried.end(), adornment), 1);
    EXPECT_EQ(std::count(carried.begin(), carried.end(), rider), c.carried ? 1 : 0);
    // Asking again with the rider already dragged gives each note once.
    NodeVector both(adornment);
    // Now the rider is in the list from the start. The size is 2 in every row: a rider that would
    // be carried must not be added a second time, and one that would not be carried is not taken
    // out.
    both.push_back(rider);
    NodeVector const again = part.AddSticky(both);
    EXPECT_EQ(again.size(), 2u);
}

// An overlap of 20 points is enough to be carried, but a rider starting at x 200, exactly where
// the adornment ends, only shares an edge and stays behind. An earlier adornment goes along and a
// later one does not, so two overlapping adornments cannot carry each other.
INSTANTIATE_TEST_SUITE_P(
    Table, StickyTest,
    ::testing::Values(
        StickyCase{"Inside", Rider::kNote, SRect(20, 20, 60, 60), true, true},
        StickyCase{"Overlapping", Rider::kNote, SRect(180, 20, 260, 60), true, true},
        StickyCase{"OnlyTouching", Rider::kNote, SRect(200, 20, 260, 60), true, false},
        StickyCase{"Hidden", Rider::kHiddenNote, SRect(20, 20, 60, 60), true, false},
        StickyCase{"NotSticky", Rider::kNote, SRect(20, 20, 60, 60), false, false},
        StickyCase{"EarlierAdornment", Rider::kEarlierAdornment, SRect(20, 20, 60, 60), true, true},
        StickyCase{"LaterAdornment", Rider::kLaterAdornment, SRect(20, 20, 60, 60), true, false}),
    [](auto const& info) { return std::string(info.param.name); });

// Carrying goes on through what is carried. The upper adornment ends at x 200 and the lower one
// starts at 150, so the lower is taken along; the far note at x 300 to 340 lies on the lower one
// only and can come into the list in no other way.
TEST_F(BodyPressTest, AStickyAdornmentOnAStickyAdornmentCarriesItsOwnNotes) {
    Node* lower = Adornment::Create(container, nullptr, 0, 0, false);
    Node* upper = Adornment::Create(container, NodeFacade(container).YoungestSon(), 0, 0, false);
    Node* far = Make("far", container);
    NodeFacade(lower).SetBoolean("Sticky", true);
    NodeFacade(upper).SetBoolean("Sticky", true);
    // Below the notes the fixture places.
    mapkit::InUseRecord(*map, upper, SRect(0, 300, 200, 500));
    mapkit::InUseRecord(*map, lower, SRect(150, 300, 400, 500));
    // On the lower adornment only, beyond the upper one.
    mapkit::InUseRecord(*map, far, SRect(300, 320, 340, 360));
    MapItemPartBody part(ViewOf(a));
    NodeVector const carried = part.AddSticky(NodeVector(upper));
    EXPECT_EQ(std::count(carried.begin(), carried.end(), lower), 1);
    EXPECT_EQ(std::count(carried.begin(), carried.end(), far), 1);
}

// The lock that keeps a selected note in place does not keep one that is carried. The adornment
// moves by 3.6875 across and 2.84375 down, and the rider by the same from (1, 11), so the two keep
// their places relative to each other.
TEST_F(MapDragTest, AStickyAdornmentTakesWhatLiesOnItEvenLockedAndOneUndoPutsAllBack) {
    Node* adornment =
        Adornment::Create(container, NodeFacade(container).YoungestSon(), 0, 10, false);
    NodeFacade(adornment).SetBoolean("Sticky", true);
    NodeFacade(adornment).SetDouble("Width", 200.0 / 32);
    NodeFacade(adornment).SetDouble("Height", 200.0 / 32);
    Node* rider = Make("rider", container, 1, 11);
    NodeFacade(rider).SetBoolean("Lock", true);
    test::PlxMapTestApi(*map).SetSelector(std::make_unique<DocumentSelector>(
        map, std::vector<Node*>{child, second, adornment, rider}));
    LayoutInfo* ad = Place(adornment, ItemBox(0, 300, 200, 200));
    // The record lies within the adornment's 0 to 200 and 300 to 500. What is carried is judged by
    // records, so the rider needs one as well as a position.
    mapkit::InUseRecord(*map, rider, ItemBox(20, 320, 40, 40));
    ViewOf(ad)->NameField()->SetFrame(QRectF(10, 30, 100, 20));
    undo.RemoveAllActions();
    Press(ad, QPointF(10, 5));
    DragTo(ad, WindowAt(SPoint(4, 13)));
    ReleaseAt(ad, WindowAt(SPoint(4, 13)));
    undo.CloseGroup();
    EXPECT_EQ(Position(adornment), SPoint(3.6875, 12.84375));
    EXPECT_EQ(Position(rider), SPoint(1 + 3.6875, 11 + 2.84375));
    // The notes of the fixture lie elsewhere and stay.
    EXPECT_EQ(Position(child), SPoint(1, 1));
    // The name is checked first, since undoing some other step would say nothing about the move.
    ASSERT_EQ(undo.UndoActionName(), "Move");
    undo.Undo();
    EXPECT_EQ(Position(adornment), SPoint(0, 10));
    EXPECT_EQ(Position(rider), SPoint(1, 11));
}

// A title press starts the timer, and a note promoted in the middle of a gesture must not open its
// title for editing later on. The new grab is half the 200 by 100 body, (100, 50), so the note
// then hangs by its centre.
TEST_F(MapDragTest, APromotionStopsThePendingTitleTimerAndGrabsTheNoteByItsCentre) {
    platform::TestClock clock;
    Press(a, kTitle);
    auto* body = dynamic_cast<MapItemPartBody*>(ViewOf(a)->DraggedPart());
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->TimerPending());
    body->DidPromote();
    EXPECT_FALSE(body->TimerPending());
    EXPECT_EQ(body->Offset(), SPoint(100, 50));
    // The time at which the edit would have started is passed on purpose, so that a timer which
    // had only lost its pending mark would still show.
    clock.Advance(std::chrono::milliseconds(1001));
    platform::MainQueue::Get().RunPending();
    EXPECT_FALSE(EditingName(a));
    Release(a, kTitle);
}

// A selector that keeps the selection to itself: the document's selection marks stay unset.
class SilentSelector : public PlxMapSelector {
public:
    using PlxMapSelector::PlxMapSelector;
    // Both ways of changing the selection do nothing, so a press cannot add its note and whatever
    // reads the selection afterwards does not find it there.
    void SetSelection(NodeVector const&) override {}
    void Select(Node*, Extend) override {}
};

// Pins a departure: the pressed note is always among the dragged notes, so its move is undone
// even when the selection the part reads does not list it (the move itself went ahead before,
// with nothing in the "Move" step to undo).
TEST_F(MapDragTest, ThePressedNoteIsDraggedAndItsMoveUndoneWhateverTheSelectionReports) {
    test::PlxMapTestApi(*map).SetSelector(std::make_unique<SilentSelector>(*map));
    // Takes away a selection mark that may be left from the set-up, so that the note is really
    // unselected when it is pressed.
    NodeSelection(child).Deselect();
    undo.RemoveAllActions();
    Press(a, QPointF(10, 5));
    auto* body = dynamic_cast<MapItemPartBody*>(ViewOf(a)->DraggedPart());
    ASSERT_NE(body, nullptr);
    // The note is listed although no selection names it. The undo at the end rests on this, since
    // only listed notes have their old position recorded.
    EXPECT_EQ(body->AlsoDragging(), NodeVector(child));
    undo.CloseGroup();
    undo.RemoveAllActions();
    DragTo(a, WindowAt(SPoint(4, 7)));
    ReleaseAt(a, WindowAt(SPoint(4, 7)));
    undo.CloseGroup();
    EXPECT_EQ(Position(child), SPoint(3.6875, 6.84375));
    ASSERT_EQ(undo.UndoCount(), 1u);
    undo.Undo();
    EXPECT_EQ(Position(child), SPoint(1, 1));
}

// A press on an interior child picks it; the first drag step moves it out of its container onto
// the map with its centre under the pointer, and its own part takes the rest of the gesture, which
// stays one "Move" step. Pins a departure: the promoting step pans nothing of the container, whose
// interior would jump by the step otherwise.
TEST_F(MapDragTest, AnInteriorChildIsPromotedOnTheFirstStepAndOneUndoPutsItBack) {
    // An interior scale of 0 is drawn as 1. The grandchild is 2 by 1 units, so its centre is 1
    // across and 0.5 down from its corner, which is what the positions below rest on.
    NodeFacade(child).SetDouble("InteriorScale", 0);
    NodeFacade inner(grandchild);
    inner.SetDouble("Width", 2);
    inner.SetDouble("Height", 1);
    inner.SetDouble("Xpos", 0.5);
    inner.SetDouble("Ypos", 0.5);
    LayoutInfo* record = map->InfoFor(grandchild, CanCreate::kYes);
    record->SetFrame(ItemBox(60, 40, 40, 20));
    record->SetVisible(true);
    undo.RemoveAllActions();
    Press(a, QPointF(70, 70));
    undo.CloseGroup();
    auto* containerPart = dynamic_cast<MapItemPartBody*>(ViewOf(a)->DraggedPart());
    ASSERT_NE(containerPart, nullptr);
    EXPECT_EQ(containerPart->ActiveChild(), record);
    // Picking the child is not a change yet: it is only remembered as the active child until a
    // drag follows.
    EXPECT_EQ(undo.UndoCount(), 0u);

    DragTo(a, WindowAt(SPoint(8, 6)));
    undo.CloseGroup();
    EXPECT_EQ(NodeFacade(grandchild).Father(), container);
    // The pointer is at (8, 6) and the note hangs by its centre, so its corner is at (8 - 1, 6 -
    // 0.5). The scroll values after it must still be 0, as this step belongs to the child and not
    // to the container's interior.
    EXPECT_EQ(Position(grandchild), SPoint(7, 5.5));
    EXPECT_EQ(NodeFacade(child).GetDouble("MapScrollX"), 0.0);
    EXPECT_EQ(NodeFacade(child).GetDouble("MapScrollY"), 0.0);
    // The container's record stays marked for as long as the gesture runs through its view, and
    // the mark is gone after the release.
    EXPECT_TRUE(a->BeContainer());
    // The container's view hands every further step to the promoted note's part.
    LayoutInfo* promoted = map->InfoFor(grandchild);
    ASSERT_NE(promoted, nullptr);
    auto* part = dynamic_cast<MapItemPartBody*>(ViewOf(a)->DraggedPart());
    ASSERT_NE(part, nullptr);
    // The gesture goes on through the view first pressed, but the part it now holds belongs to the
    // promoted note's view. It is coded 12, so further steps move the note and do not pan its
    // interior.
    EXPECT_EQ(part->View(), ViewOf(promoted));
    EXPECT_EQ(Code(part->PartCode()), 12);
    EXPECT_FALSE(part->TimerPending());
    // The new part starts with its undo counted as recorded, as the promotion has opened the Move
    // step already. Otherwise the next drag would add a second step, and one undo would put the
    // note back on the map instead of into its container.
    EXPECT_TRUE(part->HasPostedUndo());
    EXPECT_EQ(part->ActiveChild(), nullptr);

    DragTo(a, WindowAt(SPoint(10, 8)));
    undo.CloseGroup();
    EXPECT_EQ(Position(grandchild), SPoint(9, 7.5));
    ReleaseAt(a, WindowAt(SPoint(10, 8)));
    undo.CloseGroup();
    EXPECT_EQ(ViewOf(a)->DraggedPart(), nullptr);
    EXPECT_FALSE(a->BeContainer());
    EXPECT_EQ(NodeFacade(grandchild).Father(), container);
    EXPECT_EQ(Position(grandchild), SPoint(9, 7.5));
    ASSERT_EQ(undo.UndoCount(), 1u);
    undo.Undo();
    // One undo crosses the whole gesture, the promotion included: the note is in its former
    // container again at its former place.
    EXPECT_EQ(NodeFacade(grandchild).Father(), child);
    EXPECT_EQ(Position(grandchild), SPoint(0.5, 0.5));
}

// The press picks the grandchild, but only a drag step moves it out. A plain click must leave its
// father as it is and record nothing.
TEST_F(MapDragTest, AReleaseWithoutADragPromotesNothing) {
    LayoutInfo* record = map->InfoFor(grandchild, CanCreate::kYes);
    record->SetFrame(ItemBox(60, 40, 40, 20));
    undo.RemoveAllActions();
    Press(a, QPointF(70, 70));
    ReleaseAt(a, ViewOf(a)->ConvertToWindow(QPointF(70, 70)));
    undo.CloseGroup();
    EXPECT_EQ(NodeFacade(grandchild).Father(), child);
    EXPECT_EQ(undo.UndoCount(), 0u);
}

// An adornment's action runs once per gesture, at its end, and only for the adornment the note
// newly lies on: not for the one it left, nor for one it crossed on the way. Pins a departure:
// the release lifts the dragging mark before its final snap (the remembered adornments stay until
// after it), since a snap made while the notes were still marked dragged ran no action at all.
TEST_F(MapDragTest, ANoteDraggedFromOneAdornmentOverAnotherOntoAThirdRunsOnlyTheThirdsOnAddOnce) {
    Node* elder = NodeFacade(container).YoungestSon();
    std::vector<Node*> adornments;
    for (char const* name : {"A", "B", "C"}) {
        // The adornments start at x 0, 20 and 40 and are 10 wide, so there are gaps between them
        // and the note lies on one at a time. Each is made after the one before, which keeps them
        // in order among their siblings.
        double const x = 20.0 * double(adornments.size());
        Node* adornment = Adornment::Create(container, elder, x, 0, false);
        NodeFacade facade(adornment);
        facade.SetDouble("Width", 10);
        facade.SetDouble("Height", 8);
        // The action appends a letter instead of setting a value, so the attribute tells both
        // which actions ran and how often. A second run at C would read CC, and one at B on the
        // way BC.
        facade.Set("OnAdd", std::string("$Subtitle = $Subtitle + \"") + name + "\"");
        adornments.push_back(adornment);
        elder = adornment;
    }
    // The note lies on A only.
    NodeFacade(child).SetDouble("Xpos", 1);
    NodeFacade(child).SetDouble("Ypos", 1);
    ASSERT_EQ(NodeFacade(child).GetString("Subtitle"), "");
    Press(a, QPointF(10, 5));
    // Over B, then onto C.
    DragTo(a, WindowAt(SPoint(22, 2)));
    // Nothing has run although the note is over B now; the same holds over C until the release.
    EXPECT_EQ(NodeFacade(child).GetString("Subtitle"), "");
    DragTo(a, WindowAt(SPoint(42, 2)));
    EXPECT_EQ(NodeFacade(child).GetString("Subtitle"), "");
    ReleaseAt(a, WindowAt(SPoint(42, 2)));
    // The action's result is looked for only once the main queue is empty. The second run of the
    // queue further down shows that no repeat was left waiting.
    platform::MainQueue::Get().RunUntilIdle();
    undo.CloseGroup();
    EXPECT_EQ(Position(child), SPoint(41.6875, 1.84375));
    EXPECT_EQ(NodeFacade(child).GetString("Subtitle"), "C");
    // Nothing of the gesture is left to run again later.
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(NodeFacade(child).GetString("Subtitle"), "C");
}

// --- Resize handles. ---

// Guides that write down what they are asked, and whether they were on when asked.
class GuidesLog : public PlxMapGuides {
public:
    GuidesLog(PlxMap* map, std::vector<std::string>* log) : PlxMapGuides(*map), log_(log) {}
    // The answer is a fixed point that no pointer in these tests leads to. A note found at (7, 8)
    // afterwards has therefore been put there by the snap.
    SPoint Snap(LayoutInfo*, SPoint const&) override {
        log_->push_back(Enabled() ? "snap while on" : "snap while off");
        return SPoint(7, 8);
    }
    void SnapLeft(LayoutInfo*) override { log_->push_back("left"); }
    void SnapRight(LayoutInfo*) override { log_->push_back("right"); }
    void SnapTop(LayoutInfo*) override { log_->push_back("top"); }
    void SnapBottom(LayoutInfo*) override { log_->push_back("bottom"); }
    void ResetGuides() override { log_->push_back("reset"); }

private:
    std::vector<std::string>* log_;
};

struct Step {
    double x, y;  // the pointer, map units
    ModifierFlags flags;
};

// The code says which handle is dragged. In these tables 1, 3, 5 and 7 are the corners clockwise
// from the top left, while 4, 6 and 8 are the right, bottom and left edges.
struct ResizeCase {
    char const* name;
    int code;
    double scale;
    bool adornment;
    double width, height;  // at the press; the note lies at (2, 1)
    std::vector<Step> steps;
    // Xpos, Ypos, Width, Height after the last step.
    double x, y, w, h;
};

class ResizeHandleTest : public MapDragTest, public ::testing::WithParamInterface<ResizeCase> {};

// An edge handle changes one side and a corner handle two; the opposite sides stay put. The press
// is sent at the first step's point and the release at the last one's, so the size must come from
// the drags between them.
TEST_P(ResizeHandleTest, MovesTheHandlesEdgesToThePointerWithinTheMinimum) {
    ResizeCase const c = GetParam();
    map->SetMapScale(c.scale);
    Node* note = child;
    LayoutInfo* info = a;
    if (c.adornment) {
        note = Adornment::Create(container, NodeFacade(container).YoungestSon(), 0, 0, false);
        info = Place(note, ItemBox(0, 300, 200, 200));
    }
    // Compared as a float, since the record holds its scale as one. The minimum size depends on
    // it, so a scale that had not reached the record would make the rows below meaningless.
    ASSERT_EQ(info->Scale(), static_cast<float>(c.scale));
    NodeFacade facade(note);
    facade.SetDouble("Xpos", 2);
    facade.SetDouble("Ypos", 1);
    facade.SetDouble("Width", c.width);
    facade.SetDouble("Height", c.height);
    undo.RemoveAllActions();
    std::unique_ptr<MapItemPart> part = MakeMapItemPart(ItemPartCode{c.code}, ViewOf(info));
    ASSERT_NE(dynamic_cast<MapItemPartResizeHandle*>(part.get()), nullptr);
    auto event = [&](platform::EventType type, Step const& step) {
        return platform::PEvent::Mouse(type, window.get(), WindowAt(SPoint(step.x, step.y)), 1,
                                       step.flags);
    };
    EXPECT_TRUE(part->MouseDown(event(platform::EventType::LeftMouseDown, c.steps.front())));
    // The record carries the handle's code for as long as it is dragged and goes back to 0 at the
    // release.
    EXPECT_EQ(info->Tracking(), c.code);
    for (Step const& step : c.steps)
        part->MouseDragged(event(platform::EventType::LeftMouseDragged, step));
    part->MouseUp(event(platform::EventType::LeftMouseUp, c.steps.back()));
    undo.CloseGroup();
    EXPECT_EQ(info->Tracking(), 0);
    EXPECT_DOUBLE_EQ(facade.GetDouble("Xpos"), c.x);
    EXPECT_DOUBLE_EQ(facade.GetDouble("Ypos"), c.y);
    EXPECT_DOUBLE_EQ(facade.GetDouble("Width"), c.w);
    EXPECT_DOUBLE_EQ(facade.GetDouble("Height"), c.h);
    ASSERT_EQ(undo.UndoCount(), 1u);
    EXPECT_EQ(undo.UndoActionName(), "Resize");
    undo.Undo();
    EXPECT_DOUBLE_EQ(facade.GetDouble("Xpos"), 2);
    EXPECT_DOUBLE_EQ(facade.GetDouble("Width"), c.width);
    EXPECT_DOUBLE_EQ(facade.GetDouble("Height"), c.height);
}

constexpr ModifierFlags kNone = ModifierFlags::None;

// The minimum is 24 points whatever the scale: 0.75 units at 32, 0.375 at 64 and 1.5 at 16. With
// LeftOut the right edge stays at 6, so dragging the left one to 1 gives a width of 5. An
// adornment may shrink to 0 but not below. Shift takes the width from the pointer and the height
// from the proportions, 1 * 2 / 4 = 0.5; without a width there is no proportion and the drag is
// free.
INSTANTIATE_TEST_SUITE_P(
    Table, ResizeHandleTest,
    ::testing::Values(
        ResizeCase{"LeftOut", 8, 32, false, 4, 2, {{1, 2, kNone}}, 1, 1, 5, 2},
        // Past the right edge the note keeps its minimum and follows the pointer.
        ResizeCase{
            "LeftPastRight", 8, 32, false, 4, 2, {{1, 2, kNone}, {7, 2, kNone}}, 7, 1, 0.75, 2},
        ResizeCase{"RightIn", 4, 32, false, 4, 2, {{3.5, 2, kNone}}, 2, 1, 1.5, 2},
        ResizeCase{"RightPastLeft", 4, 32, false, 4, 2, {{1, 2, kNone}}, 2, 1, 0.75, 2},
        ResizeCase{"TopRightKeepsX", 3, 32, false, 4, 2, {{7, 0, kNone}}, 2, 0, 5, 3},
        ResizeCase{"BottomLeftKeepsY", 7, 32, false, 4, 2, {{0, 4, kNone}}, 0, 1, 6, 3},
        ResizeCase{"MinimumAt64", 4, 64, false, 4, 2, {{1, 2, kNone}}, 2, 1, 0.375, 2},
        ResizeCase{"MinimumAt16", 4, 16, false, 4, 2, {{1, 2, kNone}}, 2, 1, 1.5, 2},
        ResizeCase{"AdornmentHasNoMinimum", 4, 32, true, 4, 2, {{1, 2, kNone}}, 2, 1, 0, 2},
        // Shift keeps the proportions, below the minimum too.
        ResizeCase{"ShiftKeepsHalf", 5, 32, false, 4, 2, {{3, 9, kShift}}, 2, 1, 1, 0.5},
        ResizeCase{"ShiftWithoutWidth", 5, 32, true, 0, 2, {{4, 4, kShift}}, 2, 1, 2, 3}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(MapDragTest, AHandlePressedAndReleasedChangesNothingAndRecordsNothing) {
    std::vector<std::string> asked;
    test::PlxMapTestApi(*map).SetGuides(std::make_unique<GuidesLog>(map, &asked));
    undo.RemoveAllActions();
    std::unique_ptr<MapItemPart> part = MakeMapItemPart(ItemPartCode{5}, ViewOf(a));
    // The point is far from the note's corner on purpose: had the press or the release applied the
    // pointer, the width would have changed.
    auto const at = WindowAt(SPoint(9, 9));
    part->MouseDown(
        platform::PEvent::Mouse(platform::EventType::LeftMouseDown, window.get(), at, 1, kNone));
    part->MouseUp(
        platform::PEvent::Mouse(platform::EventType::LeftMouseUp, window.get(), at, 1, kNone));
    undo.CloseGroup();
    EXPECT_EQ(undo.UndoCount(), 0u);
    EXPECT_TRUE(asked.empty()) << "a snap would be a change without an undo step";
    EXPECT_EQ(Position(child), SPoint(1, 1));
    EXPECT_DOUBLE_EQ(NodeFacade(child).GetDouble("Width"), 200.0 / 32);
}

// --- Small parts. ---

class SmallPartsTest : public BodyPressTest {
protected:
    platform::PEvent At(platform::EventType type, QPointF at, int clicks = 1) {
        return Event(ViewOf(a), type, at, clicks);
    }

public:
    // Public, unlike the helper above, because the tables of cases name these points from outside
    // the class.
    static constexpr QPointF kInCheckbox{190, 50};
    static constexpr QPointF kOutside{100, 80};
};

// Each press uses a new part, as each gesture on a view does. The first turns the flag on and the
// second off, giving two steps, and the undo of the second must therefore leave the flag on. The
// flag is set to false beforehand, so the row does not depend on the note's defaults.
TEST_F(SmallPartsTest, TheLockAndStickyWidgetsToggleAsOneNamedStepEach) {
    struct Row {
        int code;
        char const* attribute;
        char const* action;
    };
    for (Row const row : {Row{31, "Lock", "Lock note"}, Row{32, "Sticky", "Sticky note"}}) {
        NodeFacade(child).SetBoolean(row.attribute, false);
        undo.RemoveAllActions();
        for (int press = 0; press < 2; ++press) {
            std::unique_ptr<MapItemPart> part = MakeMapItemPart(ItemPartCode{row.code}, ViewOf(a));
            EXPECT_TRUE(part->MouseDown(At(platform::EventType::LeftMouseDown, kTitle)));
            part->MouseUp(At(platform::EventType::LeftMouseUp, kTitle));
            undo.CloseGroup();
            EXPECT_EQ(NodeFacade(child).GetBoolean(row.attribute), press == 0) << row.attribute;
        }
        EXPECT_EQ(undo.UndoCount(), 2u);
        EXPECT_EQ(undo.UndoActionName(), row.action);
        undo.Undo();
        EXPECT_TRUE(NodeFacade(child).GetBoolean(row.attribute)) << row.attribute;
        EXPECT_EQ(a->Tracking(), 0);
    }
}

// Drags are the points visited between press and release, possibly none. The highlight is looked
// at after the last of them, as it shows whether a release there would count.
struct CheckCase {
    char const* name;
    std::vector<QPointF> drags;
    QPointF release;
    bool highlightBeforeRelease;
    bool toggled;
};

class CheckboxTest : public SmallPartsTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckboxTest, TogglesOnlyWhenReleasedInside) {
    CheckCase const c = GetParam();
    // The other note is selected first, so that the press can be seen to replace the selection and
    // not merely to add to it.
    map->Selector().SelectNodes(NodeVector(second), Extend::kNo);
    undo.RemoveAllActions();
    std::unique_ptr<MapItemPart> part = MakeMapItemPart(ItemPartCode{39}, ViewOf(a));
    ASSERT_NE(dynamic_cast<MapItemPartCheckbox*>(part.get()), nullptr);
    part->MouseDown(At(platform::EventType::LeftMouseDown, kInCheckbox));
    // The pressed note becomes the only selected one.
    EXPECT_EQ(Selected(), Names{"child"});
    EXPECT_TRUE(a->CheckboxHighlight());
    for (QPointF const at : c.drags)
        part->MouseDragged(At(platform::EventType::LeftMouseDragged, at));
    EXPECT_EQ(a->CheckboxHighlight(), c.highlightBeforeRelease);
    part->MouseUp(At(platform::EventType::LeftMouseUp, c.release));
    undo.CloseGroup();
    EXPECT_FALSE(a->CheckboxHighlight());
    EXPECT_EQ(NodeFacade(child).GetBoolean("Checked"), c.toggled);
    // With a release outside the count is 0 although the press has changed the selection.
    // Selecting by the checkbox thus records no step, and a toggle records just the one named
    // Check.
    EXPECT_EQ(undo.UndoCount(), c.toggled ? 1u : 0u);
    if (c.toggled) {
        EXPECT_EQ(undo.UndoActionName(), "Check");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CheckboxTest,
    ::testing::Values(
        CheckCase{"Click", {}, SmallPartsTest::kInCheckbox, true, true},
        CheckCase{"OutAndBackIn",
                  {SmallPartsTest::kOutside, SmallPartsTest::kInCheckbox},
                  SmallPartsTest::kInCheckbox,
                  true,
                  true},
        CheckCase{
            "ReleasedOutside", {SmallPartsTest::kOutside}, SmallPartsTest::kOutside, false, false}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(SmallPartsTest, AnIconClickSelectsAndADoubleClickShowsTheNotesMapUndoably) {
    std::unique_ptr<MapItemPart> part = MakeMapItemPart(ItemPartCode{24}, ViewOf(a));
    EXPECT_TRUE(part->MouseDown(At(platform::EventType::LeftMouseDown, kTitle)));
    EXPECT_EQ(Selected(), Names{"child"});
    // The step left by the first click is dropped, so the name read later belongs to the double
    // click.
    undo.CloseGroup();
    undo.RemoveAllActions();
    // The double click gets a part of its own, made afresh like the first.
    part = MakeMapItemPart(ItemPartCode{24}, ViewOf(a));
    EXPECT_TRUE(part->MouseDown(At(platform::EventType::LeftMouseDown, kTitle, 2)));
    part.reset();
    undo.CloseGroup();
    EXPECT_EQ(map->Parent(), child);
    ASSERT_EQ(undo.UndoActionName(), "Focus View");
    undo.Undo();
    EXPECT_EQ(map->Parent(), container);
    platform::MainQueue::Get().RunUntilIdle();
}

// --- The title bar's height. ---

struct TitleHeightCase {
    // The pointer is in points and the heights are in map units, so the scale decides what a
    // pointer means: 48 points is 1.5 units at 32 and 0.75 at 64.
    char const* name;
    double scale;
    double y;       // the pointer, points below the top of the body
    double height;  // the note's
    double expected;
};

class TitleHeightTest : public MapDragTest,
                        public ::testing::WithParamInterface<TitleHeightCase> {};

// The title height is the pointer's distance below the body's top, held between 0.1 and the note's
// own height. A pointer at 500 would be 15.6 units and is cut to 3. For a note only 0.05 high the
// two limits cross and the note's height wins, so the title bar does not stick out below the body.
TEST_P(TitleHeightTest, FollowsThePointerBetweenItsLimitsAsOneStep) {
    TitleHeightCase const c = GetParam();
    map->SetMapScale(c.scale);
    NodeFacade facade(child);
    facade.SetDouble("Height", c.height);
    facade.SetDouble("TitleHeight", 0.5);
    undo.RemoveAllActions();
    std::unique_ptr<MapItemPart> part = MakeMapItemPart(ItemPartCode{29}, ViewOf(a));
    ASSERT_NE(dynamic_cast<MapItemPartAdjustTitleBar*>(part.get()), nullptr);
    QPointF const at(20, ViewOf(a)->BodyRect().Top() + c.y);
    EXPECT_TRUE(part->MouseDown(At(ViewOf(a), platform::EventType::LeftMouseDown, at)));
    part->MouseDragged(At(ViewOf(a), platform::EventType::LeftMouseDragged, at));
    part->MouseUp(At(ViewOf(a), platform::EventType::LeftMouseUp, at));
    undo.CloseGroup();
    EXPECT_NEAR(facade.GetDouble("TitleHeight"), c.expected, 1e-6);
    ASSERT_EQ(undo.UndoCount(), 1u);
    EXPECT_EQ(undo.UndoActionName(), "Title Height");
    undo.Undo();
    EXPECT_DOUBLE_EQ(facade.GetDouble("TitleHeight"), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Table, TitleHeightTest,
                         ::testing::Values(TitleHeightCase{"AtScale32", 32, 48, 3, 1.5},
                                           TitleHeightCase{"AboveTheBody", 32, -2, 3, 0.1},
                                           TitleHeightCase{"BelowTheBody", 32, 500, 3, 3},
                                           TitleHeightCase{"AtScale64", 64, 48, 3, 0.75},
                                           TitleHeightCase{"LowerThanTheMinimum", 32, -2, 0.05,
                                                           0.05}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST_F(MapDragTest, ATitleBarPressWithoutADragRecordsNothing) {
    NodeFacade(child).SetDouble("TitleHeight", 0.5);
    undo.RemoveAllActions();
    std::unique_ptr<MapItemPart> part = MakeMapItemPart(ItemPartCode{29}, ViewOf(a));
    // A drag at this height would set 1.5, as the table above shows, so an unchanged 0.5 means
    // that neither press nor release writes anything.
    part->MouseDown(At(ViewOf(a), platform::EventType::LeftMouseDown, QPointF(20, 48)));
    part->MouseUp(At(ViewOf(a), platform::EventType::LeftMouseUp, QPointF(20, 48)));
    undo.CloseGroup();
    EXPECT_EQ(undo.UndoCount(), 0u);
    EXPECT_DOUBLE_EQ(NodeFacade(child).GetDouble("TitleHeight"), 0.5);
}

// --- The expand box. ---

struct ExpandCase {
    // The modifiers apply to the release, not to the press, which the test sends without them.
    char const* name;
    ModifierFlags flags;
    std::vector<QPointF> drags;
    bool secondExpandedBefore;
    // child's and second's flags after the release; whether a step was added.
    bool child, second, step;
};

class ExpandTest : public SmallPartsTest, public ::testing::WithParamInterface<ExpandCase> {
public:
    static constexpr QPointF kInBox{10, 66};
    // Two points beyond the box's right edge at 16: near enough to look like a hit but already
    // outside it.
    static constexpr QPointF kFringe{18, 66};
};

TEST_P(ExpandTest, OpensTheNoteOrItsGroupOnlyWhenReleasedOnTheBox) {
    ExpandCase const c = GetParam();
    // The sibling's state is set per row, because Command opens the group whatever the state of
    // each note, and the undo has to give each its own state back and not close them all.
    b->SetExpanded(c.secondExpandedBefore);
    a->SetExpanded(false);
    undo.RemoveAllActions();
    std::unique_ptr<MapItemPart> part = MakeMapItemPart(ItemPartCode{14}, ViewOf(a));
    ASSERT_NE(dynamic_cast<MapItemPartExpand*>(part.get()), nullptr);
    part->MouseDown(At(platform::EventType::LeftMouseDown, kInBox));
    EXPECT_TRUE(a->Highlight());
    for (QPointF const at : c.drags)
        part->MouseDragged(At(platform::EventType::LeftMouseDragged, at));
    // The release is sent over the box in every row, DraggedOff included. That row still opens
    // nothing, so what counts is where the last drag left the pointer, not the point of the
    // release itself.
    part->MouseUp(Event(ViewOf(a), platform::EventType::LeftMouseUp, kInBox, 1, c.flags));
    undo.CloseGroup();
    EXPECT_FALSE(a->Highlight());
    EXPECT_EQ(a->Tracking(), 0);
    EXPECT_EQ(a->Expanded(), c.child);
    EXPECT_EQ(b->Expanded(), c.second);
    ASSERT_EQ(undo.UndoCount(), c.step ? 1u : 0u);
    if (!c.step) return;
    EXPECT_EQ(undo.UndoActionName(), "Expand");
    undo.Undo();
    // Each note gets its own state back.
    EXPECT_FALSE(a->Expanded());
    EXPECT_EQ(b->Expanded(), c.secondExpandedBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExpandTest,
    ::testing::Values(
        ExpandCase{"Click", ModifierFlags::None, {}, false, true, false, true},
        ExpandCase{
            "DraggedOff", ModifierFlags::None, {ExpandTest::kFringe}, false, false, false, false},
        ExpandCase{"OffAndBackOn",
                   ModifierFlags::None,
                   {ExpandTest::kFringe, ExpandTest::kInBox},
                   false,
                   true,
                   false,
                   true},
        ExpandCase{"ShiftIsAPlainClick", kShift, {}, false, true, false, true},
        // The younger siblings go with it, whatever their state was.
        ExpandCase{"CommandSiblings", kCommand, {}, false, true, true, true},
        ExpandCase{"CommandSiblingAlreadyOpen", kCommand, {}, true, true, true, true},
        // The group tests ask for shown notes with children: second has none.
        ExpandCase{"OptionDescendants", ModifierFlags::Option, {}, false, true, false, true},
        ExpandCase{
            "OptionCommandAll", ModifierFlags::Option | kCommand, {}, false, true, false, true}),
    [](auto const& info) { return std::string(info.param.name); });

// --- The badge. ---

struct BadgeCase {
    // The first list is the selection before the press, the second the notes the picker should be
    // opened for, and the third the selection afterwards.
    char const* name;
    std::vector<std::string> selectedBefore;
    std::vector<std::string> picked;  // empty: no picker
    std::vector<std::string> selectedAfter;
};

class BadgeTest : public SmallPartsTest, public ::testing::WithParamInterface<BadgeCase> {};

TEST_P(BadgeTest, OpensOnePickerForTheSelectionOrSelects) {
    BadgeCase const c = GetParam();
    map->Selector().ClearSelection();
    for (std::string const& name : c.selectedBefore) {
        map->Selector().Select(name == "child" ? child : second, Extend::kYes);
    }
    std::vector<std::vector<std::string>> pickers;
    // The service is replaced by a recorder that notes whom a picker was asked for. Each call adds
    // one entry, so opening one picker per note instead of one for all would show in the count.
    test::PlxMapTestApi(*map).Services().badgePicker = [&pickers](NodeVector const& notes,
                                                                  MapItemView*) {
        std::vector<std::string> names;
        for (Node* note : notes) names.push_back(mapkit::Name(note));
        std::sort(names.begin(), names.end());
        pickers.push_back(names);
    };
    std::unique_ptr<MapItemPart> part = MakeMapItemPart(ItemPartCode{27}, ViewOf(a));
    ASSERT_NE(dynamic_cast<MapItemPartBadge*>(part.get()), nullptr);
    EXPECT_TRUE(part->MouseDown(At(platform::EventType::LeftMouseDown, kTitle)));
    // Nothing may open on the press; the picker comes with the release. A press on a note outside
    // the selection only selects it and asks for no picker at all.
    EXPECT_TRUE(pickers.empty());
    part->MouseUp(At(platform::EventType::LeftMouseUp, kTitle));
    if (c.picked.empty()) {
        EXPECT_TRUE(pickers.empty());
    } else {
        ASSERT_EQ(pickers.size(), 1u);
        EXPECT_EQ(pickers.front(), c.picked);
    }
    EXPECT_EQ(Selected(), c.selectedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadgeTest,
    ::testing::Values(BadgeCase{"ForBothSelected", Names{"child", "second"},
                                Names{"child", "second"}, Names{"child", "second"}},
                      BadgeCase{"ForItsNoteAlone", Names{"child"}, Names{"child"}, Names{"child"}},
                      BadgeCase{"UnselectedSelects", Names{"second"}, Names{}, Names{"child"}}),
    [](auto const& info) { return std::string(info.param.name); });

// --- Leaf widgets. ---

struct LeafCase {
    char const* name;
    int code;
    QPointF to;  // the pointer, in the item view; the body is 200 by 100 at its corner
    char const* attribute;
    double expected;
};

// The undo of a bend restores it: the step keeps "Bend" itself rather than its former name
// "LeafBend", whose snapshot would not read through (a departure these cases pin).
class LeafTest : public SmallPartsTest, public ::testing::WithParamInterface<LeafCase> {};

// The attribute starts at 0.25, a value no row expects, so both the change and its undo can be
// seen. The drag to (5, 5) in between must leave no trace: the last point decides the value, and
// the whole gesture is one step.
TEST_P(LeafTest, SetsTheShapeFromThePointerAsOneReshapeStep) {
    LeafCase const c = GetParam();
    NodeFacade facade(child);
    facade.SetDouble(c.attribute, 0.25);
    undo.RemoveAllActions();
    std::unique_ptr<MapItemPart> part = MakeMapItemPart(ItemPartCode{c.code}, ViewOf(a));
    part->MouseDown(At(platform::EventType::LeftMouseDown, c.to));
    EXPECT_EQ(a->Tracking(), c.code);
    part->MouseDragged(At(platform::EventType::LeftMouseDragged, QPointF(5, 5)));
    part->MouseDragged(At(platform::EventType::LeftMouseDragged, c.to));
    part->MouseUp(At(platform::EventType::LeftMouseUp, c.to));
    undo.CloseGroup();
    EXPECT_EQ(a->Tracking(), 0);
    EXPECT_DOUBLE_EQ(facade.GetDouble(c.attribute), c.expected);
    ASSERT_EQ(undo.UndoCount(), 1u);
    EXPECT_EQ(undo.UndoActionName(), "Reshape");
    undo.Undo();
    EXPECT_DOUBLE_EQ(facade.GetDouble(c.attribute), 0.25);
}

// Bend runs from -1 at the body's top to 1 at its bottom: y 50 of 100 gives 2 * 50 / 100 - 1 = 0,
// and points beyond the ends are clamped. The part coded 35 sets two attributes from one pointer,
// Base from x and Tip from y. The 0.3 is written as a float widened to double, which is not equal
// to 0.3 as a double.
INSTANTIATE_TEST_SUITE_P(
    Table, LeafTest,
    ::testing::Values(LeafCase{"BendTop", 34, QPointF(0, 0), "Bend", -1},
                      LeafCase{"BendMiddle", 34, QPointF(0, 50), "Bend", 0},
                      LeafCase{"BendBottom", 34, QPointF(0, 100), "Bend", 1},
                      LeafCase{"BendAboveClamps", 34, QPointF(0, -40), "Bend", -1},
                      LeafCase{"BendBelowClamps", 34, QPointF(0, 160), "Bend", 1},
                      LeafCase{"Base", 35, QPointF(16, 110), "Base", static_cast<double>(0.3f)},
                      LeafCase{"Tip", 35, QPointF(16, 110), "Tip", 0.5},
                      LeafCase{"BaseClampsLow", 35, QPointF(0, 110), "Base", 0},
                      LeafCase{"TipClampsHigh", 35, QPointF(16, 150), "Tip", 1}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(SmallPartsTest, ABodyWithoutHeightWritesNoBend) {
    NodeFacade(child).SetDouble("Bend", 0.25);
    ViewOf(a)->SetItemFrame(SRect(10, 10, 210, 10));
    // The bend is the pointer's share of the body's height, which does not exist when the height
    // is 0. The part must then write nothing, not even a clamped value, and record no step.
    ASSERT_EQ(ViewOf(a)->BodyRect().Height(), 0.0);
    undo.RemoveAllActions();
    std::unique_ptr<MapItemPart> part = MakeMapItemPart(ItemPartCode{34}, ViewOf(a));
    part->MouseDown(At(platform::EventType::LeftMouseDown, QPointF(0, 0)));
    part->MouseDragged(At(platform::EventType::LeftMouseDragged, QPointF(0, 30)));
    part->MouseUp(At(platform::EventType::LeftMouseUp, QPointF(0, 30)));
    undo.CloseGroup();
    EXPECT_DOUBLE_EQ(NodeFacade(child).GetDouble("Bend"), 0.25);
    EXPECT_EQ(undo.UndoCount(), 0u);
}

TEST_F(SmallPartsTest, TheDirectionFlipsOnlyWhenReleasedOnItsWidget) {
    QPointF const on(186, 110);
    QPointF const off(100, 50);
    struct Row {
        std::vector<QPointF> drags;
        QPointF release;
        bool flipped;
    };
    // The rows are a click, a drag off the widget with the release there, and a drag off and back
    // on. Only where the pointer is at the end matters, so leaving the widget for a while does not
    // spoil the click.
    for (Row const& row : {Row{{}, on, true}, Row{{off}, off, false}, Row{{off, on}, on, true}}) {
        NodeFacade(child).SetBoolean("Direction", false);
        undo.RemoveAllActions();
        std::unique_ptr<MapItemPart> part = MakeMapItemPart(ItemPartCode{36}, ViewOf(a));
        part->MouseDown(At(platform::EventType::LeftMouseDown, on));
        for (QPointF const at : row.drags) {
            part->MouseDragged(At(platform::EventType::LeftMouseDragged, at));
        }
        // Tracking follows the pointer during the drag: it is 36 while the pointer is over the
        // widget and 0 once it has left, and it comes back on return.
        EXPECT_EQ(a->Tracking(), row.flipped ? 36 : 0);
        part->MouseUp(At(platform::EventType::LeftMouseUp, row.release));
        undo.CloseGroup();
        EXPECT_EQ(NodeFacade(child).GetBoolean("Direction"), row.flipped);
        EXPECT_EQ(undo.UndoCount(), row.flipped ? 1u : 0u);
        if (row.flipped) {
            EXPECT_EQ(undo.UndoActionName(), "Change Direction");
        }
        EXPECT_EQ(a->Tracking(), 0);
    }
}

// --- The guides at the release ---

TEST_F(MapDragTest, ADragTurnsTheGuidesOnAndTheReleaseSnapsBeforeTurningThemOff) {
    std::vector<std::string> log;
    auto made = std::make_unique<GuidesLog>(map, &log);
    // The map takes ownership of the guides on the next line, so a plain pointer is kept to ask
    // them later whether they are on.
    GuidesLog* guides = made.get();
    test::PlxMapTestApi(*map).SetGuides(std::move(made));
    Press(a, QPointF(10, 5));
    // The press alone leaves the guides off; the first drag step turns them on, and the release
    // turns them off again.
    EXPECT_FALSE(guides->Enabled());
    DragTo(a, WindowAt(SPoint(4, 7)));
    EXPECT_TRUE(guides->Enabled());
    ReleaseAt(a, WindowAt(SPoint(4, 7)));
    undo.CloseGroup();
    EXPECT_FALSE(guides->Enabled());
    // There is one snap in the whole gesture, made by the release while the guides were still on.
    // Turning them off first would have logged the other text.
    EXPECT_EQ(log, std::vector<std::string>{"snap while on"});
    EXPECT_EQ(Position(child), SPoint(7, 8));
    // The snapped place belongs to the same Move step as the drag, so a single undo goes back past
    // both.
    ASSERT_EQ(undo.UndoCount(), 1u);
    undo.Undo();
    EXPECT_EQ(Position(child), SPoint(1, 1));
}

struct HandleSnapCase {
    char const* name;
    int code;
    std::vector<std::string> asked;
};

class HandleSnapTest : public MapDragTest, public ::testing::WithParamInterface<HandleSnapCase> {};

// A corner handle snaps its two edges, the left or right one first; then the guides reset.
TEST_P(HandleSnapTest, TheReleaseSnapsTheHandlesEdgesInOrder) {
    std::vector<std::string> log;
    test::PlxMapTestApi(*map).SetGuides(std::make_unique<GuidesLog>(map, &log));
    std::unique_ptr<MapItemPart> part = MakeMapItemPart(ItemPartCode{GetParam().code}, ViewOf(a));
    auto event = [&](platform::EventType type, SPoint const& at) {
        return platform::PEvent::Mouse(type, window.get(), WindowAt(at), 1, kNone);
    };
    // The handle is pressed and dragged before the release because a release without a drag asks
    // for no snap, as the test of a handle pressed and released shows.
    part->MouseDown(event(platform::EventType::LeftMouseDown, SPoint(3, 3)));
    part->MouseDragged(event(platform::EventType::LeftMouseDragged, SPoint(3.5, 3.5)));
    part->MouseUp(event(platform::EventType::LeftMouseUp, SPoint(3.5, 3.5)));
    EXPECT_EQ(log, GetParam().asked);
}

// The expected lists are compared whole, so they also say that an edge handle asks for its own
// edge only and that the reset comes last and once. None of the drag steps asks for a snap.
INSTANTIATE_TEST_SUITE_P(
    Table, HandleSnapTest,
    ::testing::Values(HandleSnapCase{"BottomLeft", 7, {"left", "bottom", "reset"}},
                      HandleSnapCase{"TopRight", 3, {"right", "top", "reset"}},
                      HandleSnapCase{"TopLeft", 1, {"left", "top", "reset"}},
                      HandleSnapCase{"BottomRight", 5, {"right", "bottom", "reset"}},
                      HandleSnapCase{"Left", 8, {"left", "reset"}},
                      HandleSnapCase{"Bottom", 6, {"bottom", "reset"}}),
    [](auto const& info) { return std::string(info.param.name); });

}  // namespace parts
}  // namespace plx
