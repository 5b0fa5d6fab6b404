/*
 * Keeps an item's data as a list of type and data pairs, searched from the front, so the order of
 * first insertion survives. SetData holds it to one entry per type. The pasteboard in turn keeps a
 * list of items, and its lookup stops at the first item that has the type.
 */
#include "platform/core/Pasteboard.h"

#include <algorithm>

namespace plx::platform {

void PasteboardItem::SetData(std::string const& type, std::string data) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&type](auto const& entry) { return entry.first == type; });
    if (it != entries_.end())
        it->second = std::move(data);
    else
        entries_.emplace_back(type, std::move(data));
}

bool PasteboardItem::HasType(std::string const& type) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&type](auto const& entry) { return entry.first == type; });
}

std::string PasteboardItem::DataForType(std::string const& type) const {
    for (auto const& entry : entries_)
        if (entry.first == type) return entry.second;
    return std::string();
}

std::vector<std::string> PasteboardItem::Types() const {
    std::vector<std::string> types;
    types.reserve(entries_.size());
    for (auto const& entry : entries_) types.push_back(entry.first);
    return types;
}

Pasteboard& Pasteboard::General() {
    // Built on the first call and shared by all later ones.
    static Pasteboard general;
    return general;
}

void Pasteboard::WriteItems(std::vector<PasteboardItem> items) {
    // Appends: earlier items stay, and are found first, unless ClearContents was called before.
    for (PasteboardItem& item : items) items_.push_back(std::move(item));
}

std::string Pasteboard::DataForType(std::string const& type) const {
    for (PasteboardItem const& item : items_)
        if (item.HasType(type)) return item.DataForType(type);
    return std::string();
}

}  // namespace plx::platform
