#include "app/MapPolicies.h"

#include "mapdraw/MapDrawingPolicy.h"
#include "mapdraw/MapItemFormatter.h"
#include "mapdraw/MapItemPainters.h"
#include "mapdraw/MapLayoutPolicy.h"
#include "mapdraw/NoDrawingPolicy.h"
#include "mapdraw/NoLayoutPolicy.h"
#include "mapdraw/Shape.h"
#include "mapview/BodyOutline.h"
#include "platform/core/MainQueue.h"
#include "windows/ViewState.h"

namespace plx {

namespace {
ViewState::PolicyMaker& MakerOf(ViewType type) {
    return ViewState::PolicyMakers()[static_cast<std::size_t>(type)];
}
}  // namespace

void InstallMapPolicies() {
    platform::AssertMainThread();
    BodyOutline::Install(&Shape::Outline);
    ItemPainters::Install(std::make_unique<MapItemPainters>());
    MapOrnaments::Install(std::make_unique<MapNoteOrnaments>());
    IMapItemFormatter::Install(
        [](MapItemView* item) { return std::make_unique<MapItemFormatter>(item); });
    MakerOf(ViewType::kMap) = [] {
        return ViewState::Policies{std::make_unique<MapDrawingPolicy>(),
                                   std::make_unique<MapLayoutPolicy>()};
    };
    // The attribute browser lays out and paints its notes itself; a new view state draws
    // nothing until it becomes a view.
    auto const nothing = [] {
        return ViewState::Policies{std::make_unique<NoDrawingPolicy>(),
                                   std::make_unique<NoLayoutPolicy>()};
    };
    MakerOf(ViewType::kAttributeBrowser) = nothing;
    ViewState::NullPolicies() = nothing;
}

}  // namespace plx
