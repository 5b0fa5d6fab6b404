#include "export/Exporter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>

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
#include "platform/core/AtomicFile.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueue.h"
#include "platform/core/MessageName.h"

namespace plx {
namespace fs = std::filesystem;

namespace {

// "/" alone, or the path without trailing slashes.
std::string WithoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

// The resolved path lies strictly below the resolved folder.
bool IsBelow(std::string const& folder, std::string const& inside) {
    if (folder == "/") return inside.size() > 1 && inside.front() == '/';
    return inside.size() > folder.size() + 1 && inside.compare(0, folder.size(), folder) == 0 &&
           inside[folder.size()] == '/';
}

// The path with ".." and symbolic links resolved as far as it exists; empty when that fails.
std::string Resolved(std::string const& path) {
    std::error_code error;
    fs::path const resolved = fs::weakly_canonical(fs::path(path), error);
    return error ? std::string() : WithoutTrailingSlashes(resolved.string());
}

// The folder part of a path: what comes before its last "/" (empty when there is none).
std::string FolderOf(std::string const& path) {
    size_t const slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The path whose folder part resolves to `parent` and whose last name is `leaf`, resolved as
// Resolved would: the leaf is looked at alone, and only a link (or "." or "..") takes the whole
// path.
std::string ResolvedBelow(std::string const& parent, std::string const& leaf,
                          std::string const& path) {
    struct stat info {};
    if (leaf.empty() || leaf == "." || leaf == ".." ||
        (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)))
        return Resolved(path);
    return parent == "/" ? parent + leaf : parent + "/" + leaf;
}

// The open file is a plain file that holds exactly the text. Read in pieces asking one byte more
// than the text has left, so that a file of the text's length takes a single read; a short read
// is the file's end. A file that changes meanwhile may compare either way, as it would a moment
// later.
bool HoldsAt(int fd, std::string const& text) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<uint64_t>(info.st_size) != text.size())
        return false;
    std::array<char, 65536> buffer;
    size_t at = 0;
    for (;;) {
        size_t const want = std::min(buffer.size(), text.size() - at + 1);
        ssize_t const n = ::read(fd, buffer.data(), want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        size_t const got = static_cast<size_t>(n);
        if (at + got > text.size() || std::memcmp(buffer.data(), text.data() + at, got) != 0)
            return false;
        at += got;
        if (got < want) return at == text.size();
    }
}

}  // namespace

// The span of one walk: its writes are flushed together when it ends, and what it resolved is
// forgotten.
class Exporter::StWalk {
public:
    explicit StWalk(Exporter& exporter) : exporter_(exporter) {
        platform::MutexLock guard(exporter_.walkMutex_);
        exporter_.walking_ = true;
        exporter_.wroteUnflushed_ = false;
        exporter_.walkFolders_.Clear();
        exporter_.CloseFolders();
        exporter_.writesSinceEarlyFlush_ = 0;
    }
    ~StWalk() {
        exporter_.earlyFlushes_.Wait();
        bool flush = false;
        {
            platform::MutexLock guard(exporter_.walkMutex_);
            exporter_.walking_ = false;
            flush = exporter_.wroteUnflushed_;
            exporter_.wroteUnflushed_ = false;
            exporter_.walkFolders_.Clear();
            exporter_.CloseFolders();
        }
        if (!flush) return;
        std::string const folder = exporter_.GetExportFolder().NSPath();
        if (platform::FlushFileSystemOf(folder) != 0)
            exporter_.RecordFailure(folder, kFlushFailed, nullptr);
    }
    StWalk(StWalk const&) = delete;
    StWalk& operator=(StWalk const&) = delete;

private:
    Exporter& exporter_;
};

Exporter::Exporter(Hypertext* document) : hypertext_(document) {}

Exporter::~Exporter() = default;

void Exporter::Export(bool ask) {
    platform::AssertMainThread();
    if (!AskOptions()) return;
    LoadTemplate();
    SetErrorCode(ExportErrorCode::kNone);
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
        ModelHold hold(root->Lock());
        templateNote = ExportTemplateInNote(root);
    }
    if (templateNote && templateNote->IsValid())
        template_ = std::make_unique<ExportTemplate>(templateNote, this, nullptr);
    else
        template_ =
            std::make_unique<ExportTemplate>(std::string(kMissingTemplateText), this, nullptr);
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
        platform::MutexLock guard(rootPathMutex_);
        rootPath_.clear();
        hasRootPath_ = false;
    }
    HypertextFacade(hypertext_).WillExport(note);
    return previous;
}

bool Exporter::FileContains(std::string const& name, std::string const& text) const {
    SetErrorCode(ExportErrorCode::kNone);
    return FileHolds(ExportFile(name), text);
}

bool Exporter::FileHolds(SFile const& file, std::string const& text) {
    if (!file.IsValid() || file.IsNoFile()) return false;
    // Not blocking: a pipe named like the page must not hold up the export.
    int const fd = ::open(file.NSPath().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    bool const same = HoldsAt(fd, text);
    ::close(fd);
    return same;
}

bool Exporter::FileExists(std::string const& name) const {
    SetErrorCode(ExportErrorCode::kNone);
    SFile const file = ExportFile(name);
    return file.IsValid() && file.Exists();
}

std::string Exporter::ExportPath(std::string const& name) const {
    SFile const folder = GetExportFolder();
    if (!folder.IsValid() || folder.IsNoFile()) return {};
    std::string path = folder.NSPath();
    if (path.empty() || path.back() != '/') path += '/';
    // Page paths begin with "/": one path names each file, and a walk resolves each folder once.
    std::string const unix = MacToUnixPath(name);
    path.append(unix, !unix.empty() && unix.front() == '/' ? 1 : 0);
    return path;
}

SFile Exporter::ExportFile(std::string const& name) const {
    std::string const path = ExportPath(name);
    if (path.empty() || !LiesInExportFolder(path)) return NotAFile(name);
    return SFile(path);
}

SFile Exporter::ExportPage(std::string const& name, std::string const& text,
                           Holding& holding) const {
    holding = Holding::kOther;
    std::string const path = ExportPath(name);
    if (path.empty()) return NotAFile(name);
    std::string folder;
    Place const place = PlaceOf(path, &folder);
    if (place == Place::kOutside) return NotAFile(name);
    if (place == Place::kFolderBelow) {
        if (MadeThisWalk(folder)) {
            holding = Holding::kNoFile;
            return SFile(path);
        }
        // Not following a link: a plain file or none is known at once, and only a link needs
        // resolving.
        std::string const trimmed = WithoutTrailingSlashes(path);
        size_t const slash = trimmed.rfind('/');
        auto const open = OpenFolder(trimmed.substr(0, slash));
        int const flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
        int const fd = open ? ::openat(open->Get(), trimmed.c_str() + slash + 1, flags)
                            : ::open(trimmed.c_str(), flags);
        if (fd >= 0) {
            holding = HoldsAt(fd, text) ? Holding::kSame : Holding::kOther;
            ::close(fd);
            return SFile(path);
        }
        if (errno == ENOENT) {
            holding = Holding::kNoFile;
            return SFile(path);
        }
    }
    if (!LiesInExportFolder(path)) return NotAFile(name);
    SFile file(path);
    holding = FileHolds(file, text) ? Holding::kSame : Holding::kOther;
    return file;
}

Exporter::Place Exporter::PlaceOf(std::string const& path, std::string* resolvedFolder) const {
    SFile const folder = GetExportFolder();
    if (!folder.IsValid() || folder.IsNoFile()) return Place::kOutside;
    std::string const base = ResolvedFolder(folder.NSPath());
    if (base.empty()) return Place::kOutside;
    // The folder part is resolved (once per walk); the last name needs a look of its own only
    // when it is a symbolic link or climbs.
    std::string const trimmed = WithoutTrailingSlashes(path);
    size_t const slash = trimmed.rfind('/');
    std::string const leaf = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
    if (slash == std::string::npos || leaf.empty() || leaf == "." || leaf == "..")
        return IsBelow(base, Resolved(path)) ? Place::kBelow : Place::kOutside;
    std::string const parent = ResolvedFolder(FolderOf(trimmed));
    if (parent.empty() || (parent != base && !IsBelow(base, parent))) return Place::kOutside;
    if (resolvedFolder) *resolvedFolder = parent;
    return Place::kFolderBelow;
}

bool Exporter::LiesInExportFolder(std::string const& path) const {
    switch (PlaceOf(path, nullptr)) {
        case Place::kOutside:
            return false;
        case Place::kBelow:
            return true;
        case Place::kFolderBelow:
            break;
    }
    std::string const trimmed = WithoutTrailingSlashes(path);
    size_t const slash = trimmed.rfind('/');
    auto const open = OpenFolder(trimmed.substr(0, slash));
    struct stat info {};
    int const looked =
        open ? ::fstatat(open->Get(), trimmed.c_str() + slash + 1, &info, AT_SYMLINK_NOFOLLOW)
             : ::lstat(trimmed.c_str(), &info);
    if (looked != 0 || !S_ISLNK(info.st_mode)) return true;
    std::string const base = ResolvedFolder(GetExportFolder().NSPath());
    return !base.empty() && IsBelow(base, Resolved(trimmed));
}

bool Exporter::MadeThisWalk(std::string const& resolved) const {
    platform::MutexLock guard(walkMutex_);
    return walking_ && walkFolders_.Made(resolved);
}

bool Exporter::KnownFolder(std::string const& folder) const {
    platform::MutexLock guard(walkMutex_);
    return walking_ && walkFolders_.Known(WithoutTrailingSlashes(folder));
}

bool Exporter::InExportFolder(std::string const& resolved) const {
    SFile const folder = GetExportFolder();
    if (resolved.empty() || !folder.IsValid() || folder.IsNoFile()) return false;
    std::string const base = ResolvedFolder(folder.NSPath());
    return !base.empty() && (resolved == base || IsBelow(base, resolved));
}

std::shared_ptr<platform::FileDescriptor const> Exporter::OpenFolder(std::string const& key) const {
    std::string resolved;
    std::shared_ptr<platform::FileDescriptor const> parent;
    {
        platform::MutexLock guard(walkMutex_);
        if (!walking_) return nullptr;
        // Mostly the folder asked for just before: its path is compared, not hashed again.
        if (!openFolders_.empty() && openFolders_.front().key == key)
            return openFolders_.front().folder;
        auto const open = openFolderIndex_.find(key);
        if (open != openFolderIndex_.end()) {
            openFolders_.splice(openFolders_.begin(), openFolders_, open->second);
            return open->second->folder;
        }
        std::optional<std::string> found = walkFolders_.Resolved(key);
        if (!found) return nullptr;
        resolved = std::move(*found);
        auto const above = openFolderIndex_.find(FolderOf(key));
        if (above != openFolderIndex_.end()) parent = above->second->folder;
    }
    if (!InExportFolder(resolved)) return nullptr;
    // From the open parent, one step that refuses a link; else (a link inside, checked when it
    // was resolved, or no parent open) by the resolved path, once.
    size_t const slash = key.rfind('/');
    std::string const leaf = slash == std::string::npos ? std::string() : key.substr(slash + 1);
    int const flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    platform::FileDescriptor folder;
    if (parent && !leaf.empty() && leaf != "." && leaf != "..")
        folder =
            platform::FileDescriptor(::openat(parent->Get(), leaf.c_str(), flags | O_NOFOLLOW));
    if (!folder.IsOpen()) folder = platform::FileDescriptor(::open(resolved.c_str(), flags));
    if (!folder.IsOpen()) return nullptr;
    platform::MutexLock guard(walkMutex_);
    if (!walking_) return nullptr;
    KeepOpen(key, std::move(folder));
    return openFolders_.front().folder;
}

void Exporter::KeepOpen(std::string const& key, platform::FileDescriptor folder) const {
    auto const old = openFolderIndex_.find(key);
    if (old != openFolderIndex_.end()) {
        openFolders_.erase(old->second);
        openFolderIndex_.erase(old);
    }
    openFolders_.push_front(
        {key, std::make_shared<platform::FileDescriptor const>(std::move(folder))});
    openFolderIndex_.emplace(key, openFolders_.begin());
    if (openFolders_.size() <= kOpenFolders) return;
    openFolderIndex_.erase(openFolders_.back().key);
    openFolders_.pop_back();
}

void Exporter::CloseFolders() const {
    openFolderIndex_.clear();
    openFolders_.clear();
}

bool Exporter::FolderThereBelowOpenParent(std::string const& name) const {
    std::string const key = WithoutTrailingSlashes(ExportPath(name));
    size_t const slash = key.rfind('/');
    if (key.empty() || slash == std::string::npos) return false;
    std::string const leaf = key.substr(slash + 1);
    if (leaf.empty() || leaf == "." || leaf == "..") return false;
    std::string const parentKey = key.substr(0, slash);
    std::string known;
    {
        platform::MutexLock guard(walkMutex_);
        if (!walking_) return false;
        if (std::optional<std::string> found = walkFolders_.Resolved(key))
            known = std::move(*found);
    }
    if (!known.empty()) return InExportFolder(known);
    std::string parentResolved;
    auto const parent = OpenFolder(parentKey);
    if (!parent) return false;
    {
        platform::MutexLock guard(walkMutex_);
        std::optional<std::string> found = walkFolders_.Resolved(parentKey);
        if (!found) return false;
        parentResolved = std::move(*found);
    }
    bool const made = ::mkdirat(parent->Get(), leaf.c_str(), 0777) == 0;
    if (!made && errno != EEXIST) return false;
    // Not following a link: a folder there is where its name says, below the open parent.
    platform::FileDescriptor folder(
        ::openat(parent->Get(), leaf.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.IsOpen()) return false;
    std::string const resolved = (parentResolved == "/" ? "" : parentResolved) + "/" + leaf;
    platform::MutexLock guard(walkMutex_);
    if (!walking_) return true;
    walkFolders_.Resolve(key, resolved);
    // Whatever this walk finds in a folder it made, it wrote there itself.
    if (made) walkFolders_.MarkMade(resolved);
    KeepOpen(key, std::move(folder));
    return true;
}

std::string Exporter::ResolvedFolder(std::string const& folder) const {
    std::string const key = WithoutTrailingSlashes(folder);
    std::string parent;
    {
        platform::MutexLock guard(walkMutex_);
        if (walking_) {
            if (std::optional<std::string> found = walkFolders_.Resolved(key)) return *found;
            if (std::optional<std::string> above = walkFolders_.Resolved(FolderOf(key)))
                parent = std::move(*above);
        }
    }
    // Below a folder resolved already, one look at the last name does: only a link there needs
    // the whole path resolved. A walk makes each folder just after its parent, so a page however
    // deep costs a few looks, not one for every folder above it.
    std::string const resolved =
        parent.empty() ? Resolved(key) : ResolvedBelow(parent, key.substr(key.rfind('/') + 1), key);
    // Only a folder that exists is remembered: one still to be made is resolved again later.
    std::error_code error;
    if (resolved.empty() || !fs::is_directory(resolved, error)) return resolved;
    platform::MutexLock guard(walkMutex_);
    if (walking_) walkFolders_.Resolve(key, resolved);
    return resolved;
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
    platform::MutexLock guard(rootPathMutex_);
    return rootPath_;
}

void Exporter::RootPath(std::string const& path) const {
    platform::MutexLock guard(rootPathMutex_);
    rootPath_ = path;
    hasRootPath_ = true;
}

bool Exporter::HasRootPath() const {
    platform::MutexLock guard(rootPathMutex_);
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
        ModelHold hold(root->Lock());
        total = CountExportedNotes(root);
        child = root->Son();
    }
    StWalk const walk(*this);
    // Never Initialize from here: it would wait for the main queue, which may be waiting for
    // this walk.
    progress_.SetMax(static_cast<double>(total));
    progress_.Show();
    count_ = 0;
    while (child) {
        ExportNote(child);
        ModelHold hold(root->Lock());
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
        ModelHold hold(note->Lock());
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
    // The folders of the path, empty names left out.
    size_t const last = path.rfind('/');
    std::string folders;
    for (size_t start = 0; last != std::string::npos && start <= last;) {
        size_t const end = path.find('/', start);
        if (end > start) folders += (folders.empty() ? "" : "/") + path.substr(start, end - start);
        start = end + 1;
    }
    if (!folders.empty() && FolderThereBelowOpenParent(folders)) return;
    // From the deepest folder up to the first one there: the folders above it are there too, and
    // a walk makes each folder just after its parent, so one look mostly does.
    std::vector<SFile> missing;
    for (std::string at = folders; !at.empty();) {
        // Resolved in this walk, so there and below the export folder.
        if (KnownFolder(ExportPath(at))) break;
        SFile folder = ExportFile(at);
        if (!folder.IsValid()) {
            SetErrorCode(ExportErrorCode::kFailed);
            RecordFailure(at, kOutsideFolder, Exporting());
            return;
        }
        if (folder.IsDirectory()) break;
        missing.push_back(folder);
        size_t const slash = at.rfind('/');
        at = slash == std::string::npos ? std::string() : at.substr(0, slash);
    }
    // Each in a folder there now, the one above.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        SFile const& folder = *it;
        std::string const path = WithoutTrailingSlashes(folder.NSPath());
        bool const made = ::mkdir(path.c_str(), 0777) == 0;
        // An export folder that is not there yet is made with it.
        std::error_code error;
        if (!made && errno == ENOENT) fs::create_directories(path, error);
        if (!made && !folder.IsDirectory()) {
            SetErrorCode(ExportErrorCode::kFailed);
            RecordFailure(folder.NSPath(), kFolderFailed, Exporting());
            return;
        }
        // Whatever this walk finds in the new folder later, it wrote there itself. A folder it
        // made lies where its name says, below its resolved parent.
        std::string resolved;
        {
            platform::MutexLock guard(walkMutex_);
            std::optional<std::string> const above =
                walking_ && made ? walkFolders_.Resolved(FolderOf(path)) : std::nullopt;
            if (above) {
                resolved = (*above == "/" ? "" : *above) + path.substr(path.rfind('/'));
                walkFolders_.Resolve(path, resolved);
            }
        }
        if (resolved.empty()) resolved = ResolvedFolder(path);
        platform::MutexLock guard(walkMutex_);
        if (walking_ && made && !resolved.empty()) walkFolders_.MarkMade(resolved);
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
    // Found by the library's search, which goes a block at a time: a page's whole path is read
    // here, and mostly holds no ":".
    for (size_t colon = unix.find(':'); colon != std::string::npos; colon = unix.find(':', colon))
        unix[colon] = '/';
    return unix;
}

Prefs* Exporter::GetPreferences() const { return HypertextFacade(hypertext_).GetPreferences(); }

void Exporter::UpdateProgress(std::string const& label, double) {
    progress_.Update(label, static_cast<double>(count_));
}

std::vector<Exporter::Failure> Exporter::Failures() const {
    platform::MutexLock guard(failuresMutex_);
    return failures_;
}

void Exporter::RecordFailure(std::string const& path, std::string const& reason,
                             Node const* note) const {
    {
        platform::MutexLock guard(failuresMutex_);
        failures_.push_back({path, reason});
    }
    if (!hypertext_) return;
    std::shared_ptr<PlxError> error =
        PlxError::ExportFailure(platform::MessageName::Shortened(path) + " (" + reason + ")");
    error->SetNode(const_cast<Node*>(note));
    HypertextError(hypertext_).Add(error);
}

bool Exporter::WriteFile(SFile const& file, std::string const& contents, Node const* note,
                         Holding holding) const {
    if (!file.IsValid() || file.IsNoFile()) {
        SetErrorCode(ExportErrorCode::kFailed);
        RecordFailure(file.UnixPath(), kOutsideFolder, note);
        return false;
    }
    bool later = false;
    {
        platform::MutexLock guard(walkMutex_);
        later = walking_;
    }
    SFile target = file;
    std::string path = target.NSPath();
    // A picture or list written for a note's text included in a page above that note's own
    // folder comes before the walk reaches that folder: make it, as a page's folder is made.
    // The file was resolved below the export folder, so the folders above it are too.
    {
        std::error_code error;
        std::string const folder = FolderOf(path);
        if (!folder.empty() && !(later && KnownFolder(folder)) &&
            !fs::is_directory(folder, error) && !fs::create_directories(folder, error)) {
            SetErrorCode(ExportErrorCode::kFailed);
            RecordFailure(folder, kFolderFailed, note);
            return false;
        }
    }
    bool written = false;
    if (later) {
        bool const none = holding == Holding::kNoFile;
        // As SFile::Create: what a link points to is replaced, not the link.
        platform::AtomicWrite how;
        how.flush = platform::Flush::kLater;
        how.replaces = none ? platform::Replaces::kNothing : platform::Replaces::kMaybe;
        // In a folder open in this walk, named relative to it, so that the write costs the same
        // at any depth.
        size_t const slash = path.rfind('/');
        auto const open = slash == std::string::npos ? nullptr : OpenFolder(path.substr(0, slash));
        written = (open ? platform::WriteFileAtomicallyAt(open->Get(), path.substr(0, slash),
                                                          path.substr(slash + 1), contents, how)
                        : platform::WriteFileAtomically(path, contents, how)) == 0;
        if (written) {
            bool early = false;
            {
                platform::MutexLock guard(walkMutex_);
                wroteUnflushed_ = true;
                if (++writesSinceEarlyFlush_ >= writesPerEarlyFlush_ &&
                    !earlyFlushRunning_->exchange(true)) {
                    writesSinceEarlyFlush_ = 0;
                    early = true;
                }
            }
            if (early) StartEarlyFlush();
        }
    } else {
        written = target.Create(contents);
    }
    if (!written) {
        SetErrorCode(ExportErrorCode::kFailed);
        RecordFailure(target.NSPath(), kWriteFailed, note);
        return false;
    }
    return true;
}

void Exporter::StartEarlyFlush() const {
    std::string const folder = GetExportFolder().NSPath();
    // A failure here is met again by the flush at the walk's end, which reports it.
    platform::DispatchQueue::Global()->Async(earlyFlushes_, [running = earlyFlushRunning_, folder] {
        platform::FlushFileSystemOf(folder);
        running->store(false);
    });
}

}  // namespace plx
