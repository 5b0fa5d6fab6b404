#include "platform/core/Document.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <system_error>

#include "platform/core/AtomicFile.h"
#include "platform/core/Folders.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/MessageName.h"
#include "platform/core/RegularFile.h"

namespace plx::platform {
namespace {

namespace fs = std::filesystem;

std::string PathLastComponent(std::string const& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// A name in the autosave folder that no file holds yet.
std::string FreshAutosavePath(std::string const& extension) {
    static std::atomic<unsigned> counter{0};
    std::string const folder = Document::AutosaveFolder();
    Folders::Create(folder);
    for (;;) {
        std::string name = "Untitled " + std::to_string(::getpid()) + "-" +
                           std::to_string(counter.fetch_add(1) + 1);
        if (!extension.empty()) name += "." + extension;
        std::string path = folder + "/" + name;
        std::error_code ignored;
        if (!fs::exists(path, ignored)) return path;
    }
}

}  // namespace

Document::Document() = default;

Document::~Document() = default;

std::string Document::FilePath() const {
    std::lock_guard<std::mutex> hold(fileMutex_);
    return filePath_;
}

void Document::SetFilePath(std::string path) {
    std::lock_guard<std::mutex> hold(fileMutex_);
    filePath_ = std::move(path);
}

std::string Document::FileType() const {
    std::lock_guard<std::mutex> hold(fileMutex_);
    return fileType_;
}

void Document::SetFileType(std::string type) {
    std::lock_guard<std::mutex> hold(fileMutex_);
    fileType_ = std::move(type);
}

std::string Document::DisplayName() const {
    std::lock_guard<std::mutex> hold(fileMutex_);
    if (!displayName_.empty()) return displayName_;
    if (!filePath_.empty()) return PathLastComponent(filePath_);
    return "Untitled";
}

void Document::SetDisplayName(std::string name) {
    std::lock_guard<std::mutex> hold(fileMutex_);
    displayName_ = std::move(name);
}

void Document::UpdateChangeCount(ChangeKind kind) {
    switch (kind) {
        case ChangeKind::Done:
        case ChangeKind::Redone:
            ++changeCount_;
            break;
        case ChangeKind::Undone:
            --changeCount_;
            break;
        case ChangeKind::Cleared:
            changeCount_ = 0;
            return;
    }
    ++changes_;
}

bool Document::IsDocumentEdited() const { return changeCount_.load() != 0; }

bool Document::HasUnautosavedChanges() const { return changes_ != autosavedChanges_; }

bool Document::ReadFromPath(std::string const& path, std::string const& type, std::string* error) {
    AssertMainThread();
    std::string const oldPath = FilePath();
    std::string const oldType = FileType();
    SetFilePath(path);
    SetFileType(type);
    if (!ReadFromFile(path, type, error)) {
        SetFilePath(oldPath);
        SetFileType(oldType);
        return false;
    }
    UpdateChangeCount(ChangeKind::Cleared);
    autosavedChanges_ = changes_;
    return true;
}

bool Document::Revert(std::string* error) {
    AssertMainThread();
    std::string const path = FilePath();
    if (path.empty()) {
        SetError(error, "An untitled document has no saved version to revert to.");
        return false;
    }
    return ReadFromPath(path, FileType(), error);
}

bool Document::ReopenAutosaved(std::string const& path, std::string const& type,
                               std::string* error) {
    if (!ReadFromPath(path, type, error)) return false;
    SetFilePath({});
    autosavePath_ = path;
    UpdateChangeCount(ChangeKind::Done);
    autosavedChanges_ = changes_;
    return true;
}

bool Document::Save(std::string* error) {
    std::string const path = FilePath();
    if (path.empty()) {
        SetError(error, "The document is untitled: choose where to save it.");
        return false;
    }
    if (readOnly_) {
        SetError(error, "The document " + MessageName::Quoted(DisplayName()) +
                            " was opened read-only: save it under another name.");
        return false;
    }
    return WriteTo(path, FileType(), SaveKind::Save, error);
}

bool Document::SaveAs(std::string const& path, std::string const& type, std::string* error) {
    if (path.empty()) {
        SetError(error, "No file was given to save the document in.");
        return false;
    }
    return WriteTo(path, type, SaveKind::SaveAs, error);
}

bool Document::Autosave(std::string* error) {
    if (!HasUnautosavedChanges()) return true;
    std::string const path = FilePath();
    if (!path.empty()) {
        if (readOnly_) return true;
        return WriteTo(path, FileType(), SaveKind::Autosave, error);
    }
    if (autosavePath_.empty()) autosavePath_ = FreshAutosavePath(AutosaveExtension());
    return WriteTo(autosavePath_, FileType(), SaveKind::Autosave, error);
}

bool Document::WriteTo(std::string const& path, std::string const& type, SaveKind kind,
                       std::string* error) {
    AssertMainThread();
    std::string bytes;
    std::string why;
    if (!DataOfType(type, bytes, &why)) {
        SetError(error, "The document " + MessageName::Quoted(DisplayName()) +
                            " could not be saved. " + why);
        return false;
    }
    if (int failure = WriteFileAtomically(path, bytes)) {
        SetError(error, "The document " + MessageName::Quoted(DisplayName()) +
                            " could not be saved to " + MessageName::Shortened(path) + ": " +
                            ErrnoText(failure) + ".");
        return false;
    }
    std::string const oldPath = FilePath();
    bool const untitledAutosave = kind == SaveKind::Autosave && oldPath.empty();
    autosavedChanges_ = changes_;
    if (!untitledAutosave) {
        if (kind == SaveKind::SaveAs) {
            SetFilePath(path);
            SetFileType(type);
            SetReadOnly(false);
            SetDisplayName({});
        }
        UpdateChangeCount(ChangeKind::Cleared);
        // A document with a file of its own no longer needs its autosave file.
        if (oldPath.empty()) DiscardAutosave();
    }
    DidSave(kind, oldPath, path);
    return true;
}

void Document::StartAutosaving(Clock::Interval interval) {
    autosaveInterval_ = interval;
    ArmAutosave();
}

void Document::StopAutosaving() {
    autosaveInterval_ = Clock::Interval(0);
    autosaveTimer_.Invalidate();
}

void Document::ArmAutosave() {
    if (autosaveInterval_.count() <= 0) return;
    // The timer is owned by this object and invalidated with it, so the callback never outlives
    // the document.
    autosaveTimer_.Start(autosaveInterval_, [this] {
        std::string error;
        if (!Autosave(&error)) Log::Write(Log::Level::Error, error);
        ArmAutosave();
    });
}

bool Document::CanClose(DocumentQuestions* questions) {
    AssertMainThread();
    if (!IsDocumentEdited()) {
        DiscardAutosave();
        return true;
    }
    if (!questions) return false;
    switch (questions->AskToSaveChanges(*this)) {
        case DocumentQuestions::CloseAnswer::Cancel:
            return false;
        case DocumentQuestions::CloseAnswer::DontSave:
            DiscardAutosave();
            return true;
        case DocumentQuestions::CloseAnswer::Save:
            break;
    }
    std::string error;
    bool saved = false;
    if (IsUntitled() || IsReadOnly()) {
        std::string const path = questions->AskSavePath(*this);
        if (path.empty()) return false;
        saved = SaveAs(path, FileType(), &error);
    } else {
        saved = Save(&error);
    }
    if (!saved) questions->ShowError(*this, error);
    return saved;
}

void Document::DiscardAutosave() {
    if (autosavePath_.empty()) return;
    std::error_code ignored;
    fs::remove(autosavePath_, ignored);
    autosavePath_.clear();
}

std::string Document::AutosaveFolder() { return Folders::Support() + "/Autosave Information"; }

std::vector<std::string> Document::AutosavedUntitled() {
    std::vector<std::string> found;
    std::error_code error;
    for (fs::directory_iterator it(AutosaveFolder(), error), end; !error && it != end;
         it.increment(error)) {
        std::string const name = it->path().filename().string();
        // Temporary files of a write in progress start with a dot.
        if (name.rfind("Untitled ", 0) == 0 && it->is_regular_file()) found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool Document::ReadFromFile(std::string const& path, std::string const& type, std::string* error) {
    FileRead read = ReadRegularFile(path);
    switch (read.problem) {
        case FileRead::Problem::kNone:
            return ReadFromData(read.bytes, type, error);
        case FileRead::Problem::kFolder:
            SetError(error, MessageName::Quoted(PathLastComponent(path)) +
                                " is a folder, not a document file.");
            return false;
        case FileRead::Problem::kNotAFile:
            SetError(error, MessageName::Quoted(PathLastComponent(path)) +
                                " is not a document file: it is a device, a pipe or a socket.");
            return false;
        case FileRead::Problem::kCannotOpen:
            SetError(error, MessageName::Quoted(PathLastComponent(path)) +
                                " could not be opened: " + read.Reason() + ".");
            return false;
        case FileRead::Problem::kCannotRead:
            SetError(error, MessageName::Quoted(PathLastComponent(path)) + " could not be read.");
            return false;
    }
    return false;
}

}  // namespace plx::platform
