#pragma once

// A note as a plain value: equal and hashed by the note's identity, so that it can key hashed
// collections and stand in the map's spatial index. Owns nothing.

#include <cstddef>
#include <functional>

#include "graphics/SRect.h"

namespace plx {

class Node;

class PlxNode {
public:
    explicit PlxNode(Node* note = nullptr) : note_(note) {}

    Node* GetNode() const { return note_; }
    void SetNode(Node* note) { note_ = note; }
    std::size_t Hash() const { return std::hash<Node const*>()(note_); }
    // The note's map rectangle.
    SRect Rect() const;

    bool operator==(PlxNode const& other) const { return note_ == other.note_; }

private:
    Node* note_;
};

}  // namespace plx

template <>
struct std::hash<plx::PlxNode> {
    std::size_t operator()(plx::PlxNode const& box) const { return box.Hash(); }
};
