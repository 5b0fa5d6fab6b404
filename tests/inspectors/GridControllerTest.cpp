/*
 * Drives the grid inspector's widgets the way a user would and checks what reaches the note's grid
 * attributes, the undo stack and the shown text. Every test starts from a note with known grid
 * values and a controller already opened on it with For. Edits go in through widget signals and
 * are read back from the note through NodeFacade, so a test covers the whole path from control to
 * model. Edits gather in an open undo group, which a test must close before it counts steps.
 */
#include "inspectors/GridController.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>

#include <memory>
#include <optional>
#include <string>

#include "mapview/MapTestKit.h"
#include "model/NodeDeleter.h"
#include "platform/core/ColorWellModel.h"
#include "platform/core/SMenu.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/ColorWell.h"
#include "platform/qt/FontPanel.h"
#include "support/PlxMapTestApi.h"
#include "widgets/ColorControls.h"

namespace plx {
namespace grid_controller_test {

class GridControllerTest : public mapkit::MapFixture {
protected:
    // The attributes are written before For, because the controller fills its controls from the
    // note when it is opened on it. The undo manager is put on the map earlier still, so it is in
    // place for whatever the controller does.
    void SetUp() override {
        MapFixture::SetUp();
        map->SetUndoManager(&undo);
        Show(container);
        NodeFacade facade(child);
        facade.SetLong("GridRows", 2);
        facade.SetLong("GridColumns", 3);
        facade.SetString("GridColor", "blue");
        facade.SetString("GridLabels", "a;b");
        facade.SetDouble("GridLabelSize", 12.7);
        grid = std::make_unique<GridController>();
        grid->For(child, *map, nullptr);
    }
    // The controller goes first, while the map and note it was opened on still exist. The asker is
    // static and would otherwise answer in later tests, and the map must let go of the undo
    // manager because that is a member of this fixture.
    void TearDown() override {
        grid.reset();
        platform::FontPanel::SetAsker({});
        map->SetUndoManager(nullptr);
        undo.RemoveAllActions();
        MapFixture::TearDown();
    }
    std::string Own(char const* attribute) const { return NodeFacade(child).GetString(attribute); }
    // QLineEdit::setText does not emit editingFinished, so the commit is signalled by hand. This
    // also skips Qt's own validator check on Return, and the text reaches the controller whatever
    // it holds.
    static void Type(QLineEdit* field, QString const& text) {
        field->setText(text);
        emit field->editingFinished();
    }

    platform::UndoManager undo;
    std::unique_ptr<GridController> grid;
};

TEST_F(GridControllerTest, TheControlsShowTheNotesGrid) {
    EXPECT_EQ(grid->RowField()->text(), "2");
    EXPECT_EQ(grid->ColumnField()->text(), "3");
    EXPECT_EQ(grid->LabelField()->text(), "a;b");
    // A real label size shows as a whole number.
    EXPECT_EQ(grid->LabelSizeField()->text(), "12");
    EXPECT_EQ(grid->Color()->Menus().GetColorMenu()->Current(), "blue");
}

// The snapshot keeps the labels too, so one undo brings back every grid attribute the visit
// changed.
TEST_F(GridControllerTest, OneUndoRestoresTheWholeVisit) {
    Type(grid->RowField(), "5");
    Type(grid->ColumnField(), "7");
    Type(grid->LabelField(), "x;y;z");
    Type(grid->LabelSizeField(), "14");
    grid->OpacitySlider()->setValue(40);
    // The well's channels have 16 bits and the stored colour 8, so 0x1212, 0x3434 and 0x5656
    // become 12, 34 and 56.
    grid->Color()->Well().TakeColor(platform::WellColor{0x1212, 0x3434, 0x5656, 1});
    EXPECT_EQ(Own("GridRows"), "5");
    EXPECT_EQ(Own("GridColumns"), "7");
    EXPECT_EQ(Own("GridLabels"), "x;y;z");
    EXPECT_EQ(NodeFacade(child).GetDouble("GridLabelSize"), 14);
    EXPECT_EQ(Own("GridOpacity"), "40");
    EXPECT_EQ(Own("GridColor"), "#123456");
    EXPECT_EQ(grid->Color()->Menus().GetColorMenu()->Current(), "custom");
    // Ends the visit: the six edits above were collected in one group, which now counts as a
    // single step.
    undo.CloseGroup();
    ASSERT_EQ(undo.UndoCount(), 1u);
    EXPECT_EQ(undo.UndoActionName(), "Set Grid");
    undo.Undo();
    EXPECT_EQ(Own("GridRows"), "2");
    EXPECT_EQ(Own("GridColumns"), "3");
    EXPECT_EQ(Own("GridLabels"), "a;b");
    // The exact 12.7 returns although the field only showed 12, so the undo restores the stored
    // value and not the shown text.
    EXPECT_DOUBLE_EQ(NodeFacade(child).GetDouble("GridLabelSize"), 12.7);
    EXPECT_EQ(Own("GridColor"), "blue");
}

TEST_F(GridControllerTest, NumberFieldsTakeWholeNumbersFromZero) {
    Type(grid->RowField(), "12.7");
    EXPECT_EQ(Own("GridRows"), "2");  // refused by the field: the value stays
    EXPECT_EQ(grid->RowField()->text(), "2");
    Type(grid->RowField(), "-3");
    EXPECT_EQ(Own("GridRows"), "2");
    // Zero is the lowest number taken; the refused -3 before it left the 2 in place.
    Type(grid->RowField(), "0");
    EXPECT_EQ(Own("GridRows"), "0");
}

TEST_F(GridControllerTest, EachOpeningIsItsOwnUndoStep) {
    Type(grid->RowField(), "4");
    // Closing the group separates the two visits. The second undo step therefore leads back to 4,
    // the value at the second opening, and only the next one to 2.
    undo.CloseGroup();
    GridController again;
    again.For(child, *map, nullptr);
    Type(again.RowField(), "6");
    undo.CloseGroup();
    EXPECT_EQ(undo.UndoCount(), 2u);
    undo.Undo();
    EXPECT_EQ(Own("GridRows"), "4");
    undo.Undo();
    EXPECT_EQ(Own("GridRows"), "2");
}

TEST_F(GridControllerTest, TheFontPanelsChoiceBecomesTheLabelFontAndSize) {
    // The asker answers in place of a dialog. It returns a changed copy of the font it was given,
    // so the family and the size must both travel back to the note.
    platform::FontPanel::SetAsker([](QFont const& start, QWidget*) -> std::optional<QFont> {
        // The panel starts from the label font at its label size.
        EXPECT_DOUBLE_EQ(start.pointSizeF(), 12.7);
        QFont chosen(start);
        chosen.setFamily("Liberation Serif");
        chosen.setPointSizeF(18);
        return chosen;
    });
    grid->SetFont();
    EXPECT_EQ(Own("GridLabelFont"), "Liberation Serif");
    EXPECT_EQ(NodeFacade(child).GetDouble("GridLabelSize"), 18);
    EXPECT_EQ(grid->FontButton()->text(), "Liberation Serif");
}

TEST_F(GridControllerTest, OnceTheNoteIsGoneNothingIsWritten) {
    // The hidden note's attributes can still be read, which is how the checks below show that none
    // of the edits got through.
    NodeDeleter(child).Hide(true);
    Type(grid->RowField(), "9");
    grid->OpacitySlider()->setValue(10);
    grid->Color()->Well().TakeColor(platform::WellColor{0, 0, 0, 1});
    grid->SetFont();
    EXPECT_EQ(Own("GridRows"), "2");
    EXPECT_EQ(Own("GridColor"), "blue");
    // The fixture never sets GridOpacity on the child, so the value expected is the one another,
    // untouched note reports.
    EXPECT_EQ(Own("GridOpacity"), NodeFacade(other).GetString("GridOpacity"));
}

TEST_F(GridControllerTest, TheMapsGridWidgetsOpenAControllerHeldByTheItemView) {
    MapServices services;
    GridController::Provide(services);
    ASSERT_TRUE(services.gridPopover);
    auto item = std::make_unique<MapItemView>(map);
    // Without a map there is nothing to open.
    EXPECT_EQ(GridController::Open(child, nullptr), nullptr);
    // A QPointer turns null when its object is destroyed. The item view is the controller's
    // QObject parent, so resetting the item deletes the controller too, and the last check sees
    // that.
    QPointer<GridController> opened = GridController::Open(child, item.get());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->parent(), item.get());
    EXPECT_EQ(opened->GetNode(), child);
    item.reset();
    EXPECT_FALSE(opened);
}

}  // namespace grid_controller_test
}  // namespace plx
