#pragma once

// Brings a note's network-derived values up to date: the location of its address, its references
// and its automatically fetched text. Only decides what is due and queues it on the document's
// network queue; nothing here waits for the network. Run when a plain note is done, and by export
// before a note is exported.
//
// A note is fetched again at most every five minutes unless the refresh is asked for now. The
// fetch runs its "AutoFetchCommand" only through the document's trust gate (Hypertext).

#include "model/NodeFacade.h"

namespace plx {

class NodeNetworkUpdate : public NodeFacade {
public:
    enum class Timing { kWhenDue, kNow };
    // Seconds a fetched note waits before it is fetched again.
    static constexpr long long kFetchInterval = 300;

    NodeNetworkUpdate(Node const* note, Timing timing) : NodeFacade(note), timing_(timing) {}

    // Nothing for an alias or a hidden note; else geocoding, references, then fetching.
    virtual void Run();
    virtual void UpdateGeocode();
    virtual void UpdateAutoFetch();
    // Whether references were read for the note. The reference manager's bridge does not exist on
    // this system: never.
    virtual bool UpdateReferences();

private:
    Timing timing_;
};

}  // namespace plx
