#include "platform/qt/PHostView.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QCursor>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

#include "platform/core/MainQueue.h"
#include "platform/qt/PostCall.h"

namespace plx::platform {

namespace {

bool Within(QPointF const& p, QRectF const& r) {
    return p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom();
}

// The side of the square at the pointer that cursor rectangles are clipped to while it stays.
constexpr double kCursorSpeck = 1.0 / 1024;

// Visits the visible views of a tree, each before its subviews, back to front.
void ForEachView(PView& view, std::function<void(PView&)> const& visit) {
    if (view.isHidden()) return;
    visit(view);
    for (QWidget* child : view.Subviews()) {
        if (auto* sub = qobject_cast<PView*>(child)) ForEachView(*sub, visit);
    }
}

}  // namespace

PHostView::PHostView(QRectF const& frame, QWidget* parent) : PView(frame, parent) {
    setMouseTracking(true);
    setAcceptDrops(true);
}

PHostView::~PHostView() { SetDisplayWatcher({}); }

void PHostView::DisplayRequested(PView const& view, QRectF const& rect) {
    if (displayWatcher_) displayWatcher_(ConvertRect(rect, &view));
}

void PHostView::SetDisplayWatcher(std::function<void(QRectF const&)> watcher) {
    AssertMainThread();
    watchingHosts_ += (watcher ? 1 : 0) - (displayWatcher_ ? 1 : 0);
    displayWatcher_ = std::move(watcher);
}

QWidget* PHostView::ViewAtWindowPoint(QPointF const& windowPoint) {
    QWidget* hit = HitTest(ConvertToSuperview(ConvertFromWindow(windowPoint)));
    return hit ? hit : this;
}

void PHostView::PopUpMenu(QMenu& menu, QPoint const& globalPosition) { menu.popup(globalPosition); }

// Clicks.

int PHostView::CountClick(QMouseEvent const& event) {
    QStyleHints const* hints = QGuiApplication::styleHints();
    QPointF point = mapTo(window(), event.position());
    std::uint64_t time = event.timestamp();
    bool again = clickCount_ > 0 && event.button() == lastButton_ && time >= lastPressTime_ &&
                 time - lastPressTime_ <= std::uint64_t(hints->mouseDoubleClickInterval()) &&
                 (point - lastPressPoint_).manhattanLength() <= hints->mouseDoubleClickDistance();
    clickCount_ = again ? clickCount_ + 1 : 1;
    lastButton_ = event.button();
    lastPressTime_ = time;
    lastPressPoint_ = point;
    return clickCount_;
}

void PHostView::Route(QMouseEvent& event, EventType type, QWidget* target) {
    if (!target) return;
    if (auto* view = qobject_cast<PView*>(target)) {
        view->Dispatch(PEvent::FromMouse(event, type, *this, pressClickCount_));
    } else {
        Forward(*target, event);
    }
}

void PHostView::Forward(QWidget& target, QInputEvent& event) {
    forwarding_ = true;
    if (event.type() == QEvent::Wheel) {
        auto& wheel = static_cast<QWheelEvent&>(event);
        QPointF local = target.mapFrom(window(), mapTo(window(), wheel.position()));
        QWheelEvent copy(local, wheel.globalPosition(), wheel.pixelDelta(), wheel.angleDelta(),
                         wheel.buttons(), wheel.modifiers(), wheel.phase(), wheel.inverted(),
                         wheel.source(), wheel.pointingDevice());
        copy.setTimestamp(wheel.timestamp());
        QCoreApplication::sendEvent(&target, &copy);
    } else if (event.type() == QEvent::ContextMenu) {
        auto& menu = static_cast<QContextMenuEvent&>(event);
        QPoint local = target.mapFrom(window(), mapTo(window(), menu.pos()));
        QContextMenuEvent copy(menu.reason(), local, menu.globalPos(), menu.modifiers());
        QCoreApplication::sendEvent(&target, &copy);
    } else {
        auto& mouse = static_cast<QMouseEvent&>(event);
        QPointF local = target.mapFrom(window(), mapTo(window(), mouse.position()));
        QMouseEvent copy(mouse.type(), local, mouse.scenePosition(), mouse.globalPosition(),
                         mouse.button(), mouse.buttons(), mouse.modifiers(),
                         mouse.pointingDevice());
        copy.setTimestamp(mouse.timestamp());
        QCoreApplication::sendEvent(&target, &copy);
    }
    forwarding_ = false;
}

void PHostView::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (forwarding_) return;
    bool othersHeld = (event->buttons() & ~event->button()) != Qt::NoButton;
    if (!pressed_ || !othersHeld) {
        // A new press: it goes to the view under the pointer, which keeps what follows.
        QPointF windowPoint = mapTo(window(), event->position());
        pressClickCount_ = CountClick(*event);
        pressed_ = ViewAtWindowPoint(windowPoint);
        if (event->button() == Qt::LeftButton) {
            auto* view = qobject_cast<PView*>(pressed_.data());
            if (view && view->AcceptsFirstResponder()) {
                Responder::MakeFirstResponder(window(), view);
            }
        }
    }
    Route(*event, PEvent::TypeOf(*event), pressed_);
}

void PHostView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (forwarding_) return;
    QPointF windowPoint = mapTo(window(), event->position());
    pointer_ = windowPoint;
    ModifierFlags modifiers = ModifierFlagsFrom(event->modifiers());
    if (event->buttons() != Qt::NoButton && pressed_) {
        Route(*event, PEvent::TypeOf(*event), pressed_);
        Track(windowPoint, modifiers);
        return;
    }
    Track(windowPoint, modifiers);
    UpdateCursor(ConvertFromWindow(windowPoint));
}

void PHostView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (forwarding_) return;
    Route(*event, PEvent::TypeOf(*event), pressed_);
    if (event->buttons() != Qt::NoButton) return;
    pressed_ = nullptr;
    // What the drag held back catches up now.
    QPointF windowPoint = mapTo(window(), event->position());
    if (rect().contains(event->position().toPoint())) {
        pointer_ = windowPoint;
        Track(windowPoint, ModifierFlagsFrom(event->modifiers()));
        UpdateCursor(ConvertFromWindow(windowPoint));
    } else {
        pointer_.reset();
        Track(std::nullopt, ModifierFlagsFrom(event->modifiers()));
    }
}

void PHostView::EndPress() {
    QPointer<QWidget> pressed = pressed_;
    pressed_ = nullptr;
    auto* view = qobject_cast<PView*>(pressed.data());
    if (!view) return;
    EventType type = EventType::LeftMouseUp;
    if (lastButton_ == Qt::RightButton)
        type = EventType::RightMouseUp;
    else if (lastButton_ != Qt::LeftButton)
        type = EventType::OtherMouseUp;
    QPointF const at = pointer_ ? *pointer_ : lastPressPoint_;
    view->Dispatch(PEvent::Mouse(type, window(), at, pressClickCount_, ModifierFlags::None));
}

// Presses are counted from their times. Qt's widgets get a double click's second press as a
// double-click event alone, which is that press; one that follows its press at the same time
// adds nothing.
void PHostView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (clickCount_ > 0 && event->timestamp() == lastPressTime_ && event->button() == lastButton_) {
        event->accept();
        return;
    }
    mousePressEvent(event);
}

void PHostView::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (forwarding_) return;
    QWidget* target = ViewAtWindowPoint(mapTo(window(), event->position()));
    if (auto* view = qobject_cast<PView*>(target)) {
        view->Dispatch(PEvent::FromWheel(*event, *this));
    } else {
        Forward(*target, *event);
    }
}

void PHostView::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (forwarding_) return;
    QWidget* target = ViewAtWindowPoint(mapTo(window(), QPointF(event->pos())));
    auto* view = qobject_cast<PView*>(target);
    if (!view) {
        Forward(*target, *event);
        return;
    }
    PEvent menuEvent = PEvent::FromContextMenu(*event, *this);
    constexpr int kLongestChain = 1000;
    int steps = 0;
    for (Responder* r = view; r && steps < kLongestChain; r = r->NextResponder(), ++steps) {
        if (QMenu* menu = r->MenuForEvent(menuEvent)) {
            // Its items go along the chain from the responder whose menu it is.
            Responder::ValidateMenu(*menu, r);
            PopUpMenu(*menu, event->globalPos());
            return;
        }
    }
}

// Tracking areas.

bool PHostView::WindowIsActive() const { return isActiveWindow(); }

void PHostView::Track(std::optional<QPointF> windowPoint, ModifierFlags modifiers) {
    bool active = WindowIsActive();
    bool dragging = pressed_ != nullptr;
    auto frozen = [dragging](TrackingOptions options) {
        return dragging && !Has(options, TrackingOptions::EnabledDuringMouseDrag);
    };
    auto holds = [](std::vector<Inside> const& list, int number) {
        return std::any_of(list.begin(), list.end(),
                           [number](Inside const& i) { return i.number == number; });
    };

    std::vector<Inside> now;
    if (windowPoint) {
        ForEachView(*this, [&](PView& view) {
            if (view.trackingStale_) {
                view.trackingStale_ = false;
                view.UpdateTrackingAreas();
            }
            if (view.TrackingAreas().empty()) return;
            QPointF local = view.ConvertFromWindow(*windowPoint);
            for (TrackingArea const& area : view.TrackingAreas()) {
                if (!active && !Has(area.options, TrackingOptions::ActiveAlways)) continue;
                if (Within(local, area.rect)) now.push_back({&view, area.number, area.options});
            }
        });
    }
    // While a button is held, areas not enabled during drags keep the state they had.
    std::vector<Inside> next;
    for (Inside const& in : now) {
        if (!frozen(in.options) || holds(inside_, in.number)) next.push_back(in);
    }
    for (Inside const& was : inside_) {
        if (was.owner && frozen(was.options) && !holds(next, was.number)) next.push_back(was);
    }

    // Exits without a point (the pointer left) happen where it was last seen.
    if (windowPoint) lastSeen_ = *windowPoint;
    QPointF at = lastSeen_;
    std::vector<Inside> before = std::move(inside_);
    inside_ = next;
    for (Inside const& was : before) {
        if (holds(next, was.number) || !was.owner) continue;
        if (!Has(was.options, TrackingOptions::MouseEnteredAndExited)) continue;
        was.owner->MouseExited(
            PEvent::Tracking(EventType::MouseExited, window(), at, was.number, modifiers));
    }
    for (Inside const& in : next) {
        if (holds(before, in.number) || !in.owner) continue;
        if (!Has(in.options, TrackingOptions::MouseEnteredAndExited)) continue;
        in.owner->MouseEntered(
            PEvent::Tracking(EventType::MouseEntered, window(), at, in.number, modifiers));
    }
    if (!windowPoint) return;
    for (Inside const& in : next) {
        if (!in.owner || !Has(in.options, TrackingOptions::MouseMoved) || frozen(in.options)) {
            continue;
        }
        in.owner->MouseMoved(
            PEvent::Tracking(EventType::MouseMoved, window(), at, in.number, modifiers));
    }
}

void PHostView::enterEvent(QEnterEvent* event) {
    PView::enterEvent(event);
    pointer_ = mapTo(window(), event->position());
    Track(pointer_, ModifierFlagsFrom(event->modifiers()));
    UpdateCursor(ConvertFromWindow(*pointer_));
}

void PHostView::leaveEvent(QEvent* event) {
    PView::leaveEvent(event);
    pointer_.reset();
    Track(std::nullopt, ModifierFlags::None);
}

bool PHostView::event(QEvent* event) {
    bool handled = PView::event(event);
    // Qt tells every widget of a window (not only the window) that it became active or not.
    QEvent::Type type = event->type();
    if (type == QEvent::WindowDeactivate || type == QEvent::UngrabMouse) EndPress();
    if (type == QEvent::WindowActivate || type == QEvent::WindowDeactivate) {
        if (!pointer_ && underMouse()) pointer_ = mapTo(window(), mapFromGlobal(QCursor::pos()));
        Track(pointer_, ModifierFlags::None);
    }
    return handled;
}

// Cursor rectangles.

void PHostView::ViewsChanged() {
    cursorRectsValid_ = false;
    ScheduleCursorUpdate();
}

void PHostView::ScheduleCursorUpdate() {
    if (cursorUpdatePosted_ || !pointer_ || pressed_) return;
    cursorUpdatePosted_ = true;
    PostCall(*this, [this] {
        cursorUpdatePosted_ = false;
        // Views came and went (a scroll installs and recycles many) under a pointer that
        // stayed: only the views under it are asked. Its next move asks them all again.
        if (pointer_ && !pressed_)
            UpdateCursor(ConvertFromWindow(*pointer_), CursorLook::kAtThePointer);
    });
}

void PHostView::AddCursorRectFor(PView const& view, QRectF const& rect, QCursor const& cursor) {
    QRectF inHost = ConvertRect(rect, &view).intersected(collectingClip_);
    if (!inHost.isEmpty()) cursorRects_.push_back({inHost, cursor});
}

void PHostView::RebuildCursorRects() {
    // Only where the pointer can be: a map's host is as large as the whole map, and its item
    // views reach past the part its scroll view shows.
    RebuildCursorRects(ShownBounds());
}

void PHostView::RebuildCursorRects(QRectF const& clip) {
    cursorRects_.clear();
    cursorRectsClip_ = clip;
    CollectCursorRects(*this, clip);
    cursorRectsValid_ = true;
}

QRectF PHostView::ShownBounds() const {
    QRect shown = rect();
    for (QWidget const* w = this; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        QWidget const* parent = w->parentWidget();
        shown &= QRect(mapFrom(parent, QPoint(0, 0)), parent->size());
    }
    return QRectF(FromWidget(QPointF(shown.topLeft())), QSizeF(shown.size())).intersected(Bounds());
}

void PHostView::CollectCursorRects(PView& view, QRectF const& clip) {
    if (view.isHidden()) return;
    QRectF const visible = ConvertRect(view.Bounds(), &view).intersected(clip);
    // Every rectangle it or a view in it gives is clipped to this: none would be kept. (A map
    // keeps item views for notes just beyond what is shown.)
    if (visible.isEmpty()) return;
    collectingFor_ = &view;
    collectingClip_ = visible;
    view.ResetCursorRects();
    collectingFor_ = nullptr;
    // In the view's own pixels, a pixel wider for rounding: a child whose widget lies outside
    // gives nothing, and most children of a map lie outside the speck at the pointer.
    QRectF const reach = QRectF(view.ToWidget(view.ConvertRect(visible, this).topLeft()),
                                visible.size())
                             .adjusted(-1, -1, 1, 1);
    // A shared copy: a view asked may add or remove views.
    QObjectList const children = view.children();
    for (QObject* child : children) {
        if (!child->isWidgetType()) continue;
        auto const* widget = static_cast<QWidget const*>(child);
        if (widget->isHidden() || !reach.intersects(QRectF(widget->geometry()))) continue;
        if (!PView::IsSubview(child)) continue;
        if (auto* sub = qobject_cast<PView*>(child)) CollectCursorRects(*sub, visible);
    }
}

void PHostView::UpdateCursor(QPointF const& hostPoint, CursorLook look) {
    QRectF const shown = ShownBounds();
    // Clipped to a speck at the point, a rectangle holds the point exactly when it did before;
    // views that do not meet the speck are not asked.
    QRectF const speck = QRectF(hostPoint, QSizeF(kCursorSpeck, kCursorSpeck)).intersected(shown);
    // Scrolled, or the scroll view resized, the rectangles may clip another part; made at the
    // pointer, they hold only what lies there.
    bool const usable = cursorRectsValid_ && (cursorRectsClip_ == shown ||
                                              (!speck.isEmpty() && cursorRectsClip_ == speck));
    if (!usable) RebuildCursorRects(look == CursorLook::kAtThePointer ? speck : shown);
    for (auto at = cursorRects_.rbegin(); at != cursorRects_.rend(); ++at) {
        if (Within(hostPoint, at->rect)) {
            setCursor(at->cursor);
            return;
        }
    }
    unsetCursor();
}

// Drops.

namespace {

// The front-most view at the point, or the nearest one above it, that takes the dragged data.
PView* DestinationFor(PHostView& host, QWidget* hit, QMimeData const& data) {
    for (QWidget* w = hit; w; w = w->parentWidget()) {
        if (auto* view = qobject_cast<PView*>(w); view && view->AcceptsDragOf(data)) return view;
        if (w == &host) break;
    }
    return nullptr;
}

}  // namespace

void PHostView::dragEnterEvent(QDragEnterEvent* event) {
    dragDestination_ = nullptr;
    dragAnswer_ = DragOperation::None;
    dragMoveEvent(event);
    // Accepted whatever the answer, so the moves that follow keep coming here.
    if (!event->isAccepted()) {
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
    }
}

void PHostView::dragMoveEvent(QDragMoveEvent* event) {
    QMimeData const* data = event->mimeData();
    QWidget* hit = ViewAtWindowPoint(mapTo(window(), event->position()));
    PView* destination = data ? DestinationFor(*this, hit, *data) : nullptr;
    if (destination != dragDestination_) {
        if (dragDestination_) {
            PDragInfo info(*event, *this, dragAnswer_);
            dragDestination_->DraggingExited(&info);
        }
        dragDestination_ = destination;
        dragAnswer_ = DragOperation::None;
        if (destination) {
            dragAnswer_ = destination->DraggingEntered(PDragInfo(*event, *this, dragAnswer_));
        }
    } else if (destination) {
        dragAnswer_ = destination->DraggingUpdated(PDragInfo(*event, *this, dragAnswer_));
    }
    Qt::DropAction action = DropActionFor(dragAnswer_);
    if (destination && action != Qt::IgnoreAction) {
        event->setDropAction(action);
        event->accept();
    } else {
        event->ignore();
    }
}

void PHostView::dragLeaveEvent(QDragLeaveEvent* event) {
    event->accept();
    if (dragDestination_) dragDestination_->DraggingExited(nullptr);
    dragDestination_ = nullptr;
    dragAnswer_ = DragOperation::None;
}

void PHostView::dropEvent(QDropEvent* event) {
    QPointer<PView> destination = dragDestination_;
    DragOperation answer = dragAnswer_;
    dragDestination_ = nullptr;
    dragAnswer_ = DragOperation::None;
    event->ignore();
    if (!destination) return;
    PDragInfo info(*event, *this, answer);
    if (answer == DragOperation::None) {
        destination->DraggingExited(&info);
        return;
    }
    if (!destination->PrepareForDragOperation(info)) return;
    if (!destination || !destination->PerformDragOperation(info)) return;
    if (destination) destination->ConcludeDragOperation(info);
    event->setDropAction(DropActionFor(answer));
    event->accept();
}

}  // namespace plx::platform
