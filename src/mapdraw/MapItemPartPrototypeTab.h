#pragma once

// The prototype tab of a selected note: a press pops up the prototype menu over the item view
// (dragging nothing), and the context menu is the same menu, the selection left as it is.
//
// Main thread only.

#include "mapview/MapItemPart.h"

namespace plx {

class MapItemPartPrototypeTab : public MapItemPart {
public:
    explicit MapItemPartPrototypeTab(MapItemView* item);
    // True, with or without a menu to show.
    bool MouseDown(platform::PEvent const& event) override;
    // Null without an item controller.
    QMenu* MenuForEvent(platform::PEvent const& event) override;
};

}  // namespace plx
