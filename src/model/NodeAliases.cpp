#include "model/NodeAliases.h"

#include "model/Node.h"

namespace plx {

NodeAliases::~NodeAliases() {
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
    if (!original_ || !original_->IsValid()) return;
    NodeVector copy = hidden_;
    for (Node* alias : copy) alias->Hide(false);
}

void NodeAliases::HideTheAliases(bool hide) {
    if (!original_ || !original_->IsValid()) return;
    NodeVector copy = aliases_;
    for (Node* alias : copy) alias->Hide(hide);
}

}  // namespace plx
