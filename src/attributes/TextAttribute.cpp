/*
 * Reads a note's plain text as a string value and writes it back through one path: Set and Remove
 * both end in ReplaceText. A read copies the text under the note's lock, and a null note reads as
 * empty text.
 */
#include "attributes/TextAttribute.h"

#include <mutex>

#include "attributes/StringValue.h"
#include "attributes/Value.h"
#include "model/ChangeFacet.h"
#include "model/Content.h"
#include "model/Node.h"
#include "model/NodeIndexing.h"

namespace plx {

TextAttribute::TextAttribute(std::string const& name, Attribute* parent)
    : BasicAttribute(name, parent, true, AttributeType::kString) {}

Value const* TextAttribute::ValueFor(Node const* note) const {
    std::string text;
    if (note) {
        ModelHold hold(note->Lock());
        text = note->GetText();
    }
    return last_.Keep(note, StringValue::CreateFor(text));
}

void TextAttribute::ReplaceText(Node* note, std::string const& text) {
    Content* content = note ? note->GetContent() : nullptr;
    if (!content) return;
    ModelHold hold(note->Lock());
    // Equal text is not enough to skip a styled note, because its styled forms still have to go.
    bool const styled = content->HasRTF() || content->HasRTFD();
    if (!styled && content->GetText() == text) return;
    // Plain text only: the styled forms go with it.
    content->SetText(text);
    note->Changed(kChangedContent);
    NodeIndexing(note).Index();
}

void TextAttribute::Set(Node* note, ValueRef value) const {
    // The text is copied first: the next line moves the handle away, leaving value empty.
    std::string const text = value ? value->AsString() : std::string();
    LastValueHolder::GiveUp(note, std::move(value));
    ReplaceText(note, text);
}

void TextAttribute::Remove(Node* note) const { ReplaceText(note, std::string()); }

}  // namespace plx
