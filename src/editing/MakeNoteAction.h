#pragma once

// Notes made from settings records: agents, adornments, notes and separators. The first Redo
// makes the note and keeps it; Undo hides it (selecting the elder, when there is one) and a later
// Redo puts the same note back in its place. Copies share the note made, so no copy makes a
// second one. The actor is told of the note on each Redo, asked to edit its name on the first only.
//
// A note put back re-enters its container without the move hooks: its container's actions ran
// when it was made.

#include <memory>

#include "attributes/AdornmentSpec.h"
#include "attributes/AgentSpec.h"
#include "attributes/NodeSpec.h"
#include "editing/KeptValue.h"
#include "editing/LAction.h"
#include "editing/PlxActor.h"

namespace plx {

class MakeAgentAction : public NodeAction {
public:
    MakeAgentAction(AgentSpec const& spec, Node* parent, Node* elder, double x, double y,
                    PlxActorRef actor);

    std::unique_ptr<LAction> Clone() const override;

    Node* MadeAgent() const { return agent_; }

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    Node* agent_ = nullptr;
    AgentSpec spec_;
    Node* parent_;
    Node* elder_;
    double x_;
    double y_;
    bool editName_ = true;
    PlxActorRef actor_;
};

class MakeAdornmentAction : public NodeAction {
public:
    // The elder given is not used: the adornment goes before the container's first adornment,
    // or last when it has none.
    MakeAdornmentAction(AdornmentSpec const& spec, Node* parent, Node* elder, double x, double y,
                        PlxActorRef actor);

    std::unique_ptr<LAction> Clone() const override;

    // The first child of the parent that is an adornment; null without one.
    virtual Node* FirstAdornmentIn(Node const* parent) const;
    Node* Elder() const { return elder_; }

protected:
    void RedoSelf() override;
    void UndoSelf() override;

private:
    AdornmentSpec spec_;
    Node* parent_;
    Node* elder_ = nullptr;
    double x_;
    double y_;
    double width_;
    double height_;
    bool editName_ = true;
    PlxActorRef actor_;
};

class MakeNoteAction : public NodeAction {
public:
    MakeNoteAction(NodeSpec const& spec, Node* parent, Node* elder, double x, double y);

    std::unique_ptr<LAction> Clone() const override;

    // Makes the note into `node_`: a note with a prototype takes the prototype's size.
    virtual void CreateNode();

protected:
    void RedoSelf() override;
    void UndoSelf() override;

    NodeSpec spec_;
    Node* parent_;
    Node* elder_;
    double x_;
    double y_;
};

// A separator at (0, 0) after the elder.
class MakeSeparatorAction : public MakeNoteAction {
public:
    MakeSeparatorAction(NodeSpec const& spec, Node* parent, Node* elder);

    std::unique_ptr<LAction> Clone() const override;
    void CreateNode() override;
};

// The modifying actions read the note's settings when built, write the new ones on Redo and the
// old ones on Undo, each followed by the notice its kind of note needs. Settings read a value the
// note inherits as a setting like any other, and some are written as the note's own whatever it
// held: undo gives the note back the very values it held itself, so what it inherited it inherits
// again.
template <class Spec>
class ModifySpecAction : public NodeAction {
public:
    ModifySpecAction(Node* note, Spec const& spec)
        : NodeAction(note, false),
          oldSpec_(note),
          newSpec_(spec),
          oldValues_(KeptOwnValues::Of(node_)) {}

protected:
    void RedoSelf() override { Write(newSpec_); }
    void UndoSelf() override {
        Write(oldSpec_);
        oldValues_.RestoreTo(node_);
    }
    // After the settings were written into the note.
    virtual void Written() {}

private:
    void Write(Spec const& spec) {
        if (!node_) return;
        spec.Set(node_);
        Written();
    }

    Spec oldSpec_;
    Spec newSpec_;
    KeptOwnValues oldValues_;
};

// Brings the document's agents up to date after each write.
class ModifyAgentAction : public ModifySpecAction<AgentSpec> {
public:
    using ModifySpecAction::ModifySpecAction;
    std::unique_ptr<LAction> Clone() const override;

protected:
    void Written() override;
};

class ModifyAdornmentAction : public ModifySpecAction<AdornmentSpec> {
public:
    using ModifySpecAction::ModifySpecAction;
    std::unique_ptr<LAction> Clone() const override;
};

// Tells the note that it changed after each write.
class ModifyNoteAction : public ModifySpecAction<NodeSpec> {
public:
    using ModifySpecAction::ModifySpecAction;
    std::unique_ptr<LAction> Clone() const override;

protected:
    void Written() override;
};

}  // namespace plx
