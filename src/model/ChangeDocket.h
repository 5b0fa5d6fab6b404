#pragma once

// The record of one document's changes since the last dispatch: for each note, the facet bits of
// every change recorded for it, OR-ed together.
//
// Facet bits: ChangeFacet.h. An entry for no note (null) makes every view lay out again.
//
// Threads: every member may be called from any thread; all of them, readers too, take the
// docket's own lock, so a reader never sees a map that a writer is changing. TakeAll empties the
// docket in the same step as it copies it, so a change recorded by another thread meanwhile is
// either in the copy or stays for the next dispatch, never lost.

#include <map>
#include <mutex>

#include "model/ChangeFacet.h"
#include "model/NodeSet.h"
#include "platform/core/Mutex.h"

namespace plx {

class Node;

class ChangeDocket {
public:
    using Entries = std::map<Node const*, ChangeFacet>;

    ChangeDocket() = default;
    // Copies the entries (under the source's lock); the copy has a lock of its own.
    ChangeDocket(ChangeDocket const& other);
    // Replaces the entries.
    ChangeDocket& operator=(ChangeDocket const& other);
    virtual ~ChangeDocket() = default;

    virtual bool empty() const;
    virtual void clear();
    // ORs the bits into the note's entry (made with 0 first).
    virtual void Add(Node const* note, ChangeFacet facets);
    // Erases the note's entry; nothing for a null note.
    virtual void Remove(Node const* note);
    // True when some entry has a bit of the mask.
    virtual bool HasChange(ChangeFacet mask) const;
    // True when some entry has a bit other than the selection's: selecting edits nothing.
    virtual bool IsModified() const;
    // The notes of every entry that is not deleted or hidden.
    virtual NodeSet ChangedNodes() const;

    // The entries, and the docket emptied, in one step.
    Entries TakeAll();
    Entries Snapshot() const;

private:
    mutable platform::Mutex mutex_{platform::LockRank::kLeaf, "ChangeDocket"};
    Entries entries_ PLX_GUARDED_BY(mutex_);
};

}  // namespace plx
