#include "document/DocumentInspector.h"

#include "platform/core/MainQueue.h"

namespace plx {

namespace {

// Installed and read on the main thread only.
DocumentInspector* gInspector = nullptr;

DocumentInspector::StampMenuUpdater& Updater() {
    static DocumentInspector::StampMenuUpdater updater;
    return updater;
}

}  // namespace

DocumentInspector* DocumentInspector::Shared() {
    platform::AssertMainThread();
    return gInspector;
}

void DocumentInspector::SetShared(DocumentInspector* inspector) {
    platform::AssertMainThread();
    gInspector = inspector;
}

void DocumentInspector::SetStampMenuUpdater(StampMenuUpdater updater) {
    platform::AssertMainThread();
    Updater() = std::move(updater);
}

void DocumentInspector::UpdateStampMenu(Hypertext* hypertext) {
    platform::AssertMainThread();
    if (Updater()) Updater()(hypertext);
}

}  // namespace plx
