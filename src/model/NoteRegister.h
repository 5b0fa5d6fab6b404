#pragma once

// A document's notes in the order they were registered. A note leaves in constant time: its
// place is marked stale and the list is compacted when it is next read whole, or once the stale
// places outnumber the notes. Deleting or hiding k notes of a large document thus costs O(k),
// not O(k·N) for a search and an erase each.
//
// A note may leave and come back before the list is compacted: its stale places all come before
// its live one, so compacting drops the first places of each note, as many as it left.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "model/NodeVector.h"

namespace plx {

class Node;

class NoteRegister {
public:
    // Whether a note is registered now; asked only of notes at the end of the list.
    using Registered = std::function<bool(Node const*)>;

    explicit NoteRegister(Registered registered) : registered_(std::move(registered)) {}

    void Add(Node* note) { notes_.push_back(note); }
    // The note has left (the caller's look-up no longer holds it) and was added before.
    void Remove(Node* note);
    void Reserve(std::size_t more) { notes_.reserve(notes_.size() + more); }
    void Clear();

    // The notes in order, compacted first.
    NodeVector const& Notes() const;
    NodeVector& Notes();
    std::size_t Count() const { return notes_.size() - staleCount_; }
    // The note registered last, among those still registered; null when none is.
    Node* Newest() const { return notes_.empty() ? nullptr : notes_.back(); }

private:
    void Compact() const;

    Registered registered_;
    // Compacting changes no note's order: readers see the same list, only without its holes.
    mutable NodeVector notes_;
    // For each note that left: how many of its places in notes_ are stale.
    mutable std::unordered_map<Node const*, uint32_t> stale_;
    mutable std::size_t staleCount_ = 0;
};

}  // namespace plx
