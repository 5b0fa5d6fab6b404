/*
 * Connects the attribute browser's table to its model and controller: the table asks here for
 * views, heights and permissions, and reports selection, column moves and keys. Calls start from
 * the weakly held controller, which also supplies the model and the table, so nothing is cached
 * between calls. When the controller or model is gone, the answers fall back to no rows, no group
 * rows, refused selection and false from the key handlers. Building cells and row views is left to
 * PlxCellViewMaker and PlxTableRowView, which reuse what the table has kept.
 */
#include "browser/PlxAttributeBrowserTableDelegate.h"

#include "browser/PlxAttributeBrowserCellView.h"
#include "browser/PlxAttributeBrowserController.h"
#include "browser/PlxAttributeBrowserModel.h"
#include "browser/PlxCellViewMaker.h"
#include "browser/PlxTableRowView.h"
#include "editing/UndoableCreate.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"

namespace plx {

// Life() cannot be called on a null controller, so that case gets an empty life token instead.
PlxAttributeBrowserTableDelegate::PlxAttributeBrowserTableDelegate(
    PlxAttributeBrowserController* controller)
    : controller_(controller, controller ? controller->Life() : std::weak_ptr<void>()) {}

PlxAttributeBrowserController* PlxAttributeBrowserTableDelegate::Controller() const {
    return controller_.Get();
}

// Null when the controller is gone as well as when it has no model, so callers that need just the
// model can make one check.
PlxAttributeBrowserModel* PlxAttributeBrowserTableDelegate::Model() const {
    PlxAttributeBrowserController* controller = Controller();
    return controller ? controller->Model() : nullptr;
}

platform::CellTable* PlxAttributeBrowserTableDelegate::Table() const {
    PlxAttributeBrowserController* controller = Controller();
    return controller ? controller->Table() : nullptr;
}

int PlxAttributeBrowserTableDelegate::NumberOfRows(platform::CellTable&) {
    PlxAttributeBrowserModel* model = Model();
    return model ? int(model->Rows()) : 0;
}

std::unique_ptr<QWidget> PlxAttributeBrowserTableDelegate::ViewFor(platform::CellTable& table,
                                                                   std::string const& column,
                                                                   int row) {
    // Without a controller the maker gets null for the model, the tracking and the icons, and a
    // cell is still returned. The icon policy is passed by address, which suffices because the
    // maker ends with this call.
    PlxAttributeBrowserController* controller = Controller();
    PlxCellViewMaker maker(table, column, row, Model(),
                           controller ? controller->Tracking() : nullptr,
                           controller ? &controller->IconPolicy() : nullptr);
    return maker.RecycleOrMakeView();
}

std::unique_ptr<platform::TableRowView> PlxAttributeBrowserTableDelegate::RowViewFor(
    platform::CellTable& table, int) {
    return PlxTableRowView::Reused<PlxTableRowView>(table);
}

void PlxAttributeBrowserTableDelegate::SelectionDidChange(platform::CellTable& table) {
    // With no columns there is no cell at column 0 to update, and neither the model nor the
    // controller hears of the change.
    if (table.NumberOfColumns() < 1) return;
    PlxAttributeBrowserController* controller = Controller();
    PlxAttributeBrowserModel* model = Model();
    if (!controller || !model) return;
    int const row = table.SelectedRow();
    // The two controller calls bracket the model's change, so keep the model call between them. A
    // negative row, meaning no selection, goes through here too; the return below skips just the
    // link widgets.
    controller->WillChangeSelection();
    model->SelectNodeAtRow(row);
    controller->DidChangeSelection();
    if (row < 0) return;
    // The link widget shows on the selected note's row only; rows without a cell are skipped.
    for (int each = 0; each < table.NumberOfRows(); ++each) {
        // kNo keeps this pass from building cells for rows that have none yet; those come back
        // without a cell and are skipped.
        auto* cell = dynamic_cast<PlxAttributeBrowserCellView*>(
            table.ViewAt(0, each, platform::MakeIfNeeded::kNo));
        if (!cell || model->IsGroupRow(each)) continue;
        if (each == row)
            cell->LinkWidgetView().Reveal();
        else
            cell->LinkWidgetView().Conceal();
    }
}

bool PlxAttributeBrowserTableDelegate::ShouldSelectRow(platform::CellTable&, int row) {
    PlxAttributeBrowserModel* model = Model();
    if (!model || model->MouseClicksAreInhibited()) return false;
    return !model->IsGroupRow(row);
}

bool PlxAttributeBrowserTableDelegate::IsGroupRow(platform::CellTable&, int row) {
    PlxAttributeBrowserModel* model = Model();
    return model && model->IsGroupRow(row);
}

// Without a model no row counts as a group row, so the height is then 20.
double PlxAttributeBrowserTableDelegate::HeightOfRow(platform::CellTable& table, int row) {
    return IsGroupRow(table, row) ? kGroupRowHeight : kNoteRowHeight;
}

// Both ends are checked: moving column 0 away and moving another column into its place would each
// displace the names. A move from 3 to 1 is allowed, one from 2 to 0 is not.
bool PlxAttributeBrowserTableDelegate::ShouldReorderColumn(platform::CellTable&, int from, int to) {
    // The notes' names stay the first column.
    return from != 0 && to != 0;
}

void PlxAttributeBrowserTableDelegate::ColumnDidMove(platform::CellTable& table) {
    PlxAttributeBrowserController* controller = Controller();
    if (!controller) return;
    std::string columns;
    // Each identifier is followed by a semicolon, the last one included: columns A, B, C shown as
    // A, C, B give "A;C;B;".
    for (int column : table.ColumnsInDisplayOrder()) columns += table.ColumnIdentifier(column) + ";";
    controller->SetColumnString(columns);
}

bool PlxAttributeBrowserTableDelegate::TableDidReceiveEnterKey(PlxTableView& table) {
    PlxAttributeBrowserController* controller = Controller();
    PlxAttributeBrowserModel* model = Model();
    if (!controller || !model) return false;
    long const selected = table.SelectedRow();
    // The model decides where the new note lands, so selecting, editing and the node lookup below
    // use the returned row, not the old selection.
    long const row = model->CreateNodeAtRow(selected);
    controller->SelectRow(row);
    EditNameForRow(row, 0);
    // The node is looked up from its row because undo is recorded for the node itself; a negative
    // row gives an empty list.
    Node* made = row >= 0 ? model->NodeForRow(row) : nullptr;
    UndoableCreate::UndoFor(made ? NodeVector{made} : NodeVector{}, controller->UndoManager(),
                            platform::Localized("Create note"));
    return true;
}

bool PlxAttributeBrowserTableDelegate::TableDidReceiveDeleteKey(PlxTableView& table) {
    PlxAttributeBrowserController* controller = Controller();
    PlxAttributeBrowserModel* model = Model();
    if (!controller || !model) return false;
    // The row is read before the deletion, since it is needed afterwards to pick the neighbour
    // above.
    long const row = table.SelectedRow();
    model->DeleteNodeAtRow(row);
    controller->Update();
    // Deleting row 5 selects row 4 after the update; deleting row 0 selects nothing here.
    if (row >= 1) controller->SelectRow(row - 1);
    return true;
}

void PlxAttributeBrowserTableDelegate::EditNameForRow(long row, long column) {
    platform::CellTable* table = Table();
    if (row < 0 || column < 0 || !table) return;
    // kYes because a row just created may have no cell yet, and there would be nothing to type
    // into. A view of another type is ignored.
    auto* cell = dynamic_cast<PlxAttributeBrowserCellView*>(
        table->ViewAt(int(column), int(row), platform::MakeIfNeeded::kYes));
    if (cell) cell->EditName();
}

}  // namespace plx
