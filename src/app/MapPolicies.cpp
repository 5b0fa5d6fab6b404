#include "app/MapPolicies.h"

#include "mapdraw/MapDrawingPolicy.h"
#include "mapdraw/MapItemFormatter.h"
#include "mapdraw/MapItemPainters.h"
#include "mapdraw/MapLayoutPolicy.h"
#include "mapdraw/NoDrawingPolicy.h"
#include "mapdraw/NoLayoutPolicy.h"
#include "mapdraw/PlxIconView.h"
#include "mapdraw/Shape.h"
#include "mapview/BodyOutline.h"
#include "platform/core/MainQueue.h"
#include "views/outline/QelvoOutlineDrawingPolicy.h"
#include "views/outline/QelvoOutlineLayoutPolicy.h"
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
    MakerOf(ViewType::kOutline) = [] {
        return ViewState::Policies{std::make_unique<QelvoOutlineDrawingPolicy>(),
                                   std::make_unique<QelvoOutlineLayoutPolicy>()};
    };
    PlxIconView::Policies() = [] { return std::make_unique<QelvoOutlineDrawingPolicy>(); };
    // A new view state draws nothing until it becomes a view. The other types keep no maker
    // until their views are built (the attribute browser, which lays out and paints its notes
    // itself, then installs one that makes these): a type without one gets them as well.
    ViewState::NullPolicies() = [] {
        return ViewState::Policies{std::make_unique<NoDrawingPolicy>(),
                                   std::make_unique<NoLayoutPolicy>()};
    };
}

}  // namespace plx
