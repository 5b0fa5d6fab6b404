#include "model/NodeActions.h"

#include "action/Action.h"
#include "action/MatchList.h"
#include "model/AdornmentList.h"
#include "model/Hypertext.h"
#include "model/Node.h"

namespace plx {

uint32_t NodeActions::ChildCount() const { return note_->ChildCount(); }
uint32_t NodeActions::DescendantCount() const { return note_->Descendants(); }

void NodeActions::OnAdd(Node* container) {
    MatchList matches;
    OnAdd(container, matches);
}

void NodeActions::OnAdd(Node* container, MatchList& matches) {
    if (!container || Invalid() || note_->IsAdornment()) return;
    Action* action = container->GetAction("OnAdd");
    if (action) action->Apply(note_, matches);
}

void NodeActions::OnAdornment(Node* adornment, MatchList& matches) {
    matches.CurrentAdornment(adornment);
    // The adornment's own action acts on the note, as a container's would.
    OnAdd(adornment, matches);
}

void NodeActions::OnAdornments(NodeVector const& previous) {
    if (!Father() || note_->IsBeingDragged()) return;
    for (Node* adornment : AdornmentList(note_).OnAdornments()) {
        if (previous.HasNode(adornment)) continue;
        MatchList matches;
        OnAdornment(adornment, matches);
    }
}

void NodeActions::OnAdornments() { OnAdornments(NodeVector()); }

ActionContext const* NodeActions::CurrentContext() const {
    Hypertext* document = GetHypertext();
    return document ? document->CurrentContext() : nullptr;
}

bool NodeActions::ActionsAreInhibited() const {
    // No evaluation context is held yet, so nothing else inhibits actions.
    return GetHypertext() == nullptr;
}

NodeVector NodeActions::DraggedNodes() const {
    // No evaluation context is held yet: nothing is being dragged.
    return NodeVector();
}

void NodeActions::AddChange(unsigned long facets) { note_->AddChange(facets); }

void NodeActions::AddChangeAsync(unsigned long facets) { note_->AddChangeAsync(facets); }

Action* NodeActions::GetAction(std::string const& name) const { return note_->GetAction(name); }

Action* NodeActions::GetAction(Attribute const* attribute) const {
    return note_->GetAction(attribute);
}

}  // namespace plx
