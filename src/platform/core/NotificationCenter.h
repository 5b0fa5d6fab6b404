#pragma once

// In-process notifications: code posts a named notification with a little information, and every
// observer of that name hears it. There is one default centre for the process; more can be made
// (tests).
//
// Threads:
//   - Post, AddObserver and RemoveObserver may be called from any thread.
//   - Post calls the observers synchronously, on the posting thread, in the order they were added,
//     with no lock of the centre held, so an observer may post, add or remove observers itself.
//     Observers that must touch the interface hop to the main queue themselves.
//   - Post calls the observers registered when it starts; one added meanwhile hears the next post.
//   - Once RemoveObserver returns, the observer is not running on any other thread and will not
//     be called again. It waits for calls running on other threads to finish, so it must not be
//     called while holding a lock that the observer takes. Called from inside the observer
//     itself, it does not wait for that call.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace plx::platform {

using NotificationValue = std::variant<std::string, int64_t, uint64_t>;

struct Notification {
    std::string name;
    // Who posted it, as an identity to compare; null for none.
    void const* object = nullptr;
    std::map<std::string, NotificationValue> userInfo;

    // The value of the key when it holds that type; null otherwise.
    template <typename T>
    T const* Get(std::string const& key) const {
        auto it = userInfo.find(key);
        return it == userInfo.end() ? nullptr : std::get_if<T>(&it->second);
    }
};

class NotificationCenter {
public:
    using Observer = std::function<void(Notification const&)>;
    using ObserverId = uint64_t;

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(NotificationCenter const&) = delete;
    NotificationCenter& operator=(NotificationCenter const&) = delete;

    static NotificationCenter& Default();

    // Observes every notification of the name; answers an id for RemoveObserver (never 0).
    ObserverId AddObserver(std::string const& name, Observer observer);
    // Unknown or already removed ids are ignored.
    void RemoveObserver(ObserverId id);
    void Post(Notification const& notification);

private:
    struct Entry;
    std::mutex mutex_;
    ObserverId nextId_ = 1;
    // In the order they were added.
    std::vector<std::shared_ptr<Entry>> entries_;
};

// Removes its observer when it goes: for observers that must not outlive their owner.
class Observation {
public:
    Observation() = default;
    Observation(NotificationCenter& center, std::string const& name,
                NotificationCenter::Observer observer);
    ~Observation() { Reset(); }
    Observation(Observation&& other) noexcept;
    Observation& operator=(Observation&& other) noexcept;
    Observation(Observation const&) = delete;
    Observation& operator=(Observation const&) = delete;

    void Reset();

private:
    NotificationCenter* center_ = nullptr;
    NotificationCenter::ObserverId id_ = 0;
};

}  // namespace plx::platform
