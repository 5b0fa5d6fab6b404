#include "browser/PlxTableView.h"

#include <QKeyEvent>

namespace plx {

PlxTableView::PlxTableView(QWidget* parent) : platform::CellTable(parent) {}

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
