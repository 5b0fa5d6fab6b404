// A table of view cells: views only for the visible rows, recycled by identifier as it scrolls;
// look-ups that make nothing unless asked; the source's veto on the user's selection; the double
// action with the clicked cell; the selection kept across a reload.

#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>

#include <memory>
#include <string>
#include <vector>

#include "platform/qt/CellTable.h"
#include "support/WidgetApplication.h"

namespace plx::platform {
namespace {

// Supplies labels that read as column name plus row, such as value0, and counts how many were made
// new and how many came back from the table's pool.
class Source : public CellTableSource {
public:
    int NumberOfRows(CellTable&) override { return rows; }
    std::unique_ptr<QWidget> ViewFor(CellTable& table, std::string const& column,
                                     int row) override {
        // Null means the pool has no view under this identifier. A new label must then be given
        // the identifier, or it could not be found for reuse later.
        std::unique_ptr<QWidget> view = table.MakeView(column);
        if (view) {
            ++reused;
        } else {
            view = std::make_unique<QLabel>();
            CellTable::SetIdentifier(*view, column);
            ++made;
        }
        // Set on both paths, because a recycled label still shows the text of the row it served
        // before.
        static_cast<QLabel&>(*view).setText(QString::fromStdString(column) + QString::number(row));
        return view;
    }
    // The starting value of -1 for vetoed matches no row, so each row may be selected until a test
    // names one.
    bool ShouldSelectRow(CellTable&, int row) override { return row != vetoed; }
    void SelectionDidChange(CellTable&) override { ++changes; }

    int rows = 100;
    int made = 0;
    int reused = 0;
    int vetoed = -1;
    int changes = 0;
};

class CellTableTest : public ::testing::Test {
protected:
    CellTableTest() {
        test::WidgetApplication();
        // Ten whole rows of 20 and 4 pixels more, which fixes how many rows the tests can expect
        // to see.
        table.resize(200, 10 * 20 + 4);
        table.SetHeaderVisible(false);
        table.SetRowHeight(20);
        table.AddColumn("attribute", "Name", 80);
        table.AddColumn("value", "Value", 100);
        table.SetSource(&source);
        table.show();
    }
    // Detaches the source while table and source are both still alive.
    ~CellTableTest() override { table.SetSource(nullptr); }
    QString Text(int column, int row) {
        // Asks without making, so looking at a cell does not change the counts; a cell with no
        // view reads as an empty string.
        auto* label = qobject_cast<QLabel*>(table.ViewAt(column, row, MakeIfNeeded::kNo));
        return label ? label->text() : QString();
    }

    // Declared before the table, so it is destroyed after it.
    Source source;
    // Made first: the widgets below need the application.
    struct Application {
        Application() { test::WidgetApplication(); }
    } application;
    CellTable table;
};

TEST_F(CellTableTest, OnlyVisibleRowsHaveViews) {
    EXPECT_GT(table.ViewCount(), 0);
    // Two columns by eleven rows: the ten that fit whole and one that shows in part.
    EXPECT_LE(table.ViewCount(), 2 * 11);
    EXPECT_EQ(Text(1, 0), "value0");
    EXPECT_EQ(table.ViewAt(1, 90, MakeIfNeeded::kNo), nullptr);
}

TEST_F(CellTableTest, ScrollingRecyclesViewsByIdentifier) {
    // Views made for the first screen are left out, so the later difference covers the scrolling
    // alone.
    int const before = source.made;
    table.verticalScrollBar()->setValue(table.verticalScrollBar()->maximum());
    EXPECT_EQ(Text(0, 99), "attribute99");
    // Row 0 has scrolled out and given up its view, hence the empty text.
    EXPECT_EQ(Text(0, 0), "");
    EXPECT_GT(source.reused, 0);
    // The pool serves the new rows: at most the partial rows need new views.
    EXPECT_LE(source.made - before, 4);
    EXPECT_LE(table.ViewCount(), 2 * 11);
}

TEST_F(CellTableTest, ViewAtMakesOnlyWhenAskedAndForRowsThatExist) {
    EXPECT_EQ(table.ViewAt(1, 50, MakeIfNeeded::kNo), nullptr);
    // Row 50 is off screen, so a view exists for it only because it was asked for; the table must
    // still know which row it belongs to.
    QWidget* made = table.ViewAt(1, 50, MakeIfNeeded::kYes);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(table.RowForView(made), 50);
    // One past the end each way: rows run from 0 to 99 and columns from 0 to 1. Being asked to
    // make a view does not help for a cell that does not exist.
    EXPECT_EQ(table.ViewAt(1, 100, MakeIfNeeded::kYes), nullptr);
    EXPECT_EQ(table.ViewAt(2, 1, MakeIfNeeded::kYes), nullptr);
    QLabel outside;
    EXPECT_EQ(table.RowForView(&outside), -1);
}

TEST_F(CellTableTest, UserSelectionIsPutToTheSourceProgrammaticIsNot) {
    source.vetoed = 3;
    table.ClickRow(3);
    EXPECT_EQ(table.SelectedRow(), -1);
    table.ClickRow(4);
    EXPECT_EQ(table.SelectedRow(), 4);
    EXPECT_GE(source.changes, 1);
    // Row 3 is still vetoed here, yet selecting it from code succeeds because the source is not
    // consulted.
    table.SelectRowIndexes({3}, ExtendSelection::kNo);
    EXPECT_EQ(table.SelectedRow(), 3);
    // Extending adds to the row already selected, so 3 joins 5 and 7; without it the selection
    // would be replaced.
    table.SelectRowIndexes({5, 7}, ExtendSelection::kYes);
    EXPECT_EQ(table.SelectedRows(), (std::vector<int>{3, 5, 7}));
    table.DeselectAll();
    EXPECT_EQ(table.SelectedRow(), -1);
}

TEST_F(CellTableTest, ReloadKeepsTheSelectionOnRowsThatRemain) {
    table.SelectRowIndexes({2}, ExtendSelection::kNo);
    // Rows 0 to 4 remain, so the selected row 2 survives and row 5 no longer has a view.
    source.rows = 5;
    table.ReloadData();
    EXPECT_EQ(table.SelectedRow(), 2);
    EXPECT_EQ(Text(1, 4), "value4");
    EXPECT_EQ(table.ViewAt(1, 5, MakeIfNeeded::kNo), nullptr);
    // Now only rows 0 and 1 remain. Row 2 drops out of the selection, and the source is told of
    // that exactly once.
    source.rows = 2;
    int const changes = source.changes;
    table.ReloadData();
    EXPECT_EQ(table.SelectedRow(), -1);
    EXPECT_EQ(source.changes, changes + 1);
}

TEST_F(CellTableTest, DoubleActionCarriesTheClickedCell) {
    Responder owner;
    std::vector<std::pair<int, int>> clicks;
    // The clicked row and column are read inside the action, since that is when a real handler
    // would ask for them.
    owner.SetAction("doubleClick:", [&](QObject*) {
        clicks.emplace_back(table.ClickedRow(), table.ClickedColumn());
    });
    table.SetDoubleAction("doubleClick:");
    table.SetTarget(&owner);
    table.DoubleClick(6, 1);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0], std::make_pair(6, 1));
}

}  // namespace
}  // namespace plx::platform
