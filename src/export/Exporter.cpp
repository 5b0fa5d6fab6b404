#include "export/Exporter.h"

#include <filesystem>

#include "action/HypertextError.h"
#include "action/MatchList.h"
#include "action/PlxError.h"
#include "export/ExportTemplate.h"
#include "model/HTPath.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/Node.h"
#include "model/NodeExport.h"
#include "model/NodeSettings.h"

namespace plx {
namespace fs = std::filesystem;

Exporter::Exporter(Hypertext* document) : hypertext_(document) {}

Exporter::~Exporter() = default;

void Exporter::Export(bool ask) {
    if (!AskOptions()) return;
    LoadTemplate();
    SetErrorCode(0);
    if (!Prepare(ask)) {
        SetRunning(false);
        return;
    }
    HypertextFacade facade(hypertext_);
    if (facade.Invalid()) return;
    SetRunning(true);
    std::shared_ptr<Exporter> self = weak_from_this().lock();
    if (!self) {
        ExportDocument();
        SetRunning(false);
        Cleanup();
        return;
    }
    facade.OnAgentQueue([self] {
        // A Stop that came before the walk began leaves it undone.
        if (!self->HasBeenStopped()) self->ExportDocument();
        self->SetRunning(false);
        self->Cleanup();
    });
}

std::string Exporter::Host() const {
    std::string host = NodeSettings(hypertext_).ExportURL();
    if (!host.empty() && host.back() != '/') host += '/';
    return host;
}

int16_t Exporter::OpenFileFor(std::string const& name, SFile& file) const {
    file = ExportFile(name);
    if (file.IsValid()) return 0;
    RecordFailure(name, kOutsideFolder, nullptr);
    return -1;
}

void Exporter::LoadTemplate() {
    Node const* templateNote = nullptr;
    if (Node const* root = hypertext_ ? hypertext_->GetRoot() : nullptr) {
        std::lock_guard<Node::ModelLock> hold(root->Lock());
        templateNote = ExportTemplateInNote(root);
    }
    if (templateNote && templateNote->IsValid())
        template_ = std::make_unique<ExportTemplate>(templateNote, this, nullptr);
    else
        template_ = std::make_unique<ExportTemplate>(std::string(kMissingTemplateText), this,
                                                     nullptr);
}

std::string Exporter::RelativeURL(Node const*, Node const*) const { return {}; }
std::string Exporter::FileNameFor(Node const*) const { return {}; }
std::string Exporter::NameOfFile(Node const*) const { return {}; }
std::string Exporter::AuxFileName(Node const*) const { return {}; }
std::string Exporter::ImageFileName(Node const*, int) const { return {}; }
std::string Exporter::ImageLocalFileName(Node const*, int) const { return {}; }
bool Exporter::Prepare(bool) { return true; }
SFile Exporter::PrepareToSaveFile(Node const*) { return SFile::NoFile(); }

Node const* Exporter::IsExporting(Node const* note) {
    Node const* previous = exportingNote_.exchange(note);
    {
        std::lock_guard<std::mutex> guard(rootPathMutex_);
        rootPath_.clear();
        hasRootPath_ = false;
    }
    HypertextFacade(hypertext_).WillExport(note);
    return previous;
}

bool Exporter::FileContains(std::string const& name, std::string const& text) const {
    SetErrorCode(0);
    SFile const file = ExportFile(name);
    if (!file.IsValid() || !file.Exists() || file.IsDirectory()) return false;
    if (file.GetLength() != static_cast<int64_t>(text.size())) return false;
    std::optional<std::string> const contents = file.ReadData();
    return contents && _compare(*contents, text);
}

bool Exporter::FileExists(std::string const& name) const {
    SetErrorCode(0);
    SFile const file = ExportFile(name);
    return file.IsValid() && file.Exists();
}

SFile Exporter::ExportFile(std::string const& name) const {
    SFile const folder = GetExportFolder();
    if (!folder.IsValid() || folder.IsNoFile()) return NotAFile(name);
    std::string path = folder.NSPath();
    if (path.empty() || path.back() != '/') path += '/';
    path += MacToUnixPath(name);
    if (!LiesInExportFolder(path)) return NotAFile(name);
    return SFile(path);
}

bool Exporter::LiesInExportFolder(std::string const& path) const {
    SFile const folder = GetExportFolder();
    if (!folder.IsValid() || folder.IsNoFile()) return false;
    std::error_code error;
    fs::path const base = fs::weakly_canonical(fs::path(folder.NSPath()), error);
    if (error) return false;
    fs::path const target = fs::weakly_canonical(fs::path(path), error);
    if (error) return false;
    std::string root = base.string();
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    std::string inside = target.string();
    while (inside.size() > 1 && inside.back() == '/') inside.pop_back();
    if (root == "/") return inside.size() > 1 && inside.front() == '/';
    return inside.size() > root.size() + 1 && inside.compare(0, root.size(), root) == 0 &&
           inside[root.size()] == '/';
}

bool Exporter::CanExport(Node const* note) const {
    return note && NodeExport(note).CanBeExported();
}

SFile Exporter::GetExportFolder() const { return NodeSettings(hypertext_).ExportFolder(); }

void Exporter::SetExportFolder(SFile const& folder) {
    exportFolder_ = folder;
    NodeSettings(hypertext_).SetExportFolder(folder);
}

std::string Exporter::RootPath() const {
    std::lock_guard<std::mutex> guard(rootPathMutex_);
    return rootPath_;
}

void Exporter::RootPath(std::string const& path) const {
    std::lock_guard<std::mutex> guard(rootPathMutex_);
    rootPath_ = path;
    hasRootPath_ = true;
}

bool Exporter::HasRootPath() const {
    std::lock_guard<std::mutex> guard(rootPathMutex_);
    return hasRootPath_;
}

Node const* Exporter::ExportTemplateInNote(Node const* note) const {
    if (!note) return nullptr;
    std::string const path = note->GetString("HTMLExportTemplate");
    if (path.empty()) return nullptr;
    MatchList matches;
    matches.CurrentExport(const_cast<Node*>(note));
    return HTPath(path).Get(note, matches);
}

void Exporter::UseProgressBar(std::shared_ptr<ProgressBarView> const& bar) { progress_.Use(bar); }

bool Exporter::CanExportChildren(Node const* note) const {
    if (!note || !note->IsValid() || !note->HasChildren()) return false;
    if (note->IsRoot()) return true;
    return note->GetBoolean("HTMLExportChildren");
}

void Exporter::ExportDocument() {
    Node const* root = hypertext_ ? hypertext_->GetRoot() : nullptr;
    if (!root) return;
    Node const* child = nullptr;
    int64_t total = 0;
    {
        std::lock_guard<Node::ModelLock> hold(root->Lock());
        total = CountExportedNotes(root);
        child = root->Son();
    }
    // Never Initialize from here: it would wait for the main queue, which may be waiting for
    // this walk.
    progress_.SetMax(static_cast<double>(total));
    progress_.Show();
    count_ = 0;
    while (child) {
        ExportNote(child);
        std::lock_guard<Node::ModelLock> hold(root->Lock());
        child = child->Brother();
    }
    progress_.Close();
}

void Exporter::ExportNote(Node const* note) {
    if (HasBeenStopped() || !note) return;
    IsExporting(note);
    bool exportable = false;
    bool children = false;
    std::string name;
    {
        std::lock_guard<Node::ModelLock> hold(note->Lock());
        exportable = CanExport(note);
        children = note->HasChildren() && CanExportChildren(note);
        name = note->Name();
    }
    if (exportable) {
        ++count_;
        UpdateProgress(name, static_cast<double>(count_));
        ExportToFile(note);
    }
    if (children) ExportChildrenOf(note);
    IsExporting(nullptr);
}

void Exporter::DoExport() {
    SetRunning(true);
    ExportDocument();
    SetRunning(false);
}

void Exporter::MakePathTo(std::string const& colonPath) {
    std::string path = colonPath;
    if (!path.empty() && path.front() == ':') path.erase(0, 1);
    MakeUnixPathTo(MacToUnixPath(path));
}

void Exporter::MakeUnixPathTo(std::string const& path) {
    std::string folders = path;
    size_t const last = folders.rfind('/');
    folders = last == std::string::npos ? std::string() : folders.substr(0, last);
    std::string prefix;
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find('/', start);
        if (end == std::string::npos) end = folders.size();
        std::string const component = folders.substr(start, end - start);
        start = end + 1;
        if (component.empty()) continue;
        prefix += prefix.empty() ? component : "/" + component;
        SFile folder = ExportFile(prefix);
        if (!folder.IsValid()) {
            SetErrorCode(-1);
            RecordFailure(prefix, kOutsideFolder, Exporting());
            return;
        }
        if (folder.IsDirectory()) continue;
        if (!folder.CreateDirectory() || !folder.IsDirectory()) {
            SetErrorCode(-1);
            RecordFailure(folder.NSPath(), kFolderFailed, Exporting());
            return;
        }
    }
}

int64_t Exporter::CountExportedNotes(Node const* note) const {
    int64_t count = 0;
    for (Node const* each = note; each; each = each->IsRoot() ? nullptr : each->Brother()) {
        if (CanExport(each)) ++count;
        if (CanExportChildren(each)) count += CountExportedNotes(each->Son());
    }
    return count;
}

bool Exporter::_compare(std::string const& fileText, std::string const& newText) {
    return fileText == newText;
}

std::string Exporter::MacToUnixPath(std::string const& path) {
    std::string unix = path;
    for (char& c : unix) {
        if (c == ':') c = '/';
    }
    return unix;
}

Prefs* Exporter::GetPreferences() const { return HypertextFacade(hypertext_).GetPreferences(); }

void Exporter::UpdateProgress(std::string const& label, double) {
    progress_.Update(label, static_cast<double>(count_));
}

std::vector<Exporter::Failure> Exporter::Failures() const {
    std::lock_guard<std::mutex> guard(failuresMutex_);
    return failures_;
}

void Exporter::RecordFailure(std::string const& path, std::string const& reason,
                             Node const* note) const {
    {
        std::lock_guard<std::mutex> guard(failuresMutex_);
        failures_.push_back({path, reason});
    }
    if (!hypertext_) return;
    std::shared_ptr<PlxError> error = PlxError::ExportFailure(path + " (" + reason + ")");
    error->SetNode(const_cast<Node*>(note));
    HypertextError(hypertext_).Add(error);
}

bool Exporter::WriteFile(SFile const& file, std::string const& contents, Node const* note) const {
    if (!file.IsValid() || file.IsNoFile()) {
        SetErrorCode(-1);
        RecordFailure(file.UnixPath(), kOutsideFolder, note);
        return false;
    }
    SFile target = file;
    if (!target.Create(contents)) {
        SetErrorCode(-1);
        RecordFailure(target.NSPath(), kWriteFailed, note);
        return false;
    }
    return true;
}

}  // namespace plx
