#include "model/NodeAliases.h"

#include <algorithm>

#include "model/AliasNode.h"
#include "model/Node.h"
#include "model/OutlineOrderComparator.h"

namespace plx {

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
    // Hidden aliases are out of the tree: this list is their owner.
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
        hiddenWithOriginal_.Remove(alias);
    }
}

void NodeAliases::Deleting(Node* alias) {
    aliases_.Remove(alias);
    hidden_.Remove(alias);
    hiddenWithOriginal_.Remove(alias);
}

void NodeAliases::ShowTheHiddenAliases() {
    if (Invalid()) return;
    // An alias deleted on its own stays deleted: its deletion is undone by itself.
    NodeVector copy;
    copy.swap(hiddenWithOriginal_);
    for (auto it = copy.rbegin(); it != copy.rend(); ++it)
        if (hidden_.Contains(*it)) (*it)->Hide(false);
}

void NodeAliases::HideTheAliases(bool hide) {
    if (Invalid()) return;
    NodeVector copy = aliases_;
    std::stable_sort(copy.begin(), copy.end(), OutlineOrderComparator());
    for (Node* alias : copy) {
        // An alias outside the tree (a clone not yet placed) belongs to whoever holds it: hiding
        // would hand it to the hidden list, which deletes it with the original.
        if (hide && !alias->Father()) continue;
        bool const shown = !alias->IsHidden();
        alias->Hide(hide);
        if (hide && shown && hidden_.Contains(alias)) hiddenWithOriginal_.push_back(alias);
    }
}

}  // namespace plx
