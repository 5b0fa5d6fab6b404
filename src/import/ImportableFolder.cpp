/*
 * Turns a folder into a tree of notes, one for each entry, by running a new item and a new manager
 * on every child. Subfolders go through the same ImportSelf, and the outermost item owns the Walk
 * whose entry count and nesting limit they share. SetEnclosingFolders must therefore be called on
 * a subfolder before its import runs.
 */
#include "import/ImportableFolder.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "import/ImportManager.h"
#include "model/NodeMaker.h"

namespace plx {

namespace {

std::vector<std::string> EntryNames(std::string const& folder) {
    std::vector<std::string> names;
    // With an error code the iterator does not throw; a failure ends the list with the names read
    // so far.
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.') continue;
        names.push_back(std::move(name));
    }
    // The file system gives entries in no fixed order.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

ImportableFolder::ImportableFolder(std::unique_ptr<SFile> file) : Importable(std::move(file)) {}

ImportableFolder::~ImportableFolder() = default;

void ImportableFolder::ImportSelf(ImportManager&) {
    ImportFileInfo();
    valid_ = true;
    lastPlaced_ = target_;
    if (!target_) return;
    struct stat status {};
    if (::stat(file_->NSPath().c_str(), &status) != 0) return;
    FolderID const self{status.st_dev, status.st_ino};
    // Only the folders above this one are compared, so a folder linked from two places is walked
    // twice, but a link back to an enclosing folder stops here.
    if (std::find(enclosing_.begin(), enclosing_.end(), self) != enclosing_.end()) return;
    std::vector<FolderID> path = enclosing_;
    path.push_back(self);
    bool const outermost = !walk_;
    if (outermost) {
        ownWalk_ = std::make_unique<Walk>();
        ownWalk_->most = mostEntries_;
        walk_ = ownWalk_.get();
    }

    NestingLimit::Place place = walk_->nesting.Inside(target_);
    Node* const container = place.container;
    for (std::string const& name : EntryNames(file_->NSPath())) {
        // Tested before an entry is taken: with most at 3, a folder of three is not cut, and a
        // fourth entry sets cut.
        if (walk_->entries >= walk_->most) {
            walk_->cut = true;
            break;
        }
        auto child = std::make_unique<SFile>(file_->Child(name));
        if (!child->IsValid()) continue;
        ++walk_->entries;
        std::unique_ptr<Importable> item = CreateForFile(std::move(child));
        auto* folder = dynamic_cast<ImportableFolder*>(item.get());
        if (folder) folder->SetEnclosingFolders(path, walk_);
        Node* note = NodeMaker(container).Make("new", container, place.after);
        if (!note) break;
        walk_->nesting.Made(place, note);
        ImportManager manager(note, container);
        manager.ImportIt(*item);
        // A subfolder at the nesting limit put its entries beside its own note; the next entry
        // must follow the last of them to keep the order.
        if (folder && folder->LastPlaced()) place.after = folder->LastPlaced();
    }
    if (place.beside) lastPlaced_ = place.after;
    // Only the outermost folder reports, so each message appears once per import.
    if (!outermost) return;
    ImportLimits::ReportNesting(walk_->nesting, target_);
    if (walk_->cut) ImportLimits::ReportFolderCut(target_, walk_->most);
}

}  // namespace plx
