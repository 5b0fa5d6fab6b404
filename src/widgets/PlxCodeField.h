#pragma once

// The one-line field for action-language code (queries, actions, rules, expressions). While the
// user types it offers what fits the word being typed: dot operators after a ".", attribute
// names after "$", prototype names after "Prototype=" or "Prototype==", otherwise the
// language's operators; nothing inside quotes.
//
// Main thread only.

#include <string>
#include <vector>

#include "widgets/PlxAutocompletingTextField.h"

namespace plx {

class Hypertext;

class PlxCodeField : public PlxAutocompletingTextField {
public:
    using PlxAutocompletingTextField::PlxAutocompletingTextField;

    // Not owned; without one the field offers no attribute names and no prototypes.
    void SetHypertext(Hypertext* document) { hypertext_ = document; }
    Hypertext* GetHypertext() const { return hypertext_; }

    std::vector<std::string> Completions(std::u16string const& text, platform::TextRange word,
                                         int* selected) override;
    platform::TextRange PartialWordRange() const override;

protected:
    bool IsWordCharacter(char16_t c) const override;

private:
    Hypertext* hypertext_ = nullptr;
};

}  // namespace plx
