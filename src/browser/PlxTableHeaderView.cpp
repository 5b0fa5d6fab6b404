/*
 * Tells right clicks on the column header from ordinary ones and finds the column under a point. A
 * press sets a flag that the matching release reads, so the two handlers must change together.
 * Ordinary clicks go through QHeaderView before the delegate is told.
 */
#include "browser/PlxTableHeaderView.h"

#include <QMouseEvent>
#include <QTableView>

namespace plx {

PlxTableHeaderView::PlxTableHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    // A QHeaderView created directly starts with both of these off.
    setSectionsMovable(true);
    setSectionsClickable(true);
}

void PlxTableHeaderView::Action() {
    if (delegate_) delegate_->RightClick(*this);
}

long PlxTableHeaderView::LocateColumn(QPoint const& point) {
    column_ = -1;
    // Scrolling shifts the sections left, so the walk starts at minus the offset. With offset 30
    // and widths 100 and 50, the spans are -30 to 70 and 70 to 120; x = 70 falls in the second, as
    // the right edge is excluded.
    double left = -offset();
    for (int visual = 0; visual < count(); ++visual) {
        int const logical = logicalIndex(visual);
        // A hidden section takes no room, so left stays where it is.
        if (isSectionHidden(logical)) continue;
        double const right = left + sectionSize(logical);
        if (point.x() >= left && point.x() < right) {
            column_ = logical;
            break;
        }
        left = right;
    }
    return column_;
}

void PlxTableHeaderView::mousePressEvent(QMouseEvent* event) {
    // Control (the Meta key here) with a click is a right click.
    rightPress_ = event->button() == Qt::RightButton ||
                  (event->button() == Qt::LeftButton && (event->modifiers() & Qt::MetaModifier));
    if (rightPress_) {
        event->accept();
        Action();
        return;
    }
    QHeaderView::mousePressEvent(event);
}

void PlxTableHeaderView::mouseReleaseEvent(QMouseEvent* event) {
    // The base class never saw this press, so its release is swallowed too.
    if (rightPress_) {
        rightPress_ = false;
        event->accept();
        return;
    }
    QHeaderView::mouseReleaseEvent(event);
    if (delegate_) delegate_->ChangedColumn(*this);
}

}  // namespace plx
