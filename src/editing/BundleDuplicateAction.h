#pragma once

// Copies several notes as one undoable step (the map's Duplicate, and drops with copying): each
// copy carries its original's values, text, outbound links and prototype, not its children.
// Into an agent only adornments are copied.

#include "editing/BundleMakeAction.h"
#include "editing/PrototypeMarks.h"

namespace plx {

class BundleDuplicateAction : public BundleMakeAction {
public:
    // In place: each copy follows its original, at a free spot beside it.
    explicit BundleDuplicateAction(NodeVector const& notes);
    // Into `parent` after `elder`.
    BundleDuplicateAction(Node* dragged, NodeVector const& notes, Node* parent, Node* elder);
    // Dropped at (x, y): done at once.
    BundleDuplicateAction(Node* dragged, NodeVector const& notes, Node* parent, double x, double y);

    std::unique_ptr<LAction> Clone() const override;

    // A spot beside the original where no sibling overlaps.
    virtual SPoint FindAGoodPlace(Node* original, Node* copy) const;

    void StartUndo() override;

protected:
    bool Skips(Node const* note, Node const* target) const override;
    Making MakeFor(Node* original, Node const* target) override;
    SPoint PlaceBeside(Node* original, Node* made) const override {
        return FindAGoodPlace(original, made);
    }
    double Nudge() const override { return 0; }
    bool DraggedFollowsGivenElder() const override { return true; }
    void DidPutBack() override;

private:
    // The prototypes that giving the copies their prototypes marked as prototypes.
    PrototypeMarks marks_;
};

}  // namespace plx
