/*
 * Chooses the guides for a map view and supplies the plain form of snapping. Make falls back to
 * this base class when there is no maker or the maker returns null, so callers always get an
 * object.
 */
#include "mapview/PlxMapGuides.h"

#include "mapview/PlxMap.h"
#include "mapview/PlxMapGeometry.h"
#include "platform/core/MainQueue.h"

namespace plx {

std::unique_ptr<PlxMapGuides> PlxMapGuides::Make(PlxMap& map, Maker const& maker) {
    platform::AssertMainThread();
    std::unique_ptr<PlxMapGuides> guides = maker ? maker(map) : nullptr;
    return guides ? std::move(guides) : std::make_unique<PlxMapGuides>(map);
}

SPoint PlxMapGuides::Snap(LayoutInfo* /*dragged*/, SPoint const& proposed) {
    return Map().Geometry().MapPointFor(proposed);
}

}  // namespace plx
