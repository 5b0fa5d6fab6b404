/*
 * Both steps act on the one declaration pointer that the constructor looks up by name, and each
 * ends by telling the note that declarations changed.
 */
#include "editing/DeleteAttributeAction.h"

#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "model/ChangeFacet.h"
#include "model/Node.h"

namespace plx {

namespace {
// A declaration went or came: every note may show other values, text and shape.
constexpr ChangeFacet kDeclarationChanged =
    kChangedNode | kChangedContent | kChangedDefinitions | kChangedShape;
}  // namespace

DeleteAttributeAction::DeleteAttributeAction(Node* note, std::string const& name)
    : NodeAction(note, false), name_(name) {
    Attribute* found = AttributeInfo(note).GetAttribute(name);
    // An unknown name or an invalid declaration leaves the pointer null, and Redo and Undo then do
    // nothing.
    if (node_ && found && found->IsValid()) attribute_ = found;
}

void DeleteAttributeAction::RedoSelf() {
    if (!attribute_) return;
    // Undo runs these steps in reverse, so the declaration is registered again before it stops
    // being hidden.
    attribute_->Hide(true);
    AttributeInfo(node_).RemoveAttribute(attribute_);
    node_->Changed(kDeclarationChanged);
}

void DeleteAttributeAction::UndoSelf() {
    if (!attribute_) return;
    AttributeInfo(node_).AddAttribute(attribute_);
    attribute_->Hide(false);
    node_->Changed(kDeclarationChanged);
}

}  // namespace plx
