#include "export/ExportFileManager.h"

#include <mutex>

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

}  // namespace

ExportFileManager::ExportFileManager(Hypertext* document) : hypertext_(document) { Initialize(); }

ExportFileManager::~ExportFileManager() = default;

void ExportFileManager::Initialize() {
    Node const* root = hypertext_ ? hypertext_->GetRoot() : nullptr;
    if (!root) return;
    ModelHold hold(root->Lock());
    for (Node const* note = root->Son(); note; note = note->Brother()) AddName(note, "");
}

void ExportFileManager::AddName(Node const* note, std::string const& prefix) {
    if (!note || !NodeExport(note).IsExportable()) return;
    std::string const folder = StripExtension(prefix);
    std::string const name = UniqueFileNameFor(note, folder);
    NodeExport const facet(note);
    if (facet.CanBeExported() || facet.CanExportChildren() || NodeText(note).PictureCount() != 0) {
        usedNames_.insert(folder + name);
        names_[note] = folder + name;
    }
    for (Node const* child = note->Son(); child; child = child->Brother())
        AddName(child, folder + name + "/");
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

std::string ExportFileManager::UniqueFileNameFor(Node const* note,
                                                 std::string const& folder) const {
    std::string const plain = MakeFileNameFor(note);
    // The variations depend on the longest stem too.
    std::string const key = folder + plain + '\0' + number_text::FormatInt(MaxLengthOf(note));
    int& last = nextVariation_[key];
    std::string name = last == 0 ? plain : Variation(note, last, plain);
    // Every taken path gets a variation, whatever the note's extension: sharing a name would let
    // one note's page overwrite another's. The one given last may not have been taken (a note
    // that writes no page), so it is looked at again.
    while (usedNames_.count(folder + name) != 0) name = Variation(note, ++last, plain);
    return name;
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
    if (found != names_.end()) return found->second;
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
    std::string climb;
    Node const* d = page;
    while (d && !d->IsRoot()) {
        Node const* parent = d->Father();
        if (parent && target->IsDescendedFrom(parent) && parent != target) break;
        climb += "../";
        d = parent;
    }
    std::string path = ShortNameFor(target);
    Node const* e = target;
    while (e && e != d && !e->IsRoot()) {
        e = e->Father();
        if (!e || e == (d ? d->Father() : nullptr) || e->IsRoot()) break;
        path = ShortNameFor(e) + "/" + path;
    }
    return climb + path + extension;
}

std::string ExportFileManager::AuxFileName(Node const* note) {
    if (!note) return {};
    // Beside the note's page, under a name no page uses, so that a link naming the file alone
    // resolves and no page is overwritten.
    std::string const page = LocalFileName(note);
    size_t const slash = page.rfind('/');
    std::string const folder = slash == std::string::npos ? "/" : page.substr(0, slash + 1);
    std::string const name = UniqueFileNameFor(note, folder);
    usedNames_.insert(folder + name);
    return folder + name;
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
