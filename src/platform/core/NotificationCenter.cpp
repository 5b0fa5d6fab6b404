#include "platform/core/NotificationCenter.h"

#include <algorithm>
#include <condition_variable>
#include <utility>

namespace plx::platform {

struct NotificationCenter::Entry {
    ObserverId id;
    std::string name;
    Observer observer;
    std::mutex mutex;
    std::condition_variable idle;
    int running = 0;  // calls in progress, on any thread
    bool removed = false;
};

namespace {

// The observers this thread is calling right now, innermost last: their removal from inside
// must not wait for the very call that asks for it.
thread_local std::vector<void const*> tCalling;

}  // namespace

NotificationCenter::NotificationCenter() = default;
NotificationCenter::~NotificationCenter() = default;

NotificationCenter& NotificationCenter::Default() {
    static NotificationCenter center;
    return center;
}

NotificationCenter::ObserverId NotificationCenter::AddObserver(std::string const& name,
                                                               Observer observer) {
    auto entry = std::make_shared<Entry>();
    entry->name = name;
    entry->observer = std::move(observer);
    std::lock_guard<std::mutex> hold(mutex_);
    entry->id = nextId_++;
    entries_.push_back(entry);
    return entry->id;
}

void NotificationCenter::RemoveObserver(ObserverId id) {
    std::shared_ptr<Entry> entry;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [id](auto const& e) { return e->id == id; });
        if (it == entries_.end()) return;
        entry = *it;
        entries_.erase(it);
    }
    auto const own = std::count(tCalling.begin(), tCalling.end(), entry.get());
    std::unique_lock<std::mutex> hold(entry->mutex);
    entry->removed = true;
    entry->idle.wait(hold, [&] { return entry->running <= own; });
}

void NotificationCenter::Post(Notification const& notification) {
    std::vector<std::shared_ptr<Entry>> hearing;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        for (auto const& entry : entries_)
            if (entry->name == notification.name) hearing.push_back(entry);
    }
    for (auto const& entry : hearing) {
        {
            std::lock_guard<std::mutex> hold(entry->mutex);
            if (entry->removed) continue;
            ++entry->running;
        }
        tCalling.push_back(entry.get());
        entry->observer(notification);
        tCalling.pop_back();
        std::lock_guard<std::mutex> hold(entry->mutex);
        --entry->running;
        entry->idle.notify_all();
    }
}

Observation::Observation(NotificationCenter& center, std::string const& name,
                         NotificationCenter::Observer observer)
    : center_(&center), id_(center.AddObserver(name, std::move(observer))) {}

Observation::Observation(Observation&& other) noexcept
    : center_(std::exchange(other.center_, nullptr)), id_(std::exchange(other.id_, 0)) {}

Observation& Observation::operator=(Observation&& other) noexcept {
    if (this != &other) {
        Reset();
        center_ = std::exchange(other.center_, nullptr);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void Observation::Reset() {
    if (center_) center_->RemoveObserver(id_);
    center_ = nullptr;
    id_ = 0;
}

}  // namespace plx::platform
