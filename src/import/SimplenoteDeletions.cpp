/*
 * Keeps unsent deletions in a list guarded by the mutex and empties it from a serial queue. Queue
 * adds an entry and calls Retry, which schedules SendPending; that takes the whole list, sends it
 * without the lock and puts back what failed.
 */
#include "import/SimplenoteDeletions.h"

#include "import/SimpleNote.h"

namespace plx {

SimplenoteDeletions& SimplenoteDeletions::Shared() {
    static SimplenoteDeletions deletions;
    return deletions;
}

SimplenoteDeletions::SimplenoteDeletions() { queue_.SetMaxConcurrent(1); }

// queue_ is declared last and so destroyed first, while the mutex and list that a running send
// uses still exist.
SimplenoteDeletions::~SimplenoteDeletions() { queue_.CancelAll(); }

void SimplenoteDeletions::Queue(Deletion deletion) {
    {
        platform::MutexLock hold(mutex_);
        pending_.push_back(std::move(deletion));
    }
    Retry();
}

void SimplenoteDeletions::Retry() {
    {
        platform::MutexLock hold(mutex_);
        if (pending_.empty()) return;
    }
    // One send is enough in the queue: it takes whatever waits when it starts.
    if (queue_.OperationCount() > 1) return;
    queue_.AddBlock([this] { SendPending(); });
}

std::size_t SimplenoteDeletions::Pending() const {
    platform::MutexLock hold(mutex_);
    return pending_.size();
}

void SimplenoteDeletions::WaitUntilSent() { queue_.WaitUntilAllFinished(); }

void SimplenoteDeletions::SendPending() {
    std::vector<Deletion> sending;
    {
        platform::MutexLock hold(mutex_);
        sending.swap(pending_);
    }
    std::vector<Deletion> failed;
    for (Deletion& deletion : sending) {
        // Entries may belong to different accounts, so each gets its own client and login.
        SimpleNote client(deletion.email, deletion.password);
        bool const deleted = !client.GetToken().empty() && client.Delete(deletion.key);
        if (!deleted) failed.push_back(std::move(deletion));
    }
    if (failed.empty()) return;
    platform::MutexLock hold(mutex_);
    // Failures go in front to keep the oldest first: if B fails while C is being queued, the list
    // becomes B, C.
    pending_.insert(pending_.begin(), std::make_move_iterator(failed.begin()),
                    std::make_move_iterator(failed.end()));
}

}  // namespace plx
