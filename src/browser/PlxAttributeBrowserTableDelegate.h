#pragma once

// How the attribute browser's table shows and answers its rows: the cell of each visible row
// and column (a group row's one cell across the table), the row views behind them, group rows
// 36 points high and note rows 20, selection (refused on group rows and while a popover from the
// browser is open) passed to the model and the window, the column order kept in the tab (the
// first column, the notes' names, stays first), and the keys: Return makes a note beside the
// selected one, Delete removes the selected note.
//
// Made and owned by the browser's controller, which it refers to weakly. Main thread only.

#include <memory>
#include <string>

#include "browser/PlxTableView.h"
#include "platform/qt/CellTable.h"

#include "foundation/WhileAlive.h"

namespace plx {

class PlxAttributeBrowserController;
class PlxAttributeBrowserModel;

class PlxAttributeBrowserTableDelegate : public platform::CellTableSource,
                                         public TableKeyDelegate {
public:
    static constexpr double kGroupRowHeight = 36;
    static constexpr double kNoteRowHeight = 20;

    explicit PlxAttributeBrowserTableDelegate(PlxAttributeBrowserController* controller);

    PlxAttributeBrowserController* Controller() const;
    PlxAttributeBrowserModel* Model() const;
    platform::CellTable* Table() const;

    // Rows come from the data source; this answers only when asked without one.
    int NumberOfRows(platform::CellTable& table) override;
    std::unique_ptr<QWidget> ViewFor(platform::CellTable& table, std::string const& column,
                                     int row) override;
    std::unique_ptr<platform::TableRowView> RowViewFor(platform::CellTable& table,
                                                       int row) override;
    void SelectionDidChange(platform::CellTable& table) override;
    bool ShouldSelectRow(platform::CellTable& table, int row) override;
    bool IsGroupRow(platform::CellTable& table, int row) override;
    double HeightOfRow(platform::CellTable& table, int row) override;
    bool ShouldReorderColumn(platform::CellTable& table, int from, int to) override;
    void ColumnDidMove(platform::CellTable& table) override;

    bool TableDidReceiveEnterKey(PlxTableView& table) override;
    bool TableDidReceiveDeleteKey(PlxTableView& table) override;
    // Opens the cell's name (or list) for typing; nothing for a negative row or column.
    void EditNameForRow(long row, long column);

private:
    WhileAlive<PlxAttributeBrowserController> controller_;
};

}  // namespace plx
