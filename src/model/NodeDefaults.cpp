/*
 * Resolves an attribute name to a valid declaration, then asks either that declaration for its
 * default or the notes for values of their own. The typed default getters all go through
 * GetDefault, so an unknown name ends in their empty answer. Reads of a note's own values happen
 * under a model lock.
 */
#include "model/NodeDefaults.h"

#include <mutex>
#include <vector>

#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "attributes/Value.h"
#include "document/Config.h"
#include "model/HypertextFacade.h"
#include "model/Node.h"

namespace plx {

namespace {

// Callers take the model lock first. An alias counts as holding whatever its original holds; the
// inequality test avoids a second lookup when a note is its own original.
bool Holds(Node const* note, Attribute const* attribute) {
    if (note->DoGetImmediate(attribute)) return true;
    Node const* original = note->GetOriginal();
    return original && original != note && original->DoGetImmediate(attribute);
}

}  // namespace

Config const* NodeDefaults::GetConfiguration() const {
    return Invalid() ? nullptr : HypertextFacade(note_).GetConfiguration();
}

int NodeDefaults::UniqueValueLimit() const {
    Config const* config = GetConfiguration();
    return config ? config->UniqueValueLimit() : 0;
}

Attribute const* NodeDefaults::GetAttribute(std::string const& name) const {
    Attribute const* attribute = AttributeInfo(note_).GetAttribute(name);
    // An invalid declaration becomes null here, so the default getters need only a null test.
    return attribute && attribute->IsValid() ? attribute : nullptr;
}

Value const* NodeDefaults::GetDefault(std::string const& name) const {
    Attribute const* attribute = GetAttribute(name);
    return attribute ? attribute->GetDefaultValue(note_) : nullptr;
}

std::string NodeDefaults::GetDefaultAsString(std::string const& name) const {
    Value const* value = GetDefault(name);
    return value ? value->AsString() : std::string();
}

std::string NodeDefaults::GetDefaultValueOf(std::string const& name) const {
    return GetDefaultAsString(name);
}

double NodeDefaults::GetDefaultAsDouble(std::string const& name) const {
    Value const* value = GetDefault(name);
    return value ? value->AsDouble() : 0.0;
}

bool NodeDefaults::GetDefaultAsBoolean(std::string const& name) const {
    Value const* value = GetDefault(name);
    return value && value->AsBoolean();
}

bool NodeDefaults::HasImmediate(Attribute const* attribute) const {
    if (Invalid() || !attribute || !attribute->IsValid()) return false;
    ModelHold hold(note_->Lock());
    return Holds(note_, attribute);
}

bool NodeDefaults::HasImmediate(std::string const& name) const {
    return HasImmediate(GetAttribute(name));
}

ValueRef NodeDefaults::OwnValue(std::string const& name) const {
    Attribute const* attribute = Invalid() ? nullptr : note_->GetAttribute(name);
    if (!attribute || !attribute->IsValid()) return nullptr;
    // One note alone is asked, unlike in Holds, where either the alias or its original will do.
    // For an attribute that cannot be inherited, a value held by the original is therefore not
    // returned for the alias.
    Node const* holder = attribute->CanInherit() ? note_->GetOriginal() : note_;
    if (!holder) return nullptr;
    ModelHold hold(holder->Lock());
    Value const* own = holder->DoGetImmediate(attribute);
    // The copy is made while the holder's lock is still held, so the caller can use it after the
    // lock is released.
    return own ? own->Clone() : nullptr;
}

bool NodeDefaults::UsesDefault(Attribute const* attribute) const {
    if (Invalid() || !attribute || !attribute->IsValid()) return false;
    ModelHold hold(note_->Lock());
    std::vector<Node const*> seen;
    for (Node const* note = note_; note; note = note->GetPrototype()) {
        // With prototypes A to B and back to A, neither holding a value, the third step finds A
        // already seen. Every note of the loop has been checked by then, so the default applies.
        for (Node const* earlier : seen)
            if (earlier == note) return true;
        if (Holds(note, attribute)) return false;
        seen.push_back(note);
    }
    return true;
}

bool NodeDefaults::UsesDefault(std::string const& name) const {
    return UsesDefault(GetAttribute(name));
}

void NodeDefaults::SetDefaultValue(std::string const& name, std::string const& value) {
    Attribute* attribute = AttributeInfo(note_).GetAttribute(name);
    if (attribute && attribute->IsValid()) attribute->SetDefault(value);
}

}  // namespace plx
