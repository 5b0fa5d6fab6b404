/*
 * Turns a text of keyed items into a map once, at construction, so that each lookup is a map
 * search with a fallback key.
 */
#include "action/PlxLookupTable.h"

#include "foundation/ArgList.h"

namespace plx {

PlxLookupTable::PlxLookupTable(std::string text) : text_(std::move(text)) { Parse(); }

PlxLookupTable::~PlxLookupTable() = default;

std::string PlxLookupTable::Lookup(std::string const& key) {
    auto found = table_.find(key);
    if (found == table_.end()) found = table_.find("default");
    return found == table_.end() ? std::string() : found->second;
}

void PlxLookupTable::Parse() {
    table_.clear();
    for (std::string const& item : ArgList(text_, ';')) {
        ArgList const parts(item, ':');
        if (parts.size() != 2) continue;
        // From "amber|yellow:wait", both amber and yellow get their own entry holding wait.
        for (std::string const& key : ArgList(parts[0], '|')) table_[key] = parts[1];
    }
}

}  // namespace plx
