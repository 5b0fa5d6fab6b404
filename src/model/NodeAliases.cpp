#include "model/NodeAliases.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <unordered_map>

#include "model/AliasNode.h"
#include "model/Node.h"

namespace plx {

namespace {

// STAND-IN for OutlineOrderComparator until the sort comparators are built: the order of a walk
// of the outline from the root; notes outside it go last, in the order they had.
void SortIntoOutlineOrder(NodeVector& notes, Node const* anyNote) {
    Node* root = anyNote ? anyNote->Root() : nullptr;
    if (!root || notes.size() < 2) return;
    std::unordered_map<Node const*, std::size_t> place;
    std::size_t index = 0;
    for (Node* note = root; note; note = note->Next()) place.emplace(note, index++);
    auto placeOf = [&place](Node const* note) {
        auto found = place.find(note);
        return found == place.end() ? std::numeric_limits<std::size_t>::max() : found->second;
    };
    std::stable_sort(notes.begin(), notes.end(),
                     [&](Node const* l, Node const* r) { return placeOf(l) < placeOf(r); });
}

}  // namespace

NodeAliases::~NodeAliases() {
    // An alias that could not be hidden with its original would otherwise forward to a note
    // that is gone.
    NodeVector visible;
    visible.swap(aliases_);
    for (Node* alias : visible) {
        if (auto* standIn = dynamic_cast<AliasNode*>(alias)) standIn->ForgetOriginal();
    }
    NodeVector hidden;
    hidden.swap(hidden_);
    for (Node* alias : hidden) delete alias;
}

void NodeAliases::Add(Node* alias) {
    if (alias && !aliases_.Contains(alias)) aliases_.push_back(alias);
}

void NodeAliases::RemoveAlias(Node* alias) { aliases_.Remove(alias); }

void NodeAliases::Hiding(Node* alias, bool hiding) {
    if (hiding) {
        RemoveAlias(alias);
        if (alias && !hidden_.Contains(alias)) hidden_.push_back(alias);
    } else {
        Add(alias);
        hidden_.Remove(alias);
    }
}

void NodeAliases::Deleting(Node* alias) {
    aliases_.Remove(alias);
    hidden_.Remove(alias);
}

void NodeAliases::ShowTheHiddenAliases() {
    if (Invalid()) return;
    NodeVector copy = hidden_;
    for (Node* alias : copy) alias->Hide(false);
}

void NodeAliases::HideTheAliases(bool hide) {
    if (Invalid()) return;
    NodeVector copy = aliases_;
    SortIntoOutlineOrder(copy, note_);
    for (Node* alias : copy) alias->Hide(hide);
}

}  // namespace plx
