#pragma once

// What the fill and badge menus share: the menu reads "none", "normal" and a separator; then,
// when the user's folder exists and lists files, one item per file of it (as `add` makes it,
// perhaps none) and a separator; then the files of the built-in folder whose file name the user
// folder does not list. Files are listed as DirectoryList lists them (hidden names skipped).

#include <functional>
#include <string>
#include <utility>

namespace plx {

class SFile;
class SMenu;

// Adds the item of one file name, or nothing.
using FolderMenuItem = std::function<void(std::string const& fileName)>;

void BuildFolderMenu(SMenu& menu, SFile const& userFolder, SFile const& builtInFolder,
                     FolderMenuItem const& add);

// The file name before its first "." and what follows it.
std::pair<std::string, std::string> SplitAtFirstDot(std::string const& fileName);

}  // namespace plx
