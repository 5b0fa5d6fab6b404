/*
 * Supplies the outline-attribute lookups and shared painting steps for views that show notes as
 * rows or boxes. Events and settings requests are passed on to the item part or map view, and
 * dropped when that is null; the title step also writes to the layout record.
 */
#include "views/OutlineRowsDrawingPolicy.h"

#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/PlxMapView.h"
#include "mapview/MapItemPart.h"
#include "model/NodeFacade.h"
#include "model/NodeLook.h"

namespace plx {

void OutlineRowsDrawingPolicy::EditSettings(VaskelTab* tab, PlxMapView* view) {
    if (view) view->EditBackground(tab);
}

void OutlineRowsDrawingPolicy::MouseDragged(platform::PEvent const& event, MapItemPart* part) {
    if (part) part->MouseDraggedOutline(event);
}

void OutlineRowsDrawingPolicy::MouseUp(platform::PEvent const& event, MapItemPart* part) {
    if (part) part->MouseUpOutline(event);
}

int OutlineRowsDrawingPolicy::Justification(LayoutInfo const* info) const {
    return info->IsSeparator() ? kSeparatorJustification : 0;
}

void OutlineRowsDrawingPolicy::FontSizeFactor(Node* note, int size) const {
    NodeFacade(note).SetLong("OutlineTextSize", size);
}

double OutlineRowsDrawingPolicy::TextSize(Node const* note) const {
    // The policy's own size goes in as the argument. The base must be named, since this overload
    // hides the one without parameters.
    return NodeLook(note).OutlineTextSize(DrawingPolicy::TextSize());
}

PColor OutlineRowsDrawingPolicy::ChooseTextColor(Node const* note, PColor const&) const {
    return NodeLook(note).GetOutlineTextColor();
}

void OutlineRowsDrawingPolicy::DrawWidget(LayoutInfo const* info, SRect const& rect) const {
    // Selection wins: a selected note with a swatch shows only the link widget.
    if (info->IsSelected())
        DrawLinkWidget(info, rect, true);
    else if (info->GetBoolean("OutlineColorSwatch"))
        DrawSwatch(info, LinkWidgetRect(info, rect));
}

void OutlineRowsDrawingPolicy::HighlightTitle(LayoutInfo const* info, SRect const& rect,
                                              bool selected) const {
    SRect const title = TitleDrawingRect(info, rect);
    // Stored before the selection test, so an unselected title's place is recorded too. The cast
    // is needed because painting receives the record as const.
    const_cast<LayoutInfo*>(info)->TitleRect(title);
    if (selected) HighlightRect(info, title, IsKeyWindow());
}

}  // namespace plx
