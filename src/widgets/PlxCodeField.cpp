/*
 * Chooses completions for action code by looking at the word before the caret and its
 * surroundings. The base field calls PartialWordRange and then Completions, which classifies the
 * word through PlxCodeFieldData and asks Action or AttributeInfo for matches. The tests run from
 * the most specific to the general, so their order matters.
 */
#include "widgets/PlxCodeField.h"

#include "action/Action.h"
#include "attributes/AttributeInfo.h"
#include "widgets/PlxCodeFieldData.h"

namespace plx {

bool PlxCodeField::IsWordCharacter(char16_t c) const {
    // Dots and parentheses join a chain into one word: in "$Name.up" the word is "Name.up", as "$"
    // still ends it.
    return PlxAutocompletingTextField::IsWordCharacter(c) || c == u'.' || c == u'(' || c == u')';
}

platform::TextRange PlxCodeField::PartialWordRange() const {
    platform::TextRange range = PlxAutocompletingTextField::PartialWordRange();
    // A "=" typed alone is the word after "Prototype" or "Prototype=".
    std::u16string const text = this->text().toStdU16String();
    // With the caret after "Prototype=" the base range is empty at 10, so the range becomes 9, 1.
    // The chosen item then replaces the "=" itself.
    if (range.length == 0 && range.location > 0 && text[range.location - 1] == u'=')
        return platform::TextRange{range.location - 1, 1};
    return range;
}

std::vector<std::string> PlxCodeField::Completions(std::u16string const& text,
                                                   platform::TextRange range, int* selected) {
    if (selected) *selected = -1;
    PlxCodeFieldData const data(text, range.location, range.length);
    std::string const word = data.WordUtf8();
    if (data.IsQuotedString()) return {};
    // Tested before attribute references, so "$Name.up" offers dot operators and not attribute
    // names.
    if (data.IsDotOperator()) {
        std::string const tail = data.DotOperator();
        if (tail.empty() || tail.find('(') != std::string::npos) return {};
        // Splits at the last dot: "a.b.c" asks for operators after "a.b." that start with "c".
        std::string const head = word.substr(0, word.rfind('.'));
        return Action::DotOperatorsStartingWith(head + ".", tail);
    }
    AttributeInfo const info(hypertext_);
    bool const valid = hypertext_ && info.Valid();
    if (data.IsAttributeReference() && valid) {
        if (word.empty()) return {};
        return info.AttributeNamesStartingWith(word);
    }
    if ((data.IsPrototypeCompare() || data.IsPrototypeAssignment()) && valid)
        return info.PrototypeCompletion("=");
    if (word.empty()) return {};
    // Without a valid document, attribute and prototype words also end up here and are matched
    // against the operators.
    return Action::OperatorsStartingWith(word);
}

}  // namespace plx
