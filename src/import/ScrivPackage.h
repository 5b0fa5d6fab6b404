#pragma once

// A project package as the project reader sees it: a read-only tree of named entries, folders
// and files, addressed by a list of names from the package's top level. The reader walks it
// only by the names an entry lists, so a path made from a document (an item's ID) can never
// reach outside: a part that is not listed in its folder ends the walk.
//
// ScrivFolderPackage reads a folder on disk; ScrivMemoryPackage holds files in memory for tests
// and fuzzing. A package is read on one thread at a time.

#include <optional>
#include <string>
#include <vector>

namespace plx {

class ScrivPackage {
public:
    using Parts = std::vector<std::string>;
    enum class Kind { Missing, Folder, File };

    virtual ~ScrivPackage() = default;
    // The names of a "/"-separated path, empty parts dropped.
    static Parts Split(std::string const& path);
    // The names inside the folder at the parts (the top level for none), sorted by name;
    // empty for anything that is not a folder.
    virtual std::vector<std::string> Names(Parts const& folder) const = 0;
    virtual Kind KindOf(Parts const& parts) const = 0;
    // The bytes of the regular file at the parts; none for anything else.
    virtual std::optional<std::string> Bytes(Parts const& parts) const = 0;
};

}  // namespace plx
