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
// What tables of groups need, each optional on the source: group rows (one cell, made without a
// column, spanning the table) and rows of their own heights; a view behind each row that draws
// its selection and a drop onto it; columns the user may move (the source vetoes a move, and hears
// of each); rows dragged inside the table under the types registered for drops, accepted only from
// this table itself; Return, Enter, Backspace and Delete offered as key equivalents before the
// table's own key handling (also from a cell's read-only fields).
//
// Owns its views. Main thread only.

#include <QMimeData>
#include <QTableView>
#include <QWidget>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/Responder.h"

class QKeyEvent;
class QPainter;

namespace plx::platform {

class CellTable;

enum class MakeIfNeeded { kNo, kYes };
enum class ExtendSelection { kNo, kYes };
// Where a dragged row would land: onto a row, or just above it (above the row count: at the end).
enum class DropOperation { kOn, kAbove };

// A drop of rows on the table: what is dragged, from which table (null from elsewhere), where.
struct TableDrop {
    QMimeData const* data = nullptr;
    CellTable const* sourceTable = nullptr;
    int row = -1;
    DropOperation operation = DropOperation::kOn;
};

// The view behind a row's cells: draws the row's selection and a drop onto the row.
class TableRowView : public QWidget {
public:
    explicit TableRowView(QWidget* parent = nullptr);
    void SetSelected(bool selected);
    bool IsSelected() const { return selected_; }
    void SetDropTarget(bool target);
    bool IsDropTarget() const { return dropTarget_; }

protected:
    virtual void DrawSelection(QPainter& painter, QRectF const& rect) = 0;
    virtual void DrawDropTarget(QPainter& painter, QRectF const& rect) = 0;
    void paintEvent(QPaintEvent* event) override;

private:
    bool selected_ = false;
    bool dropTarget_ = false;
};

// The rows and what may be done with them as a whole.
class CellTableDataSource {
public:
    virtual ~CellTableDataSource() = default;
    virtual int NumberOfRows(CellTable& table) = 0;
    // What a row carries when dragged; null: the row cannot be dragged.
    virtual std::unique_ptr<QMimeData> PasteboardWriterForRow(CellTable& /*table*/, int /*row*/) {
        return nullptr;
    }
    // Whether the drop may happen where it is proposed.
    virtual bool ValidateRowDrop(CellTable& /*table*/, TableDrop const& /*drop*/) { return false; }
    virtual bool AcceptRowDrop(CellTable& /*table*/, TableDrop const& /*drop*/) { return false; }
};

class CellTableSource : public CellTableDataSource {
public:
    // The view of the cell: one the table keeps for the identifier (table.MakeView) or a new one
    // named with table.SetIdentifier; null for an empty cell.
    virtual std::unique_ptr<QWidget> ViewFor(CellTable& table, std::string const& column,
                                             int row) = 0;
    // Asked before the user's choice selects the row; false keeps the selection as it was.
    virtual bool ShouldSelectRow(CellTable& /*table*/, int /*row*/) { return true; }
    virtual void SelectionDidChange(CellTable& /*table*/) {}
    // A group row has one cell, asked for with an empty column, spanning the table.
    virtual bool IsGroupRow(CellTable& /*table*/, int /*row*/) { return false; }
    // The row's height; 0: the table's row height.
    virtual double HeightOfRow(CellTable& /*table*/, int /*row*/) { return 0; }
    // The view behind the row: one the table keeps for its identifier, or a new one; null: none.
    virtual std::unique_ptr<TableRowView> RowViewFor(CellTable& /*table*/, int /*row*/) {
        return nullptr;
    }
    // Asked before the user's move of a column (display positions) takes effect.
    virtual bool ShouldReorderColumn(CellTable& /*table*/, int /*from*/, int /*to*/) {
        return true;
    }
    virtual void ColumnDidMove(CellTable& /*table*/) {}
};

class CellTable : public QTableView, public Responder {
public:
    explicit CellTable(QWidget* parent = nullptr);
    ~CellTable() override;

    // The source is not owned; it must outlive the table or be cleared first.
    void SetSource(CellTableSource* source);
    CellTableSource* Source() const { return source_; }
    // Rows and drags from another object than the source (not owned); null: the source's.
    void SetDataSource(CellTableDataSource* dataSource);
    CellTableDataSource* DataSource() const;
    // A header of the owner's class (the table owns it), wired like the table's own.
    void SetHeader(QHeaderView* header);
    // Rows of the table may be dropped here when dragged with one of these MIME types.
    void RegisterForDraggedTypes(std::vector<std::string> types);
    std::vector<std::string> const& DraggedTypes() const { return draggedTypes_; }
    // As if the drag ended here: validated, then offered to the data source.
    bool PerformDrop(TableDrop const& drop);
    // Where a drag at the point (viewport coordinates) would land.
    TableDrop DropAt(QPoint const& point) const;
    // Return and Enter, Backspace and Delete: true when taken (the table's own handling skipped).
    virtual bool PerformKeyEquivalent(QKeyEvent& event);
    // The view behind the row when shown.
    TableRowView* RowViewAt(int row) const;
    // The height the row has.
    double HeightOfRow(int row) const;
    bool IsGroupRow(int row) const;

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
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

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
    void ConnectHeader();
    // Group spans and row heights as the source gives them.
    void ShapeRows();
    void PlaceRowView(int row);
    void UpdateRowViews();
    void MarkDropTarget(int row);
    // A drag event over the point (viewport coordinates): true when it is ours and handled.
    bool HandleDrag(QEvent* event, QPoint const& point);
    bool Accepts(QMimeData const* data) const;
    bool IsEditedKey(QKeyEvent const& event) const;
    void MaybeStartDrag(QPoint const& globalPosition);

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
    std::map<int, std::unique_ptr<TableRowView>> rowViews_;
    std::set<int> groupRows_;
    CellTableDataSource* dataSource_ = nullptr;
    std::vector<std::string> draggedTypes_;
    int dropTarget_ = -1;
    // Where a press that may start a row drag went down (global), and its row.
    int pressRow_ = -1;
    QPoint pressPoint_;
    bool columnMoving_ = false;
    // The key a cell's field being edited took (and may pass on): not the table's.
    std::pair<QKeyEvent const*, unsigned long> editedKey_{nullptr, 0};
    std::string doubleAction_;
    Weak<Responder> target_;
    int clickedRow_ = -1;
    int clickedColumn_ = -1;
    bool tiling_ = false;
    // Set while the user's own click selects, so selectionCommand asks the source.
    mutable bool asking_ = true;
};

}  // namespace plx::platform
