// The map view's saved view state, zoom, and scrolling a note into sight.

#include <QEvent>
#include <QNativeGestureEvent>

#include <algorithm>
#include <cmath>

#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutPolicy.h"
#include "drawing/paint/QtGeometry.h"
#include "mapview/ILinkAnimator.h"
#include "mapview/IMapViewController.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapScale.h"
#include "mapview/PlxMapSelector.h"
#include "model/HypertextFacade.h"
#include "model/NodeFacade.h"
#include "model/NodeFinder.h"
#include "model/StChanges.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/AnimationContext.h"
#include "platform/qt/PEvent.h"

namespace plx {

namespace {

// A double tap zooms in when the factor is near the standard one, and back otherwise.
constexpr double kSmartZoomLow = 30.0;
constexpr double kSmartZoomHigh = 34.0;
constexpr double kSmartZoomIn = 48.0;
// How far around a note's body scrolling into sight leaves visible.
constexpr double kScrollToMargin = 8.0;

}  // namespace

void PlxMap::RestoreSavedViewState(std::shared_ptr<IViewState> const& saved) {
    platform::AssertMainThread();
    if (!saved) return;
    // The shown container may have been deleted meanwhile: then nothing is recorded in it.
    Node* const shown = Parent();
    bool const shownLives = ValidatedParent(shown) == shown;
    if (shownLives) RecordScrollPosition();
    IMapViewController* controller = ViewController();
    if (controller) controller->SetDragging(nullptr);
    StChanges batch(shownLives ? shown : nullptr);
    bool const layoutAfterResizing = layoutAfterResizing_;
    layoutAfterResizing_ = false;
    if ((controller = ViewController())) controller->WillRestoreViewState(saved.get());
    // A tab keeps its container across events: it is checked before anything asks it.
    std::shared_ptr<IViewState> state = saved == viewState_ ? viewState_ : saved->Copy();
    if (state) state->SetParent(ValidatedParent(state->Parent()));
    if (state != viewState_) SetViewState(state);
    if (!viewState_) {
        layoutAfterResizing_ = layoutAfterResizing;
        return;
    }
    if (viewState_->GetViewType() == ViewType::kTreemap) {
        // Before the container is shown: the treemap fills the visible rectangle from its origin.
        ScrollPoint(SPoint());
        viewState_->BeTreemap();
    }
    // A state read from a file still holds the placeholders: it gets its own type's policies now.
    DrawingPolicy const* drawing = viewState_->GetDrawingPolicy();
    if (!drawing || drawing->IsNoDrawingPolicy()) viewState_->SetPolicies();
    UpdatePolicies();
    UpdateToolbar();
    LayoutPolicy* policy = GetLayoutPolicy();
    bool const dontAnimate = policy && policy->DontAnimate();
    if ((policy = GetLayoutPolicy())) policy->DontAnimate(true);
    NodeVector const stored = viewState_->Selection();
    selector_->ClearSelection();
    selector_->ValidateAndSelect(stored);
    platform::AnimationContext::Current().SetDuration(0.0);
    DoSetParent(viewState_->Parent());
    DocumentHasChanged();
    selector_->ValidateAndSelect(stored);
    layoutAfterResizing_ = layoutAfterResizing;
    if ((policy = GetLayoutPolicy())) policy->DontAnimate(dontAnimate);
}

void PlxMap::SetParentSafely(Node* container, Node* note) {
    SetupLayoutPolicy();
    if (container == Parent()) return;
    SetParentSafely(container);
    selector_->Select(note);
}

void PlxMap::WillSetParent(Node* container) {
    SetupLayoutPolicy();
    State().SetParent(container);
}

void PlxMap::ChangeParentAndLayout(Node* container) {
    if (IMapViewController* controller = ViewController()) controller->WillSetParent();
    State().SetParent(container);
    DoLayout();
    if (IMapViewController* controller = ViewController()) controller->DidSetParent();
    selector_->ClearSelectionWithoutRedrawing();
}

Node* PlxMap::ValidatedParent(Node* note) const {
    if (!note || !document_) return note;
    NodeFinder finder(document_);
    return finder.HasNode(note) ? note : finder.Root();
}

SRect PlxMap::ImageBounds() const {
    SRect bounds = ToSRect(Bounds());
    if (!IsMap()) return bounds;
    SRect const notes = BoundingBox();
    if (!notes.IsEmpty()) return notes;
    SRect const port = PortRect();
    bounds.Inset(port.Width() / 2.0, port.Height() / 2.0);
    return bounds;
}

void PlxMap::ScrollToInfo(LayoutInfo* info) {
    if (!info || !info->IsValid() || info->GetNode() == Dragging()) return;
    SRect body = info->BodyFrame();
    body.Inflate(kScrollToMargin, kScrollToMargin);
    ScrollRectToVisible(body);
}

void PlxMap::ScrollTo(Node const* note) { ScrollToInfo(InfoFor(note)); }

void PlxMap::ScrollRectToVisible(SRect const& rect) {
    SRect const port = PortRect();
    if (port.IsEmpty()) return;
    auto axis = [](double start, double length, double from, double to) {
        if (from < start) return from;
        if (to > start + length) return std::min(from, to - length);
        return start;
    };
    ScrollPoint(SPoint(axis(port.Left(), port.Width(), rect.Left(), rect.Right()),
                       axis(port.Top(), port.Height(), rect.Top(), rect.Bottom())));
}

void PlxMap::MagnifyWithEvent(double magnification) {
    if (!std::isfinite(magnification)) return;
    double const factor = std::exp(magnification);
    LayoutPolicy* policy = GetLayoutPolicy();
    if (policy && policy->Magnify(factor)) {
        platform::AnimationContext::Current().SetDuration(0.0);
        DoLayout();
        return;
    }
    SetMapScale(MapScale() * factor);
}

void PlxMap::SmartMagnifyWithEvent() {
    double const scale = MapScale();
    SetMapScale(scale > kSmartZoomLow && scale < kSmartZoomHigh ? kSmartZoomIn
                                                                : PlxMapScale::kStandardScale);
}

void PlxMap::FlagsChanged(platform::PEvent const& event) {
    if (IMapCoordinator* coordinator = Coordinator()) coordinator->TextFlagsChanged(event);
    DrawingPolicy* policy = GetDrawingPolicy();
    if (!policy || !policy->CanZoom()) return;
    using platform::ModifierFlags;
    ModifierFlags const all =
        ModifierFlags::Option | ModifierFlags::Command | ModifierFlags::Control;
    if ((event.Modifiers() & all) == all)
        plxMapScale_->ZoomOut();
    else
        plxMapScale_->ZoomBack();
    PHostView::FlagsChanged(event);
}

bool PlxMap::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::WindowDeactivate:
        case QEvent::FocusOut:
            // Neither the keys' release nor the mouse-up may reach the view any more.
            plxMapScale_->ZoomBack();
            if (DragSuspendsAgents()) DidEndDrag();
            break;
        case QEvent::WindowActivate:
            // The key window's links march: its neighbourhood's dashes move again.
            if (parentWidget()) linkAnimator_->Start(*this);
            break;
        case QEvent::Show:
            if (portPassWhenShown_) PortResized();
            break;
        case QEvent::ParentChange:
            // Links animate while the view is in a window, and stop when it leaves.
            if (parentWidget())
                linkAnimator_->Start(*this);
            else
                linkAnimator_->Stop(*this);
            break;
        case QEvent::NativeGesture: {
            auto* gesture = static_cast<QNativeGestureEvent*>(event);
            if (gesture->gestureType() == Qt::ZoomNativeGesture) {
                MagnifyWithEvent(gesture->value());
                return true;
            }
            if (gesture->gestureType() == Qt::SmartZoomNativeGesture) {
                SmartMagnifyWithEvent();
                return true;
            }
            break;
        }
        default:
            break;
    }
    return PHostView::event(event);
}

}  // namespace plx
