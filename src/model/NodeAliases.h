#pragma once

// The aliases that stand for one note: those in the tree and those hidden. The list owns the
// hidden ones (they die with it), not the visible ones.
//
// STAND-IN: a plain class over the note instead of a facade, and HideTheAliases hides in list
// order instead of outline order. Replaced when NodeAliases is built with the facades.

#include "model/NodeVector.h"

namespace plx {

class Node;

class NodeAliases {
public:
    explicit NodeAliases(Node* original) : original_(original) {}
    NodeAliases(NodeAliases const&) = delete;
    NodeAliases& operator=(NodeAliases const&) = delete;
    // Destroys every hidden alias.
    virtual ~NodeAliases();

    // Once only.
    virtual void Add(Node* alias);
    virtual void RemoveAlias(Node* alias);
    // Moves the alias to the hidden list (true) or back to the visible one (false).
    virtual void Hiding(Node* alias, bool hiding);
    virtual void Deleting(Node* alias);
    virtual void ShowTheHiddenAliases();
    virtual void HideTheAliases(bool hide);
    virtual NodeVector const& Aliases() const { return aliases_; }
    virtual NodeVector const& HiddenAliases() const { return hidden_; }

private:
    Node* original_;
    NodeVector aliases_;
    NodeVector hidden_;
};

}  // namespace plx
