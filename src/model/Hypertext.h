#pragma once

// One open document's note network: the root note (and through it every note), the register of
// live and hidden notes, the document-wide parts (preferences, colour table, macros, attribute
// registry, value pool), the document's own operation queues, and a weak link to the document
// object (document/PlxDocument.h) that owns it.
//
// The model lock. All reads and writes of the document's notes and values go under Lock(), one
// recursive mutex per document; it is every note's lock object (Node::Lock). A worker takes it
// for one unit of work, the main thread while it handles an event. Values that notes give up go
// to GetValuePool(), which frees them later on the main thread, so a value borrowed under the lock
// stays valid at least until the event that borrowed it is over.
//
// Queues of its own:
//   - NetworkQueue(): automatic fetches, at most 5 at once;
//   - SortQueue(): sorting, one at a time, on the main queue (the parameterless constructor, used
//     by the null document, leaves it on the global queue);
//   - IndexQueue(): indexing, name look-ups and cache rebuilds, one at a time. IndexTask cancels
//     the indexing tasks still waiting before it adds its own, so only the newest indexing
//     request runs; other work on the queue is left alone.
// Agents and rules never run on these: they use the document object's agent queue.
//
// Construction makes the parts, then the root. Destruction stops and empties the queues (waiting
// for running network and sort work), deletes the hidden notes, then the root with every note,
// then drains the value pool: notes are gone before any part they use. A hypertext owned by a
// document object is deleted on the main queue shortly after that object (PlxDocument.h).
//
// Lock order (platform/core/LockOrder.h, checked in debug builds): the model lock first, then at
// most one of the four mutexes of its own (documentMutex_, exporterMutex_, indexMutex_,
// edictMutex_). Each of the four guards its own members only and is held for a few statements
// that take no other lock (IndexTask's queue calls lock nothing of the model), so none is ever
// taken while another is held, and the model lock is never taken under one of them.
//
// Threads: Lock, DeleteValue, GetValuePool, Changes, GetDocument and the queue accessors may be
// called from any thread; everything else under the model lock, as the note model's callers do.
//
// A user's deletion reaches the note-sync service through NoteDeletionHook.h. Links and link
// types are the link holder's (LinkHolder.h).

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "attributes/ValueRecyclingPool.h"
#include "document/Colorful.h"
#include "foundation/STime.h"
#include "model/ActionContext.h"
#include "model/Change.h"
#include "model/Linked.h"
#include "model/NetworkFetch.h"
#include "model/Node.h"
#include "model/NodeIndex.h"
#include "model/NodeVector.h"
#include "model/NoteRegister.h"
#include "platform/core/Mutex.h"

namespace plx {

class ActionContext;
class AgentManager;
class AliasNode;
class Attribute;
class Colors;
class Config;
class History;
class HypertextConstructionHelp;
class Link;
class Lynx;
class MacroList;
class PlxDocument;
class PlxErrorList;
class DocumentExporter;
class Prefs;
class StampList;
class Props;
class LAction;
class RuleManager;
class SelectionPolicy;
class Value;

namespace platform {
class Operation;
class OperationQueue;
class PasteboardItem;
}  // namespace platform

class Hypertext : public Colorful, public LinkHolder {
public:
    // Performs the action once (its Redo) and deletes it; no undo is recorded. Defined with the
    // editing actions.
    void PostAction(std::unique_ptr<LAction> action);

    // The parts and the root. `propertiesLater`: the built-in attribute declarations are
    // installed later by the caller (InitializeProperties).
    explicit Hypertext(bool propertiesLater);
    // The same as Hypertext(false), but the sort queue stays on the global queue.
    Hypertext();
    Hypertext(Hypertext const&) = delete;
    Hypertext& operator=(Hypertext const&) = delete;
    ~Hypertext() override;

    // --- Colorful. ---
    Colors* GetColorTable() const override { return colors_.get(); }
    Prefs* GetPreferences() const override { return prefs_.get(); }
    Hypertext* AsHypertext() const override { return const_cast<Hypertext*>(this); }
    // The colour table's translation (entries, literals, modifiers).
    PColor TranslateColor(std::string const& name) const override;
    // The named attribute's default becomes the value (AttributeInfo::SetDefault).
    void SetDefaultValue(std::string const& attribute, std::string const& value) override;

    // False while the document is closing or without a root.
    virtual bool IsValid() const;
    // The change dispatcher (batches, docket, registered views).
    std::shared_ptr<Change> const& Changes() const { return changes_; }
    // The application's configuration.
    virtual Config const* GetConfiguration() const;
    Node::ModelLock& Lock() const PLX_RETURN_CAPABILITY(lock_) { return lock_; }
    ValueRecyclingPool& GetValuePool() { return *pool_; }
    virtual MacroList* GetMacros() const { return macros_.get(); }
    Props* GetProps() const { return props_.get(); }
    // Rule and agent scheduling; never null.
    std::shared_ptr<RuleManager> const& Rules() const { return rules_; }
    std::shared_ptr<AgentManager> const& Agents() const { return agents_; }
    Props* AttributeStorage() const { return props_.get(); }
    // The declaration of the name ("$" ignored); the registry's null attribute when unknown.
    virtual Attribute* GetAttribute(std::string const& name) const;
    // The evaluation context every action of the document shares.
    virtual ActionContext* CurrentContext() const { return context_.get(); }
    // The document's word index: for each word, the number of notes holding it, as of the last
    // PrepareLynx. Never null; read under the model lock.
    virtual Lynx* GetLynx() const { return lynx_.get(); }
    // The document's stamps; never null. Under the model lock.
    StampList* GetStamps() const { return stamps_.get(); }
    // The stamps become a copy of the list's.
    void SetStamps(StampList const* stamps);
    // The document's problems; never null, any thread (the list has its own lock). Held here
    // rather than by the view that shows it, so that problems are gathered without a window.
    PlxErrorList* ErrorList() const { return errors_.get(); }
    // The same list, for a reader that may outlive this hypertext (the window's error popover,
    // which holds it weakly).
    std::shared_ptr<PlxErrorList> SharedErrorList() const { return errors_; }
    // The exporter kept for the next export (HypertextFacade::ExportWith); any thread.
    void SetExporter(std::shared_ptr<DocumentExporter> exporter);
    std::shared_ptr<DocumentExporter> GetExporter() const;
    // Holds actions back (or lets them run again); answers the previous setting.
    virtual bool InhibitActions(bool inhibit);
    // A document read whole has no views and no agents yet, and its reader keeps a batch open
    // and its own thread quiet throughout: no notice can reach anybody, so notes send none and
    // batches count nothing (a finished read leaves the counts and the record as they were).
    // Set and cleared by the reader, inside its batch and quiet scope; read from any thread.
    // A read sets values without counting each (ChangeStamp): it counts once, as it ends.
    void BeingRead(bool reading) {
        beingRead_.store(reading, std::memory_order_relaxed);
        if (!reading) ValuesChanged();
    }
    bool IsBeingRead() const { return beingRead_.load(std::memory_order_relaxed); }

    // The pasteboard type of copied notes and the file-name prefix of clippings.
    static char const* ScrapType() { return "com.morlenby.plenthorn.scrap"; }
    static char const* GetClippingFileName() { return "Plenthorn-"; }
    // Puts the selected notes on the item as a clipping (HypertextConstructionHelp::Copy).
    virtual void Copy(platform::PasteboardItem& item) const;
    // Window requests read from the file, the built-in attribute builder, clippings.
    std::shared_ptr<HypertextConstructionHelp> const& ConstructionHelp() const {
        return constructionHelp_;
    }

    // --- Making notes. ---
    // A note placed under the parent after the elder (first when null), initialised; reports
    // its shape and children changed on the parent.
    virtual Node* MakeNode(std::string const& name, Node* parent, Node* elder, double x, double y);
    // A note outside the tree, for the caller to place.
    virtual std::unique_ptr<Node> MakeNode();
    // Installs the built-in attribute declarations (through the construction help).
    virtual void InitializeProperties();
    // Every declaration's new-note hook.
    virtual void NewlyCreated(Node* note);

    // --- The note register. ---
    // Appends a live note (once); notes are kept in the order they were registered.
    virtual void AddNode(Node* note);
    virtual void Renamed(Node* note);
    // Forgets a note that leaves the register: it was hidden, got a new identity, moved to
    // another document or is being deleted. Nothing here reaches the note-sync service.
    virtual void RemoveNode(Node* note);
    // Room for this many more notes in the register: a reader knows how many are coming.
    void ReserveNotes(std::size_t more);
    // Asks for the memory registering the note under the number will touch (a hint): a reader
    // knows both while it still reads the note's values.
    void PrefetchRegister(Node const* note, uint32_t number) const;
    // Whether the note is the one registered last (a note just made).
    bool IsNewestNode(Node const* note) const {
        return !closing_ && note && notes_.Newest() == note;
    }
    // The newest note got a new identity: it keeps its place, and the look-up by ID follows it.
    virtual void Renumbered(Node* note, uint32_t oldNumber);
    // A user's deletion is about to take the note away: the place where the note-sync service
    // hears of it (RunNoteDeletionHook). Under the model lock.
    virtual void AboutToDelete(Node* note);
    // A note is being deleted: forget it in the hidden set, the selection and as anybody's
    // prototype.
    virtual void DidDelete(Node* note);
    // Keeps a hidden note (owned from then on, freed with the document) or lets it go again.
    // Either way the note leaves the reading history; hiding tells every registered view
    // (Changeable::WillDelete) on the hiding thread.
    virtual void IsBeingHidden(Node* note, bool hiding);
    bool IsHiddenNote(Node const* note) const {
        return hidden_.count(const_cast<Node*>(note)) != 0;
    }
    std::size_t HiddenCount() const { return hidden_.size(); }
    bool HasNode(Node const* note) const;
    std::size_t NodeCount() const { return notes_.Count(); }
    virtual int CellCount() const { return static_cast<int>(notes_.Count()); }
    // The register in order. Reading it whole closes the gaps notes left: the main thread, or
    // under the model lock, as notes come and go.
    virtual NodeVector* GetAllNodes() const { return &notes_.Notes(); }
    NodeVector const& GetAllNodesFast() const { return notes_.Notes(); }
    // The registered note with that ID; null when there is none (a hidden note is not found).
    Node* FindNode(uint32_t id) const;
    // The recent searches the document file keeps, newest first.
    std::vector<std::string> RecentSearches() const { return recentSearches_; }
    void SetRecentSearches(std::vector<std::string> searches) {
        recentSearches_ = std::move(searches);
    }
    // The look-up by ID and name; lives as long as the document or whoever still holds it.
    std::shared_ptr<NodeIndex> GetIndex() const { return index_; }
    // Remembers who uses which prototype, so a deleted prototype leaves no dangling record.
    void PrototypeChanged(Node* note, Node* oldPrototype, Node* newPrototype);
    // Whether some note of the tree has a prototype or is marked as one is asked for every note
    // the map draws; the answer is kept with the stamp it was found at. The stamp moves with
    // every change that can alter it: the tree's, a note's prototype, a note's "IsPrototype".
    uint64_t PrototypeUseStamp() const {
        return outlineChanges_.load(std::memory_order_acquire) +
               prototypeMarks_.load(std::memory_order_acquire);
    }
    void PrototypeMarkChanged() { prototypeMarks_.fetch_add(1, std::memory_order_acq_rel); }
    // Moves with every change that can alter what a note shows: a value set or taken away, a
    // change told to the views, the tree's, a prototype mark's. What is worked out from notes
    // may be kept with the stamp it was worked out at, and holds while the stamp stays.
    uint64_t ChangeStamp() const {
        return valueChanges_.load(std::memory_order_acquire) + PrototypeUseStamp();
    }
    void ValuesChanged() { valueChanges_.fetch_add(1, std::memory_order_acq_rel); }
    // The answer kept for the stamp; none when the stamp has moved since.
    std::optional<bool> KnownPrototypeUse(uint64_t stamp) const {
        uint64_t const known = knownPrototypeUse_.load(std::memory_order_acquire);
        if (known >> 1 != stamp) return std::nullopt;
        return (known & 1) != 0;
    }
    void KnowPrototypeUse(uint64_t stamp, bool inUse) {
        knownPrototypeUse_.store(stamp << 1 | (inUse ? 1 : 0), std::memory_order_release);
    }
    // A hidden alias remembers the parent and elder sibling it goes back to. The document keeps
    // count of who remembers which note and, when one is deleted, has its aliases forget it, so
    // showing an alias never meets a freed note.
    void RememberPlace(AliasNode* alias, Node const* place);
    void ForgetPlace(AliasNode* alias, Node const* place);

    // --- Outline order. ---
    // Numbers every note of the tree in outline order (Node::SetOutlineOrder): the root 0, then
    // each note as Tree::Next reaches it. Hidden notes, out of the tree, keep their numbers.
    virtual void UpdateOutlineOrder();
    // The tree changed (a note's links did): the numbers are renewed before they are next read.
    void OutlineChanged() { outlineChanges_.fetch_add(1, std::memory_order_acq_rel); }
    // Renumbers, under the model lock, when the tree changed since the last numbering; reading
    // an outline order number calls it first. Cheap when nothing changed.
    void KeepOutlineOrderCurrent() const;

    virtual Node* FirstNode() const;
    Node* Root() const override { return root_.get(); }
    Hypertext const* GetChanges() const override { return this; }
    bool HasNote(Linked const* end) const override;
    Node* GetRoot() const { return root_.get(); }

    // --- Links: the manager, link types, default pathname and the roadmap flag are the
    // link holder's; the document only swaps two links' places. ---
    virtual void ExchangeLinks(Link* a, Link* b);

    // --- Edits and the document object. ---
    // True here; the null document says false (and tests switch it).
    virtual bool CanEdit() const { return canEdit_; }
    void SetCanEdit(bool flag) { canEdit_ = flag; }
    // Marks the document object edited, whatever the flag.
    virtual void SetModified(bool flag);
    // The flag of the last SetModified (a record for tests without a document object).
    bool IsModified() const { return modified_; }
    // Queue the agent's (the rule's) update on the document object's agent queue.
    virtual void UpdateAgent(Node* agent);
    virtual void UpdateRule(Node* note);
    // Edicts: the last run becomes now.
    virtual bool WillUpdateEdicts();

    // --- Document work. ---
    // Fetches the note's "URL" on the network queue and writes the page into the note on the
    // main queue, then runs its "AutoFetchCommand" when the document is trusted to. A note with
    // a command and no URL runs the command without a request. Asked while the thread expands
    // note data (DocumentTrust::StNoteData), it fetches and runs nothing.
    virtual void FetchFromNetwork(Node* note);
    void SetFetchLimits(FetchLimits const& limits) { fetchLimits_ = limits; }
    // Agents and rules. The scheduled runs go to the document object's agent queue (nothing is
    // scheduled without a document object); the others run on the calling thread, which holds
    // the model lock. An installed AgentWork (tests) takes the place of each of them.
    // Turns this document's automatic agent updates on or off (StDisableAgents switches every
    // document's).
    virtual void EnableAgents(bool enable);
    // When agents may run: every agent now, then every note's edict, in one change batch.
    virtual void UpdateAgentsNow();
    // When agents may run: renumbers the outline, then schedules a run of every agent.
    virtual void DoUpdateAgents(bool unused);
    // Renumbers the outline, then runs one agent now.
    virtual void DoUpdateAgent(Node* agent);
    // Tells observers of the agent notification that this document's agents update only on
    // request. Any thread; observers are called on it.
    virtual void ManualUpdateNotification() const;
    // Schedules a run of at most 25 rules.
    virtual void UpdateSomeRules();
    // Runs the note's rule now, in a change batch.
    virtual void DoUpdateRule(Node* note);
    // After an agent run: frees retired values and queues a name-index rebuild when needed.
    virtual void DidUpdateAgents();
    // The document's error scans: once after a read, and periodically.
    virtual void StartupScan();
    virtual void PeriodicScan();
    // Letters only, at least one capital after the first letter, no two capitals side by side,
    // and a small letter somewhere.
    virtual bool IsWikiWord(std::string const& s) const;
    // The links a reader follows from a note: the text link at an offset of its text (the last
    // argument is not consulted), the plain link for a word, and the link of a click on the note
    // itself; null when there is none.
    virtual Link* ChooseTextLink(Node const* note, int offset, std::string const& word,
                                 unsigned char) const;
    virtual Link* ChoosePlainLink(Node const* note, std::string const& word) const;
    virtual Link* ChooseDefaultLink(Node const* note) const;
    STime LastEdictUpdate() const;
    // A window was set to show a note's contents: the document's word index is rebuilt.
    virtual void DidSetParent();
    // Rebuilds the document's word index from every note's (Lynx::Merge); takes the model lock.
    virtual void PrepareLynx();

    // Weak: the document object owns the hypertext.
    virtual void SetDocument(std::shared_ptr<PlxDocument> const& document);
    virtual std::shared_ptr<PlxDocument> GetDocument() const;

    // The file data of a document of the sibling format, kept unread and handed back on saving.
    std::string const& QuarnewellData() const { return quarnewellData_; }
    void QuarnewellData(std::string data) { quarnewellData_ = std::move(data); }
    std::string const& WindowData() const { return windowData_; }
    void WindowData(std::string const& data) { windowData_ = data; }

    // --- Queues. ---
    void NetworkTask(std::shared_ptr<platform::Operation> operation);
    // Cancels the indexing tasks still waiting, then adds this one.
    void IndexTask(std::shared_ptr<platform::Operation> operation);
    platform::OperationQueue* NetworkQueue() const { return networkQueue_.get(); }
    platform::OperationQueue* SortQueue() const { return sortQueue_.get(); }
    platform::OperationQueue* IndexQueue() const { return indexQueue_.get(); }

    // --- Values given up. ---
    // Hands a value that a note gave up to the pool.
    void DeleteValue(ValueRef value) { pool_->Add(std::move(value)); }
    // Frees pooled values when enough have gathered (after an agent update).
    void CleanupDeletedValues() { pool_->DrainIfNeeded(); }

    // --- Selection and reading history. ---
    // The document's one selection, shared by its views; never null.
    std::shared_ptr<SelectionPolicy> const& Selection() const { return selection_; }
    // The null document puts a policy that selects nothing in place of the document's.
    void Selection(std::shared_ptr<SelectionPolicy> policy) { selection_ = std::move(policy); }
    // The reading history (in memory only); never null.
    std::shared_ptr<History> const& GetHistory() const { return history_; }
    // Whether a visited note bears exactly that name.
    virtual bool HasRead(std::string const& name) const;

    // The hypertext is being destroyed.
    bool IsClosing() const { return closing_.load(); }
    // Stops the document's own queues, waiting for work that has begun. The destructor does it
    // too, but only once the parts of a derived class have gone, while that work may still call
    // them: an owner calls it before deleting a hypertext that other threads may work in.
    void StopWork();

private:
    void MakeParts(bool sortOnMainQueue);
    void MakeRoot();

    // Parts, in the order they are made (released in reverse).
    // The register: notes in order here, the look-up by note and by number in the index.
    mutable NoteRegister notes_{[this](Node const* note) { return index_->Has(note); }};
    std::shared_ptr<Change> changes_;
    std::shared_ptr<MacroList> macros_;
    std::shared_ptr<Prefs> prefs_;
    std::shared_ptr<RuleManager> rules_;
    std::shared_ptr<AgentManager> agents_;
    std::shared_ptr<Props> props_;
    std::shared_ptr<Colors> colors_;
    std::unique_ptr<ValueRecyclingPool> pool_;
    std::shared_ptr<Lynx> lynx_;
    std::shared_ptr<HypertextConstructionHelp> constructionHelp_;

    mutable Node::ModelLock lock_;
    mutable platform::Mutex documentMutex_{platform::LockRank::kLeaf, "Hypertext document"};
    std::weak_ptr<PlxDocument> document_ PLX_GUARDED_BY(documentMutex_);
    std::unique_ptr<Node> root_;
    std::unordered_set<Node*> hidden_;
    std::unordered_multimap<Node*, Node*> prototypeUsers_;         // prototype -> note
    std::unordered_multimap<Node const*, AliasNode*> placeUsers_;  // remembered place -> alias
    std::unique_ptr<platform::OperationQueue> networkQueue_;
    std::unique_ptr<platform::OperationQueue> sortQueue_;
    std::unique_ptr<platform::OperationQueue> indexQueue_;
    std::vector<std::string> recentSearches_;
    FetchLimits fetchLimits_;
    std::unique_ptr<ActionContext> context_ = std::make_unique<ActionContext>();
    std::unique_ptr<StampList> stamps_;
    std::shared_ptr<PlxErrorList> errors_;
    mutable platform::Mutex exporterMutex_{platform::LockRank::kLeaf, "Hypertext exporter"};
    std::shared_ptr<DocumentExporter> exporter_ PLX_GUARDED_BY(exporterMutex_);
    std::shared_ptr<NodeIndex> index_ = std::make_shared<NodeIndex>();
    platform::Mutex indexMutex_{platform::LockRank::kLeaf, "Hypertext index tasks"};
    std::vector<std::weak_ptr<platform::Operation>> indexTasks_ PLX_GUARDED_BY(indexMutex_);
    mutable platform::Mutex edictMutex_{platform::LockRank::kLeaf, "Hypertext edicts"};
    STime lastEdictUpdate_ PLX_GUARDED_BY(edictMutex_);
    std::string quarnewellData_;
    std::string windowData_;

    std::shared_ptr<SelectionPolicy> selection_;
    std::shared_ptr<History> history_;
    bool canEdit_ = true;
    bool modified_ = false;
    std::atomic<bool> closing_{false};
    std::atomic<bool> beingRead_{false};
    // Tree changes counted, and the count when the outline was last numbered.
    std::atomic<uint64_t> outlineChanges_{1};
    std::atomic<uint64_t> outlineNumbered_{0};
    // Values set or taken away, and changes told, counted (ChangeStamp).
    std::atomic<uint64_t> valueChanges_{0};
    // Changes of a note's prototype or "IsPrototype" mark, counted.
    std::atomic<uint64_t> prototypeMarks_{0};
    // The stamp shifted left by one, the answer in the low bit; 0 is no answer (stamps start at 1).
    std::atomic<uint64_t> knownPrototypeUse_{0};
};

}  // namespace plx
