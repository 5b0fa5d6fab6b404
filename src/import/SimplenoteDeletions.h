#pragma once

// Deletions of synced notes on the note-sync service, sent off the deleting thread: a deletion
// is queued with its account and key, sent on a serial queue of its own, and kept and sent again
// (at the next deletion and at every sync run) until the service answers with a 2xx, for as long
// as the program runs.
//
// Thread safety: any thread. The queue's destructor waits for a request under way.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Mutex.h"
#include "platform/core/OperationQueue.h"

namespace plx {

class SimplenoteDeletions {
public:
    struct Deletion {
        std::string email;
        std::string password;
        std::string key;
    };

    static SimplenoteDeletions& Shared();

    SimplenoteDeletions();
    ~SimplenoteDeletions();

    void Queue(Deletion deletion);
    // Sends again what is still waiting.
    void Retry();
    // Deletions not yet confirmed.
    std::size_t Pending() const;
    // Waits for the sends queued so far (tests).
    void WaitUntilSent();

private:
    void SendPending();

    mutable platform::Mutex mutex_{platform::LockRank::kLeaf, "note-sync deletions"};
    std::vector<Deletion> pending_ PLX_GUARDED_BY(mutex_);
    platform::OperationQueue queue_{"note-sync deletions"};
};

}  // namespace plx
