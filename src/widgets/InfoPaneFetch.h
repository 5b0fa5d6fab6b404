#pragma once

// The one outside read a Get Info pane waits for (a page, a file, a map image), done on the
// global queue and answered on the main queue. Only the latest request is answered: starting a
// new one makes every earlier answer stale, and stale answers are dropped on arrival, as are
// answers for a fetch whose owner is gone (the owner's fetch object died with it).
//
// Start, Drop and the answer run on the main thread; the work runs on a worker and must touch
// nothing of the owner.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "model/NetworkFetch.h"

namespace plx {

class InfoPaneFetch {
public:
    using Work = std::function<FetchOutcome()>;
    using Answer = std::function<void(FetchOutcome const&)>;

    InfoPaneFetch();
    ~InfoPaneFetch();
    InfoPaneFetch(InfoPaneFetch const&) = delete;
    InfoPaneFetch& operator=(InfoPaneFetch const&) = delete;

    // Runs the work off the main thread and hands its outcome to the answer, unless another
    // Start or a Drop came first or this object is gone by then.
    void Start(Work work, Answer answer);
    // Whatever is under way will not be answered.
    void Drop();
    // How many requests were started.
    int Started() const { return started_; }

    // Fetches of every pane whose outcome has not yet reached the main queue: for shutdown and
    // for tests that wait for late answers.
    static int InFlight() { return inFlight_.load(); }

private:
    struct Latest {
        std::uint64_t serial = 0;
    };
    std::shared_ptr<Latest> latest_;
    int started_ = 0;
    static std::atomic<int> inFlight_;
};

}  // namespace plx
