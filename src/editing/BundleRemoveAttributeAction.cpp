/*
 * Removes one attribute's own value from each note and restores it on undo. The constructor keeps
 * every old value before anything changes, and both directions finish with the same announcement.
 */
#include "editing/BundleRemoveAttributeAction.h"

#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "model/ChangeFacet.h"
#include "model/Node.h"
#include "model/NodeFacade.h"

namespace plx {

BundleRemoveAttributeAction::BundleRemoveAttributeAction(NodeVector const& notes,
                                                         std::string const& attribute)
    : NodeBundleAction(notes, false, Notes::kOriginals), attribute_(attribute) {
    for (Node* note : nodes_) oldValues_[note] = KeptValue::Of(note, attribute_);
}

void BundleRemoveAttributeAction::Announce(Node* note) const {
    NodeFacade facade(note);
    // An attribute without a valid declaration has no facets of its own to announce, so only the
    // note's change is sent.
    Attribute const* declared = AttributeInfo(note).GetAttribute(attribute_);
    if (declared && declared->IsValid()) facade.Changed(declared);
    facade.Changed(kChangedNode);
}

void BundleRemoveAttributeAction::DoOne(Node* note) {
    NodeFacade(note).Remove(attribute_);
    // Announced after the removal, so that whoever reads the value then gets the inherited one.
    Announce(note);
}

void BundleRemoveAttributeAction::UndoOne(Node* note) {
    oldValues_[note].RestoreTo(note, attribute_);
    Announce(note);
}

}  // namespace plx
