/*
 * Keeps an agent's children as aliases of the notes its query matches. Do drives a pass:
 * PrepareToMatch turns the last results into the previous set and drops them if the query changed,
 * the walk runs Examine on the document's notes, and the differences become aliases hidden, made
 * and at last deleted. Agent owns the parsed query; AgentState owns the sets of originals, the
 * match records and the pending deletions. Results are keyed by original note, not by alias. Steps
 * that change the tree expect the model lock to be held.
 */
#include "action/Agent.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "action/AAValue.h"
#include "action/Action.h"
#include "attributes/Attribute.h"
#include "attributes/Value.h"
#include "graphics/SPoint.h"
#include "foundation/StRaised.h"
#include "model/ChangeFacet.h"
#include "model/Hypertext.h"
#include "model/NodeActions.h"
#include "model/NodeFacade.h"
#include "model/NodeMaker.h"
#include "model/NodePosition.h"
#include "model/StChanges.h"

namespace plx {
namespace {

Agent::ChildCleanup& InstalledCleanup() {
    static Agent::ChildCleanup cleanup;
    return cleanup;
}

Node* OriginalOf(Node* note) {
    Node* original = note ? note->GetOriginal() : nullptr;
    return original ? original : note;
}

// Steps that hide, delete or make notes rely on the document's model lock.
void AssertLocked(Node const* note, char const* what) {
    if (note) note->Lock().AssertHeld(what);
}

bool IsCleanupLayout(std::string const& word) { return word == "grid" || word == "box"; }

}  // namespace

// --- AgentState ---

void AgentState::PrepareToMatch() {
    // current_ stays filled after the copy: RemoveUnwantedNodes and AddNewNodes later edit it into
    // the new result, while previous_ remains for comparison.
    newMatches_.clear();
    records_.clear();
    previous_ = current_;
    IndexPrevious();
}

namespace {

// Where a note falls among the filter's bits (`mask` is their number less one).
uint64_t FilterSlot(Node const* note, uint64_t mask) {
    // Shifting by 3 drops low address bits that alignment tends to keep zero, and the
    // multiplication spreads the rest before higher bits are taken. The mask only works when the
    // number of bits is a power of two.
    auto const address = reinterpret_cast<uintptr_t>(note);
    return ((address >> 3) * 0x9E3779B97F4A7C15ULL >> 20) & mask;
}

}  // namespace

// Must follow every change to previous_, since NowHas reads only the filter and the sorted copy.
// The binary search needs that copy in pointer order, so this relies on NodeSet iterating in that
// order.
void AgentState::IndexPrevious() {
    previousBits_.clear();
    previousSorted_.assign(previous_.begin(), previous_.end());
    if (previous_.empty()) return;
    // At least 32 bits per note keep false hits rare. 200 notes need 6400, so 4096 doubles to 8192
    // bits, stored as 128 words.
    std::size_t bits = 4096;
    while (bits < previous_.size() * 32) bits *= 2;
    previousBits_.assign(bits / 64, 0);
    uint64_t const mask = bits - 1;
    for (Node const* note : previous_) {
        uint64_t const slot = FilterSlot(note, mask);
        previousBits_[slot / 64] |= uint64_t{1} << (slot % 64);
    }
}

// False is certain; true means only that some previous note shares the slot. The mask is rebuilt
// from the stored size: 128 words give 8191.
bool AgentState::MayBePrevious(Node const* note) const {
    if (previousBits_.empty()) return false;
    uint64_t const slot = FilterSlot(note, previousBits_.size() * 64 - 1);
    return (previousBits_[slot / 64] >> (slot % 64)) & 1;
}

bool AgentState::ResultsContain(Node const* note) const {
    Node const* original = note ? note->GetOriginal() : nullptr;
    return records_.count(original ? original : note) != 0;
}

// Expects a record to exist, so PerformActionOn asks ResultsContain first.
MatchList const& AgentState::ResultsFor(Node const* note) const {
    Node const* original = note ? note->GetOriginal() : nullptr;
    return records_.at(original ? original : note);
}

void AgentState::RecordMatches(Node* original, MatchList const& list) {
    records_[original] = list;
    newMatches_.insert(original);
}

void AgentState::WillDelete(Node* alias) { pending_.insert(alias); }

void AgentState::FinalizeDeletions(Agent* agent) {
    AssertLocked(agent, "AgentState::FinalizeDeletions");
    // Taking the set out first lets anything queued during the loop wait for the next call. The
    // clear is needed because a moved-from set has no promised content.
    NodeSet const pending = std::move(pending_);
    pending_.clear();
    // An alias that now has another father and is visible is spared.
    for (Node* alias : pending)
        if (alias->Father() == agent || alias->IsHidden()) DeleteNode(alias);
}

// Removes the alias children and forgets every result, so each match of the new query counts as
// newly found. The aliases are gathered before one is deleted because deletion may unlink the
// siblings the walk follows.
void AgentState::QueryHasChanged(Agent* agent) {
    AssertLocked(agent, "AgentState::QueryHasChanged");
    NodeVector aliases;
    for (Node* child = agent->Son(); child; child = child->Brother())
        if (child->IsAlias()) aliases.push_back(child);
    if (!aliases.empty()) {
        StChanges batch(aliases.front());
        for (Node* alias : aliases) DeleteNode(alias);
    }
    previous_.clear();
    IndexPrevious();
    current_.clear();
    newMatches_.clear();
}

std::size_t AgentState::CountCurrentResults(Agent* agent) const {
    std::size_t count = 0;
    for (Node* child = agent->Son(); child; child = child->Brother())
        if (child->IsAlias()) ++count;
    return count;
}

bool AgentState::ResultsHaveBeenAltered(Agent* agent) const {
    return CountCurrentResults(agent) != current_.size();
}

void AgentState::Reconstruct(Agent* agent) {
    current_.clear();
    for (Node* child = agent->Son(); child; child = child->Brother())
        current_.insert(OriginalOf(child));
    previous_ = current_;
    IndexPrevious();
}

// Asks about the previous pass, not the one under way. The filter turns absent notes away cheaply
// and the binary search settles the rest.
bool AgentState::NowHas(Node const* original) const {
    return MayBePrevious(original) &&
           std::binary_search(previousSorted_.begin(), previousSorted_.end(), original);
}

// Walks previous_ while erasing from current_, so the loop's own set is left intact. Aliases are
// only hidden and queued here; FinalizeDeletions removes them.
void AgentState::RemoveUnwantedNodes(Agent* agent) {
    AssertLocked(agent, "AgentState::RemoveUnwantedNodes");
    for (Node* note : previous_) {
        if (newMatches_.contains(note)) continue;
        RemoveAliasOf(note, agent);
        current_.erase(note);
    }
}

void AgentState::RemoveAliasOf(Node* original, Agent* agent) {
    for (Node* child = agent->Son(); child; child = child->Brother()) {
        if (!child->IsAliasFor(original)) continue;
        child->Hide(true);
        WillDelete(child);
        return;
    }
}

void AgentState::AddNewNodes(Agent* agent) {
    AssertLocked(agent, "AgentState::AddNewNodes");
    Node* elder = nullptr;
    for (Node* note : newMatches_) {
        if (previous_.contains(note)) continue;
        if (Node* alias = Add(note, elder, agent)) elder = alias;
        current_.insert(note);
    }
}

Node* AgentState::Add(Node* original, Node* elder, Agent* agent) {
    SPoint point(0, 0);
    std::string const cleanup = agent->GetString("CleanupAction");
    // The alias takes the original's size, so the free place is measured on the original.
    if (cleanup.empty() || cleanup == "none") NodePosition(original).AvoidCollision(agent, point);
    return NodeMaker(agent).MakeAlias(original, agent, elder, point.x, point.y);
}

// Hides the alias, then leaves the removal to its original. An alias without an original, or that
// is its own, is only hidden.
void AgentState::DeleteNode(Node* alias) {
    if (!alias) return;
    alias->Hide(true);
    Node* original = alias->GetOriginal();
    if (original && original != alias) original->DeletingAlias(alias);
}

// --- Agent ---

void Agent::InstallChildCleanup(ChildCleanup cleanup) { InstalledCleanup() = std::move(cleanup); }

// A made agent belongs to its father (Tree.h); the constructors are private.
Agent* Agent::Create(std::string const& name, Node* parent, Node* elder, double x, double y,
                     bool initialize) {
    Agent* agent = new Agent(name, parent, elder, x, y);
    if (initialize) agent->Initialize();
    agent->NewlyCreated(true);
    return agent;
}

Agent::Agent(std::string const& name, Node* parent, Node* elder, double x, double y)
    : Node(name, parent, elder, x, y), state_(std::make_unique<AgentState>()) {
    InitializeSelf();
}

// The copy gets a new AgentState and no parsed query; it parses its own from its attributes.
Agent::Agent(Agent const& source, unsigned char)
    : Node(source, 1), state_(std::make_unique<AgentState>()) {}

Agent::~Agent() = default;

std::unique_ptr<Node> Agent::Clone(unsigned char) const {
    std::unique_ptr<Agent> copy(new Agent(*this, 1));
    copy->SetDouble("Xpos", GetDouble("Xpos") + 0.5);
    copy->SetDouble("Ypos", GetDouble("Ypos"));
    copy->InitializeSelf();
    return copy;
}

void Agent::InitializeSelf() {
    SetBoolean("Agent", true);
    SetDouble("Width", 3.0);
    SetDouble("Height", 3.0);
    SetBoolean("HTMLExportChildren", false);
    AddChange(kChangedShape);
}

std::string Agent::XMLKind() const { return "agent"; }
bool Agent::IsAgent() const { return true; }

bool Agent::IsActiveAgent() const { return GetDouble("AgentPriority") >= 0; }

bool Agent::AcceptsDrop(Node* note) const {
    if (!note) return true;
    if (GetDouble("AgentPriority") == 0) return true;
    if (note->IsAdornment()) return true;
    return note->Father() == this;
}

Attribute const* Agent::SortAttribute() const {
    Attribute const* sort = GetAttribute(GetString("Sort"));
    if (sort && sort->IsValid()) return sort;
    return GetAttribute("OutlineOrder");
}

bool Agent::Do(bool forced) {
    AssertLocked(this, "Agent::Do");
    // Nothing is updated, so nothing changed (the original answer, true, would report a change
    // on every pass).
    if (ReadOnly()) return false;
    if (GetDouble("AgentPriority") < 0) return false;
    // Must come before the readiness test: when the query is emptied, this step still removes the
    // old aliases, and only then does the missing query end the pass.
    bool changed = PrepareToMatch();
    if (!IsReady()) return false;
    MatchList list;
    list.CurrentContext(CurrentContext());
    NodeFacade const facade(this);
    if (facade.IsClosing()) return false;
    StChanges batch(this);
    Node* root = Root();
    {
        // While raised, walking_ lets Match skip its own readiness and closing checks for each
        // note.
        StRaised walking(walking_);
        for (Node* note = root ? root->Next() : nullptr; note && !facade.IsClosing();
             note = note->Next()) {
            // The next notes' memory, asked for while this one is examined.
            if (Node* next = note->Next()) Node::PrefetchForWalk(next, next->Next());
            list.CurrentAgent(this);
            list.CurrentThat(note);
            if (Examine(note, list)) changed = true;
            list.clear();
        }
    }
    // After an interrupted walk the unexamined notes would look like lost matches and their
    // aliases would be removed, so nothing is applied.
    if (facade.IsClosing()) return false;
    if (changed) {
        // Hidden aliases wait through actions, cleanup and sorting until Finalize deletes them.
        state_->RemoveUnwantedNodes(this);
        state_->AddNewNodes(this);
        PerformActions();
        Cleanup(forced);
        NodeActions(this).SortNow();
        Finalize();
        AddChange(kChangedChildren);
        return true;
    }
    // An unchanged result still gets its actions and cleanup, but no sort or change notice.
    PerformActions();
    Cleanup(forced);
    return false;
}

// Reconstructing first makes the loaded aliases the known results. IsReady is called for its
// parsing: it stores the query text, so the first pass sees no change of query and keeps those
// aliases.
void Agent::Loaded() {
    Reconstruct();
    IsReady();
}

// Parses again only when the text or the case flag differs, and returns true just then, which
// PrepareToMatch takes as the order to drop the old results. The action is fetched anew on each
// call.
bool Agent::Prepare() {
    std::string const text = GetString("AgentQuery");
    bool const caseSensitive = GetBoolean("AgentCaseSensitive");
    bool parsed = false;
    if (text != queryText_ || caseSensitive != caseSensitive_) {
        queryText_ = text;
        SetQuery(text.empty() ? nullptr : Action::Parse(text, caseSensitive));
        caseSensitive_ = caseSensitive;
        parsed = true;
    }
    action_ = GetAction("AgentAction");
    return parsed;
}

bool Agent::IsReady() {
    if (query_ && query_->IsValid(this)) return true;
    Prepare();
    return query_ && query_->IsValid(this);
}

void Agent::SetQuery(std::unique_ptr<AAValue> query) {
    // Two owners of one tree would delete it twice, so the argument lets go. Two nulls also end
    // here.
    if (query.get() == query_.get()) {
        (void)query.release();
        return;
    }
    query_ = std::move(query);
}

bool Agent::EvaluateQuery(Node* note, MatchList& list) {
    if (!query_) return false;
    try {
        return query_->AsTruth(note, list);
    } catch (...) {
        // One note's failure is no match; the pass goes on.
        return false;
    }
}

bool Agent::CanSearch(Node const* note) const {
    if (!note || note->Tree::IsRoot() || note->IsHidden()) return false;
    if (note->Father() == this || !note->CanBeAliased()) return false;
    if (!note->GetHypertext()) return false;
    // Borrowed, not retained: the pass holds the model lock.
    Value const* searchable = note->Get(searchable_.For(note));
    return searchable && searchable->AsBoolean();
}

// A note matches when the query holds for it or for one of its aliases.
bool Agent::Match(Node const* note, MatchList& list) {
    if (!note || note == this) return false;
    if (!walking_ && (!IsReady() || NodeFacade(this).IsClosing())) return false;
    Node* candidate = const_cast<Node*>(note);
    if (EvaluateQuery(candidate, list)) return true;
    NodeVector const& aliases = AliasesOf(note);
    if (aliases.empty()) return false;
    // A query may make or drop aliases of the note: the copy keeps the walk sound.
    NodeVector const tried = aliases;
    for (Node* alias : tried)
        if (EvaluateQuery(alias, list)) return true;
    return false;
}

NodeVector const& Agent::AliasesOf(Node const* note) const {
    static NodeVector const none;
    if (!note || note->IsAlias() || !note->CanBeAliased()) return none;
    return note->Aliases();
}

bool Agent::Examine(Node* note, MatchList& list) {
    if (!CanSearch(note)) return false;
    Node* original = OriginalOf(note);
    bool const matched = Match(note, list);
    if (matched) state_->RecordMatches(original, list);
    // True when the note must be added or removed: matched now but not before, or before but not
    // now.
    bool const answer = matched != state_->NowHas(original);
    list.Reset();
    return answer;
}

bool Agent::PrepareToMatch() {
    state_->PrepareToMatch();
    bool result = false;
    if (Prepare()) {
        state_->QueryHasChanged(this);
        result = true;
    }
    // Pending aliases go first, or they could be counted as alias children and make the results
    // look altered.
    Finalize();
    if (state_->ResultsHaveBeenAltered(this)) {
        state_->Reconstruct(this);
        result = true;
    }
    return result;
}

void Agent::Reconstruct() { state_->Reconstruct(this); }

void Agent::Finalize() { state_->FinalizeDeletions(this); }

void Agent::PerformActions() {
    if (action_) DoPerformActions();
}

void Agent::DoPerformActions() {
    if (!action_) return;
    // The actions run over this copy, since they may change the agent's list of children.
    NodeVector children;
    bool adorned = false;
    for (Node* child = Son(); child; child = child->Brother()) {
        children.push_back(child);
        adorned = adorned || child->IsAdornment();
    }
    // An action that does nothing leaves each child only the actions of the adornments it lies
    // on, and with no adornment among the children there are none: each child's walk over its
    // siblings would find nothing.
    if (action_->DoesNothing() && !adorned) return;
    for (Node* child : children) PerformActionOn(child);
}

void Agent::PerformActionOn(Node* child) {
    if (!child || !action_ || !state_->ResultsContain(child)) return;
    MatchList list = state_->ResultsFor(child);
    list.CurrentThat(child);
    list.CurrentAgent(this);
    action_->Apply(child, list);
    NodeActions(child).OnAdornments();
}

void Agent::Cleanup(bool forced) {
    std::string const word = GetString("CleanupAction");
    if (IsCleanupLayout(word)) {
        // Without an installed cleanup, grid and box do nothing here.
        if (ChildCleanup const& cleanup = InstalledCleanup()) cleanup(this, word);
        return;
    }
    // Called through Node (a virtual): the caller's hold is asserted here.
    Lock().AssertHeld("Agent::Cleanup");
    Node::Do(forced);
}

void Agent::PrepareContext(MatchList& list) { list.CurrentAgent(this); }

ActionContext const* Agent::CurrentContext() const { return NodeActions(this).CurrentContext(); }

}  // namespace plx
