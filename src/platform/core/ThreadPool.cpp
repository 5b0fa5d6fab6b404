/*
 * Runs submitted jobs on detached worker threads that are started on demand. Submit queues a job
 * and then either starts a worker or wakes an idle one; each worker takes jobs from the front of
 * the queue and ends after idling for a while. A worker about to wait for other jobs announces it
 * through the Blocking guard, which may start a substitute. One mutex guards the queue and the
 * three counters from which the need for another thread is decided, and it is not held while a job
 * runs.
 */
#include "platform/core/ThreadPool.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/core/Log.h"

namespace plx::platform {
namespace {

// Whether the calling thread is one of the pool's workers.
thread_local bool tIsWorker = false;

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define PLX_POOL_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// GCC announces its sanitizers through these macros, clang through __has_feature; defining the
// name twice with the same value is allowed.
#define PLX_POOL_SANITIZED 1
#endif

#ifdef PLX_POOL_SANITIZED
constexpr std::size_t kPoolStackBytes = std::size_t(8) << 20;
#else
constexpr std::size_t kPoolStackBytes = std::size_t(2) << 20;
#endif

class Pool {
public:
    // hardware_concurrency may answer 0 when the count is unknown; the minimum covers that too.
    Pool() : limit_(std::max<std::size_t>(4, std::thread::hardware_concurrency())) {}

    void Submit(std::function<void()> job) {
        bool spawn = false;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            jobs_.push_back(std::move(job));
            spawn = ShouldSpawnLocked();
        }
        if (spawn)
            Spawn();
        else
            wake_.notify_one();
    }

    void EnterBlocking() {
        bool spawn = false;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            ++blocked_;
            spawn = ShouldSpawnLocked();
        }
        if (spawn) Spawn();
    }

    void LeaveBlocking() {
        // Ends no thread: a substitute started meanwhile goes on taking jobs until it has idled
        // out.
        std::lock_guard<std::mutex> guard(mutex_);
        --blocked_;
    }

    std::size_t Limit() const { return limit_; }
    std::size_t Threads() {
        std::lock_guard<std::mutex> guard(mutex_);
        return threads_;
    }

private:
    // A hard stop for a runaway of blocked workers; far beyond any useful number.
    static constexpr std::size_t kMaxThreads = 256;
    static constexpr std::chrono::seconds kIdleLifetime{20};

    // A job waits that no idle worker will take, and fewer than the limit run unblocked.
    bool ShouldSpawnLocked() {
        // With a limit of 4 and four busy workers, a waiting job starts nothing; once one of them
        // blocks, 4 - 1 = 3 is below the limit and a fifth is started.
        if (jobs_.size() <= idle_ || threads_ - blocked_ >= limit_ || threads_ >= kMaxThreads)
            return false;
        // Counted here, under the lock, rather than when the thread begins, so that simultaneous
        // submitters cannot all see the same free place. Whoever gets true must call Spawn, which
        // takes the count back if it fails.
        ++threads_;
        return true;
    }

    // Must be called without the mutex, since the failure path locks it. Uses pthreads directly
    // because std::thread offers no way to set the stack size.
    void Spawn() {
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        pthread_attr_setstacksize(&attributes, kPoolStackBytes);
        pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
        pthread_t thread;
        int const failed = pthread_create(
            &thread, &attributes,
            [](void* pool) -> void* {
                static_cast<Pool*>(pool)->Work();
                return nullptr;
            },
            this);
        pthread_attr_destroy(&attributes);
        if (failed == 0) return;
        // No thread: the jobs wait for the workers there are (one is made on the next chance).
        Log::Write(Log::Level::Error, "Worker thread: none could be started");
        std::lock_guard<std::mutex> guard(mutex_);
        --threads_;
    }

    void Work() {
        tIsWorker = true;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            if (jobs_.empty()) {
                ++idle_;
                // On a timeout this answers the condition's value, so a job that arrived just at
                // the deadline is still taken; false means the queue is empty, and the lock is
                // held until the worker has been uncounted.
                bool woken = wake_.wait_for(lock, kIdleLifetime, [&] { return !jobs_.empty(); });
                --idle_;
                if (!woken) {
                    --threads_;
                    return;
                }
            }
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            Run(job);
            job = nullptr;  // release what the job holds before taking the lock again
            lock.lock();
        }
    }

    // An exception that left the thread's function would end the whole program, so it is logged
    // here and the worker goes on to the next job.
    static void Run(std::function<void()> const& job) {
        try {
            job();
        } catch (std::exception const& e) {
            Log::Write(Log::Level::Error, std::string("Worker thread: a block threw: ") + e.what());
        } catch (...) {
            Log::Write(Log::Level::Error, "Worker thread: a block threw");
        }
    }

    std::size_t const limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::size_t idle_ = 0;
    std::size_t blocked_ = 0;
    std::size_t threads_ = 0;
};

Pool& ThePool() {
    static Pool* pool = new Pool;  // never destroyed: its threads are detached
    return *pool;
}

}  // namespace

std::size_t ThreadPool::StackBytes() { return kPoolStackBytes; }

void ThreadPool::Submit(std::function<void()> job) { ThePool().Submit(std::move(job)); }

std::size_t ThreadPool::Limit() { return ThePool().Limit(); }

std::size_t ThreadPool::Threads() { return ThePool().Threads(); }

// Only workers are in threads_, so counting another waiting thread as blocked would distort
// threads_ - blocked_. The answer is kept so that the destructor undoes exactly what was done
// here.
ThreadPool::Blocking::Blocking() : counted_(tIsWorker) {
    if (counted_) ThePool().EnterBlocking();
}

ThreadPool::Blocking::~Blocking() {
    if (counted_) ThePool().LeaveBlocking();
}

}  // namespace plx::platform
