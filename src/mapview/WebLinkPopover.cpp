/*
 * Routes a link request: a launcher gets creator and record as they are, while the direct path
 * refuses a self-link before it locks the creator.
 */
#include "mapview/WebLinkPopover.h"

#include "model/LinkRecord.h"
#include "platform/core/MainQueue.h"

namespace plx {

void WebLinkPopover::Launch(Launcher const& launcher, WebLinkCreatorRef creator,
                            LinkRecord const& record, platform::UndoManager* undo) {
    platform::AssertMainThread();
    if (launcher) {
        launcher(std::move(creator), record, undo);
        return;
    }
    if (record.SourceNode() == record.DestNode()) return;
    // Locking keeps the creator alive through the call.
    if (std::shared_ptr<WebLinkCreator> confirmed = creator.lock())
        confirmed->CreateWebLink(&record);
}

}  // namespace plx
