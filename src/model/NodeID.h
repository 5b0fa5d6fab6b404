#pragma once

// A note's identity: a 32-bit number and the creator's name. Numbers of new identities come from
// one process-wide counter that starts at the clock's whole seconds when first used; two
// identities are equal only when number and creator agree.
//
// Thread safety: the counter is atomic; every read-and-advance (MakeUnique, NextID, and the nudge
// of the explicit constructor) hands out distinct numbers whatever the threads. An identity
// object itself is a plain value: guard a shared one yourself.
//
// A document's notes mostly share one creator: identities made one after another on a thread
// with the same creator share one immutable copy of its name.

#include <cstdint>
#include <memory>
#include <string>

namespace plx {

class Hypertext;

class NodeID {
public:
    // Explicit parts (read from a file). Nudges the counter: wraps it to 0 at 0xFFFFFFF1 or more,
    // then moves it past the number when it equals the number.
    NodeID(uint32_t number, std::string const& creator);
    // A fresh identity for a note of the document: the document's creator setting ("system"
    // without a document or preferences) and a fresh number.
    explicit NodeID(Hypertext const* document);
    NodeID(NodeID const&) = default;
    // Copies number and creator; leaves the counter alone.
    NodeID& operator=(NodeID const&) = default;
    ~NodeID() = default;

    uint32_t GetID() const { return number_; }
    std::string const& GetCreator() const { return *creator_; }
    // A fresh number: one past the clock's second when the counter is not ahead of the clock,
    // else the counter's; the counter then moves one on. Never lowers the counter.
    void MakeUnique(Hypertext const* document);
    bool Equal(NodeID const& other) const;
    bool Equal(uint32_t number, std::string const& creator) const;
    // -1, 0 or 1: number first, then the creators' bytes (a prefix first).
    int Compare(NodeID const& other) const;
    bool operator<(NodeID const& other) const { return Compare(other) < 0; }

    // The counter's value, which then moves one on.
    static uint32_t NextID();
    // The counter's value (the next number that would be handed out).
    static uint32_t LastID();
    // For tests: sets the counter.
    static void SetLastIDForTesting(uint32_t value);

    // The creator of notes made outside any document's settings.
    static constexpr char const* kSystemCreator = "system";

private:
    static std::string const& CreatorOf(Hypertext const* document);

    using Creator = std::shared_ptr<std::string const>;
    // The shared copy of the name: the one this thread made last when the names agree.
    static Creator Share(std::string const& creator);

    uint32_t number_ = 0;
    Creator creator_;
};

}  // namespace plx
