#pragma once

// "Text": the note's plain text. Setting it makes the note's text plain (its styled forms are
// dropped); removing it empties the text. The value read stays owned by the declaration until the
// next read of "Text", for any note, and for as long as a reader that retained it holds it.

#include "attributes/BasicAttribute.h"
#include "attributes/LastValueHolder.h"

namespace plx {

class TextAttribute : public BasicAttribute {
public:
    // Editable, of type string.
    TextAttribute(std::string const& name, Attribute* parent);

    Value const* ValueFor(Node const* note) const override;
    void Set(Node* note, ValueRef value) const override;
    void Remove(Node* note) const override;

private:
    // Under the note's model lock: the text, when it differs, and kChangedContent.
    static void ReplaceText(Node* note, std::string const& text);

    mutable LastValueHolder last_;
};

}  // namespace plx
