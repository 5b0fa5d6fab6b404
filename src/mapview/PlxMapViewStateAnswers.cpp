// What the map answers for its view state and its document: expanded notes, fonts, and further
// windows.

#include "mapview/PlxMap.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

PlxMap::NewWindowMaker& InstalledNewWindowMaker() {
    static PlxMap::NewWindowMaker maker;
    return maker;
}

}  // namespace

void PlxMap::SetNewWindowMaker(NewWindowMaker maker) {
    platform::AssertMainThread();
    InstalledNewWindowMaker() = std::move(maker);
}

void PlxMap::NewWindowFor(QObject* sender) {
    platform::AssertMainThread();
    NewWindowMaker const& maker = InstalledNewWindowMaker();
    if (maker && document_) maker(document_, sender);
}

bool PlxMap::IsExpanded(Node const* note) const {
    return viewState_ && note && viewState_->IsExpanded(note);
}

std::shared_ptr<PlatformFont const> PlxMap::GetFont(LayoutInfo const* info) const {
    return viewState_ && info ? viewState_->FontFor(info) : nullptr;
}

}  // namespace plx
