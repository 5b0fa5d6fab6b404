#pragma once

// Makes aliases of several notes as one undoable step (the map's Create Alias, and drops with
// aliasing): an alias of an alias stands for the same original. Hidden notes and notes that
// cannot be aliased are left out.

#include "editing/BundleMakeAction.h"

namespace plx {

class BundleAliasAction : public BundleMakeAction {
public:
    // In place: each alias follows its original, at its original's position plus 0.5, 0.5.
    explicit BundleAliasAction(NodeVector const& notes);
    // Into `parent` after `elder`.
    BundleAliasAction(Node* dragged, NodeVector const& notes, Node* parent, Node* elder);
    // Dropped at (x, y): done at once.
    BundleAliasAction(Node* dragged, NodeVector const& notes, Node* parent, double x, double y);

    std::unique_ptr<LAction> Clone() const override;

protected:
    bool Skips(Node const* note, Node const* target) const override;
    Making MakeFor(Node* original, Node const* target) override;
    SPoint PlaceBeside(Node* original, Node* made) const override;
    double Nudge() const override { return 0.5; }
    bool DraggedFollowsGivenElder() const override { return false; }
};

}  // namespace plx
