/*
 * Passes a helper's questions and commands straight to the map view, adding no checks or caching,
 * so an answer is as current as the map's own. The bodies sit here because the header only
 * declares PlxMap, and calling its members needs the full definition.
 */
#include "mapview/PlxMapHelper.h"

#include "drawing/layout/LayoutInfo.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapScale.h"

namespace plx {

Node* PlxMapHelper::Parent() const { return map_.Parent(); }

Hypertext* PlxMapHelper::GetHypertext() const { return map_.GetHypertext(); }

// PlxMapHighlighter and PlxMapItemManager look records up through this and test the result for
// null before using it.
LayoutInfo* PlxMapHelper::InfoFor(Node const* note) { return map_.InfoFor(note); }

LayoutMap* PlxMapHelper::GetLayout() { return map_.GetLayout(); }

IMapViewController* PlxMapHelper::ViewController() const { return map_.ViewController(); }

IViewState* PlxMapHelper::ViewState() const { return map_.ViewState(); }

DrawingPolicy* PlxMapHelper::GetDrawingPolicy() const { return map_.GetDrawingPolicy(); }

LayoutPolicy* PlxMapHelper::GetLayoutPolicy() const { return map_.GetLayoutPolicy(); }

bool PlxMapHelper::IsOutline() const { return map_.IsOutline(); }

// The first Scale() gives the map's scale object, the second its number.
double PlxMapHelper::MapScale() const { return map_.Scale().Scale(); }

void PlxMapHelper::SetScale(double scale) { map_.SetMapScale(scale); }

bool PlxMapHelper::DocumentHasBeenClosed() const { return map_.DocumentHasBeenClosed(); }

void PlxMapHelper::UpdateTextAndLayoutImmediately() { map_.UpdateTextAndLayoutImmediately(); }

void PlxMapHelper::ViewStateHasChanged() { map_.ViewStateHasChanged(); }

void PlxMapHelper::DoLayoutAndRedraw() { map_.DoLayoutAndRedraw(); }

void PlxMapHelper::RedrawItems() { map_.RedrawItems(); }

}  // namespace plx
