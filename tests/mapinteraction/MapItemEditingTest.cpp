// Ending an in-place edit: an untitled, empty, selected new note is deleted again in the outline
// only, and that note alone. Deleting only that note departs from running the map's delete
// command, which would take every other selected note with it (pinned by OthersStaySelected).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mapinteraction/MapItemEditing.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapview/InfoPopover.h"
#include "mapview/ItemInteractionKit.h"
#include "model/NodeFacade.h"
#include "model/NodeSelection.h"
#include "model/NodeText.h"
#include "platform/core/MainQueue.h"
#include "support/PlxMapTestApi.h"

namespace plx {
namespace itemediting {

using mapkit::ItemBox;

enum class View { kMap, kOutline };
enum class Named { kNo, kYes };
enum class Selected { kNo, kYes };
enum class Text { kNo, kYes };
enum class Children { kNo, kYes };

struct AutoDeleteCase {
    char const* name;
    View view;
    Named named;
    Selected selected;
    Text text;
    Children children;
    bool deleted;
};

class EditingFixture : public mapkit::ItemFixture {
protected:
    void SetUp() override {
        mapkit::ItemFixture::SetUp();
        MapItemEditing::Provide(test::PlxMapTestApi(*map).Services());
    }
    static MapItemEditing* EditingOf(LayoutInfo* info) {
        MapItemView* view = ViewOf(info);
        return view ? dynamic_cast<MapItemEditing*>(view->GetEditing()) : nullptr;
    }
};

class AutoDelete : public EditingFixture, public ::testing::WithParamInterface<AutoDeleteCase> {};

TEST_P(AutoDelete, EndingTheNameEdit) {
    AutoDeleteCase const& c = GetParam();
    if (c.view == View::kOutline) map->BeOutline();
    Node* note = Make(c.named == Named::kYes ? "named" : "", container, 3, 3);
    if (c.text == Text::kYes) NodeText(note).SetText("some text");
    if (c.children == Children::kYes) Make("inside", note);
    // Another note is selected too; it never goes with this one.
    NodeSelection(child).Select();
    if (c.selected == Selected::kYes) NodeSelection(note).Select(true);
    LayoutInfo* info = Place(note, ItemBox(10, 10, 120, 40));
    MapItemEditing* editing = EditingOf(info);
    ASSERT_NE(editing, nullptr);
    EXPECT_EQ(editing->ShouldBeAutoDeleted(), c.deleted);
    editing->SetEditingName(true);
    EXPECT_TRUE(editing->IsEditing());
    editing->Edited();
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(!map->DocumentHolds(note), c.deleted);
    EXPECT_TRUE(map->DocumentHolds(child));
    EXPECT_TRUE(NodeSelection(child).IsSelected());
    if (c.deleted) {
        platform::UndoManager::EndEventGroups();
        EXPECT_EQ(undo.UndoActionName(), "Delete");
        undo.Undo();
        EXPECT_TRUE(map->DocumentHolds(note));
    } else {
        EXPECT_FALSE(editing->IsEditing());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoDelete,
    ::testing::Values(AutoDeleteCase{"EmptyNewNoteInTheOutline", View::kOutline, Named::kNo,
                                     Selected::kYes, Text::kNo, Children::kNo, true},
                      AutoDeleteCase{"OnAMapItStays", View::kMap, Named::kNo, Selected::kYes,
                                     Text::kNo, Children::kNo, false},
                      AutoDeleteCase{"ANameKeepsIt", View::kOutline, Named::kYes, Selected::kYes,
                                     Text::kNo, Children::kNo, false},
                      AutoDeleteCase{"NotSelected", View::kOutline, Named::kNo, Selected::kNo,
                                     Text::kNo, Children::kNo, false},
                      AutoDeleteCase{"WithText", View::kOutline, Named::kNo, Selected::kYes,
                                     Text::kYes, Children::kNo, false},
                      AutoDeleteCase{"WithChildren", View::kOutline, Named::kNo, Selected::kYes,
                                     Text::kNo, Children::kYes, false}),
    [](auto const& info) { return std::string(info.param.name); });

// Escape on an empty new note in the outline deletes it once: one "Delete" step brings it back.
TEST_F(EditingFixture, EscapeOnAnEmptyNewNoteInTheOutlineIsOneDeleteStep) {
    map->BeOutline();
    Node* note = Make("", container, 3, 3);
    NodeSelection(note).Select();
    LayoutInfo* info = Place(note, ItemBox(10, 10, 120, 40));
    ControllerOf(info)->BeginEditingName();
    ControllerOf(info)->CancelOperation();
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_FALSE(map->DocumentHolds(note));
    platform::UndoManager::EndEventGroups();
    EXPECT_EQ(undo.UndoActionName(), "Delete");
    undo.Undo();
    EXPECT_TRUE(map->DocumentHolds(note));
    EXPECT_FALSE(undo.CanUndo());
}

// What the agent editor's popover was asked.
class RecordingInfo : public InfoPopover {
public:
    explicit RecordingInfo(std::vector<std::string>& log) : log_(log) {}
    void ShowFor(Node* note, QWidget*) override {
        log_.push_back("show " + NodeFacade(note).Name());
    }
    void EditAgent() override { log_.push_back("edit agent"); }

private:
    std::vector<std::string>& log_;
};

// The agent editor opens on the note's Get Info, and map clicks wait until a popover closes.
TEST_F(EditingFixture, TheAgentEditorOpensOnTheNotesInfo) {
    std::vector<std::string> asked;
    test::PlxMapTestApi(*map).Services().info = [&asked] {
        return std::make_unique<RecordingInfo>(asked);
    };
    PlxMapViewController ours(PlxMapViewController::Made::kForTest);
    ours.SetMapView(map);
    Node* note = Make("agent", container, 3, 3);
    LayoutInfo* info = Place(note, ItemBox(10, 10, 120, 40));
    MapItemEditing* editing = EditingOf(info);
    ASSERT_NE(editing, nullptr);
    editing->EditAgent();
    EXPECT_EQ(asked, (std::vector<std::string>{"show agent", "edit agent"}));
    EXPECT_TRUE(ours.IgnoreClicks());
    ours.SetMapView(nullptr);
}

TEST_F(EditingFixture, FlagsEndWithTheEditAndWithRecycling) {
    Node* note = Make("named", container, 3, 3);
    LayoutInfo* info = Place(note, ItemBox(10, 10, 120, 40));
    MapItemEditing* editing = EditingOf(info);
    ASSERT_NE(editing, nullptr);
    EXPECT_FALSE(editing->IsEditing());
    // Starting a name edit sets its flag.
    ControllerOf(info)->BeginEditingName();
    EXPECT_TRUE(editing->EditingName());
    editing->SetEditingCaption(true);
    editing->WillBeRecycled();
    EXPECT_FALSE(editing->IsEditing());
    editing->SetEditingColumn(true);
    editing->SetEditingSubtitle(true);
    editing->CloseEditor();
    EXPECT_FALSE(editing->IsEditing());
    // The newly-created mark goes with the first edit's end.
    note->NewlyCreated(true);
    editing->SetEditingName(true);
    editing->Edited();
    EXPECT_FALSE(info->NewlyCreated());
    EXPECT_FALSE(editing->IsEditing());
}

// An outline cell that records its clicks and answers whether its editing began.
class ClickedCell : public IColumnView {
public:
    ClickedCell(int column, std::vector<int>& clicks, bool begins)
        : column_(column), clicks_(clicks), begins_(begins) {}
    void SetNextKeyView(IKeyView*) override {}
    void RemoveFromSuperview() override {}
    bool DoClick() override {
        clicks_.push_back(column_);
        return begins_;
    }

private:
    int column_;
    std::vector<int>& clicks_;
    bool begins_;
};

// Editing a column clicks that column's cell, numbered from 1, and keeps whether its editing
// began (the next and previous column commands edit the first and the last); a column the row
// has no cell for is left alone.
TEST_F(EditingFixture, EditingAColumnClicksItsCellAndKeepsWhetherEditingBegan) {
    map->BeOutline();
    Node* row = Make("row", container, 3, 3);
    LayoutInfo* info = Place(row, ItemBox(10, 10, 120, 40));
    std::vector<int> clicks;
    for (int column = 1; column <= 3; ++column)
        info->AddColumnView(column, std::make_shared<ClickedCell>(column, clicks, column != 2));
    MapItemView* view = ViewOf(info);
    MapItemEditing* editing = EditingOf(info);
    ASSERT_TRUE(view && editing);
    view->EditColumn(3);
    EXPECT_EQ(clicks, std::vector<int>({3}));
    EXPECT_TRUE(editing->EditingColumn());
    view->EditColumn(2);
    EXPECT_FALSE(editing->EditingColumn()) << "the cell did not begin editing";
    view->EditColumn(1);
    EXPECT_EQ(clicks, std::vector<int>({3, 2, 1}));
    EXPECT_TRUE(editing->EditingColumn());
    view->EditColumn(4);
    view->EditColumn(0);
    EXPECT_EQ(clicks.size(), 3u);
}

}  // namespace itemediting
}  // namespace plx
