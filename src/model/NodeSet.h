#pragma once

// A set of notes without duplicates, ordered by address: iteration order is stable while the
// notes live but says nothing about the outline or the map. It never creates, owns or deletes the
// notes it holds; it is passed and returned by value.
//
// Threads: no lock of its own; used on the thread that owns the notes (the change docket copies
// one out under its own lock).

#include <set>

namespace plx {

class Node;
class NodeVector;

class NodeSet : public std::set<Node*> {
public:
    NodeSet() = default;
    // The vector's notes, duplicates folded.
    explicit NodeSet(NodeVector const& notes);
    NodeSet(std::initializer_list<Node*> notes) : std::set<Node*>(notes) {}
    NodeSet(NodeSet const&) = default;
    NodeSet& operator=(NodeSet const&) = default;
    NodeSet(NodeSet&&) = default;
    NodeSet& operator=(NodeSet&&) = default;
    virtual ~NodeSet() = default;

    // A note already present changes nothing.
    virtual void Add(Node const* note);
    // The union, kept here and answered as a copy.
    virtual NodeSet Add(NodeSet const& other);

    bool contains(Node const* note) const;
};

}  // namespace plx
