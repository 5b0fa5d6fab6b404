/*
 * Creates, moves and renames notes as undoable edits. Each action gathers its notes, elders and
 * old state in its constructor, and Redo and Undo replay what was stored; a creation without a
 * position is the exception, fixing its place on the first Redo. Undoing a creation hides the note
 * instead of removing it, so Redo brings back the same object. Nothing here deletes a note.
 */
#include "editing/NodeCreateAction.h"

#include "model/Node.h"
#include "model/NodeMaker.h"
#include "model/NodePosition.h"
#include "model/NodeSelection.h"
#include "model/StChanges.h"

namespace plx {

NodeCreateAction::NodeCreateAction(std::string const& name, Node* parent, Node* elder,
                                   PlxActorRef actor)
    : NodeAction(nullptr, false),
      parent_(parent),
      elder_(elder),
      hasPosition_(false),
      name_(name),
      actor_(std::move(actor)) {
    Make(0, 0);
}

// FindNodeNear runs while members are still being initialised: it reads only its arguments, and a
// virtual call made here reaches this class's version, not an override.
NodeCreateAction::NodeCreateAction(std::string const& name, Node* parent, double x, double y,
                                   PlxActorRef actor)
    : NodeAction(nullptr, false),
      parent_(parent),
      elder_(FindNodeNear(parent, x, y)),
      hasPosition_(true),
      x_(x),
      y_(y),
      name_(name),
      actor_(std::move(actor)) {
    Make(x, y);
}

NodeCreateAction::NodeCreateAction(std::string const& name, Node* parent, Node* elder, double x,
                                   double y, PlxActorRef actor)
    : NodeAction(nullptr, false),
      parent_(parent),
      elder_(elder),
      hasPosition_(true),
      x_(x),
      y_(y),
      name_(name),
      actor_(std::move(actor)) {
    // The note is made clear of its siblings; Redo puts it at the point asked for.
    SPoint point(x, y);
    if (parent && parent->Son()) NodePosition(parent->Son()).AvoidCollision(parent, point);
    Make(point.x, point.y);
}

// The maker runs the container's on-add and the adornments' actions; nothing here runs them
// again, nor does Redo or Undo.
void NodeCreateAction::Make(double x, double y) {
    // With no parent, or when the maker answers null, created_ stays empty, and Redo and Undo have
    // nothing to show or hide until a note is supplied.
    if (!parent_) return;
    node_ = NodeMaker(parent_).Make(name_, parent_, elder_, x, y);
    if (!node_) return;
    node_->Hide(true);
    created_ = NodeVector();
    created_.push_back(node_);
}

std::unique_ptr<LAction> NodeCreateAction::Clone() const {
    // The copy constructor does not call Make, so the copy points to the same note and no second
    // one appears.
    return std::make_unique<NodeCreateAction>(*this);
}

// Replaces the whole list, so Redo and Undo then act on this note alone; a null entry is skipped
// by both.
void NodeCreateAction::CreatedNode(Node* note) {
    node_ = note;
    created_ = NodeVector();
    created_.push_back(note);
}

Node* NodeCreateAction::FindNodeNear(Node const* parent, double x, double y) const {
    if (!parent) return nullptr;
    Node* nearest = nullptr;
    // Squared distances order the same as real ones, so no root is taken. For the point (5, 5), a
    // note at (2, 4) sized 4 by 2 has its centre at (4, 5) and scores 1.
    double best = 1e30;
    for (Node* child = parent->Son(); child; child = child->Brother()) {
        if (child->IsAdornment() || child->IsSeparator()) continue;
        double const dx = child->GetDouble("Xpos") + 0.5 * child->GetDouble("Width") - x;
        double const dy = child->GetDouble("Ypos") + 0.5 * child->GetDouble("Height") - y;
        double const distance = dx * dx + dy * dy;
        if (distance < best) {
            best = distance;
            nearest = child;
        }
    }
    return nearest;
}

// Placing a made note is its entry, not a move: the container's actions ran when it was made.
void NodeCreateAction::RedoSelf() {
    if (created_.empty() && node_) created_.push_back(node_);
    StChanges batch(parent_);
    double offset = 0;
    // The row reads in outline order too: each note after the one before it.
    Node* after = elder_;
    // With x_ at 10 and widths 3 and 2, the first note stands at 10, the second at 13.5 and a
    // third at 16.
    for (Node* note : created_) {
        if (!note) continue;
        // Worked out for the first note only and then kept, so later Redos use the same place even
        // if the siblings have moved since.
        if (!hasPosition_) {
            Node* next = elder_ ? elder_->Brother() : (parent_ ? parent_->Son() : nullptr);
            SPoint point(x_, y_);
            NodePosition(note).CalculateMapPosition(parent_, elder_, next, point);
            x_ = point.x;
            y_ = point.y;
            hasPosition_ = true;
        }
        double const width = note->GetDouble("Width");
        NodePosition(note).Enter(parent_, after, x_ + offset, y_);
        after = note;
        offset += width + 0.5;
        note->Hide(false);
        // The actor may be gone by now, and then nobody is told. In a row only the first note
        // carries the request to edit its name.
        if (auto actor = actor_.lock()) actor->DidCreate(note, editName_);
        editName_ = false;
    }
}

void NodeCreateAction::UndoSelf() {
    if (created_.empty() && node_) created_.push_back(node_);
    for (Node* note : created_)
        if (note) note->Hide(true);
    if (elder_) NodeSelection(elder_).Select();
}

NodeMoveAction::NodeMoveAction(Node* note, Node* newParent, Node* newElder)
    : NodeAction(nullptr, false) {
    RememberOld(note, newParent);
    newElder_ = newElder;
    newX_ = oldX_;
    newY_ = oldY_;
    if (!note) return;
    Node* elder = newElder && newElder == note ? newElder->ElderBrother() : newElder;
    Node* next = elder ? elder->Brother() : (newParent ? newParent->Son() : nullptr);
    // Matters when a first child is moved to the front of its own parent: with children A and B,
    // moving A finds A itself as next, and B is taken instead.
    if (next == note) next = note->Brother();
    // The old coordinates set above stay, so such a note does not jump on the map.
    if (elder && note->ElderBrother() == elder) return;  // already in place
    SPoint point(oldX_, oldY_);
    NodePosition(note).CalculateMapPosition(newParent, elder, next, point);
    newX_ = point.x;
    newY_ = point.y;
}

NodeMoveAction::NodeMoveAction(Node* note, Node* newParent, double x, double y)
    : NodeAction(nullptr, false) {
    RememberOld(note, newParent);
    newX_ = x;
    newY_ = y;
    newElder_ = newParent ? NodePosition(newParent).PreceedsInMap(note, x, y) : nullptr;
}

// Must run before the note moves, since Undo relies on the parent, elder and position read here. A
// null note leaves node_ null, which turns Redo and Undo into no-ops.
void NodeMoveAction::RememberOld(Node* note, Node* newParent) {
    node_ = note;
    newParent_ = newParent;
    if (!note) return;
    oldParent_ = note->Father();
    oldElder_ = note->ElderBrother();
    wasHidden_ = note->IsHidden();
    NodePosition(note).GetPosition(oldX_, oldY_);
}

std::unique_ptr<LAction> NodeMoveAction::Clone() const {
    return std::make_unique<NodeMoveAction>(*this);
}

void NodeMoveAction::RedoSelf() {
    if (!node_) return;
    NodePosition(node_).DoMoveToInternal(newParent_, newElder_, newX_, newY_);
    // A note hidden before the move is shown by Redo, and Undo for it is just hiding it again.
    if (wasHidden_) node_->Hide(false);
}

void NodeMoveAction::UndoSelf() {
    if (!node_) return;
    // Going back is no arrival: the old container's actions do not run again.
    if (wasHidden_)
        node_->Hide(true);
    else
        NodePosition(node_).Enter(oldParent_, oldElder_, oldX_, oldY_);
}

// The old name is read now, not at Redo, so Undo returns to the name held when the action was
// built.
RenameAction::RenameAction(Node* note, std::string const& newName)
    : NodeAction(nullptr, false), newName_(newName) {
    node_ = note;
    if (note) oldName_ = note->Name();
}

std::unique_ptr<LAction> RenameAction::Clone() const {
    return std::make_unique<RenameAction>(*this);
}

void RenameAction::RedoSelf() {
    if (node_) node_->SetName(newName_);
}

void RenameAction::UndoSelf() {
    if (node_) node_->SetName(oldName_);
}

}  // namespace plx
