/*
 * Caches item looks by note address, emptying itself whole rather than evicting single entries.
 */
#include "mapview/KeptItemLooks.h"

#include <utility>

#include "platform/core/MainQueue.h"

namespace plx {

MapItemView::KeptLook const* KeptItemLooks::Find(Node const* note) const {
    platform::AssertMainThread();
    auto const found = looks_.find(note);
    // Points into the table: good only until the entry is cleared.
    return found == looks_.end() ? nullptr : &found->second;
}

void KeptItemLooks::Keep(Node const* note, MapItemView::KeptLook look) {
    platform::AssertMainThread();
    if (!note) return;
    // Replacing a kept note's look never clears; a 4097th note does, leaving only itself.
    if (looks_.size() >= kCapacity && !looks_.contains(note)) looks_.clear();
    looks_.insert_or_assign(note, std::move(look));
}

void KeptItemLooks::Forget() {
    platform::AssertMainThread();
    looks_.clear();
}

}  // namespace plx
