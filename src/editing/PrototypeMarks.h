#pragma once

// The "IsPrototype" marks that the prototype links an action made set on their sources. Making
// a prototype link marks its source a prototype; the action that made the link (a paste, a
// duplicate) hides the notes it made on undo, which leaves the link and its mark in place. Undo
// gives each source back what it held before the action; redo marks them again.
//
// The links are gathered from the notes the action made, whatever made them (the clipping, a
// prototype given by name, the children a prototype bequeathed), so not in the order they marked.
// That order is not needed: the first link to mark a source kept what the source held, and each
// later one the "true" the first left, so the one mark that is not that "true" is the first.

#include <vector>

#include "model/Link.h"

namespace plx {

class Node;

class PrototypeMarks {
public:
    // The marks the prototype links of the note and of every note inside it set.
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
