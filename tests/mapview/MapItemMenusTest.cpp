// The prototype menu of a note: its items, and choosing "none" or a prototype's name as one
// "Change prototype" step over the selected notes; the menu model shown as a QMenu; Get Info with
// no inspector installed; hover messages.

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include <string>
#include <vector>

#include "ItemInteractionKit.h"
#include "mapdraw/MapItemParts.h"
#include "mapview/InfoPopover.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/MapItemPart.h"
#include "mapview/PlxMapSelector.h"
#include "model/NodeFacade.h"
#include "model/NodeInheritance.h"
#include "model/NodeSelection.h"
#include "platform/qt/MenuMirror.h"
#include "platform/qt/PEvent.h"
#include "support/PlxMapTestApi.h"

namespace plx {
namespace itemmenus {

using mapkit::ItemBox;
using mapkit::ItemFixture;

// Flattens a QMenu into strings that can be compared in one go: a separator becomes "-", and a
// checked action gets " *" after its text. So the expected lists below test order, separators and
// check marks together.
std::vector<std::string> Titles(QMenu& menu) {
    std::vector<std::string> titles;
    for (QAction* action : menu.actions()) {
        titles.push_back(action->isSeparator()
                             ? "-"
                             : action->text().toStdString() + (action->isChecked() ? " *" : ""));
    }
    return titles;
}

class PrototypeMenuTest : public ItemFixture {
protected:
    // Of the three notes made under "other", "Plain" alone is left without IsPrototype. It is
    // there to be missing from the menu: were the list to take in ordinary notes, the exact
    // comparison of titles would fail.
    void SetUp() override {
        ItemFixture::SetUp();
        proto = Make("Proto", other);
        proto->SetBoolean("IsPrototype", true);
        base = Make("Base", other);
        base->SetBoolean("IsPrototype", true);
        Make("Plain", other);
        second = Make("second", container, 4, 4);
        a = Place(child, ItemBox(10, 10, 300, 300));
        Place(second, ItemBox(320, 10, 300, 300));
    }
    // Selects the notes, in the document.
    void SelectOnly(std::vector<Node*> const& notes) {
        // The first note replaces whatever was selected and the rest extend it, so nothing from
        // earlier stays selected. The list must not be empty, since its front is read unchecked.
        map->Selector().SelectNodes(NodeVector(notes.front()), Extend::kNo);
        for (std::size_t i = 1; i < notes.size(); ++i)
            map->Selector().Select(notes[i], Extend::kYes);
    }
    // Gives "none" for a note without a prototype, the same word as the menu's first item, so a
    // row of the choice table can be compared with it directly.
    std::string PrototypeOf(Node* note) const {
        Node* prototype = NodeInheritance(note).GetPrototype();
        return prototype ? prototype->Name() : "none";
    }

    Node* proto = nullptr;
    Node* base = nullptr;
    Node* second = nullptr;
    LayoutInfo* a = nullptr;
};

TEST_F(PrototypeMenuTest, ListsNoneThenThePrototypesWithTheCurrentChecked) {
    // Set before the menu is made, so that the check mark has to move off "none" and onto "Base".
    NodeInheritance(child).SetPrototype(base, false);
    MapItemController* controller = ControllerOf(a);
    ASSERT_NE(controller, nullptr);
    std::unique_ptr<ContextualMenu> menu = controller->CreatePrototypeMenu();
    // The mirror takes the model over, and "menu" is null from here on. Later changes to the model
    // therefore go through mirror.Model().
    platform::MenuMirror mirror(std::move(menu), {});
    EXPECT_EQ(Titles(mirror.Menu()), (std::vector<std::string>{"none", "-", "Proto", "Base *"}));
    // The mirror follows the model.
    mirror.Model().Add("Later");
    EXPECT_EQ(Titles(mirror.Menu()).back(), "Later");
}

struct ChoiceCase {
    char const* name;
    char const* chosen;
    char const* before;  // the prototype of both notes before
    char const* after;
};

// The fixture is not itself parameterised, so the parameter interface is mixed in here. The plain
// tests above and below keep using PrototypeMenuTest without a table.
class PrototypeChoiceTest : public PrototypeMenuTest,
                            public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(PrototypeChoiceTest, IsOneChangePrototypeStepOverTheSelection) {
    ChoiceCase const c = GetParam();
    // Only "Proto" is turned into a note here; any other word starts the notes with no prototype.
    // A new row beginning with "Base" would need this line extended, or its checks against
    // c.before would fail.
    Node* before = std::string(c.before) == "Proto" ? proto : nullptr;
    // The container gets the same starting prototype but is left out of the selection, so it shows
    // whether the change spreads beyond the selected notes.
    for (Node* note : {child, second, container}) NodeInheritance(note).SetPrototype(before, false);
    SelectOnly({child, second});
    // This is the controller of "child" alone. That "second" changes too shows that the choice
    // works on the selection and not just on the note pressed.
    MapItemController* controller = ControllerOf(a);
    ASSERT_NE(controller, nullptr);
    controller->ChoosePrototype(platform::PEvent::Mouse(platform::EventType::LeftMouseDown,
                                                        window.get(), QPointF(20, 20), 1,
                                                        platform::ModifierFlags::None));
    platform::MenuMirror* shown = controller->PrototypeMenuShown();
    ASSERT_NE(shown, nullptr);
    // The popup is put away before its actions are used; they stay in the menu and can still be
    // triggered while it is hidden.
    shown->Menu().hide();
    // Counted before the choice, so steps already on the stack don't matter to the difference
    // taken below.
    std::size_t const steps = undo.UndoCount();
    // Through the QMenu's own action, as a click on it would.
    for (QAction* action : shown->Menu().actions()) {
        if (action->text().toStdString() == c.chosen) action->trigger();
    }
    // The group is closed before counting, so that the choice stands as a finished step that can
    // be counted and undone.
    undo.CloseGroup();
    EXPECT_EQ(PrototypeOf(child), c.after);
    EXPECT_EQ(PrototypeOf(second), c.after);
    // Not selected: unchanged.
    EXPECT_EQ(PrototypeOf(container), c.before);
    // Two notes changed but one step is expected; the single Undo below must then bring both back.
    // It is an ASSERT because undoing would mean nothing if no step, or more than one, had been
    // recorded.
    ASSERT_EQ(undo.UndoCount() - steps, 1u);
    EXPECT_EQ(undo.UndoActionName(), "Change prototype");
    undo.Undo();
    EXPECT_EQ(PrototypeOf(child), c.before);
    EXPECT_EQ(PrototypeOf(second), c.before);
}

// In the last row, for instance, both notes start with Proto, "none" is triggered, and PrototypeOf
// then reads "none" for each; undoing gives "Proto" again. The row's name becomes part of the
// test's name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, PrototypeChoiceTest,
                         ::testing::Values(ChoiceCase{"NameSetsIt", "Base", "none", "Base"},
                                           ChoiceCase{"NameReplacesIt", "Base", "Proto", "Base"},
                                           ChoiceCase{"NoneRemovesIt", "none", "Proto", "none"}),
                         [](auto const& info) { return std::string(info.param.name); });

// A press on the prototype tab pops the menu up over the item view.
TEST_F(PrototypeMenuTest, PressingThePrototypeTabPopsTheMenuUp) {
    MapItemController* controller = ControllerOf(a);
    ASSERT_NE(controller, nullptr);
    MapItemView* view = controller->MapItem();
    std::unique_ptr<MapItemPart> tab = MakeMapItemPart(ItemPartCode::kPrototypeTab, view);
    // No menu before the press, so the one found afterwards must come from the tab.
    ASSERT_EQ(controller->PrototypeMenuShown(), nullptr);
    EXPECT_TRUE(
        tab->MouseDown(platform::PEvent::Mouse(platform::EventType::LeftMouseDown, window.get(),
                                               QPointF(20, 20), 1, platform::ModifierFlags::None)));
    ASSERT_NE(controller->PrototypeMenuShown(), nullptr);
    controller->PrototypeMenuShown()->Menu().hide();
    // The controller still holds the menu after it is hidden. "child" has no prototype in this
    // test, so the check mark is on "none".
    EXPECT_EQ(Titles(controller->PrototypeMenuShown()->Menu()).front(), "none *");
}

// No inspector installed: Get Info shows nothing and leaves the map's clicks alone; one that is
// installed is shown the note, next to its item view.
class RecordingInfo : public InfoPopover {
public:
    // Keeps a reference to the log, which must outlive this object; the fixture's commandLog is
    // the one passed in.
    explicit RecordingInfo(mapkit::Log& log) : log_(log) {}
    void ShowFor(Node* note, QWidget*) override {
        log_.push_back("info " + mapkit::Name(note));
    }
    bool PopoverShown() const override { return true; }

private:
    mapkit::Log& log_;
};

class IgnoringCommands : public mapkit::RecordingCommands {
public:
    using RecordingCommands::RecordingCommands;
    void IgnoreMouseDuringPopover() override { ignored = true; }
    bool ignored = false;
};

TEST_F(PrototypeMenuTest, GetInfoGoesToTheInstalledInspector) {
    // The raw pointer is taken before ownership moves to the map, so the flag can still be read
    // later. It is good only while the map keeps these commands.
    auto commands = std::make_unique<IgnoringCommands>(map, commandLog);
    IgnoringCommands* ignoring = commands.get();
    test::PlxMapTestApi(*map).SetCommands(std::move(commands));
    MapItemController* controller = ControllerOf(a);
    ASSERT_NE(controller, nullptr);
    controller->GetInfo();
    // The first half of the test: with no info factory set, the request leaves neither a log entry
    // nor the flag.
    EXPECT_TRUE(commandLog.empty());
    EXPECT_FALSE(ignoring->ignored);
    // Installing is done by setting a factory. The popover it makes writes to the fixture's log,
    // which is how its showing is seen here.
    test::PlxMapTestApi(*map).Services().info = [this] {
        return std::make_unique<RecordingInfo>(commandLog);
    };
    // Asked of the item view, as its menu does.
    controller->MapItem()->GetInfo();
    EXPECT_EQ(commandLog, mapkit::Log{"info child"});
    EXPECT_TRUE(ignoring->ignored);
}

TEST_F(PrototypeMenuTest, EnteringAndLeavingTheNoteShowAndHideItsHoverText) {
    MapItemView* view = ViewOf(a);
    ASSERT_NE(view, nullptr);
    view->MouseEntered(platform::PEvent::Tracking(platform::EventType::MouseEntered, window.get(),
                                                  QPointF(), view->TrackingArea(),
                                                  platform::ModifierFlags::None));
    view->MouseExited(platform::PEvent::Tracking(platform::EventType::MouseExited, window.get(),
                                                 QPointF(), view->TrackingArea(),
                                                 platform::ModifierFlags::None));
    // One exact comparison covers both messages and their order, and would also catch a message
    // sent twice.
    EXPECT_EQ(commandLog, (mapkit::Log{"hover child", "hide hover child"}));
}

}  // namespace itemmenus
}  // namespace plx
