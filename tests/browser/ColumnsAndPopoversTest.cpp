/*
 * These tests drive two pieces of browser UI against real widgets and a fake controller. In the
 * column tests a column string goes into the fake, the column manager turns it into table columns,
 * and the results are read back from the table, or written out again as a string. In the popover
 * tests a popover loads its texts from the fake when opened and hands them back when closed. The
 * fake's counters show how often something was handed back, so unwanted writes are caught as well
 * as wrong values.
 */
#include "browser/PlxAttributeBrowserColumnManager.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>

#include <memory>
#include <string>
#include <vector>

#include "browser/FakeBrowserController.h"
#include "browser/PlxQueryPopover.h"
#include "platform/qt/CellTable.h"
#include "platform/qt/Popover.h"
#include "support/WidgetApplication.h"
#include "widgets/PlxCodeField.h"

namespace plx {
namespace {

class ColumnManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WidgetApplication();
        tableView = std::make_unique<platform::CellTable>();
        // Qt gives a stretched last section the leftover space, which would make its width differ
        // from the one the column string asked for.
        tableView->horizontalHeader()->setStretchLastSection(false);
        controller.table = tableView.get();
    }
    // Sets the columns up from the string as the controller keeps it.
    void MakeColumns(std::string const& columns) {
        controller.columns = columns;
        PlxAttributeBrowserColumnManager(&controller).SetupColumns();
    }
    struct Shown {
        std::string identifier;
        double width;
        double minimum;
        // The comparison of whole vectors needs this, and it compares widths exactly, without a
        // tolerance.
        bool operator==(Shown const&) const = default;
    };
    std::vector<Shown> Columns() const {
        std::vector<Shown> shown;
        for (int i = 0; i < tableView->NumberOfColumns(); ++i)
            shown.push_back({tableView->ColumnIdentifier(i), tableView->ColumnWidth(i),
                             tableView->ColumnMinimumWidth(i)});
        return shown;
    }

    std::unique_ptr<platform::CellTable> tableView;
    test::FakeBrowserController controller;
};

TEST_F(ColumnManagerTest, EachEntryMakesAColumnWithItsWidth) {
    MakeColumns("Name;Color(90)");
    // Name has no width in the string and gets 150, while Color keeps the 90 it asked for, above
    // its own minimum of 75.
    EXPECT_EQ(Columns(), (std::vector<Shown>{{"Name", 150, 150}, {"Color", 90, 75}}));
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(tableView->ColumnTitleCentered(i));
        EXPECT_EQ(tableView->ColumnTitle(i), tableView->ColumnIdentifier(i));
    }
    // A string that already starts with a name column is not written back to the controller.
    EXPECT_EQ(controller.columnStringsSet, 0);
    // Set up again: the old columns go.
    MakeColumns("Name(200;2);Width(80;2);Color(75;2);");
    // The second number in the brackets leaves the width alone, and the closing semicolon adds no
    // empty column.
    EXPECT_EQ(Columns(),
              (std::vector<Shown>{{"Name", 200, 150}, {"Width", 80, 75}, {"Color", 75, 75}}));
}

struct ValidateCase {
    char const* given;
    char const* first;       // the first column made
    char const* handedBack;  // the column string handed to the controller; null for none
};

class ValidateTest : public ColumnManagerTest, public ::testing::WithParamInterface<ValidateCase> {};

// An unsuitable first entry is replaced, not pushed along, and its width goes with it:
// "Color(90);Width(80)" becomes "Name;Width(80)". DisplayName is accepted as it stands, and a
// string without entries becomes "Name".
TEST_P(ValidateTest, TheFirstColumnIsTheName) {
    MakeColumns(GetParam().given);
    // An assertion that stops the test, because the next check reads column 0.
    ASSERT_GE(tableView->NumberOfColumns(), 1);
    EXPECT_EQ(tableView->ColumnIdentifier(0), GetParam().first);
    if (GetParam().handedBack) {
        EXPECT_EQ(controller.columnStringsSet, 1);
        EXPECT_EQ(controller.columns, GetParam().handedBack);
    } else {
        EXPECT_EQ(controller.columnStringsSet, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Strings, ValidateTest,
                         ::testing::Values(ValidateCase{"DisplayName;Width", "DisplayName", nullptr},
                                           ValidateCase{"Color;Width", "Name", "Name;Width"},
                                           ValidateCase{"Color(90);Width(80)", "Name",
                                                        "Name;Width(80)"},
                                           ValidateCase{"", "Name", "Name"},
                                           ValidateCase{";;", "Name", "Name"}));

TEST_F(ColumnManagerTest, WritesTheColumnsInTheirShownOrderAndWidths) {
    // Widths are rounded to the nearest whole number: 150.4 is written as 150 and 74.6 as 75.
    EXPECT_EQ(PlxAttributeBrowserColumnManager::ToString({{"Name", 150.4}, {"Color", 74.6}}),
              "Name(150;2);Color(75;2);");
    MakeColumns("Name(160);Color;Width(90)");
    // This moves Width in front of Color on screen only. Logical indexes stay Name 0, Color 1,
    // Width 2, so the calls below still address columns by the order they were made in.
    tableView->horizontalHeader()->moveSection(2, 1);
    tableView->SetColumnWidth(0, 170);
    EXPECT_EQ(PlxAttributeBrowserColumnManager(&controller).ToString(),
              "Name(170;2);Width(90;2);Color(100;2);");
    // Narrower than its minimum, a column is widened again.
    tableView->horizontalHeader()->resizeSection(2, 20);
    EXPECT_EQ(tableView->ColumnWidth(2), 75);
}

TEST_F(ColumnManagerTest, WithoutAControllerTheStringIsEmptyAndBecomesName) {
    // With no controller to ask, the manager keeps the column string itself, and with no table
    // there are no columns to write out.
    PlxAttributeBrowserColumnManager manager(nullptr);
    EXPECT_EQ(manager.Table(), nullptr);
    EXPECT_EQ(manager.ColumnString(), "");
    manager.ValidateColumnList();
    EXPECT_EQ(manager.ColumnString(), "Name");
    EXPECT_EQ(manager.ToString(), "");
}

// --- Popovers ---

class PopoverTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WidgetApplication();
        anchorView = std::make_unique<QWidget>();
        anchorView->resize(40, 20);
        anchorView->show();
    }
    // Runs before the fixture's members are destroyed, so queued events are delivered while the
    // anchor and the controller still exist.
    void TearDown() override { QCoreApplication::processEvents(); }
    std::unique_ptr<QWidget> anchorView;
    QWidget& anchor() { return *anchorView; }
    test::FakeBrowserController controller;
};

TEST_F(PopoverTest, TheQueryPopoverCommitsBothTextsWhenItCloses) {
    controller.query = "$Score>1";
    controller.queryLabel = "big";
    std::shared_ptr<PlxQueryPopover> popover = PlxQueryPopover::Make();
    popover->For(&controller, anchor());
    ASSERT_TRUE(popover->GetPopover()->IsShown());
    EXPECT_EQ(popover->Query()->text().toStdString(), "$Score>1");
    EXPECT_EQ(popover->QueryLabel()->text().toStdString(), "big");
    popover->Query()->setText("$Score>2");
    EXPECT_EQ(controller.queriesSet, 0);  // nothing reaches the browser while it is open
    popover->GetPopover()->Close();
    // Both texts travel in a single call, so the label is written back too although only the query
    // was edited.
    EXPECT_EQ(controller.queriesSet, 1);
    EXPECT_EQ(controller.query, "$Score>2");
    EXPECT_EQ(controller.queryLabel, "big");
    EXPECT_EQ(controller.actionsSet, 0);
}

TEST_F(PopoverTest, TheActionPopoverHasItsOwnWordingAndCommitsTheAction) {
    std::shared_ptr<PlxQueryPopover> popover = PlxActionPopover::Make();
    popover->For(&controller, anchor());
    EXPECT_EQ(popover->Label()->text().toStdString(), "Action");
    EXPECT_EQ(popover->Query()->placeholderText().toStdString(), "Example: $Color=\"red\"");
    EXPECT_EQ(popover->QueryLabel()->placeholderText().toStdString(),
              "a readable description of this action");
    popover->GetPopover()->Close();
    // Closing commits even when nothing was typed, here two empty texts.
    EXPECT_EQ(controller.actionsSet, 1);
    EXPECT_EQ(controller.action, "");
    EXPECT_EQ(controller.actionLabel, "");
    EXPECT_EQ(controller.queriesSet, 0);
}

TEST_F(PopoverTest, OpeningAShownPopoverAgainOnlyReloadsItsTexts) {
    std::shared_ptr<PlxQueryPopover> popover = PlxQueryPopover::Make();
    popover->For(&controller, anchor());
    controller.query = "$Width>1";
    // The second call picks up the query changed since the first, and the single close at the end
    // still commits just once.
    popover->For(&controller, anchor());
    EXPECT_TRUE(popover->GetPopover()->IsShown());
    EXPECT_EQ(popover->Query()->text().toStdString(), "$Width>1");
    popover->GetPopover()->Close();
    EXPECT_EQ(controller.queriesSet, 1);
}

}  // namespace
}  // namespace plx
