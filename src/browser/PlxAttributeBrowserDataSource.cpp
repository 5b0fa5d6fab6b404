/*
 * Gives a table the row count of a grouped list and turns a dragged row into a move between
 * groups. PasteboardWriterForRow writes the row number as text; AcceptRowDrop parses it back,
 * finds the dragged and the target note and hands both to the model. The model is reached through
 * the weakly held controller, so once that has gone the table counts zero rows, gets no drag data
 * and has its drops refused.
 */
#include "browser/PlxAttributeBrowserDataSource.h"

#include <QMimeData>

#include <charconv>

#include "browser/PlxAttributeBrowserController.h"
#include "browser/PlxAttributeBrowserModel.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NumberText.h"

namespace plx {

namespace {

// The dragged row's number; -1 when the text is not a whole number that fits.
long DraggedRow(QMimeData const& data, std::string const& flavor) {
    QByteArray const bytes = data.data(QString::fromStdString(flavor)).trimmed();
    int32_t row = -1;
    char const* first = bytes.constData();
    char const* last = first + bytes.size();
    auto const [end, error] = std::from_chars(first, last, row);
    // The whole trimmed text must be the number: "12" gives 12, while "12x" stops early and
    // "99999999999" overflows int32_t, so both give -1. "-5" does parse, and AcceptRowDrop's range
    // check refuses it.
    if (error != std::errc() || end != last || bytes.isEmpty()) return -1;
    return row;
}

}  // namespace

PlxAttributeBrowserDataSource::PlxAttributeBrowserDataSource(
    PlxAttributeBrowserController* controller)
    : controller_(controller, controller ? controller->Life() : std::weak_ptr<void>()) {}

PlxAttributeBrowserController* PlxAttributeBrowserDataSource::Controller() const {
    return controller_.Get();
}

PlxAttributeBrowserModel* PlxAttributeBrowserDataSource::Model() const {
    PlxAttributeBrowserController* controller = Controller();
    return controller ? controller->Model() : nullptr;
}

platform::CellTable* PlxAttributeBrowserDataSource::Table() const {
    PlxAttributeBrowserController* controller = Controller();
    return controller ? controller->Table() : nullptr;
}

std::string PlxAttributeBrowserDataSource::DragFlavor() const {
    return PlxAttributeBrowserController::kDragFlavor;
}

int PlxAttributeBrowserDataSource::NumberOfRows(platform::CellTable&) {
    PlxAttributeBrowserModel* model = Model();
    if (!model) return 0;
    // Regroups before counting, because the count covers group headers as well as notes and both
    // can change in a rebuild.
    model->Update();
    return int(model->Rows());
}

std::unique_ptr<QMimeData> PlxAttributeBrowserDataSource::PasteboardWriterForRow(
    platform::CellTable&, int row) {
    PlxAttributeBrowserModel* model = Model();
    if (!model || model->IsGroupRow(row) || !model->NodeForRow(row)) return nullptr;
    auto item = std::make_unique<QMimeData>();
    item->setData(QString::fromStdString(DragFlavor()),
                  QByteArray::fromStdString(number_text::FormatInt(row)));
    return item;
}

bool PlxAttributeBrowserDataSource::ValidateRowDrop(platform::CellTable&, platform::TableDrop const&) {
    // Every place is proposed as a move; whether it holds is decided on the drop.
    return true;
}

bool PlxAttributeBrowserDataSource::AcceptRowDrop(platform::CellTable& table,
                                               platform::TableDrop const& drop) {
    platform::AssertMainThread();
    PlxAttributeBrowserController* controller = Controller();
    PlxAttributeBrowserModel* model = Model();
    // Rows of another table name rows of that table, not of this one.
    if (!controller || !model || !drop.data || drop.sourceTable != &table) return false;
    long const source = DraggedRow(*drop.data, DragFlavor());
    long const row = drop.row;
    if (source == row) return false;
    // Just above a group's header is the end of the group before it.
    long const target = row > 0 && drop.operation == platform::DropOperation::kAbove &&
                                model->IsGroupRow(row)
                            ? row - 1
                            : row;
    // With headers at rows 0 and 4, a drop above row 4 gives target 3, the last note of the first
    // group. A drop on row 4 itself keeps target 4, a header, so the note at row 5 stands for the
    // group.
    Node* targetNote = nullptr;
    if (model->IsGroupRow(target)) {
        if (target < table.NumberOfRows() - 1) targetNote = model->NodeForRow(target + 1);
    } else {
        targetNote = model->NodeForRow(target);
    }
    Node* moved = source >= 0 && source < table.NumberOfRows() ? model->NodeForRow(source) : nullptr;
    if (!moved) {
        platform::Log::Write("cant drag that");
        return false;
    }
    if (!targetNote) {
        platform::Log::Write("can't drop there " + number_text::FormatInt(target) + " (" +
                             model->TextForRow(target) + ")");
        return false;
    }
    model->Move(moved, targetNote);
    // Move has marked the model for sorting, so row numbers may change from here on. The selection
    // is therefore made by note, and after the reload.
    controller->Update();
    controller->Select(NodeVector{moved});
    return true;
}

}  // namespace plx
