/*
 * Shows a note's summary table settings in a popup, with one row for each summary column holding
 * its heading and expression. Cell edits change the table's own lists first; SummaryEdited then
 * joins all rows into two texts and hands them to the SummaryTableModel, which writes the note.
 * Inserting, deleting and dropping go the other way: the SummaryTableModel changes first, then
 * Reload copies its columns back into the lists. One static slot owns the open editor, and Open,
 * CloseCurrent and the popup's close handler replace or empty it.
 */
#include "mapdraw/SummaryViewEditor.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

#include "mapdraw/SummaryViewHeaderCell.h"
#include "model/NodeFacade.h"
#include "model/NodeLook.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/Popover.h"

namespace plx {

namespace {

// Must match the separator pattern in SummaryTableModel::ParseExpression, or the joined text would
// not split into the same columns again.
constexpr char const* kEditorSeparator = "+'|'+";
constexpr char const* kEditorEmptyExpression = "\"\"";

// Heading cells are SummaryViewHeaderCell fields; expression cells plain ones.
class SummaryCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, QStyleOptionViewItem const& option,
                          QModelIndex const& index) const override {
        if (index.column() == int(SummaryColumn::kHeading))
            return new SummaryViewHeaderCell(parent);
        QWidget* cell = QStyledItemDelegate::createEditor(parent, option, index);
        if (cell) cell->setObjectName("expression");
        return cell;
    }
};

QString EditorText(std::string const& text) { return QString::fromStdString(text); }

}  // namespace

// --- The editor's table. ---

SummaryEditorTableModel::SummaryEditorTableModel(SummaryViewEditor& editor) : editor_(editor) {}

// A valid parent is a cell, and cells have no children in this flat table. Reload fills both lists
// together, so the headings count for the expressions too.
int SummaryEditorTableModel::rowCount(QModelIndex const& parent) const {
    return parent.isValid() ? 0 : int(headings_.size());
}

int SummaryEditorTableModel::columnCount(QModelIndex const& parent) const {
    return parent.isValid() ? 0 : 2;
}

std::string SummaryEditorTableModel::Text(int row, SummaryColumn column) const {
    auto const& list = column == SummaryColumn::kHeading ? headings_ : expressions_;
    // Rows outside the list read as empty.
    return row >= 0 && std::size_t(row) < list.size() ? list[std::size_t(row)] : std::string();
}

QVariant SummaryEditorTableModel::data(QModelIndex const& index, int role) const {
    // Display and edit roles give the same text, so a cell opens for editing with just what it
    // shows.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return EditorText(Text(index.row(), SummaryColumn(index.column())));
}

QVariant SummaryEditorTableModel::headerData(int section, Qt::Orientation orientation,
                                             int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return section == int(SummaryColumn::kHeading) ? QString("Heading") : QString("Expression");
}

bool SummaryEditorTableModel::setData(QModelIndex const& index, QVariant const& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    auto column = SummaryColumn(index.column());
    auto& list = column == SummaryColumn::kHeading ? headings_ : expressions_;
    if (std::size_t(index.row()) >= list.size()) return false;
    // Stored before anyone is told: both ways below end in SummaryEdited, which reads all the rows
    // back from these lists.
    list[std::size_t(index.row())] = value.toString().toStdString();
    emit dataChanged(index, index);
    // A heading edit is announced (the editor hears it); an expression edit goes straight on.
    if (column == SummaryColumn::kHeading)
        SummaryViewHeaderCell::Edited(this);
    else
        editor_.SummaryEdited();
    return true;
}

Qt::ItemFlags SummaryEditorTableModel::flags(QModelIndex const& index) const {
    // The invalid index stands for the table's background; allowing drops there is what lets a row
    // land between two others or below the last.
    if (!index.isValid()) return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled |
           Qt::ItemIsDropEnabled;
}

QStringList SummaryEditorTableModel::mimeTypes() const {
    return {QString(SummaryTableModel::kDragFlavor)};
}

QMimeData* SummaryEditorTableModel::mimeData(QModelIndexList const& indexes) const {
    if (indexes.isEmpty()) return nullptr;
    auto* data = new QMimeData;  // the drag owns it
    // A selected row brings one index per cell, all with the same row number, so the first is
    // enough.
    data->setData(
        SummaryTableModel::kDragFlavor,
        QByteArray::fromStdString(SummaryTableModel::pasteboardDataForRow(indexes.front().row())));
    return data;
}

bool SummaryEditorTableModel::canDropMimeData(QMimeData const* data, Qt::DropAction, int, int,
                                              QModelIndex const&) const {
    // Every proposed drop of a row is taken as a move.
    return data && data->hasFormat(SummaryTableModel::kDragFlavor);
}

bool SummaryEditorTableModel::dropMimeData(QMimeData const* data, Qt::DropAction, int row, int,
                                           QModelIndex const& parent) {
    if (!data || !data->hasFormat(SummaryTableModel::kDragFlavor)) return false;
    std::string const bytes = data->data(SummaryTableModel::kDragFlavor).toStdString();
    // A valid parent means the drop landed on that row. Otherwise row is the gap it landed in,
    // counted from 0 at the top.
    if (parent.isValid()) return editor_.Dropped(bytes, parent.row(), TableDrop::kOn);
    // Below the last row.
    if (row < 0) row = rowCount();
    return editor_.Dropped(bytes, row, TableDrop::kAbove);
}

void SummaryEditorTableModel::Reload() {
    // The reset makes the view forget its selection, so callers that want a row selected must do
    // so afterwards.
    beginResetModel();
    headings_.clear();
    expressions_.clear();
    if (SummaryTableModel const* model = editor_.Model()) {
        for (int i = 0; i < model->numberOfRows(); ++i) {
            // Row -1 asks the SummaryTableModel for the heading text instead of a child's row.
            headings_.push_back(model->textForColumn(i, -1));
            expressions_.push_back(model->expressionForColumn(i));
        }
    }
    endResetModel();
}

// --- The editor. ---

namespace {
// Returns the owning slot by reference, so callers can move the editor out or put another in.
std::unique_ptr<SummaryViewEditor>& OpenSummaryEditor() {
    static auto* editor = new std::unique_ptr<SummaryViewEditor>;  // never destroyed: see Open
    return *editor;
}
}  // namespace

SummaryViewEditor::SummaryViewEditor()
    : tableModel_(*this), ownedView_(std::make_unique<QWidget>()) {
    platform::AssertMainThread();
    // This plain pointer goes on naming the widget after For has moved its ownership into the
    // popover.
    view_ = ownedView_.get();
    view_->setObjectName("SummaryViewEditor");
    auto* column = new QVBoxLayout(view_);
    table_ = new QTableView(view_);
    table_->setModel(&tableModel_);
    table_->setItemDelegate(new SummaryCellDelegate(table_));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setDragEnabled(true);
    table_->setAcceptDrops(true);
    table_->setDropIndicatorShown(true);
    table_->setDragDropOverwriteMode(false);
    table_->setDragDropMode(QAbstractItemView::DragDrop);
    table_->setDefaultDropAction(Qt::MoveAction);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setMinimumSize(360, 160);
    column->addWidget(table_);
    auto* controls = new QHBoxLayout;
    showHeadings_ = new QCheckBox("Show headings", view_);
    insertRow_ = new QPushButton("+", view_);
    deleteRow_ = new QPushButton("\xE2\x88\x92", view_);
    controls->addWidget(showHeadings_);
    controls->addStretch();
    controls->addWidget(insertRow_);
    controls->addWidget(deleteRow_);
    column->addLayout(controls);
    // clicked fires for the user's clicks but not for setChecked, so For and InsertColumn can set
    // the box without running ShowHeadings.
    QObject::connect(showHeadings_, &QCheckBox::clicked, view_, [this] { ShowHeadings(); });
    QObject::connect(insertRow_, &QPushButton::clicked, view_, [this] { InsertColumn(); });
    QObject::connect(deleteRow_, &QPushButton::clicked, view_, [this] { DeleteColumn(); });
    // Must follow setModel, which gives the view a new selection model.
    QObject::connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, view_,
                     [this] { EnableButtons(); });
    headerEdited_ = platform::Observation(platform::NotificationCenter::Default(),
                                          SummaryViewHeaderCell::kSummaryHeaderEditedNotification,
                                          [this](platform::Notification const&) {
                                              platform::AssertMainThread();
                                              SummaryEdited();
                                          });
    // Nothing is selected yet, so the delete button starts disabled.
    EnableButtons();
}

SummaryViewEditor::~SummaryViewEditor() {
    // Unsubscribed first, so that no heading edit can call SummaryEdited while the rest is taken
    // down.
    headerEdited_.Reset();
    // The controls' handlers reach the editor: they go with it.
    popover_.reset();
    ownedView_.reset();
}

SummaryViewEditor* SummaryViewEditor::Current() { return OpenSummaryEditor().get(); }

void SummaryViewEditor::CloseCurrent() {
    // Moving the editor out empties the slot before the popup closes, so Current is already null
    // for whatever runs during Close. The editor itself lives until this function returns.
    std::unique_ptr<SummaryViewEditor> editor = std::move(OpenSummaryEditor());
    if (editor && editor->popover_) {
        editor->popover_->Close();
    }
}

SummaryViewEditor* SummaryViewEditor::Open(Node* note, QWidget* view,
                                           std::function<void()> closed) {
    auto editor = std::make_unique<SummaryViewEditor>();
    // Checked before the open editor is touched, so a refused note leaves that one in place.
    if (!editor->For(note, view)) return nullptr;
    // One editor at a time: a popup closes when another opens.
    if (OpenSummaryEditor() && OpenSummaryEditor()->popover_)
        OpenSummaryEditor()->popover_->Close();
    // Destroys the previous editor, if there was one.
    OpenSummaryEditor() = std::move(editor);
    SummaryViewEditor* open = OpenSummaryEditor().get();
    // Without a popup there is nothing to close, so closed is not called.
    if (open->popover_) {
        open->popover_->SetDidClose([open, closed = std::move(closed)] {
            if (closed) closed();
            // Let go once the popup's own close handling has returned.
            platform::MainQueue::Get().Async([open] {
                // By the time this runs another editor may fill the slot. The captured pointer is
                // compared and not followed, so it does no harm if its editor is already gone.
                if (OpenSummaryEditor().get() == open) OpenSummaryEditor().reset();
            });
        });
    }
    return open;
}

bool SummaryViewEditor::For(Node* note, QWidget* view) {
    if (!note || NodeFacade(note).Invalid() || !NodeLook(note).CanHaveSummaryTable()) return false;
    model_ = std::make_unique<SummaryTableModel>();
    model_->setNode(note);
    // The rows shown come from the model's columns, so it must be filled before Reload. No style
    // was set, so no widths are measured.
    model_->updateModel();
    Reload();
    showHeadings_->setChecked(!model_->heading().empty());
    // Without a visible window the editor still works, just with no popup. A repeated call with
    // the popup already there refreshes the contents and stops here.
    if (popover_ || !view || !view->window() || !view->window()->isVisible()) return true;
    popover_ = std::make_unique<platform::Popover>(std::move(ownedView_));
    popover_->Show(view->rect().adjusted(32, 32, -32, -32), *view, platform::PopoverEdge::kRight);
    return true;
}

void SummaryViewEditor::Reload() { tableModel_.Reload(); }

// Empty headings keep their bars, so later ones stay over their own columns: "Name", "" and
// "Price" give "Name||Price".
std::string SummaryViewEditor::Heading() const {
    std::string heading;
    for (int i = 0; i < tableModel_.rowCount(); ++i) {
        if (i > 0) heading += '|';
        heading += tableModel_.Text(i, SummaryColumn::kHeading);
    }
    return heading;
}

std::string SummaryViewEditor::Expression() const {
    std::string expression;
    for (int i = 0; i < tableModel_.rowCount(); ++i) {
        if (i > 0) expression += kEditorSeparator;
        std::string cell = tableModel_.Text(i, SummaryColumn::kExpression);
        // Each column is wrapped on its own, so its operators cannot mix with the plus signs that
        // join the columns: $Price-1 goes in as ($Price-1).
        expression += AddNeededParens(cell.empty() ? std::string(kEditorEmptyExpression) : cell);
    }
    return expression;
}

std::string SummaryViewEditor::AddNeededParens(std::string const& text) {
    // A single character cannot hold an operator with an operand.
    if (text.size() < 2) return text;
    // Text wrapped by an earlier edit comes back from the note with its parentheses; leaving it
    // alone keeps them from piling up.
    if (text.front() == '(' && text.back() == ')') return text;
    // Looks at characters, not syntax, so a quoted "a-b" is wrapped too, which does not change its
    // value. $Price*2 has none of these signs and stays bare.
    if (text.find_first_of("+-|&") == std::string::npos) return text;
    return "(" + text + ")";
}

void SummaryViewEditor::SummaryEdited() {
    // Writes both whole texts whichever cell changed. The table is not reloaded, so a cell goes on
    // showing what was typed, without added parentheses.
    if (model_) model_->updateWithHeading(Heading(), Expression());
}

void SummaryViewEditor::EditCell(int row, SummaryColumn column, std::string const& text) {
    // Takes the same path as typing in the cell, including the write to the note.
    tableModel_.setData(tableModel_.index(row, int(column)), EditorText(text), Qt::EditRole);
}

void SummaryViewEditor::ShowHeadings() {
    if (!model_) return;
    bool const on = showHeadings_->isChecked();
    // Must come before setShowHeadings, which writes the note at once from the model's heading
    // text. Turning headings off leaves that text in the model.
    if (on) model_->setHeading(Heading());
    model_->setShowHeadings(on ? TableHeadings::kOn : TableHeadings::kOff);
}

int SummaryViewEditor::SelectedRow() const {
    QModelIndexList const rows = table_->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void SummaryViewEditor::SelectRow(int row) {
    if (row < 0 || row >= tableModel_.rowCount()) {
        table_->clearSelection();
    } else {
        table_->selectRow(row);
    }
    // Called outright because a reset clears the selection without a selectionChanged signal, and
    // the button would otherwise keep its old state.
    EnableButtons();
}

void SummaryViewEditor::EnableButtons() { deleteRow_->setEnabled(SelectedRow() >= 0); }

void SummaryViewEditor::InsertColumn() {
    if (!model_) return;
    // Read before Reload, which loses the selection.
    int const selected = SelectedRow();
    int const before = tableModel_.rowCount();
    // The new column goes below the selected row; with none selected, -1 + 1 puts it first.
    model_->insertColumn(selected + 1);
    Reload();
    model_->updateNode();
    // The first column of an empty table turns headings on, so that its new heading reaches the
    // note as well.
    if (before == 0) {
        showHeadings_->setChecked(true);
        model_->setShowHeadings(TableHeadings::kOn);
    }
    SelectRow(selected + 1);
}

void SummaryViewEditor::DeleteColumn() {
    int const selected = SelectedRow();
    if (!model_ || selected < 0) return;
    model_->deleteColumn(selected);
    Reload();
    // Selects the row above the deleted one, or the new first row when row 0 went: deleting 2
    // selects 1. With no rows left, SelectRow clears the selection instead.
    SelectRow(std::max(selected - 1, 0));
    model_->updateNode();
}

bool SummaryViewEditor::Dropped(std::string const& data, int row, TableDrop drop) {
    // acceptDrop has already moved the column and written the note when it answers true, so what
    // remains is to show the new order. On false the table stays as it is.
    if (!model_ || !model_->acceptDrop(data, row, drop)) return false;
    Reload();
    return true;
}

}  // namespace plx
