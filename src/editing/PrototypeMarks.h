#pragma once

// The "IsPrototype" marks that the prototype links an action made set on their sources. Making
// a prototype link marks its source a prototype; the action that made the link (a paste, a
// duplicate) hides the notes it made on undo, which leaves the link and its mark in place. Undo
// gives each source back what it held, the last mark first (a source marked twice gets back what
// it held before the first); redo marks them again, in order.

#include <vector>

#include "model/Link.h"

namespace plx {

class Node;

class PrototypeMarks {
public:
    // The mark the note's prototype link set, if it set one.
    void AddOf(Node const* note);
    // The marks of the note and of every note inside it.
    void AddWithin(Node* note);

    // Redo: every source marked again.
    void Mark() const;
    // Undo: every source given back what it held.
    void Unmark() const;

private:
    struct Entry {
        Node* source;
        Link::SourceMark before;
    };
    std::vector<Entry> marks_;
};

}  // namespace plx
