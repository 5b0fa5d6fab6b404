/*
 * Adds an attribute declaration to a document and can withdraw it again. Both constructors look
 * the name up once, and existed_ then decides whether doing and undoing have any effect. The first
 * do makes the declaration and later ones reuse the pointer in attribute_, so that pointer must
 * survive an undo.
 */
#include "editing/CreateAttributeAction.h"

#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/Node.h"
#include "model/NodeMaker.h"

namespace plx {

// A null note leaves hypertext_ null, which turns doing and undoing into no-ops.
CreateAttributeAction::CreateAttributeAction(Node* note, std::string const& name)
    : NodeAction(note, false), name_(name), hypertext_(note ? note->GetHypertext() : nullptr) {
    FindExisting();
}

CreateAttributeAction::CreateAttributeAction(Hypertext* document, std::string const& name,
                                             AttributeType::Type type, bool sequential,
                                             std::string const& defaultValue)
    : NodeAction(HypertextFacade(document).Root(), false),
      name_(name),
      defaultValue_(defaultValue),
      sequential_(sequential),
      type_(type),
      hypertext_(document) {
    FindExisting();
}

void CreateAttributeAction::FindExisting() {
    if (!hypertext_) return;
    Attribute* found = AttributeInfo(hypertext_).GetAttribute(name_);
    if (found && found->IsValid()) {
        // Kept so that GetAttribute also answers for a name that was declared before.
        attribute_ = found;
        existed_ = true;
    }
}

void CreateAttributeAction::RedoSelf() {
    if (!hypertext_ || existed_) return;
    // Set at this point only by an earlier do, since a name found at construction has already
    // returned above.
    if (attribute_) {
        attribute_->Hide(false);
        AttributeInfo(hypertext_).AddAttribute(attribute_);
        return;
    }
    attribute_ = NodeMaker(hypertext_).MakeAttribute(name_, "User", true, type_);
    if (!attribute_) return;
    if (!defaultValue_.empty()) attribute_->SetDefault(defaultValue_);
    if (sequential_) attribute_->BeSequential(true);
    // Comes last, once the default and the sequential flag are set.
    attribute_->Initialize(hypertext_);
}

void CreateAttributeAction::UndoSelf() {
    if (!hypertext_ || existed_ || !attribute_) return;
    AttributeInfo(hypertext_).RemoveAttribute(attribute_);
    attribute_->Hide(true);
}

}  // namespace plx
