#pragma once

// The alignment and spacing guides shown while a note is dragged; the map interaction fills
// them in.

#include "mapview/PlxMapHelper.h"

namespace plx {

class DC;
class LayoutInfo;

class PlxMapGuides : public PlxMapHelper {
public:
    using PlxMapHelper::PlxMapHelper;

    // Whether guides are shown now (a note dragged, no drop target, ...); none until the map
    // interaction brings them.
    virtual bool ShouldDrawGuides() const { return false; }
    // Draws the guides of the dragged note's record.
    virtual void Draw(LayoutInfo* /*dragged*/, DC* /*dc*/) {}

    // Whether a drag or resize is under way, so that guides are shown and snaps applied.
    virtual bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled) { enabled_ = enabled; }

private:
    bool enabled_ = false;
};

}  // namespace plx
