/*
 * Keeps one MapOrnaments for the whole program in a function-local static; installing another
 * destroys the previous one, so pointers from Installed must not be kept.
 */
#include "mapdraw/MapOrnaments.h"

#include "platform/core/MainQueue.h"

namespace plx {

namespace {
std::unique_ptr<MapOrnaments>& InstalledOrnaments() {
    static std::unique_ptr<MapOrnaments> ornaments;
    return ornaments;
}
}  // namespace

void MapOrnaments::Install(std::unique_ptr<MapOrnaments> ornaments) {
    platform::AssertMainThread();
    InstalledOrnaments() = std::move(ornaments);
}

MapOrnaments* MapOrnaments::Installed() { return InstalledOrnaments().get(); }

}  // namespace plx
