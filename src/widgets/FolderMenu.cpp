/*
 * Builds a menu from two folders in which the user's files hide built-in ones of the same file
 * name; the caller's add callback makes the items.
 */
#include "widgets/FolderMenu.h"

#include "foundation/DirectoryList.h"
#include "foundation/SFile.h"
#include "platform/core/SMenu.h"

namespace plx {

std::pair<std::string, std::string> SplitAtFirstDot(std::string const& fileName) {
    std::size_t const dot = fileName.find('.');
    if (dot == std::string::npos) return {fileName, {}};
    // "a.b.png" gives "a" and "b.png".
    return {fileName.substr(0, dot), fileName.substr(dot + 1)};
}

void BuildFolderMenu(SMenu& menu, SFile const& userFolder, SFile const& builtInFolder,
                     FolderMenuItem const& add) {
    menu.Clear();
    menu.Add("none");
    menu.Add("normal");
    menu.AddSeparator();
    DirectoryList user(userFolder);
    user.Scan();
    DirectoryList builtIn(builtInFolder);
    builtIn.Scan();
    if (userFolder.Exists() && !user.empty()) {
        for (int i = 0; i < user.GetCount(); ++i) add(user.FileName(i));
        menu.AddSeparator();
    }
    for (int i = 0; i < builtIn.GetCount(); ++i) {
        std::string const name = builtIn.FileName(i);
        // Compares whole file names, extension included: a user's "a.png" hides the built-in
        // "a.png" but not "a.jpg".
        if (!user.Has(name)) add(name);
    }
}

}  // namespace plx
