#include "document/XMLAttributes.h"

#include <algorithm>

namespace plx {

void XMLAttributes::Add(const std::vector<std::string>& names,
                        const std::vector<std::string>& values) {
    if (names.size() != values.size()) return;
    for (size_t i = 0; i < names.size(); ++i) Add(names[i], values[i]);
}

namespace {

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
    for (size_t i = 0; i < count; ++i)
        map_.emplace_back(pairs[2 * i], pairs[2 * i + 1] ? pairs[2 * i + 1] : "");
    if (count < 2) return;
    // Each name keeps the last value given for it, as Add one at a time would: sorted stably,
    // the last of each run of equal names stays.
    auto const before = [](auto const& a, auto const& b) { return a.first < b.first; };
    // Elements hold a few attributes: sorted in place, without the buffer a stable sort takes.
    constexpr size_t kFew = 16;
    if (count <= kFew) {
        for (size_t i = 1; i < count; ++i)
            for (size_t j = i; j > 0 && before(map_[j], map_[j - 1]); --j)
                std::swap(map_[j], map_[j - 1]);
    } else {
        std::stable_sort(map_.begin(), map_.end(), before);
    }
    size_t kept = 0;
    for (size_t i = 0; i < map_.size(); ++i) {
        if (i + 1 < map_.size() && map_[i].first == map_[i + 1].first) continue;
        if (kept != i) map_[kept] = std::move(map_[i]);
        ++kept;
    }
    map_.resize(kept);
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
