#include "document/XMLAttributes.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace plx {

void XMLAttributes::Add(const std::vector<std::string>& names,
                        const std::vector<std::string>& values) {
    if (names.size() != values.size()) return;
    for (size_t i = 0; i < names.size(); ++i) Add(names[i], values[i]);
}

namespace {

// Eight bytes of a name from `offset`, the first the most significant, padded with zeros: two
// names alike before `offset` whose eight bytes differ are in the order of those bytes (a name
// that ends sooner comes first). Names hold no zero byte.
std::uint64_t EightBytes(std::string_view name, size_t offset) {
    std::uint64_t eight = 0;
    for (size_t i = offset; i < offset + 8; ++i)
        eight = (eight << 8) | (i < name.size() ? static_cast<unsigned char>(name[i]) : 0u);
    return eight;
}

bool NameBefore(const std::pair<std::string, std::string>& pair, std::string_view name) {
    return std::string_view(pair.first) < name;
}

// A name's place in the list given, and eight of its bytes.
struct Place {
    std::uint64_t eight;
    size_t at;
};

// Below this many names a comparison sort beats counting bytes.
constexpr size_t kFewToCount = 256;

// Puts the places in byte order of the names at them, equal names in the order given, in time
// linear in the bytes that tell the names apart: eight bytes at a time, each eight ordered by
// counting their bytes (least significant first, each count a stable pass that is skipped when
// all share the byte), names whose eight bytes are alike then ordered by their next eight. No
// recursion: a hostile file's names may share long leads.
void SortByName(std::vector<Place>& places, std::vector<std::string_view> const& names) {
    std::vector<Place> spare(places.size());
    struct Run {
        size_t begin, end, offset;
    };
    std::vector<Run> runs{{0, places.size(), 0}};
    while (!runs.empty()) {
        Run const run = runs.back();
        runs.pop_back();
        Place* const first = places.data() + run.begin;
        size_t const count = run.end - run.begin;
        for (size_t i = 0; i < count; ++i)
            first[i].eight = EightBytes(names[first[i].at], run.offset);
        if (count < kFewToCount) {
            // The names of a run are alike before its offset: compared whole, they compare by
            // the rest.
            std::sort(first, first + count, [&names](Place const& a, Place const& b) {
                if (a.eight != b.eight) return a.eight < b.eight;
                int const compared = names[a.at].compare(names[b.at]);
                return compared != 0 ? compared < 0 : a.at < b.at;
            });
            continue;
        }
        std::array<std::array<size_t, 256>, 8> counts{};
        for (size_t i = 0; i < count; ++i)
            for (size_t byte = 0; byte < 8; ++byte)
                ++counts[byte][(first[i].eight >> (8 * byte)) & 0xFF];
        Place* from = first;
        Place* to = spare.data() + run.begin;
        for (size_t byte = 0; byte < 8; ++byte) {
            auto& starts = counts[byte];
            if (std::find(starts.begin(), starts.end(), count) != starts.end()) continue;
            size_t sum = 0;
            for (auto& start : starts) sum += std::exchange(start, sum);
            for (size_t i = 0; i < count; ++i)
                to[starts[(from[i].eight >> (8 * byte)) & 0xFF]++] = from[i];
            std::swap(from, to);
        }
        if (from != first) std::copy(from, from + count, first);
        // Names alike in these eight bytes and going on past them are told apart by the next.
        for (size_t begin = 0; begin < count;) {
            size_t end = begin + 1;
            while (end < count && first[end].eight == first[begin].eight) ++end;
            if (end - begin > 1 && (first[begin].eight & 0xFF) != 0)
                runs.push_back({run.begin + begin, run.begin + end, run.offset + 8});
            begin = end;
        }
    }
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
    // Many (an outline may carry thousands). Each name's length is taken once. Names that come
    // in order already, as this program writes them, are taken as they come.
    std::vector<std::string_view> names(count);
    for (size_t i = 0; i < count; ++i) names[i] = pairs[2 * i];
    auto const valueAt = [pairs](size_t i) { return pairs[2 * i + 1] ? pairs[2 * i + 1] : ""; };
    size_t inOrder = 1;
    while (inOrder < count && names[inOrder - 1] < names[inOrder]) ++inOrder;
    if (inOrder == count) {
        for (size_t i = 0; i < count; ++i) map_.emplace_back(names[i], valueAt(i));
        return;
    }
    // Otherwise the order is found on small records of each name's place, and each pair is then
    // made once where it belongs, instead of moving strings about while sorting.
    std::vector<Place> order(count);
    for (size_t i = 0; i < count; ++i) order[i].at = i;
    SortByName(order, names);
    for (size_t i = 0; i < count; ++i) {
        // Each name keeps the last value given for it, as Add one at a time would.
        std::string_view const name = names[order[i].at];
        if (i + 1 < count && name == names[order[i + 1].at]) continue;
        map_.emplace_back(name, valueAt(order[i].at));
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
