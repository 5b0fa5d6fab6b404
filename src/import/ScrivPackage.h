#pragma once

// A project package as the project reader sees it: a read-only tree of named entries, folders
// and files, addressed by a list of names from the package's top level. The reader walks it
// only by the names an entry lists, so a path made from a document (an item's ID) can never
// reach outside: a part that is not listed in its folder ends the walk.
//
// ScrivFolderPackage reads a folder on disk; ScrivMemoryPackage holds files in memory for tests
// and fuzzing. Both are read on one thread at a time.

#include <filesystem>
#include <map>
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

class ScrivFolderPackage : public ScrivPackage {
public:
    // The folder is taken as it is now; an entry whose link leads outside it is missing.
    explicit ScrivFolderPackage(std::filesystem::path const& folder);
    // Whether the path is a folder (a package to read).
    static bool IsPackage(std::filesystem::path const& folder);

    std::vector<std::string> Names(Parts const& folder) const override;
    Kind KindOf(Parts const& parts) const override;
    std::optional<std::string> Bytes(Parts const& parts) const override;

private:
    // The entry's real path when it lies inside the package; none otherwise.
    std::optional<std::filesystem::path> Inside(Parts const& parts) const;

    std::filesystem::path root_;
};

class ScrivMemoryPackage : public ScrivPackage {
public:
    // Adds a file at a "/"-separated path; the folders on its way exist from then on.
    void Add(std::string const& path, std::string bytes);

    std::vector<std::string> Names(Parts const& folder) const override;
    Kind KindOf(Parts const& parts) const override;
    std::optional<std::string> Bytes(Parts const& parts) const override;

private:
    std::map<Parts, std::string> files_;
};

}  // namespace plx
