#include "mapview/ChangeableWindow.h"

#include <QCloseEvent>

#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"

namespace plx {

ChangeableWindow::ChangeableWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    platform::AssertMainThread();
}

ChangeableWindow::~ChangeableWindow() {
    // The adapter leaves its document before it is deleted with the window.
    WillClose();
}

void ChangeableWindow::SetChangeable(std::unique_ptr<ChangeableView> changeable) {
    platform::AssertMainThread();
    changeable_ = std::move(changeable);
}

void ChangeableWindow::SetDelegate(std::shared_ptr<ChangeableWindowDelegate> delegate) {
    delegate_ = std::move(delegate);
}

void ChangeableWindow::Close() { close(); }

void ChangeableWindow::OrderBelow(DocumentWindow* /*window*/) {
    if (isVisible()) lower();
}

void ChangeableWindow::closeEvent(QCloseEvent* event) {
    WillClose();
    QWidget::closeEvent(event);
}

void ChangeableWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (closing_) return;
    if (delegate_) delegate_->WindowDidResize(*this);
    platform::NotificationCenter::Default().Post({kChangeableWindowDidResize, this, {}});
}

void ChangeableWindow::WillClose() {
    if (closing_) return;
    closing_ = true;
    // The delegate may be the last holder of what it tells: it is kept for the call.
    if (std::shared_ptr<ChangeableWindowDelegate> delegate = delegate_)
        delegate->WindowWillClose(*this);
    platform::NotificationCenter::Default().Post({kChangeableWindowWillClose, this, {}});
}

}  // namespace plx
