#pragma once

// A note's identity: a 32-bit number and the creator's name. Numbers of new identities come from
// one process-wide counter that starts at the clock's whole seconds when first used; two
// identities are equal only when number and creator agree.
//
// Thread safety: the counter is atomic; every read-and-advance (MakeUnique, NextID, and the nudge
// of the explicit constructor) hands out distinct numbers whatever the threads. An identity
// object itself is a plain value: guard a shared one yourself.

#include <cstdint>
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
    virtual ~NodeID() = default;

    virtual uint32_t GetID() const { return number_; }
    virtual std::string const& GetCreator() const { return creator_; }
    // A fresh number: one past the clock's second when the counter is not ahead of the clock,
    // else the counter's; the counter then moves one on. Never lowers the counter.
    virtual void MakeUnique(Hypertext const* document);
    virtual bool Equal(NodeID const& other) const;
    virtual bool Equal(uint32_t number, std::string const& creator) const;
    // -1, 0 or 1: number first, then the creators' bytes (a prefix first).
    virtual int Compare(NodeID const& other) const;
    virtual bool operator<(NodeID const& other) const { return Compare(other) < 0; }

    // The counter's value, which then moves one on.
    static uint32_t NextID();
    // The counter's value (the next number that would be handed out).
    static uint32_t LastID();
    // For tests: sets the counter.
    static void SetLastIDForTesting(uint32_t value);

    // The creator of notes made outside any document's settings.
    static constexpr char const* kSystemCreator = "system";

private:
    uint32_t number_ = 0;
    std::string creator_;
};

}  // namespace plx
