/*
 * Paints one note's icon by lending the paint pass's drawing context to a policy the view owns;
 * with no note or no policy set, nothing is painted.
 */
#include "mapdraw/PlxIconView.h"

#include <QPainter>

#include "drawing/layout/DrawingPolicy.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/QtGeometry.h"
#include "platform/core/MainQueue.h"

namespace plx {

PlxIconView::PlxIconView(QRectF const& frame, QWidget* parent, IconPolicyMaker const& policy)
    : PView(frame, parent), policy_(policy ? policy() : nullptr) {
    platform::AssertMainThread();
}

PlxIconView::~PlxIconView() = default;

void PlxIconView::SetPolicy(std::unique_ptr<DrawingPolicy> policy) { policy_ = std::move(policy); }

void PlxIconView::Draw(QPainter& painter, QRectF const&) {
    std::unique_ptr<DC> dc = DC::For(&painter);
    StDrawingState state(dc.get());
    if (!node_ || !policy_) return;
    policy_->SetDC(dc.get());
    policy_->DrawIcon(node_, ToSRect(Bounds()), false);
    // The context dies with this call while the policy lives on, so the policy must not be left
    // holding the pointer.
    policy_->SetDC(nullptr);
}

}  // namespace plx
