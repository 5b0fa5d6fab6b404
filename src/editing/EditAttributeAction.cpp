#include "editing/EditAttributeAction.h"

#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "attributes/Props.h"
#include "attributes/Value.h"
#include "model/HypertextFacade.h"
#include "model/Node.h"
#include "model/NodeDefaults.h"

namespace plx {

namespace {

// The own value of the note as file text; false when it inherits.
bool OwnText(Node const* note, Attribute const* attribute, std::string& text) {
    if (!NodeDefaults(note).HasImmediate(attribute)) return false;
    Value const* value = note->Get(attribute);
    text = value ? value->AsXML() : std::string();
    return true;
}

// The default as file text; empty without one.
std::string DefaultText(Attribute const* attribute) {
    Value const* fallback = attribute->GetTheDefaultValue();
    return fallback ? fallback->AsXML() : std::string();
}

}  // namespace

EditAttributeAction::EditAttributeAction(Hypertext* document, Attribute* attribute,
                                         std::string const& newName, AttributeType::Type newType,
                                         bool newSequential, std::string const& newDefault)
    : NodeAction(nullptr, false),
      newName_(newName),
      newDefault_(newDefault),
      newType_(newType),
      newSequential_(newSequential),
      attribute_(attribute && attribute->IsValid() ? attribute : nullptr),
      hypertext_(document) {
    if (!attribute_) return;
    oldName_ = attribute_->Name();
    oldDefault_ = DefaultText(attribute_);
    oldType_ = attribute_->GetType();
    oldSequential_ = attribute_->IsSequential();
    if (newType_ != oldType_) KeepOwnTexts();
}

void EditAttributeAction::KeepOwnTexts() {
    Node* root = HypertextFacade(hypertext_).Root();
    std::string text;
    for (Node* note = root; note; note = note->Next())
        if (OwnText(note, attribute_, text)) ownTexts_[note] = text;
}

void EditAttributeAction::RestoreOwnTexts() {
    for (auto const& [note, text] : ownTexts_) note->Set(attribute_, text);
}

void EditAttributeAction::UpdateAttributeValues(Node* note, Attribute* attribute, int type) {
    if (!note || !attribute) return;
    Node* const end = note->Sentinel();
    std::string text;
    for (Node* n = note; n && n != end; n = n->Next()) {
        if (!OwnText(n, attribute, text)) continue;
        n->Set(attribute, Value::Create(type, text));
    }
}

void EditAttributeAction::Apply(std::string const& name, std::string const& defaultValue,
                                bool sequential, AttributeType::Type type,
                                AttributeType::Type otherType) {
    if (!attribute_) return;
    AttributeInfo info(hypertext_);
    info.RemoveAttribute(attribute_);
    // A name another declaration holds is refused: two under one name leave one unreachable.
    Attribute* holder = info.GetAttribute(name);
    if (!holder || !holder->IsValid() || holder == attribute_) attribute_->SetName(name);
    if (DefaultText(attribute_) != defaultValue) attribute_->SetDefault(defaultValue);
    attribute_->BeSequential(sequential);
    if (type != otherType) {
        attribute_->SetType(type);
        UpdateAttributeValues(info.Root(), attribute_, type);
    }
    info.AddAttribute(attribute_);
    if (type != otherType) info.AttributeStorage()->Sort();
}

void EditAttributeAction::RedoSelf() {
    Apply(newName_, newDefault_, newSequential_, newType_, oldType_);
}

void EditAttributeAction::UndoSelf() {
    Apply(oldName_, oldDefault_, oldSequential_, oldType_, newType_);
    if (attribute_ && oldType_ != newType_) RestoreOwnTexts();
}

}  // namespace plx
