/*
 * Turns a press on the column header into a column number, and each later drag point into a new
 * width or an exchange of columns, while the header supplies the rectangles to hit and applies the
 * changes.
 */
#include "views/outline/ColumnHeaderTrackable.h"

#include "views/outline/ColumnHeaderView.h"

namespace plx {

ColumnHeaderTrackable::ColumnHeaderTrackable(ColumnHeaderView* header) : view_(header) {}

int ColumnHeaderTrackable::Click(QPointF const& point) {
    ColumnHeaderView* header = View();
    int const count = header ? header->ColumnCount() : 0;
    for (int i = 0; i <= count; ++i) {
        if (GetRect(i).contains(point)) {
            inside_ = true;
            return i;
        }
    }
    return -1;
}

void ColumnHeaderTrackable::MouseDown(QPointF const& point) {
    which_ = Click(point);
    if (IsTracking())
        if (ColumnHeaderView* header = View()) header->SetNeedsDisplay();
}

void ColumnHeaderTrackable::DontTrack() {
    if (IsTracking())
        if (ColumnHeaderView* header = View()) header->SetNeedsDisplay();
    which_ = -1;
    hasMoved_ = false;
}

QRectF ColumnHeaderTrackable::ColumnRect() const {
    ColumnHeaderView const* header = View();
    return header ? header->ColumnRect(which_) : QRectF();
}

QRectF ColumnHeaderDivider::GetRect(int which) const {
    ColumnHeaderView const* header = View();
    return header && which >= 0 ? header->ColumnDividerRect(which) : QRectF();
}

void ColumnHeaderDivider::MoveTo(QPointF const& point) {
    ColumnHeaderView* header = View();
    if (!header || !IsTracking()) return;
    QRectF const rect = ColumnRect();
    if (point.x() != rect.right()) hasMoved_ = true;
    // The width is measured from the column's left edge: with the edge at 112 and the pointer at
    // 250 it becomes 138. SetColumnWidth applies the minimum.
    header->SetColumnWidth(which_, static_cast<float>(point.x() - rect.left()));
}

QRectF ColumnHeaderBody::GetRect(int which) const {
    ColumnHeaderView const* header = View();
    return header && which >= 0 ? header->ColumnRect(which) : QRectF();
}

void ColumnHeaderBody::MoveTo(QPointF const& point) {
    ColumnHeaderView* header = View();
    if (!header || !IsTracking()) return;
    int const over = header->ColumnHitBy(point);
    // No column (-1) and the name column (0) are refused as targets, and a drag begun on the name
    // column moves nothing.
    if (over == which_ || over <= 0 || which_ == 0) return;
    hasMoved_ = true;
    header->SwapColumn(which_, over);
    // The dragged column now has the other's number, so the next drag point must be compared with
    // that one.
    which_ = over;
    header->SetNeedsDisplay();
}

}  // namespace plx
