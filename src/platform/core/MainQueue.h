#pragma once

// The main queue: the serial queue whose blocks run on the main thread, and the main thread's
// run loop (timers, see Timer.h, fire through it).
//
// The main thread is the process's initial thread, the one that runs main() (on Linux: the thread
// whose id is the process id). It needs no setting up, so no order of first use can make another
// thread the main one; the gtest runner and the Qt application both run on it.
//
// Nothing runs the main queue by itself. Its blocks run when the main thread drains it:
//   - the application drains it from Qt's event loop: `SetWorkWaitingHandler` installs a
//     callback that is called (on whatever thread added the work) when work arrives while no
//     drain is due; it should post an event to the main thread that calls `RunPending`;
//   - tests drive it by hand with `RunUntilIdle` and `RunUntil`.
// Everything a DispatchQueue guarantees holds here: blocks run one at a time in the order they
// were added, each seeing what the earlier ones wrote. A block may add blocks; `RunPending` leaves
// those for the next drain, `RunUntilIdle` runs them too.
//
// `Sync` onto the main queue from the main thread runs its block at once (it cannot wait for
// itself); from another thread it waits until the main thread has drained the block, so a worker
// must not do it while the main thread may wait for that worker.

#include "platform/core/DispatchQueue.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>

namespace plx::platform {

// Whether the calling thread is the main thread.
bool IsMainThread();
// Logs an error when called off the main thread; in debug builds it then aborts.
void AssertMainThread();

class MainQueue final : public DispatchQueue {
public:
    static MainQueue& Get();

    // Any thread. The handler is called without any queue lock held; it must be quick and must
    // not drain the queue itself. An empty handler removes it.
    void SetWorkWaitingHandler(std::function<void()> handler);

    // Main thread only. Runs the blocks that were waiting when called; answers how many ran.
    std::size_t RunPending();
    // Main thread only. Runs blocks until none is waiting (including those added meanwhile);
    // answers how many ran. Due timers only arrive when the clock moves (Clock.h).
    std::size_t RunUntilIdle();
    // Main thread only. Runs blocks, waiting for new ones as they come, until `condition` is true
    // (checked before each block and whenever the queue is idle) or `limit` of real time has
    // passed; answers condition(). The limit is a safety net for tests whose work arrives from
    // other threads; it is never measured on the test clock.
    bool RunUntil(std::function<bool()> const& condition, std::chrono::milliseconds limit);

private:
    MainQueue();
    void WorkArrived() override;

    std::mutex handlerMutex_;
    std::shared_ptr<std::function<void()> const> handler_;
};

}  // namespace plx::platform
