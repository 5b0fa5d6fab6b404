/*
 * Holds one process-wide view state maker, which Make calls; until SetMaker has installed one,
 * Make answers null.
 */
#include "mapview/IViewState.h"

#include "platform/core/MainQueue.h"

namespace plx {

namespace {
IViewState::Maker& InstalledMaker() {
    // Built on first use, so static initialisation order across files doesn't matter.
    static IViewState::Maker maker;
    return maker;
}
}  // namespace

std::shared_ptr<IViewState> IViewState::Make() {
    platform::AssertMainThread();
    Maker const& maker = InstalledMaker();
    return maker ? maker() : nullptr;
}

void IViewState::SetMaker(Maker maker) {
    platform::AssertMainThread();
    InstalledMaker() = std::move(maker);
}

}  // namespace plx
