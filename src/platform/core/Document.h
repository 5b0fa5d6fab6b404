#pragma once

// The platform side of one open document: the file it is kept in and that file's type, the
// change count behind the edited state, and the roads between the file and the document's own
// data: open, Save, Save As, Revert and autosave. A subclass says how bytes become its data
// (ReadFromFile / ReadFromData) and its data bytes (DataOfType).
//
// Writes are atomic (AtomicFile.h): at any moment the file on disk is the old version or the new
// one. A save whose data cannot be made, or whose write fails, writes nothing, keeps the change
// count and answers false with the reason; it is never reported as done.
//
// The user's file is written by Save and Save As only (a "Save" answer to the close question is
// a Save). Before Save writes it, the file on disk is compared with what was last read from it or
// written to it (FileStamp.h): when another program has changed it, or put a symbolic link in
// its place, the user is asked whether to keep theirs (the document reads the file again), save
// this version anyway or cancel; with nobody to ask, nothing is written. The write goes to the
// file that was read: a link that was there then is followed to the same file, one that was not
// is replaced, never followed. Opening and saving remove the temporary files that an earlier
// write of the file, cut short by a killed process, left beside it.
//
// Autosave never writes the user's file: it writes a recovery copy of the document into
// RecoveryFolder() (untitled documents too), beside a record of the file the copy belongs to and
// of that file as it was read. The copy goes once the document is saved, or closed unedited or
// with an answer ("Don't Save" included: the file stays as it was); it stays when a close is
// cancelled. After an unclean stop RecoveryCopies() lists the copies left, and ReopenRecovered
// takes one up: the document has its changes, is marked edited and belongs to its file again (an
// untitled one stays untitled), and goes on autosaving to the same copy. The periodic autosave
// runs on a Timer (Timer.h), so tests drive it by moving the clock.
//
// The edited state is one change count, which the windows' edited marks, the close question
// and Undo follow. While an StUnchanged guard lives (reading, restoring windows, tabs and view
// states as they were saved, writing) nothing counts as a change.
//
// Questions for the user (save before closing, where to save, a file changed by another program,
// errors) go through a DocumentQuestions object that the interface implements; tests answer them.
//
// Thread safety: main thread only, except ChangeCount and the questions about the file, which
// may be asked from any thread.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/FileStamp.h"
#include "platform/core/Timer.h"

namespace plx::platform {

class Document;

// How a save came about.
enum class SaveKind { Save, SaveAs, Autosave };

// What happened to the document's data, for the change count.
enum class ChangeKind { Done, Undone, Redone, Cleared };

class DocumentQuestions {
public:
    enum class CloseAnswer { Save, DontSave, Cancel };
    // Another program changed the document's file since it was read or saved.
    enum class ChangedFileAnswer { KeepTheirs, SaveOurs, Cancel };
    virtual ~DocumentQuestions() = default;
    // The document has unsaved changes and is about to close.
    virtual CloseAnswer AskToSaveChanges(Document const& document) = 0;
    // Where to save: for Save As (kind SaveAs), or for the first save of an untitled document
    // (kind Save); empty when the user cancels.
    virtual std::string AskSavePath(Document const& document, SaveKind kind) = 0;
    // What to do about the file, which `what` describes ("was changed by another program").
    virtual ChangedFileAnswer AskAboutChangedFile(Document const& document,
                                                  std::string const& what) = 0;
    virtual void ShowError(Document const& document, std::string const& message) = 0;
};

class Document {
public:
    Document();
    virtual ~Document();
    Document(Document const&) = delete;
    Document& operator=(Document const&) = delete;

    // --- The file. An untitled document has no path. ---
    std::string FilePath() const;
    void SetFilePath(std::string path);
    std::string FileType() const;
    void SetFileType(std::string type);
    bool IsUntitled() const { return FilePath().empty(); }
    // The name shown for the document: one set by SetDisplayName, else the file's name, else
    // "Untitled".
    std::string DisplayName() const;
    virtual void SetDisplayName(std::string name);
    // A read-only document is never written over its file (Save refuses, autosave skips it).
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool IsReadOnly() const { return readOnly_; }

    // --- The edited state. ---
    void UpdateChangeCount(ChangeKind kind);
    int ChangeCount() const { return changeCount_.load(); }
    virtual bool IsDocumentEdited() const;
    // Changes made since the last save or autosave.
    virtual bool HasUnautosavedChanges() const;
    // While one lives nothing counts as a change: the document is being read, shown as it was
    // saved (its windows, tabs and view states restored) or written. Main thread.
    class StUnchanged {
    public:
        explicit StUnchanged(Document& document) : document_(document) { ++document_.unchanged_; }
        ~StUnchanged() { --document_.unchanged_; }
        StUnchanged(StUnchanged const&) = delete;
        StUnchanged& operator=(StUnchanged const&) = delete;

    private:
        Document& document_;
    };
    bool CountsChanges() const { return unchanged_ == 0; }

    // --- Reading. ---
    // Opens the file as the given type: on success the document takes the path and type (the
    // subclass may leave it untitled) and counts as unedited; on failure nothing changes.
    bool ReadFromPath(std::string const& path, std::string const& type, std::string* error);
    // Reads the saved file again; on failure the document stays as it was.
    bool Revert(std::string* error);
    // Takes up a recovery copy left by an earlier run (RecoveryCopies): the document holds its
    // changes, is edited, belongs to the copy's file (or stays untitled) and keeps autosaving to
    // that copy.
    bool ReopenRecovered(std::string const& copy, std::string const& type, std::string* error);

    // --- Saving. ---
    // To the document's own file; an untitled document has none (use SaveAs). True when the
    // document and its file agree afterwards: written, or (when the file was changed by another
    // program and the user chose theirs) read again. False with the reason when it failed, with
    // no reason when the user cancelled.
    bool Save(std::string* error, DocumentQuestions* questions = nullptr);
    bool SaveAs(std::string const& path, std::string const& type, std::string* error);
    // A recovery copy of the changes, never the user's file. Nothing to do (no unautosaved
    // change) is success.
    bool Autosave(std::string* error);
    // The recovery copy; empty until the first autosave (and once it has gone).
    std::string RecoveryPath() const { return recoveryPath_; }
    // Autosaves every `interval` while unautosaved changes exist; a failure goes to
    // DidFailToAutosave.
    void StartAutosaving(Clock::Interval interval);
    void StopAutosaving();
    bool IsAutosaving() const { return autosaveInterval_.count() > 0; }

    // --- Closing. ---
    // Whether the document may close now: asks the user when it is edited (saving when told to,
    // asking for a path when it is untitled). Without questions an edited document may not
    // close. Closing unedited or with an answer removes the recovery copy.
    bool CanClose(DocumentQuestions* questions);
    // Whether this document's close question waits for its answer, or what the answer asked
    // for (a place to save, the save) is still being done.
    bool IsAskingToClose() const { return askingToClose_; }
    // Removes the recovery copy and its record.
    void DiscardRecoveryCopy();

    // "<support folder>/Autosave Information".
    static std::string RecoveryFolder();
    // The recovery copies waiting to be reopened, sorted by path.
    static std::vector<std::string> RecoveryCopies();
    // The record beside a recovery copy of a document that has a file.
    static std::string RecordOf(std::string const& copy) { return copy + ".origin"; }

protected:
    // The file road; by default reads the file's bytes (a folder is an error) and hands them to
    // ReadFromData.
    virtual bool ReadFromFile(std::string const& path, std::string const& type, std::string* error);
    virtual bool ReadFromData(std::string const& bytes, std::string const& type,
                              std::string* error) = 0;
    // The bytes to store as the type; false with the reason when no sound bytes can be made.
    virtual bool DataOfType(std::string const& type, std::string& bytes, std::string* error) = 0;
    // The extension of recovery copies ("" for none).
    virtual std::string AutosaveExtension() const { return {}; }
    // A save reached the disk: the path before (empty for untitled) and the path written (the
    // recovery copy for an autosave).
    virtual void DidSave(SaveKind, std::string const& /*oldPath*/, std::string const& /*newPath*/) {
    }
    // The periodic autosave failed; by default logged.
    virtual void DidFailToAutosave(std::string const& error);
    // The edited state may have changed (a change counted, a save, a read).
    virtual void EditedStateMayHaveChanged() {}

private:
    bool WriteTo(std::string const& path, std::string const& type, SaveKind kind,
                 std::string* error);
    bool WriteRecoveryCopy(std::string* error);
    // Asks the close question and does what the answer says; whether the document may close.
    bool AnswerToClose(DocumentQuestions& questions);
    // Reads `read` as the document of the path `file` (empty: untitled) and the type, nothing
    // counting as a change; on failure the document keeps its path, type and stamp.
    bool ReadAs(std::string const& file, std::string const& read, std::string const& type,
                std::string* error);
    // Whether another program changed the file since; asks what to do. False when the save is
    // not to go on (cancelled, refused, or the file read again: `reverted` says which).
    bool MayWriteOverFile(std::string const& path, DocumentQuestions* questions, std::string* error,
                          bool& reverted);
    void ArmAutosave();

    mutable std::mutex fileMutex_;
    std::string filePath_;
    std::string fileType_;
    std::string displayName_;
    bool readOnly_ = false;
    std::atomic<int> changeCount_{0};
    int unchanged_ = 0;
    bool askingToClose_ = false;
    unsigned long changes_ = 0;           // every change, never going back
    unsigned long autosavedChanges_ = 0;  // changes_ at the last save or autosave
    // The file as it was last read or written.
    FileStamp stamp_;
    std::string recoveryPath_;
    Clock::Interval autosaveInterval_{0};
    Timer autosaveTimer_;
};

}  // namespace plx::platform
