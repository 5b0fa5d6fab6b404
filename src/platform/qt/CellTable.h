#pragma once

// A table whose cells are views: each cell of a column is a widget that the table's source makes
// or takes back from the table's pool of views of the same identifier (the columns and cell
// identifiers are the owner's). Only rows that are visible have views: as the table scrolls,
// resizes or reloads, the views of rows that leave the visible part go back to the pool (hidden)
// and the source is asked for the rows that come in, so a table of many rows costs what shows.
//
// The table asks its source for the number of rows and a view per visible cell, whether a row may
// be selected when the user picks it (a veto; programmatic selection is not asked), and tells it
// when the selection changed. A double click on a row (on its cells or the table) records the
// clicked row and column and sends the table's double action along the responder chain (from the
// target when set, else from the table, else from the window's first responder).
//
// Look-ups of a cell's view make it only when asked to (MakeIfNeeded::kYes); "only if it exists"
// answers null for a row that shows no view.
//
// Owns its views. Main thread only.

#include <QTableView>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/Responder.h"

namespace plx::platform {

class CellTable;

enum class MakeIfNeeded { kNo, kYes };
enum class ExtendSelection { kNo, kYes };

class CellTableSource {
public:
    virtual ~CellTableSource() = default;
    virtual int NumberOfRows(CellTable& table) = 0;
    // The view of the cell: one the table keeps for the identifier (table.MakeView) or a new one
    // named with table.SetIdentifier; null for an empty cell.
    virtual std::unique_ptr<QWidget> ViewFor(CellTable& table, std::string const& column,
                                             int row) = 0;
    // Asked before the user's choice selects the row; false keeps the selection as it was.
    virtual bool ShouldSelectRow(CellTable& /*table*/, int /*row*/) { return true; }
    virtual void SelectionDidChange(CellTable& /*table*/) {}
};

class CellTable : public QTableView, public Responder {
public:
    explicit CellTable(QWidget* parent = nullptr);
    ~CellTable() override;

    // The source is not owned; it must outlive the table or be cleared first.
    void SetSource(CellTableSource* source);
    CellTableSource* Source() const { return source_; }

    // Columns, left to right.
    void AddColumn(std::string identifier, std::string const& title, double width);
    void RemoveColumn(int column);
    int NumberOfColumns() const { return int(columns_.size()); }
    std::string ColumnTitle(int column) const;
    double ColumnWidth(int column) const;
    void SetColumnWidth(int column, double width);
    // The user cannot make the column narrower; a narrower width set is widened to it.
    void SetColumnMinimumWidth(int column, double width);
    double ColumnMinimumWidth(int column) const;
    void SetColumnTitleCentered(int column, bool centered);
    bool ColumnTitleCentered(int column) const;
    // The columns as shown, left to right, once the user has moved them: their indices.
    std::vector<int> ColumnsInDisplayOrder() const;
    std::string ColumnIdentifier(int column) const;
    // -1 when no column has that identifier.
    int ColumnWithIdentifier(std::string const& identifier) const;
    void SetRowHeight(double height);
    double RowHeight() const;
    void SetHeaderVisible(bool visible);

    // Asks the source again for the rows and the visible views; the selection is kept on the
    // rows that still exist.
    void ReloadData();
    int NumberOfRows() const { return rows_; }

    // A view for the identifier from the pool, or null when the pool has none.
    std::unique_ptr<QWidget> MakeView(std::string const& identifier);
    static void SetIdentifier(QWidget& view, std::string const& identifier);
    static std::string Identifier(QWidget const& view);
    // The view at the cell: made when asked and the row exists; else only the one shown.
    QWidget* ViewAt(int column, int row, MakeIfNeeded make);
    // The row a view of the table (or a widget inside one) shows; -1 for any other widget.
    int RowForView(QWidget const* view) const;
    // The views made and not in the pool (tests count them).
    int ViewCount() const { return int(shown_.size()); }

    // Selection.
    int SelectedRow() const;
    std::vector<int> SelectedRows() const;
    void SelectRowIndexes(std::set<int> const& rows, ExtendSelection extend);
    void DeselectAll();
    void ScrollRowToVisible(int row);
    // As if the user picked the row (the source may veto it).
    void ClickRow(int row);

    // The double action and where the last click was.
    void SetDoubleAction(std::string action) { doubleAction_ = std::move(action); }
    void SetTarget(Responder* target) { target_ = target; }
    int ClickedRow() const { return clickedRow_; }
    int ClickedColumn() const { return clickedColumn_; }
    // As if the user double-clicked the cell.
    void DoubleClick(int row, int column);

    QWidget* ResponderWidget() override { return this; }

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(QModelIndex const& index,
                                                         QEvent const* event) const override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    class Model;
    using Cell = std::pair<int, int>;  // row, column

    // Views for the visible rows, the others back to the pool, all placed on their cells.
    void Tile();
    void Recycle(Cell const& cell);
    void RecycleAll();
    void Place(QWidget& view, Cell const& cell);
    QWidget* Make(Cell const& cell);
    void Watch(QWidget& view);
    std::pair<int, int> VisibleRows() const;

    std::unique_ptr<Model> model_;
    CellTableSource* source_ = nullptr;
    struct Column {
        std::string identifier;
        std::string title;
        double minimumWidth = 0;
        bool centered = false;
    };
    bool HasColumn(int column) const { return column >= 0 && column < int(columns_.size()); }
    std::vector<Column> columns_;
    int rows_ = 0;
    std::map<Cell, std::unique_ptr<QWidget>> shown_;
    std::map<std::string, std::vector<std::unique_ptr<QWidget>>> pool_;
    std::string doubleAction_;
    Weak<> target_;
    int clickedRow_ = -1;
    int clickedColumn_ = -1;
    bool tiling_ = false;
    // Set while the user's own click selects, so selectionCommand asks the source.
    mutable bool asking_ = true;
};

}  // namespace plx::platform
