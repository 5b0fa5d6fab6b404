/*
 * Carries an adornment's settings from one note to another. The constructor takes a snapshot
 * through the note's getters, and Set writes that snapshot out within one change batch. Name, lock
 * and sticky are written outright, the colour only when it differs, and most others through the
 * helpers that respect inheritance. Width and height take no part in either direction.
 */
#include "attributes/AdornmentSpec.h"

#include "model/Node.h"
#include "model/NodeDefaults.h"
#include "model/NodeLook.h"
#include "model/StChanges.h"

namespace plx {

AdornmentSpec::~AdornmentSpec() = default;

AdornmentSpec::AdornmentSpec(Node* source) : note(source) {
    if (!source) {
        nameColor.clear();
        sortTransform.clear();
        sortAlsoTransform.clear();
        return;
    }
    // A colour left at its default keeps the member's initial "normal", not the text the default
    // resolves to.
    if (!UsesDefaultValue(source, "Color")) color = source->GetString("Color");
    name = source->Name();
    nameColor = source->GetString("NameColor");
    nameAlignment = NodeLook(source).GetNameAlignment();
    lock = source->IsLocked();
    sticky = source->IsSticky();
    onAdd = source->GetString("OnAdd");
    rule = source->GetString("Rule");
    Node* original = source->GetOriginal();
    // When the note has an original, the prototype is taken from that original and not from the
    // note.
    prototype = (original ? original : source)->GetPrototype();
    isPrototype = source->GetBoolean("IsPrototype");
    agentQuery = source->GetString("AgentQuery");
    agentPriority = int(source->GetLong("AgentPriority"));
    sort = source->GetString("Sort");
    sortAlso = source->GetString("SortAlso");
    sortBackward = source->GetBoolean("SortBackward");
    sortBackwardAlso = source->GetBoolean("SortBackwardAlso");
    agentCaseSensitive = source->GetBoolean("AgentCaseSensitive");
    sortTransform = source->GetString("SortTransform");
    sortAlsoTransform = source->GetString("SortAlsoTransform");
}

void AdornmentSpec::Set(Node* target) const {
    if (!target) return;
    // Must stay ahead of the first write: the batch lasts until the function returns and so spans
    // them all.
    StChanges batch(target);
    if (target->GetString("Color") != color) target->SetColor("Color", color);
    target->SetName(name);
    // "automatic" is expressed by the absence of an own value, so it is removed here and never
    // stored as a colour.
    if (nameColor == "automatic")
        target->Remove("NameColor");
    else
        target->SetColor("NameColor", nameColor);
    target->SetBoolean("Lock", lock);
    target->SetBoolean("Sticky", sticky);
    // Code 0 is likewise kept as no own value; code 1, for example, is stored as the text
    // "Center".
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
        // The field is a plain int, so this branch answers for kNormal and for codes outside the
        // enum.
        default:
            return "Normal";
    }
}

}  // namespace plx
