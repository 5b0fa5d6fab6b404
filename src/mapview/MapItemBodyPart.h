#pragma once

// STAND-IN: replaced by MapItemPartBody. The note's body: a click selects the note by its
// modifier keys; a double click opens a container's own map, or, on the title bar (the body
// under another code) or a note without children, begins editing its name; nothing moves or
// resizes yet.
//
// Main thread only.

#include "mapview/MapItemGeometry.h"
#include "mapview/MapItemPart.h"

namespace plx {

class MapItemBodyPart : public MapItemPart {
public:
    explicit MapItemBodyPart(MapItemView* item, ItemPartCode code = ItemPartCode::kBody);
    bool MouseDown(platform::PEvent const& event) override;

private:
    MapItemView* item_;  // the part lives inside its item's click cycle
};

}  // namespace plx
