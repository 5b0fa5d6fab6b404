#pragma once

// A worker on an agents' queue changing a document in batches, each under the model lock and one
// change record, while the test's main thread takes turns in between: what agents do while a view
// lays out, paints or refreshes. Under ThreadSanitizer this shows state the two share without the
// lock; under AddressSanitizer, something used after the other side let it go.
//
// Header only: the support library is built without the model, and only thread tests use this.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "model/StChanges.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueue.h"

namespace plx::test {

class AgentBatches {
public:
    // Starts change(0), change(1), … on the queue until Finish.
    AgentBatches(Hypertext* doc, std::function<void(int batch)> change)
        : change_(std::move(change)), queue_(platform::DispatchQueue::CreateSerial("agents")) {
        queue_->Async([this, doc] {
            for (int batch = 0; !stop_; ++batch, ++batches_) {
                ModelHold hold(doc->Lock());
                StChanges changes(doc);
                change_(batch);
            }
            done_ = true;
        });
    }
    ~AgentBatches() { Finish(); }
    AgentBatches(AgentBatches const&) = delete;
    AgentBatches& operator=(AgentBatches const&) = delete;

    // Runs turn(1), … turn(turns) on the main thread, each after one more batch than the one
    // before, within a minute in all; answers how many turns ran.
    int Interleave(int turns, std::function<void(int turn)> const& turn) {
        auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        int ran = 0;
        for (int t = 1; t <= turns && std::chrono::steady_clock::now() < deadline; ++t) {
            int const seen = batches_;
            while (batches_ == seen && std::chrono::steady_clock::now() < deadline)
                platform::MainQueue::Get().RunPending();
            turn(t);
            ++ran;
        }
        return ran;
    }

    // Stops the worker, waits for its last batch and runs what it posted to the main queue;
    // answers whether it ended.
    bool Finish() {
        stop_ = true;
        platform::MainQueue::Get().RunUntil([this] { return done_.load(); },
                                            std::chrono::seconds(60));
        if (!done_) return false;
        platform::MainQueue::Get().RunUntilIdle();
        return true;
    }

private:
    std::function<void(int)> change_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    std::atomic<int> batches_{0};
    std::shared_ptr<platform::DispatchQueue> queue_;
};

}  // namespace plx::test
