/*
 * Reads a settings element into a table of numbered entries and turns their colour texts into
 * 16-bit channels. FromXML hands the items element to ImportLabels, which stores its children one
 * by one through ImportLabel. Labels and statuses share this code and differ just in the two
 * element names given to the constructor.
 */
#include "import/ScrivLabels.h"

#include <cmath>

#include "document/XMLItem.h"

namespace plx {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// One channel: the fraction times 65535, truncated; out of range (or not a number) is clamped.
unsigned Channel(double fraction) {
    // Written as a negated test so that not-a-number, which fails every comparison, also ends up
    // as 0. In range, 0.5 gives 32767.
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
    // An ID that occurs twice keeps the later entry.
    labels_[entry.id] = entry;
}

// "1 0 0.5" gives red 65535, green 32767 and blue 0, because the last two numbers change places.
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
    // An existing entry is left alone. An added one stays in the table, so GetCount grows with the
    // first lookup of a missing number.
    auto [it, added] = labels_.try_emplace(id);
    if (added) it->second.id = id;
    return it->second;
}

}  // namespace plx
