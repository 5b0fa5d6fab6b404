#pragma once

// What changes a view through the current animation group (AnimationContext.h): its frame and its
// opacity move from what they are to the values given, with the group's duration and timing, or
// at once when the group does not animate. Every PView has one (PView::Animator); layout code
// drives views through this interface, and its tests hand it a recording one.
//
// Main thread only.

#include <QRectF>

namespace plx::platform {

class IAnimator {
public:
    virtual ~IAnimator() = default;

    // In the coordinates of the view's superview, as PView::SetFrame.
    virtual void SetFrame(QRectF const& frame) = 0;
    // 0 (invisible) to 1 (opaque).
    virtual void SetOpacity(double opacity) = 0;
};

}  // namespace plx::platform
