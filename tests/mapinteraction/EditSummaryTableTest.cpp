// "editSummaryTable:": the selected container's table is filed as one "Edit Table" step before
// its editor opens, so one undo takes back every edit made in the editor; a note that cannot
// have a summary table opens nothing and files nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "mapdraw/SummaryViewEditor.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapview/MapTestKit.h"
#include "model/NodeFacade.h"
#include "platform/core/UndoManager.h"
#include "support/WidgetApplication.h"

namespace plx {
namespace {

using mapkit::MapFixture;

// Joins a controller to the fixture's map and gives that map an undo manager owned by the test, so
// the name of the filed step and the effect of undoing it can be checked. The container is on show
// when a test begins.
class EditSummaryTableTest : public MapFixture {
protected:
    void SetUp() override {
        test::WidgetApplication();
        MapFixture::SetUp();
        map->SetUndoManager(&undo);
        controller = std::make_unique<PlxMapViewController>(PlxMapViewController::Made::kForTest);
        controller->SetMapView(map);
        Show(container);
    }
    // The order matters: the editor closes before the base teardown runs, the controller lets go
    // of the map before it is destroyed, and the map drops its pointer to the undo manager, which
    // is a member here and dies with the fixture.
    void TearDown() override {
        SummaryViewEditor::CloseCurrent();
        controller->SetMapView(nullptr);
        controller.reset();
        map->SetUndoManager(nullptr);
        undo.RemoveAllActions();
        MapFixture::TearDown();
    }
    void Choose(Node* note) {
        Record(note, true);
        controller->Select(note);
    }
    static std::string Written(Node* note, char const* attribute) {
        return NodeFacade(note).GetString(attribute);
    }

    platform::UndoManager undo;
    std::unique_ptr<PlxMapViewController> controller;
};

TEST_F(EditSummaryTableTest, OneUndoTakesBackEveryEditOfTheOpenEditor) {
    NodeFacade(child).Set("TableExpression", "$A");
    NodeFacade(child).Set("TableHeading", "HA");
    Choose(child);
    controller->Dispatch("editSummaryTable:", nullptr);
    EXPECT_EQ(undo.UndoActionName(), "Edit Table");
    SummaryViewEditor* editor = SummaryViewEditor::Current();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->Model(), nullptr);
    EXPECT_EQ(editor->Model()->node(), child);
    editor->SelectRow(0);
    editor->InsertColumn();
    editor->EditCell(1, SummaryColumn::kExpression, "$B+1");
    // The new column lands after the selected row 0, so its expression is edited as row 1. Columns
    // are joined by +'|'+ in the expression and by a bare | in the heading, and the compound $B+1
    // is stored in parentheses.
    EXPECT_EQ(Written(child, "TableExpression"), "$A+'|'+($B+1)");
    EXPECT_EQ(Written(child, "TableHeading"), "HA|new column");
    // Inserting the column and typing its expression were two edits, yet this single undo returns
    // both attributes to their values from before the command.
    undo.Undo();
    EXPECT_EQ(Written(child, "TableExpression"), "$A");
    EXPECT_EQ(Written(child, "TableHeading"), "HA");
}

TEST_F(EditSummaryTableTest, ANoteWithoutChildrenOpensNothing) {
    SummaryViewEditor* before = SummaryViewEditor::Current();
    Choose(grandchild);
    controller->Dispatch("editSummaryTable:", nullptr);
    EXPECT_NE(undo.UndoActionName(), "Edit Table");
    // Compared with the editor seen at the start, which need not be null.
    EXPECT_EQ(SummaryViewEditor::Current(), before);
    // Nor without a selection.
    controller->ClearSelection();
    controller->Dispatch("editSummaryTable:", nullptr);
    EXPECT_NE(undo.UndoActionName(), "Edit Table");
}

}  // namespace
}  // namespace plx
