#pragma once

// One note of a document: a node of the document's outline tree (first base), an end point for
// links (Linked), and the owner of its own values (PropertyList), its text (Content), its
// prototype record and its alias list.
//
// Ownership. A note owns its sons, its property list and every value in it, its content, its
// prototype cache and its alias list (with the hidden aliases). The document owns the root; a
// hidden note stays alive in the document's set of hidden notes until the document goes.
//
// Values. Set forms take a ValueRef: what they are handed belongs to the note from then on, even
// when the note does not store it (unknown or invalid attribute, the null note): such a value is
// given up at once, and so is a further reference to the very value the note holds already, or a
// value the same as it (Value::SameAs), which leaves the held one in place. A value that is
// replaced or removed goes to the document's ValueRecyclingPool, never freed while another thread
// may still read it. Reads borrow, keepers own (ValueRef.h): Get answers a borrowed pointer; a
// reader that keeps a value beyond the lock holds it through a ValueRef (SharedValue) or a copy
// (CreateClonedValue).
//
// Reads. An effective-value read touches the note's own memory (its own values lie inside it,
// PropertyList.h) and, through prototypes, each prototype's; it allocates nothing and takes no
// lock beyond the model lock, which costs little when the reader holds it already.
//
// Locking. Every note's lock object (Lock()) is its document's one recursive model lock; notes
// without a document share one process-wide recursive lock. Get, CreateClonedValue and DoSet
// hold it, so an effective-value read through prototypes is guarded as a whole against writers
// on other threads. Tree operations, creation, hiding and deletion take no lock of their own:
// callers that share notes across threads hold Lock() around them.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "model/Content.h"
#include "model/Linked.h"
#include "model/Lynx.h"
#include "model/ModelLock.h"
#include "model/NodeID.h"
#include "model/NodeVector.h"
#include "model/PropertyList.h"
#include "model/PrototypeCache.h"
#include "model/Tree.h"
#include "platform/core/Image.h"

namespace plx {

class Attribute;
class Hypertext;
class Link;
class LinkHolder;
class MatchList;
class NodeAliases;
class NodeSpec;
class PColor;
class Prefs;
class SFile;
class SRect;
class STime;
class Value;
class XMLWriter;
class Action;

class Node : public TTree<Node*>, public Linked {
public:
    // The lock type shared by a document's notes (Hypertext::Lock()).
    using ModelLock = plx::ModelLock;
    // What a note is made as, fixed for its life. A container lists the sons made as adornments
    // (AdornmentSons) from the moment they join it, before a subclass's constructor could answer
    // IsAdornment: a subclass whose IsAdornment answers true makes its notes as kAdornment.
    enum class MadeAs : uint8_t { kNote, kAdornment };

    // --- Making notes. Each answers the new note, owned by its father once in the tree. ---

    // A note of the document outside the tree (the document's root, or one the caller places),
    // then Initialize().
    static std::unique_ptr<Node> Create(Hypertext* document);
    // When a new note takes its "Created" and "Modified" dates, its place's values ("Xpos",
    // "Ypos"), its identity's ("ID", "Creator") and, unless named when made, its blank name: as
    // it is made, or (a note read from a file, which mostly has its own) when its maker calls
    // StampIfUnstamped, which places it at the origin; each would otherwise be set twice.
    enum class Stamping : uint8_t { kNow, kByMaker };
    // A note under parent after elder (first son when elder is null or not a son of parent) at
    // (x, y). With initialize false the note is answered as constructed; with true Initialize()
    // and the container's and adornments' actions run.
    static Node* Create(char const* name, Node* parent, Node* elder, double x, double y,
                        bool initialize, Stamping stamping = Stamping::kNow);
    // A copy (not in the tree: the caller places it), then Initialize() and the actions of the
    // copy's father (none while it is outside the tree).
    static std::unique_ptr<Node> Create(Node const& source, unsigned char links);
    // A note named by the record under parent after elder at (x, y): Initialize(), the record's
    // settings and prototype, then the container's and adornments' actions.
    static Node* Create(NodeSpec const& spec, Node* parent, Node* elder, double x, double y);

    // No document, no content; registers nowhere (subclasses and the null note).
    Node();
    // The document's root: registered with the document, "Created"/"Modified" now, at (0, 0).
    explicit Node(Hypertext* document);
    // A note placed in the tree under parent, which must belong to a document.
    Node(std::string const& name, Node* parent, Node* elder, double x, double y,
         Stamping stamping = Stamping::kNow);
    // A copy with a fresh identity and copies of the source's own values and text; not placed.
    Node(Node const& source, unsigned char links);
    Node& operator=(Node const&) = delete;
    // Hides the note, deletes its sons, its values and its registrations.
    ~Node() override;

    // A copy with its own identity, outside the tree: the caller places it (its father owns it
    // from then on) or lets it go. Null when the note cannot be copied.
    virtual std::unique_ptr<Node> Clone(unsigned char links) const;
    virtual void CopyAttributesFrom(Node const* source);
    virtual bool IsValid() const;
    virtual bool Invalid() const;
    Hypertext* GetHypertext() const override;
    // What GetHypertext answers (the null note has no document either), without a virtual call:
    // for reads made for every note of a document.
    Hypertext* Document() const { return hypertext_; }
    LinkHolder* GetLinkHolder() const override;
    virtual void SetHypertext(Hypertext* document);
    virtual Prefs const* GetPreferences() const;
    virtual Prefs* GetPreferences();
    // The document's model lock (a process-wide one for notes without a document).
    virtual ModelLock& Lock() const;
    virtual Node* Root() const;
    virtual bool CanHaveSummaryTable() const;
    virtual std::string XMLKind() const;
    virtual void WriteProperties(XMLWriter* writer) const;
    bool IsDestinationOfWebLink() const override;
    virtual void SetID(unsigned int id, std::string const& creator);
    virtual void SetID(NodeID const& id);
    std::string Creator() const override;
    virtual NodeID const& GetID() const;
    uint32_t GetQuarnewellID() const override;
    virtual std::string GetQuarnewellCreator() const;
    virtual Content* GetContent();
    virtual Content const* GetContent() const;
    // The note's picture (an adornment's image): null when it has none.
    virtual platform::Image const* GetPicture() const {
        return seldom_ ? seldom_->picture.get() : nullptr;
    }
    // "No image" clears the picture.
    virtual void SetPicture(platform::Image picture);
    bool IsHidden() const override;
    void Hide(bool hide) override;
    virtual void Hide();
    virtual void Show();
    virtual bool CanBeDeleted() const;
    // The note's selection facade (NodeSelection): Select() makes the note the selection;
    // extending adds it, or takes it out when it is selected already. A hidden note is never
    // selected.
    virtual bool IsSelected() const;
    virtual void Select() const;
    virtual void Select(bool extend) const;
    std::string Name() const override;
    virtual std::string DisplayName() const;
    virtual std::string DefaultName() const;
    virtual void SetName(std::string const& name);
    virtual void HasBeenModified();
    // The declarations a note made to be read is stamped with, looked up once for a whole read
    // rather than by name for every note. Built-in declarations, which stay while the document
    // lives.
    struct StampDeclarations {
        explicit StampDeclarations(Hypertext const* document);
        Attribute const* name = nullptr;
        Attribute const* created = nullptr;
        Attribute const* modified = nullptr;
        Attribute const* x = nullptr;
        Attribute const* y = nullptr;
        Attribute const* id = nullptr;
        Attribute const* creator = nullptr;
    };
    // For a note made with Stamping::kByMaker, once its values are read: a blank name where the
    // note holds none of its own (as a note made with one has), "Created" and "Modified" dates
    // of now where it holds none (one value for both, as a note made with its dates has), the
    // origin where it holds no "Xpos" or "Ypos", and its identity: the number given by its file
    // with that creator, or for number 0 the one it was made with. Such a note joins the
    // document's register only here, filed once under that number; one that joined it already
    // (SetID) is renumbered as SetID does.
    void StampIfUnstamped(StampDeclarations const& declared, uint32_t number,
                          std::string const& creator);
    // The same, with the declarations looked up and the identity the note holds.
    void StampIfUnstamped();
    void Changed(ChangeFacet facets) const override;
    virtual void AddChange(ChangeFacet facets) const;
    // From a background queue: the change is recorded on the main thread (ChangeFacade.h).
    virtual void AddChangeAsync(ChangeFacet facets) const;
    void Changed(Attribute const* attribute) const override;
    virtual void ChangedAttribute(std::string const& name) const;
    bool CanEdit() const override;
    virtual bool ReadOnly() const;
    virtual bool NewlyCreated() const;
    virtual void NewlyCreated(bool flag);
    virtual void WillResize();
    virtual void DidResize();
    virtual std::string GetText() const;

    // --- Writing values (the value belongs to the note). ---
    virtual void Set(Attribute const* attribute, ValueRef value);
    virtual void Set(Attribute const* attribute, std::string const& text);
    virtual void Set(std::string const& name, ValueRef value);
    virtual void Set(std::string const& name, std::string const& text);
    virtual void Set(char const* name, std::string const& text);
    virtual void Set(char const* name, ValueRef value);
    virtual void SetSet(std::string const& name, std::string const& text);
    virtual void SetTime(std::string const& name, STime const& time);
    virtual void SetDouble(std::string const& name, double number);
    virtual void SetColor(std::string const& name, PColor const& color);
    virtual void SetColor(std::string const& name, std::string const& color);
    virtual void SetLong(std::string const& name, long number);
    virtual void SetUnsigned(std::string const& name, unsigned int number);
    virtual void SetBoolean(std::string const& name, bool flag);
    virtual void ToggleBoolean(std::string const& name);
    virtual void SetFile(std::string const& name, std::string const& path);
    virtual void SetFile(Attribute const* attribute, std::string const& path);
    virtual void SetFile(Attribute const* attribute, SFile& file);
    virtual void SetFileValue(Attribute const* attribute, std::string const& path);

    // --- Reading values. ---
    // The effective value, borrowed: own value, else inherited, else the attribute's default.
    // Null without a document or for a null attribute.
    virtual Value const* Get(std::string const& name) const;
    virtual Value const* Get(Attribute const* attribute) const;
    // A counted copy of the effective value (Clone).
    virtual ValueRef CreateClonedValue(Attribute const* attribute) const;
    virtual ValueRef CreateClonedValue(std::string const& name) const;
    // A further reference to what CreateClonedValue would copy: for readers that convert the value
    // outside the lock. No copy is made.
    ValueRef SharedValue(Attribute const* attribute) const;
    virtual std::string GetString(std::string const& name) const;
    virtual std::string GetString(Attribute const* attribute) const;
    virtual std::string GetFormattedString(std::string const& name,
                                           std::string const& format) const;
    virtual std::string GetFormattedString(Attribute const* attribute,
                                           std::string const& format) const;
    virtual std::string GetShortString(std::string const& name) const;
    virtual std::string GetShortString(Attribute const* attribute) const;
    virtual std::string GetExportString(std::string const& name, std::string const& format) const;
    virtual std::string GetExportString(Attribute const* attribute,
                                        std::string const& format) const;
    virtual double GetDouble(std::string const& name) const;
    virtual PColor GetColor(std::string const& name) const;
    virtual long GetLong(std::string const& name) const;
    virtual unsigned long GetUnsignedLong(std::string const& name) const;
    virtual unsigned long GetUnsignedLong(Attribute const* attribute) const;
    virtual bool GetBoolean(std::string const& name) const;
    virtual bool GetBoolean(Attribute const* attribute) const;
    virtual SFile GetFile(std::string const& name) const;
    virtual STime GetDate(std::string const& name) const;
    // The compiled action the effective value holds (owned by the value), or null.
    virtual Action* GetAction(std::string const& name) const;
    virtual Action* GetAction(Attribute const* attribute) const;
    virtual std::string EvaluateActionFor(std::string const& name, Node const* other) const;
    // Own value, else the value inherited through the prototype chain; null when neither. The
    // caller holds the model lock (Get does), as for DoGetImmediate.
    virtual Value const* DoGet(Attribute const* attribute) const;
    // Stores an own value under the lock; reports the attribute's facets when the value differs.
    virtual void DoSet(Attribute const* attribute, ValueRef value);
    virtual Node* GetPrototype() const;
    virtual void SetPrototype(Node* prototype, bool cloneChildren);
    virtual void Remove(Attribute const* attribute);
    virtual void Remove(std::string const& name);
    virtual void DoRemove(Attribute const* attribute);
    // Hands the value to the document's recycling pool (gives it up at once without one).
    virtual void DeleteValue(ValueRef value) const;
    virtual SRect GetWindowPosition() const;
    virtual void SetWindowPosition(SRect const& rect);
    virtual bool IsSticky() const;
    virtual bool IsLocked() const;

    // --- Actions and agents. ---
    // One update of an agent or adornment; the caller holds the model lock.
    virtual bool Do(bool flag) PLX_REQUIRES(Lock());
    virtual void DoSynchronously(bool flag);
    virtual void Loaded();
    virtual bool Prepare();
    virtual bool IsReady();
    virtual bool HasBeenDone();
    virtual bool Match(Node const* note, MatchList& matches);
    virtual void UpdateAgent();
    virtual void UpdateRule();
    virtual void PrepareContext(MatchList& matches);
    virtual bool IsBeingDragged() const;
    virtual bool IsAdornment() const;
    virtual bool IsSeparator() const;
    bool CanLink() const override;

    // --- Aliases. ---
    virtual bool IsAlias() const;
    virtual bool IsAliasFor(Node const* note) const;
    virtual void CanForward(bool flag);
    virtual bool CanForward() const;
    virtual void AddAlias(Node* alias);
    virtual void RemoveAlias(Node* alias);
    virtual void HidingAlias(Node* alias, bool hiding);
    virtual void DeletingAlias(Node* alias);
    // The aliases in the tree; the list itself, which changes as aliases come and go: a caller
    // that may make, hide or delete aliases while it walks the list walks a copy.
    virtual NodeVector const& Aliases() const;
    // The aliases that were hidden one by one (the list owns them).
    virtual NodeVector HiddenAliases() const;
    virtual bool CanBeAliased() const;
    virtual uint32_t GetAliasID() const;
    Node* GetOriginal() override;
    Node const* GetOriginal() const override;

    virtual bool AcceptsDrop(Node* note) const;
    virtual bool AcceptsDrop(NodeVector const& notes) const;
    virtual bool IsAgent() const;
    virtual bool IsContainer() const;
    virtual bool IsTemplate() const;
    virtual bool IsActiveAgent() const;
    virtual bool CanReceiveChildren() const;
    virtual void Initialize();
    virtual void Cleanup(bool flag);
    // The note's place in outline order (the root 0, then 1, 2 ... as Next walks the tree), as
    // the document last numbered it. Reading it first renumbers the document when its tree
    // changed since (Hypertext::UpdateOutlineOrder), so the answer follows the tree; a hidden
    // note, being out of the tree, keeps the number it had.
    virtual void SetOutlineOrder(long order);
    virtual long GetOutlineOrder() const;
    // The prototype record takes the prototype link (null forgets it), unchecked: the document
    // calls it when a prototype link is added or removed.
    virtual void WillHavePrototype(Link const* link);
    // The prototype link the record holds; null when none.
    Link const* PrototypeLink() const;
    virtual Node* CachedPrototypeNode() const;
    virtual void RequestPrototype(std::string const& name);
    virtual std::string GetPrototypeRequest() const;
    virtual Lynx* GetLynx();
    virtual Lynx const* GetLynx() const;
    virtual Attribute const* SortAttribute() const;
    // The document's declaration of the name ("$" ignored); null without a document; the
    // registry's null attribute for an unknown name.
    virtual Attribute const* GetAttribute(std::string const& name) const;
    virtual NodeVector const& OldAdornments() const;
    // The sons made as adornments, in child order, kept as sons come and go: a container
    // without adornments answers at once, one with some without a walk over its other sons.
    std::vector<Node*> const& AdornmentSons() const;
    bool IsMadeAsAdornment() const { return madeAs_ == MadeAs::kAdornment; }
    virtual void SetOldAdornments(NodeVector const& adornments);
    virtual PropertyList* Properties();
    virtual PropertyList const* Properties() const;
    virtual Attribute const* NameAttribute() const;
    virtual void DoHideSelf();
    virtual void DoShowSelf();
    virtual void DoShow();
    virtual void DoHide();
    virtual void CloneValue(std::string const& name, Node const* source);

    // The own value only (no inheritance, no default); null when there is none. The caller
    // holds the model lock (asserted in Debug builds).
    Value const* DoGetImmediate(Attribute const* attribute) const {
#ifndef NDEBUG
        // Lock() is a virtual call, which release builds would make for nothing here.
        Lock().AssertHeld("Node::DoGetImmediate");
#endif
        return properties_.Find(attribute);
    }
    // Asks for the memory of the note's own values (a hint): for a walk over many notes that
    // reads their values, a note or two ahead. Caller holds the model lock.
    void PrefetchOwnValues() const {
#ifndef NDEBUG
        Lock().AssertHeld("Node::PrefetchOwnValues");
#endif
        properties_.PrefetchValues();
    }
    // Asks for the memory a walk over many notes reads (a hint): two notes ahead, `far`'s own
    // memory (its links, document, flags and values list); one ahead, `near`'s values, whose list
    // was asked for on the step before. The notes lie apart on the heap, and a walk that waits for
    // each in turn spends most of its time waiting. Either may be null; a note that is gone by the
    // time the walk reaches it is never read. Caller holds the model lock.
    static void PrefetchForWalk(Node const* near, Node const* far) {
        if (far) {
            auto const* bytes = reinterpret_cast<char const*>(far);
            for (int line = 0; line < 4; ++line) __builtin_prefetch(bytes + 64 * line);
        }
        if (near) near->PrefetchOwnValues();
    }
    // The stored prototype, hidden or not.
    Node* CachedPrototypeNodeEvenHidden() const;

    // Lets typed dates refer to notes' attributes ("$Due + 2 days"); once per process, by the
    // first document.
    static void InstallDateAttributeReader();

protected:
    // A subclass's notes placed in the tree as the public form does, made as `madeAs`.
    Node(MadeAs madeAs, std::string const& name, Node* parent, Node* elder, double x, double y,
         Stamping stamping = Stamping::kNow);

    // The tree changed around this note: the document's outline order numbers are out of date.
    void LinksChanged() override;
    // Keep AdornmentSons in step with the sons.
    void SonJoined(Tree* son) override;
    void SonLeft(Tree* son) override;
    void SonsReordered() override;

private:
    // A new note's start: Initialize(), then the container's "OnAdd" and the adornments' actions.
    void Start(Node* container);
    // A note just made: both dates the time given.
    void SetCreatedAndModified(STime const& time);
    void StoreID(NodeID const& id);
    void StoreID(NodeID const& id, Attribute const* number, Attribute const* creator);
    // Tells the document's links that this note was hidden or shown.
    void NoteLinksChangedVisibility() const;
    // Hands a value the note gave up to the document's pool (gives it up at once without one).
    void Discard(ValueRef value) const;

    // What few notes hold, kept apart so that every other note carries one pointer for all of
    // it: aliases, a picture (adornments), the adornments a move remembers, the sons made as
    // adornments. Made when the first of them is, kept until the note goes.
    struct Seldom {
        std::unique_ptr<NodeAliases> aliases;
        std::unique_ptr<platform::Image> picture;
        std::unique_ptr<NodeVector> oldAdornments;
        std::unique_ptr<std::vector<Node*>> adornmentSons;
    };
    Seldom& MakeSeldom();
    NodeAliases* AliasList() const { return seldom_ ? seldom_->aliases.get() : nullptr; }

    // What an effective-value read touches lies together: the document (its lock), the own
    // values and the prototype. An agent pass asks every note whether it is hidden and for its
    // aliases: those lie beside the document pointer too, in the same cache line.
    Hypertext* hypertext_ = nullptr;
    std::unique_ptr<Seldom> seldom_;
    bool hidden_ = false;
    bool newlyCreated_ = false;
    // Made to be read and not yet in the document's register (StampIfUnstamped puts it there).
    bool awaitingStamp_ = false;
    MadeAs madeAs_ = MadeAs::kNote;
    // Written while renumbering under the model lock, read from any thread. Beside the links'
    // cache line, so that renumbering a document reads little else of each note; no document
    // holds more notes than it counts.
    std::atomic<int32_t> outlineOrder_{0};
    // The prototype record's note, hidden or not (PrototypeCache::StoredNode), kept here so that a
    // step up a prototype chain reads no further object.
    Node* prototype_ = nullptr;
    PropertyList properties_;
    NodeID id_;
    PrototypeCache prototypeCache_;
    // Inside the note, not apart from it: every note but the null note has a text, and reading a
    // document makes thousands of them. Empty for the null note (GetContent answers null).
    std::optional<Content> content_;
    Lynx lynx_;
};

}  // namespace plx
