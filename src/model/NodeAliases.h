#pragma once

// The aliases that stand for one note (the facade's note, their original): those in the tree
// and those hidden. The list owns the hidden ones (they die with it), not the visible ones;
// visible aliases still listed when it goes are told that their original has gone.

#include "model/NodeFacade.h"
#include "model/NodeVector.h"

namespace plx {

class Node;

class NodeAliases : public NodeFacade {
public:
    explicit NodeAliases(Node* original) : NodeFacade(original) {}
    NodeAliases(NodeAliases const&) = delete;
    NodeAliases& operator=(NodeAliases const&) = delete;
    // Destroys every hidden alias.
    ~NodeAliases() override;

    // Once only.
    virtual void Add(Node* alias);
    virtual void RemoveAlias(Node* alias);
    // Moves the alias to the hidden list (true) or back to the visible one (false).
    virtual void Hiding(Node* alias, bool hiding);
    // The alias is being deleted: it leaves both lists.
    virtual void Deleting(Node* alias);
    // Shows the aliases that hiding the original hid (not those deleted on their own), the last
    // hidden first, so that each goes back after the elder it had when it was hidden.
    virtual void ShowTheHiddenAliases();
    // Hides (true) or shows the visible aliases in outline order; those it hides are the ones
    // ShowTheHiddenAliases shows.
    virtual void HideTheAliases(bool hide);
    virtual NodeVector const& Aliases() const { return aliases_; }
    virtual NodeVector Aliases() { return aliases_; }
    virtual NodeVector const& HiddenAliases() const { return hidden_; }
    virtual NodeVector HiddenAliases() { return hidden_; }

private:
    NodeVector aliases_;
    NodeVector hidden_;
    // The hidden aliases that went with the original, in the order they were hidden.
    NodeVector hiddenWithOriginal_;
};

}  // namespace plx
