// Selecting by click through the item controller: the Shift and Command table, and when a
// "Select" undo step is recorded; and what the controller keeps across installation and pooling.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ItemInteractionKit.h"
#include "MapTestKit.h"
#include "drawing/paint/PlatformFont.h"
#include "drawing/paint/QtGeometry.h"
#include "mapdraw/MapItemParts.h"
#include "mapview/MapItemController.h"
#include "mapview/MapItemPart.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMapItemManager.h"
#include "mapview/PlxMapSelector.h"
#include "model/NodeFacade.h"
#include "model/NodeSelection.h"
#include "model/NodeVector.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/PEvent.h"
#include "support/PlxMapTestApi.h"
#include "widgets/PlxTextField.h"

namespace plx {
namespace {

using mapkit::MapFixture;

SRect Box(double x, double y, double w, double h) { return SRect(x, y, x + w, y + h); }

using mapkit::DocumentSelector;

// The plain policy drawn as the map draws notes: no title bar to press, a container's title on a
// line along its top above its interior, a leaf's title over all of it. A press in a container's
// interior hits no part.
class MapLikePolicy : public mapkit::PlainDrawingPolicy {
public:
    std::unique_ptr<DrawingPolicy> Clone() const override {
        return std::make_unique<MapLikePolicy>();
    }
    SRect TitleBarRect(LayoutInfo const*, SRect const&) const override { return NoRect(); }
    SRect TitleRect(LayoutInfo const* info, SRect const& rect) const override {
        if (!info || !NodeFacade(info->GetNode()).HasChildren()) return rect;
        return SRect(rect.Left(), rect.Top(), rect.Right(),
                     rect.Top() + HeightForTitle(info, rect));
    }
};

class MapItemControllerTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        DrawMapWith<MapLikePolicy>();
        second = Make("second", container, 2, 2);
        Show(container);
        map->SetUndoManager(&undo);
        test::PlxMapTestApi(*map).SetSelector(
            std::make_unique<DocumentSelector>(map, std::vector<Node*>{child, second}));
        // The program's parts, and notes wide and tall enough to keep a body inside the map's
        // margin.
        test::PlxMapTestApi(*map).Services().parts = &MakeMapItemPart;
        a = Place(child, Box(10, 10, 300, 300));
        b = Place(second, Box(320, 10, 300, 300));
        map->ItemManager().Install(a);
        map->ItemManager().Install(b);
    }
    void TearDown() override {
        map->SetUndoManager(nullptr);
        MapFixture::TearDown();
    }
    LayoutInfo* Place(Node* note, SRect const& frame) {
        return mapkit::InUseRecord(*map, note, frame);
    }
    static MapItemController* ControllerOf(LayoutInfo* info) { return mapkit::ControllerOf(info); }
    std::vector<std::string> Selected() const {
        std::vector<std::string> names;
        for (Node* note : map->Selector().SelectedNotes()) names.push_back(mapkit::Name(note));
        std::sort(names.begin(), names.end());
        return names;
    }

    platform::UndoManager undo;
    Node* second = nullptr;
    LayoutInfo* a = nullptr;
    LayoutInfo* b = nullptr;
};

enum class Before { kUnselected, kAlone, kWithOthers };

struct ClickCase {
    char const* name;
    ShiftHeld shift;
    CommandHeld command;
    Before before;
    std::vector<std::string> after;
    bool step;
};

class ClickSelectionTest : public MapItemControllerTest,
                           public ::testing::WithParamInterface<ClickCase> {
protected:
    void SelectBefore(Before before) {
        switch (before) {
            case Before::kUnselected:
                map->Selector().SelectNodes(NodeVector(second), Extend::kNo);
                break;
            case Before::kAlone:
                map->Selector().SelectNodes(NodeVector(child), Extend::kNo);
                break;
            case Before::kWithOthers:
                map->Selector().SelectNodes(NodeVector(child), Extend::kNo);
                map->Selector().Select(second, Extend::kYes);
                break;
        }
    }
};

TEST_P(ClickSelectionTest, SelectsByModifiersAndRecordsAStepOnlyForAChange) {
    ClickCase const c = GetParam();
    SelectBefore(c.before);
    std::size_t const steps = undo.UndoCount();
    MapItemController* controller = ControllerOf(a);
    ASSERT_NE(controller, nullptr);
    controller->SelectByClick(c.shift, c.command);
    undo.CloseGroup();
    EXPECT_EQ(Selected(), c.after);
    EXPECT_EQ(undo.UndoCount() - steps, c.step ? 1u : 0u);
    if (c.step) {
        EXPECT_EQ(undo.UndoActionName(), "Select");
    }
}

// The step a click files takes the selection back to what the click found, and forward again to
// what the click selected: the range of a Shift-click and the toggle of a Command-click, not the
// clicked note alone (whether a step is filed is still decided against the note alone).
TEST_P(ClickSelectionTest, UndoAndRedoGiveBackEachSideOfTheClick) {
    ClickCase const c = GetParam();
    if (!c.step) return;
    SelectBefore(c.before);
    std::vector<std::string> const before = Selected();
    ControllerOf(a)->SelectByClick(c.shift, c.command);
    undo.CloseGroup();
    ASSERT_TRUE(undo.CanUndo());
    undo.Undo();
    EXPECT_EQ(Selected(), before);
    ASSERT_TRUE(undo.CanRedo());
    undo.Redo();
    EXPECT_EQ(Selected(), c.after);
}

using Names = std::vector<std::string>;
constexpr auto kNo = ShiftHeld::kNo;
constexpr auto kShift = ShiftHeld::kYes;
constexpr auto kPlain = CommandHeld::kNo;
constexpr auto kCommand = CommandHeld::kYes;

INSTANTIATE_TEST_SUITE_P(
    Table, ClickSelectionTest,
    ::testing::Values(
        ClickCase{"PlainUnselected", kNo, kPlain, Before::kUnselected, Names{"child"}, true},
        ClickCase{"PlainAlone", kNo, kPlain, Before::kAlone, Names{"child"}, false},
        ClickCase{"PlainWithOthers", kNo, kPlain, Before::kWithOthers, Names{"child", "second"},
                  false},
        ClickCase{"ShiftUnselectedRanges", kShift, kPlain, Before::kUnselected,
                  Names{"child", "second"}, true},
        ClickCase{"ShiftAlone", kShift, kPlain, Before::kAlone, Names{"child"}, false},
        ClickCase{"ShiftWithOthers", kShift, kPlain, Before::kWithOthers, Names{"child", "second"},
                  false},
        ClickCase{"CommandUnselectedAdds", kNo, kCommand, Before::kUnselected,
                  Names{"child", "second"}, true},
        ClickCase{"CommandAloneTogglesWithoutStep", kNo, kCommand, Before::kAlone, Names{}, false},
        ClickCase{"CommandWithOthersToggles", kNo, kCommand, Before::kWithOthers, Names{"second"},
                  true},
        ClickCase{"BothUnselected", kShift, kCommand, Before::kUnselected, Names{"child"}, true},
        ClickCase{"BothAlone", kShift, kCommand, Before::kAlone, Names{"child"}, false},
        ClickCase{"BothWithOthersSelectsAlone", kShift, kCommand, Before::kWithOthers,
                  Names{"child"}, true}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(MapItemControllerTest, InstallationBindsAndPoolingForgetsRecordAndMap) {
    MapItemController* controller = ControllerOf(a);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Info(), a);
    EXPECT_EQ(controller->Map(), map);
    EXPECT_EQ(controller->MapItem()->Info(), a);
    EXPECT_EQ(controller->MapItem()->Controller(), controller);
    auto held = a->GetController();
    map->ItemManager().Recycle(a);
    EXPECT_EQ(controller->Info(), nullptr);
    EXPECT_EQ(controller->Map(), nullptr);
    EXPECT_EQ(controller->MapItem()->Info(), nullptr);
    // A pooled controller's click selects nothing.
    map->Selector().SelectNodes(NodeVector(second), Extend::kNo);
    controller->SelectByClick(ShiftHeld::kNo, CommandHeld::kNo);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"second"}));
}

TEST_F(MapItemControllerTest, AControllerMadeInCodeHasAViewOfTheFixedSize) {
    MapItemController controller;
    EXPECT_EQ(controller.MapItem()->Frame(), QRectF(0, 0, 300, 100));
    EXPECT_EQ(controller.Info(), nullptr);
}

}  // namespace
}  // namespace plx

namespace plx {
namespace {

// A click on the body, or on no part, goes to the body part: one click selects by the
// modifiers, a double click begins editing the name; the mouse-up ends the cycle.
struct BodyClick {
    char const* name;
    int clicks;
    platform::ModifierFlags modifiers;
    std::vector<std::string> selected;
    bool editing;
};

class BodyClickTest : public MapItemControllerTest,
                      public ::testing::WithParamInterface<BodyClick> {};

TEST_P(BodyClickTest, TheBodySelectsOrBeginsEditing) {
    BodyClick const c = GetParam();
    map->Selector().SelectNodes(NodeVector(second), Extend::kNo);
    MapItemView* view = ControllerOf(a)->MapItem();
    QPointF const inBody = ToQRectF(view->BodyRect()).center();
    QPointF const inWindow = view->ConvertToWindow(inBody);
    // The plain test policy hits no part: the body part is made for the occasion.
    ASSERT_EQ(Code(view->PartHitBy(ToSPoint(inBody))->PartCode()), 0);
    view->MouseDown(platform::PEvent::Mouse(platform::EventType::LeftMouseDown, window.get(),
                                            inWindow, c.clicks, c.modifiers));
    ASSERT_NE(view->DraggedPart(), nullptr);
    EXPECT_EQ(Code(view->DraggedPart()->PartCode()), 11);
    view->MouseUp(platform::PEvent::Mouse(platform::EventType::LeftMouseUp, window.get(), inWindow,
                                          c.clicks, c.modifiers));
    EXPECT_EQ(view->DraggedPart(), nullptr);
    EXPECT_EQ(Selected(), c.selected);
    bool const editing = platform::Responder::FirstResponder(window.get()) ==
                         static_cast<platform::Responder*>(view->NameField());
    EXPECT_EQ(editing, c.editing);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, BodyClickTest,
    ::testing::Values(
        BodyClick{"Plain", 1, platform::ModifierFlags::None, {"child"}, false},
        BodyClick{"Shift", 1, platform::ModifierFlags::Shift, {"child", "second"}, false},
        BodyClick{"Command", 1, platform::ModifierFlags::Command, {"child", "second"}, false},
        BodyClick{"Both",
                  1,
                  platform::ModifierFlags::Shift | platform::ModifierFlags::Command,
                  {"child"},
                  false}),
    [](auto const& info) { return std::string(info.param.name); });

// A view that goes between its press and its mouse-up ends the map's drag: the agents the drag
// suspended run again.
TEST_F(MapItemControllerTest, AViewGoneMidDragEndsTheDrag) {
    MapItemView* view = ControllerOf(b)->MapItem();
    QPointF const inWindow = view->ConvertToWindow(ToQRectF(view->BodyRect()).center());
    view->MouseDown(platform::PEvent::Mouse(platform::EventType::LeftMouseDown, window.get(),
                                            inWindow, 1, platform::ModifierFlags::None));
    ASSERT_NE(view->DraggedPart(), nullptr);
    map->DidBeginDrag();
    ASSERT_TRUE(map->DragSuspendsAgents());
    b->SetController(nullptr);  // the record lets go of its controller, and the view goes
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_FALSE(map->DragSuspendsAgents());
}

// A double click on the body opens a container's own map ("child" holds "grandchild"), and
// edits the name of a note without children.
struct BodyDoubleClick {
    char const* name;
    bool container;
    bool opens;
};

class BodyDoubleClickTest : public MapItemControllerTest,
                            public ::testing::WithParamInterface<BodyDoubleClick> {};

TEST_P(BodyDoubleClickTest, ADoubleClickOpensAContainerOrEditsAName) {
    BodyDoubleClick const c = GetParam();
    Node* note = c.container ? child : second;
    MapItemView* view = ControllerOf(c.container ? a : b)->MapItem();
    QPointF const inWindow = view->ConvertToWindow(ToQRectF(view->BodyRect()).center());
    view->MouseDown(platform::PEvent::Mouse(platform::EventType::LeftMouseDown, window.get(),
                                            inWindow, 2, platform::ModifierFlags::None));
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(map->Parent() == note, c.opens);
    if (!c.opens) {
        EXPECT_EQ(platform::Responder::FirstResponder(window.get()),
                  static_cast<platform::Responder*>(view->NameField()));
    }
}

INSTANTIATE_TEST_SUITE_P(Clicks, BodyDoubleClickTest,
                         ::testing::Values(BodyDoubleClick{"ContainerOpens", true, true},
                                           BodyDoubleClick{"LeafEditsTheName", false, false}),
                         [](auto const& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plx

namespace plx {
namespace {

// Committing a field: what is stored, whether one undo step is made and under which name, and
// whether editing ends (the item view takes the keyboard back).
enum class Field { kName, kSubtitle };

struct Commit {
    char const* name;
    Field field;
    std::string before;
    std::string typed;
    std::string stored;
    char const* step;  // none when no step
    bool ends;
};

class CommitTest : public MapItemControllerTest, public ::testing::WithParamInterface<Commit> {};

TEST_P(CommitTest, StoresTheFieldAsOneStep) {
    Commit const c = GetParam();
    char const* attribute = c.field == Field::kName ? "Name" : "Subtitle";
    a->SetString(attribute, c.before);
    MapItemController* controller = ControllerOf(a);
    MapItemView* view = controller->MapItem();
    PlxTextField* field = c.field == Field::kName ? view->NameField() : view->SubtitleField();
    field->SetEditable(true);
    ASSERT_TRUE(platform::Responder::MakeFirstResponder(window.get(), field));
    field->SetText(c.typed);
    std::size_t const steps = undo.UndoCount();
    controller->Edited(field);
    undo.CloseGroup();
    EXPECT_EQ(a->GetString(attribute), c.stored);
    EXPECT_EQ(undo.UndoCount() - steps, c.step ? 1u : 0u);
    if (c.step) {
        EXPECT_EQ(undo.UndoActionName(), c.step);
        undo.Undo();
        EXPECT_EQ(a->GetString(attribute), c.before);
    }
    bool const ended = platform::Responder::FirstResponder(window.get()) ==
                       static_cast<platform::Responder*>(view);
    EXPECT_EQ(ended, c.ends);
}

INSTANTIATE_TEST_SUITE_P(Fields, CommitTest,
                         ::testing::Values(Commit{"SameNameNothing", Field::kName, "alpha", "alpha",
                                                  "alpha", nullptr, false},
                                           Commit{"NameTrimmed", Field::kName, "alpha", " beta\n",
                                                  "beta", "Rename", false},
                                           Commit{"TrailingBlankStillAStep", Field::kName, "alpha",
                                                  "alpha ", "alpha", "Rename", false},
                                           Commit{"SubtitleKeepsBlanks", Field::kSubtitle, "",
                                                  "sub  ", "sub  ", "Change Subtitle", true},
                                           Commit{"SameSubtitleStillEnds", Field::kSubtitle, "sub",
                                                  "sub", "sub", nullptr, true}),
                         [](auto const& info) { return std::string(info.param.name); });

// The caption takes the size given to its text, scaled from the size it is drawn at; outside the
// undo step, never below 50, and not at all when the drawn size gives no scale.
TEST_F(MapItemControllerTest, TheCaptionTakesItsTextSize) {
    MapItemController* controller = ControllerOf(a);
    PlxTextField* caption = controller->MapItem()->CaptionField();
    struct Row {
        double captionSize;
        double pointSize;
    };
    for (Row row : {Row{100, 0}, Row{100, 1}, Row{0, 18}}) {
        SCOPED_TRACE(row.captionSize);
        a->SetDouble("CaptionSize", row.captionSize);
        a->SetString("Caption", "words");
        double const drawn = a->CaptionTextSize();
        double const pointSize = row.pointSize > 0 ? row.pointSize : drawn * 1.5;
        caption->SetFont(PlatformFont::Make("Helvetica", pointSize, false, false));
        caption->SetText("words");
        std::size_t const steps = undo.UndoCount();
        controller->Edited(caption);
        undo.CloseGroup();
        EXPECT_EQ(undo.UndoCount(), steps);
        double const taken = caption->Font()->font.pointSizeF();
        double const expected =
            drawn > 0 ? std::max(50.0, taken * row.captionSize / drawn) : row.captionSize;
        EXPECT_DOUBLE_EQ(a->GetDouble("CaptionSize"), expected);
        if (row.captionSize > 0 && row.pointSize == 0) {
            EXPECT_NEAR(expected, 150.0, 1.0);
        }
        if (row.pointSize == 1) {
            EXPECT_EQ(expected, 50.0);
        }
    }
    caption->SetText("other words");
    controller->Edited(caption);
    undo.CloseGroup();
    EXPECT_EQ(a->GetString("Caption"), "other words");
    EXPECT_EQ(undo.UndoActionName(), "Change Caption");
}

}  // namespace
}  // namespace plx

namespace plx {
namespace {

// A part that takes every click and counts the ends it is told of.
class CountingPart : public MapItemPart {
public:
    explicit CountingPart(int* ups) : MapItemPart(ItemPartCode{11}), ups_(ups) {}
    bool MouseDown(platform::PEvent const&) override { return true; }
    void MouseUp(platform::PEvent const&) override { ++*ups_; }

private:
    int* ups_;
};

// Departure: a view recycled in the middle of a click ends the click as its mouse-up would.
TEST_F(MapItemControllerTest, RecyclingInTheMiddleOfAClickEndsIt) {
    int ups = 0;
    test::PlxMapTestApi(*map).Services().parts = [&ups](ItemPartCode, MapItemView*) {
        return std::make_unique<CountingPart>(&ups);
    };
    MapItemView* view = ControllerOf(a)->MapItem();
    view->MouseDown(platform::PEvent::Mouse(platform::EventType::LeftMouseDown, window.get(),
                                            view->ConvertToWindow(QPointF(5, 5)), 1,
                                            platform::ModifierFlags::None));
    ASSERT_NE(view->DraggedPart(), nullptr);
    map->ItemManager().Recycle(a);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(view->DraggedPart(), nullptr);
}

}  // namespace
}  // namespace plx
