#include "attributes/ValueRecyclingPool.h"

#include <memory>

#include "attributes/Value.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueue.h"

namespace plx {
namespace {

// Values waiting for the main thread. What it still holds when it dies is given up then, so a
// batch whose block never runs does not leak.
class Batch {
public:
    explicit Batch(std::vector<ValueRef> values) : values_(std::move(values)) {}
    Batch(Batch const&) = delete;
    Batch& operator=(Batch const&) = delete;
    void Free() {
        platform::AssertMainThread();
        std::vector<ValueRef>().swap(values_);
    }

private:
    std::vector<ValueRef> values_;
};

}  // namespace

ValueRecyclingPool::ValueRecyclingPool() = default;

ValueRecyclingPool::~ValueRecyclingPool() { Drain(); }

void ValueRecyclingPool::Add(ValueRef value) {
    if (!value) return;
    bool full;
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(value));
        full = pending_.size() >= kBatchSize;
    }
    if (full) Drain();
}

void ValueRecyclingPool::Drain() {
    std::vector<ValueRef> values;
    {
        std::lock_guard lock(mutex_);
        values.swap(pending_);
    }
    if (values.empty()) return;
    auto batch = std::make_shared<Batch>(std::move(values));
    platform::DispatchQueue::Main()->Async([batch] { batch->Free(); });
}

void ValueRecyclingPool::DrainIfNeeded() {
    if (PoolSize() >= kBatchSize) Drain();
}

std::size_t ValueRecyclingPool::PoolSize() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace plx
