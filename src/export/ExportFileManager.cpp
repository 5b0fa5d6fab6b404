#include "export/ExportFileManager.h"

#include <functional>
#include <mutex>
#include <vector>

#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeExport.h"
#include "model/NodeSettings.h"
#include "model/NodeText.h"
#include "platform/core/NumberText.h"

namespace plx {
namespace {

constexpr long kShortestMaxLength = 8;

long MaxLengthOf(Node const* note) {
    long const length = note->GetLong("HTMLFileNameMaxLength");
    return length < kShortestMaxLength ? kShortestMaxLength : length;
}

// The notes above the note as far up as IsDescendedFrom looks: to the first root, or to a note
// without a parent.
long AncestorCount(Node const* note) {
    long count = 0;
    for (Node const* above = note; !above->IsRoot() && (above = above->Father());) ++count;
    return count;
}

}  // namespace

size_t ExportFileManager::PlaceHash::operator()(Place const& place) const {
    return std::hash<std::string>()(place.name) * 31 + place.folder;
}

size_t ExportFileManager::VariationKeyHash::operator()(VariationKey const& key) const {
    return PlaceHash()(key.place) * 31 + std::hash<long>()(key.maxLength);
}

ExportFileManager::ExportFileManager(Hypertext* document) : hypertext_(document) { Initialize(); }

ExportFileManager::~ExportFileManager() = default;

void ExportFileManager::Initialize() {
    folders_.assign(1, Folder{kNoFolder, std::string(), kNoFolder, 0, 1});
    {
        std::lock_guard<std::mutex> guard(pathMutex_);
        lastFolder_ = kTop;
        lastPath_ = "/";
    }
    folderIndex_.clear();
    usedNames_.clear();
    nextVariation_.clear();
    names_.clear();
    Node const* root = hypertext_ ? hypertext_->GetRoot() : nullptr;
    if (!root) return;
    ModelHold hold(root->Lock());
    for (Node const* note = root->Son(); note; note = note->Brother()) AddName(note, kTop);
}

void ExportFileManager::AddName(Node const* note, FolderId folder) {
    if (!note || !NodeExport(note).IsExportable()) return;
    Place const place = UniqueFileNameFor(note, folder);
    NodeExport const facet(note);
    if (facet.CanBeExported() || facet.CanExportChildren() || NodeText(note).PictureCount() != 0) {
        usedNames_.insert(place);
        names_[note] = place;
    }
    FolderId const children = ChildFolder(place);
    for (Node const* child = note->Son(); child; child = child->Brother()) AddName(child, children);
}

ExportFileManager::FolderId ExportFileManager::FolderIn(FolderId parent,
                                                        std::string const& name) const {
    Place const key{parent, name};
    auto const found = folderIndex_.find(key);
    if (found != folderIndex_.end()) return found->second;
    auto const id = static_cast<FolderId>(folders_.size());
    FolderId const dotted = name.find('.') != std::string::npos ? id : folders_[parent].dotted;
    Folder const& above = folders_[parent];
    folders_.push_back(
        Folder{parent, name, dotted, above.depth + 1, above.length + name.size() + 1});
    folderIndex_.emplace(key, id);
    return id;
}

ExportFileManager::Place ExportFileManager::Split(FolderId folder, std::string const& name) const {
    size_t start = 0;
    for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', start)) {
        folder = FolderIn(folder, name.substr(start, slash - start));
        start = slash + 1;
    }
    return Place{folder, name.substr(start)};
}

ExportFileManager::FolderId ExportFileManager::FolderOfPath(std::string const& path) const {
    size_t const slash = path.rfind('/');
    if (slash == std::string::npos) return kTop;
    return Split(kTop, path.substr(1, slash)).folder;
}

ExportFileManager::FolderId ExportFileManager::ChildFolder(Place const& page) const {
    // As StripExtension(path + "/"): the path up to its last "." (in the page's name, else in
    // the nearest folder name above that has one) and "/"; without any, the path and "//".
    size_t const dot = page.name.rfind('.');
    if (dot != std::string::npos) return FolderIn(page.folder, page.name.substr(0, dot));
    FolderId const dotted = folders_[page.folder].dotted;
    if (dotted != kNoFolder) {
        Folder const& cut = folders_[dotted];
        return FolderIn(cut.parent, cut.name.substr(0, cut.name.rfind('.')));
    }
    return FolderIn(FolderIn(page.folder, page.name), std::string());
}

std::string ExportFileManager::PathOf(FolderId folder) const {
    std::lock_guard<std::mutex> guard(pathMutex_);
    // Up from both to the folder they share, then down from there.
    std::vector<FolderId> down;
    FolderId at = folder;
    FolderId last = lastFolder_;
    while (folders_[at].depth > folders_[last].depth) {
        down.push_back(at);
        at = folders_[at].parent;
    }
    while (folders_[last].depth > folders_[at].depth) last = folders_[last].parent;
    while (at != last) {
        down.push_back(at);
        at = folders_[at].parent;
        last = folders_[last].parent;
    }
    std::string path;
    path.reserve(folders_[folder].length);
    path.append(lastPath_, 0, folders_[at].length);
    for (auto it = down.rbegin(); it != down.rend(); ++it) {
        path += folders_[*it].name;
        path += '/';
    }
    lastFolder_ = folder;
    lastPath_ = path;
    return path;
}

std::string ExportFileManager::StripExtension(std::string const& path) const {
    size_t const dot = path.rfind('.');
    if (dot == std::string::npos) return path + "/";
    if (dot == 0) return path;
    return path.substr(0, dot) + "/";
}

std::string ExportFileManager::MakeFileNameFor(Node const* note) const {
    return NodeExport(note).FileName();
}

ExportFileManager::Place ExportFileManager::UniqueFileNameFor(Node const* note,
                                                              FolderId folder) const {
    std::string const plain = MakeFileNameFor(note);
    Place const asked = Split(folder, plain);
    // The variations depend on the longest stem too.
    int& last = nextVariation_[VariationKey{asked, MaxLengthOf(note)}];
    Place place = last == 0 ? asked : Split(folder, Variation(note, last, plain));
    // Every taken path gets a variation, whatever the note's extension: sharing a name would let
    // one note's page overwrite another's. The one given last may not have been taken (a note
    // that writes no page), so it is looked at again.
    while (usedNames_.count(place) != 0) place = Split(folder, Variation(note, ++last, plain));
    return place;
}

std::string ExportFileManager::Variation(Node const* note, int i, std::string const&) const {
    std::string const suffix = "_" + number_text::FormatInt(i);
    std::string const fileName = MakeFileNameFor(note);
    size_t const dot = fileName.rfind('.');
    std::string base = dot == std::string::npos ? fileName : fileName.substr(0, dot);
    std::string const extension = dot == std::string::npos ? std::string() : fileName.substr(dot);
    size_t const longest = static_cast<size_t>(MaxLengthOf(note));
    if (base.size() + suffix.size() > longest)
        base.resize(longest > suffix.size() ? longest - suffix.size() : 0);
    return base + suffix + extension;
}

std::string ExportFileManager::LocalFileName(Node const* note) const {
    if (!note) return {};
    auto const found = names_.find(note);
    if (found != names_.end()) return PathOf(found->second);
    std::vector<Node const*> chain;
    for (Node const* each = note; each && !each->IsRoot(); each = each->Father())
        chain.insert(chain.begin(), each);
    std::string path;
    for (size_t i = 0; i < chain.size(); ++i)
        path += (i == 0 ? "/" : "/") + NodeExport(chain[i]).ExportFileName();
    if (path.empty()) path = "/";
    return path + NodeExport(note).GetHTMLExtension();
}

std::string ExportFileManager::LocalFolderName(Node const* note) const {
    return StripExtension(LocalFileName(note));
}

std::string ExportFileManager::LocalFolderPath(Node const* note) const {
    return UnixPath(LocalFolderName(note));
}

std::string ExportFileManager::FileNameFor(Node const* note) const {
    return note ? UnixPath(LocalFileName(note)) : std::string();
}

std::string ExportFileManager::NameOfFile(Node const* note) const {
    return note ? LocalFileName(note) : std::string();
}

std::string ExportFileManager::ShortNameFor(Node const* note) const {
    // A named page's last name is its place's name: no need to build the whole path first.
    auto const found = note ? names_.find(note) : names_.end();
    if (found != names_.end()) return found->second.name.substr(0, found->second.name.find('.'));
    std::string name = FileNameFor(note);
    size_t const slash = name.rfind('/');
    if (slash != std::string::npos) name.erase(0, slash + 1);
    size_t const dot = name.find('.');
    if (dot != std::string::npos) name.resize(dot);
    return name;
}

std::string ExportFileManager::GetHTMLExtension(Node const* note) const {
    return note ? NodeExport(note).GetHTMLExtension() : std::string(".html");
}

std::string ExportFileManager::RelativeURL(Node const* target, Node const* page,
                                           std::string const& extension) const {
    if (!target || !page) return {};
    if (target == page) return "#";
    // The climb from the page stops at the first folder above it that is also above the target
    // (IsDescendedFrom, the target itself left out). Two notes' chains above a note they share
    // are the same, so that folder is the one as far from the top in both chains: the target's
    // chain is walked beside the page's, level with it, instead of being walked for each step.
    long level = AncestorCount(target) - AncestorCount(page);
    Node const* beside = target;
    for (long k = 0; k < level && beside; ++k) beside = beside->Father();
    std::string climb;
    Node const* d = page;
    while (d && !d->IsRoot()) {
        Node const* parent = d->Father();
        if (++level > 0 && beside) beside = beside->Father();
        if (parent && level > 0 && parent == beside) break;
        climb += "../";
        d = parent;
    }
    std::vector<std::string> names{ShortNameFor(target)};
    size_t length = names.back().size();
    Node const* e = target;
    while (e && e != d && !e->IsRoot()) {
        e = e->Father();
        if (!e || e == (d ? d->Father() : nullptr) || e->IsRoot()) break;
        names.push_back(ShortNameFor(e));
        length += names.back().size() + 1;
    }
    std::string url;
    url.reserve(climb.size() + length + extension.size());
    url += climb;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (name != names.rbegin()) url += '/';
        url += *name;
    }
    return url + extension;
}

std::string ExportFileManager::AuxFileName(Node const* note) {
    if (!note) return {};
    // Beside the note's page, under a name no page uses, so that a link naming the file alone
    // resolves and no page is overwritten.
    auto const found = names_.find(note);
    FolderId const folder =
        found != names_.end() ? found->second.folder : FolderOfPath(LocalFileName(note));
    Place const place = UniqueFileNameFor(note, folder);
    usedNames_.insert(place);
    return PathOf(place);
}

std::string ExportFileManager::ImageFileName(Node const* note, int index) const {
    if (!note) return {};
    std::string name = ShortNameFor(note);
    if (index > 0) name += number_text::FormatInt(index);
    return name + NodeSettings(note).GetImageExtension();
}

std::string ExportFileManager::ImageLocalFileName(Node const* note, int index) const {
    if (!note) return {};
    std::string const page = LocalFileName(note);
    size_t const slash = page.rfind('/');
    std::string const folder = slash == std::string::npos ? std::string() : page.substr(0, slash);
    return folder + "/" + ImageFileName(note, index);
}

std::string ExportFileManager::UnixPath(std::string const& path) {
    std::string unix = path;
    if (!unix.empty() && unix.front() == kFileDelimiter[0]) unix.erase(0, 1);
    return unix;
}

}  // namespace plx
