#include "import/ScrivLabels.h"

#include <cmath>
#include <limits>

#include "document/XMLItem.h"

namespace plx {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Reads a signed decimal number at `at` after blanks, as a formatted stream read does: false,
// with nothing consumed past the blanks and sign, when no digit follows. Saturates.
bool ReadSigned(std::string const& text, size_t& at, int64_t& value) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    if (at >= text.size() || text[at] < '0' || text[at] > '9') return false;
    int64_t const limit = std::numeric_limits<int64_t>::max();
    int64_t number = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        int digit = text[at++] - '0';
        number = number > (limit - digit) / 10 ? limit : number * 10 + digit;
    }
    value = negative ? -number : number;
    return true;
}

// One channel: the fraction times 65535, truncated; out of range (or not a number) is clamped.
unsigned Channel(double fraction) {
    if (!(fraction > 0)) return 0;
    if (fraction >= 1) return 65535;
    return unsigned(fraction * 65535);
}

}  // namespace

ScrivLabels::ScrivLabels() : ScrivLabels("DefaultLabelID", "Labels") {}

ScrivLabels::ScrivLabels(std::string defaultIDElement, std::string itemsElement)
    : defaultIDElement_(std::move(defaultIDElement)), itemsElement_(std::move(itemsElement)) {}

ScrivStatuses::ScrivStatuses() : ScrivLabels("DefaultStatusID", "StatusItems") {}

void ScrivLabels::FromXML(XMLItem const* settings) {
    if (!settings) return;
    for (XMLItem const* child : settings->Children()) {
        if (child->Is("Title"))
            title_ = child->Text();
        else if (child->Is(defaultIDElement_))
            defaultIDText_ = child->Text();
        else if (child->Is(itemsElement_))
            ImportLabels(child);
    }
}

void ScrivLabels::ImportLabels(XMLItem const* items) {
    if (!items) return;
    for (XMLItem const* label : items->Children()) ImportLabel(label);
}

void ScrivLabels::ImportLabel(XMLItem const* label) {
    ScrivLabel entry;
    entry.id = label->GetLong("ID");
    entry.color = ColorFrom(label->Get("Color"));
    entry.name = label->Text();
    labels_[entry.id] = entry;
}

PColor ScrivLabels::ColorFrom(std::string const& text) {
    double numbers[3] = {0, 0, 0};
    size_t at = 0;
    for (double& number : numbers) {
        while (at < text.size() && IsBlank(text[at])) ++at;
        size_t end = at;
        while (end < text.size() && !IsBlank(text[end])) ++end;
        number = XMLItem::ReadDouble(std::string_view(text).substr(at, end - at));
        at = end;
    }
    // The text gives red, blue, green.
    return PColor(Channel(numbers[0]), Channel(numbers[2]), Channel(numbers[1]));
}

int32_t ScrivLabels::DefaultLabelID() const { return XMLItem::ReadInt(defaultIDText_); }

ScrivLabel ScrivLabels::Get(int32_t id) {
    auto [it, added] = labels_.try_emplace(id);
    if (added) it->second.id = id;
    return it->second;
}

void ScrivKeyword::FromXML(XMLItem const* keyword, ScrivKeywords* table) {
    FromXML(keyword, table, 0);
}

void ScrivKeyword::FromXML(XMLItem const* keyword, ScrivKeywords* table, int depth) {
    id = keyword->GetLong("ID");
    if (XMLItem const* t = keyword->First("Title")) title = t->Text();
    XMLItem const* list = keyword->First("Children");
    if (list && depth < kMaxDepth) {
        for (XMLItem const* child : list->Children()) {
            ScrivKeyword read;
            read.FromXML(child, table, depth + 1);
            children.push_back(std::move(read));
        }
    }
    if (table) table->Add(this);
}

void ScrivKeywords::clear() {
    keywords_.clear();
    all_.clear();
}

void ScrivKeywords::FromXML(XMLItem const* keywords) {
    if (!keywords) return;
    for (XMLItem const* child : keywords->Children()) {
        if (!child->Is("Keyword")) continue;
        ScrivKeyword keyword;
        keyword.FromXML(child, this);
    }
}

void ScrivKeywords::Add(ScrivKeyword const* keyword) {
    if (!keyword) return;
    keywords_[keyword->id] = *keyword;
    all_.push_back(*keyword);
}

ScrivKeyword ScrivKeywords::Get(int32_t id) {
    auto [it, added] = keywords_.try_emplace(id);
    if (added) it->second.id = id;
    return it->second;
}

ScrivLinkMemo::ScrivLinkMemo(Node* source, std::string const& range, std::string const& targetID)
    : source(source), targetID(targetID) {
    size_t at = 0;
    int64_t value = 0;
    if (!ReadSigned(range, at, value)) {
        start = 0;
        return;
    }
    start = value;
    while (at < range.size() && IsBlank(range[at])) ++at;
    if (at >= range.size()) return;
    ++at;  // the separator, whatever it is
    length = ReadSigned(range, at, value) ? value : 0;
}

ScrivReferenceMemo::ScrivReferenceMemo(Node* note, std::string const& binderID,
                                       std::string const& destination)
    : note(note), destination(destination), binderID(binderID) {}

}  // namespace plx
