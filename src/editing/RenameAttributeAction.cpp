/*
 * Looks the declaration up once by its old name and holds the pointer, so redo and undo reach the
 * same object whatever it is called by then.
 */
#include "editing/RenameAttributeAction.h"

#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "attributes/Props.h"
#include "model/ChangeFacet.h"
#include "model/Node.h"

namespace plx {

RenameAttributeAction::RenameAttributeAction(Node* note, std::string const& oldName,
                                             std::string const& newName)
    : NodeAction(note, false), oldName_(oldName), newName_(newName) {
    Attribute* found = AttributeInfo(note).GetAttribute(oldName);
    // Without a note or a valid declaration the pointer stays null, and redo and undo do nothing.
    if (node_ && found && found->IsValid()) attribute_ = found;
}

void RenameAttributeAction::Rename(std::string const& name) {
    if (!attribute_) return;
    // Out of the registry, renamed, back in; refused when the name is another's.
    AttributeInfo(node_).AttributeStorage()->Rename(attribute_, name);
    node_->Changed(kChangedNode | kChangedContent | kChangedDefinitions | kChangedShape);
}

// Renaming "Due" to "Deadline" passes "Deadline" here and "Due" on undo.
void RenameAttributeAction::RedoSelf() { Rename(newName_); }

void RenameAttributeAction::UndoSelf() { Rename(oldName_); }

}  // namespace plx
