/*
 * Watches the key presses of the find bar's search field through an event filter, and turns Escape
 * and Tab into a call that hides the bar.
 */
#include "app/FindBarController.h"

#include <QKeyEvent>

#include "app/FindBarView.h"
#include "app/PlxSearchField.h"
#include "platform/core/MainQueue.h"

namespace plx {

FindBarController::FindBarController(FindBarView& findBar) : findBar_(findBar) {
    platform::AssertMainThread();
    textField_ = new PlxSearchField(&findBar);
    textField_->setObjectName(QStringLiteral("FindBarField"));
    textField_->installEventFilter(this);
}

FindBarController::~FindBarController() {
    // The field must still exist here, as this plain pointer is not cleared when the bar deletes
    // its children.
    if (textField_) textField_->removeEventFilter(this);
}

void FindBarController::Activate() { textField_->setFocus(Qt::OtherFocusReason); }

bool FindBarController::eventFilter(QObject* watched, QEvent* event) {
    if (watched != textField_ || event->type() != QEvent::KeyPress) return false;
    int const key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Escape && key != Qt::Key_Tab) return false;
    findBar_.ToggleVisibility();
    // Answering true stops the key here, so Tab doesn't move the focus.
    return true;
}

}  // namespace plx
