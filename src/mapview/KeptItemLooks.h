#pragma once

// The looks of the notes a map filled item views for, kept for when they come into sight again:
// a scroll back over a map fills its views from these, not from the notes. Each look holds while
// its key does (MapItemView::LookKey); the map forgets them all when it lays out or refreshes its
// views. At most kCapacity are kept: past that, all are forgotten and keeping starts again.
//
// Main thread only.

#include <cstddef>
#include <unordered_map>

#include "mapview/MapItemView.h"

namespace plx {

class Node;

class KeptItemLooks {
public:
    static constexpr std::size_t kCapacity = 4096;

    // Null when none is kept for the note.
    MapItemView::KeptLook const* Find(Node const* note) const;
    void Keep(Node const* note, MapItemView::KeptLook look);
    void Forget();
    std::size_t Size() const { return looks_.size(); }

private:
    std::unordered_map<Node const*, MapItemView::KeptLook> looks_;
};

}  // namespace plx
