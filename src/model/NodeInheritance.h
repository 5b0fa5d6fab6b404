#pragma once

// A note's prototype: reading it, setting and removing it, deciding whether a note may serve as
// its prototype, finding the value an attribute inherits through the prototype chain, and copying
// a new prototype's children and text into the note.
//
// The prototype is held as a prototype link whose source is the prototype and whose destination
// is the note; the note's PrototypeCache remembers that link. Callers hold the note's lock
// (Node::SetPrototype and Node::Get do): a chain is read or changed as a whole. Chains that run
// in a circle end every walk; none of them hangs.

#include <string>

#include "model/NodeFacade.h"

namespace plx {

class Attribute;
class Node;
class Value;

class NodeInheritance : public NodeFacade {
public:
    explicit NodeInheritance(Node const* note) : NodeFacade(note) {}

    // The prototype from the note's record (null when none or hidden).
    Node* GetPrototype() const override;
    // Nothing when the prototype is the current one or may not be taken (CanBePrototype);
    // otherwise removes the old prototype link, links the new one, copies its children when
    // asked to, takes its text when the note still shows the old prototype's, and reports the
    // change of "Prototype". Null removes the prototype.
    void SetPrototype(Node* prototype, bool cloneChildren) override;

    // Whether the note is marked for use as a prototype ("IsPrototype").
    virtual bool CanBePrototype() const;
    // Null is allowed; the note itself and any note whose chain reaches the note or runs in a
    // circle are refused.
    virtual bool CanBePrototype(Node const* candidate) const;
    // Copies the prototype's children into the note when the prototype bequeaths them, the note
    // has no children yet, is no adornment, and neither it nor its original lies inside the
    // prototype.
    virtual void ClonePrototypeChildren(Node const* prototype) const;
    // The first own value up the prototype chain; null for an attribute that is missing, not
    // valid or not inherited, when the chain ends, and when it runs in a circle.
    virtual Value const* InheritFromPrototype(Attribute const* attribute) const;
    virtual Value const* InheritFromPrototype(std::string const& name) const;
    // The attribute's default value as text.
    virtual std::string GetDefaultValueOf(std::string const& name) const;
    // The note takes the prototype's content when it still shows the old prototype's text, or,
    // without an old prototype, when it has no text.
    virtual void InheritTextFromPrototype(Node const* prototype, Node const* oldPrototype) const;
    // Copies from's descendants into to (only adornments into an agent); answers the number of
    // notes made. Stops once more than kMostClonedNotes were made.
    virtual int CloneDescendants(Node const* from, Node* to) const;
    // Destroys every prototype link into the note, from hidden notes too.
    virtual void RemovePrototype() const;

    static constexpr int kMostClonedNotes = 100;
};

}  // namespace plx
