#include "mapdraw/MapItemPainters.h"

#include "mapdraw/PlxIconScribe.h"
#include "mapdraw/PlxLinkWidgetScribe.h"
#include "mapdraw/Shape.h"

namespace plx {

void MapItemPainters::DrawBadge(DC&, LayoutInfo const&, std::string const&, SRect const&,
                                PColor const&, DarkBackground) {}

void MapItemPainters::DrawIcon(DC& dc, Node const* note, SRect const& rect) {
    PlxIconScribe().Draw(&dc, note, rect);
}

void MapItemPainters::DrawLinkWidget(DC& dc, SRect const& rect) {
    PlxLinkWidgetScribe().Draw(&dc, rect);
}

void MapItemPainters::DrawSwatch(DC& dc, LayoutInfo const& info, SRect const& rect, Fills& fills) {
    RectShape swatch(rect);
    swatch.NoHistogram(true);
    swatch.Draw(&dc, &info, 1.0, &fills);
}

}  // namespace plx
