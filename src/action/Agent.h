#pragma once

// An agent: a note whose query is tried against every searchable note of its document and which
// shows one alias of each matching note as its own child. One update (Do) matches every note,
// adds aliases of new matches, drops those of notes that no longer match, runs the agent's action
// on its aliases with the match groups each original matched with, lays the aliases out and
// sorts them. AgentState keeps which notes the agent shows.
//
// Threads. Do runs on the shared agent queue under the document's model lock (the agent manager
// takes it for one note of a pass); the main thread takes the same lock for its edits. Hiding and
// deleting aliases (RemoveUnwantedNodes, FinalizeDeletions, QueryHasChanged) run in place under
// that lock: no worker ever waits for the main thread, and a rebuild never meets aliases still
// queued for deletion. Every step that touches notes asserts the lock.
//
// Departures kept on purpose: a read-only agent and one with a negative AgentPriority answer
// false from Do (nothing changed), not true, so that they report no change on every pass.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "action/AttributeBinding.h"
#include "action/MatchList.h"
#include "model/Node.h"
#include "model/NodeSet.h"

namespace plx {

class AAValue;
class Action;
class ActionContext;
class Agent;

class AgentState {
public:
    AgentState() = default;
    AgentState(AgentState const&) = delete;
    AgentState& operator=(AgentState const&) = delete;
    virtual ~AgentState() = default;

    // Empties new matches and match records; previous results become current results.
    virtual void PrepareToMatch();
    // Whether the note's original matched in this run; its match record.
    virtual bool ResultsContain(Node const* note) const;
    virtual MatchList const& ResultsFor(Node const* note) const;
    // Keeps a copy of the list as the original's record and counts the original as matched.
    virtual void RecordMatches(Node* original, MatchList const& list);
    // The alias waits for FinalizeDeletions.
    virtual void WillDelete(Node* alias);
    // Deletes the pending aliases that are still the agent's children or hidden.
    virtual void FinalizeDeletions(Agent* agent);
    // Deletes every alias child and forgets every result.
    virtual void QueryHasChanged(Agent* agent);
    // The number of alias children differs from the current results.
    virtual bool ResultsHaveBeenAltered(Agent* agent) const;
    // Current (and previous) results become the originals of the agent's children.
    virtual void Reconstruct(Agent* agent);
    // Whether the agent showed the original when the run began.
    virtual bool NowHas(Node const* original) const;
    // Hides the alias of each note shown before and not matched now.
    virtual void RemoveUnwantedNodes(Agent* agent);
    // Adds an alias of each new match, as one run of brothers.
    virtual void AddNewNodes(Agent* agent);
    virtual std::size_t CountCurrentResults(Agent* agent) const;
    // Hides the first alias child of the original and marks it for deletion.
    virtual void RemoveAliasOf(Node* original, Agent* agent);
    // A new alias of the original under the agent after elder.
    virtual Node* Add(Node* original, Node* elder, Agent* agent);
    // Hides the alias and takes it off its original's alias lists.
    virtual void DeleteNode(Node* alias);

    NodeSet const& PreviousResults() const { return previous_; }
    NodeSet const& NewMatches() const { return newMatches_; }
    NodeSet const& CurrentResults() const { return current_; }
    NodeSet const& PendingDeletions() const { return pending_; }

private:
    // previous_ changed: rebuild its filter.
    void IndexPrevious();
    // False when the note is surely not among previous_ (the filter has no bit for it).
    bool MayBePrevious(Node const* note) const;

    NodeSet previous_;
    // One bit per hash of each note of previous_, asked before previous_ itself: a pass asks
    // about every note of the document and previous_ holds few of them, so most answers need no
    // search. A power of two bits, at least 32 per note held; empty while previous_ is.
    std::vector<uint64_t> previousBits_;
    // previous_ in its own (address) order, searched where the filter has a bit: one block of
    // memory rather than a tree's nodes.
    std::vector<Node const*> previousSorted_;
    NodeSet newMatches_;
    NodeSet current_;
    NodeSet pending_;
    std::map<Node const*, MatchList> records_;
};

class Agent : public Node {
public:
    // How "grid" and "box" lay out an agent's children, done in place without undo. The editing
    // layer installs it (the application at start, tests where they need it); with none
    // installed the two words do nothing.
    using ChildCleanup = std::function<void(Node* agent, std::string const& cleanupAction)>;
    // Install before agents run; not synchronised with running passes.
    static void InstallChildCleanup(ChildCleanup cleanup);

    // An agent under parent after elder at (x, y), marked newly created; Initialize() when asked.
    static Agent* Create(std::string const& name, Node* parent, Node* elder, double x, double y,
                         bool initialize);

    Agent(std::string const& name, Node* parent, Node* elder, double x, double y);
    ~Agent() override;

    // --- Node. ---
    // A copy 0.5 map units to the right, with no results and no parsed query.
    std::unique_ptr<Node> Clone(unsigned char links) const override;
    bool CanHaveSummaryTable() const override { return true; }
    std::string XMLKind() const override;
    // One update; true when the shown notes changed. Under the model lock.
    bool Do(bool forced) override PLX_REQUIRES(Lock());
    // After a read: results from the alias children found in the file, then the query parsed.
    void Loaded() override;
    bool Prepare() override;
    bool IsReady() override;
    bool Match(Node const* note, MatchList& list) override;
    void PrepareContext(MatchList& list) override;
    bool CanBeAliased() const override { return true; }
    bool AcceptsDrop(Node* note) const override;
    using Node::AcceptsDrop;
    bool IsAgent() const override;
    bool IsActiveAgent() const override;
    bool CanReceiveChildren() const override { return false; }
    void Cleanup(bool forced) override;
    Attribute const* SortAttribute() const override;

    // --- The agent's own steps. ---
    virtual std::string GetShape() const { return "agent"; }
    // Takes the parsed query (null: none).
    virtual void SetQuery(std::unique_ptr<AAValue> query);
    virtual bool EvaluateQuery(Node* note, MatchList& list);
    virtual void Reconstruct();
    virtual bool CanSearch(Node const* note) const;
    virtual void PerformActions();
    virtual void DoPerformActions();
    virtual void PerformActionOn(Node* child);
    virtual void Finalize();
    virtual bool PrepareToMatch();
    virtual bool Examine(Node* note, MatchList& list);
    // The note's own alias list (AliasesOf walks a copy where a query might change it).
    virtual NodeVector const& AliasesOf(Node const* note) const;
    virtual ActionContext const* CurrentContext() const;

    AgentState& State() { return *state_; }
    AAValue* Query() const { return query_.get(); }

protected:
    // Agent = true, 3 by 3 map units, children not exported; reports a shape change.
    void InitializeSelf();

private:
    // The copy of Clone: the note's copy constructor, fresh state.
    Agent(Agent const& source, unsigned char links);

    std::string queryText_;
    bool caseSensitive_ = true;
    std::unique_ptr<AAValue> query_;
    Action* action_ = nullptr;  // the note's compiled AgentAction, owned by its value
    std::unique_ptr<AgentState> state_;
    // Read on every candidate of every pass.
    AttributeBinding searchable_{"Searchable"};
    // While Do walks the notes: it found the agent ready before the walk and asks whether the
    // document is closing before each note, so Match need not ask again.
    bool walking_ = false;
};

}  // namespace plx
