/*
 * Shows the link widget as a view and turns mouse events on it into a link drag. A press creates
 * the tracker, moves are forwarded to it, and the release gives it up. Reveal and Conceal animate
 * the view, and their completion blocks hold it through a QPointer because it may be deleted
 * before they run.
 */
#include "mapdraw/PlxLinkWidgetView.h"

#include <QPainter>
#include <QPointer>

#include "drawing/paint/DC.h"
#include "drawing/paint/QtGeometry.h"
#include "mapdraw/PlxLinkWidgetScribe.h"
#include "mapview/IMapWindowParts.h"
#include "platform/qt/AnimationContext.h"
#include "platform/qt/IAnimator.h"

namespace plx {

using platform::AnimationContext;

PlxLinkWidgetView::PlxLinkWidgetView(QRectF const& frame, QWidget* parent) : PView(frame, parent) {}

PlxLinkWidgetView::~PlxLinkWidgetView() = default;

void PlxLinkWidgetView::SetTracking(ILinkTracking* tracking) {
    tracking_ = tracking;
    trackingLife_ = tracking ? tracking->Life() : std::weak_ptr<void>();
}

ILinkTracking* PlxLinkWidgetView::Tracking() const {
    // The coordinator owns its tracking part: once it has gone, so has the part.
    return trackingLife_.expired() ? nullptr : tracking_;
}

void PlxLinkWidgetView::Draw(QPainter& painter, QRectF const&) {
    std::unique_ptr<DC> dc = DC::For(&painter);
    StDrawingState state(dc.get());
    PlxLinkWidgetScribe().Draw(dc.get(), ToSRect(Bounds()));
}

void PlxLinkWidgetView::Reveal() {
    QRectF const frame = Frame();
    // The offset is applied before show, so the view does not appear at its resting place first.
    // With a resting y of 100 it starts at 116, rises to 96 and settles at 100.
    SetFrame(frame.translated(0, 16));
    show();
    QPointer<PlxLinkWidgetView> self(this);
    AnimationContext::RunAnimationGroup(
        [&](AnimationContext& group) {
            group.SetTiming(platform::TimingFunction::EaseOut);
            Animator().SetFrame(frame.translated(0, -4));
        },
        [self, frame] {
            if (!self) return;
            AnimationContext::RunAnimationGroup([&](AnimationContext& group) {
                group.SetDuration(0.1);
                self->Animator().SetFrame(frame);
            });
        });
}

void PlxLinkWidgetView::Conceal() {
    QPointer<PlxLinkWidgetView> self(this);
    AnimationContext::RunAnimationGroup([&](AnimationContext&) { Animator().SetOpacity(0); },
                                        [self] {
                                            if (!self) return;
                                            self->hide();
                                            // Opacity comes back only after hiding, or the faded
                                            // view would flash up again. Reveal depends on this,
                                            // as it does not set the opacity itself.
                                            self->SetOpacity(1);
                                        });
}

void PlxLinkWidgetView::MouseDown(platform::PEvent const& event) {
    // The target must be told before Begin: it selects the row's note, and Begin takes the source
    // from the coordinator's selection at that moment. In the other order the link would start
    // from the note selected before.
    if (target_) target_->LinkWidget(this);
    ILinkTracking* tracking = Tracking();
    SPoint const start = tracking ? tracking->MapViewLocation(event) : SPoint();
    // The coordinator's selected note is the source: the row's note is not passed on.
    linkTracker_ = PlxLinkTracker::Begin(start, this, tracking);
}

void PlxLinkWidgetView::MouseDragged(platform::PEvent const& event) {
    if (linkTracker_) linkTracker_->MouseDragged(event);
}

void PlxLinkWidgetView::MouseUp(platform::PEvent const& event) {
    // This leaves linkTracker_ null, so further drag events are ignored until the next press.
    PlxLinkTracker::Release(linkTracker_, event);
}

}  // namespace plx
