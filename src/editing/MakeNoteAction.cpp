/*
 * Creates agents, adornments, notes and separators from settings records, and rewrites the
 * settings of existing ones. The creating actions branch on their pointer to the made note: while
 * it is null a redo creates, afterwards a redo goes through PutBack, and undo goes through
 * TakeBack, which hides the note and keeps the pointer. That pointer has to survive copying, which
 * the copy made in each Clone sees to. The modifying actions inherit their reading and writing
 * from a template and add here just the notice sent after a write.
 */
#include "editing/MakeNoteAction.h"

#include "model/ChangeFacet.h"
#include "model/Node.h"
#include "model/NodeActions.h"
#include "model/NodeMaker.h"
#include "model/NodePosition.h"
#include "model/StChanges.h"

namespace plx {

namespace {

// The made note takes its place again, shown and selected.
void PutBack(Node* note, Node* parent, Node* elder, double x, double y) {
    // Placed while still hidden, so the note already has its parent, elder and position when it
    // shows and is selected.
    NodePosition(note).Enter(parent, elder, x, y);
    note->Hide(false);
    note->Select();
}

// Undo of a creation: the elder becomes the selection and the note goes.
void TakeBack(Node* note, Node* elder) {
    if (elder) elder->Select();
    if (note) note->Hide(true);
}

}  // namespace

// The base holds the original of the parent, whereas parent_ keeps the very note given; creation
// and PutBack use parent_.
MakeAgentAction::MakeAgentAction(AgentSpec const& spec, Node* parent, Node* elder, double x,
                                 double y, PlxActorRef actor)
    : NodeAction(parent, false),
      spec_(spec),
      parent_(parent),
      elder_(elder),
      x_(x),
      y_(y),
      actor_(std::move(actor)) {}

std::unique_ptr<LAction> MakeAgentAction::Clone() const {
    return std::make_unique<MakeAgentAction>(*this);
}

void MakeAgentAction::RedoSelf() {
    if (!parent_) return;
    if (!agent_) {
        agent_ = NodeMaker(parent_).MakeAgent(spec_.name, parent_, elder_, x_, y_, true);
        // A failed creation leaves agent_ null: the actor is not told, editName_ stays true, and a
        // later redo tries to create again.
        if (!agent_) return;
        spec_.Set(agent_);
    } else {
        PutBack(agent_, parent_, elder_, x_, y_);
    }
    if (auto actor = actor_.lock()) actor->DidCreate(agent_, editName_);
    editName_ = false;
}

void MakeAgentAction::UndoSelf() { TakeBack(agent_, elder_); }

MakeAdornmentAction::MakeAdornmentAction(AdornmentSpec const& spec, Node* parent, Node*, double x,
                                         double y, PlxActorRef actor)
    : NodeAction(nullptr, false),
      spec_(spec),
      parent_(parent),
      x_(x),
      y_(y),
      width_(spec.width),
      height_(spec.height),
      actor_(std::move(actor)) {
    // The elder is settled once, at construction. With children A, B and an adornment C it is B,
    // so the new adornment lands between B and C; with A and B alone it is B again, the last
    // child.
    if (Node* first = FirstAdornmentIn(parent))
        elder_ = first->ElderBrother();
    else if (parent)
        elder_ = parent->YoungestSon();
}

std::unique_ptr<LAction> MakeAdornmentAction::Clone() const {
    return std::make_unique<MakeAdornmentAction>(*this);
}

Node* MakeAdornmentAction::FirstAdornmentIn(Node const* parent) const {
    if (!parent) return nullptr;
    for (Node* child = parent->Son(); child; child = child->Brother())
        if (child->IsAdornment()) return child;
    return nullptr;
}

void MakeAdornmentAction::RedoSelf() {
    if (!parent_) return;
    StChanges batch(parent_);
    if (!node_) {
        node_ = NodeMaker(parent_).MakeAdornment(spec_.name, parent_, elder_, x_, y_, true);
        if (!node_) return;
        node_->Select();
        // The size from the settings is written at creation only; an adornment put back is not
        // resized.
        node_->SetDouble("Width", width_);
        node_->SetDouble("Height", height_);
        node_->Changed(kChangedShape);
    } else {
        PutBack(node_, parent_, elder_, x_, y_);
    }
    if (auto actor = actor_.lock()) actor->DidCreate(node_, editName_);
    editName_ = false;
}

void MakeAdornmentAction::UndoSelf() { TakeBack(node_, elder_); }

MakeNoteAction::MakeNoteAction(NodeSpec const& spec, Node* parent, Node* elder, double x, double y)
    : NodeAction(nullptr, false), spec_(spec), parent_(parent), elder_(elder), x_(x), y_(y) {}

std::unique_ptr<LAction> MakeNoteAction::Clone() const {
    return std::make_unique<MakeNoteAction>(*this);
}

void MakeNoteAction::CreateNode() {
    node_ = Node::Create(spec_, parent_, elder_, x_, y_);
    if (!node_) return;
    if (Node* prototype = node_->GetPrototype()) {
        node_->SetDouble("Height", prototype->GetDouble("Height"));
        node_->SetDouble("Width", prototype->GetDouble("Width"));
    }
}

void MakeNoteAction::RedoSelf() {
    if (!parent_) return;
    StChanges batch(parent_);
    if (!node_) {
        // A virtual call, so a separator is made by its own CreateNode yet selected, announced and
        // put back by the code here.
        CreateNode();
        if (!node_) return;
        node_->Select();
        node_->Changed(kChangedShape);
    } else {
        PutBack(node_, parent_, elder_, x_, y_);
    }
}

void MakeNoteAction::UndoSelf() { TakeBack(node_, elder_); }

MakeSeparatorAction::MakeSeparatorAction(NodeSpec const& spec, Node* parent, Node* elder)
    : MakeNoteAction(spec, parent, elder, 0, 0) {}

std::unique_ptr<LAction> MakeSeparatorAction::Clone() const {
    return std::make_unique<MakeSeparatorAction>(*this);
}

// Replaces the base version entirely, so a separator does not take its prototype's size.
void MakeSeparatorAction::CreateNode() {
    node_ = Node::Create(spec_, parent_, elder_, 0, 0);
    if (node_) node_->SetBoolean("Separator", true);
}

std::unique_ptr<LAction> ModifyAgentAction::Clone() const {
    return std::make_unique<ModifyAgentAction>(*this);
}

// Write calls this after it has checked node_, so no null check is needed here.
void ModifyAgentAction::Written() { NodeActions(node_).UpdateAgentsNow(); }

std::unique_ptr<LAction> ModifyAdornmentAction::Clone() const {
    return std::make_unique<ModifyAdornmentAction>(*this);
}

std::unique_ptr<LAction> ModifyNoteAction::Clone() const {
    return std::make_unique<ModifyNoteAction>(*this);
}

void ModifyNoteAction::Written() { node_->Changed(kChangedNode); }

}  // namespace plx
