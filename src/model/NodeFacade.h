#pragma once

// The one-pointer view of one note through which code outside the note model asks about a note
// and changes it; the base of every note facet. Made on the stack for one question or one edit,
// copied freely, dropped after: it owns nothing and does not keep the note alive, so it must not
// outlive the note.
//
// Never null: a facade made for no note views the shared null note (NotANode). Guarded
// operations (marked "guarded") then answer neutrally or do nothing: "", 0, false, black, never,
// null. Unguarded writers reach the null note, which ignores them.
//
// Threads: no lock of its own; it runs on the calling thread under the document's rules for that
// thread. The queue crossings move work between the main thread and the document's queues.
//
// Not built yet: the view layer's layout-record walks and posting undoable actions; HTPath answers
// what the document facade answers.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "attributes/ValueRef.h"
#include "graphics/PColor.h"
#include "foundation/STime.h"
#include "model/ChangeFacet.h"
#include "model/NodeVector.h"

namespace plx {

class Attribute;
class Hypertext;
class Link;
class Linked;
class Node;
class NodeID;
class PlxDocument;
class Prefs;
class Value;

class LAction;

class NodeFacade {
public:
    using Block = std::function<void()>;

    // Null becomes the null note.
    explicit NodeFacade(Node const* note);
    NodeFacade(NodeFacade const& other);
    NodeFacade& operator=(NodeFacade const& other) = default;
    virtual ~NodeFacade() = default;

    // The viewed note, never null.
    Node* GetNode() const { return note_; }

    // The application-level preferences, for an invalid facade. Made on first use.
    static Prefs* NoPreference();

    // Hands the action to the note's document, which performs it once and deletes it.
    virtual void PostAction(std::unique_ptr<LAction> action) const;

    // --- Identity and document. ---
    virtual Hypertext* GetHypertext() const;      // guarded: null
    virtual Prefs const* GetPreferences() const;  // guarded: NoPreference
    virtual Prefs* GetPreferences();              // guarded: NoPreference
    virtual bool IsClosing() const;
    virtual std::shared_ptr<PlxDocument> GetDocument() const;  // guarded: null
    virtual NodeID const& GetID() const;
    virtual bool operator==(NodeFacade const& other) const { return note_ == other.note_; }

    // --- Typed reading through inheritance and defaults (guarded). ---
    virtual std::string GetString(std::string const& name) const;
    // The platform string form is the same UTF-8 text here.
    virtual std::string GetNSString(std::string const& name) const;
    virtual std::string GetString(Attribute const* attribute) const;
    virtual long GetLong(std::string const& name) const;
    virtual unsigned long GetUnsignedLong(std::string const& name) const;
    virtual bool GetBoolean(std::string const& name) const;
    virtual double GetDouble(std::string const& name) const;
    virtual PColor GetColor(std::string const& name) const;  // guarded: black
    virtual STime GetDate(std::string const& name) const;    // guarded: never

    // --- Tree navigation (null where the tree has none). ---
    virtual Node* Son() const;
    virtual Node* YoungestSon() const;
    // The last child before the first adornment; null when the first child is one.
    virtual Node* YoungestSonNotAdornment() const;
    virtual Node* Father() const;
    virtual Node* Brother() const;
    virtual Node* ElderBrother() const;
    // The father's first child; the note itself when it has no father.
    virtual Node* EldestBrother() const;
    virtual Node* Next() const;
    virtual Node* Sentinel() const;  // guarded
    virtual Node* Root() const;      // guarded

    // --- Writing. ---
    virtual void Set(Attribute const* attribute, ValueRef value);         // guarded
    virtual void Set(std::string const& name, std::string const& value);  // guarded
    virtual void SetBoolean(std::string const& name, bool flag);
    virtual void SetString(std::string const& name, std::string const& value);
    virtual void SetDouble(std::string const& name, double number);
    virtual void SetLong(std::string const& name, long number);
    virtual void SetTime(std::string const& name, STime const& time);  // guarded
    virtual void SetSet(std::string const& name, std::string const& value);
    virtual void ToggleBoolean(std::string const& name);
    virtual void Remove(std::string const& name);                    // guarded
    virtual Node* GetPrototype() const;                              // guarded: null
    virtual void SetPrototype(Node* prototype, bool cloneChildren);  // guarded

    virtual Node* GetRoot() const;
    virtual Node* GetOriginal() const;
    virtual STime Modified() const;    // guarded: never
    virtual std::string Name() const;  // guarded: ""
    // Tells the document that the note's name changed (guarded).
    virtual void Renamed();
    virtual std::string DisplayName() const;  // guarded: ""
    // Records the facets for the note (guarded).
    virtual void Changed(ChangeFacet facets);
    virtual void Changed(Attribute const* attribute);  // guarded
    virtual bool HasChildren() const;
    virtual uint32_t ChildCount() const;
    virtual uint32_t DescendantCount() const;
    virtual void DocumentHasChanged() const;
    virtual bool Invalid() const;
    virtual bool Valid() const;

    // --- Walks. Child walks visit the original's children; Enumerate the note's own subtree. ---
    virtual void ApplyToChildren(std::function<void(Node*)> const& block) const;
    virtual void ApplyToChildrenConst(std::function<void(Node const*)> const& block) const;
    virtual bool AnyChild(std::function<bool(Node*)> const& test) const;
    virtual Node* First(std::function<bool(Node*)> const& test) const;
    // The note, then every descendant in outline order.
    virtual void EnumerateWithSelf(std::function<void(Node*)> const& block) const;
    // Every descendant in outline order, the note excluded.
    virtual void EnumerateConst(std::function<void(Node const*)> const& block) const;
    virtual void Enumerate(std::function<void(Node*)> const& block) const;
    // The original's descendants that the test accepts, in outline order.
    virtual NodeVector Collect(std::function<bool(Node const*)> const& test) const;

    // --- Queue crossings (the document facade's). ---
    // Dropped when invalid.
    virtual void OnAgentQueue(Block block) const;
    // Dropped (false) when invalid.
    virtual bool OnMainQueueWithTimeout(double seconds, Block block) const;
    // Run at once when invalid.
    virtual void WithAgentsSuspended(Block block) const;
    virtual void WithAgentsSuspendedNoTimeout(Block block) const;

    // --- Kinds (guarded: false). ---
    virtual bool IsAgent() const;
    virtual bool IsAlias() const;
    virtual bool IsContainer() const;
    virtual bool IsAdornment() const;
    // An adornment with a query.
    virtual bool IsSmartAdornment() const;
    virtual bool IsSeparator() const;
    virtual bool IsTemplate() const;
    virtual bool IsRoot() const;
    // A child of the root.
    virtual bool IsTopLevel() const;
    virtual bool IsHidden() const;
    virtual bool CanBeAliased() const;
    virtual bool IsDescendedFrom(Node const* ancestor) const;
    virtual bool CanReceiveChildren() const;
    virtual bool IsSticky() const;

    // --- Adornment neighbours (guarded: null). ---
    // The note itself when it is an adornment, else the first later sibling that is one.
    virtual Node* NextAdornment() const;
    // The first later sibling that is not an adornment.
    virtual Node* NextSiblingNotAdornment() const;
    // The note itself when it is an adornment, else the nearest earlier sibling that is one.
    virtual Node* PreviousAdornment() const;
    virtual Linked const* AsLinked() const;
    virtual Linked* AsLinked();
    // The link a plain click on the note follows (the document chooses); null when invalid.
    virtual Link* ChooseDefaultLink() const;
    // The note the path names, through the document facade.
    virtual Node* HTPath(std::string const& path) const;

protected:
    Node* note_;
};

}  // namespace plx
