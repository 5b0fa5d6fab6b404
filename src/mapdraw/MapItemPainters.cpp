/*
 * Draws the small parts of map items by handing each call to a scribe, tab or shape built for that
 * call alone. The painters keep no state between calls, so whatever a drawing needs must come in
 * through the arguments.
 */
#include "mapdraw/MapItemPainters.h"

#include <memory>

#include "mapdraw/PlxIconScribe.h"
#include "mapdraw/PlxLinkWidgetScribe.h"
#include "mapdraw/Shape.h"
#include "mapview/PlxBadgeScribe.h"
#include "mapview/PlxLeafWidgets.h"
#include "mapview/PlxPrototypeTab.h"

namespace plx {

// Each call makes a fresh pair, held by shared pointers, so the pair lives as long as something
// still holds it.
ItemPainting MapItemPainting() {
    return {std::make_shared<MapItemPainters>(), std::make_shared<MapNoteOrnaments>()};
}

void MapItemPainters::DrawBadge(DC& dc, LayoutInfo const& info, std::string const& badge,
                                SRect const& rect, PColor const& colour, DarkBackground dark) {
    PlxBadgeScribe scribe(badge, rect);
    scribe.SetColor(colour);
    scribe.Draw(&dc, &info, dark);
}

void MapNoteOrnaments::DrawPrototypeTab(DC& dc, LayoutInfo const& info, SRect const& rect,
                                        double textSize) {
    PlxPrototypeTab tab(&info);
    tab.SetTextSize(textSize);
    tab.DrawInRect(rect, &dc);
}

// One widgets object, made for this note and rectangle, draws all four; the order of the calls
// decides which lies on top where they overlap.
void MapNoteOrnaments::DrawWidgets(DC& dc, LayoutInfo const& info, SRect const& rect) {
    PlxLeafWidgets const widgets(&info, rect, &dc);
    widgets.DrawLeafWidget(rect);
    widgets.DrawLeafShapeWidget(rect);
    widgets.DrawLeafDirectionWidget(rect);
    widgets.DrawSummaryTableWidget(rect);
}

void MapItemPainters::DrawIcon(DC& dc, Node const* note, SRect const& rect) {
    PlxIconScribe().Draw(&dc, note, rect);
}

void MapItemPainters::DrawLinkWidget(DC& dc, SRect const& rect) {
    PlxLinkWidgetScribe().Draw(&dc, rect);
}

// The histogram has to be switched off before Draw to have an effect.
void MapItemPainters::DrawSwatch(DC& dc, LayoutInfo const& info, SRect const& rect, Fills& fills) {
    RectShape swatch(rect);
    swatch.NoHistogram(true);
    swatch.Draw(&dc, &info, 1.0, &fills);
}

}  // namespace plx
