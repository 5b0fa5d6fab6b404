/*
 * Produces one ready cell for a table request, reusing a kept cell where possible. The maker
 * carries the request's row, column and borrowed helpers; the policy chosen for the cell can read
 * them while the cell is set up. Reused and new cells then go through the same steps, so what an
 * earlier row left behind is replaced.
 */
#include "browser/PlxCellViewMaker.h"

#include "browser/PlxAttributeBrowserCellView.h"
#include "browser/PlxAttributeBrowserCellViewPolicy.h"
#include "browser/PlxAttributeBrowserModel.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/CellTable.h"
#include <QToolButton>

namespace plx {

// The table, model, tracking and icons are borrowed, not owned, and must outlive the maker.
PlxCellViewMaker::PlxCellViewMaker(platform::CellTable& table, std::string column, long row,
                                   PlxAttributeBrowserModel* model, ILinkTracking* tracking,
                                   IconPolicyMaker const* icons)
    : row_(row),
      column_(std::move(column)),
      table_(table),
      model_(model),
      tracking_(tracking),
      icons_(icons) {
    platform::AssertMainThread();
}

PlxCellViewMaker::~PlxCellViewMaker() = default;

bool PlxCellViewMaker::IsFirstColumn() const { return column_ == PlxAttributeBrowserCellView::kFirstColumn; }

double PlxCellViewMaker::Width() const {
    // An empty identifier is not looked up at all; it takes the same negative path as a column
    // that is not found, giving width 0.
    int const column = column_.empty() ? -1 : table_.ColumnWithIdentifier(column_);
    return column < 0 ? 0 : table_.ColumnWidth(column);
}

double PlxCellViewMaker::Height() const { return table_.RowHeight(); }

std::unique_ptr<PlxAttributeBrowserCellView> PlxCellViewMaker::RecycleOrMakeView() {
    std::unique_ptr<PlxAttributeBrowserCellView> cell;
    if (std::unique_ptr<QWidget> kept = table_.MakeView(PlxAttributeBrowserCellView::kIdentifier)) {
        // Ownership moves only after the cast succeeds, so the view has one owner throughout. A
        // kept view of another type is destroyed at the end of this block and a new cell is made.
        if (auto* browserCell = dynamic_cast<PlxAttributeBrowserCellView*>(kept.get())) {
            kept.release();
            cell.reset(browserCell);
        }
    }
    if (!cell) {
        // The size, notification centre and icon policy are passed to new cells alone; a reused
        // cell is not given them here.
        cell = std::make_unique<PlxAttributeBrowserCellView>(
            QRectF(0, 0, Width(), Height()), center_, icons_ ? *icons_ : IconPolicyMaker());
        platform::CellTable::SetIdentifier(*cell, PlxAttributeBrowserCellView::kIdentifier);
    }
    cell->SetPolicy(PlxAttributeBrowserCellViewPolicy::Choose(*cell, *this));
    cell->LinkWidgetView().SetTracking(tracking_);
    // The link source is the model's selected note, which need not be the note in this row.
    cell->LinkWidgetView().SetSourceNode(model_ ? model_->SelectedNode() : nullptr);
    cell->UrlButton().hide();
    // Setup must run while the policy still has its maker, so it comes before the maker is
    // cleared.
    cell->Setup();
    // The cell outlives this request: its policy must not reach back here.
    cell->Policy()->SetMaker(nullptr);
    return cell;
}

}  // namespace plx
