/*
 * Creates a uniquely named folder with mkdtemp, resolves relative paths against it for the helpers
 * that write and list files, and removes the whole tree on destruction.
 */
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>

namespace plx::test {

TempFolder::TempFolder(std::string const& prefix, std::filesystem::path const& under) {
    std::filesystem::path const parent =
        under.empty() ? std::filesystem::temp_directory_path() : under;
    std::string pattern = (parent / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the six X's in place, so pattern holds the real name only after the call
    // succeeds.
    if (mkdtemp(pattern.data()))
        root_ = pattern;
    else
        ADD_FAILURE() << "cannot make a temporary folder like " << pattern;
}

TempFolder::~TempFolder() {
    // The error_code overload reports a failed removal without throwing filesystem_error out of
    // the destructor. An empty root_ means creation failed and there is nothing to remove.
    std::error_code ignored;
    if (!root_.empty()) std::filesystem::remove_all(root_, ignored);
}

std::string TempFolder::Path(std::string const& relative) const {
    return (root_ / relative).string();
}

std::string TempFolder::Make(std::string const& relative, std::string const& contents) const {
    std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    // The unnamed stream closes at the end of this statement, so the contents are written out
    // before the path is answered.
    std::ofstream(path, std::ios::binary) << contents;
    return path.string();
}

std::string TempFolder::MakeFolder(std::string const& relative) const {
    std::filesystem::create_directories(root_ / relative);
    return Path(relative);
}

std::vector<std::string> TempFolder::Listing(std::string const& relative) const {
    std::vector<std::string> names;
    // Goes one level deep, and throws when the folder does not exist.
    for (auto const& entry : std::filesystem::directory_iterator(root_ / relative))
        names.push_back(entry.path().filename().string());
    return names;
}

std::filesystem::path MemoryFolder() {
    std::error_code ignored;
    std::filesystem::path const shm = "/dev/shm";
    // Creating files in a folder takes both write and search permission.
    if (std::filesystem::is_directory(shm, ignored) && ::access(shm.c_str(), W_OK | X_OK) == 0)
        return shm;
    return std::filesystem::temp_directory_path();
}

}  // namespace plx::test
