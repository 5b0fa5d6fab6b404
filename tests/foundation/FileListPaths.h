#pragma once

// The paths a file list holds, as vectors, for comparing whole lists in tests.

#include "foundation/FileList.h"

#include <string>
#include <vector>

namespace plx::test {

inline std::vector<std::string> FilePaths(FileList const& list) {
    std::vector<std::string> paths;
    for (int i = 0; i < list.GetCount(); ++i) paths.push_back(list.Get(i));
    return paths;
}

inline std::vector<std::string> FolderPaths(FileList const& list) {
    std::vector<std::string> paths;
    for (int i = 0; i < list.GetDirectoryCount(); ++i) paths.push_back(list.GetDirectoryPath(i));
    return paths;
}

}  // namespace plx::test
