#include "mapview/WebLinkPopover.h"

#include "model/LinkRecord.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {
WebLinkPopover::Launcher& TheWebLinkLauncher() {
    static WebLinkPopover::Launcher launcher;
    return launcher;
}
}  // namespace

void WebLinkPopover::Launch(WebLinkCreatorRef creator, LinkRecord const& record,
                            platform::UndoManager* undo) {
    platform::AssertMainThread();
    if (Launcher const& launcher = TheWebLinkLauncher()) {
        launcher(std::move(creator), record, undo);
        return;
    }
    if (record.SourceNode() == record.DestNode()) return;
    if (std::shared_ptr<WebLinkCreator> confirmed = creator.lock())
        confirmed->CreateWebLink(&record);
}

void WebLinkPopover::SetLauncher(Launcher launcher) {
    platform::AssertMainThread();
    TheWebLinkLauncher() = std::move(launcher);
}

}  // namespace plx
