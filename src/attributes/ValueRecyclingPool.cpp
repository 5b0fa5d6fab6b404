#include "attributes/ValueRecyclingPool.h"

#include <memory>

#include "attributes/Value.h"
#include "platform/core/DispatchQueue.h"

namespace plx {
namespace {

// Values waiting for the main thread. Gives up whatever it still holds when it dies, so a batch
// whose block never runs does not leak.
class Batch {
public:
    explicit Batch(std::vector<Value const*> values) : values_(std::move(values)) {}
    Batch(Batch const&) = delete;
    Batch& operator=(Batch const&) = delete;
    ~Batch() { Free(); }
    void Free() {
        std::vector<Value const*> values;
        values.swap(values_);
        for (Value const* value : values) value->Delete();
    }

private:
    std::vector<Value const*> values_;
};

}  // namespace

ValueRecyclingPool::ValueRecyclingPool() = default;

ValueRecyclingPool::~ValueRecyclingPool() { Drain(); }

void ValueRecyclingPool::Add(Value const* value) {
    if (!value) return;
    bool full;
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(value);
        full = pending_.size() >= kBatchSize;
    }
    if (full) Drain();
}

void ValueRecyclingPool::Drain() {
    std::vector<Value const*> values;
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
