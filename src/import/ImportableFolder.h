#pragma once

// A folder: the note is named after it, then each entry (sorted by name; names that are empty or
// begin with "." are skipped) gets a new note "new" after the previous entry's note, filled by
// the item Importable::CreateForFile chooses, through a manager of its own without a source
// (so pictures become pictures in note text). Subfolders recurse. valid, also for an empty or
// unreadable folder.
//
// A folder already on the path being walked (the same device and inode, reached through a link)
// is not entered again: its note gets the file information only, so every walk ends.

#include <sys/types.h>

#include <memory>
#include <utility>
#include <vector>

#include "import/Importable.h"

namespace plx {

class ImportableFolder : public Importable {
public:
    // A folder's identity on the file system.
    using FolderID = std::pair<dev_t, ino_t>;

    explicit ImportableFolder(std::unique_ptr<SFile> file);

    // The folders that enclose this one in the walk, outermost first.
    void SetEnclosingFolders(std::vector<FolderID> folders) { enclosing_ = std::move(folders); }

protected:
    void ImportSelf(ImportManager& manager) override;

private:
    std::vector<FolderID> enclosing_;
};

}  // namespace plx
