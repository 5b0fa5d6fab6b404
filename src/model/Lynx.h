#pragma once

// A word index: each note owns one (its word statistics), and a document's index is built from
// its notes. Indexing can be switched off while a reader makes many notes and on again after.
//
// STAND-IN: replaced by Lynx. Only the switch and the choice of notes are real: IndexNode counts
// the notes it would index and indexes no words, so no word is counted and no note is similar.
//
// Threads: the switch and the count may be used from any thread.

#include <atomic>
#include <string>

#include "model/NodeVector.h"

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
    // How often the word occurs in the indexed text (after the index's own normalisation).
    virtual int Get(std::string const& word) const;
    // At most count notes whose words are most like the note's, the most similar first.
    virtual NodeVector MostSimilarTo(Node const* note, int count, bool skipAliases) const;
    // How many notes IndexNode took since this index was made.
    int IndexedCount() const { return indexed_; }

private:
    std::atomic<bool> indexing_{true};
    std::atomic<int> indexed_{0};
};

}  // namespace plx
