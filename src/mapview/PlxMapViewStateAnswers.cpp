// What the map answers for its view state and its document: expanded notes, fonts, and further
// windows and text windows.

#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "platform/core/MainQueue.h"

namespace plx {

void PlxMap::NewWindowFor(QObject* sender) {
    platform::AssertMainThread();
    if (services_->newWindow && document_) services_->newWindow(document_, sender);
}

bool PlxMap::OpenTextWindow(Node* note) {
    platform::AssertMainThread();
    MapServices::TextWindows const& open = services_->textWindows;
    return note && open && open(NodeVector(note));
}

bool PlxMap::IsExpanded(Node const* note) const { return note && State().IsExpanded(note); }

std::shared_ptr<PlatformFont const> PlxMap::GetFont(LayoutInfo const* info) const {
    return info ? State().FontFor(info) : nullptr;
}

}  // namespace plx
