/*
 * Writes or removes one attribute value on a single note, with the earlier value kept from
 * construction for undo. Performing it writes first, then marks a note as modified if the text
 * differs from the old one, and last announces the change. An attribute without a valid
 * declaration is still written, but neither step after that happens.
 */
#include "editing/ChangeAttributeAction.h"

#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "model/ChangeFacet.h"
#include "model/Node.h"
#include "model/NodeFacade.h"

namespace plx {

namespace {

constexpr char const* kDefault = "#default";

// The declaration, when the document has one of the name.
Attribute const* Declared(Node const* note, std::string const& attribute) {
    Attribute const* declared = AttributeInfo(note).GetAttribute(attribute);
    return declared && declared->IsValid() ? declared : nullptr;
}

}  // namespace

ChangeAttributeAction::ChangeAttributeAction(Node* note, std::string const& attribute,
                                             std::string const& value)
    : NodeAction(nullptr, false),
      value_(value),
      oldValue_(KeptValue::Of(note, attribute)),
      attribute_(attribute) {
    node_ = note;
}

void ChangeAttributeAction::RedoSelf() {
    if (!node_ || AttributeInfo(node_).AttributeIsReadOnly(attribute_)) return;
    NodeFacade facade(node_);
    if (value_ == kDefault)
        facade.Remove(attribute_);
    else
        facade.Set(attribute_, value_);
    Attribute const* declared = Declared(node_, attribute_);
    if (!declared) return;
    if (value_ != oldValue_.Text()) {
        // An inheritable attribute marks the note that GetOriginal returns, any other the note
        // itself.
        Node* modified = declared->CanInherit() ? node_->GetOriginal() : node_;
        if (modified) modified->HasBeenModified();
    }
    // Sent even when the text equals the old one; only the modified mark depends on a difference.
    node_->Changed(declared->GetChangeFacets() | kChangedDefinitions);
}

void ChangeAttributeAction::UndoSelf() {
    if (!node_) return;
    oldValue_.RestoreTo(node_, attribute_);
    if (Attribute const* declared = Declared(node_, attribute_))
        node_->Changed(declared->GetChangeFacets() | kChangedDefinitions);
}

}  // namespace plx
