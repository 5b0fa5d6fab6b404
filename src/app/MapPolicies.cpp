/*
 * Supplies what map views draw and lay out their notes with. ProvideMapPainters() fills the
 * drawing members of a MapServices, while MakeViewPolicies() builds a table from view type to a
 * function making that view's drawing and layout policies. Both hand out makers rather than
 * finished policies, so a policy comes into being only when a maker is called.
 */
#include "app/MapPolicies.h"

#include "mapdraw/MapDrawingPolicy.h"
#include "mapdraw/MapItemFormatter.h"
#include "mapdraw/MapItemPainters.h"
#include "mapdraw/MapLayoutPolicy.h"
#include "mapdraw/NoDrawingPolicy.h"
#include "mapdraw/NoLayoutPolicy.h"
#include "mapdraw/Shape.h"
#include "mapview/MapServices.h"
#include "views/chart/ChartDrawingPolicy.h"
#include "views/chart/ChartLayoutPolicy.h"
#include "views/outline/QelvoOutlineDrawingPolicy.h"
#include "views/outline/QelvoOutlineLayoutPolicy.h"
#include "views/timeline/TimelineDrawingPolicy.h"
#include "views/timeline/TimelineLayoutPolicy.h"
#include "views/timeline/TimelinePaintersMade.h"
#include "views/treemap/TreemapDrawingPolicy.h"
#include "views/treemap/TreemapLayoutPolicy.h"

namespace plx {

// The painters are made once per call of this function and kept in the returned maker, so the
// policies from one maker are given the same MapItemPainters. A second call starts a new set.
IconPolicyMaker MapIconPolicy() {
    // Icon views draw outside any map: their policy comes with the note painters' icons.
    return [painting = ItemPainting{std::make_shared<MapItemPainters>(), {}}] {
        auto policy = std::make_unique<QelvoOutlineDrawingPolicy>();
        policy->SetPainting(painting);
        return policy;
    };
}

void ProvideMapPainters(MapServices& services) {
    services.painting = MapItemPainting();
    services.iconPolicy = MapIconPolicy();
    services.bodyOutline = &Shape::KeptOutline;
    // Each call makes a new formatter for the item, owned by the caller.
    services.formatter = [](MapItemView* item) { return std::make_unique<MapItemFormatter>(item); };
}

// Each entry returns a fresh pair on every call, so views do not share policy objects through the
// table. A new view type needs its own entry here, with the drawing policy first and the layout
// policy second.
std::shared_ptr<ViewState::PolicyTable const> MakeViewPolicies() {
    auto table = std::make_shared<ViewState::PolicyTable>();
    (*table)[ViewType::kMap] = [] {
        return ViewState::Policies{std::make_unique<MapDrawingPolicy>(),
                                   std::make_unique<MapLayoutPolicy>()};
    };
    (*table)[ViewType::kOutline] = [] {
        // Same drawing class as in MapIconPolicy(), but no painting is set on it here.
        return ViewState::Policies{std::make_unique<QelvoOutlineDrawingPolicy>(),
                                   std::make_unique<QelvoOutlineLayoutPolicy>()};
    };
    (*table)[ViewType::kChart] = [] {
        return ViewState::Policies{std::make_unique<ChartDrawingPolicy>(),
                                   std::make_unique<ChartLayoutPolicy>()};
    };
    (*table)[ViewType::kTreemap] = [] {
        return ViewState::Policies{std::make_unique<TreemapDrawingPolicy>(),
                                   std::make_unique<TreemapLayoutPolicy>()};
    };
    (*table)[ViewType::kTimeline] = [] {
        // The painters are asked for each time the maker runs, not once when the table is built.
        return ViewState::Policies{std::make_unique<TimelineDrawingPolicy>(MadeTimelinePainters()),
                                   std::make_unique<TimelineLayoutPolicy>()};
    };
    // The attribute browser lays out and paints its notes itself: the map view behind it draws
    // nothing.
    (*table)[ViewType::kAttributeBrowser] = [] {
        // Real objects that do nothing stand here, so this view type also yields two policies
        // instead of null pointers.
        return ViewState::Policies{std::make_unique<NoDrawingPolicy>(),
                                   std::make_unique<NoLayoutPolicy>()};
    };
    return table;
}

}  // namespace plx
