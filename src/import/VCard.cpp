/*
 * Reads a business card into a map from the left part of each line to its value, then answers
 * questions about it and fills a note. The constructor unfolds the text, splits it into lines and
 * stops at "END"; the getters only search the map. The card's own text is kept unchanged beside
 * it.
 */
#include "import/VCard.h"

#include <sstream>

#include "attributes/BuiltInPrototypes.h"
#include "foundation/LineParser.h"
#include "foundation/Parser.h"
#include "model/Node.h"
#include "model/NodeText.h"

namespace plx {

VCard::VCard(std::string text) : text_(std::move(text)) {
    // Reads the member, not the parameter, which has already been moved from.
    std::istringstream stream(Unfold(text_));
    LineParser lines(stream, LineParser::Quotes::kDoubleOnly);
    while (lines.good()) {
        std::string const line = lines.Token();
        if (line.empty()) continue;
        size_t const colon = line.find(':');
        std::string const left = line.substr(0, colon);
        if (left.empty()) continue;
        if (left == "END") break;
        // Only the first colon splits, so a value may hold more of them. A line with the same left
        // part as an earlier one replaces its value.
        fields_[left] = colon == std::string::npos ? std::string() : line.substr(colon + 1);
    }
}

VCard::~VCard() = default;

// "ab\r\n cd" becomes "abcd": at the "\r" (2) end is 3, the blank at 4 is skipped and copying
// resumes at 5. A line end with no blank after it is copied as it is.
std::string VCard::Unfold(std::string_view text) {
    std::string joined;
    joined.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        size_t end = i;
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++end;
        bool const lineEnd = text[i] == '\r' || text[i] == '\n';
        if (lineEnd && end + 1 < text.size() && (text[end + 1] == ' ' || text[end + 1] == '\t')) {
            i = end + 1;  // the line end and the one blank that folds the line
            continue;
        }
        joined += text[i];
    }
    return joined;
}

std::string VCard::Lookup(std::string const& left) const {
    auto found = fields_.find(left);
    return found == fields_.end() ? std::string() : found->second;
}

// The map is sorted by left part, so the order in the card does not count: "EMAIL;type=HOME" is
// found before "EMAIL;type=WORK".
std::string VCard::FirstHolding(std::initializer_list<std::string_view> texts) const {
    for (auto const& [left, value] : fields_) {
        bool holds = true;
        for (std::string_view text : texts) holds = holds && left.find(text) != std::string::npos;
        if (holds) return value;
    }
    return {};
}

bool VCard::IsValid() const {
    auto found = fields_.find("BEGIN");
    return found != fields_.end() && found->second == "VCARD";
}

std::string VCard::FullName() const { return Lookup("FN"); }
std::string VCard::Org() const { return Lookup("ORG"); }
std::string VCard::EMail() const { return FirstHolding({"EMAIL"}); }
std::string VCard::Address() const { return FirstHolding({"ADR;"}); }
std::string VCard::AIM() const { return FirstHolding({"X-AIM"}); }

std::string VCard::Telephone() const {
    for (auto const& [left, value] : fields_)
        if (left.find("TEL;") != std::string::npos && left.find("type=pref") != std::string::npos)
            return value;
    return FirstHolding({"TEL;"});
}

std::string VCard::HomeTelephone() const {
    for (auto const& [left, value] : fields_)
        if (left.find("TEL;") != std::string::npos && left.find("type=HOME") != std::string::npos)
            return value;
    return FirstHolding({"TEL;"});
}

std::string VCard::ABUID() const {
    std::string const raw = FirstHolding({"X-ABUID"});
    std::string id;
    for (size_t i = 0; i < raw.size(); ++i) {
        // Drops a backslash and keeps the character after it, so "a\:b" gives "a:b"; a backslash
        // at the very end stays.
        if (raw[i] == '\\' && i + 1 < raw.size()) ++i;
        id += raw[i];
    }
    return id;
}

// An invalid card leaves the note untouched. Text already in the note is kept, while the name and
// the card's attributes are overwritten.
void VCard::For(Node* note) {
    if (!note || !IsValid()) return;
    NodeText text(note);
    if (!text.HasText()) text.SetText(Parser::LineFeeds(text_));
    note->Set("RawData", text_);
    std::string const name = FullName();
    text.SetName(name);
    note->Set("FullName", name);
    note->Set("Email", EMail());
    note->Set("Organization", Org());
    note->Set("Telephone", Telephone());
    note->Set("Address", Address());
    note->Set("AIM", AIM());
    if (Node* person = BuiltInPrototypes(note->GetHypertext()).HasPersonPrototype())
        note->SetPrototype(person, false);
    else
        note->Set("KeyAttributes", kKeyAttributes);
    if (std::string const id = ABUID(); !id.empty()) note->Set("URL", "addressbook://" + id);
}

}  // namespace plx
