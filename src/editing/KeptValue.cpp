#include "editing/KeptValue.h"

#include <algorithm>
#include <mutex>

#include "attributes/Attribute.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/PropertyList.h"

namespace plx {

namespace {

// Whether the note on which setting and removing the attribute acts holds a value itself: an
// alias passes on to its original what can be inherited, and keeps its own position, size and
// identity.
bool HoldsOwnValue(Node const* note, std::string const& name) {
    Attribute const* attribute = note ? note->GetAttribute(name) : nullptr;
    if (!attribute || !attribute->IsValid()) return false;
    Node const* holder = attribute->CanInherit() ? note->GetOriginal() : note;
    if (!holder) return false;
    ModelHold hold(holder->Lock());
    return holder->DoGetImmediate(attribute) != nullptr;
}

}  // namespace

KeptValue KeptValue::Of(Node const* note, std::string const& attribute) {
    return KeptValue(NodeFacade(note).GetString(attribute), HoldsOwnValue(note, attribute));
}

void KeptValue::RestoreTo(Node* note, std::string const& attribute) const {
    NodeFacade facade(note);
    if (own_)
        facade.Set(attribute, text_);
    else
        facade.Remove(attribute);
}

namespace {

// The names of the values the note holds itself, with their texts.
std::vector<std::pair<std::string, std::string>> OwnValues(Node const* note) {
    std::vector<std::pair<std::string, std::string>> values;
    if (!note) return values;
    std::vector<std::string> names;
    {
        ModelHold hold(note->Lock());
        for (auto const& entry : *note->Properties())
            if (entry.attribute) names.push_back(entry.attribute->Name());
    }
    NodeFacade facade(note);
    for (std::string& name : names) {
        std::string text = facade.GetString(name);
        values.emplace_back(std::move(name), std::move(text));
    }
    return values;
}

}  // namespace

KeptOwnValues KeptOwnValues::Of(Node const* note) {
    KeptOwnValues kept;
    kept.values_ = OwnValues(note);
    return kept;
}

void KeptOwnValues::RestoreTo(Node* note) const {
    if (!note) return;
    NodeFacade facade(note);
    for (auto const& [name, text] : OwnValues(note)) {
        bool const kept =
            std::any_of(values_.begin(), values_.end(),
                        [&name = name](auto const& value) { return value.first == name; });
        if (!kept) facade.Remove(name);
    }
    for (auto const& [name, text] : values_)
        if (!HoldsOwnValue(note, name) || facade.GetString(name) != text) facade.Set(name, text);
}

}  // namespace plx
