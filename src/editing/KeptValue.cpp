#include "editing/KeptValue.h"

#include <algorithm>
#include <mutex>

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
    NodeFacade facade(note);
    Attribute const* declared = note ? note->GetAttribute(attribute) : nullptr;
    if (!own_)
        facade.Remove(attribute);
    else if (declared && declared->GetType() != AttributeType::kFile)
        facade.Set(declared, own_->Clone());
    else
        facade.Set(attribute, text_);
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
        if (!NodeDefaults(note).OwnValue(name) || facade.GetString(name) != text)
            facade.Set(name, text);
}

}  // namespace plx
