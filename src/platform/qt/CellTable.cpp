/*
 * Shows a table whose cells are widgets handed over by a source, on top of a QTableView that
 * supplies geometry, headers, selection and scrolling. The model carries little more than the row
 * and column counts. Scrolling, resizing and header changes lead to Tile, which takes away the
 * views of rows out of sight, keeps those with an identifier in a pool for MakeView, and makes or
 * moves the rest. The flag tiling_ stops that work from starting itself again and holds back
 * selection notices during a reload. Events that land on cell widgets reach the table through
 * eventFilter.
 */
#include "platform/qt/CellTable.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDrag>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "platform/core/MainQueue.h"

namespace plx::platform {

namespace {

// The identifier travels as a dynamic property, so a plain QWidget can be pooled without a base
// class of its own.
constexpr char const* kIdentifierProperty = "plx.cellIdentifier";

}  // namespace

TableRowView::TableRowView(QWidget* parent) : QWidget(parent) {
    // Clicks go to the table, which picks the row.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

// Called for a row each time it is placed, so an unchanged value must not cause a repaint.
void TableRowView::SetSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    update();
}

void TableRowView::SetDropTarget(bool target) {
    if (dropTarget_ == target) return;
    dropTarget_ = target;
    update();
}

// The drop mark is drawn second, so it stays visible on a selected row.
void TableRowView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRectF const all(rect());
    if (selected_) DrawSelection(painter, all);
    if (dropTarget_) DrawDropTarget(painter, all);
}

// The rows and columns the view shows; the cells' content is their views.
class CellTable::Model : public QAbstractTableModel {
public:
    // The model holds no data of its own: it reads rows_ and columns_ of the table, so a change to
    // either must be followed by a reset or Qt keeps the old counts.
    explicit Model(CellTable& table) : table_(table) {}
    int rowCount(QModelIndex const& parent) const override {
        return parent.isValid() ? 0 : table_.rows_;
    }
    int columnCount(QModelIndex const& parent) const override {
        return parent.isValid() ? 0 : int(table_.columns_.size());
    }
    QVariant data(QModelIndex const&, int) const override { return {}; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal) return {};
        if (section < 0 || section >= int(table_.columns_.size())) return {};
        Column const& column = table_.columns_[std::size_t(section)];
        // Without an answer for this role the header uses its default alignment, so only centred
        // columns reply.
        if (role == Qt::TextAlignmentRole && column.centered) return int(Qt::AlignCenter);
        if (role != Qt::DisplayRole) return {};
        return QString::fromStdString(column.title);
    }
    Qt::ItemFlags flags(QModelIndex const& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }
    // rowCount answers from rows_, so the new count is stored between the two reset calls. The
    // reset also empties the selection, which is why ReloadData saves it first.
    void Reset(int rows) {
        beginResetModel();
        table_.rows_ = rows;
        endResetModel();
    }
    // Called after columns_ has changed. The header keeps its section widths by index through a
    // reset, so RemoveColumn has to shift them itself.
    void ColumnsChanged() {
        beginResetModel();
        endResetModel();
    }

private:
    CellTable& table_;
};

CellTable::CellTable(QWidget* parent) : QTableView(parent), model_(std::make_unique<Model>(*this)) {
    AssertMainThread();
    // setModel creates the selection model, so the selectionChanged connection below has to come
    // after it.
    setModel(model_.get());
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setStretchLastSection(true);
    ConnectHeader();
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        UpdateRowViews();
        // The row views follow each change of selection, but the source is not told while tiling_
        // is set: ReloadData restores the selection under that flag and decides itself whether to
        // report it.
        if (source_ && !tiling_) source_->SelectionDidChange(*this);
    });
}

// The connections belong to one header object, so SetHeader runs this again for the header it puts
// in.
void CellTable::ConnectHeader() {
    QHeaderView* header = horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        // Below its minimum, a column is widened again (which comes back here).
        if (HasColumn(column) && width < columns_[std::size_t(column)].minimumWidth) {
            // Rounded up so that the second call passes the test: with a minimum of 40.5, a drag
            // to 30 sets 41, which comes back here and goes on to Tile. A width of 40 would still
            // be too narrow and Tile would be skipped.
            setColumnWidth(column, int(std::ceil(columns_[std::size_t(column)].minimumWidth)));
            return;
        }
        Tile();
    });
    // Both positions are visual ones, and Qt reports the move after making it. A refusal therefore
    // has to undo it: a column dragged from 1 to 3 is moved from 3 back to 1, with columnMoving_
    // set so that the signal of the second move is not put to the source again.
    connect(header, &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
        if (columnMoving_) return;
        if (source_ && !source_->ShouldReorderColumn(*this, from, to)) {
            // Put back where it was (which comes back here, ignored).
            columnMoving_ = true;
            horizontalHeader()->moveSection(to, from);
            columnMoving_ = false;
            return;
        }
        Tile();
        if (source_) source_->ColumnDidMove(*this);
    });
}

void CellTable::SetHeader(QHeaderView* header) {
    if (!header) return;
    setHorizontalHeader(header);
    ConnectHeader();
}

void CellTable::SetDataSource(CellTableDataSource* dataSource) {
    dataSource_ = dataSource;
    ReloadData();
}

// Row counts, drags and drops are asked of the separate data source when there is one, otherwise
// of the source. Views, row heights, group rows and selection are asked of source_ in either case.
CellTableDataSource* CellTable::DataSource() const {
    return dataSource_ ? dataSource_ : source_;
}

// The views are children of the viewport but owned by these maps. Deleting them here, while the
// viewport exists, lets Qt take them off its list of children, so they are not deleted twice.
CellTable::~CellTable() {
    // Views go before the model whose geometry they ask about.
    shown_.clear();
    rowViews_.clear();
    pool_.clear();
}

void CellTable::SetSource(CellTableSource* source) {
    source_ = source;
    ReloadData();
}

// Views are recycled first because they are keyed by row and column. The width comes after the
// model reset, as the header has no section for the new column until then.
void CellTable::AddColumn(std::string identifier, std::string const& title, double width) {
    RecycleAll();
    columns_.push_back(Column{std::move(identifier), title});
    model_->ColumnsChanged();
    setColumnWidth(int(columns_.size()) - 1, int(width));
    Tile();
}

// With columns 0 to 3, removing 1 saves the widths of 2 and 3 and gives them to 1 and 2 after the
// reset. The shown views must go first, or a view keyed to column 2 would stand for what had been
// column 3.
void CellTable::RemoveColumn(int column) {
    if (!HasColumn(column)) return;
    RecycleAll();
    // The widths of the columns after it move down with them.
    std::vector<int> widths;
    for (int i = column + 1; i < int(columns_.size()); ++i) widths.push_back(columnWidth(i));
    columns_.erase(columns_.begin() + column);
    model_->ColumnsChanged();
    for (std::size_t i = 0; i < widths.size(); ++i) setColumnWidth(column + int(i), widths[i]);
    Tile();
}

std::string CellTable::ColumnTitle(int column) const {
    return HasColumn(column) ? columns_[std::size_t(column)].title : std::string();
}

double CellTable::ColumnWidth(int column) const {
    return HasColumn(column) ? double(columnWidth(column)) : 0.0;
}

// A fractional minimum may round down here: 40.3 gives 40, which the sectionResized handler then
// widens to 41.
void CellTable::SetColumnWidth(int column, double width) {
    if (!HasColumn(column)) return;
    setColumnWidth(column, int(std::lround(std::max(width, columns_[std::size_t(column)].minimumWidth))));
}

// A negative minimum counts as 0. A column already narrower than the new minimum is widened at
// once.
void CellTable::SetColumnMinimumWidth(int column, double width) {
    if (!HasColumn(column)) return;
    columns_[std::size_t(column)].minimumWidth = std::max(0.0, width);
    if (columnWidth(column) < width) SetColumnWidth(column, width);
}

double CellTable::ColumnMinimumWidth(int column) const {
    return HasColumn(column) ? columns_[std::size_t(column)].minimumWidth : 0.0;
}

void CellTable::SetColumnTitleCentered(int column, bool centered) {
    if (!HasColumn(column)) return;
    columns_[std::size_t(column)].centered = centered;
    // The model sends no signal for this change, so the header is told to repaint.
    horizontalHeader()->viewport()->update();
}

bool CellTable::ColumnTitleCentered(int column) const {
    return HasColumn(column) && columns_[std::size_t(column)].centered;
}

// Maps positions on screen to column numbers: when the last of three columns has been dragged to
// the front, the result is 2, 0, 1.
std::vector<int> CellTable::ColumnsInDisplayOrder() const {
    std::vector<int> order;
    for (int visual = 0; visual < int(columns_.size()); ++visual)
        order.push_back(horizontalHeader()->logicalIndex(visual));
    return order;
}

std::string CellTable::ColumnIdentifier(int column) const {
    if (column < 0 || column >= int(columns_.size())) return {};
    return columns_[std::size_t(column)].identifier;
}

int CellTable::ColumnWithIdentifier(std::string const& identifier) const {
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].identifier == identifier) return int(i);
    return -1;
}

void CellTable::SetRowHeight(double height) {
    // The header's own minimum depends on the style and would hold small rows up. Lowering it to 1
    // also lets ShapeRows set rows that small.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(std::max(1, int(height)));
    Tile();
}

double CellTable::RowHeight() const { return verticalHeader()->defaultSectionSize(); }

void CellTable::SetHeaderVisible(bool visible) { horizontalHeader()->setVisible(visible); }

// Asks for everything anew: shown views are recycled, the row count and heights are read again,
// and Tile fills the visible rows. The selection is kept by row number, not by content. With rows
// 2 and 7 selected and 5 rows left, 2 stays selected, 7 is dropped and the source is told once; if
// both remain it is not told.
void CellTable::ReloadData() {
    AssertMainThread();
    std::vector<int> const selected = SelectedRows();
    RecycleAll();
    CellTableDataSource* const data = DataSource();
    int const rows = data ? std::max(0, data->NumberOfRows(*this)) : 0;
    // The selection is put back on the rows that remain, without telling the source twice.
    tiling_ = true;
    model_->Reset(rows);
    ShapeRows();
    QItemSelection keep;
    for (int row : selected)
        if (row < rows) keep.select(model_->index(row, 0), model_->index(row, 0));
    // Each kept row is given by its first cell only; the Rows flag widens that to the whole row.
    selectionModel()->select(keep, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    tiling_ = false;
    if (SelectedRows() != selected && source_) source_->SelectionDidChange(*this);
    Tile();
}

// Hands the caller ownership of a hidden view put back earlier, or null when it has to make one.
// The view still has its old content and state, so the source must fill it again. Row views share
// this pool, so their identifiers must differ from those of cell views.
std::unique_ptr<QWidget> CellTable::MakeView(std::string const& identifier) {
    auto found = pool_.find(identifier);
    if (found == pool_.end() || found->second.empty()) return nullptr;
    std::unique_ptr<QWidget> view = std::move(found->second.back());
    found->second.pop_back();
    return view;
}

void CellTable::SetIdentifier(QWidget& view, std::string const& identifier) {
    view.setProperty(kIdentifierProperty, QString::fromStdString(identifier));
}

std::string CellTable::Identifier(QWidget const& view) {
    return view.property(kIdentifierProperty).toString().toStdString();
}

// A view can be made for a row out of sight; the next Tile that finds the row outside the visible
// range recycles it. A group row has a cell in column 0 alone, so its other columns give null.
QWidget* CellTable::ViewAt(int column, int row, MakeIfNeeded make) {
    auto found = shown_.find(Cell{row, column});
    if (found != shown_.end()) return found->second.get();
    if (make == MakeIfNeeded::kNo || row < 0 || row >= rows_ || column < 0 ||
        column >= int(columns_.size()) || (column > 0 && IsGroupRow(row)))
        return nullptr;
    return Make(Cell{row, column});
}

// Climbs from a widget, such as a label inside a cell, to the ancestor that sits directly in the
// viewport, and looks that one up among the shown cells. Row views also sit there but are not
// cells, so they give -1, as does null.
int CellTable::RowForView(QWidget const* view) const {
    for (QWidget const* widget = view; widget; widget = widget->parentWidget()) {
        if (widget->parentWidget() != viewport()) continue;
        for (auto const& [cell, shown] : shown_)
            if (shown.get() == widget) return cell.first;
        return -1;
    }
    return -1;
}

// With several rows selected, the current row wins if it is one of them, otherwise the lowest.
int CellTable::SelectedRow() const {
    std::vector<int> const rows = SelectedRows();
    if (rows.empty()) return -1;
    QModelIndex const current = currentIndex();
    if (current.isValid() && std::find(rows.begin(), rows.end(), current.row()) != rows.end())
        return current.row();
    return rows.front();
}

std::vector<int> CellTable::SelectedRows() const {
    std::vector<int> rows;
    for (QModelIndex const& index : selectionModel()->selectedRows()) rows.push_back(index.row());
    // Qt promises no order for the selected rows. ReloadData and eventFilter compare these lists,
    // so they need a fixed one.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Rows outside the table are skipped: of 2, 5 and 9 in a table of 6 rows, 2 and 5 are selected and
// 5 becomes current. An empty set without extending clears the selection. The source is not asked
// for permission here; ClickRow does that.
void CellTable::SelectRowIndexes(std::set<int> const& rows, ExtendSelection extend) {
    QItemSelection chosen;
    int last = -1;
    for (int row : rows) {
        if (row < 0 || row >= rows_) continue;
        chosen.select(model_->index(row, 0), model_->index(row, 0));
        last = row;
    }
    auto flags = QItemSelectionModel::Rows |
                 (extend == ExtendSelection::kYes ? QItemSelectionModel::Select
                                                  : QItemSelectionModel::ClearAndSelect);
    // The current row moves first, and with NoUpdate so that the move selects nothing. A source
    // that calls SelectedRow from SelectionDidChange then already gets the new row.
    if (last >= 0)
        selectionModel()->setCurrentIndex(model_->index(last, 0), QItemSelectionModel::NoUpdate);
    selectionModel()->select(chosen, flags);
}

void CellTable::DeselectAll() { selectionModel()->clearSelection(); }

void CellTable::ScrollRowToVisible(int row) {
    if (row < 0 || row >= rows_ || columns_.empty()) return;
    scrollTo(model_->index(row, 0), QAbstractItemView::EnsureVisible);
    // Scrolling tiles by itself, but a row already in view causes no scroll, so this makes sure
    // its views exist.
    Tile();
}

void CellTable::ClickRow(int row) {
    if (row < 0 || row >= rows_) return;
    if (source_ && !source_->ShouldSelectRow(*this, row)) return;
    SelectRowIndexes({row}, ExtendSelection::kNo);
}

// The clicked cell is stored before the action goes out, so the receiver can read it. Both numbers
// are -1 for a double click outside the cells.
void CellTable::DoubleClick(int row, int column) {
    clickedRow_ = row;
    clickedColumn_ = column;
    SendAction(doubleAction_, target_.Get(), *this, this);
}

QItemSelectionModel::SelectionFlags CellTable::selectionCommand(QModelIndex const& index,
                                                                QEvent const* event) const {
    // Only the user's own choices are put to the source.
    if (event && index.isValid() && source_ &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress)) {
        // A row that is already selected is not put to the source again, for example when a press
        // that ClickRow has handled is passed on by the cell to the table.
        bool const already = selectionModel()->isRowSelected(index.row(), QModelIndex());
        if (!already && !source_->ShouldSelectRow(const_cast<CellTable&>(*this), index.row()))
            return QItemSelectionModel::NoUpdate;
    }
    return QTableView::selectionCommand(index, event);
}

// The base class goes first here and in the two methods below, because Tile places views by the
// positions that it updates.
void CellTable::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    Tile();
}

void CellTable::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    Tile();
}

void CellTable::updateGeometries() {
    QTableView::updateGeometries();
    Tile();
}

// Sees events of the cell views and the widgets inside them before they do. Returning true keeps
// the event from the widget; that happens for a key the table has used and a drag it has answered.
// Presses are acted on but still passed along, so that buttons and fields in cells keep working.
bool CellTable::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget != viewport() && viewport()->isAncestorOf(widget)) {
        switch (event->type()) {
            case QEvent::KeyPress: {
                // A field being edited keeps its keys; the Return that ends the edit, which the
                // field passes on, is not the table's either.
                auto* key = static_cast<QKeyEvent*>(event);
                auto* field = qobject_cast<QLineEdit*>(widget);
                if (field && !field->isReadOnly()) {
                    editedKey_ = {key, key->timestamp()};
                    break;
                }
                if (IsEditedKey(*key)) break;
                if (PerformKeyEquivalent(*key)) return true;
                break;
            }
            case QEvent::MouseMove: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                // The widget that took the press also gets the moves, so a drag that begins on a
                // cell has to be noticed here and not in mouseMoveEvent.
                if (mouse->buttons() & Qt::LeftButton)
                    MaybeStartDrag(mouse->globalPosition().toPoint());
                break;
            }
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop: {
                auto* drag = static_cast<QDropEvent*>(event);
                // The position is relative to the widget under the pointer, while DropAt looks
                // rows up in viewport coordinates.
                QPoint const point =
                    widget->mapTo(viewport(), drag->position().toPoint());
                if (HandleDrag(event, point)) return true;
                break;
            }
            case QEvent::DragLeave:
                MarkDropTarget(-1);
                break;
            default:
                break;
        }
    }
    if (widget && (event->type() == QEvent::MouseButtonPress ||
                   event->type() == QEvent::MouseButtonDblClick)) {
        int const row = RowForView(widget);
        int column = -1;
        // RowForView gives only the row, so the column is found by looking for the cell view that
        // is the widget or contains it.
        for (auto const& [cell, shown] : shown_)
            if (shown.get() && (shown.get() == widget || shown->isAncestorOf(widget)))
                column = cell.second;
        if (row >= 0) {
            clickedRow_ = row;
            clickedColumn_ = column;
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Only the left button arms a drag; MaybeStartDrag does nothing while pressRow_ is -1.
            pressRow_ = mouse->button() == Qt::LeftButton ? row : -1;
            // A click on a cell that takes no focus gives the table the keys.
            if (!(widget->focusPolicy() & Qt::ClickFocus)) setFocus(Qt::MouseFocusReason);
            pressPoint_ = mouse->globalPosition().toPoint();
            // A press on the sole selected row changes nothing and does not ask the source. With
            // rows 2 and 4 selected, a press on 4 leaves 4 alone selected.
            if (event->type() == QEvent::MouseButtonDblClick)
                DoubleClick(row, column);
            else if (SelectedRows() != std::vector<int>{row})
                ClickRow(row);
        }
    }
    return QTableView::eventFilter(watched, event);
}

void CellTable::mousePressEvent(QMouseEvent* event) {
    QModelIndex const index = indexAt(event->position().toPoint());
    // Stored before the base class runs, since it changes the selection and the source may ask for
    // the clicked row while being told.
    clickedRow_ = index.isValid() ? index.row() : -1;
    clickedColumn_ = index.isValid() ? index.column() : -1;
    pressRow_ = event->button() == Qt::LeftButton ? clickedRow_ : -1;
    pressPoint_ = event->globalPosition().toPoint();
    QTableView::mousePressEvent(event);
}

void CellTable::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) MaybeStartDrag(event->globalPosition().toPoint());
    // The table's own rubber-band selection is not wanted while a row may be dragged.
    if (pressRow_ < 0) QTableView::mouseMoveEvent(event);
}

// Called for each move with the left button down, and starts at most one drag for a press. The row
// is checked against rows_ again because a reload may have shortened the table since. With a start
// distance of 10, a move of 6 across and 3 down makes 9 and does not start yet.
void CellTable::MaybeStartDrag(QPoint const& globalPosition) {
    if (pressRow_ < 0 || pressRow_ >= rows_) return;
    if ((globalPosition - pressPoint_).manhattanLength() < QApplication::startDragDistance()) return;
    int const row = pressRow_;
    // Cleared before the source is asked and before exec, which runs an event loop of its own:
    // later moves of the same press must not start a second drag.
    pressRow_ = -1;
    CellTableDataSource* data = DataSource();
    std::unique_ptr<QMimeData> carried = data ? data->PasteboardWriterForRow(*this, row) : nullptr;
    if (!carried) return;
    // The drag is this table's: its drops know where it came from.
    auto* drag = new QDrag(this);
    // The drag takes ownership of the data, hence the release.
    drag->setMimeData(carried.release());
    drag->exec(Qt::MoveAction);
    MarkDropTarget(-1);
}

bool CellTable::IsEditedKey(QKeyEvent const& event) const {
    // Qt hands the same event object from the field up through its parents, so the address
    // recognises it. A later event may reuse that address, so the time stamp has to match as well.
    return editedKey_.first == &event && editedKey_.second == event.timestamp();
}

void CellTable::keyPressEvent(QKeyEvent* event) {
    if (IsEditedKey(*event)) {
        editedKey_ = {};
        event->accept();
        return;
    }
    if (PerformKeyEquivalent(*event)) return;
    QTableView::keyPressEvent(event);
}

// The place to handle table shortcuts: true means the key has been used, and false leaves it to
// the cell or to QTableView.
bool CellTable::PerformKeyEquivalent(QKeyEvent&) { return false; }

// An empty list turns drops off. Qt's own item dragging stays disabled, as MaybeStartDrag and
// HandleDrag do that work.
void CellTable::RegisterForDraggedTypes(std::vector<std::string> types) {
    draggedTypes_ = std::move(types);
    setAcceptDrops(!draggedTypes_.empty());
    viewport()->setAcceptDrops(!draggedTypes_.empty());
    setDragDropMode(QAbstractItemView::NoDragDrop);
}

bool CellTable::Accepts(QMimeData const* data) const {
    if (!data) return false;
    for (std::string const& type : draggedTypes_)
        if (data->hasFormat(QString::fromStdString(type))) return true;
    return false;
}

// Works out where a drop would land. For row 3 at 60 with a height of 20, the edge quarters are 5
// pixels: 60 to 64 is the gap above row 3, 65 to 74 is on row 3, and 75 to 79 is the gap above row
// 4. Below the last row the drop goes at the end. Rows under 4 pixels high have no edge zones.
TableDrop CellTable::DropAt(QPoint const& point) const {
    TableDrop drop;
    int const row = rowAt(point.y());
    if (row < 0) {
        drop.row = rows_;
        drop.operation = DropOperation::kAbove;
        return drop;
    }
    int const top = rowViewportPosition(row);
    int const height = rowHeight(row);
    // The quarter of a row at either edge is the gap between rows.
    if (point.y() < top + height / 4) {
        drop.row = row;
        drop.operation = DropOperation::kAbove;
    } else if (point.y() >= top + height - height / 4) {
        drop.row = row + 1;
        drop.operation = DropOperation::kAbove;
    } else {
        drop.row = row;
        drop.operation = DropOperation::kOn;
    }
    return drop;
}

// The source is asked to validate again at the drop itself, because its answers to the earlier
// moves are not kept.
bool CellTable::PerformDrop(TableDrop const& drop) {
    MarkDropTarget(-1);
    CellTableDataSource* data = DataSource();
    if (!data || !Accepts(drop.data) || !data->ValidateRowDrop(*this, drop)) return false;
    return data->AcceptRowDrop(*this, drop);
}

// The event must be a drag enter, drag move or drop, which share QDropEvent as a base. False means
// that none of the registered types is carried and the event is untouched; true means it has been
// answered, whether accepted or ignored.
bool CellTable::HandleDrag(QEvent* event, QPoint const& point) {
    auto* drag = static_cast<QDropEvent*>(event);
    if (!Accepts(drag->mimeData())) return false;
    TableDrop drop = DropAt(point);
    drop.data = drag->mimeData();
    drop.sourceTable = drag->source() == this ? this : nullptr;
    CellTableDataSource* data = DataSource();
    if (event->type() == QEvent::Drop) {
        bool const done = PerformDrop(drop);
        drag->setDropAction(Qt::MoveAction);
        if (done)
            drag->accept();
        else
            drag->ignore();
        return true;
    }
    bool const valid = data && data->ValidateRowDrop(*this, drop);
    // Only a drop on a row marks that row; one in a gap between rows clears the mark.
    MarkDropTarget(valid && drop.operation == DropOperation::kOn ? drop.row : -1);
    if (valid) {
        drag->setDropAction(Qt::MoveAction);
        drag->accept();
    } else {
        drag->ignore();
    }
    return true;
}

void CellTable::dragEnterEvent(QDragEnterEvent* event) {
    if (!HandleDrag(event, event->position().toPoint())) event->ignore();
}

void CellTable::dragMoveEvent(QDragMoveEvent* event) {
    if (!HandleDrag(event, event->position().toPoint())) event->ignore();
}

void CellTable::dragLeaveEvent(QDragLeaveEvent*) { MarkDropTarget(-1); }

void CellTable::dropEvent(QDropEvent* event) {
    if (!HandleDrag(event, event->position().toPoint())) event->ignore();
}

// The base class is not called, so a double click sends the action and nothing else.
void CellTable::mouseDoubleClickEvent(QMouseEvent* event) {
    QModelIndex const index = indexAt(event->position().toPoint());
    DoubleClick(index.isValid() ? index.row() : -1, index.isValid() ? index.column() : -1);
    event->accept();
}

// The pair 0 and -1 is an empty range: Tile's loop over it does not run, and every shown view lies
// past its end and is recycled. When the rows end above the bottom edge, the last row closes the
// range, so 3 rows of 20 in a viewport of 200 give 0 and 2.
std::pair<int, int> CellTable::VisibleRows() const {
    if (rows_ == 0 || columns_.empty()) return {0, -1};
    int const first = rowAt(0);
    if (first < 0) return {0, -1};
    int last = rowAt(std::max(0, viewport()->height() - 1));
    if (last < 0) last = rows_ - 1;
    return {first, last};
}

// Brings the views in line with the visible rows. Views out of range go to the pool first, so that
// the source can use them again for rows that come into sight in the same pass. A cell that stays
// is only moved: its content is not asked for again until a reload. Without a source nothing is
// done.
void CellTable::Tile() {
    if (tiling_ || !source_) return;
    tiling_ = true;
    auto const [first, last] = VisibleRows();
    // Collected first because Recycle erases from shown_, which must not happen while the loop
    // walks it.
    std::vector<Cell> gone;
    for (auto const& [cell, view] : shown_)
        if (cell.first < first || cell.first > last || cell.first >= rows_ ||
            cell.second >= int(columns_.size()))
            gone.push_back(cell);
    for (Cell const& cell : gone) Recycle(cell);
    std::vector<int> goneRows;
    for (auto const& [row, view] : rowViews_)
        if (row < first || row > last || row >= rows_) goneRows.push_back(row);
    for (int row : goneRows) {
        std::unique_ptr<TableRowView> view = std::move(rowViews_[row]);
        rowViews_.erase(row);
        if (!view) continue;
        view->hide();
        view->SetDropTarget(false);
        std::string const identifier = Identifier(*view);
        if (!identifier.empty()) pool_[identifier].push_back(std::move(view));
    }
    for (int row = first; row <= last; ++row) {
        PlaceRowView(row);
        // A group row has its one cell, across the table.
        int const columns = IsGroupRow(row) ? std::min(1, int(columns_.size())) : int(columns_.size());
        for (int column = 0; column < columns; ++column) {
            Cell const cell{row, column};
            auto found = shown_.find(cell);
            if (found == shown_.end())
                Make(cell);
            else
                Place(*found->second, cell);
        }
    }
    tiling_ = false;
}

// Asks the source for one view and takes ownership of it. The cell must be in range and not shown
// yet, which both callers check. A group row is asked for with an empty column identifier. When
// the source gives null the cell stays empty, and the next Tile asks again.
QWidget* CellTable::Make(Cell const& cell) {
    if (!source_) return nullptr;
    // Tile calls this with the flag set and ViewAt usually without, so the earlier value is put
    // back and not simply false.
    bool const wasTiling = tiling_;
    tiling_ = true;
    std::string const column =
        IsGroupRow(cell.first) ? std::string() : columns_[std::size_t(cell.second)].identifier;
    std::unique_ptr<QWidget> view = source_->ViewFor(*this, column, cell.first);
    tiling_ = wasTiling;
    if (!view) return nullptr;
    QWidget* made = view.get();
    made->setParent(viewport());
    Watch(*made);
    shown_[cell] = std::move(view);
    Place(*made, cell);
    return made;
}

// A group row spans the viewport. For other rows visualRect follows the order and widths the
// header has now. The view is shown here because both pooling and setParent leave it hidden.
void CellTable::Place(QWidget& view, Cell const& cell) {
    if (IsGroupRow(cell.first))
        view.setGeometry(0, rowViewportPosition(cell.first), viewport()->width(),
                         rowHeight(cell.first));
    else
        view.setGeometry(visualRect(model_->index(cell.first, cell.second)));
    view.show();
}

// Covers the widgets the view contains at this moment; children added later are not watched. A
// pooled view comes through again, but Qt keeps a given filter only once per object.
void CellTable::Watch(QWidget& view) {
    view.installEventFilter(this);
    for (QWidget* inside : view.findChildren<QWidget*>()) inside->installEventFilter(this);
}

void CellTable::Recycle(Cell const& cell) {
    auto found = shown_.find(cell);
    if (found == shown_.end()) return;
    // Taken out before the erase, which would otherwise delete the view.
    std::unique_ptr<QWidget> view = std::move(found->second);
    shown_.erase(found);
    if (!view) return;
    view->hide();
    std::string const identifier = Identifier(*view);
    // A view without an identifier cannot be asked for again.
    if (!identifier.empty()) pool_[identifier].push_back(std::move(view));
}

void CellTable::RecycleAll() {
    std::vector<Cell> cells;
    for (auto const& [cell, view] : shown_) cells.push_back(cell);
    for (Cell const& cell : cells) Recycle(cell);
    for (auto& [row, view] : rowViews_) {
        if (!view) continue;
        view->hide();
        view->SetDropTarget(false);
        std::string const identifier = Identifier(*view);
        if (!identifier.empty()) pool_[identifier].push_back(std::move(view));
    }
    rowViews_.clear();
}

// Must run after the model reset, when the header has a section for each row. A height of 0 or
// less means the standard one; 30.9 becomes 30 and 0.4 becomes 1.
void CellTable::ShapeRows() {
    groupRows_.clear();
    if (!source_) return;
    int const standard = int(RowHeight());
    for (int row = 0; row < rows_; ++row) {
        if (source_->IsGroupRow(*this, row)) groupRows_.insert(row);
        double const height = source_->HeightOfRow(*this, row);
        // Rows keep the heights of the rows they were before a reload: each is set again.
        int const wanted = height > 0 ? std::max(1, int(height)) : standard;
        if (rowHeight(row) != wanted) verticalHeader()->resizeSection(row, wanted);
    }
}

bool CellTable::IsGroupRow(int row) const { return groupRows_.count(row) > 0; }

double CellTable::HeightOfRow(int row) const {
    return row >= 0 && row < rows_ ? double(rowHeight(row)) : 0.0;
}

TableRowView* CellTable::RowViewAt(int row) const {
    auto found = rowViews_.find(row);
    return found == rowViews_.end() ? nullptr : found->second.get();
}

// Makes the row's background view if there is none, then sets its state in full, since a pooled
// one may still carry the selection of another row. A source may return null, which leaves the row
// without one.
void CellTable::PlaceRowView(int row) {
    TableRowView* view = RowViewAt(row);
    if (!view && source_) {
        std::unique_ptr<TableRowView> made = source_->RowViewFor(*this, row);
        if (!made) return;
        view = made.get();
        view->setParent(viewport());
        rowViews_[row] = std::move(made);
    }
    if (!view) return;
    view->setGeometry(0, rowViewportPosition(row), viewport()->width(), rowHeight(row));
    view->SetSelected(selectionModel()->isRowSelected(row, QModelIndex()));
    view->SetDropTarget(row == dropTarget_);
    view->show();
    // Behind the cell views, or the selection would be painted over them.
    view->lower();
}

void CellTable::UpdateRowViews() {
    for (auto const& [row, view] : rowViews_)
        if (view) view->SetSelected(selectionModel()->isRowSelected(row, QModelIndex()));
}

// At most one row is marked, and -1 stands for none. A marked row need not have a view at this
// time: PlaceRowView reads dropTarget_ and restores the mark when the row comes back into sight.
void CellTable::MarkDropTarget(int row) {
    if (dropTarget_ == row) return;
    if (TableRowView* old = RowViewAt(dropTarget_)) old->SetDropTarget(false);
    dropTarget_ = row;
    if (TableRowView* now = RowViewAt(row)) now->SetDropTarget(true);
}

}  // namespace plx::platform
