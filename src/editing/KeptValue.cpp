/*
 * Captures a note's attribute values as text together with the value objects it holds itself, and
 * puts them back. KeptValue deals with one attribute; KeptOwnValues gathers the whole property
 * list, and on restoring first removes the names it did not keep, then passes those that differ to
 * KeptValue's WriteBack.
 */
#include "editing/KeptValue.h"

#include <algorithm>
#include <mutex>
#include <typeinfo>

#include "attributes/Attribute.h"
#include "attributes/AttributeType.h"
#include "attributes/Value.h"
#include "model/Node.h"
#include "model/NodeDefaults.h"
#include "model/NodeFacade.h"
#include "model/PropertyList.h"

namespace plx {

KeptValue KeptValue::Of(Node const* note, std::string const& attribute) {
    KeptValue kept;
    kept.text_ = NodeFacade(note).GetString(attribute);
    kept.own_ = NodeDefaults(note).OwnValue(attribute);
    return kept;
}

void KeptValue::RestoreTo(Node* note, std::string const& attribute) const {
    if (!own_)
        NodeFacade(note).Remove(attribute);
    else
        WriteBack(note, attribute);
}

void KeptValue::WriteBack(Node* note, std::string const& attribute) const {
    NodeFacade facade(note);
    Attribute const* declared = note ? note->GetAttribute(attribute) : nullptr;
    // A clone is handed over, so the kept value stays available for another restore. File
    // attributes, undeclared names and entries without a value go back as text.
    if (own_ && declared && declared->GetType() != AttributeType::kFile)
        facade.Set(declared, own_->Clone());
    else
        facade.Set(attribute, text_);
}

std::vector<std::pair<std::string, KeptValue>> KeptOwnValues::OwnValues(Node const* note) {
    std::vector<std::pair<std::string, KeptValue>> values;
    if (!note) return values;
    {
        // Held only while the property list is walked; the texts are read in a second pass after
        // its release.
        ModelHold hold(note->Lock());
        for (auto const& entry : *note->Properties()) {
            if (!entry.attribute) continue;
            KeptValue kept;
            if (entry.value) kept.own_ = entry.value->Clone();
            values.emplace_back(entry.attribute->Name(), std::move(kept));
        }
    }
    NodeFacade facade(note);
    for (auto& [name, kept] : values) kept.text_ = facade.GetString(name);
    return values;
}

namespace {

// Compares the classes of the two values, not their contents.
bool SameKind(Value const& one, Value const& other) { return typeid(one) == typeid(other); }

}  // namespace

KeptOwnValues KeptOwnValues::Of(Node const* note) {
    KeptOwnValues kept;
    kept.values_ = OwnValues(note);
    return kept;
}

void KeptOwnValues::RestoreTo(Node* note) const {
    if (!note) return;
    NodeFacade facade(note);
    // The loop runs over a separate list, so removing a value from the note does not disturb it.
    for (auto const& [name, now] : OwnValues(note)) {
        bool const kept =
            std::any_of(values_.begin(), values_.end(),
                        [&name = name](auto const& value) { return value.first == name; });
        if (!kept) facade.Remove(name);
    }
    for (auto const& [name, kept] : values_) {
        // Null when the note no longer holds the value itself; it is then written back even if the
        // inherited text is the same.
        ValueRef const own = NodeDefaults(note).OwnValue(name);
        // Text alike is not enough: a whole number and its digits as text are saved unlike.
        bool const same = own && facade.GetString(name) == kept.text_ &&
                          (!kept.own_ || SameKind(*own, *kept.own_));
        if (!same) kept.WriteBack(note, name);
    }
}

}  // namespace plx
