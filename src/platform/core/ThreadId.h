#pragma once

// A name for the calling thread that no other thread ever bears: numbers are handed out from 1
// as threads first ask, and one that ended keeps its number (the system may give a finished
// thread's id to a new one, which would then inherit whatever was kept under it). Threads: any.

#include <compare>
#include <cstdint>
#include <functional>

namespace plx::platform {

class ThreadId {
public:
    // Names no thread.
    constexpr ThreadId() = default;
    // The calling thread's (MainQueue.cpp, beside IsMainThread).
    static ThreadId Current();

    constexpr std::uint64_t Value() const { return value_; }
    constexpr explicit operator bool() const { return value_ != 0; }
    friend constexpr auto operator<=>(ThreadId, ThreadId) = default;

private:
    constexpr explicit ThreadId(std::uint64_t value) : value_(value) {}

    std::uint64_t value_ = 0;
};

}  // namespace plx::platform

template <>
struct std::hash<plx::platform::ThreadId> {
    std::size_t operator()(plx::platform::ThreadId id) const noexcept {
        return std::hash<std::uint64_t>{}(id.Value());
    }
};
