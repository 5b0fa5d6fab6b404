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

    // Whether guides are shown now: the map view's answer (a note dragged on a map that uses
    // guides, no drop target highlighted).
    virtual bool ShouldDrawGuides() const;
    // Draws the guides of the dragged note's record.
    virtual void Draw(LayoutInfo* /*dragged*/, DC* /*dc*/) {}

    // Whether a drag or resize is under way, so that guides are shown and snaps applied.
    virtual bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled) { enabled_ = enabled; }

private:
    bool enabled_ = false;
};

}  // namespace plx
