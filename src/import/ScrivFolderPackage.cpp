/*
 * Serves the entries of a folder on disk by lists of plain names. Names, KindOf and Bytes all go
 * through Inside, which joins the names to the root, resolves links and rejects a result outside
 * the root. Failures are reported as an empty list, Missing or no value.
 */
#include "import/ScrivFolderPackage.h"

#include <algorithm>
#include <system_error>

#include "platform/core/RegularFile.h"

namespace plx {

namespace fs = std::filesystem;

namespace {

// True when the path lies at or below the root (both made canonical by the caller).
bool Within(fs::path const& path, fs::path const& root) {
    // Compares whole path components, not characters: "/a/bc" is not within "/a/b". Reaching the
    // root's end means all its components matched.
    auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return r == root.end();
}

// A name that stays in its folder: not empty, no separator, not "." or "..".
bool PlainName(std::string const& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

bool PlainParts(ScrivPackage::Parts const& parts) {
    for (std::string const& part : parts)
        if (!PlainName(part)) return false;
    return true;
}

}  // namespace

// An unresolvable folder leaves the root empty, and Inside then finds nothing.
ScrivFolderPackage::ScrivFolderPackage(fs::path const& folder) {
    std::error_code error;
    root_ = fs::canonical(folder, error);
    if (error) root_.clear();
}

bool ScrivFolderPackage::IsPackage(fs::path const& folder) {
    std::error_code error;
    return fs::is_directory(folder, error);
}

std::optional<fs::path> ScrivFolderPackage::Inside(Parts const& parts) const {
    if (root_.empty() || !PlainParts(parts)) return std::nullopt;
    fs::path path = root_;
    for (std::string const& part : parts) path /= part;
    // The containment check must follow canonical, because a link shows its target only once
    // resolved. Canonical also fails for an entry that does not exist. An empty list of parts
    // yields the root itself.
    std::error_code error;
    fs::path real = fs::canonical(path, error);
    if (error || !Within(real, root_)) return std::nullopt;
    return real;
}

std::vector<std::string> ScrivFolderPackage::Names(Parts const& folder) const {
    std::vector<std::string> names;
    std::optional<fs::path> path = Inside(folder);
    std::error_code error;
    if (!path || !fs::is_directory(*path, error)) return names;
    // An error while listing ends the loop and keeps the names read so far.
    for (fs::directory_iterator it(*path, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

ScrivPackage::Kind ScrivFolderPackage::KindOf(Parts const& parts) const {
    std::optional<fs::path> path = Inside(parts);
    if (!path) return Kind::Missing;
    std::error_code error;
    fs::file_status status = fs::status(*path, error);
    if (error) return Kind::Missing;
    if (fs::is_directory(status)) return Kind::Folder;
    if (fs::is_regular_file(status)) return Kind::File;
    return Kind::Missing;
}

std::optional<std::string> ScrivFolderPackage::Bytes(Parts const& parts) const {
    if (KindOf(parts) != Kind::File) return std::nullopt;
    platform::FileRead read = platform::ReadRegularFile(Inside(parts)->string());
    if (!read.Ok()) return std::nullopt;
    return std::move(read.bytes);
}

}  // namespace plx
