#pragma once

// A note's prototype: reading it, setting it, and finding the value an attribute inherits
// through the prototype chain.
//
// STAND-IN: a plain class over the note instead of a facade; the prototype is kept in the note's
// PrototypeCache instead of a prototype link, and children and text are not copied from a new
// prototype. Replaced when NodeInheritance is built with the facades and links.

#include <string>

namespace plx {

class Attribute;
class Node;
class Value;

class NodeInheritance {
public:
    explicit NodeInheritance(Node const* note) : note_(note) {}

    // The prototype (null when none or hidden).
    Node* GetPrototype() const;
    // Nothing when the prototype is the current one or may not be taken (CanBePrototype);
    // otherwise links it and reports the change of "Prototype". Null removes the prototype.
    void SetPrototype(Node* prototype, bool cloneChildren) const;
    // Null is allowed; the note itself and any note whose chain reaches the note or runs in a
    // circle are refused.
    bool CanBePrototype(Node const* candidate) const;
    // The first own value up the prototype chain; null for an attribute that is missing, not
    // valid or not inherited, when the chain ends, and when it runs in a circle.
    Value const* InheritFromPrototype(Attribute const* attribute) const;

private:
    Node const* note_;
};

}  // namespace plx
