#pragma once

// Internal to the queues: the worker threads that run the blocks of serial queues and of the
// global queue. Callers use `DispatchQueue` and `OperationQueue`.
//
// The pool grows when every worker is busy (up to a generous limit), so that a block that blocks
// (a synchronous dispatch onto another queue, a group wait) cannot starve the blocks it waits
// for. Workers idle for a while end. Jobs start in the order they were submitted.

#include <functional>

namespace plx::platform {

class ThreadPool {
public:
    // Runs `job` on some worker thread. Any thread may submit.
    static void Submit(std::function<void()> job);
};

}  // namespace plx::platform
