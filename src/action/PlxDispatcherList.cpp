/*
 * Owns the timers behind a document's periodic work and swaps them as a set. ForDocument builds
 * the dispatchers around one shared target, and Add ties each to the list's suspension flag, so
 * Suspend and Resume only store a value and touch no timer. Remove and Cancel stop a dispatcher
 * and move it to retired_ instead of destroying it, because the call may come from that
 * dispatcher's own work.
 */
#include "action/PlxDispatcherList.h"

#include <algorithm>

#include "platform/core/MainQueue.h"

namespace plx {

PlxDispatcherList::PlxDispatcherList() { dispatchers_.reserve(10); }

PlxDispatcherList::~PlxDispatcherList() {
    Cancel();
    retired_.clear();
}

platform::Clock::Interval PlxDispatcherList::IntervalOf(Kind kind) {
    switch (kind) {
        case Kind::Agents:
            return platform::Clock::Interval(kAgentInterval);
        case Kind::Rules:
            return platform::Clock::Interval(kRuleInterval);
        case Kind::Edicts:
            return platform::Clock::Interval(kEdictInterval);
        case Kind::NoteSync:
            return platform::Clock::Interval(kNoteSyncInterval);
        case Kind::Errors:
            return platform::Clock::Interval(kErrorInterval);
    }
    // Reached only by a value outside the enumeration, which gets the agents' 7 s.
    return platform::Clock::Interval(kAgentInterval);
}

void PlxDispatcherList::ForDocument(Target target) {
    platform::AssertMainThread();
    platform::AssertMainThread();
    Cancel();
    retired_.clear();
    // One immutable target is shared by the five, so it lives as long as the last dispatcher
    // holding it.
    auto const shared = std::make_shared<Target const>(std::move(target));
    auto agent = std::make_unique<PlxAgentDispatcher>(kAgentInterval, shared);
    auto rule = std::make_unique<PlxRuleDispatcher>(kRuleInterval, shared);
    auto edict = std::make_unique<PlxEdictDispatcher>(kEdictInterval, shared);
    auto simplenote = std::make_unique<PlxSimplenoteDispatcher>(kNoteSyncInterval, shared);
    auto error = std::make_unique<PlxErrorDispatcher>(kErrorInterval, shared);
    // The raw pointers are taken before the moves below empty the unique_ptrs. The timers are
    // already armed by the constructors, but they fire on this thread, so none ticks before Add
    // has shared the flag.
    agent_ = agent.get();
    rule_ = rule.get();
    edict_ = edict.get();
    simplenote_ = simplenote.get();
    error_ = error.get();
    Add(std::move(agent));
    Add(std::move(rule));
    Add(std::move(edict));
    Add(std::move(simplenote));
    Add(std::move(error));
    armed_ = true;
}

void PlxDispatcherList::Add(std::unique_ptr<PlxDispatcher> dispatcher) {
    platform::AssertMainThread();
    platform::AssertMainThread();
    if (!dispatcher) return;
    dispatcher->ShareSuspension(suspended_);
    dispatchers_.push_back(std::move(dispatcher));
}

void PlxDispatcherList::Remove(PlxDispatcher* dispatcher) {
    platform::AssertMainThread();
    platform::AssertMainThread();
    auto it = std::find_if(dispatchers_.begin(), dispatchers_.end(),
                           [dispatcher](auto const& held) { return held.get() == dispatcher; });
    if (it == dispatchers_.end()) return;
    (*it)->Cancel();
    // The move leaves a null slot, which the erase then takes out.
    retired_.push_back(std::move(*it));
    dispatchers_.erase(it);
    for (PlxDispatcher** name : {&agent_, &rule_, &edict_, &error_})
        if (*name == dispatcher) *name = nullptr;
    // Apart from the loop because its pointer type differs.
    if (simplenote_ == dispatcher) simplenote_ = nullptr;
}

void PlxDispatcherList::Suspend() { suspended_->store(true); }

void PlxDispatcherList::Resume() { suspended_->store(false); }

void PlxDispatcherList::ClearNames() {
    platform::AssertMainThread();
    agent_ = rule_ = edict_ = error_ = nullptr;
    simplenote_ = nullptr;
}

void PlxDispatcherList::Cancel() {
    platform::AssertMainThread();
    armed_ = false;
    // The names point into dispatchers_ without owning, so they go before the list is emptied.
    ClearNames();
    for (auto& dispatcher : dispatchers_) {
        dispatcher->Cancel();
        retired_.push_back(std::move(dispatcher));
    }
    dispatchers_.clear();
}

}  // namespace plx
