/*
 * Keeps one maker of formatters for the whole program and calls it for each item view that asks.
 */
#include "mapview/IMapItemFormatter.h"

#include "platform/core/MainQueue.h"

namespace plx {

namespace {
IMapItemFormatter::Maker& InstalledFormatterMaker() {
    static IMapItemFormatter::Maker maker;
    return maker;
}
}  // namespace

void IMapItemFormatter::Install(Maker maker) {
    platform::AssertMainThread();
    InstalledFormatterMaker() = std::move(maker);
}

std::unique_ptr<IMapItemFormatter> IMapItemFormatter::Make(MapItemView* item) {
    // Until a maker is installed, the caller gets null.
    return InstalledFormatterMaker() ? InstalledFormatterMaker()(item) : nullptr;
}

}  // namespace plx
