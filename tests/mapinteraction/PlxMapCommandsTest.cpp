// The map's command layer with the real controller behind it: requests pass to the controller's
// action of the same name, a new note is laid out, selected and shown, clicks wait for any
// popover to close, and the document keeps its recent searches.

#include <gtest/gtest.h>

#include <QObject>

#include <functional>
#include <memory>
#include <string>

#include "ControllerKit.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapview/MapTestKit.h"
#include "mapview/PlxMapCommands.h"
#include "mapview/PlxMapSelector.h"
#include "model/NodeFacade.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/Popover.h"

namespace plx {
namespace mapcommands {

class CommandsFixture : public controllerkit::ControllerMapFixture {
protected:
    void SetUp() override {
        controllerkit::ControllerMapFixture::SetUp();
        Show(container);
    }
    PlxMapCommands& Commands() { return map->Commands(); }
};

struct ForwardCase {
    char const* selector;
    std::function<void(PlxMapCommands&, QObject*)> call;
};

class CommandsForward : public CommandsFixture,
                        public ::testing::WithParamInterface<ForwardCase> {};

TEST_P(CommandsForward, ReachesTheControllersActionWithTheSender) {
    ForwardCase const& c = GetParam();
    QObject sender;
    std::vector<QObject*> got;
    ours->SetAction(c.selector, [&](QObject* s) { got.push_back(s); });
    c.call(Commands(), &sender);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], c.selector == std::string("cancelOperation:") ? nullptr : &sender);
    // Without a controller nothing happens.
    ours->SetMapView(nullptr);
    c.call(Commands(), &sender);
    EXPECT_EQ(got.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Forwards, CommandsForward,
    ::testing::Values(
        ForwardCase{"delete:", [](PlxMapCommands& m, QObject* s) { m.Delete(s); }},
        ForwardCase{"deleteForward:", [](PlxMapCommands& m, QObject* s) { m.DeleteForward(s); }},
        ForwardCase{"changeSettings:", [](PlxMapCommands& m, QObject* s) { m.ChangeSettings(s); }},
        ForwardCase{"applyStamp:", [](PlxMapCommands& m, QObject* s) { m.ApplyStamp(s); }},
        ForwardCase{"roadmap:", [](PlxMapCommands& m, QObject* s) { m.Roadmap(s); }},
        ForwardCase{"browseLinks:", [](PlxMapCommands& m, QObject* s) { m.BrowseLinks(s); }},
        ForwardCase{"exportHTML:", [](PlxMapCommands& m, QObject* s) { m.ExportHTML(s); }},
        ForwardCase{"exportOutline:", [](PlxMapCommands& m, QObject* s) { m.ExportOutline(s); }},
        ForwardCase{"exportDocumentRTF:",
                    [](PlxMapCommands& m, QObject* s) { m.ExportDocumentRTF(s); }},
        ForwardCase{"textWindow:", [](PlxMapCommands& m, QObject* s) { m.TextWindow(s); }},
        ForwardCase{"hideKeyAttributes:",
                    [](PlxMapCommands& m, QObject* s) { m.HideKeyAttributes(s); }},
        ForwardCase{"exportNote:", [](PlxMapCommands& m, QObject* s) { m.ExportNote(s); }},
        ForwardCase{"coverPage:", [](PlxMapCommands& m, QObject* s) { m.CoverPage(s); }},
        ForwardCase{"navigateBack:", [](PlxMapCommands& m, QObject* s) { m.NavigateBack(s); }},
        ForwardCase{"navigateForward:",
                    [](PlxMapCommands& m, QObject* s) { m.NavigateForward(s); }},
        ForwardCase{"cancelOperation:", [](PlxMapCommands& m, QObject*) { m.CancelOperation(); }}),
    [](auto const& info) {
        std::string name = info.param.selector;
        name.pop_back();
        return name;
    });

// The field keys' requests go to the outline commands of the controller.
TEST_F(CommandsFixture, FieldKeysReachTheirActions) {
    std::vector<std::string> got;
    for (char const* name :
         {"indentSelectedNotes:", "outdentSelectedNotes:", "nextColumn:", "previousColumn:"})
        ours->SetAction(name, [&got, name](QObject*) { got.push_back(name); });
    Commands().Indent(nullptr);
    Commands().Outdent(nullptr);
    Commands().NextColumn(nullptr);
    Commands().PreviousColumn(nullptr);
    EXPECT_EQ(got, (std::vector<std::string>{"indentSelectedNotes:", "outdentSelectedNotes:",
                                             "nextColumn:", "previousColumn:"}));
}

// After a note is made it is laid out at once, then selected and shown; no undo step of its own.
TEST_F(CommandsFixture, ANewNoteIsLaidOutSelectedAndShown) {
    Node* made = Make("made", container, 2, 2);
    log.clear();
    Commands().DidCreate(made);
    EXPECT_EQ(map->Selector().SelectedNote(), made);
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_NE(map->InfoFor(made), nullptr);
    Commands().DidCreate(nullptr);  // nothing
    EXPECT_EQ(map->Selector().SelectedNote(), made);
}

// Clicks are ignored from the request until any popover closes, and only until then.
TEST_F(CommandsFixture, ClicksWaitForAnyPopoverToClose) {
    EXPECT_FALSE(Commands().IgnoreClicks());
    Commands().IgnoreMouseDuringPopover();
    EXPECT_TRUE(Commands().IgnoreClicks());
    int other = 0;
    platform::NotificationCenter::Default().Post(
        platform::Notification{"SomethingElse", &other, {}});
    EXPECT_TRUE(Commands().IgnoreClicks());
    platform::NotificationCenter::Default().Post(
        platform::Notification{platform::kPopoverDidClose, &other, {}});
    EXPECT_FALSE(Commands().IgnoreClicks());
    // A controller that has gone hears nothing more.
    Commands().IgnoreMouseDuringPopover();
    ours.reset();
    platform::NotificationCenter::Default().Post(
        platform::Notification{platform::kPopoverDidClose, &other, {}});
    EXPECT_FALSE(Commands().IgnoreClicks());
}

TEST_F(CommandsFixture, RecentSearchesAreTheDocuments) {
    EXPECT_TRUE(Commands().RecentSearches().empty());
    Commands().SetRecentSearches({"alpha", "beta"});
    EXPECT_EQ(Commands().RecentSearches(), (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_EQ(doc->RecentSearches(), (std::vector<std::string>{"alpha", "beta"}));
}

// Showing a container is a step: undo shows the one shown before, redo this one again.
TEST_F(CommandsFixture, FocusOnIsUndoneAndRedone) {
    Commands().FocusOn(child);
    EXPECT_EQ(map->Parent(), child);
    platform::UndoManager::EndEventGroups();
    ASSERT_TRUE(undo.CanUndo());
    undo.Undo();
    EXPECT_EQ(map->Parent(), container);
    ASSERT_TRUE(undo.CanRedo());
    undo.Redo();
    EXPECT_EQ(map->Parent(), child);
    Commands().FocusOn(nullptr);  // nothing
    EXPECT_EQ(map->Parent(), child);
}

TEST_F(CommandsFixture, DraggingGoesToTheController) {
    Commands().SetDragging(child);
    EXPECT_EQ(ours->Dragging(), child);
    EXPECT_EQ(Commands().Dragging(), child);
    Commands().SetDragging(nullptr);
    EXPECT_EQ(Commands().Dragging(), nullptr);
}

}  // namespace mapcommands
}  // namespace plx
