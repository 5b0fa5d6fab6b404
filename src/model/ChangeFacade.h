#pragma once

// Records changes of notes as facet bits (1 the note, 2 its children, 4 its content, 16 the
// selection, 64 deleted or hidden, 512 shape …).
//
// STAND-IN: no batching, no views. Every change is appended to the document's change record
// (Hypertext::TakeChanges), which tests read. Replaced when ChangeFacade is built.

namespace plx {

class Hypertext;
class Node;

class ChangeFacade {
public:
    explicit ChangeFacade(Hypertext* document) : document_(document) {}
    // A change to dispatch at once.
    void Changed(Node const* note, unsigned long facets) const;
    // A change that waits for the next batch.
    void AddChange(Node const* note, unsigned long facets) const;

private:
    Hypertext* document_;
};

}  // namespace plx
