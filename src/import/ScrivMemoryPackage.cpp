/*
 * Keeps files in a map sorted by their list of names and works out folders from it. A folder has
 * no entry of its own; it exists while some file's path runs through it.
 */
#include "import/ScrivMemoryPackage.h"

#include <algorithm>
#include <set>

namespace plx {

void ScrivMemoryPackage::Add(std::string const& path, std::string bytes) {
    Parts parts = Split(path);
    if (!parts.empty()) files_[parts] = std::move(bytes);
}

std::vector<std::string> ScrivMemoryPackage::Names(Parts const& folder) const {
    // The set sorts the names and merges repeats: "a/x" and "a/y" list "a" once.
    std::set<std::string> names;
    if (KindOf(folder) != Kind::Folder) return {};
    for (auto const& [parts, bytes] : files_)
        if (parts.size() > folder.size() && std::equal(folder.begin(), folder.end(), parts.begin()))
            names.insert(parts[folder.size()]);
    return {names.begin(), names.end()};
}

ScrivPackage::Kind ScrivMemoryPackage::KindOf(Parts const& parts) const {
    if (parts.empty()) return Kind::Folder;
    if (files_.count(parts)) return Kind::File;
    // Paths below a folder sort directly after the folder's own parts, so the first entry from
    // there on decides.
    for (auto it = files_.lower_bound(parts); it != files_.end(); ++it) {
        Parts const& p = it->first;
        if (p.size() <= parts.size() || !std::equal(parts.begin(), parts.end(), p.begin())) break;
        return Kind::Folder;
    }
    return Kind::Missing;
}

std::optional<std::string> ScrivMemoryPackage::Bytes(Parts const& parts) const {
    auto it = files_.find(parts);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

}  // namespace plx
