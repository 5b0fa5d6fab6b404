#pragma once

// A document's pool of given-up values. Code that replaces or drops a value that a note held
// hands its ValueRef to Add instead of letting it go: another thread may still be reading it.
//
// Guarantees:
//   - Add never frees: the value waits on the pending list.
//   - Values are given up (Value::Delete) in batches, on the main thread only, by a block that
//     Drain queues on the main queue (platform::MainQueue); a batch is queued when the pending list
//     reaches kBatchSize, when DrainIfNeeded finds it there, and when Drain is called (the pool's
//     destructor drains). So a value that the main thread borrowed while handling an event stays
//     valid until that event is done. A reader on another thread that keeps a value outside the
//     model lock must share it (ValueRef::Share, StValue): the pool only gives up the note's
//     reference.
//   - A batch queued but never run (the program ends first) still gives its values up when the
//     queue drops it.
//
// Thread safety: every member function may be called from any thread.

#include <cstddef>
#include <mutex>
#include <vector>

#include "attributes/ValueRef.h"

namespace plx {

class Value;

class ValueRecyclingPool {
public:
    static constexpr std::size_t kBatchSize = 1000;

    ValueRecyclingPool();
    ValueRecyclingPool(ValueRecyclingPool const&) = delete;
    ValueRecyclingPool& operator=(ValueRecyclingPool const&) = delete;
    // Drains.
    virtual ~ValueRecyclingPool();

    // Takes over the caller's reference; null is ignored.
    void Add(ValueRef value);
    // Queues every pending value for giving up on the main thread and empties the list.
    virtual void Drain();
    // Drain when at least kBatchSize values are pending.
    virtual void DrainIfNeeded();
    // The number of pending values.
    virtual std::size_t PoolSize() const;

private:
    mutable std::mutex mutex_;
    std::vector<ValueRef> pending_;
};

}  // namespace plx
