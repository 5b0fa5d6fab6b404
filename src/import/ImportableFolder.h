#pragma once

// A folder: the note is named after it, then each entry (sorted by name; names that are empty or
// begin with "." are skipped) gets a new note "new" after the previous entry's note, filled by
// the item Importable::CreateForFile chooses, through a manager of its own without a source
// (so pictures become pictures in note text). Subfolders recurse. valid, also for an empty or
// unreadable folder.
//
// A folder already on the path being walked (the same device and inode, reached through a link)
// is not entered again: its note gets the file information only, so every walk ends. Links can
// still make a small folder fan out into a walk without end, so one import takes in at most
// ImportLimits::kMostFolderEntries entries, subfolders included, and the entries of a folder whose
// note lies at the nesting limit are made beside it; a document error tells of either.

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "import/ImportLimits.h"
#include "import/Importable.h"
#include "model/NestingLimit.h"

namespace plx {

class ImportableFolder : public Importable {
public:
    // A folder's identity on the file system.
    using FolderID = std::pair<dev_t, ino_t>;

    // What the folders of one import share: the entries taken in so far and the nesting limit.
    struct Walk {
        int64_t most = 0;
        int64_t entries = 0;
        bool cut = false;
        NestingLimit nesting;
    };

    explicit ImportableFolder(std::unique_ptr<SFile> file);
    ~ImportableFolder() override;

    // The folders that enclose this one in the walk, outermost first, and the walk they share
    // (owned by the outermost folder's item, which outlives the items of its subfolders).
    void SetEnclosingFolders(std::vector<FolderID> folders, Walk* walk) {
        enclosing_ = std::move(folders);
        walk_ = walk;
    }
    // Fewer entries for the walk this folder starts than ImportLimits::kMostFolderEntries.
    void LimitEntries(int64_t most) { mostEntries_ = most; }
    // The last note the import placed in the container of its target: the target, or the last
    // of the notes placed beside it at the nesting limit.
    Node* LastPlaced() const { return lastPlaced_; }

protected:
    void ImportSelf(ImportManager& manager) override;

private:
    std::vector<FolderID> enclosing_;
    std::unique_ptr<Walk> ownWalk_;
    Walk* walk_ = nullptr;
    int64_t mostEntries_ = ImportLimits::kMostFolderEntries;
    Node* lastPlaced_ = nullptr;
};

}  // namespace plx
