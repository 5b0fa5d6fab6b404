/*
 * Changes the view's scale while keeping one map point in place: the centre of the port on a map,
 * its top left corner in other views. ChangedScale and its animated twin both note that point,
 * store the factor, and then scroll back to it. SetMapScale adds undo on top, while ZoomOut and
 * ZoomBack switch to a reduced factor and back without registering any.
 */
#include "mapview/PlxMapScale.h"

#include <QObject>

#include <algorithm>
#include <cmath>
#include <memory>

#include "mapview/ILinkAnimator.h"
#include "mapview/IViewState.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapGeometry.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/AnimationContext.h"

namespace plx {

double PlxMapScale::Sanitized(double scale) {
    // Zero, negative and non-finite factors become the standard scale, not the nearest limit. NaN
    // has to be caught here because clamp's comparisons would let it through.
    if (!std::isfinite(scale) || scale <= 0.0) return kStandardScale;
    return std::clamp(scale, kMinScale, kMaxScale);
}

void PlxMapScale::SetMapScale(double scale) {
    PlxMap& map = Map();
    if (map.UndoManager()) {
        platform::UndoManager* undo = map.UndoManager();
        // The map view may be gone when the entry runs: it is held weakly, and the entry then
        // does nothing.
        platform::Responder::Weak<PlxMap> weak(&map);
        // The entry carries the factor in force before the change. Undoing calls SetMapScale,
        // which registers the factor it is leaving, and that entry serves as the redo.
        undo->RegisterUndo(
            [weak](platform::UndoManager::Argument const& previous) {
                auto* view = weak.Get();
                if (view) view->Scale().SetMapScale(*static_cast<double const*>(previous.get()));
            },
            std::make_shared<double>(scale_));
        undo->SetActionName("Change Scale");
    }
    ChangedScale(static_cast<float>(Sanitized(scale)));
}

void PlxMapScale::StoreScale(float scale) {
    // Bounded again here, because the product ZoomOut computes has not been through Sanitized.
    scale_ = Sanitized(scale);
    Map().State().SetScale(scale_);
    // Every change of factor passes here (undo, redo and the quick zoom-out too): the link
    // records measure their labels and arrowheads at the new one.
    Map().LinkAnimator().ScaleHasChanged();
}

void PlxMapScale::ChangedScale(float scale) {
    PlxMap& map = Map();
    if (!Parent()) return;
    platform::AnimationContext::Current().SetDuration(0.0);
    // Must be taken before StoreScale: converted at the new factor, the port's middle would name a
    // different map point and the view would jump.
    SPoint const centre = MapCenter();
    StoreScale(scale);
    map.ItemHasMoved();
    UpdateScrollPosition(centre);
    map.ViewStateHasChanged();
    NotifySubviews();
    map.SetNeedsDisplay();
}

void PlxMapScale::ChangedScaleAnimate(float scale) {
    PlxMap& map = Map();
    if (!Parent()) return;
    SPoint const centre = MapCenter();
    platform::Responder::Weak<PlxMap> weak(&map);
    platform::AnimationContext::RunAnimationGroup(
        [&](platform::AnimationContext&) {
            StoreScale(scale);
            map.ItemHasMoved();
            UpdateScrollPosition(centre);
            map.ViewStateHasChanged();
            NotifySubviews();
        },
        [weak] {
            auto* view = weak.Get();
            if (!view) return;
            view->ViewStateHasChanged();
            view->Scale().NotifySubviews();
            view->SetNeedsDisplay();
        });
}

bool PlxMapScale::ZoomOut() {
    // A second call must stop here, or it would save the reduced factor and ZoomBack would return
    // to that.
    if (zoomedOut_ == QuickZoom::kZoomedOut) return false;
    zoomedOut_ = QuickZoom::kZoomedOut;
    savedScale_ = scale_;
    ChangedScaleAnimate(static_cast<float>(scale_ * kZoomOutFraction));
    return true;
}

bool PlxMapScale::ZoomBack() {
    if (zoomedOut_ == QuickZoom::kNormal) return false;
    zoomedOut_ = QuickZoom::kNormal;
    ChangedScale(static_cast<float>(savedScale_));
    return true;
}

SPoint PlxMapScale::MapCenter() const {
    PlxMap& map = Map();
    SRect const port = map.PortRect();
    SPoint const corner(port.Left(), port.Top());
    // A port of 800 by 600 with its corner at 100, 50 gives 500, 350.
    SPoint const point =
        map.IsMap() ? corner + SPoint(port.Width() / 2.0, port.Height() / 2.0) : corner;
    return map.Geometry().MapPointFor(point);
}

void PlxMapScale::UpdateScrollPosition(SPoint const& mapPoint) {
    PlxMap& map = Map();
    SPoint point = map.Geometry().ScreenPointFor(mapPoint);
    if (map.IsMap()) {
        SRect const port = map.PortRect();
        // Undoes the offset MapCenter added, since scrolling wants the corner: 500, 350 less half
        // of 800 by 600 is 100, 50.
        point = point - SPoint(port.Width() * 0.5, port.Height() * 0.5);
    }
    map.ScrollPoint(point);
}

void PlxMapScale::NotifySubviews() {
    // Child widgets that are not item views are skipped.
    for (QWidget* child : Map().Subviews())
        if (auto* item = dynamic_cast<MapItemView*>(child)) item->ChangedScale();
}

}  // namespace plx
