#pragma once

// A project package that is a folder on disk. Entries are looked up by plain names only, and an
// entry whose real path (links followed) lies outside the folder counts as missing.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "import/ScrivPackage.h"

namespace plx {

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

}  // namespace plx
