#pragma once

// The view at the root of a tree of views, which takes the tree's mouse events, drops and
// contextual menus from Qt and decides where they go.
//
// Routing. A press goes to the view that HitTest finds under it, front to back: a subview that
// answers none lets the point fall through to the views beneath it, and finally to the host
// itself. The view that took the press keeps the drags and the release, wherever the pointer goes,
// until the last button is up. A widget that is not a view (a text field in an item) gets the Qt
// events themselves. A left press on a view that accepts first responder makes it the window's
// first responder. Scrolling goes to the view under the pointer. The contextual menu is the first
// one answered along the responder chain from the view under the pointer. A drop goes to the
// front-most view under the pointer, or the nearest view above it, registered for one of the
// dragged types. Presses are counted into clicks as the system's double-click interval and
// distance say.
//
// Tracking areas. After each pointer move the host sends exited and entered notices (exits first)
// to the owners of the areas the pointer left and entered, and moved notices to those that asked
// for them. Areas that are active in the key window only take part while the window is active:
// when it stops being active their owners get exited notices, and when it becomes active again,
// entered notices for the areas under the pointer. While a button is held, only areas enabled
// during drags change; the others catch up at the release.
//
// Cursor rectangles. The cursor over the host is that of the front-most cursor rectangle under
// the pointer (within one view, the one added last), or the default cursor when none is. They are
// not looked at while a button is held, so a drag keeps the cursor it started with.
//
// Main thread only.

#include <QCursor>
#include <QPointF>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/qt/PView.h"

class QInputEvent;

namespace plx::test {
class PHostViewTestApi;
}

namespace plx::platform {

class PHostView : public PView {
public:
    explicit PHostView(QRectF const& frame = QRectF(), QWidget* parent = nullptr);
    ~PHostView() override;

    PHostView* AsHost() override { return this; }

    // The view (or widget) that took the current press; null between presses.
    QWidget* PressedView() const { return pressed_; }
    // A press whose release will not come here (the window stopped being active, the mouse grab
    // went elsewhere) ends as its release would: the pressed view gets a mouse-up of the pressed
    // button where the pointer was last seen. Nothing between presses.
    void EndPress();
    // The view under a window point: what HitTest answers, or the host when nothing does.
    QWidget* ViewAtWindowPoint(QPointF const& windowPoint);

protected:
    // Shows a contextual menu; its items were validated along the chain from the responder that
    // answered it, where they send their commands.
    virtual void PopUpMenu(QMenu& menu, QPoint const& globalPosition);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend class PView;
    friend class test::PHostViewTestApi;

    struct CursorRect {
        QRectF rect;  // host coordinates, clipped to the views that hold it
        QCursor cursor;
    };
    struct Inside {
        QPointer<PView> owner;
        int number;
        TrackingOptions options;
    };

    // Called by the views.
    void ViewsChanged();
    // A view of this tree asked to be repainted; `rect` is in the view's coordinates.
    void DisplayRequested(PView const& view, QRectF const& rect);
    void SetDisplayWatcher(std::function<void(QRectF const&)> watcher);
    void AddCursorRectFor(PView const& view, QRectF const& rect, QCursor const& cursor);

    void Route(QMouseEvent& event, EventType type, QWidget* target);
    void Forward(QWidget& target, QInputEvent& event);
    int CountClick(QMouseEvent const& event);

    // Where the cursor rectangles are wanted: over the whole shown part, for the moves to
    // come, or only at the pointer, which has not moved while the views under it changed.
    enum class CursorLook { kEverywhere, kAtThePointer };
    // Asks again for the rectangles over the whole shown part.
    void RebuildCursorRects();
    void RebuildCursorRects(QRectF const& clip);
    // Asks the view and the views in it for their cursor rectangles, clipped to `clip`.
    void CollectCursorRects(PView& view, QRectF const& clip);
    // The part of the host that the widgets it lies in leave shown, in its own coordinates.
    QRectF ShownBounds() const;
    void UpdateCursor(QPointF const& hostPoint, CursorLook look = CursorLook::kEverywhere);
    void ScheduleCursorUpdate();
    // Sends the tracking notices for the pointer at `windowPoint` (none: outside the host).
    void Track(std::optional<QPointF> windowPoint, ModifierFlags modifiers);
    bool WindowIsActive() const;

    // The press being tracked.
    QPointer<QWidget> pressed_;
    // Clicks counted from the last press.
    Qt::MouseButton lastButton_ = Qt::NoButton;
    std::uint64_t lastPressTime_ = 0;
    QPointF lastPressPoint_;
    int clickCount_ = 0;
    int pressClickCount_ = 0;
    // Guards against routing a forwarded event a second time.
    bool forwarding_ = false;

    std::vector<CursorRect> cursorRects_;
    bool cursorRectsValid_ = false;
    // What the cursor rectangles were clipped to: the host's shown part when they were made,
    // or a speck of it at the pointer.
    QRectF cursorRectsClip_;
    PView const* collectingFor_ = nullptr;
    QRectF collectingClip_;
    bool cursorUpdatePosted_ = false;

    std::vector<Inside> inside_;
    // The pointer's last window point while over the host.
    std::optional<QPointF> pointer_;
    QPointF lastSeen_;

    // Told of every repaint request of the tree, in host coordinates; tests count them. The
    // views look for their host only while some host has one.
    std::function<void(QRectF const&)> displayWatcher_;
    static inline int watchingHosts_ = 0;

    // The drag session: who is being dragged over and what it answered.
    QPointer<PView> dragDestination_;
    DragOperation dragAnswer_ = DragOperation::None;
};

}  // namespace plx::platform
