/*
 * Keeps a list of observers under one mutex and calls those that match a posted name and sender.
 * Each registration gets its own id, and the token given back removes that entry once its last
 * copy goes.
 */
#include "platform/core/NotificationCenter.h"

#include <algorithm>

namespace plx::platform {

NotificationCenter& NotificationCenter::Default() {
    static auto* center = new NotificationCenter;  // never destroyed: tokens may outlive statics
    return *center;
}

NotificationCenter::Token NotificationCenter::AddObserver(std::string const& name,
                                                          void const* object, Observer observer) {
    std::uint64_t id;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        id = next_++;
        entries_.push_back({id, name, object, std::make_shared<Observer>(std::move(observer))});
    }
    // A shared_ptr runs its deleter even for a null pointer, so the token needs no object of its
    // own.
    return Token(nullptr, [this, id](void*) { Remove(id); });
}

void NotificationCenter::Remove(std::uint64_t id) {
    std::lock_guard<std::mutex> hold(mutex_);
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [id](Entry const& e) { return e.id == id; }),
                   entries_.end());
}

void NotificationCenter::Post(std::string const& name, void const* object) {
    std::vector<std::shared_ptr<Observer>> called;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        for (Entry const& entry : entries_)
            if (entry.name == name && (!entry.object || entry.object == object))
                called.push_back(entry.observer);
    }
    // With the lock released, an observer may itself add, remove or post; one gathered above is
    // still called if its token goes meanwhile.
    for (auto const& observer : called) (*observer)(name, object);
}

}  // namespace plx::platform
