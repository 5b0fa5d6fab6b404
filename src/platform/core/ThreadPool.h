#pragma once

// Internal to the queues: the worker threads that run the blocks of serial queues and of the
// global queue. Callers use `DispatchQueue` and `OperationQueue`.
//
// At most Limit() workers run blocks at once (the machine's cores, and never fewer than four):
// a burst of work waits for a worker rather than making one thread for each block, so the
// program's threads, their stacks and the allocator's per-thread arenas stay few however large a
// document is. A block that waits inside one of the queues' own waits (a synchronous dispatch,
// a group or an operation queue waited for) says so with a Blocking guard: while it waits it
// does not count, and the pool may start another worker, so that the blocks it waits for can
// run. Workers idle for a while end. Jobs start in the order they were submitted. Each worker
// has a stack of StackBytes(), a quarter of the system's usual 8 MiB (the sanitizers' larger
// frames keep the usual size).
//
// Thread safety: any thread.

#include <cstddef>
#include <functional>

namespace plx::platform {

class ThreadPool {
public:
    // The stack of each worker: 2 MiB (8 MiB under the sanitizers).
    static std::size_t StackBytes();

    // Runs `job` on some worker thread. Any thread may submit.
    static void Submit(std::function<void()> job);

    // How many workers run blocks at once.
    static std::size_t Limit();
    // The workers alive now, running, waiting or idle (for tests and the curious).
    static std::size_t Threads();

    // Around a wait for other blocks of the queues: the worker it holds does not count.
    class Blocking {
    public:
        Blocking();
        ~Blocking();
        Blocking(Blocking const&) = delete;
        Blocking& operator=(Blocking const&) = delete;

    private:
        bool counted_;
    };
};

}  // namespace plx::platform
