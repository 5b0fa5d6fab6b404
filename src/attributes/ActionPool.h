#pragma once

// The process-wide pool of compiled actions (Value::TheActionPool). A string value that is
// destroyed hands its compiled action here instead of freeing it; the agent pass frees the held
// actions in batches of at least kBatchSize (Value::RecycleActions after each pass).
//
// The pool holds shared references: Cleanup drops the pool's reference, and an action that a
// clone of its string value still holds lives on until that clone lets it go.
//
// Thread safety: Add and Cleanup may be called from any thread; actions are released outside
// the pool's lock, so an action whose destruction destroys string values may run into Add.

#include <cstddef>
#include <memory>
#include <mutex>
#include <set>

namespace plx {

class Action;

class ActionPool {
public:
    static constexpr std::size_t kBatchSize = 5000;

    ActionPool();
    ActionPool(ActionPool const&) = delete;
    ActionPool& operator=(ActionPool const&) = delete;
    // Releases the held actions.
    virtual ~ActionPool();

    // Holds the action; null and one already held are ignored.
    virtual void Add(std::shared_ptr<Action> action);
    // While fewer than kBatchSize actions are held, nothing; otherwise empties the pool and
    // releases every action it held, in address order.
    virtual void Cleanup();
    std::size_t Size() const;

private:
    mutable std::mutex mutex_;
    std::set<std::shared_ptr<Action>> actions_;  // ordered by address
};

}  // namespace plx
