#pragma once

// A word index: each note owns one (its word statistics), and a document's index is built from
// its notes. Indexing can be switched off while a reader makes many notes and on again after.
//
// STAND-IN: replaced by Lynx. Only the switch and the choice of notes are real: IndexNode counts
// the notes it would index and indexes no words.
//
// Threads: the switch and the count may be used from any thread.

#include <atomic>

namespace plx {

class Node;

class Lynx {
public:
    virtual ~Lynx() = default;

    // Whether notes are indexed; on at first.
    virtual void Indexing(bool on) { indexing_ = on; }
    virtual bool Indexing() const { return indexing_; }
    // Indexes the note's text, unless indexing is off or the note is an alias (its original is
    // indexed instead).
    virtual void IndexNode(Node* note);
    // How many notes IndexNode took since this index was made.
    int IndexedCount() const { return indexed_; }

private:
    std::atomic<bool> indexing_{true};
    std::atomic<int> indexed_{0};
};

}  // namespace plx
