/*
 * Keeps one map of facet bits per note behind one lock; results leave by value, so no caller holds
 * a reference into the map once the lock is released.
 */
#include "model/ChangeDocket.h"

namespace plx {

using DocketHold = platform::MutexLock;

ChangeDocket::ChangeDocket(ChangeDocket const& other) : entries_(other.Snapshot()) {}

ChangeDocket& ChangeDocket::operator=(ChangeDocket const& other) {
    if (this == &other) return *this;
    // Copied under the source's lock before this docket's own is taken: the two are never held
    // together, so two dockets assigned to each other cannot deadlock.
    Entries copy = other.Snapshot();
    DocketHold hold(mutex_);
    entries_.swap(copy);
    return *this;
}

bool ChangeDocket::empty() const {
    DocketHold hold(mutex_);
    return entries_.empty();
}

void ChangeDocket::clear() {
    DocketHold hold(mutex_);
    entries_.clear();
}

void ChangeDocket::Add(Node const* note, ChangeFacet facets) {
    DocketHold hold(mutex_);
    // kChangedNode (1) followed by kMoved (2048) leaves 2049 in the entry.
    entries_[note] |= facets;
}

void ChangeDocket::Remove(Node const* note) {
    if (!note) return;
    DocketHold hold(mutex_);
    entries_.erase(note);
}

bool ChangeDocket::HasChange(ChangeFacet mask) const {
    DocketHold hold(mutex_);
    for (auto const& entry : entries_)
        if (HasAny(entry.second, mask)) return true;
    return false;
}

// An entry of 16 alone answers false; 16 | 4 answers true.
bool ChangeDocket::IsModified() const { return HasChange(~kChangedSelection); }

NodeSet ChangeDocket::ChangedNodes() const {
    NodeSet notes;
    DocketHold hold(mutex_);
    for (auto const& entry : entries_)
        if (!Has(entry.second, kDeletedNode)) notes.Add(entry.first);
    return notes;
}

ChangeDocket::Entries ChangeDocket::TakeAll() {
    Entries taken;
    DocketHold hold(mutex_);
    taken.swap(entries_);
    return taken;
}

ChangeDocket::Entries ChangeDocket::Snapshot() const {
    DocketHold hold(mutex_);
    return entries_;
}

}  // namespace plx
