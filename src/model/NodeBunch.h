#pragma once

// The bunch of notes around one note on a map: the note together with every sibling that touches
// it, directly or through other touching siblings. It holds the notes without owning them.
//
// Threads: no lock of its own; used on the thread that owns the notes (the main thread).

#include "model/NodeVector.h"

namespace plx {

class Node;
class NodeSet;

class NodeBunch {
public:
    NodeBunch() = default;
    explicit NodeBunch(Node const* note);
    virtual ~NodeBunch() = default;

    virtual bool IsEmpty() const { return notes_.empty(); }
    virtual bool empty() const { return IsEmpty(); }
    virtual int GetCount() const { return notes_.GetCount(); }
    virtual NodeVector Nodes() const { return notes_; }
    virtual bool Has(Node const* note) const { return notes_.HasNode(note); }
    // Replaces the content with the bunch of the note (nothing for a null note).
    virtual void Add(Node const* note);
    // One step of the walk: the note, then every touching sibling not yet visited
    // (NodePosition::IsTouching: edge to edge; adornments touch nothing).
    virtual void DoAdd(Node const* note, NodeSet& visited);

private:
    NodeVector notes_;
};

}  // namespace plx
