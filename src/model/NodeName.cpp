/*
 * Answers for a note's names and builds new ones from its text or from an existing name. The
 * methods that use `note_` do not test it, so the facet must stand on a real note. MakeNameForCopy
 * picks its rule with the static helpers, which work on plain strings and need no note.
 */
#include "model/NodeName.h"

#include "platform/core/Ascii.h"
#include "foundation/Parser.h"
#include "model/Node.h"

namespace plx {

namespace {

// Names made from text stay within this many bytes before the ellipsis.
constexpr std::size_t kLongestName = 511;

}  // namespace

std::string NodeName::Name() const { return note_->Name(); }
std::string NodeName::DisplayName() const { return note_->DisplayName(); }
std::string NodeName::NSName() const { return Name(); }
std::string NodeName::NSDisplayName() const { return DisplayName(); }

std::string NodeName::DocumentName() const {
    Node const* root = note_->Root();
    return root ? root->GetString("Name") : std::string();
}

void NodeName::SetName(std::string const& name) { note_->SetName(name); }

bool NodeName::IsUntitled() const {
    std::string const name = note_->Name();
    return name.empty() || name == note_->DefaultName();
}

std::string NodeName::HoverTitle() const {
    // Tested before evaluation, so a disabled expression is not run at all.
    if (note_->GetBoolean("DisplayExpressionDisabled")) return std::string();
    return Parser::Trim(note_->EvaluateActionFor("HoverExpression", note_));
}

Node* NodeName::FindChildNamed(std::string const& name) const {
    for (Node* child = Son(); child; child = child->Brother())
        if (child->Name() == name) return child;
    return nullptr;
}

std::string NodeName::MakeName() const {
    // Trimmed before the search, since a leading line break would otherwise cut the name to
    // nothing.
    std::string text = Parser::Trim(note_->GetText());
    std::size_t const cut = text.find_first_of("\r\n\t.");
    // A full stop stays in the name, while a line break or tab is dropped: "Buy milk. Then rest"
    // gives "Buy milk.". Any full stop counts, so "3.5 km" gives "3.".
    if (cut != std::string::npos) text.erase(text[cut] == '.' ? cut + 1 : cut);
    if (text.size() <= kLongestName) return text;
    std::string name;
    std::size_t i = 0;
    // Rebuilds a long text word by word, joining the words with single spaces. A word is taken
    // whole or not at all, which also keeps multi-byte characters intact. If the first word alone
    // is over 512 bytes, only the ellipsis remains.
    while (name.size() <= kLongestName) {
        while (i < text.size() && ascii::IsSpace(text[i])) ++i;
        if (i >= text.size()) break;
        std::size_t end = i;
        while (end < text.size() && !ascii::IsSpace(text[end])) ++end;
        std::size_t const length = end - i;
        if (name.size() + length > kLongestName + 1) break;
        if (!name.empty()) name += ' ';
        name.append(text, i, length);
        i = end;
    }
    return name + "\xE2\x80\xA6";
}

std::string NodeName::MakeNameForCopy(std::string const& name) const {
    if (note_->IsSeparator()) return name;
    // The number is tested before " copy", so "Note copy 1" becomes "Note copy 2". A name that
    // merely ends in a number is counted up as well: "Note 7" gives "Note 8".
    if (EndsWithNumber(name)) return Increment(name);
    if (IsACopy(name)) return name + " 1";
    if (!name.empty()) return name + " copy";
    return "copy";
}

bool NodeName::IsACopy(std::string const& name) {
    static constexpr std::string_view kCopy = " copy";
    return name.size() >= kCopy.size() &&
           name.compare(name.size() - kCopy.size(), kCopy.size(), kCopy.data(), kCopy.size()) == 0;
}

bool NodeName::EndsWithNumber(std::string const& name) {
    return !name.empty() && ascii::IsDigit(name.back());
}

std::string NodeName::Increment(std::string const& name) {
    std::size_t start = name.size();
    while (start > 0 && ascii::IsDigit(name[start - 1])) --start;
    if (start == name.size()) return name;
    // The number as written without leading zeros, then plus one with the carry in the text.
    std::size_t first = start;
    while (first + 1 < name.size() && name[first] == '0') ++first;
    // Leading zeros are dropped from the result, so "Note 007" becomes "Note 8". The scan above
    // stops at the last digit, so "000" still leaves a "0" to raise.
    std::string number = name.substr(first);
    std::size_t i = number.size();
    // Works from the last digit to the left: a 9 turns to 0 and carries on, and any other digit is
    // raised and ends the loop. "199" becomes "200". When all digits are 9 the carry runs off the
    // front, so "99" becomes "00" and then "100".
    while (i > 0) {
        --i;
        if (number[i] != '9') {
            ++number[i];
            break;
        }
        number[i] = '0';
        if (i == 0) number.insert(number.begin(), '1');
    }
    return name.substr(0, start) + number;
}

}  // namespace plx
