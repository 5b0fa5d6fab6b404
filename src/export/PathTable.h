#pragma once

// Paths kept as a tree of their names ("/a/b" is "a" below "" and "b" below that), each path an
// id, so that the many paths of a deep folder chain cost what their last names cost, not their
// whole lengths. Looks start from the path asked for or answered last, so that a walk through
// folders one after the other costs what changes from one path to the next (a comparison of the
// two texts and a look for each name that differs), not a look for every name.
//
// Paths are compared as texts: "a//b" and "a/b" are two paths. Used by one thread at a time
// (the caller's lock); the cursor makes even looks change it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace plx {

class PathTable {
public:
    using Id = uint32_t;
    static constexpr Id kNone = UINT32_MAX;

    PathTable() { Clear(); }

    // The id of the path, or kNone when it was never added.
    Id Find(std::string_view path) const { return Walk(path, false); }
    // The id of the path, added when new (with the paths above it).
    Id Add(std::string_view path) { return Walk(path, true); }
    std::string PathOf(Id id) const;
    void Clear();

private:
    struct Entry {
        Id parent;
        uint32_t depth;
        std::string name;
    };
    struct Key {
        Id parent;
        std::string name;
        bool operator==(Key const&) const = default;
    };
    struct KeyHash {
        size_t operator()(Key const& key) const;
    };
    Id Walk(std::string_view path, bool add) const;
    // Keeps the cursor's first `depth` names.
    void Cut(size_t depth) const;
    void Append(Id id) const;

    mutable std::vector<Entry> entries_;
    mutable std::unordered_map<Key, Id, KeyHash> index_;
    // The path last asked for or answered, and for each of its depths (0: none of its names)
    // the id there and where that name ends in the text.
    mutable std::string cursor_;
    mutable std::vector<Id> cursorIds_;
    mutable std::vector<size_t> cursorEnds_;
};

// What a walk learnt of its folders: for a folder as the walk names it, the path it resolved to,
// and which resolved folders the walk made itself.
class WalkFolders {
public:
    std::optional<std::string> Resolved(std::string_view folder) const;
    bool Known(std::string_view folder) const;
    // Keeps the first resolution of a folder.
    void Resolve(std::string_view folder, std::string_view resolved);
    bool Made(std::string_view resolved) const;
    void MarkMade(std::string_view resolved);
    void Clear();

private:
    PathTable names_;
    PathTable resolved_;
    std::unordered_map<PathTable::Id, PathTable::Id> resolution_;
    std::unordered_set<PathTable::Id> made_;
};

}  // namespace plx
