#include "document/XMLAttributes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace plx {

void XMLAttributes::Add(const std::vector<std::string>& names,
                        const std::vector<std::string>& values) {
    if (names.size() != values.size()) return;
    for (size_t i = 0; i < names.size(); ++i) Add(names[i], values[i]);
}

namespace {

// A name's first eight bytes, the first the most significant, padded with zeros: two names whose
// leads differ are in the order of their leads (a shorter name that begins another comes first).
std::uint64_t LeadingBytes(std::string_view name) {
    std::uint64_t lead = 0;
    for (size_t i = 0; i < 8; ++i)
        lead = (lead << 8) | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
    return lead;
}

bool NameBefore(const std::pair<std::string, std::string>& pair, std::string_view name) {
    return std::string_view(pair.first) < name;
}

}  // namespace

XMLAttributes::Map::const_iterator XMLAttributes::Find(std::string_view name) const {
    auto it = std::lower_bound(map_.begin(), map_.end(), name, NameBefore);
    return it != map_.end() && it->first == name ? it : map_.end();
}

void XMLAttributes::Add(std::string_view name, std::string_view value) {
    auto it = std::lower_bound(map_.begin(), map_.end(), name, NameBefore);
    if (it != map_.end() && it->first == name)
        it->second.assign(value);
    else
        map_.emplace(it, std::string(name), std::string(value));
}

void XMLAttributes::AddPairs(const char** pairs) {
    if (!pairs) return;
    if (!map_.empty()) {
        for (; pairs[0]; pairs += 2) Add(pairs[0], pairs[1] ? pairs[1] : "");
        return;
    }
    size_t count = 0;
    while (pairs[2 * count]) ++count;
    map_.reserve(count);
    // Elements hold a few attributes: their places are sorted, each pair is then made once where
    // it belongs (moving made strings about cost more than the rest of the work).
    constexpr size_t kFew = 16;
    if (count <= kFew) {
        std::uint8_t order[kFew];
        for (size_t i = 0; i < count; ++i) {
            // Stable, so that the last pair of each name is the last of its run.
            size_t j = i;
            for (; j > 0 && std::strcmp(pairs[2 * i], pairs[2 * order[j - 1]]) < 0; --j)
                order[j] = order[j - 1];
            order[j] = std::uint8_t(i);
        }
        for (size_t i = 0; i < count; ++i) {
            char const* const name = pairs[2 * order[i]];
            if (i + 1 < count && std::strcmp(name, pairs[2 * order[i + 1]]) == 0) continue;
            char const* const value = pairs[2 * order[i] + 1];
            map_.emplace_back(name, value ? value : "");
        }
        return;
    }
    // Many (an outline may carry thousands). Names that come in order already, as this
    // program writes them, are taken as they come.
    auto const nameAt = [pairs](size_t i) { return std::string_view(pairs[2 * i]); };
    size_t inOrder = 1;
    while (inOrder < count && nameAt(inOrder - 1) < nameAt(inOrder)) ++inOrder;
    if (inOrder == count) {
        for (size_t i = 0; i < count; ++i)
            map_.emplace_back(pairs[2 * i], pairs[2 * i + 1] ? pairs[2 * i + 1] : "");
        return;
    }
    // Otherwise the order is found on small records of the name's first bytes and its place, and
    // each pair is then made once where it belongs, instead of moving strings about while
    // sorting. Most names differ within their first bytes, so most comparisons read no name.
    // Equal names stay in the order given.
    struct Place {
        std::uint64_t lead;
        size_t at;
    };
    std::vector<Place> order(count);
    for (size_t i = 0; i < count; ++i) order[i] = {LeadingBytes(nameAt(i)), i};
    std::sort(order.begin(), order.end(), [&nameAt](Place const& a, Place const& b) {
        if (a.lead != b.lead) return a.lead < b.lead;
        int const compared = nameAt(a.at).compare(nameAt(b.at));
        return compared != 0 ? compared < 0 : a.at < b.at;
    });
    for (size_t i = 0; i < count; ++i) {
        // Each name keeps the last value given for it, as Add one at a time would.
        std::string_view const name = nameAt(order[i].at);
        if (i + 1 < count && order[i].lead == order[i + 1].lead && name == nameAt(order[i + 1].at))
            continue;
        char const* const value = pairs[2 * order[i].at + 1];
        map_.emplace_back(name, value ? value : "");
    }
}

const std::string& XMLAttributes::Get(std::string_view name) const {
    static const std::string kEmpty;
    auto it = Find(name);
    return it == map_.end() ? kEmpty : it->second;
}

bool XMLAttributes::Has(std::string_view name) const { return Find(name) != map_.end(); }

void XMLAttributes::Add(const Map& pairs) {
    for (const auto& [name, value] : pairs) Add(name, value);
}

}  // namespace plx
