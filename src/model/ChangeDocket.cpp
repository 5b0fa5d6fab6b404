#include "model/ChangeDocket.h"

namespace plx {

using Hold = platform::MutexLock;

ChangeDocket::ChangeDocket(ChangeDocket const& other) : entries_(other.Snapshot()) {}

ChangeDocket& ChangeDocket::operator=(ChangeDocket const& other) {
    if (this == &other) return *this;
    Entries copy = other.Snapshot();
    Hold hold(mutex_);
    entries_.swap(copy);
    return *this;
}

bool ChangeDocket::empty() const {
    Hold hold(mutex_);
    return entries_.empty();
}

void ChangeDocket::clear() {
    Hold hold(mutex_);
    entries_.clear();
}

void ChangeDocket::Add(Node const* note, unsigned long facets) {
    Hold hold(mutex_);
    entries_[note] |= facets;
}

void ChangeDocket::Remove(Node const* note) {
    if (!note) return;
    Hold hold(mutex_);
    entries_.erase(note);
}

bool ChangeDocket::HasChange(unsigned long mask) const {
    Hold hold(mutex_);
    for (auto const& entry : entries_)
        if (entry.second & mask) return true;
    return false;
}

bool ChangeDocket::IsModified() const {
    return HasChange(~static_cast<unsigned long>(kChangedSelection));
}

NodeSet ChangeDocket::ChangedNodes() const {
    NodeSet notes;
    Hold hold(mutex_);
    for (auto const& entry : entries_)
        if (!(entry.second & kDeletedNode)) notes.Add(entry.first);
    return notes;
}

ChangeDocket::Entries ChangeDocket::TakeAll() {
    Entries taken;
    Hold hold(mutex_);
    taken.swap(entries_);
    return taken;
}

ChangeDocket::Entries ChangeDocket::Snapshot() const {
    Hold hold(mutex_);
    return entries_;
}

}  // namespace plx
