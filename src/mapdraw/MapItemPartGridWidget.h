#pragma once

// The grid widget of a selected note: a press opens the grid popover for the note beside its
// item view.
//
// Main thread only.

#include "mapview/MapItemPart.h"

namespace plx {

class MapItemPartGridWidget : public MapItemPart {
public:
    explicit MapItemPartGridWidget(MapItemView* item);
    // True; without a valid record nothing opens.
    bool MouseDown(platform::PEvent const& event) override;
};

}  // namespace plx
