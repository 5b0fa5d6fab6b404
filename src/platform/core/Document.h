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
// Autosave happens in place: a titled document is written over its own file (unless it is read
// only); an untitled one is written to a file of its own in AutosaveFolder(), which
// AutosavedUntitled() lists so that the program can offer it again after a crash. That file goes
// when the document is saved under a name, or closed without saving. The periodic autosave runs
// on a Timer (Timer.h), so tests drive it by moving the clock.
//
// Questions for the user (save before closing, where to save, errors) go through a
// DocumentQuestions object that the interface implements; tests answer them.
//
// Thread safety: main thread only, except ChangeCount and the questions about the file, which
// may be asked from any thread.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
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
    virtual ~DocumentQuestions() = default;
    // The document has unsaved changes and is about to close.
    virtual CloseAnswer AskToSaveChanges(Document const& document) = 0;
    // Where to save an untitled document; empty when the user cancels.
    virtual std::string AskSavePath(Document const& document) = 0;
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

    // --- Reading. ---
    // Opens the file as the given type: on success the document takes the path and type (the
    // subclass may leave it untitled) and counts as unedited; on failure nothing changes.
    bool ReadFromPath(std::string const& path, std::string const& type, std::string* error);
    // Reads the saved file again; on failure the document stays as it was.
    bool Revert(std::string* error);
    // Takes up the autosave file of an untitled document left by an earlier run: the document
    // stays untitled and edited, and keeps autosaving to that file.
    bool ReopenAutosaved(std::string const& path, std::string const& type, std::string* error);

    // --- Saving. ---
    // To the document's own file; an untitled document has none (use SaveAs).
    bool Save(std::string* error);
    bool SaveAs(std::string const& path, std::string const& type, std::string* error);
    // In place: the file, or for an untitled document its autosave file. Nothing to do (no
    // unautosaved change, or a read-only file) is success.
    bool Autosave(std::string* error);
    // The autosave file of an untitled document; empty until its first autosave.
    std::string AutosavePath() const { return autosavePath_; }
    // Autosaves every `interval` while unautosaved changes exist; failures are logged.
    void StartAutosaving(Clock::Interval interval);
    void StopAutosaving();
    bool IsAutosaving() const { return autosaveInterval_.count() > 0; }

    // --- Closing. ---
    // Whether the document may close now: asks the user when it is edited (saving when told to,
    // asking for a path when it is untitled). Without questions an edited document may not
    // close. After Don't Save the untitled autosave file is removed.
    bool CanClose(DocumentQuestions* questions);
    // Removes the autosave file of an untitled document.
    void DiscardAutosave();

    // "<support folder>/Autosave Information".
    static std::string AutosaveFolder();
    // The autosave files of untitled documents waiting to be reopened, sorted by path.
    static std::vector<std::string> AutosavedUntitled();

protected:
    // The file road; by default reads the file's bytes (a folder is an error) and hands them to
    // ReadFromData.
    virtual bool ReadFromFile(std::string const& path, std::string const& type, std::string* error);
    virtual bool ReadFromData(std::string const& bytes, std::string const& type,
                              std::string* error) = 0;
    // The bytes to store as the type; false with the reason when no sound bytes can be made.
    virtual bool DataOfType(std::string const& type, std::string& bytes, std::string* error) = 0;
    // The extension of autosave files of untitled documents ("" for none).
    virtual std::string AutosaveExtension() const { return {}; }
    // A save reached the disk: the path before (empty for untitled) and the path written.
    virtual void DidSave(SaveKind, std::string const& /*oldPath*/, std::string const& /*newPath*/) {
    }

private:
    bool WriteTo(std::string const& path, std::string const& type, SaveKind kind,
                 std::string* error);
    void ArmAutosave();

    mutable std::mutex fileMutex_;
    std::string filePath_;
    std::string fileType_;
    std::string displayName_;
    bool readOnly_ = false;
    std::atomic<int> changeCount_{0};
    unsigned long changes_ = 0;           // every change, never going back
    unsigned long autosavedChanges_ = 0;  // changes_ at the last save or autosave
    std::string autosavePath_;
    Clock::Interval autosaveInterval_{0};
    Timer autosaveTimer_;
};

}  // namespace plx::platform
