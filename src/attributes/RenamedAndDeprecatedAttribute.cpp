/*
 * Forwards reads, writes, removal and defaults to replacement_, so that the old and new names act
 * on one set of values. Each override tests the pointer and falls back to BasicAttribute when it
 * is null.
 */
#include "attributes/RenamedAndDeprecatedAttribute.h"

#include "attributes/Value.h"

namespace plx {

RenamedAndDeprecatedAttribute::RenamedAndDeprecatedAttribute(std::string const& name,
                                                             Attribute* parent, bool editable,
                                                             AttributeType::Type type,
                                                             Attribute* replacement)
    : BasicAttribute(name, parent, editable, type), replacement_(replacement) {}

// Without a replacement (never made so by the registry) the old name behaves as a plain stored
// attribute rather than failing.

Value const* RenamedAndDeprecatedAttribute::ValueFor(Node const* note) const {
    return replacement_ ? replacement_->ValueFor(note) : BasicAttribute::ValueFor(note);
}

// Forwarded as well as ValueFor, since otherwise this read would look under the old name, where a
// forwarded Set has put nothing.
Value const* RenamedAndDeprecatedAttribute::ImmediateValue(Node const* note) const {
    return replacement_ ? replacement_->ImmediateValue(note) : BasicAttribute::ImmediateValue(note);
}

// Exactly one branch moves from the handle, so ownership passes once.
void RenamedAndDeprecatedAttribute::Set(Node* note, ValueRef value) const {
    if (replacement_)
        replacement_->Set(note, std::move(value));
    else
        BasicAttribute::Set(note, std::move(value));
}

void RenamedAndDeprecatedAttribute::Remove(Node* note) const {
    if (replacement_)
        replacement_->Remove(note);
    else
        BasicAttribute::Remove(note);
}

// A default set under the old name becomes the default of the new one as well.
void RenamedAndDeprecatedAttribute::SetDefault(ValueRef value) {
    if (replacement_)
        replacement_->SetDefault(std::move(value));
    else
        BasicAttribute::SetDefault(std::move(value));
}

// The note goes along because a default can depend on it: a ShadowAttribute as replacement answers
// false for an adornment.
Value const* RenamedAndDeprecatedAttribute::GetDefaultValue(Node const* note) const {
    return replacement_ ? replacement_->GetDefaultValue(note)
                        : BasicAttribute::GetDefaultValue(note);
}

Value const* RenamedAndDeprecatedAttribute::GetTheDefaultValue() const {
    return replacement_ ? replacement_->GetTheDefaultValue() : BasicAttribute::GetTheDefaultValue();
}

}  // namespace plx
