/*
 * Copies a note's settings into a record and writes such a record back to a note. The constructors
 * fill the record from a note or from the document's defaults; Set then applies it, and
 * DoChoosePrototype can change the prototype in between. Two marker texts, for the colour and for
 * the key attributes, stand for having no value of one's own, and Set turns them into removals.
 */
#include "attributes/NodeSpec.h"

#include "attributes/AttributeInfo.h"
#include "foundation/SetList.h"
#include "model/ChangeFacet.h"
#include "model/Node.h"
#include "model/NodeDefaults.h"
#include "model/NodeInheritance.h"

namespace plx {

NodeSpec::NodeSpec() = default;
NodeSpec::~NodeSpec() = default;

// A null source leaves the record with its initial values.
NodeSpec::NodeSpec(Node* source) : note(source) {
    if (!source) return;
    name = source->Name();
    onAdd = source->GetString("OnAdd");
    rule = source->GetString("Rule");
    displayExpression = source->GetString("DisplayExpression");
    // A colour that is only the default is not copied, so the record keeps "normal" and Set will
    // not fix the default on the target.
    if (!NodeDefaults(source).UsesDefault("Color")) color = source->GetString("Color");
    isPrototype = NodeInheritance(source).CanBePrototype();
    isTemplate = source->IsTemplate();
    Node const* original = source->GetOriginal();
    prototype = (original ? original : source)->GetPrototype();
    sort = source->GetString("Sort");
    sortAlso = source->GetString("SortAlso");
    sortTransform = source->GetString("SortTransform");
    sortAlsoTransform = source->GetString("SortAlsoTransform");
    sortBackward = source->GetBoolean("SortBackward");
    sortBackwardAlso = source->GetBoolean("SortBackwardAlso");
    separator = source->GetBoolean("Separator");
    // Only key attributes held by the note itself are copied; otherwise the marker stays.
    if (NodeDefaults(source).HasImmediate("KeyAttributes"))
        keyAttributes = source->GetString("KeyAttributes");
}

// Colour, key attributes, separator, template flag and prototype are not read here and keep their
// initial values.
NodeSpec::NodeSpec(Hypertext* document) {
    AttributeInfo info(document);
    name = info.GetDefaultValueOf("Name");
    onAdd = info.GetDefaultValueOf("OnAdd");
    displayExpression = info.GetDefaultValueOf("DisplayExpression");
    sort = info.GetDefaultValueOf("Sort");
    sortAlso = info.GetDefaultValueOf("SortAlso");
    sortTransform = info.GetDefaultValueOf("SortTransform");
    sortAlsoTransform = info.GetDefaultValueOf("SortAlsoTransform");
    rule = info.GetDefaultValueOf("Rule");
    sortBackward = ToBoolean(info.GetDefaultValueOf("SortBackward"));
    sortBackwardAlso = ToBoolean(info.GetDefaultValueOf("SortBackwardAlso"));
    isPrototype = ToBoolean(info.GetDefaultValueOf("IsPrototype"));
}

void NodeSpec::Set(Node* target) const {
    if (!target) return;
    target->SetName(name);
    // The pairs refer to the record's own strings, so no text is copied.
    for (auto const& [attribute, text] :
         {std::pair<char const*, std::string const&>{"OnAdd", onAdd},
          {"Rule", rule},
          {"DisplayExpression", displayExpression},
          {"Sort", sort},
          {"SortAlso", sortAlso},
          {"SortTransform", sortTransform},
          {"SortAlsoTransform", sortAlsoTransform}})
        SetIfNotInherited(target, attribute, text);
    for (auto const& [attribute, flag] :
         {std::pair<char const*, bool>{"SortBackward", sortBackward},
          {"SortBackwardAlso", sortBackwardAlso},
          {"Separator", separator},
          {"IsTemplate", isTemplate}})
        SetIfNotInherited(target, attribute, flag);
    bool const normal = color == kNormalColor;
    // A colour the target already shows, perhaps by inheritance, is not written again.
    if (!normal && target->GetString("Color") != color) target->SetColor("Color", color);
    if (normal) target->Remove("Color");
    target->SetBoolean("IsPrototype", isPrototype);
    if (keyAttributes != kDefaultKeyAttributes) {
        SetList keys(keyAttributes);
        // The marker is taken out of a mixed list, so only the real names are stored.
        keys.Remove(kDefaultKeyAttributes);
        target->Set("KeyAttributes", keys.ToString());
    } else {
        target->Remove("KeyAttributes");
    }
    // Reported after the sort settings are written, and only when there are children.
    if (target->HasChildren()) target->Changed(kChangedChildren);
    SetPrototype(target, prototype);
}

// Changes the record alone; a note gets the prototype when Set runs.
void NodeSpec::DoChoosePrototype(PDialog&, Node* chosen) { prototype = chosen; }

}  // namespace plx
