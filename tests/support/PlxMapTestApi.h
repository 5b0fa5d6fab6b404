#pragma once

// What tests reach inside a map view: its services, and its parts replaced by recording ones
// (never by none: the map's parts exist as long as it does).

#include <cassert>
#include <memory>
#include <utility>

#include "mapview/ILinkAnimator.h"
#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapCommands.h"
#include "mapview/PlxMapGuides.h"
#include "mapview/PlxMapItemManager.h"
#include "mapview/PlxMapSelector.h"
#include "mapview/PlxMapValet.h"

namespace plx::test {

class PlxMapTestApi {
public:
    explicit PlxMapTestApi(PlxMap& map) : map_(map) {}
    // The services the map and its item views ask from now on.
    MapServices& Services() { return *map_.services_; }
    void SetItemManager(std::unique_ptr<PlxMapItemManager> manager) {
        assert(manager);
        map_.itemManager_ = std::move(manager);
    }
    void SetValet(std::unique_ptr<PlxMapValet> valet) {
        assert(valet);
        map_.mapValet_ = std::move(valet);
    }
    void SetCommands(std::unique_ptr<PlxMapCommands> commands) {
        assert(commands);
        map_.commands_ = std::move(commands);
    }
    void SetSelector(std::unique_ptr<PlxMapSelector> selector) {
        assert(selector);
        map_.selector_ = std::move(selector);
    }
    void SetLinkAnimator(std::unique_ptr<ILinkAnimator> animator) {
        assert(animator);
        map_.linkAnimator_ = std::move(animator);
    }
    void SetGuides(std::unique_ptr<PlxMapGuides> guides) {
        assert(guides);
        map_.mapGuides_ = std::move(guides);
    }

private:
    PlxMap& map_;
};

}  // namespace plx::test
