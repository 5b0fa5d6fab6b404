#include "platform/core/MainQueue.h"

#include "platform/core/Log.h"
#include "platform/core/ThreadId.h"
#include "platform/core/UndoManager.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <utility>

namespace plx::platform {

bool IsMainThread() {
    // A thread stays what it is: ask the system once per thread.
    thread_local bool const main = gettid() == getpid();
    return main;
}

ThreadId ThreadId::Current() {
    static std::atomic<std::uint64_t> next{1};
    thread_local ThreadId const mine(next.fetch_add(1, std::memory_order_relaxed));
    return mine;
}

void AssertMainThread() {
    if (IsMainThread()) return;
    Log::Write(Log::Level::Error, "AssertMainThread: called off the main thread");
#ifndef NDEBUG
    std::abort();
#endif
}

MainQueue::MainQueue() : DispatchQueue("com.morlenby.plenthorn.main", Kind::Main) {}

MainQueue& MainQueue::Get() {
    // Never destroyed: other threads may add blocks while the process ends.
    static auto* main = new std::shared_ptr<MainQueue>(new MainQueue);
    return **main;
}

void MainQueue::SetWorkWaitingHandler(std::function<void()> handler) {
    auto replacement =
        handler ? std::make_shared<std::function<void()> const>(std::move(handler)) : nullptr;
    std::lock_guard<std::mutex> guard(handlerMutex_);
    handler_ = std::move(replacement);
}

void MainQueue::WorkArrived() {
    std::shared_ptr<std::function<void()> const> handler;
    {
        std::lock_guard<std::mutex> guard(handlerMutex_);
        handler = handler_;
    }
    if (handler) (*handler)();
}

std::size_t MainQueue::RunPending() {
    AssertMainThread();
    std::size_t waiting;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        draining_ = false;  // blocks added from now on ask for another drain
        waiting = items_.size();
    }
    std::size_t ran = RunItems(waiting);
    // A drain is one event: what its blocks registered for undo is one group.
    UndoManager::EndEventGroups();
    return ran;
}

std::size_t MainQueue::RunUntilIdle() {
    std::size_t total = 0;
    for (;;) {
        std::size_t ran = RunPending();
        if (ran == 0) return total;
        total += ran;
    }
}

bool MainQueue::RunUntil(std::function<bool()> const& condition, std::chrono::milliseconds limit) {
    AssertMainThread();
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (condition()) return true;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            draining_ = false;
        }
        if (RunItems(1) == 1) continue;
        std::unique_lock<std::mutex> lock(mutex_);
        // Wake now and then to look at the condition: it may depend on other threads only.
        auto until =
            std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
        itemAdded_.wait_until(lock, until, [&] { return HasRunnableWork(); });
        if (std::chrono::steady_clock::now() >= deadline && !HasRunnableWork()) {
            lock.unlock();
            return condition();
        }
    }
}

}  // namespace plx::platform
