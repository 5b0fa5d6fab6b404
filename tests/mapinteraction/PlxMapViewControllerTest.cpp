// The map view controller: its commands found by name and validated, the document marked changed
// only by a command that changed it, selection recorded for undo, and the commands' view of a
// controller that has gone.

#include <gtest/gtest.h>

#include <QAction>

#include <functional>
#include <memory>
#include <string>

#include "document/PlxDocument.h"
#include "mapinteraction/ControllerKit.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapinteraction/PlxMapViewControllerCommands.h"
#include "mapview/MapTestKit.h"
#include "mapview/PlxMapSelector.h"
#include "mapview/PlxNodeQuadTree.h"
#include "model/NodeFacade.h"
#include "platform/core/UndoManager.h"

namespace plx {
namespace {

// A command of a family not listed yet: it runs what the case gives it.
class ScriptedCommand : public PlxMapViewControllerAction {
public:
    ScriptedCommand(Actionable* controller, std::string selector, std::function<void()> run)
        : PlxMapViewControllerAction(controller),
          selector_(std::move(selector)),
          run_(std::move(run)) {}
    std::string_view SelectorString() const override { return selector_; }
    void Do(QObject*) override {
        if (run_) run_();
    }

private:
    std::string selector_;
    std::function<void()> run_;
};

using controllerkit::ControllerFixture;

TEST_F(ControllerFixture, JoinsTheChainRightAfterTheViewAndAnswersItsCommandsThere) {
    EXPECT_EQ(map->ViewController(), ours.get());
    EXPECT_EQ(map->NextResponder(), ours.get());
    Show(container);
    EXPECT_EQ(map->TargetForAction("createNote:"), ours.get());
    EXPECT_EQ(map->TargetForAction("noSuchCommand:"), nullptr);
    std::size_t const before = Children(container);
    EXPECT_TRUE(map->TryToPerform("createNote:", nullptr));
    EXPECT_EQ(Children(container), before + 1);
}

TEST_F(ControllerFixture, ListsTheRegisteredCommandsOnceInTheirOrder) {
    RegisterMapViewCommands();
    RegisterMapViewCommands();
    // The whole order is checked by CommandRegistryTest.
    std::vector<std::string> names;
    for (auto const& entry : MapViewCommandClasses()) names.push_back(entry.selector);
    for (char const* built : {"createNote:", "editName:", "editSummaryTable:"})
        EXPECT_EQ(std::count(names.begin(), names.end(), built), 1) << built;
    EXPECT_NE(dynamic_cast<PlxMapViewControllerCreateNote*>(ours->CommandFor("createNote:")),
              nullptr);
    EXPECT_NE(dynamic_cast<PlxMapViewControllerEditName*>(ours->CommandFor("editName:")), nullptr);
    // Handled by the controller itself: no command.
    EXPECT_EQ(ours->CommandFor("becomeMap:"), nullptr);
    // A base with no action of its own is never listed.
    RegisterMapViewCommand(
        {"", [](Actionable* c) { return std::make_unique<PlxMapViewControllerAction>(c); }});
    EXPECT_EQ(MapViewCommandClasses().size(), names.size());
}

// Validation: nothing while no container is shown; then the command's own answer, and yes for
// actions the controller has no command for.
struct ValidationCase {
    char const* name;
    char const* action;
    bool shown;
    bool selected;
    bool enabled;
};

class ControllerValidation : public ControllerFixture,
                             public ::testing::WithParamInterface<ValidationCase> {};

TEST_P(ControllerValidation, EnablesTheItem) {
    ValidationCase const& c = GetParam();
    if (c.shown) Show(container);
    if (c.selected) map->Selector().Select(child);
    QAction item;
    platform::Responder::SetActionName(item, c.action);
    EXPECT_EQ(ours->ValidateMenuItem(item), c.enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Items, ControllerValidation,
    ::testing::Values(ValidationCase{"CreateWithoutContainer", "createNote:", false, false, false},
                      ValidationCase{"SwitchWithoutContainer", "becomeMap:", false, false, false},
                      ValidationCase{"EditWithoutContainer", "editName:", false, true, false},
                      ValidationCase{"Create", "createNote:", true, false, true},
                      ValidationCase{"EditWithoutSelection", "editName:", true, false, false},
                      ValidationCase{"EditWithSelection", "editName:", true, true, true},
                      ValidationCase{"SwitchView", "becomeMap:", true, false, true}),
    [](auto const& info) { return std::string(info.param.name); });

// Dispatch marks the document changed only when the command changed it. This departs from
// marking after every command: copying, selection moves, no-ops and unknown actions would make
// an unchanged document ask to be saved.
enum class Script { kNothing, kSelectOnly, kSelectAndFile, kFileOnly, kNone };
struct DispatchCase {
    char const* name;
    char const* action;
    Script script;
    bool changed;
    char const* undoName;
};

class ControllerDispatch : public ControllerFixture,
                           public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(ControllerDispatch, MarksTheDocumentOnlyForAChange) {
    DispatchCase const& c = GetParam();
    Show(container);
    std::function<void()> run;
    auto file = [this] {
        undo.RegisterUndo([](platform::UndoManager::Argument const&) {}, nullptr);
        undo.SetActionName("Edit");
    };
    switch (c.script) {
        case Script::kNothing:
            run = [] {};
            break;
        case Script::kSelectOnly:
            run = [this] { ours->Select(child); };
            break;
        case Script::kSelectAndFile:
            run = [this, file] {
                ours->Select(child);
                file();
            };
            break;
        case Script::kFileOnly:
            run = file;
            break;
        case Script::kNone:
            break;
    }
    if (c.script != Script::kNone)
        ours->AddCommand(std::make_unique<ScriptedCommand>(ours.get(), c.action, run));
    ours->SetUsingContextualMenu(true);
    int const count = owner->ChangeCount();
    ours->Dispatch(c.action, nullptr);
    EXPECT_EQ(owner->ChangeCount() != count, c.changed);
    EXPECT_FALSE(ours->UsingContextualMenu());
    EXPECT_EQ(undo.UndoActionName(), c.undoName);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ControllerDispatch,
    ::testing::Values(
        DispatchCase{"CreateNote", "createNote:", Script::kNone, true, "Create note"},
        DispatchCase{"EditNameWithoutSelection", "editName:", Script::kNone, false, ""},
        DispatchCase{"Unknown", "noSuchCommand:", Script::kNone, false, ""},
        DispatchCase{"NoOp", "testNothing:", Script::kNothing, false, ""},
        DispatchCase{"SelectionMove", "testSelect:", Script::kSelectOnly, false, "Select"},
        DispatchCase{"SelectThenEdit", "testSelectEdit:", Script::kSelectAndFile, true, "Edit"},
        DispatchCase{"Edit", "testEdit:", Script::kFileOnly, true, "Edit"}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(ControllerFixture, CreateNoteIsOneUndoableStep) {
    Show(container);
    std::size_t const before = Children(container);
    ours->Dispatch("createNote:", nullptr);
    EXPECT_EQ(Children(container), before + 1);
    undo.Undo();
    EXPECT_EQ(Children(container), before);
}

// After a layout pass the map's note index holds the shown container's notes where they are
// now, for the guides to search.
TEST_F(ControllerFixture, ALayoutPassRebuildsTheMapsNoteIndex) {
    Show(container);
    ours->DidUpdateLayout();
    ASSERT_NE(map->QuadTree(), nullptr);
    EXPECT_EQ(map->QuadTree()->IndexedParent(), container);
    NodeFacade(child).SetDouble("Xpos", 40);
    ours->DidUpdateLayout();
    SRect around(39, 0, 42, 3);
    EXPECT_EQ(map->QuadTree()->NodesThatOverlap(around), NodeVector(child));
}

// A new note is told to the controller: the view selects it without an undo step of its own
// (the Undo item keeps the creation's name), and the next note goes half a unit to its right.
TEST_F(ControllerFixture, ANewNoteMovesTheNextPlaceToItsRight) {
    Show(container);
    Node* made = Make("made", container, 2, 3);
    made->SetDouble("Width", 4);
    ours->SetMenuPos(std::nullopt);
    ours->DidCreate(made, false);
    ASSERT_TRUE(ours->MenuPos().has_value());
    EXPECT_DOUBLE_EQ(ours->MenuPos()->x, 6.5);
    EXPECT_DOUBLE_EQ(ours->MenuPos()->y, 3);
    EXPECT_EQ(ours->SelectedNote(), made);
    EXPECT_FALSE(undo.CanUndo());
    // From a clicked point, the same gap from that point.
    ours->SetMenuPos(SPoint(10, 1));
    ours->DidCreate(made, false);
    EXPECT_DOUBLE_EQ(ours->MenuPos()->x, 14.5);
    EXPECT_DOUBLE_EQ(ours->MenuPos()->y, 1);
    ours->DidCreate(nullptr, true);  // nothing
    EXPECT_DOUBLE_EQ(ours->MenuPos()->x, 14.5);
}

TEST_F(ControllerFixture, CreateNoteDoesNothingWithoutAContainerThatTakesNotes) {
    ours->Dispatch("createNote:", nullptr);  // nothing shown
    EXPECT_FALSE(undo.CanUndo());
}

// Selecting records "Select" unless the selection stays the same; extending adds the note.
struct SelectCase {
    char const* name;
    bool childSelectedFirst;
    Extend extend;
    bool filed;
    std::size_t selectedAfter;
};

class ControllerSelect : public ControllerFixture,
                         public ::testing::WithParamInterface<SelectCase> {};

TEST_P(ControllerSelect, RecordsTheChange) {
    SelectCase const& c = GetParam();
    Show(container);
    Node* more = Make("more", container, 5, 5);
    if (c.childSelectedFirst) map->Selector().Select(child);
    ours->Select(c.extend == Extend::kYes ? more : child, c.extend);
    EXPECT_EQ(undo.CanUndo(), c.filed);
    if (c.filed) EXPECT_EQ(undo.UndoActionName(), "Select");
    EXPECT_EQ(ours->SelectedNotes().size(), c.selectedAfter);
    if (c.filed) {
        undo.Undo();
        EXPECT_EQ(undo.RedoActionName(), "Select");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ControllerSelect,
                         ::testing::Values(SelectCase{"FromNothing", false, Extend::kNo, true, 1},
                                           SelectCase{"AlreadyTheOnlyOne", true, Extend::kNo, false,
                                                      1},
                                           SelectCase{"Extend", true, Extend::kYes, true, 2}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST_F(ControllerFixture, CommandsOfAControllerThatHasGoneAnswerEmpty) {
    Show(container);
    map->Selector().Select(child);
    PlxMapViewControllerEditName command(ours.get());
    EXPECT_TRUE(command.HasSelection());
    EXPECT_FALSE(command.HasMultipleSelection());
    ours.reset();
    EXPECT_EQ(command.Controller(), nullptr);
    EXPECT_TRUE(command.SelectedNotes().empty());
    EXPECT_FALSE(command.HasSelection());
    EXPECT_FALSE(command.IsReader());
    EXPECT_EQ(command.MapView(), nullptr);
    command.Do(nullptr);  // nothing to edit, nothing to crash on
    // The view no longer refers to it.
    EXPECT_EQ(map->ViewController(), nullptr);
}

TEST_F(ControllerFixture, WithoutAViewUndoGoesToAPrivateManager) {
    PlxMapViewController alone(PlxMapViewController::Made::kForTest);
    EXPECT_TRUE(alone.IsTest());
    platform::UndoManager* first = alone.UndoManager();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, &undo);
    EXPECT_EQ(alone.UndoManager(), first);
    EXPECT_EQ(ours->UndoManager(), &undo);
}

}  // namespace
}  // namespace plx
