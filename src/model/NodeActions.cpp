/*
 * Runs the actions that concern one note: those its container and the adornments under it apply to
 * it, its own rule and edict, the sweep that moves sons onto or off query adornments, and the
 * sorting of its sons. Action code runs through Action with a MatchList, which carries the context
 * and the current adornment from one step to the next. A step that concerns a son builds a
 * NodeActions for that son, so MoveOnto and MoveOff speak of note_ as the note being moved.
 * RunSmartAdornments depends on NoSmartAdornments having just filled the two member lists it
 * walks.
 */
#include "model/NodeActions.h"

#include <exception>
#include <string>

#include "action/Action.h"
#include "action/LogicalResult.h"
#include "action/MatchList.h"
#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "document/PlxDocument.h"
#include "model/ActionContext.h"
#include "model/AdornmentList.h"
#include "model/AttributeValueComparator.h"
#include "model/ChangeFacet.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/Node.h"
#include "model/NodeCollections.h"
#include "model/NodePosition.h"
#include "platform/core/Log.h"

namespace plx {

uint32_t NodeActions::ChildCount() const { return note_->ChildCount(); }
uint32_t NodeActions::DescendantCount() const { return note_->Descendants(); }

void NodeActions::OnAdd(Node* container) {
    MatchList matches;
    OnAdd(container, matches);
}

// The container may be the note's father or, by way of OnAdornment, an adornment the note has
// reached. A note that is itself an adornment triggers nothing in either case.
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
    // Every note made or placed comes here: a container without adornments answers at once,
    // before the questions about drags and the action context.
    Node* const father = Father();
    if (!father || father->AdornmentSons().empty()) return;
    if (note_->IsBeingDragged() || ActionsAreInhibited()) return;
    for (Node* adornment : AdornmentList(note_).OnAdornments()) {
        // Adornments the note was on before the move do not fire again. With previous holding A
        // and the note now on A and B, just B's action runs.
        if (previous.HasNode(adornment)) continue;
        // A fresh list for each adornment keeps one action's matches out of the next.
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
    ActionContext const* context = CurrentContext();
    // Having no document counts as inhibited; having a document but no current context does not.
    return !GetHypertext() || (context && context->Inhibited());
}

NodeVector NodeActions::DraggedNodes() const {
    ActionContext const* context = CurrentContext();
    return context ? context->IsDragging() : NodeVector();
}

void NodeActions::AddChange(ChangeFacet facets) { note_->AddChange(facets); }

void NodeActions::AddChangeAsync(ChangeFacet facets) { note_->AddChangeAsync(facets); }

Action* NodeActions::GetAction(std::string const& name) const { return note_->GetAction(name); }

Action* NodeActions::GetAction(Attribute const* attribute) const {
    return note_->GetAction(attribute);
}

std::string NodeActions::Evaluate(std::string const& expression, bool caseSensitive) {
    MatchList matches;
    matches.CurrentContext(CurrentContext());
    return Evaluate(expression, matches, caseSensitive);
}

std::string NodeActions::Evaluate(std::string const& expression, MatchList& matches,
                                  bool caseSensitive) {
    // Unlike the overload above, this one leaves the context to the caller: matches is used as
    // handed in.
    return Action::Evaluate(note_, expression, matches, caseSensitive);
}

std::string NodeActions::EvaluateFor(std::string const& expression, Node const* that) {
    return note_->EvaluateActionFor(expression, that);
}

void NodeActions::Do(std::string const& actionText) {
    MatchList matches;
    matches.CurrentContext(CurrentContext());
    Action::Do(note_, matches, actionText);
}

void NodeActions::Do() {
    if (Invalid()) return;
    HypertextFacade(note_).DoNode(note_);
}

// --- Smart adornments ---

NodeVector NodeActions::SmartAdornments() const { return AdornmentList(note_).SmartAdornments(); }

NodeVector NodeActions::MovableChildren() const {
    NodeVector movable;
    for (Node* child = note_->Son(); child; child = child->Brother())
        if (!child->IsAdornment() && !child->IsSeparator() && !child->IsLocked())
            movable.push_back(child);
    return movable;
}

// Answers true when there is nothing to do and, as a side effect, refills both lists. They are
// cleared first, so an early return leaves no notes from a previous run behind.
bool NodeActions::NoSmartAdornments() {
    smartAdornments_.clear();
    movableChildren_.clear();
    if (Invalid() || !note_->HasChildren()) return true;
    smartAdornments_ = SmartAdornments();
    if (smartAdornments_.empty()) return true;
    movableChildren_ = MovableChildren();
    return movableChildren_.empty();
}

void NodeActions::RunSmartAdornments() {
    if (NoSmartAdornments()) return;
    // The offset runs on across all sons and adornments, so that notes moved off do not land on
    // one spot. With adornments A and B, a first son that matches just A leaves it at 1; a second
    // that matches neither is moved off with 1 and then 2, leaving 3.
    int offset = 0;
    for (Node* child : movableChildren_) {
        if (child->IsAdornment()) continue;
        for (Node* adornment : smartAdornments_) offset = MoveIfRequired(child, adornment, offset);
    }
    for (Node* adornment : smartAdornments_) adornment->Cleanup(false);
}

int NodeActions::MoveIfRequired(Node* note, Node* adornment, int offset) {
    MatchList matches;
    matches.CurrentAdornment(adornment);
    if (SatisfiesQuery(note, matches, adornment)) {
        // The list the query was evaluated with goes on to the adornment's action, so whatever the
        // query left in it is there for the action.
        NodeActions(note).MoveOnto(adornment, matches);
        return offset;
    }
    NodeActions(note).MoveOff(adornment, offset);
    // Grows even when MoveOff found the note elsewhere and did nothing.
    return offset + 1;
}

bool NodeActions::SatisfiesQuery(Node* note, MatchList& matches, Node* adornment) {
    std::string const query = adornment->GetString("AgentQuery");
    // An adornment without a query attracts nothing, rather than everything.
    if (query.empty()) return false;
    bool const caseSensitive = adornment->GetBoolean("AgentCaseSensitive");
    try {
        return !LogicalResult(Action::Evaluate(note, query, matches, caseSensitive)).IsFalse();
    } catch (std::exception const& error) {
        // A query the language cannot finish (a regular expression too complex, an action that
        // removed itself) matches nothing; anything stranger is not ours to hide.
        platform::Log::Write(platform::Log::Level::Warning,
                             "Adornment query failed: " + std::string(error.what()));
        return false;
    }
}

void NodeActions::MoveOnto(Node* adornment, MatchList& matches) {
    // A note already on the adornment keeps its place, and the adornment's action does not run
    // again on each sweep.
    if (Invalid() || AdornmentList(note_).OnAdornment(adornment)) return;
    double x = 0, y = 0;
    NodePosition(adornment).GetPosition(x, y);
    note_->SetDouble("Xpos", x);
    note_->SetDouble("Ypos", y);
    matches.CurrentAdornment(adornment);
    OnAdornment(adornment, matches);
}

void NodeActions::MoveOff(Node* adornment, int offset) {
    if (Invalid() || !AdornmentList(note_).OnAdornment(adornment)) return;
    double x = 0, y = 0;
    NodePosition(adornment).GetPosition(x, y);
    // Puts the note half a unit past the adornment's right edge, stepped diagonally by the offset.
    // For an adornment at (2, 3) of width 4 and offset 3, d is 0.3 and the note goes to (6.8,
    // 3.3).
    double const d = offset * 0.1;
    note_->SetDouble("Xpos", x + adornment->GetDouble("Width") + 0.5 + d);
    note_->SetDouble("Ypos", y + d);
    // The new place may lie on another adornment, smart or not; the note is then moved past that
    // one too, and so on until it lies on none.
    NodeVector const under = AdornmentList(note_).OnAdornments();
    if (!under.empty()) MoveOff(under.front(), 0);
}

// --- Rules and edicts ---

void NodeActions::RunAction(char const* name, char const* disabled, bool prepare) {
    if (Invalid() || note_->GetBoolean(disabled)) return;
    Action* action = GetAction(name);
    if (!action) return;
    MatchList matches;
    matches.CurrentContext(CurrentContext());
    // The note is both the one acted on and the action's "that".
    matches.CurrentThat(note_);
    if (prepare) note_->PrepareContext(matches);
    action->Apply(note_, matches);
}

void NodeActions::RunRule() { RunAction("Rule", "RuleDisabled", true); }
void NodeActions::PerformEdict() { RunAction("Edict", "EdictDisabled", false); }
// Asks for the effective text, which may be inherited, and ignores "EdictDisabled": a disabled
// edict still counts as one.
bool NodeActions::HasEdict() const { return Valid() && !note_->GetString("Edict").empty(); }

void NodeActions::UpdateAgentsNow() {
    if (Hypertext* document = note_->GetHypertext()) document->UpdateAgentsNow();
}

bool NodeActions::IsTesting() const { return !GetDocument(); }

void NodeActions::SuspendAgents() {
    if (Invalid()) return;
    HypertextFacade(note_).OnAgentQueueWithTimeout(0.1, [] {});
    if (auto document = GetDocument()) document->SuspendAgents();
}

void NodeActions::ResumeAgents() {
    if (Invalid()) return;
    if (auto document = GetDocument()) document->ResumeAgents();
}

// --- Sorting ---

bool NodeActions::CanSort() const {
    if (Invalid()) return false;
    Attribute const* sortBy = note_->SortAttribute();
    return sortBy && sortBy->IsValid();
}

bool NodeActions::NeedsSort() const {
    return Valid() && note_->HasChildren() && ChildCount() >= 2 && CanSort();
}

std::unique_ptr<AttributeValueComparator> NodeActions::Comparator() const {
    std::string const also = note_->GetString("SortAlso");
    Attribute* second = also.empty() ? nullptr : AttributeInfo(note_).GetAttribute(also);
    // An invalid second attribute is dropped, so the sort falls back to the first alone.
    if (second && !second->IsValid()) second = nullptr;
    auto const direction = [this](char const* name) {
        return note_->GetBoolean(name) ? AttributeValueComparator::Direction::kBackward
                                       : AttributeValueComparator::Direction::kForward;
    };
    return std::make_unique<AttributeValueComparator>(
        const_cast<Attribute*>(note_->SortAttribute()), second, direction("SortBackward"),
        direction("SortBackwardAlso"), note_->GetString("SortTransform"),
        note_->GetString("SortAlsoTransform"));
}

void NodeActions::DoSortNow() {
    if (!NeedsSort()) return;
    // The order before is kept for comparison: a sort that leaves the sons as they were reports no
    // change.
    NodeVector const before = NodeCollections(note_).Children();
    note_->SortChildren(TreeComparator(Comparator()));
    if (NodeCollections(note_).Children() != before) AddChange(kChangedChildren);
}

void NodeActions::SortNow() {
    if (Invalid() || !note_->Son() || !note_->Son()->Brother() || !NeedsSort()) return;
    if (IsClosing()) return;
    if (IsTesting()) {
        DoSortNow();
        return;
    }
    // The work captures the note, not this object, and builds its own NodeActions, so it does not
    // depend on this one still existing when it runs. Closing is asked again inside because it may
    // have begun since the test above.
    Node* note = note_;
    WithAgentsSuspendedNoTimeout([note] {
        NodeActions actions(note);
        if (!actions.IsClosing()) actions.DoSortNow();
    });
}

// Gathers the adornments behind the other sons, in the order Adornments() lists them. Going
// backwards, each is placed right after cursor, the youngest son not yet settled. Sons A1 n1 A2 n2
// become A1 n1 n2 A2, then n1 n2 A1 A2.
void NodeActions::SortAdornments() {
    if (Invalid()) return;
    NodeVector const adornments = NodeCollections(note_).Adornments();
    if (adornments.empty()) return;
    Node* cursor = note_->YoungestSon();
    for (auto it = adornments.rbegin(); it != adornments.rend(); ++it) {
        Node* adornment = *it;
        // Already in its final place: the cursor steps to the elder brother, and the next
        // adornment goes in front of this one.
        if (adornment == cursor) {
            cursor = cursor->ElderBrother();
            continue;
        }
        // The position is read and handed back so that the move changes the order among the sons,
        // not the place on the map.
        double const x = adornment->GetDouble("Xpos");
        double const y = adornment->GetDouble("Ypos");
        NodePosition(adornment).DoMoveToInternal(note_, cursor, x, y);
    }
}

platform::OperationQueue* NodeActions::SortQueue() const {
    return Invalid() ? nullptr : GetHypertext()->SortQueue();
}

}  // namespace plx
