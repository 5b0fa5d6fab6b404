#include "browser/PlxTableView.h"

#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace plx {

namespace {

// The cells are views and the row views draw the selection: the table itself paints nothing
// under them (no current-cell highlight).
class NothingPainted : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter*, QStyleOptionViewItem const&, QModelIndex const&) const override {}
};

}  // namespace

PlxTableView::PlxTableView(QWidget* parent) : platform::CellTable(parent) {
    setItemDelegate(new NothingPainted(this));
}

bool PlxTableView::PerformKeyEquivalent(QKeyEvent& event) {
    if (event.type() != QEvent::KeyPress || !keyDelegate_) return false;
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return keyDelegate_->TableDidReceiveEnterKey(*this);
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            return keyDelegate_->TableDidReceiveDeleteKey(*this);
        default:
            return false;
    }
}

}  // namespace plx
