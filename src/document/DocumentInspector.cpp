#include "document/DocumentInspector.h"

#include "platform/core/MainQueue.h"

namespace plx {

namespace {

// Installed and read on the main thread only.
DocumentInspector* gInspector = nullptr;

}  // namespace

DocumentInspector* DocumentInspector::Shared() {
    platform::AssertMainThread();
    return gInspector;
}

void DocumentInspector::SetShared(DocumentInspector* inspector) {
    platform::AssertMainThread();
    gInspector = inspector;
}

}  // namespace plx
