#pragma once

// The map view's zoom factor: points per map unit, 32 at the standard scale. Changes the factor
// with undo ("Change Scale"), keeps the same map point in view while the factor changes, gives a
// quick zoom-out to a quarter of the factor while Option, Command and Control are held, and tells
// the item views that the factor changed.
//
// Every factor that reaches the helper, from the user, a document or a tab, is made sound first
// (Sanitized): the geometry divides by it, and an unbounded one makes views of absurd size.
//
// Main thread only.

#include "graphics/SPoint.h"
#include "mapview/PlxMapHelper.h"

namespace plx {

// Whether the quick zoom-out is in force.
enum class QuickZoom { kNormal, kZoomedOut };

class PlxMapScale : public PlxMapHelper {
public:
    static constexpr double kStandardScale = 32.0;
    static constexpr double kMinScale = 2.0;
    static constexpr double kMaxScale = 1024.0;
    // The quick zoom-out shows the map at this fraction of the factor.
    static constexpr double kZoomOutFraction = 0.25;

    // 0, negative and non-finite factors become the standard one; the rest is kept within
    // kMinScale … kMaxScale.
    static double Sanitized(double scale);

    PlxMapScale(double scale, PlxMap& map) : PlxMapHelper(map), scale_(Sanitized(scale)) {}

    double Scale() const { return scale_; }
    double MapScale() const override { return scale_; }
    // Stores the factor, nothing more (the view state's scale when the policies are updated).
    void SetScale(double scale) override { scale_ = Sanitized(scale); }

    // The undoable change of factor; undo and redo come back here, not through the map view.
    virtual void SetMapScale(double scale);
    // Changes the factor at once, keeping the map centre; nothing when no container is shown.
    void ChangedScale(float scale);
    // The same inside an animation group.
    void ChangedScaleAnimate(float scale);
    // Starts the quick zoom-out; false when one is already in force.
    bool ZoomOut();
    // Ends it, without animation; false when none is in force.
    bool ZoomBack();
    QuickZoom QuickZoomState() const { return zoomedOut_; }
    double SavedScale() const { return savedScale_; }
    // The map point that stays in place while the factor changes: the visible rectangle's centre
    // on the map, its top-left corner in the other view types.
    SPoint MapCenter() const;
    // Scrolls so that the map point returns to the place MapCenter took it from.
    void UpdateScrollPosition(SPoint const& mapPoint);
    // Tells the item views that the factor changed.
    void NotifySubviews();

private:
    void StoreScale(float scale);

    double scale_;
    QuickZoom zoomedOut_ = QuickZoom::kNormal;
    double savedScale_ = kStandardScale;
};

}  // namespace plx
