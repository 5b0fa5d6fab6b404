#include "platform/qt/PView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QVariant>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/Questions.h"
#include "platform/qt/AnimationContext.h"
#include "platform/qt/PHostView.h"

namespace plx::platform {

namespace {

// Marks a subview that its superview does not own.
constexpr char kBorrowed[] = "plx.borrowed";
// The rectangle (view coordinates) a subview that is not a view was placed at.
constexpr char kSubviewFrame[] = "plx.frame";

// Qt's widgets are at most this large; positions are kept within the same range.
constexpr double kLimit = QWIDGETSIZE_MAX;

double Sane(double v) {
    if (std::isnan(v)) return 0;
    return std::clamp(v, -kLimit, kLimit);
}

QRectF SaneRect(QRectF const& r) {
    return QRectF(Sane(r.x()), Sane(r.y()), std::max(0.0, Sane(r.width())),
                  std::max(0.0, Sane(r.height())));
}

int Whole(double v) { return int(Sane(v)); }

// The smallest pixel rectangle that covers `r`.
QRect Outward(QRectF const& r) {
    int left = Whole(std::floor(r.left()));
    int top = Whole(std::floor(r.top()));
    int right = Whole(std::ceil(r.right()));
    int bottom = Whole(std::ceil(r.bottom()));
    return QRect(left, top, std::clamp(right - left, 0, QWIDGETSIZE_MAX),
                 std::clamp(bottom - top, 0, QWIDGETSIZE_MAX));
}

// Where a parked view of this size waits: far enough that no point of a window maps there,
// whatever the parent's place in it.
QRect ParkedRect(QSize size) {
    constexpr int kParkedBeyond = 1 << 22;
    return QRect(QPoint(-kParkedBeyond - size.width(), -kParkedBeyond - size.height()), size);
}

// A view set aside stays a Qt child but is no subview.
bool SetAsideChild(QObject const* child) {
    auto const* view = qobject_cast<PView const*>(child);
    return view && view->IsSetAside();
}

// Qt hides a widget that changes parent; one the caller hid stays hidden.
bool ExplicitlyHidden(QWidget const& w) {
    return w.testAttribute(Qt::WA_WState_ExplicitShowHide) && w.testAttribute(Qt::WA_WState_Hidden);
}

int NextTrackingNumber() {
    static int last = 0;
    return ++last;
}

// The point lies in the rectangle, left and top edges included, right and bottom excluded.
bool PointWithin(QPointF const& p, QRectF const& r) {
    return p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom();
}

// Walks the responder links from `view` and points the first that led to `from` at `to`. A chain
// that someone else set up (leading to another view) is left alone.
void Relink(PView& view, Responder* from, Responder* to) {
    constexpr int kLongest = 16;
    Responder* r = &view;
    for (int i = 0; r && i < kLongest; ++i) {
        Responder* next = r->NextResponder();
        if (next == from) {
            r->SetNextResponder(to);
            return;
        }
        if (dynamic_cast<PView*>(next)) return;
        r = next;
    }
}

}  // namespace

class PView::ViewAnimator final : public IAnimator {
public:
    explicit ViewAnimator(PView& view) : view_(view) {}

    void SetFrame(QRectF const& frame) override {
        PView* view = &view_;
        AnimationContext::Current().Animate(
            view_, "frame", view_.Frame(), SaneRect(frame),
            [view](QVariant const& value) { view->SetFrame(value.toRectF()); });
    }

    void SetOpacity(double opacity) override {
        PView* view = &view_;
        AnimationContext::Current().Animate(
            view_, "opacity", view_.Opacity(), opacity,
            [view](QVariant const& value) { view->SetOpacity(value.toDouble()); });
    }

private:
    PView& view_;
};

PView::PView(QRectF const& frame, QWidget* parent) : QWidget(parent) {
    AssertMainThread();
    setAttribute(Qt::WA_NoMousePropagation);
    setFocusPolicy(Qt::NoFocus);
    // Made inside another view: a subview owned by it, as if added with AddSubview.
    if (PView* super = Superview()) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        borrowed_ = false;
        SetNextResponder(super);
    }
    SetFrame(frame);
}

PView::~PView() {
    // Subviews that belong to someone else outlive this view, and so do views set aside in it.
    QObjectList const held = children();  // letting go changes the list
    for (QObject* object : held) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow()) continue;
        auto* view = qobject_cast<PView*>(child);
        if (SetAsideChild(child) || BorrowedMark(*child).value_or(false)) {
            if (view) Relink(*view, this, nullptr);
            child->setParent(nullptr);
        } else if (view) {
            // Deleted with this widget, past the point where it is a view.
            view->ForgetSuperview();
        }
    }
}

// Geometry.

void PView::SetFrame(QRectF const& frame) {
    AssertMainThread();
    QRectF old = frame_;
    frame_ = SaneRect(frame);
    Place();
    if (old != frame_) {
        ViewsChanged();
        FrameDidChange(old);
    }
}

void PView::SetFrameOrigin(QPointF const& origin) { SetFrame(QRectF(origin, frame_.size())); }

void PView::SetFrameSize(QSizeF const& size) { SetFrame(QRectF(frame_.topLeft(), size)); }

void PView::SetBoundsOrigin(QPointF const& origin) {
    AssertMainThread();
    QPointF sane(Sane(origin.x()), Sane(origin.y()));
    if (sane == boundsOrigin_) return;
    boundsOrigin_ = sane;
    update();
    PlaceSubviews();
    ViewsChanged();
}

void PView::Place() {
    QRectF r = frame_;
    if (PView* super = Superview()) r.translate(super->shift_ - super->boundsOrigin_);
    QRect pixels = Outward(r);
    QPointF shift = r.topLeft() - QPointF(pixels.topLeft());
    bool shifted = shift != shift_;
    shift_ = shift;
    // A parked view keeps out of sight until it is added again; moving it into the window now
    // would have Qt repaint where it lands, and again as it is restacked there.
    if (IsParked()) pixels = ParkedRect(pixels.size());
    placed_ = pixels;
    if (geometry() != pixels) {
        // Qt repaints the whole of a shown widget it moves or resizes, unless it is opaque,
        // which it may move by copying its pixels.
        if (isVisible() && !isWindow() && !testAttribute(Qt::WA_OpaquePaintEvent) &&
            !testAttribute(Qt::WA_StaticContents) && !autoFillBackground())
            repaintPending_ = true;
        setGeometry(pixels);
    }
    if (shifted) {
        UpdateUnlessPending();
        PlaceSubviews();
    }
}

void PView::PlaceSubviews() {
    for (QWidget* child : Subviews()) {
        if (auto* view = qobject_cast<PView*>(child)) {
            view->Place();
        } else {
            QVariant frame = child->property(kSubviewFrame);
            if (frame.isValid())
                child->setGeometry(WidgetPixels(frame.toRectF()));
        }
    }
}

void PView::AdoptWidgetGeometry() {
    if (geometry() == placed_) return;
    QRectF r(geometry());
    if (PView* super = Superview()) r.translate(super->boundsOrigin_ - super->shift_);
    QRectF old = frame_;
    frame_ = SaneRect(r);
    Place();
    if (old != frame_) {
        ViewsChanged();
        FrameDidChange(old);
    }
}

void PView::moveEvent(QMoveEvent*) { AdoptWidgetGeometry(); }

void PView::resizeEvent(QResizeEvent*) { AdoptWidgetGeometry(); }

void PView::FrameDidChange(QRectF const&) {}

// Coordinates.

QPointF PView::ConvertFromSuperview(QPointF const& point) const {
    return point - frame_.topLeft() + boundsOrigin_;
}

QPointF PView::ConvertToSuperview(QPointF const& point) const {
    return point - boundsOrigin_ + frame_.topLeft();
}

QPointF PView::ConvertFromWindow(QPointF const& windowPoint) const {
    if (PView* super = Superview())
        return ConvertFromSuperview(super->ConvertFromWindow(windowPoint));
    return FromWidget(mapFrom(window(), windowPoint));
}

QPointF PView::ConvertToWindow(QPointF const& point) const {
    if (PView* super = Superview()) return super->ConvertToWindow(ConvertToSuperview(point));
    return mapTo(window(), ToWidget(point));
}

QPointF PView::ConvertPoint(QPointF const& point, PView const* from) const {
    return ConvertFromWindow(from ? from->ConvertToWindow(point) : point);
}

QRectF PView::ConvertRect(QRectF const& rect, PView const* from) const {
    return QRectF(ConvertPoint(rect.topLeft(), from), rect.size());
}

// Subviews.

PView* PView::Superview() const {
    if (setAside_) return nullptr;
    FindSuperview();
    return superFound_;
}

std::uint64_t PView::SuperviewSerial() const {
    FindSuperview();
    return superSerial_;
}

void PView::FindSuperview() const {
    QWidget const* parent = parentWidget();
    if (superSerial_ != 0 && parent == superFoundFor_) return;
    static std::uint64_t lastSerial = 0;
    superFoundFor_ = parent;
    superFound_ = qobject_cast<PView*>(const_cast<QWidget*>(parent));
    superSerial_ = ++lastSerial;
}

bool PView::IsSubview(QObject const* child) {
    auto const* widget = qobject_cast<QWidget const*>(child);
    return widget && !widget->isWindow() && !SetAsideChild(widget);
}

std::vector<QWidget*> PView::Subviews() const {
    std::vector<QWidget*> subviews;
    for (QObject* child : children()) {
        if (IsSubview(child)) subviews.push_back(static_cast<QWidget*>(child));
    }
    return subviews;
}

void PView::AddSubview(std::unique_ptr<QWidget> view, Order order, QWidget const* relativeTo) {
    if (!view) return;
    QWidget& added = *view.release();
    Insert(added, order, relativeTo, Ownership::Owned);
}

void PView::AddSubview(QWidget& view, Order order, QWidget const* relativeTo) {
    Insert(view, order, relativeTo, Ownership::Borrowed);
}

void PView::Insert(QWidget& view, Order order, QWidget const* relativeTo, Ownership ownership) {
    AssertMainThread();
    auto* asView = qobject_cast<PView*>(&view);
    // A Qt child of this view (one set aside here, say) cannot be one of its ancestors: the walk
    // up from this view is left for the others.
    bool const child = view.parentWidget() == this;
    if (&view == this || (asView && !child && IsDescendantOf(*asView))) {
        Log::Write(Log::Level::Error, "AddSubview: a view cannot hold itself");
        return;
    }
    bool const wasSetAside = asView && asView->setAside_;
    bool wasSubview = child && !wasSetAside;
    PView* oldSuper = nullptr;
    bool hidden = false;
    if (!wasSubview) {
        oldSuper = asView ? asView->Superview() : nullptr;
        if (oldSuper) oldSuper->ViewsChanged();
        hidden = wasSetAside ? asView->hiddenBeforeSetAside_ : ExplicitlyHidden(view);
        if (asView) {
            asView->setAside_ = false;
            asView->parked_ = false;
        }
        // Set aside here: it is a Qt child already.
        if (view.parentWidget() != this) view.setParent(this);
    }
    // Only the first owner counts: adding again by reference does not take ownership away.
    if (ownership == Ownership::Owned || !BorrowedMark(view)) {
        MarkBorrowed(view, ownership == Ownership::Borrowed);
    }
    // Restacked before it is placed and shown: out of sight (parked, or hidden by the change of
    // parent), Qt has nothing to repaint for it; a map restacks a view for every note scrolled
    // into sight.
    Restack(view, order, relativeTo, wasSubview);
    if (!wasSubview) {
        if (asView) {
            asView->setAttribute(Qt::WA_TransparentForMouseEvents);
            Relink(*asView, oldSuper, this);
            asView->Place();
        }
        view.setVisible(!hidden);
    }
    ViewsChanged();
}

void PView::Restack(QWidget& view, Order order, QWidget const* relativeTo, bool wasSubview) {
    if (relativeTo == &view) {
        // Next to itself: where it is, or in front when it is new here.
        if (!wasSubview) view.raise();
    } else if (relativeTo && relativeTo->parentWidget() == this) {
        auto* sibling = const_cast<QWidget*>(relativeTo);
        if (order == Order::Below) {
            view.stackUnder(sibling);
        } else {
            // The first subview in front of the sibling, found in Qt's list of children itself:
            // a map restacks an item view for every note scrolled into sight.
            QObjectList const& inOrder = children();
            auto at = std::find(inOrder.begin(), inOrder.end(), sibling);
            QWidget* next = nullptr;
            for (++at; at != inOrder.end(); ++at) {
                if (*at != &view && IsSubview(*at)) {
                    next = static_cast<QWidget*>(*at);
                    break;
                }
            }
            if (next) {
                view.stackUnder(next);
            } else {
                view.raise();
            }
        }
    } else if (order == Order::Below) {
        view.lower();
    } else {
        view.raise();
    }
}

std::unique_ptr<QWidget> PView::RemoveSubview(QWidget& view) {
    AssertMainThread();
    if (view.parentWidget() != this || SetAsideChild(&view)) return nullptr;
    ViewsChanged();
    bool borrowed = BorrowedMark(view).value_or(false);
    MarkBorrowed(view, std::nullopt);
    view.setProperty(kSubviewFrame, QVariant());
    if (auto* asView = qobject_cast<PView*>(&view)) {
        Relink(*asView, this, nullptr);
        asView->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }
    view.setParent(nullptr);
    return borrowed ? nullptr : std::unique_ptr<QWidget>(&view);
}

std::optional<bool> PView::BorrowedMark(QWidget const& view) {
    if (auto const* asView = qobject_cast<PView const*>(&view)) return asView->borrowed_;
    QVariant const mark = view.property(kBorrowed);
    return mark.isValid() ? std::optional<bool>(mark.toBool()) : std::nullopt;
}

void PView::MarkBorrowed(QWidget& view, std::optional<bool> borrowed) {
    if (auto* asView = qobject_cast<PView*>(&view)) {
        asView->borrowed_ = borrowed;
        return;
    }
    view.setProperty(kBorrowed, borrowed ? QVariant(*borrowed) : QVariant());
}

std::unique_ptr<QWidget> PView::RemoveFromSuperview() {
    PView* super = Superview();
    return super ? super->RemoveSubview(*this) : nullptr;
}

std::unique_ptr<QWidget> PView::SetAside(Aside how) {
    AssertMainThread();
    PView* super = Superview();
    if (!super) return nullptr;
    if (!borrowed_.value_or(false)) return super->RemoveSubview(*this);
    super->ViewsChanged();
    Relink(*this, super, nullptr);
    hiddenBeforeSetAside_ = ExplicitlyHidden(*this);
    setAside_ = true;
    QWidget const* focus = QApplication::focusWidget();
    bool const holdsFocus = focus && (focus == this || isAncestorOf(focus));
    parked_ = how == Aside::kParked && !hiddenBeforeSetAside_ && !holdsFocus;
    if (parked_) {
        QRect const parked = ParkedRect(size());
        // Not taken for a frame of its own when Qt reports the move.
        placed_ = parked;
        setGeometry(parked);
    } else {
        hide();
    }
    return nullptr;
}

void PView::SetSubviews(std::vector<QWidget*> const& backToFront) {
    AssertMainThread();
    std::vector<QWidget*> now = Subviews();
    std::vector<QWidget*> wanted = backToFront;
    std::sort(now.begin(), now.end());
    std::sort(wanted.begin(), wanted.end());
    if (now != wanted) {
        Log::Write(Log::Level::Error, "SetSubviews: the list is not this view's subviews");
        return;
    }
    for (QWidget* view : backToFront) view->raise();
    ViewsChanged();
}

void PView::SetSubviewFrame(QWidget& view, QRectF const& frame) {
    if (view.parentWidget() != this || qobject_cast<PView*>(&view)) return;
    QRectF sane = SaneRect(frame);
    view.setProperty(kSubviewFrame, sane);
    view.setGeometry(WidgetPixels(sane));
    ViewsChanged();
}

bool PView::IsDescendantOf(PView const& view) const {
    for (QWidget const* w = this; w; w = w->parentWidget()) {
        if (w == &view) return true;
        if (SetAsideChild(w)) return false;
    }
    return false;
}

PHostView* PView::Host() const {
    PView const* root = this;
    while (PView* super = root->Superview()) root = super;
    return const_cast<PView*>(root)->AsHost();
}

void PView::ViewsChanged() {
    trackingStale_ = true;
    if (PHostView* host = Host()) host->ViewsChanged();
}

// Display.

bool PView::RepaintPending() const {
    for (PView const* view = this; view; view = view->Superview()) {
        if (view->repaintPending_) return true;
    }
    return false;
}

void PView::UpdateUnlessPending() {
    if (!RepaintPending()) update();
}

QRect PView::WidgetPixels(QRectF const& rect) const {
    return Outward(QRectF(ToWidget(rect.topLeft()), rect.size()));
}

void PView::UpdateUnlessPending(QRectF const& rect) {
    if (!RepaintPending()) update(WidgetPixels(rect));
}

void PView::SetNeedsDisplay() {
    UpdateUnlessPending();
    if (PHostView::watchingHosts_ == 0) return;
    if (PHostView* host = Host()) host->DisplayRequested(*this, Bounds());
}

void PView::SetNeedsDisplayInRect(QRectF const& rect) {
    update(WidgetPixels(rect));
    if (PHostView::watchingHosts_ == 0) return;
    if (PHostView* host = Host()) host->DisplayRequested(*this, rect);
}

bool PView::NeedsToDrawRect(QRectF const& rect) const {
    if (!painting_) return true;
    return painting_->intersects(WidgetPixels(rect));
}

void PView::SetOpacity(double opacity) {
    AssertMainThread();
    double sane = std::isnan(opacity) ? 1 : std::clamp(opacity, 0.0, 1.0);
    if (sane == opacity_) return;
    opacity_ = sane;
    update();
}

double PView::EffectiveOpacity() const {
    double opacity = opacity_;
    for (PView* super = Superview(); super; super = super->Superview()) {
        opacity *= super->opacity_;
    }
    return opacity;
}

void PView::setVisible(bool visible) {
    QWidget::setVisible(visible);
    ViewsChanged();
}

void PView::Draw(QPainter&, QRectF const&) {}

void PView::paintEvent(QPaintEvent* event) {
    double opacity = EffectiveOpacity();
    if (opacity <= 0) return;
    // Painting never waits on the user: whatever it evaluates asks later, if at all.
    StNoQuestions painting;
    QRect pixels = event->rect();
    QPointF toWidget = shift_ - boundsOrigin_;
    QRectF dirty(FromWidget(pixels.topLeft()), QSizeF(pixels.size()));
    QRegion const& region = event->region();
    painting_ = &region;
    // Translated, never set: a painter shared while rendering into a picture already places the
    // widget.
    if (opacity >= 1) {
        QPainter painter(this);
        painter.translate(toWidget);
        Draw(painter, dirty);
    } else {
        // The view's shapes are drawn together first, then laid over what is beneath at once.
        qreal ratio = devicePixelRatioF();
        QImage layer(pixels.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        layer.setDevicePixelRatio(ratio);
        layer.fill(Qt::transparent);
        {
            QPainter painter(&layer);
            painter.translate(toWidget - QPointF(pixels.topLeft()));
            Draw(painter, dirty);
        }
        QPainter painter(this);
        painter.setOpacity(opacity);
        painter.drawImage(pixels.topLeft(), layer);
    }
    painting_ = nullptr;
}

// Hit testing.

QWidget* PView::HitTest(QPointF const& point) {
    // A root view not shown yet still answers, so trees can be tested before they are on screen.
    if ((isHidden() && !isWindow()) || !PointWithin(point, frame_)) return nullptr;
    QPointF local = ConvertFromSuperview(point);
    std::vector<QWidget*> subviews = Subviews();
    for (auto at = subviews.rbegin(); at != subviews.rend(); ++at) {
        QWidget* sub = *at;
        if (auto* view = qobject_cast<PView*>(sub)) {
            if (QWidget* hit = view->HitTest(local)) return hit;
            continue;
        }
        // A widget that is not a view: Qt's own geometry, and the deepest child there.
        if (sub->isHidden() || sub->testAttribute(Qt::WA_TransparentForMouseEvents)) continue;
        QPointF pixel = ToWidget(local);
        if (!PointWithin(pixel, QRectF(sub->geometry()))) continue;
        QWidget* deeper = sub->childAt(sub->mapFromParent(pixel.toPoint()));
        return deeper ? deeper : sub;
    }
    return this;
}

// Animation.

IAnimator& PView::Animator() {
    if (!animator_) animator_ = std::make_unique<ViewAnimator>(*this);
    return *animator_;
}

// Tracking areas and cursor rectangles.

int PView::AddTrackingArea(QRectF const& rect, TrackingOptions options) {
    int number = NextTrackingNumber();
    trackingAreas_.push_back({number, rect, options});
    if (PHostView* host = Host()) host->ViewsChanged();
    return number;
}

void PView::RemoveTrackingArea(int number) {
    std::erase_if(trackingAreas_, [number](TrackingArea const& a) { return a.number == number; });
    if (PHostView* host = Host()) host->ViewsChanged();
}

void PView::RemoveAllTrackingAreas() {
    trackingAreas_.clear();
    if (PHostView* host = Host()) host->ViewsChanged();
}

void PView::AddCursorRect(QRectF const& rect, QCursor const& cursor) {
    PHostView* host = Host();
    if (!host || host->collectingFor_ != this) {
        Log::Write(Log::Level::Warning, "AddCursorRect: only from ResetCursorRects");
        return;
    }
    host->AddCursorRectFor(*this, rect, cursor);
}

QRectF PView::CursorRectsWanted() const {
    PHostView* host = Host();
    if (!host || host->collectingFor_ != this) return {};
    return ConvertRect(host->collectingClip_, host);
}

void PView::InvalidateCursorRects() {
    if (PHostView* host = Host()) host->ViewsChanged();
}

// Drag destination.

void PView::RegisterForDraggedTypes(QStringList const& types) {
    for (QString const& type : types) {
        if (!draggedTypes_.contains(type)) draggedTypes_.append(type);
    }
}

void PView::UnregisterDraggedTypes() { draggedTypes_.clear(); }

bool PView::AcceptsDragOf(QMimeData const& data) const {
    for (QString const& type : draggedTypes_) {
        if (data.hasFormat(type)) return true;
    }
    return false;
}

DragOperation PView::DraggingEntered(PDragInfo const&) { return DragOperation::None; }

DragOperation PView::DraggingUpdated(PDragInfo const& info) { return info.LastAnswer(); }

void PView::DraggingExited(PDragInfo const*) {}

bool PView::PrepareForDragOperation(PDragInfo const&) { return true; }

bool PView::PerformDragOperation(PDragInfo const&) { return false; }

void PView::ConcludeDragOperation(PDragInfo const&) {}

// Menus.

void PView::SetMenu(std::unique_ptr<QMenu> menu) { menu_ = std::move(menu); }

QMenu* PView::MenuForEvent(PEvent const&) { return menu_.get(); }

// Qt's events.

bool PView::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange) ForgetSuperview();
    // Painted, whatever paints it.
    if (event->type() == QEvent::Paint) repaintPending_ = false;
    // Tab and Backtab are keys like any other here, not Qt's focus chain.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::event(event);
}

void PView::keyPressEvent(QKeyEvent* event) {
    Dispatch(PEvent::FromKey(*event, *this));
    event->accept();
}

void PView::keyReleaseEvent(QKeyEvent* event) {
    Dispatch(PEvent::FromKey(*event, *this));
    event->accept();
}

void PView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (AcceptsFirstResponder() && Responder::FirstResponder(window()) != this) {
        Responder::MakeFirstResponder(window(), this);
    }
}

bool PView::TakesQtMouseEvents() const { return !Superview(); }

void PView::mousePressEvent(QMouseEvent* event) { TakeMouse(*event); }
void PView::mouseMoveEvent(QMouseEvent* event) { TakeMouse(*event); }
void PView::mouseReleaseEvent(QMouseEvent* event) { TakeMouse(*event); }

void PView::TakeMouse(QMouseEvent& event) {
    event.accept();
    if (!TakesQtMouseEvents()) return;
    EventType type = PEvent::TypeOf(event);
    Dispatch(PEvent::FromMouse(event, type, *this, type == EventType::MouseMoved ? 0 : 1));
}

// The press before it was counted already.
void PView::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void PView::wheelEvent(QWheelEvent* event) {
    event->accept();
    if (TakesQtMouseEvents()) Dispatch(PEvent::FromWheel(*event, *this));
}

void PView::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

}  // namespace plx::platform
