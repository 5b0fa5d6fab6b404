#pragma once

// STAND-IN: replaced by MapItemPartPrototypeTab
// The note's prototype tab: a press pops up the prototype menu over the item view.
//
// Main thread only.

#include "mapview/MapItemPart.h"

namespace plx {

class MapItemPrototypeTabPart : public MapItemPart {
public:
    explicit MapItemPrototypeTabPart(MapItemView* item);
    bool MouseDown(platform::PEvent const& event) override;

private:
    MapItemView* item_;  // the part lives inside its item's click cycle
};

}  // namespace plx
