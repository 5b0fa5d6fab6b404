/*
 * Takes the old value once, at construction, then removes it on redo and restores it on undo; both
 * announce the change afterwards.
 */
#include "editing/RemoveAttributeAction.h"

#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "model/Node.h"
#include "model/NodeFacade.h"

namespace plx {

RemoveAttributeAction::RemoveAttributeAction(Node* note, std::string const& attribute)
    : NodeAction(note, false), attribute_(attribute) {
    oldValue_ = KeptValue::Of(node_, attribute_);
}

void RemoveAttributeAction::Announce() const {
    // Only a valid declaration supplies change facets, so for an undeclared name the value changes
    // without this announcement.
    Attribute const* declared = AttributeInfo(node_).GetAttribute(attribute_);
    if (declared && declared->IsValid()) node_->Changed(declared->GetChangeFacets());
}

void RemoveAttributeAction::RedoSelf() {
    if (!node_) return;
    NodeFacade(node_).Remove(attribute_);
    Announce();
}

void RemoveAttributeAction::UndoSelf() {
    if (!node_) return;
    oldValue_.RestoreTo(node_, attribute_);
    Announce();
}

}  // namespace plx
