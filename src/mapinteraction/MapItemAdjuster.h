#pragma once

// Places an item view's text fields over the painted note whenever the view's frame, values or
// title bar change: the name field in the title area (centred in the title bar on a map when the
// note shows nothing but its title), the separator's label strip in the outline, the subtitle
// and caption fields, the tab order between them and the outline's column cells. It keeps no
// state; the item view's frame and record decide everything.
//
// Main thread only.

#include "graphics/SRect.h"
#include "mapview/MapItemHelper.h"

namespace plx {

struct MapServices;

class MapItemAdjuster : public MapItemHelper {
public:
    // A title bar must be this much taller than the title before the title moves down in it.
    static constexpr double kCentringSlack = 4.0;

    using MapItemHelper::MapItemHelper;

    // Makes the adjuster what the services' item views place their fields with.
    static void Provide(MapServices& services);

    void Adjust();
    // Answers the title's drawing area in the body, which the subtitle is placed in.
    SRect AdjustTitlePosition();
    bool IsVerticallyCentered() const;
    // The rectangle moved down by half of the bar's spare height (less the slack), when it has any.
    static SRect Center(SRect const& rect, SRect const& bar);
    void AdjustIfSeparator(double titleHeight);
    void AdjustSubtitlePosition(SRect const& title);
    void AdjustCaptionPosition();
    void AdjustColumns();
    void AdjustTabSequence();
};

}  // namespace plx
