/*
 * Holds compiled actions under a mutex until a full batch has gathered, then lets the batch go.
 */
#include "attributes/ActionPool.h"

#include "action/Action.h"

namespace plx {

ActionPool::ActionPool() = default;

ActionPool::~ActionPool() = default;

void ActionPool::Add(std::shared_ptr<Action> action) {
    if (!action) return;
    std::lock_guard lock(mutex_);
    actions_.insert(std::move(action));
}

void ActionPool::Cleanup() {
    std::set<std::shared_ptr<Action>> batch;
    {
        std::lock_guard lock(mutex_);
        if (actions_.size() < kBatchSize) return;
        batch.swap(actions_);
    }
    // Erasing from the front releases in address order, which destroying the set whole would not
    // promise.
    for (auto it = batch.begin(); it != batch.end();) it = batch.erase(it);
}

std::size_t ActionPool::Size() const {
    std::lock_guard lock(mutex_);
    return actions_.size();
}

}  // namespace plx
