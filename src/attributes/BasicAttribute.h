#pragma once

// The ordinary stored attribute: notes keep their own values in their property lists; a note
// without one inherits through its prototype chain (when the declaration can inherit) and
// otherwise reads the declaration's default, which is never null.
// Threads: as Attribute (Attribute.h).

#include "attributes/Attribute.h"
#include "attributes/ValueRef.h"

namespace plx {

class BasicAttribute : public Attribute {
public:
    // The default by type: number 0, Boolean false, date never, interval empty, every other type
    // the value that the empty text makes.
    BasicAttribute(std::string const& name, Attribute* parent, bool editable,
                   AttributeType::Type type);

    // ImmediateValue, else GetDefaultValue (both virtual).
    Value const* ValueFor(Node const* note) const override;
    // The note's own value, else the first own value up its prototype chain (Node::DoGet).
    Value const* ImmediateValue(Node const* note) const override;
    void Set(Node* note, ValueRef value) const override;
    void Remove(Node* note) const override;
    using Attribute::SetDefault;
    // Gives the old default up and keeps the new one; null is ignored (the default is never null).
    void SetDefault(ValueRef value) override;
    Value const* GetDefaultValue(Node const* note) const override;
    Value const* GetTheDefaultValue() const override;
    // Dates: a new note gets the default date as its own (unless it has one or the default is
    // never). Sequential numbers: the next number.
    void NewlyCreated(Node* note) override;

private:
    ValueRef default_;
};

}  // namespace plx
