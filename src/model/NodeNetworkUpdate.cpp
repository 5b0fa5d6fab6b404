/*
 * Decides which of a note's network values are due and queues the work on its document. Run tests
 * the note once and then calls the three steps in order; each step called alone applies just its
 * own tests.
 */
#include "model/NodeNetworkUpdate.h"

#include "foundation/STime.h"
#include "model/GeocodeRequests.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "platform/core/Operation.h"

namespace plx {

void NodeNetworkUpdate::Run() {
    if (Invalid() || IsAlias() || IsHidden()) return;
    UpdateGeocode();
    UpdateReferences();
    UpdateAutoFetch();
}

void NodeNetworkUpdate::UpdateGeocode() {
    Hypertext* document = GetHypertext();
    if (!document || !GeocodeRequests::NeedsUpdate(note_)) return;
    // The request carries the note's ID and a copy of its address, so the queued lookup holds no
    // note pointer.
    GeocodeRequests::Request request{document, note_->GetQuarnewellID(),
                                     note_->GetString("Address")};
    document->NetworkTask(
        platform::Operation::Make([request] { GeocodeRequests::Lookup(request); }));
}

bool NodeNetworkUpdate::UpdateReferences() { return false; }

void NodeNetworkUpdate::UpdateAutoFetch() {
    Hypertext* document = GetHypertext();
    if (!document || !GetBoolean("AutoFetch")) return;
    if (GetString("AutoFetchCommand").empty() && GetString("URL").empty()) return;
    // Asking for now skips just the waiting time; the tests above still apply. Otherwise a note
    // fetched 200 seconds ago is left alone, and one fetched 300 seconds ago or never is due.
    if (timing_ != Timing::kNow) {
        STime const last = GetDate("LastFetched");
        if (!last.IsNever() && STime::Now() - last < kFetchInterval) return;
    }
    document->FetchFromNetwork(note_);
}

}  // namespace plx
