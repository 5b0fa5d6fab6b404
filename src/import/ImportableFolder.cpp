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
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.') continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

ImportableFolder::ImportableFolder(std::unique_ptr<SFile> file) : Importable(std::move(file)) {}

void ImportableFolder::ImportSelf(ImportManager&) {
    ImportFileInfo();
    valid_ = true;
    if (!target_) return;
    struct stat status {};
    if (::stat(file_->NSPath().c_str(), &status) != 0) return;
    FolderID const self{status.st_dev, status.st_ino};
    if (std::find(enclosing_.begin(), enclosing_.end(), self) != enclosing_.end()) return;
    std::vector<FolderID> path = enclosing_;
    path.push_back(self);

    Node* previous = nullptr;
    for (std::string const& name : EntryNames(file_->NSPath())) {
        auto child = std::make_unique<SFile>(file_->Child(name));
        if (!child->IsValid()) continue;
        std::unique_ptr<Importable> item = CreateForFile(std::move(child));
        if (auto* folder = dynamic_cast<ImportableFolder*>(item.get()))
            folder->SetEnclosingFolders(path);
        Node* note = NodeMaker(target_).Make("new", target_, previous);
        if (!note) break;
        ImportManager manager(note, target_);
        manager.ImportIt(*item);
        previous = note;
    }
}

}  // namespace plx
