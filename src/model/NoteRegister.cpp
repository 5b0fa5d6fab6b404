#include "model/NoteRegister.h"

namespace plx {

void NoteRegister::Remove(Node* note) {
    if (notes_.empty()) return;
    if (notes_.back() == note) {
        // The last place is always a live one: it is this note's, and the newest go first.
        notes_.pop_back();
        // Keep the last place live, so that Newest needs no compacting.
        while (!notes_.empty()) {
            auto it = stale_.find(notes_.back());
            if (it == stale_.end() || registered_(notes_.back())) break;
            notes_.pop_back();
            --staleCount_;
            if (--it->second == 0) stale_.erase(it);
        }
    } else {
        ++stale_[note];
        ++staleCount_;
    }
    if (staleCount_ > 64 && staleCount_ > notes_.size() - staleCount_) Compact();
}

void NoteRegister::Clear() {
    notes_.clear();
    stale_.clear();
    staleCount_ = 0;
}

NodeVector const& NoteRegister::Notes() const {
    Compact();
    return notes_;
}

NodeVector& NoteRegister::Notes() {
    Compact();
    return notes_;
}

void NoteRegister::Compact() const {
    if (staleCount_ == 0) return;
    // A note's stale places come before its live one: drop its first places, as many as stale.
    auto out = notes_.begin();
    for (Node* note : notes_) {
        auto it = stale_.find(note);
        if (it != stale_.end() && it->second > 0) {
            --it->second;
            continue;
        }
        *out++ = note;
    }
    notes_.erase(out, notes_.end());
    stale_.clear();
    staleCount_ = 0;
}

}  // namespace plx
