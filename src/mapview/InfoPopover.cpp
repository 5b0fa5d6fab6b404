#include "mapview/InfoPopover.h"

#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

InfoPopover::Maker& InfoPopoverMaker() {
    static auto* maker = new InfoPopover::Maker;  // one per process, kept to the end
    return *maker;
}

}  // namespace

std::unique_ptr<InfoPopover> InfoPopover::Make(PlxMap const* map) {
    platform::AssertMainThread();
    if (map && map->Services().info) {
        if (std::unique_ptr<InfoPopover> made = map->Services().info()) return made;
    }
    if (InfoPopoverMaker()) {
        if (std::unique_ptr<InfoPopover> made = InfoPopoverMaker()()) return made;
    }
    return std::make_unique<InfoPopover>();
}

void InfoPopover::SetMaker(Maker maker) {
    platform::AssertMainThread();
    InfoPopoverMaker() = std::move(maker);
}

}  // namespace plx
