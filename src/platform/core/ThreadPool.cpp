#include "platform/core/ThreadPool.h"

#include "platform/core/Log.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace plx::platform {
namespace {

class Pool {
public:
    void Submit(std::function<void()> job) {
        bool spawn = false;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            jobs_.push_back(std::move(job));
            if (jobs_.size() > idle_ && threads_ < kMaxThreads) {
                ++threads_;
                spawn = true;
            }
        }
        if (spawn)
            std::thread([this] { Work(); }).detach();
        else
            wake_.notify_one();
    }

private:
    // Far beyond the useful parallelism, but keeps a runaway from exhausting the process.
    static constexpr std::size_t kMaxThreads = 256;
    static constexpr std::chrono::seconds kIdleLifetime{20};

    void Work() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            if (jobs_.empty()) {
                ++idle_;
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

    static void Run(std::function<void()> const& job) {
        try {
            job();
        } catch (std::exception const& e) {
            Log::Write(Log::Level::Error, std::string("Worker thread: a block threw: ") + e.what());
        } catch (...) {
            Log::Write(Log::Level::Error, "Worker thread: a block threw");
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::size_t idle_ = 0;
    std::size_t threads_ = 0;
};

}  // namespace

void ThreadPool::Submit(std::function<void()> job) {
    static Pool* pool = new Pool;  // never destroyed: its threads are detached
    pool->Submit(std::move(job));
}

}  // namespace plx::platform
