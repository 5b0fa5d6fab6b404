#include "action/PlxDispatcherList.h"

#include "platform/core/MainQueue.h"

namespace plx {

struct PlxDispatcherList::Dispatcher {
    Kind kind;
    std::function<void()> work;
    platform::Timer timer;
};

PlxDispatcherList::PlxDispatcherList() = default;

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
    return platform::Clock::Interval(kAgentInterval);
}

void PlxDispatcherList::ForDocument(Target target) {
    platform::AssertMainThread();
    Cancel();
    retired_.clear();
    target_ = std::make_shared<Target>(std::move(target));
    std::pair<Kind, std::function<void()>> const works[] = {
        {Kind::Agents, target_->agents}, {Kind::Rules, target_->rules},
        {Kind::Edicts, target_->edicts}, {Kind::NoteSync, target_->noteSync},
        {Kind::Errors, target_->errors},
    };
    for (auto const& [kind, work] : works) {
        timers_.push_back(std::make_unique<Dispatcher>(Dispatcher{kind, work, {}}));
        Arm(*timers_.back());
    }
    armed_ = true;
}

void PlxDispatcherList::Arm(Dispatcher& dispatcher) {
    // The timer belongs to the dispatcher, which the list owns: Cancel invalidates it before the
    // dispatcher goes, so the callback never finds it gone.
    dispatcher.timer.Start(IntervalOf(dispatcher.kind), [this, &dispatcher] {
        std::shared_ptr<Target> const target = target_;
        bool const runnable = target && (!target->isRunnable || target->isRunnable());
        if (!suspended_ && runnable && dispatcher.work) dispatcher.work();
        // The work may have cancelled the list.
        for (auto const& live : timers_)
            if (live.get() == &dispatcher) {
                Arm(dispatcher);
                break;
            }
    });
}

void PlxDispatcherList::Suspend() { suspended_ = true; }

void PlxDispatcherList::Resume() { suspended_ = false; }

void PlxDispatcherList::Cancel() {
    armed_ = false;
    for (auto& dispatcher : timers_) {
        dispatcher->timer.Invalidate();
        retired_.push_back(std::move(dispatcher));
    }
    timers_.clear();
    target_.reset();
}

}  // namespace plx
