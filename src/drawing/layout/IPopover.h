#pragma once

// A popover as a layout record shows it beside its note's item view. The views that show popovers
// implement it.
//
// Main thread only.

#include "graphics/SRect.h"

namespace plx {

class IItemView;

enum class PreferredEdge { kMinX = 0, kMinY = 1, kMaxX = 2, kMaxY = 3 };

class IPopover {
public:
    virtual ~IPopover() = default;
    // rect is in view's own coordinates.
    virtual void ShowRelativeTo(SRect const& rect, IItemView& view, PreferredEdge edge) = 0;
};

}  // namespace plx
