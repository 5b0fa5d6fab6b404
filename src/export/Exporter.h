#pragma once

// The base of every exporter: which notes of a document are exported and in what order, the walk
// on the document's agent queue, progress, stopping, and the file operations that subclasses and
// templates use.
//
// Threads: Export runs on the main thread (panels are asked there through ExportChooser); the
// walk (DoExport, Cleanup) runs later as one operation on the document's agent queue and never
// waits for the main thread, so a main thread that waits for the agent queue cannot deadlock
// with it (the progress bar is told its maximum and shown from the walk's thread, never through
// a synchronous hop to the main queue). Stop may be called from any thread; the walk reads the
// flag between notes. Each page is computed under the document's model lock; files are written
// outside it.
//
// Files: names come from documents, so every page, folder, picture and auxiliary path is resolved
// (":" read as "/", "..", symbolic links) before anything is created or written, and must lie
// below the export folder; otherwise nothing is touched and the path is reported. Files are
// written atomically (SFile::Create): a failed write leaves the old file whole. Every failed
// write of an export is kept (Failures) and recorded as a document error.

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "export/PathTable.h"
#include "foundation/ExportProgressIndicator.h"
#include "foundation/SFile.h"
#include "model/DocumentExporter.h"
#include "platform/core/DispatchGroup.h"
#include "platform/core/FileDescriptor.h"
#include "platform/core/Mutex.h"

namespace plx {

class ExportChooser;
class ExportTemplate;
class Hypertext;
class Node;
class Prefs;

// What the last file operation of an export left (GetErrorCode): nothing, a failure of ours, or
// else the exit status of the page's export command, passed on as it came.
enum class ExportErrorCode : int16_t {
    kNone = 0,
    kFailed = -1,
};

class Exporter : public DocumentExporter, public std::enable_shared_from_this<Exporter> {
public:
    // A write that did not happen: the file (or the name asked for) and why.
    struct Failure {
        std::string path;
        std::string reason;
    };
    static constexpr char const* kMissingTemplateText = "Unable to find this template";
    static constexpr char const* kOutsideFolder = "outside the export folder";
    static constexpr char const* kWriteFailed = "could not be written";
    static constexpr char const* kFolderFailed = "folder could not be made";
    static constexpr char const* kCommandRefused = "export command not allowed";
    static constexpr char const* kFlushFailed = "could not be flushed to the disk";

    explicit Exporter(Hypertext* document);
    Exporter(Exporter const&) = delete;
    Exporter& operator=(Exporter const&) = delete;
    ~Exporter() override;

    // Starts an export: options, template, panels, then the walk on the agent queue. An exporter
    // that is not held by a shared_ptr walks at once on the calling thread.
    void Export(bool ask) override;
    virtual std::string Host() const;
    virtual bool HasChildLinks() const { return true; }
    virtual bool HasTextLinks() const { return true; }
    virtual bool HasLinkNames() const { return true; }
    virtual bool HasBasicLinks() const { return true; }
    // Points the file at the named file in the export folder (confined there); 0 when it may be
    // written, non-zero (and reported) when the name leaves the folder.
    virtual int16_t OpenFileFor(std::string const& name, SFile& file) const;
    virtual void LoadTemplate();
    virtual std::string RelativeURL(Node const* from, Node const* to) const;
    virtual std::string FileNameFor(Node const* note) const;
    virtual std::string NameOfFile(Node const* note) const;
    virtual std::string AuxFileName(Node const* note) const;
    virtual std::string ImageFileName(Node const* note, int index) const;
    virtual std::string ImageLocalFileName(Node const* note, int index) const;
    virtual bool UseHTML() const { return false; }
    virtual bool Prepare(bool ask);
    virtual SFile PrepareToSaveFile(Node const* note);
    // The panels Prepare and PrepareToSaveFile ask through (none: every question is answered
    // "cancelled"). Given before the export starts; only read after.
    void UseChooser(std::shared_ptr<ExportChooser> chooser) { chooser_ = std::move(chooser); }
    std::shared_ptr<ExportChooser> const& Chooser() const { return chooser_; }
    virtual Node const* Exporting() const { return exportingNote_.load(); }
    Node const* IsExporting(Node const* note) override;
    bool IsRunning() const override { return running_.load(); }
    // The file holds exactly the text (a file that differs only where it had white space is
    // rewritten). Resets the error code.
    virtual bool FileContains(std::string const& name, std::string const& text) const;
    virtual bool FileExists(std::string const& name) const;
    // The file at the export folder's path, "/" and the name with ":" read as "/"; a file that
    // is not valid when the resolved path leaves the export folder.
    virtual SFile ExportFile(std::string const& name) const;
    virtual void ToFile() {}
    virtual bool CanExport(Node const* note) const;
    virtual int16_t GetErrorCode() const { return errorCode_.load(); }
    virtual Hypertext* GetHypertext() const { return hypertext_; }
    virtual SFile GetExportFolder() const;
    virtual void SetExportFolder(SFile const& folder);
    virtual void SetFile(SFile const& file) { file_ = file; }
    SFile const& GetFile() const { return file_; }
    virtual std::string RootPath() const;
    virtual void RootPath(std::string const& path) const;
    virtual bool HasRootPath() const;
    virtual Node const* ExportTemplateInNote(Node const* note) const;
    virtual bool HasBeenStopped() const { return !running_.load(); }
    virtual void Stop() { running_.store(false); }
    virtual void UseProgressBar(std::shared_ptr<ProgressBarView> const& bar);
    virtual void IncludeTitles(bool) {}
    virtual bool AskOptions() { return true; }
    virtual bool CanExportChildren(Node const* note) const;
    virtual void ExportDocument();
    virtual void ExportNote(Node const* note);
    virtual void DoExport();
    virtual void ExportToFile(Node const* note) { (void)note; }
    virtual void ExportChildrenOf(Node const* note) { (void)note; }
    virtual void Cleanup() {}
    virtual void MakePathTo(std::string const& colonPath);
    virtual void MakeUnixPathTo(std::string const& path);
    virtual int64_t CountExportedNotes(Node const* note) const;
    // Exact comparison: an empty file text matches only empty new text.
    static bool _compare(std::string const& fileText, std::string const& newText);
    static std::string MacToUnixPath(std::string const& path);
    virtual Prefs* GetPreferences() const;
    virtual void UpdateProgress(std::string const& label, double value);

    // The default template (after LoadTemplate).
    ExportTemplate const* DefaultTemplate() const { return template_.get(); }
    int64_t HandledCount() const { return count_; }
    // Every failed write of the exports so far, in order.
    std::vector<Failure> Failures() const;
    // Keeps the failure and records it as an error of the document (for the note, if any).
    void RecordFailure(std::string const& path, std::string const& reason, Node const* note) const;
    // What a page's file holds against the page's new text.
    enum class Holding { kSame, kOther, kNoFile };
    // For a page: the file for the name (as ExportFile gives it) and what it holds against the
    // text (as FileHolds), with as few looks at the disk as can be: the last name is opened
    // without following a link (a link is then resolved as ExportFile does), and during a walk a
    // page in a folder that the walk made holds nothing yet.
    SFile ExportPage(std::string const& name, std::string const& text, Holding& holding) const;
    // Writes the contents atomically, unless the file is not valid; a failure is recorded.
    // During a walk the written files are flushed to the disk once, when the walk ends. A
    // holding of kNoFile (from ExportPage) spares the looks for a link or old permissions.
    bool WriteFile(SFile const& file, std::string const& contents, Node const* note,
                   Holding holding = Holding::kOther) const;
    // The resolved path lies below the export folder (symbolic links followed as far as the
    // path exists).
    bool LiesInExportFolder(std::string const& path) const;
    // During a walk: the folder (named as for ExportFile) is there below the export folder, made
    // now when missing, looked at and made relative to its parent's open descriptor, so that the
    // cost does not grow with the depth. False when that cannot be known so (the parent is not
    // open, the name is a symbolic link or not a folder, it cannot be made): the caller then goes
    // by the whole path, which checks links and reports failures.
    bool FolderThereBelowOpenParent(std::string const& name) const;
    // During a walk, the writes so far are flushed in the background after every so many (the
    // walk's end still flushes them all and waits). Set before the walk.
    void FlushEarlyEvery(int64_t writes) { writesPerEarlyFlush_ = writes < 1 ? 1 : writes; }
    // The file (from ExportFile) holds exactly the text.
    static bool FileHolds(SFile const& file, std::string const& text);

protected:
    void SetErrorCode(ExportErrorCode code) const { errorCode_.store(static_cast<int16_t>(code)); }
    // The export command's exit status becomes the error code.
    void SetCommandStatus(int status) const { errorCode_.store(static_cast<int16_t>(status)); }
    void SetRunning(bool running) { running_.store(running); }
    void CountOne() { ++count_; }
    int64_t& Count() { return count_; }
    ExportProgressIndicator& Progress() { return progress_; }
    std::unique_ptr<ExportTemplate>& DefaultTemplateSlot() { return template_; }

private:
    std::shared_ptr<ExportChooser> chooser_;
    class StWalk;
    // Where a path lies: outside, below the export folder, or with its folder below and a last
    // name (neither "." nor "..") that is not looked at yet; it may be a link.
    enum class Place { kOutside, kBelow, kFolderBelow };
    // The folder part as resolved goes to resolvedFolder for kFolderBelow.
    Place PlaceOf(std::string const& path, std::string* resolvedFolder) const;
    // The export folder's path, "/" and the name with ":" read as "/"; empty without a folder.
    std::string ExportPath(std::string const& name) const;
    // The canonical path of the folder, remembered during a walk; empty when it cannot be read.
    // During a walk a folder whose parent was resolved costs one look at its own name (the export
    // folder is resolved once, and each folder below it from its parent), so a page's cost does
    // not grow with its depth.
    std::string ResolvedFolder(std::string const& folder) const;
    // During a walk: the folder (as resolved) was made by it, or is remembered as existing.
    bool MadeThisWalk(std::string const& resolved) const;
    bool KnownFolder(std::string const& folder) const;
    // During a walk: the open descriptor of a folder resolved in it to the export folder or a
    // folder below it (by its path as ExportPath names it, without trailing slashes), opened
    // relative to its parent's when that is open; null otherwise.
    std::shared_ptr<platform::FileDescriptor const> OpenFolder(std::string const& key) const;
    // The resolved path is the export folder or lies below it.
    bool InExportFolder(std::string const& resolved) const;

    Hypertext* hypertext_;
    std::unique_ptr<ExportTemplate> template_;
    std::atomic<Node const*> exportingNote_{nullptr};
    // The three mutexes below guard their own members only and call nothing while held: leaves
    // of the lock order, never held together.
    mutable platform::Mutex rootPathMutex_{platform::LockRank::kLeaf, "Exporter root path"};
    mutable std::string rootPath_ PLX_GUARDED_BY(rootPathMutex_);
    mutable bool hasRootPath_ PLX_GUARDED_BY(rootPathMutex_) = false;
    mutable std::atomic<int16_t> errorCode_{0};
    int64_t count_ = 0;
    std::atomic<bool> running_{false};
    SFile file_;
    ExportProgressIndicator progress_;
    SFile exportFolder_;
    mutable platform::Mutex failuresMutex_{platform::LockRank::kLeaf, "Exporter failures"};
    mutable std::vector<Failure> failures_ PLX_GUARDED_BY(failuresMutex_);
    // During a walk: files are written without waiting for the disk and flushed together at its
    // end, and folders once resolved (existing, so made or checked already) are not resolved
    // again. Forgotten when the walk ends, so that a later export sees the folders as they are.
    mutable platform::Mutex walkMutex_{platform::LockRank::kLeaf, "Exporter walk"};
    bool walking_ PLX_GUARDED_BY(walkMutex_) = false;
    mutable bool wroteUnflushed_ PLX_GUARDED_BY(walkMutex_) = false;
    // Kept by folder and name, not by whole paths: a deep chain's folders cost what their
    // names cost.
    mutable WalkFolders walkFolders_ PLX_GUARDED_BY(walkMutex_);
    // During a walk, the folders last used, open, so that files and folders in them are named
    // relative to them: at most kOpenFolders, the least recently used closed first (a deep
    // chain must not use up the process's descriptors). Shared so that one being used stays
    // open when it is dropped here.
    struct OpenFolderEntry {
        std::string key;
        std::shared_ptr<platform::FileDescriptor const> folder;
    };
    static constexpr size_t kOpenFolders = 64;
    mutable std::list<OpenFolderEntry> openFolders_ PLX_GUARDED_BY(walkMutex_);
    mutable std::unordered_map<std::string, std::list<OpenFolderEntry>::iterator> openFolderIndex_
        PLX_GUARDED_BY(walkMutex_);
    void KeepOpen(std::string const& key, platform::FileDescriptor folder) const
        PLX_REQUIRES(walkMutex_);
    void CloseFolders() const PLX_REQUIRES(walkMutex_);
    // Early flushes: while a walk writes, the writes so far are flushed in the background now
    // and then, so that the one flush at its end (which still covers every write) waits for
    // little. At most one runs at a time; the walk's end waits for it.
    static constexpr int64_t kWritesPerEarlyFlush = 1000;
    void StartEarlyFlush() const;
    int64_t writesPerEarlyFlush_ = kWritesPerEarlyFlush;
    mutable int64_t writesSinceEarlyFlush_ PLX_GUARDED_BY(walkMutex_) = 0;
    // Shared with the flush's block, which so never touches the exporter.
    std::shared_ptr<std::atomic<bool>> const earlyFlushRunning_ =
        std::make_shared<std::atomic<bool>>(false);
    platform::DispatchGroup earlyFlushes_;
};

}  // namespace plx
