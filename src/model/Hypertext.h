#pragma once

// One open document in memory: its root note, its attribute registry, its preferences, its one
// model lock and its pool of given-up values.
//
// STAND-IN: only what the note needs, until Hypertext is built. Replaced (grown) when Hypertext is
// built; its change record stands in for change batching (ChangeFacade) and its selection for the
// selection policy.
//
// The model lock. All reads and writes of the document's notes and values go under Lock(), one
// recursive mutex per document; it is every note's lock object (Node::Lock). A worker takes it
// for one unit of work, the main thread while it handles an event. Values that notes give up go
// to GetValuePool(), which frees them later on the main thread, so a value borrowed under the lock
// stays valid at least until the event that borrowed it is over.
//
// Threads: Lock, DeleteValue, GetValuePool, RecordChange and TakeChanges may be called from any
// thread; everything else under the model lock, as the note model's callers do.

#include <cstddef>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "attributes/ValueRecyclingPool.h"
#include "model/Linked.h"
#include "model/Node.h"

namespace plx {

class Attribute;
class Prefs;
class Props;
class Value;

class Hypertext : public LinkHolder {
public:
    // One change reported for a note (the stand-in change record).
    struct ChangeRecord {
        Node const* note;
        unsigned long facets;
        bool immediate;  // Changed (true) or AddChange (false)
    };

    // An empty registry, the document's preferences and a root note.
    Hypertext();
    Hypertext(Hypertext const&) = delete;
    Hypertext& operator=(Hypertext const&) = delete;
    // Deletes the root with every note, then the hidden notes, then gives pooled values up.
    ~Hypertext() override;

    Node::ModelLock& Lock() const { return lock_; }
    ValueRecyclingPool& GetValuePool() { return pool_; }
    // Hands a value that a note gave up to the pool.
    void DeleteValue(Value const* value) { pool_.Add(value); }
    // Frees pooled values when enough have gathered (after an agent update).
    void CleanupDeletedValues() { pool_.DrainIfNeeded(); }

    Props* GetProps() const { return props_.get(); }
    // The declaration of the name ("$" ignored); the registry's null attribute when unknown.
    Attribute* GetAttribute(std::string const& name) const;
    // Every declaration's new-note hook.
    void NewlyCreated(Node* note);
    Prefs* GetPreferences() const { return prefs_.get(); }
    Node* GetRoot() const { return root_; }

    // Registration of live notes (the note vector and name index of the real document).
    void AddNode(Node* note);
    void RemoveNode(Node* note);
    bool HasNode(Node const* note) const { return notes_.count(const_cast<Node*>(note)) != 0; }
    std::size_t NodeCount() const { return notes_.size(); }
    // A note is being deleted: forget it in the hidden set and as anybody's prototype.
    void DidDelete(Node* note);
    // Keeps a hidden note (owned from then on) or lets it go again.
    void IsBeingHidden(Node* note, bool hidden);
    bool IsHiddenNote(Node const* note) const {
        return hidden_.count(const_cast<Node*>(note)) != 0;
    }
    // Remembers who uses which prototype, so a deleted prototype leaves no dangling record.
    void PrototypeChanged(Node* note, Node* oldPrototype, Node* newPrototype);

    // False only for the null document; tests switch it.
    bool CanEdit() const { return canEdit_; }
    void SetCanEdit(bool flag) { canEdit_ = flag; }
    void SetModified(bool flag) { modified_ = flag; }
    bool IsModified() const { return modified_; }
    void UpdateAgent(Node*) {}
    void UpdateRule(Node*) {}

    // The document's selection.
    bool IsSelected(Node const* note) const { return selection_.count(note) != 0; }
    void Select(Node const* note, bool select);

    // The change record.
    void RecordChange(Node const* note, unsigned long facets, bool immediate);
    std::vector<ChangeRecord> TakeChanges();

private:
    mutable Node::ModelLock lock_;
    ValueRecyclingPool pool_;
    std::unique_ptr<Props> props_;
    std::unique_ptr<Prefs> prefs_;
    Node* root_ = nullptr;
    std::unordered_set<Node*> notes_;
    std::unordered_set<Node*> hidden_;
    std::unordered_multimap<Node*, Node*> prototypeUsers_;  // prototype -> note
    std::set<Node const*> selection_;
    bool canEdit_ = true;
    bool modified_ = false;
    bool closing_ = false;
    std::mutex changesMutex_;
    std::vector<ChangeRecord> changes_;
};

}  // namespace plx
