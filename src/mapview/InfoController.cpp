#include "mapview/InfoController.h"

#include "platform/core/MainQueue.h"

namespace plx {

namespace {

InfoController::Maker& InstalledInfoMaker() {
    static InfoController::Maker maker;
    return maker;
}

}  // namespace

std::unique_ptr<InfoController> InfoController::Make() {
    platform::AssertMainThread();
    if (InstalledInfoMaker()) {
        if (std::unique_ptr<InfoController> made = InstalledInfoMaker()()) return made;
    }
    return std::make_unique<InfoController>();
}

void InfoController::SetMaker(Maker maker) {
    platform::AssertMainThread();
    InstalledInfoMaker() = std::move(maker);
}

}  // namespace plx
