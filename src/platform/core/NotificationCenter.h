#pragma once

// In-process notices by name: observers ask for a name (and, optionally, one sending object) and
// are called on the posting thread, in the order they were added, outside any lock of the
// center. An observer goes when its token goes.
//
// Thread safety: every member may be called from any thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace plx::platform {

class NotificationCenter {
public:
    using Observer = std::function<void(std::string const& name, void const* object)>;
    // Keeps the observer registered while held.
    using Token = std::shared_ptr<void>;

    static NotificationCenter& Default();

    // `object` null: from any sender.
    [[nodiscard]] Token AddObserver(std::string const& name, void const* object, Observer observer);
    void Post(std::string const& name, void const* object);

private:
    struct Entry {
        std::uint64_t id;
        std::string name;
        void const* object;
        std::shared_ptr<Observer> observer;
    };
    void Remove(std::uint64_t id);

    std::mutex mutex_;
    std::vector<Entry> entries_;
    std::uint64_t next_ = 1;
};

}  // namespace plx::platform
