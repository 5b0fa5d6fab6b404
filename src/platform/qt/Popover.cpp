/*
 * Places a small top-level window beside an anchor and reports its closing once per showing. Show
 * finds the position through Place and raises shown_; closing hides the Window, whose hideEvent
 * calls DidClose, which lowers the flag before telling anyone. A drag on the background goes from
 * the Window's mouse handlers to Detach, which shows the delegate's window before closing this
 * one. The Window keeps a reference to the Popover that owns it.
 */
#include "platform/qt/Popover.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"

namespace plx::platform {

namespace {

QRect Beside(QRect const& anchor, QSize const& size, PopoverEdge edge) {
    // Centred on the anchor along the side.
    int const midX = anchor.x() + (anchor.width() - size.width()) / 2;
    int const midY = anchor.y() + (anchor.height() - size.height()) / 2;
    switch (edge) {
        case PopoverEdge::kLeft:
            return QRect(QPoint(anchor.left() - Popover::kGap - size.width(), midY), size);
        case PopoverEdge::kRight:
            // right() is the last pixel inside the rectangle, hence the + 1: an anchor at x 100,
            // 50 wide, has right() 149, so the popover starts at 154 and pixels 150 to 153 form
            // the gap.
            return QRect(QPoint(anchor.right() + 1 + Popover::kGap, midY), size);
        case PopoverEdge::kTop:
            return QRect(QPoint(midX, anchor.top() - Popover::kGap - size.height()), size);
        case PopoverEdge::kBottom:
            return QRect(QPoint(midX, anchor.bottom() + 1 + Popover::kGap), size);
    }
    return QRect(anchor.topLeft(), size);
}

PopoverEdge Opposite(PopoverEdge edge) {
    switch (edge) {
        case PopoverEdge::kLeft:
            return PopoverEdge::kRight;
        case PopoverEdge::kRight:
            return PopoverEdge::kLeft;
        case PopoverEdge::kTop:
            return PopoverEdge::kBottom;
        case PopoverEdge::kBottom:
            return PopoverEdge::kTop;
    }
    return edge;
}

// Moved by the least that brings it onto the screen (its top-left corner first when it is
// larger than the screen).
QRect OntoScreen(QRect rect, QRect const& screen) {
    if (screen.isEmpty()) return rect;
    if (rect.right() > screen.right()) rect.moveRight(screen.right());
    if (rect.bottom() > screen.bottom()) rect.moveBottom(screen.bottom());
    // Left and top come last so that they win: on a screen from 0 to 99, a rectangle 120 wide at
    // 10 is moved to -20 by its right edge, then to 0.
    if (rect.left() < screen.left()) rect.moveLeft(screen.left());
    if (rect.top() < screen.top()) rect.moveTop(screen.top());
    return rect;
}

}  // namespace

// The top-level window: a Qt popup, which closes on a click outside it; a semi-transient one is
// a tool window that watches the application's presses while it is shown, as a popup would
// take the focus from the application when it goes inactive.
class Popover::Window : public QWidget {
public:
    Window(Popover& owner, PopoverBehavior behavior)
        : QWidget(nullptr, behavior == PopoverBehavior::kTransient
                               ? Qt::Popup
                               : Qt::Tool | Qt::FramelessWindowHint),
          owner_(owner),
          behavior_(behavior) {
        setLayout(new QVBoxLayout);
        layout()->setContentsMargins(8, 8, 8, 8);
    }
    ~Window() override {
        if (qApp) qApp->removeEventFilter(this);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        if (behavior_ == PopoverBehavior::kSemiTransient && qApp) qApp->installEventFilter(this);
    }
    // A press on a widget of another window closes it, once the press has been handled: the
    // closing is announced, and whoever hears it may take the popover down.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The second press of a quick pair arrives as a double click, not as a press.
        bool const press = event->type() == QEvent::MouseButtonPress ||
                           event->type() == QEvent::MouseButtonDblClick;
        auto* widget = press && watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
        if (widget && widget->window() != this)
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return false;
    }
    // Presses that no control took reach the window: a drag from there may tear the popover off.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            pressedAt_ = event->position().toPoint();
            pressed_ = true;
        }
        QWidget::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        QPoint const at = event->position().toPoint();
        // The distance is horizontal plus vertical: 6 and 4 make 10 and do nothing, 7 and 4 make
        // 11 and call Detach.
        if (pressed_ && (event->buttons() & Qt::LeftButton) &&
            (at - pressedAt_).manhattanLength() > Popover::kDetachDistance) {
            // Cleared first, so a delegate that refuses is asked once per press, not at each
            // further move.
            pressed_ = false;
            // Subtracting the pressed point keeps the pointer over the same spot: a pointer at
            // (500, 300) after a press at (20, 10) gives a top-left corner of (480, 290).
            owner_.Detach(event->globalPosition().toPoint() - pressedAt_);
            return;
        }
        QWidget::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        pressed_ = false;
        QWidget::mouseReleaseEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            close();
            return;
        }
        QWidget::keyPressEvent(event);
    }
    void hideEvent(QHideEvent* event) override {
        if (qApp) qApp->removeEventFilter(this);
        QWidget::hideEvent(event);
        owner_.DidClose();
    }

private:
    Popover& owner_;
    PopoverBehavior behavior_;
    QPoint pressedAt_;
    bool pressed_ = false;
};

Popover::Popover(std::unique_ptr<QWidget> content, PopoverBehavior behavior)
    : window_(std::make_unique<Window>(*this, behavior)) {
    AssertMainThread();
    // Noted before release() empties the pointer; the layout then makes the window the content's
    // parent, which deletes it.
    content_ = content.get();
    if (content) window_->layout()->addWidget(content.release());
}

Popover::~Popover() {
    // The handler is dropped so that it is not called during destruction; a popover still shown
    // posts its notification all the same.
    didClose_ = nullptr;
    Close();
}

QWidget* Popover::Content() const { return content_; }

QRect Popover::Place(QRect const& anchor, QSize const& size, PopoverEdge edge,
                     QRect const& screen) {
    std::array<PopoverEdge, 4> const order{
        edge, Opposite(edge),
        edge == PopoverEdge::kLeft || edge == PopoverEdge::kRight ? PopoverEdge::kBottom
                                                                  : PopoverEdge::kRight,
        edge == PopoverEdge::kLeft || edge == PopoverEdge::kRight ? PopoverEdge::kTop
                                                                  : PopoverEdge::kLeft};
    // kLeft tries left, right, bottom, top. On a screen of 800 by 600, with an anchor of 50 by 20
    // at (10, 100) and a popover of 200 by 100, left gives x -194 and fails, right gives (64, 60)
    // and fits. When no side fits, the preferred one is pushed onto the screen, where it may cover
    // the anchor.
    for (PopoverEdge side : order) {
        QRect const rect = Beside(anchor, size, side);
        if (screen.isEmpty() || screen.contains(rect)) return OntoScreen(rect, screen);
    }
    return OntoScreen(Beside(anchor, size, edge), screen);
}

void Popover::Show(QRect const& anchor, QWidget& view, PopoverEdge edge) {
    AssertMainThread();
    window_->adjustSize();
    QRect const global(view.mapToGlobal(anchor.topLeft()), anchor.size());
    QScreen* screen = view.screen() ? view.screen() : QGuiApplication::primaryScreen();
    QRect const available = screen ? screen->availableGeometry() : QRect();
    window_->setGeometry(Place(global, window_->size(), edge, available));
    shown_ = true;
    detached_ = false;
    window_->show();
}

QWidget* Popover::Detach(QPoint const& topLeft) {
    AssertMainThread();
    if (!shown_ || !delegate_ || !delegate_->PopoverShouldDetach(*this)) return nullptr;
    QWidget* window = delegate_->DetachableWindowForPopover(*this);
    if (!window) return nullptr;
    window->setGeometry(QRect(topLeft, window->size()));
    window->show();
    window->raise();
    // Set before Close, so those told of the closing can already read IsDetached.
    detached_ = true;
    Close();
    return window;
}

void Popover::Close() {
    if (window_ && window_->isVisible()) window_->close();
    // Closing a visible window has already run DidClose through hideEvent; this covers a showing
    // whose window is no longer visible.
    if (shown_) DidClose();
}

bool Popover::IsShown() const { return shown_; }

void Popover::DidClose() {
    if (!shown_) return;
    // Lowered first, so a Close from an observer or the handler does not announce the same closing
    // twice.
    shown_ = false;
    NotificationCenter::Default().Post(Notification{kPopoverDidClose, this, {}});
    if (didClose_) didClose_();
}

}  // namespace plx::platform
