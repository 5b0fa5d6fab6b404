#pragma once

// The base of every settings record (NodeSpec, AdornmentSpec, the agents' record): the prototype a
// note is to get and the value of its "IsPrototype" flag, with the writers that keep a note
// following its prototype. A record is a plain value: made, copied, applied any number of times.
//
// Inheritance-aware writing: a setting equal to what the note would inherit (the record's
// prototype's value, or without one the attribute's default) is not stored as the note's own
// value, and an own value that differs from it is removed, so the note goes on inheriting. Text
// comparisons are exact.
//
// No lock of its own: records are applied where notes may be changed, inside the caller's change
// batch and model lock. A record never owns the notes it points to.

#include <string>

namespace plx {

class Hypertext;
class Node;

// An opaque dialog handle; the operations that take one never use it.
class PDialog;

class AbstractSpec {
public:
    AbstractSpec() = default;
    AbstractSpec(AbstractSpec const&) = default;
    AbstractSpec& operator=(AbstractSpec const&) = default;
    virtual ~AbstractSpec();

    virtual void SetIfNotInherited(Node* note, std::string const& name,
                                   std::string const& value) const;
    virtual void SetIfNotInherited(Node* note, std::string const& name, bool value) const;
    // A text literal would pick the flag form: spell the text as a std::string.
    void SetIfNotInherited(Node* note, std::string const& name, char const* value) const = delete;
    virtual void SetIfNotInheritedInt(Node* note, std::string const& name, long value) const;
    // False for "", "false" and "False"; true for any other text.
    virtual bool ToBoolean(std::string const& text) const;
    // The note, or the note an alias stands for, holds a value of its own; false for null.
    virtual bool HasImmediate(Node* note, std::string const& name) const;
    // The value becomes the prototype's effective value; unchanged without a prototype.
    virtual void AdaptToPrototype(PDialog& dialog, Node* prototype, std::string const& name,
                                  std::string& value, int item) const;
    virtual void AdaptToPrototype(PDialog& dialog, Node* prototype, std::string const& name,
                                  bool& value, int item) const;
    virtual void AdaptPopupToPrototype(PDialog& dialog, Node* prototype, std::string const& name,
                                       std::string& value, int item) const;
    // The empty text, or a text the action language compiles.
    virtual bool ValidateAction(Hypertext* document, std::string const& text) const;
    virtual bool ValidateQuery(Hypertext* document, std::string const& text) const;

    // The note takes the prototype (null removes it), its children cloned where the prototype
    // bequeaths them; nothing for a null note.
    static void SetPrototype(Node* note, Node* prototype);

    // The prototype Set gives the note; null: none.
    Node* prototype = nullptr;
    // The value written to the note's "IsPrototype".
    bool isPrototype = false;
};

}  // namespace plx
