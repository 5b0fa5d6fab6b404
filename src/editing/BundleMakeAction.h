#pragma once

// What copying and aliasing several notes share: the made notes are made, placed and selected
// while the action is built; performing it the first time only confirms that, undo hides the made
// notes and selects the originals again, and redo shows each made note again at its remembered
// container, elder sibling and position and selects them.
//
// Each made note remembers its own container, so notes copied or aliased in place from several
// containers go back, on redo, each beside its own original.

#include <memory>

#include "graphics/SPoint.h"
#include "editing/MultipleMoveAction.h"

namespace plx {

class BundleMakeAction : public MultipleMoveAction {
public:
    NodeVector const& Made() const { return made_; }
    // The container of the last made note (the one given, for a drop or an elder form).
    Node* Target() const { return target_; }

    void StartDo() override;
    void StartUndo() override;

protected:
    explicit BundleMakeAction(NodeVector const& notes) : MultipleMoveAction(notes) {}

    // In place (no parent: each made note follows its original) or into `parent` after `elder`.
    void Init(Node* parent, Node* elder);
    // Dropped at (x, y): the dragged note's copy lands there, the others at the same offset from
    // their originals, in one run after `elder`. Counts as done at once.
    void InitDragDuplicate(Node* parent, Node* elder, double x, double y);

    // The note is left out when made into the target.
    virtual bool Skips(Node const* note, Node const* target) const = 0;
    // A new note for the original: `owned` holds it while it is out of the tree; a note made
    // straight into the tree (beside its original) comes with `owned` empty.
    struct Making {
        Node* note = nullptr;
        std::unique_ptr<Node> owned;
    };
    // Nothing (a null note) when none can be made.
    virtual Making MakeFor(Node* original, Node const* target) = 0;
    // Where the made note goes in an in-place or elder form when not placed near its new siblings.
    virtual SPoint PlaceBeside(Node* original, Node* made) const = 0;
    // Added to x and y of a position chosen by Init.
    virtual double Nudge() const = 0;
    // The dragged note's copy follows the elder given to Init rather than the previous made note.
    virtual bool DraggedFollowsGivenElder() const = 0;
    // After a redo has put the made notes back.
    virtual void DidPutBack() {}

    int count_ = 0;
    NodeVector made_;
    Node* target_ = nullptr;
    Places targets_;
    Places elders_;
    Coordinates xs_;
    Coordinates ys_;
    bool fresh_ = false;

private:
    // Places the made note, remembers its place and selects it; false when it could not enter
    // the target.
    bool Place(Making made, Node* target, Node* elder, SPoint const& at);
};

}  // namespace plx
