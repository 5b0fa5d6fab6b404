#pragma once

// A note's own values, keyed by attribute declaration and kept in byte order of the declarations'
// names (two declarations with equal names are one key). The list owns its values and gives them
// up with Value::Delete; entries whose value is null are skipped by every walk.
//
// No lock: the owning note serialises access under its model lock (Node::Lock).

#include <map>
#include <string>

namespace plx {

class Attribute;
class Node;
class Value;
class XMLWriter;

// True when a's name orders before b's (unsigned bytes, a prefix first).
struct AttributeComparator {
    bool operator()(Attribute const* a, Attribute const* b) const;
};

class PropertyList : public std::map<Attribute const*, Value const*, AttributeComparator> {
public:
    PropertyList() = default;
    // Frees the map only; the owner calls DeleteValues first.
    virtual ~PropertyList() = default;

    // One "attribute" element per entry that the attribute says must be written.
    virtual void Write(XMLWriter* writer, Node const* note) const;
    // Gives the entry's value up (Delete) and erases the entry; nothing without an entry.
    virtual void Remove(Attribute const* attribute);
    // Gives every value up and empties the list.
    virtual void DeleteValues();
    // The held value, or null.
    virtual Value const* Get(Attribute const* attribute) const;
    // Puts clones of the other list's values into this one; a value held here before for the
    // same attribute is given up.
    virtual void CloneFrom(PropertyList const& other);
    // Sets, on the target, values remade from the XML text of every own value except hidden
    // attributes, attributes that can inherit, and "ID".
    virtual void CopyAttributesTo(Node* target) const;
    virtual std::string PropertyValueAsXML(const_iterator entry) const;
};

}  // namespace plx
