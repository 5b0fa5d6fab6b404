/*
 * Moves a document between memory and its file, and keeps unsaved changes in a recovery copy.
 * Opening, reverting and recovering go through ReadAs, while Save, Save As and autosaving go
 * through WriteTo. Both rely on stamp_, which describes the file as last read or saved and lets
 * Save notice that another program changed it. Two change counts decide whether the document is
 * edited and whether a new recovery copy is due. Reading, writing and closing must happen on the
 * main thread; path, type and display name have a mutex of their own.
 */
#include "platform/core/Document.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "platform/core/AtomicFile.h"
#include "platform/core/DocumentController.h"
#include "platform/core/Folders.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/MessageName.h"
#include "platform/core/RegularFile.h"

namespace plx::platform {
namespace {

namespace fs = std::filesystem;

// "/a/b.txt" gives "b.txt"; a path without a slash comes back whole, and one ending in a slash
// gives an empty string.
std::string PathLastComponent(std::string const& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// A name in the recovery folder that no file holds yet.
std::string FreshRecoveryPath(std::string const& prefix, std::string const& extension) {
    static std::atomic<unsigned> counter{0};
    std::string const folder = Document::RecoveryFolder();
    Folders::Create(folder);
    for (;;) {
        // In process 4711 the first names end in "4711-1", "4711-2" and so on. The counter moves
        // on with each try, so a taken name is not tried again.
        std::string name = prefix + " " + std::to_string(::getpid()) + "-" +
                           std::to_string(counter.fetch_add(1) + 1);
        if (!extension.empty()) name += "." + extension;
        std::string path = folder + "/" + name;
        std::error_code ignored;
        // The record's name must be free as well, or a leftover record would tie the new copy to
        // the wrong file.
        if (!fs::exists(path, ignored) && !fs::exists(Document::RecordOf(path), ignored))
            return path;
    }
}

// RecoveryCopies finds copies by these two words, so copies already on disk are no longer found if
// they change.
constexpr char kUntitledCopy[] = "Untitled";
constexpr char kTitledCopy[] = "Recovery";

// The record beside a recovery copy: the document's file on the first line, that file as it was
// read or last saved on the second.
struct RecoveryRecord {
    std::string file;
    FileStamp stamp;
};

// Answers nothing when the record is absent or malformed; ReopenRecovered then brings the copy
// back untitled.
std::optional<RecoveryRecord> ReadRecoveryRecord(std::string const& copy) {
    FileRead read = ReadRegularFile(Document::RecordOf(copy));
    if (!read.Ok()) return std::nullopt;
    std::size_t const end = read.bytes.find('\n');
    // Needs a non-empty first line that ends in a line break. For "/a/b.txt", a break and the
    // stamp's text, end is 8 and the rest starts at 9.
    if (end == 0 || end == std::string::npos) return std::nullopt;
    std::string_view rest = std::string_view(read.bytes).substr(end + 1);
    if (rest.ends_with('\n')) rest.remove_suffix(1);
    std::optional<FileStamp> stamp = FileStamp::FromText(rest);
    if (!stamp) return std::nullopt;
    return RecoveryRecord{read.bytes.substr(0, end), std::move(*stamp)};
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

// Reads both members under one lock. It must not call FilePath(), which would lock the same
// non-recursive mutex again.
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

// changeCount_ is the distance from the saved state, while changes_ counts every step and is not
// lowered by an undo. Done, Done, Undone from zero gives changeCount_ 1 and changes_ 3, so
// autosaving sees the undo as something new to write.
void Document::UpdateChangeCount(ChangeKind kind) {
    switch (kind) {
        case ChangeKind::Done:
            // Reading, showing or writing the document as it was saved changes nothing of it.
            if (unchanged_ > 0) return;
            ++changeCount_;
            break;
        case ChangeKind::Redone:
            ++changeCount_;
            break;
        case ChangeKind::Undone:
            --changeCount_;
            break;
        case ChangeKind::Cleared:
            changeCount_ = 0;
            EditedStateMayHaveChanged();
            return;
    }
    ++changes_;
    EditedStateMayHaveChanged();
}

// Compared with 0, not tested for being positive: undoing past the point of the last save gives
// -1, which is an edited document too.
bool Document::IsDocumentEdited() const { return changeCount_.load() != 0; }

bool Document::HasUnautosavedChanges() const { return changes_ != autosavedChanges_; }

bool Document::ReadFromPath(std::string const& path, std::string const& type, std::string* error) {
    AssertMainThread();
    RemoveStaleTemporaryFiles(path);
    if (!ReadAs(path, path, type, error)) return false;
    // A document left without a path after reading has no file of its own, so the stamp of the
    // file just read must not stay.
    if (IsUntitled()) stamp_ = FileStamp();
    // What the document held before is gone, and with it the need for its copy.
    DiscardRecoveryCopy();
    UpdateChangeCount(ChangeKind::Cleared);
    // Nothing is left to autosave, whatever was counted while reading.
    autosavedChanges_ = changes_;
    return true;
}

// `file` is the path the document takes, `read` the one its bytes come from; they differ only when
// a recovery copy is reopened. Path and type are set first so that they hold while ReadFromFile
// runs, and a failure puts them and the stamp back.
bool Document::ReadAs(std::string const& file, std::string const& read, std::string const& type,
                      std::string* error) {
    std::string const oldPath = FilePath();
    std::string const oldType = FileType();
    FileStamp const oldStamp = stamp_;
    SetFilePath(file);
    SetFileType(type);
    bool done = false;
    {
        StUnchanged reading(*this);
        done = ReadFromFile(read, type, error);
    }
    if (done) return true;
    SetFilePath(oldPath);
    SetFileType(oldType);
    stamp_ = oldStamp;
    return false;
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

bool Document::ReopenRecovered(std::string const& copy, std::string const& type,
                               std::string* error) {
    AssertMainThread();
    // Without a record the path is empty, which makes the document untitled, so a later Save asks
    // for a place instead of guessing one.
    std::optional<RecoveryRecord> record = ReadRecoveryRecord(copy);
    // The document is its file's again while it reads the copy, so it takes that file's name.
    if (!ReadAs(record ? record->file : std::string(), copy, type, error)) return false;
    // Reading has stamped the copy, not the document's file. The recorded stamp replaces that, so
    // the next Save can tell whether the file changed since the copy was begun.
    stamp_ = record ? record->stamp : FileStamp();
    // Adopting the copy means later autosaves write over it and a successful save removes it.
    recoveryPath_ = copy;
    // Cleared then Done leaves changeCount_ at 1: the recovered changes are not in the file, so
    // the document must count as edited. Matching autosavedChanges_ to changes_ keeps the same
    // content from being written to the copy again.
    UpdateChangeCount(ChangeKind::Cleared);
    UpdateChangeCount(ChangeKind::Done);
    autosavedChanges_ = changes_;
    return true;
}

bool Document::Save(std::string* error, DocumentQuestions* questions) {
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
    bool reverted = false;
    // A refused write still counts as success when the user took the other program's version and
    // it was read in: document and file agree then.
    if (!MayWriteOverFile(path, questions, error, reverted)) return reverted;
    return WriteTo(path, FileType(), SaveKind::Save, error);
}

bool Document::MayWriteOverFile(std::string const& path, DocumentQuestions* questions,
                                std::string* error, bool& reverted) {
    std::string what;
    // A file that is gone can be written anew, as there is nothing to lose. The other two cases
    // need an answer first.
    switch (stamp_.Compare(path)) {
        case FileStamp::Difference::kSame:
        case FileStamp::Difference::kGone:
            return true;
        case FileStamp::Difference::kChanged:
            what = "was changed by another program since it was opened or last saved";
            break;
        case FileStamp::Difference::kLink:
            what = "was replaced by a symbolic link since it was opened or last saved";
            break;
    }
    // This version is kept in a recovery copy, whatever the answer.
    if (IsDocumentEdited()) {
        // A failed copy does not stop the question, so its error is dropped.
        std::string ignored;
        WriteRecoveryCopy(&ignored);
    }
    std::string const file =
        "The file " + MessageName::Quoted(PathLastComponent(path)) + " " + what;
    if (!questions) {
        SetError(error, file +
                            ": it was not written over. Save the document under another name, "
                            "or close it and open the file again.");
        return false;
    }
    switch (questions->AskAboutChangedFile(*this, what)) {
        case DocumentQuestions::ChangedFileAnswer::SaveOurs:
            return true;
        case DocumentQuestions::ChangedFileAnswer::Cancel:
            // An empty error with a false result means the user cancelled; AnswerToClose relies on
            // this to show no message.
            if (error) error->clear();
            return false;
        case DocumentQuestions::ChangedFileAnswer::KeepTheirs:
            // False keeps Save from writing, and `reverted` carries the real outcome back to it.
            reverted = Revert(error);
            return false;
    }
    return false;
}

bool Document::SaveAs(std::string const& path, std::string const& type, std::string* error) {
    if (path.empty()) {
        SetError(error, "No file was given to save the document in.");
        return false;
    }
    return WriteTo(path, type, SaveKind::SaveAs, error);
}

bool Document::Autosave(std::string* error) {
    // Having nothing to write is a success. After a change and its undo changes_ has moved on, but
    // changeCount_ is 0 and no copy is made.
    if (!HasUnautosavedChanges() || !IsDocumentEdited()) return true;
    return WriteRecoveryCopy(error);
}

bool Document::WriteRecoveryCopy(std::string* error) {
    // Only the first copy picks a name and writes a record. Later ones write over the same file,
    // and the record keeps describing the file as it was when the copy was begun.
    bool const fresh = recoveryPath_.empty();
    std::string const file = FilePath();
    if (fresh) {
        recoveryPath_ =
            FreshRecoveryPath(file.empty() ? kUntitledCopy : kTitledCopy, AutosaveExtension());
        // Without its record (a read-only document, a name that would break the record's
        // lines, a record that cannot be written) the copy comes back untitled: the changes are
        // kept and the file is never written over unasked.
        if (!file.empty() && !readOnly_ && file.find('\n') == std::string::npos) {
            AtomicWrite how;
            how.links = Links::kReplace;
            WriteFileAtomically(RecordOf(recoveryPath_), file + "\n" + stamp_.Text() + "\n", how);
        }
    }
    if (WriteTo(recoveryPath_, FileType(), SaveKind::Autosave, error)) return true;
    // A first attempt that fails takes its record along. An older copy stays, since it still holds
    // earlier changes.
    if (fresh) DiscardRecoveryCopy();
    return false;
}

bool Document::WriteTo(std::string const& path, std::string const& type, SaveKind kind,
                       std::string* error) {
    AssertMainThread();
    std::string bytes;
    std::string why;
    bool made = false;
    {
        StUnchanged writing(*this);
        // The bytes are complete before any file is touched, so a document that cannot produce
        // them leaves the old file as it was.
        made = DataOfType(type, bytes, &why);
    }
    if (!made) {
        SetError(error, "The document " + MessageName::Quoted(DisplayName()) +
                            " could not be saved. " + why);
        return false;
    }
    // Save writes the file that was read (a link put in its place is replaced, not followed);
    // Save As writes where the user chose, through a link there; a recovery copy is our own.
    AtomicWrite how;
    how.links = kind == SaveKind::SaveAs ? Links::kFollow : Links::kReplace;
    std::string const target = kind == SaveKind::Save ? stamp_.Target(path) : path;
    FileIdentity written;
    how.written = &written;
    if (kind != SaveKind::Autosave) RemoveStaleTemporaryFiles(target);
    // A result other than 0 is the error number. Returning here leaves path, stamp and change
    // counts alone, so the document stays edited.
    if (int failure = WriteFileAtomically(target, bytes, how)) {
        SetError(error, "The document " + MessageName::Quoted(DisplayName()) +
                            " could not be saved to " + MessageName::Shortened(target) + ": " +
                            ErrnoText(failure) + ".");
        return false;
    }
    std::string const oldPath = FilePath();
    // Holds for all three kinds of save: the current changes are now on disk somewhere.
    autosavedChanges_ = changes_;
    // A recovery copy changes neither path, stamp nor changeCount_, so the document still counts
    // as edited against its own file.
    if (kind != SaveKind::Autosave) {
        if (kind == SaveKind::SaveAs) {
            SetFilePath(path);
            SetFileType(type);
            SetReadOnly(false);
            SetDisplayName({});
        }
        // Built from the bytes and the identity just written instead of a new look at the file, so
        // a change another program makes right afterwards still shows up at the next Save.
        stamp_ = FileStamp::Of(path, written, bytes);
        UpdateChangeCount(ChangeKind::Cleared);
        // The file holds the changes now: their copy is of no more use.
        DiscardRecoveryCopy();
    }
    // Gets the path from before the save, so a Save As can be told from a save in place.
    DidSave(kind, oldPath, path);
    return true;
}

void Document::DidFailToAutosave(std::string const& error) { Log::Write(Log::Level::Error, error); }

void Document::StartAutosaving(Clock::Interval interval) {
    autosaveInterval_ = interval;
    ArmAutosave();
}

void Document::StopAutosaving() {
    autosaveInterval_ = Clock::Interval(0);
    autosaveTimer_.Invalidate();
}

void Document::ArmAutosave() {
    // An interval of 0 ends the chain. StopAutosaving called during the callback therefore also
    // keeps the last line there from starting the timer again.
    if (autosaveInterval_.count() <= 0) return;
    // The timer is owned by this object and invalidated with it, so the callback never outlives
    // the document.
    autosaveTimer_.Start(autosaveInterval_, [this] {
        std::string error;
        if (!Autosave(&error)) DidFailToAutosave(error);
        ArmAutosave();
    });
}

bool Document::CanClose(DocumentQuestions* questions) {
    AssertMainThread();
    if (!IsDocumentEdited()) {
        DiscardRecoveryCopy();
        return true;
    }
    // With nobody to ask, an edited document stays open.
    if (!questions) return false;
    bool mayClose = false;
    {
        // From the question until what its answer asks for is done (a place to save, the save).
        struct Asking {
            bool& flag;
            // Resets the flag on every way out, an exception included, and before the controller
            // hears the answer. The reference is to askingToClose_ itself, because the assignment
            // yields that member.
            ~Asking() { flag = false; }
        } asking{askingToClose_ = true};
        mayClose = AnswerToClose(*questions);
    }
    if (DocumentController* controller = DocumentController::Shared())
        controller->CloseAnswered(*this, mayClose);
    return mayClose;
}

bool Document::AnswerToClose(DocumentQuestions& questions) {
    switch (questions.AskToSaveChanges(*this)) {
        case DocumentQuestions::CloseAnswer::Cancel:
            return false;
        case DocumentQuestions::CloseAnswer::DontSave:
            DiscardRecoveryCopy();
            return true;
        case DocumentQuestions::CloseAnswer::Save:
            break;
    }
    std::string error;
    bool saved = false;
    // Save refuses both kinds of document, so they need a path from the user. An empty path means
    // the user backed out, and the document stays open.
    if (IsUntitled() || IsReadOnly()) {
        std::string const path = questions.AskSavePath(*this, SaveKind::Save);
        if (path.empty()) return false;
        saved = SaveAs(path, FileType(), &error);
    } else {
        saved = Save(&error, &questions);
    }
    if (!saved && !error.empty()) questions.ShowError(*this, error);
    return saved;
}

// Does nothing without a copy. Clearing the path makes the next autosave begin a new copy, with a
// fresh name and record.
void Document::DiscardRecoveryCopy() {
    if (recoveryPath_.empty()) return;
    std::error_code ignored;
    fs::remove(recoveryPath_, ignored);
    fs::remove(RecordOf(recoveryPath_), ignored);
    recoveryPath_.clear();
}

std::string Document::RecoveryFolder() { return Folders::Support() + "/Autosave Information"; }

std::vector<std::string> Document::RecoveryCopies() {
    std::vector<std::string> found;
    std::error_code error;
    // A folder that does not exist sets the error at once and gives an empty list; an error
    // further on ends the walk with what was found so far.
    for (fs::directory_iterator it(RecoveryFolder(), error), end; !error && it != end;
         it.increment(error)) {
        std::string const name = it->path().filename().string();
        // Temporary files of a write in progress start with a dot; records end in ".origin".
        bool const copy = name.starts_with(std::string(kUntitledCopy) + " ") ||
                          name.starts_with(std::string(kTitledCopy) + " ");
        if (copy && !name.ends_with(".origin") && it->is_regular_file())
            found.push_back(it->path());
    }
    // The directory gives no fixed order. This one is by text, so "-10" comes before "-2".
    std::sort(found.begin(), found.end());
    return found;
}

bool Document::ReadFromFile(std::string const& path, std::string const& type, std::string* error) {
    FileRead read = ReadRegularFile(path);
    switch (read.problem) {
        case FileRead::Problem::kNone:
            if (!ReadFromData(read.bytes, type, error)) return false;
            // Set only once the content was accepted, and from the very bytes that were read, so
            // the stamp describes what the document holds.
            stamp_ = FileStamp::Of(path, read.identity, read.bytes);
            return true;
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
