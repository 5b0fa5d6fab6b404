#include "attributes/AdornmentSpec.h"

#include "model/Node.h"
#include "model/NodeDefaults.h"
#include "model/StChanges.h"

namespace plx {

AdornmentSpec::~AdornmentSpec() = default;

void AdornmentSpec::Set(Node* target) const {
    if (!target) return;
    StChanges batch(target);
    if (target->GetString("Color") != color) target->SetColor("Color", color);
    target->SetName(name);
    if (nameColor == "automatic")
        target->Remove("NameColor");
    else
        target->SetColor("NameColor", nameColor);
    target->SetBoolean("Lock", lock);
    target->SetBoolean("Sticky", sticky);
    if (nameAlignment == kNormal)
        target->Remove("NameAlignment");
    else
        target->Set("NameAlignment", AlignmentString());
    SetIfNotInherited(target, "OnAdd", onAdd);
    SetIfNotInherited(target, "Rule", rule);
    SetIfNotInherited(target, "AgentQuery", agentQuery);
    SetIfNotInheritedInt(target, "AgentPriority", agentPriority);
    SetIfNotInherited(target, "Sort", sort);
    SetIfNotInherited(target, "SortAlso", sortAlso);
    SetIfNotInherited(target, "SortTransform", sortTransform);
    SetIfNotInherited(target, "SortAlsoTransform", sortAlsoTransform);
    SetIfNotInherited(target, "SortBackward", sortBackward);
    SetIfNotInherited(target, "SortBackwardAlso", sortBackwardAlso);
    SetIfNotInherited(target, "AgentCaseSensitive", agentCaseSensitive);
    SetIfNotInherited(target, "IsPrototype", isPrototype);
    SetPrototype(target, prototype);
}

bool AdornmentSpec::UsesDefaultValue(Node const* target, std::string const& attribute) const {
    return target && NodeDefaults(target).UsesDefault(attribute);
}

std::string AdornmentSpec::AlignmentString() const {
    switch (nameAlignment) {
        case kCenter:
            return "Center";
        case kRight:
            return "Right";
        case kLeft:
            return "Left";
        default:
            return "Normal";
    }
}

}  // namespace plx
