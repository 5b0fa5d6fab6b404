#pragma once

// A view: a QWidget that keeps its geometry in doubles, paints itself through Draw, stacks among
// its siblings on request, and answers hit tests, events and commands as our views expect.
//
// Geometry. The frame is in the superview's coordinates; the view's own coordinates start at the
// bounds origin (the top-left corner, y growing downward) and are as large as the frame. Qt's
// integer geometry is the frame rounded outward; painting is shifted by what rounding took from
// the position, so content lands exactly where the frame says. A root view (one whose parent
// widget is no PView) has its frame in its parent widget's pixels. NaN in a frame reads as 0.
//
// Subviews. AddSubview puts a view (or any widget) in front of its siblings, above or below one of
// them, or at the back; adding a subview again moves it to the front, and SetSubviews sets the
// whole order. A subview added by unique_ptr is owned by its superview; one added by reference
// stays its owner's, and is let go (not destroyed) when the superview goes. A view's next
// responder is its superview unless something was put between them.
//
// Events. Subviews take no mouse events from Qt: the host view at the root of the tree
// (PHostView) hit-tests and hands events down (HitTest may answer none, so the point falls to
// what lies beneath). Key events go to the view that has keyboard focus, the window's first
// responder, and travel the responder chain from there.
//
// Opacity is applied by the view's own painting (and its subviews'), with no graphics effect. A
// view that is not fully opaque paints into a layer first, so its own shapes do not show through
// each other.
//
// Tracking areas (pointer enter, exit and move notices over rectangles of the view) and cursor
// rectangles are kept by the host view; a view adds them in its own coordinates.
//
// Main thread only.

#include <QCursor>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/qt/IAnimator.h"
#include "platform/qt/PDragInfo.h"
#include "platform/qt/Responder.h"

class QMenu;
class QMimeData;
class QRegion;

namespace plx::platform {

class PHostView;

enum class TrackingOptions : std::uint32_t {
    MouseEnteredAndExited = 0x01,
    MouseMoved = 0x02,
    // The area's owner is asked to set the cursor while the pointer is inside.
    CursorUpdate = 0x04,
    // Active only while the view's window is the active window (the default)...
    ActiveInKeyWindow = 0x20,
    // ...or whether it is or not.
    ActiveAlways = 0x80,
    // Also while a mouse button is held (otherwise the area is left as it was until release).
    EnabledDuringMouseDrag = 0x400,
};

template <>
struct IsFlagSet<TrackingOptions> : std::true_type {};

struct TrackingArea {
    int number = 0;
    QRectF rect;  // in the owning view's coordinates
    TrackingOptions options = TrackingOptions::MouseEnteredAndExited;
};

// Where AddSubview puts a view: above or below a sibling, or, without one, at the front or back.
enum class Order { Above, Below };

class PView : public QWidget, public Responder {
    // Makes qobject_cast<PView*> work: it answers from the meta-object, far cheaper than a
    // dynamic_cast, which the walks over every child of a map make many times a frame.
    Q_OBJECT

public:
    explicit PView(QRectF const& frame = QRectF(), QWidget* parent = nullptr);
    ~PView() override;

    // Geometry.
    QRectF Frame() const { return frame_; }
    void SetFrame(QRectF const& frame);
    void SetFrameOrigin(QPointF const& origin);
    void SetFrameSize(QSizeF const& size);
    QRectF Bounds() const { return QRectF(boundsOrigin_, frame_.size()); }
    void SetBoundsOrigin(QPointF const& origin);
    // What rounding the frame to whole pixels took from its position; painting is shifted by it.
    QPointF PaintShift() const { return shift_; }

    // Coordinates.
    QPointF ConvertFromSuperview(QPointF const& point) const;
    QPointF ConvertToSuperview(QPointF const& point) const;
    QPointF ConvertFromWindow(QPointF const& windowPoint) const;
    QPointF ConvertToWindow(QPointF const& point) const;
    // A point or rectangle of another view (null: of the window) in this view's coordinates.
    QPointF ConvertPoint(QPointF const& point, PView const* from) const;
    QRectF ConvertRect(QRectF const& rect, PView const* from) const;
    // Between view coordinates and the widget's own pixels.
    QPointF ToWidget(QPointF const& point) const { return point - boundsOrigin_ + shift_; }
    QPointF FromWidget(QPointF const& pixel) const { return pixel - shift_ + boundsOrigin_; }

    // Subviews, back to front: views and any other widgets placed in this view.
    PView* Superview() const;
    // Changes whenever the superview is looked for again (the Qt parent changed, or went): what a
    // subclass works out from its superview may be kept for as long as this stays the same.
    std::uint64_t SuperviewSerial() const;
    std::vector<QWidget*> Subviews() const;
    // Whether a Qt child of a view is one of its subviews: a widget, no window, not set aside.
    static bool IsSubview(QObject const* child);
    // The subview is the superview's from now on.
    void AddSubview(std::unique_ptr<QWidget> view, Order order = Order::Above,
                    QWidget const* relativeTo = nullptr);
    // The subview stays its owner's.
    void AddSubview(QWidget& view, Order order = Order::Above, QWidget const* relativeTo = nullptr);
    // Takes a subview out; answers it when this view owned it (null for one added by reference).
    std::unique_ptr<QWidget> RemoveSubview(QWidget& view);
    // Removes this view from its superview; answers it when the superview owned it.
    std::unique_ptr<QWidget> RemoveFromSuperview();
    // Removes a view its superview does not own as RemoveFromSuperview does, but keeps it as a
    // hidden Qt child of the superview's widget: it is no subview and has no superview, and adding
    // it to the same view again changes no Qt parent (each change walks the window's focus chain,
    // so a map recycling its item views as it scrolls would pay for every widget in the window).
    // Added to another view, it moves there; a view its superview owned is removed and answered.
    // Hidden, a view costs Qt a hide now and a show when it comes back, each of which looks
    // through the window for the widget under the pointer. Parked, it stays shown, moved beyond
    // its Qt parent's top-left, where the parent shows nothing and no point of it lies, and
    // comes back by being placed. A view that holds the keyboard focus, or was hidden, is hidden.
    enum class Aside { kHidden, kParked };
    std::unique_ptr<QWidget> SetAside(Aside how = Aside::kHidden);
    bool IsSetAside() const { return setAside_; }
    bool IsParked() const { return setAside_ && parked_; }
    // Restacks the subviews, back to front. The list must hold every subview once and nothing
    // else; any other list is logged and changes nothing.
    void SetSubviews(std::vector<QWidget*> const& backToFront);
    // Places a subview that is not a PView at a rectangle of this view's coordinates (kept when
    // the bounds origin or the paint shift changes).
    void SetSubviewFrame(QWidget& view, QRectF const& frame);
    bool IsDescendantOf(PView const& view) const;
    // The host view at the root of this view's tree; null when the root is not a host.
    PHostView* Host() const;
    // This view as a host view; null for any other.
    virtual PHostView* AsHost() { return nullptr; }

    // Display.
    void SetNeedsDisplay();
    void SetNeedsDisplayInRect(QRectF const& rect);
    // QWidget::update, left out while all the view shows is to be repainted already: Qt repaints
    // all that a moved or resized widget shows, its subviews with it. (Asking again costs Qt a
    // walk of the view's siblings at the next paint: a map's item views are hundreds.)
    void UpdateUnlessPending();
    // The same for a rectangle of the view (view coordinates).
    void UpdateUnlessPending(QRectF const& rect);
    // While Draw runs: whether the rectangle (view coordinates) meets what is being painted.
    // Otherwise true.
    bool NeedsToDrawRect(QRectF const& rect) const;
    double Opacity() const { return opacity_; }
    // Clamped to 0...1; NaN reads as 1.
    void SetOpacity(double opacity);
    // The view's opacity times its superviews'.
    double EffectiveOpacity() const;
    void setVisible(bool visible) override;

    // The view under a point of the superview's coordinates (a point of the frame, edges left and
    // top included): the front-most subview that answers, else this view; none (null) when the
    // point is outside the frame or the view is hidden. Overrides may answer none for points the
    // view does not claim, so they reach what lies beneath.
    virtual QWidget* HitTest(QPointF const& point);

    // Changes through the current animation group.
    IAnimator& Animator();

    // Tracking areas, numbered; the numbers are unique in the process.
    int AddTrackingArea(QRectF const& rect, TrackingOptions options);
    // The areas no longer match what the view shows: the host asks UpdateTrackingAreas before it
    // next tracks the pointer.
    void InvalidateTrackingAreas() { ViewsChanged(); }
    // Only the areas no longer match: the cursor rectangles do (they were given just now).
    void InvalidateOwnTrackingAreas() { trackingStale_ = true; }
    void RemoveTrackingArea(int number);
    void RemoveAllTrackingAreas();
    std::vector<TrackingArea> const& TrackingAreas() const { return trackingAreas_; }
    // Called by the host before it next tracks the pointer, when the view's place in the window
    // may have changed; views whose areas follow their geometry rebuild them here.
    virtual void UpdateTrackingAreas() {}

    // Cursor rectangles: the host asks each view to add them (ResetCursorRects calls
    // AddCursorRect) when they are next needed after InvalidateCursorRects or a change of
    // geometry, order or visibility. Where they overlap, the front-most view's wins, and within
    // one view the one added last.
    virtual void ResetCursorRects() {}
    void AddCursorRect(QRectF const& rect, QCursor const& cursor);
    // Within ResetCursorRects, the part of the view where its rectangles are kept (its own
    // coordinates): what is shown of it, or only where a pointer that has not moved lies. A
    // view that gives many may give only those meeting it. Empty when the host is not asking.
    QRectF CursorRectsWanted() const;
    void InvalidateCursorRects();

    // Drag destination: a view is offered drags of the types it registered (MIME types).
    void RegisterForDraggedTypes(QStringList const& types);
    void UnregisterDraggedTypes();
    QStringList RegisteredDraggedTypes() const { return draggedTypes_; }
    bool AcceptsDragOf(QMimeData const& data) const;
    // None refuses. Updated answers what Entered answered unless overridden.
    virtual DragOperation DraggingEntered(PDragInfo const& info);
    virtual DragOperation DraggingUpdated(PDragInfo const& info);
    // Null when the drag left the window or ended elsewhere.
    virtual void DraggingExited(PDragInfo const* info);
    virtual bool PrepareForDragOperation(PDragInfo const& info);
    virtual bool PerformDragOperation(PDragInfo const& info);
    virtual void ConcludeDragOperation(PDragInfo const& info);

    // The view's contextual menu, which MenuForEvent answers unless overridden.
    void SetMenu(std::unique_ptr<QMenu> menu);
    QMenu* Menu() const { return menu_.get(); }
    QMenu* MenuForEvent(PEvent const& event) override;

    QWidget* ResponderWidget() override { return this; }

protected:
    // Paints the view. The painter works in view coordinates; `dirtyRect` (view coordinates) is
    // what needs painting.
    virtual void Draw(QPainter& painter, QRectF const& dirtyRect);
    // After the frame changed (not when it was set to what it was).
    virtual void FrameDidChange(QRectF const& oldFrame);

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // Whether Qt's mouse events reach this view's own handlers (a view inside another takes its
    // events from the host; a root view that is no host takes them itself).
    bool TakesQtMouseEvents() const;

private:
    friend class PHostView;
    class ViewAnimator;
    enum class Ownership { Borrowed, Owned };

    void Insert(QWidget& view, Order order, QWidget const* relativeTo, Ownership ownership);
    // Moves a Qt child of this view in front of or behind `relativeTo` (one end of the list for
    // none); next to itself, only a view new here moves, to the front.
    void Restack(QWidget& view, Order order, QWidget const* relativeTo, bool wasSubview);
    // A root view that is no host takes its mouse events itself, counting no clicks.
    void TakeMouse(QMouseEvent& event);
    // Sets Qt's geometry from the frame; a parked view stays parked, at the frame's size.
    void Place();
    void PlaceSubviews();
    // Qt moved or resized the widget itself: the frame follows.
    void AdoptWidgetGeometry();
    // The host's registries no longer match the views.
    void ViewsChanged();
    // The widget's pixels that a rectangle of the view (view coordinates) touches.
    QRect WidgetPixels(QRectF const& rect) const;

    QRectF frame_;
    QPointF boundsOrigin_;
    QPointF shift_;
    // The geometry Place last gave the widget.
    QRect placed_;
    double opacity_ = 1;
    std::unique_ptr<ViewAnimator> animator_;
    std::vector<TrackingArea> trackingAreas_;
    // Set when the view moved in the window since the host last asked UpdateTrackingAreas.
    bool trackingStale_ = true;
    QStringList draggedTypes_;
    std::unique_ptr<QMenu> menu_;
    // What is being painted, while Draw runs.
    QRegion const* painting_ = nullptr;
    // Set when placing moved or resized the shown view, so that Qt repaints all of it that
    // shows, until it is next painted.
    bool repaintPending_ = false;
    // Whether this view or one it lies in is to be repainted whole.
    bool RepaintPending() const;
    // Set aside in its Qt parent (SetAside), and whether it was hidden before.
    bool setAside_ = false;
    bool hiddenBeforeSetAside_ = false;
    bool parked_ = false;
    // The Qt parent as a view, as last found (a cast is dear where item views ask it many times a
    // fill), with the parent it was found for; found again once the parent changes.
    mutable QWidget const* superFoundFor_ = nullptr;
    mutable PView* superFound_ = nullptr;
    mutable std::uint64_t superSerial_ = 0;
    void FindSuperview() const;
    void ForgetSuperview() { superSerial_ = 0; }
    // Whether the superview that first took this view borrowed it (none yet: empty). Kept here
    // rather than as a Qt property, which is looked up by name among all of a widget's.
    std::optional<bool> borrowed_;
    static std::optional<bool> BorrowedMark(QWidget const& view);
    static void MarkBorrowed(QWidget& view, std::optional<bool> borrowed);
};

}  // namespace plx::platform
