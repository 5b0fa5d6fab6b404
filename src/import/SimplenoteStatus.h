#pragma once

// A document's note-sync scheduler: on every fifth step of the note-sync dispatcher it starts a
// sync run, unless the last one is still waiting or has work. A run makes a new importer (so a
// new login), logs in and reads the index, then queues one operation per index entry and one for
// the new notes behind itself, all on the sync queue, which runs them one at a time: the agent
// queue that steps the dispatcher never waits for the service. Deletions still waiting for the
// service are sent again at each run.
//
// cantLogin is set by a failed login (an account without e-mail or password counts as one: no
// request is sent) and cleared by a successful one.
//
// Threads: StartSync on the agent queue, which only queues the run; the run and the entry steps
// on the sync queue; Sync on the calling thread; Close on the main thread, which cancels the
// sync queue and waits for a step under way before the document goes. The importer is replaced
// only while no step runs (ImporterIsBusy), and deleted after the queue has stopped.

#include <atomic>
#include <cstddef>
#include <memory>

#include "action/PlxDispatcher.h"
#include "platform/core/Mutex.h"
#include "platform/core/OperationQueue.h"

namespace plx {

class SimplenoteImporter;

class SimplenoteStatus : public NoteSyncStatus {
public:
    SimplenoteStatus();
    ~SimplenoteStatus() override;

    static void Install();

    void Close() override;
    bool CantLogin() const override { return cantLogin_.load(); }
    void SetCantLogin(bool cantLogin) { cantLogin_.store(cantLogin); }
    // Runs the login and the index now, on the calling thread, and queues the steps.
    void Sync();
    // A run waits on the sync queue, or the last importer still works.
    bool ImporterIsBusy() const;
    // Operations waiting or running on the sync queue.
    std::size_t QueuedOperations() const { return queue_.OperationCount(); }
    // Runs whose importer was made (not skipped).
    long Runs() const { return runs_.load(); }
    // The sync queue, one operation at a time.
    platform::OperationQueue& Queue() const { return queue_; }

protected:
    // Queues a run on the sync queue; nothing when one waits or works, or once closed.
    void StartSync() override;

private:
    // The run itself: a queued one is the sync queue's operation under way.
    void Run();

    std::atomic<bool> cantLogin_{false};
    std::atomic<bool> closed_{false};
    std::atomic<long> runs_{0};
    mutable platform::Mutex mutex_{platform::LockRank::kLeaf, "note-sync status"};
    std::shared_ptr<SimplenoteImporter> importer_ PLX_GUARDED_BY(mutex_);
    mutable platform::OperationQueue queue_{"note sync"};
};

}  // namespace plx
