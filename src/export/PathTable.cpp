#include "export/PathTable.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace plx {
namespace {

// How many first bytes the two texts share. Compared a block at a time: a deep folder's path is
// compared whole on every look, which a byte at a time made most of a deep walk's own work.
size_t CommonPrefixLength(std::string_view a, std::string_view b) {
    constexpr size_t kBlock = 64;
    size_t const shorter = std::min(a.size(), b.size());
    size_t same = 0;
    while (same + kBlock <= shorter && std::memcmp(a.data() + same, b.data() + same, kBlock) == 0)
        same += kBlock;
    while (same < shorter && a[same] == b[same]) ++same;
    return same;
}

}  // namespace

size_t PathTable::KeyHash::operator()(Key const& key) const {
    return std::hash<std::string>()(key.name) ^
           (static_cast<size_t>(key.parent) * 0x9e3779b97f4a7c15ULL);
}

void PathTable::Clear() {
    entries_.assign(1, Entry{kNone, 0, std::string()});
    index_.clear();
    cursor_.clear();
    cursorIds_.assign(1, 0);
    cursorEnds_.assign(1, 0);
}

void PathTable::Cut(size_t depth) const {
    cursor_.resize(cursorEnds_[depth]);
    cursorIds_.resize(depth + 1);
    cursorEnds_.resize(depth + 1);
}

void PathTable::Append(Id id) const {
    Entry const& entry = entries_[id];
    if (entry.depth > 1) cursor_ += '/';
    cursor_ += entry.name;
    cursorIds_.push_back(id);
    cursorEnds_.push_back(cursor_.size());
}

PathTable::Id PathTable::Walk(std::string_view path, bool add) const {
    // The names the path shares with the cursor: those that end, in both, before the texts
    // first differ.
    size_t const same = CommonPrefixLength(path, cursor_);
    size_t depth = static_cast<size_t>(
        std::upper_bound(cursorEnds_.begin(), cursorEnds_.end(), same) - cursorEnds_.begin() - 1);
    // The path's name may go on where the cursor's ends; the name above then ends in both.
    if (depth >= 1 && cursorEnds_[depth] != path.size() && path[cursorEnds_[depth]] != '/') --depth;
    // A folder the cursor passes through leaves it where it is: a walk asks for the export
    // folder between the folders it goes down into.
    if (depth >= 1 && cursorEnds_[depth] == path.size()) return cursorIds_[depth];
    Cut(depth);
    Id id = cursorIds_[depth];
    size_t at = cursorEnds_[depth];
    // Every path has a name at least ("" holds one, empty).
    for (bool first = depth == 0; first || at < path.size(); first = false) {
        size_t const start = first ? 0 : at + 1;
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        Key key{id, std::string(path.substr(start, end - start))};
        auto const found = index_.find(key);
        if (found != index_.end()) {
            id = found->second;
        } else {
            if (!add) return kNone;
            Id const made = static_cast<Id>(entries_.size());
            entries_.push_back(Entry{id, entries_[id].depth + 1, key.name});
            index_.emplace(std::move(key), made);
            id = made;
        }
        Append(id);
        at = end;
    }
    return id;
}

std::string PathTable::PathOf(Id id) const {
    uint32_t const depth = entries_[id].depth;
    if (depth < cursorIds_.size() && cursorIds_[depth] == id)
        return cursor_.substr(0, cursorEnds_[depth]);
    // Up to the first folder the cursor passes through (the top at least), then down again.
    std::vector<Id> below;
    Id at = id;
    for (;;) {
        uint32_t const depth = entries_[at].depth;
        if (depth < cursorIds_.size() && cursorIds_[depth] == at) break;
        below.push_back(at);
        at = entries_[at].parent;
    }
    Cut(entries_[at].depth);
    for (auto it = below.rbegin(); it != below.rend(); ++it) Append(*it);
    return cursor_;
}

std::optional<std::string> WalkFolders::Resolved(std::string_view folder) const {
    PathTable::Id const name = names_.Find(folder);
    if (name == PathTable::kNone) return std::nullopt;
    auto const found = resolution_.find(name);
    if (found == resolution_.end()) return std::nullopt;
    return resolved_.PathOf(found->second);
}

bool WalkFolders::Known(std::string_view folder) const {
    PathTable::Id const name = names_.Find(folder);
    return name != PathTable::kNone && resolution_.count(name) != 0;
}

void WalkFolders::Resolve(std::string_view folder, std::string_view resolved) {
    PathTable::Id const name = names_.Add(folder);
    if (resolution_.count(name) != 0) return;
    resolution_.emplace(name, resolved_.Add(resolved));
}

bool WalkFolders::Made(std::string_view resolved) const {
    PathTable::Id const id = resolved_.Find(resolved);
    return id != PathTable::kNone && made_.count(id) != 0;
}

void WalkFolders::MarkMade(std::string_view resolved) { made_.insert(resolved_.Add(resolved)); }

void WalkFolders::Clear() {
    names_.Clear();
    resolved_.Clear();
    resolution_.clear();
    made_.clear();
}

}  // namespace plx
