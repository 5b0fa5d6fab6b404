#pragma once

// The document object of one open document: it owns the document's hypertext (a Qelvo), reads it
// from a file and writes it back (through platform::Document's Save, Save As, Revert and autosave,
// which are atomic; autosave writes recovery copies, never the file), runs its agent, rule, edict
// and error-scan work on the process-wide serial queue, and closes in order.
//
// Writing. The document's text is made in memory; when not all of it can be made (memory runs
// out) the save fails with a message and no part of it reaches a file.
//
// The edited state. The change count (platform::Document) is the one state that the windows'
// edited marks and the close question show: a change of the notes that the main thread makes
// outside a read, a restoring of windows or a write counts (a command, a gesture, an undo); the
// worker's changes do not. What the reader skipped or changed in a file shows in the error list;
// only a save writes it.
//
// Reading. A read (open or revert) reads the file into a new hypertext aside and installs it
// only when the whole file was read; otherwise the document keeps what it had and the error is
// the reader's message. Before the old hypertext goes, the shared agent queue is drained and the
// edicts still waiting are cancelled, so no queued work reaches a deleted note. Types this
// program does not read (the sibling format, unknown types) open as an empty, untitled document,
// so that no save can write over their file. An OPML file or a Scrivener project is imported into
// a new, untitled document through its reader (the importers register the types they open,
// AddImporter); such a document was not made here, so its first save tells the saved-file hook
// the file it came from rather than no file at all.
//
// Queues and suspension:
//   - WorkQueue(): the shared serial queue (PlxAgentQueue.h); null once the document is closing.
//   - AgentQueue(): "Agent Operations", one operation at a time on the shared queue; every block
//     that Dispatch queues holds the document object while it runs (and does nothing when the
//     object has gone) and asks it for its hypertext then.
//   - EdictQueue(): "Edict Operations", likewise; each edict operation finds its note again by its
//     ID in the hypertext it was queued for, and does nothing when that is gone.
//   - A rule tick, an error check or a note-sync step is not queued while the last one of the
//     same kind for this document has not started yet: a slow rule builds no backlog.
//   - Suspension is counted: the agent queue and the dispatchers run again only when every
//     SuspendAgents has had its ResumeAgents (a save inside a map drag cannot resume the drag's
//     suspension). A document read before it has a window holds one suspension until its first
//     window has loaded (StartDispatchers); closing holds one for good, unless the user cancels.
//
// Closing. Windows come and go through Closing / RemoveWindowController / Closed; the work stops
// when the last main window closes. The object is always destroyed on the main thread (when the
// last reference goes elsewhere, it is handed to the main queue). Then it stops its timers, cancels
// and drops its queues (waiting for an operation that has begun), empties its pool of item
// controllers, and hands its hypertext to the main queue, which deletes it 0.1 s later (on the
// clock of Clock.h). Work already on the shared queue holds the object, or finds it gone and does
// nothing.
//
// Secondary windows: the window valet (PlxDocumentWindowValet.h) keeps the document's utility and
// text windows. A close request asks every utility window to close; showing the windows orders
// them below the current main window; a note about to be deleted (hidden) closes the utility
// windows of the note and of every note inside it, on the main thread: a note hidden by the
// worker is handed over there.
//
// Errors: the interface's error popover watches the document through SetErrorListObserver; every
// hypertext the document installs reports to it, and a read tells it that the list is a new one.
//
// Hooks: FileSavedHook is told of every save and Save As with the paths before and after (the
// trust gate records new files there); UndoClearer is told when the teardown empties the undo
// manager.
//
// Thread safety: main thread, except GetHypertext, WorkQueue, AgentQueue, EdictQueue,
// IsClosing, SuspendAgents, ResumeAgents, AgentsAreSuspended and the entry points that only
// queue work (Dispatch, UpdateAgent, UpdateRule, UpdateRules, CheckErrors, InitializeAgents,
// UpdateAgentsNow), which may be called from any thread.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "action/PlxDispatcherList.h"
#include "document/DocumentServices.h"
#include "document/IRecyclingPool.h"
#include "platform/core/Document.h"
#include "platform/core/Mutex.h"
#include "platform/core/UndoManager.h"

namespace plx {

class DocumentViewManager;
class DocumentWindow;
class DocumentWindows;
class ErrorListObserver;
class Hypertext;
class Node;
class PlxDocumentUpdates;
class PlxDocumentWindowValet;

namespace platform {
class DispatchQueue;
class DocumentController;
class OperationQueue;
}  // namespace platform

namespace test {
class PlxDocumentTestApi;
}  // namespace test

class PlxDocument : public platform::Document, public std::enable_shared_from_this<PlxDocument> {
public:
    // The platform's type names, compared exactly.
    static constexpr char kDocumentType[] = "Plenthorn document";
    static constexpr char kDocumentUTI[] = "com.morlenby.plenthorn";
    static constexpr char kScrivenerType[] = "Scrivener document";
    static constexpr char kOPMLType[] = "OPML";
    static constexpr char kQuarnewellType[] = "Quarnewell document";
    static constexpr char kExtension[] = "plx";

    // How long the hypertext outlives its document object, on the main queue.
    static constexpr double kHypertextDeleteDelay = 0.1;
    // The hold count that keeps every later change notice from the views.
    static constexpr int kClosedHoldCount = 999;
    // The periodic autosave, in seconds: kAutosaveInterval unless the environment's
    // PLENTHORN_AUTOSAVE_SECONDS says otherwise.
    static constexpr double kAutosaveInterval = 30.0;
    static double AutosaveInterval();

    using FileSavedHook =
        std::function<void(std::string const& oldPath, std::string const& newPath)>;
    using UndoClearer = std::function<void()>;
    using WillCloseHook = std::function<void(PlxDocument&)>;

    // A document without a hypertext (a new one gets it from InitializeHypertext, an opened one
    // from its read), with the parts the services make.
    static std::shared_ptr<PlxDocument> Create(DocumentServices services = {});
    // Takes the hypertext and becomes its document object.
    static std::shared_ptr<PlxDocument> Create(std::unique_ptr<Hypertext> hypertext,
                                               DocumentServices services = {});
    ~PlxDocument() override;

    // A type of file that is imported into a new, untitled document. The import layer adds its
    // importers at start-up (InstallCoreServices); a type without one opens empty.
    struct Importer {
        std::string type;                     // the platform's type name
        std::vector<std::string> extensions;  // without the dot
        // Reads the file into the document (its root named already, the model lock held, a
        // change batch open); false, with the reason in `message`, when it could not.
        std::function<bool(std::string const& path, Hypertext& into, std::string& message)> read;
    };
    // Adds the importer, replacing one of the same type. Main thread.
    static void AddImporter(Importer importer);

    // The types this document object reads and writes, and those of the importers added, for the
    // document controller.
    static void RegisterTypes(platform::DocumentController& controller);
    // A cheap probe whether bytes look like a document file: UTF-8 text whose first "<plenthorn"
    // starts at index 1024 or earlier.
    static bool CouldBeXML(std::string const& bytes);

    // Told of each save and Save As that reached the disk (not of autosaves).
    static void SetFileSavedHook(FileSavedHook hook);

    // What the program's trust rules hear of each document's notes: a hypertext made here, one
    // read from a file, one saved (not autosaved) and one that leaves its document (closed,
    // reverted or replaced). Each may be empty; without them nothing is told. Called on the
    // main thread, except for closing, which may be on whichever thread destroys the document.
    struct TrustHooks {
        std::function<void(Hypertext const*)> created;
        std::function<void(Hypertext const*, std::string const& path)> opened;
        std::function<void(Hypertext const*, std::string const& oldPath,
                           std::string const& newPath)>
            saved;
        std::function<void(Hypertext const*)> closed;
    };
    static void SetTrustHooks(TrustHooks hooks);

    // --- The hypertext. ---
    Hypertext* GetHypertext() const { return hypertext_.load(); }
    // Reloads the global preferences and gives a document without a hypertext an empty one.
    void InitializeHypertext();
    // Installs the hypertext, deleting the one held before. Main thread.
    void SetHypertext(std::unique_ptr<Hypertext> hypertext);
    // Installs a hypertext made here rather than read from a file; the trust rules hear of it as
    // they do of a new document's. Main thread.
    void AdoptNewHypertext(std::unique_ptr<Hypertext> hypertext);

    // --- The name. ---
    std::string Docname() const;
    void SetDocname(std::string name);
    void SetDisplayName(std::string name) override;
    // Brings the root's name and Docname in line with the display name (cut before its last ".").
    void UpdateDocumentName();

    // --- The edited state. ---
    bool IsDocumentEdited() const override;
    bool HasUnautosavedChanges() const override;
    // The hypertext reports a change of its notes (or, with false, none): one made on the main
    // thread outside a read, a restoring or a write counts as the user's change; either way the
    // windows' edited marks come to show the edited state, through the update queue. Any thread.
    void SetModified(bool flag);
    // The edited state the windows show.
    bool IsModified() const { return IsDocumentEdited(); }
    // Every window's edited mark becomes clean, cancelling a pending update. Any thread.
    void MarkAllWindowsAsClean();

    // --- Queues. ---
    static std::shared_ptr<platform::DispatchQueue> SharedWorkQueue();
    std::shared_ptr<platform::DispatchQueue> WorkQueue() const;
    platform::OperationQueue* AgentQueue() const;
    platform::OperationQueue* EdictQueue() const;
    bool IsRunnable() const;
    PlxDispatcherList& Dispatchers() { return dispatchers_; }

    // --- Entry points. ---
    void Dispatch(std::function<void()> block);
    void UpdateAgents();
    void UpdateRules();
    void UpdateEdicts();
    void CheckErrors();
    void UpdateAgent(Node* agent);
    void UpdateRule(Node* note);
    void InitializeAgents();
    void UpdateAgentsNow();
    void ToggleAgentUpdates();

    // --- Suspension. ---
    void SuspendAgents();
    // A ResumeAgents without a SuspendAgents is logged and ignored.
    void ResumeAgents();
    bool AgentsAreSuspended() const;
    int SuspendCount() const;
    // Around a write by the hypertext: suspend and resume on the main thread, nothing elsewhere.
    void WillWrite();
    void DidWrite();

    // --- Making windows (main thread). ---
    // Made on first use by the services' maker; null without one.
    DocumentViewManager* ViewManager();
    enum class Showing { kShow, kHidden };
    // Windows a file's records open at most: each is a whole window with its map.
    static constexpr long kMostWindows = 50;
    // One main window per window the file recorded (at least one, at most kMostWindows: the
    // document's error list tells of the rest), numbered 0, 1, 2 ... in that order, the first
    // made current when none is; shown unless kHidden. Answers how many were made: none without
    // a view manager or a hypertext.
    std::size_t MakeWindowControllers(Showing showing = Showing::kShow);
    // A further main window on the root, shown.
    DocumentWindow* NewWindow();
    // "editSettings:": the document's settings window, through the view manager.
    void EditSettings();
    // The window of the first window controller; null without one.
    DocumentWindow* FirstWindow() const { return windows_.empty() ? nullptr : windows_.front(); }
    // Commands passed on to the current main window; nothing (false) without one.
    bool ForwardCommand(std::string const& action);
    void OpenTab(std::string const& view, Node* note);
    void ScrollTo(Node* note);
    // Only while the current main window is one of the document's windows.
    void ExportTabs(std::ostream& out) const;
    // Every window shows the document's edited state again.
    void UpdateEditedMarks();

    // --- Secondary windows (main thread). ---
    PlxDocumentWindowValet& WindowValet() { return *windowValet_; }
    // The note is about to be deleted: its utility windows, and those of the notes inside it,
    // are asked to close. Main thread.
    void WillDelete(Node* note);
    // Orders the utility windows below the window; false when there are none.
    bool BringUtilityWindowsToFront(DocumentWindow* window);

    // --- The error list. ---
    // Told of changes to the error list of each hypertext this document holds (weakly), and
    // once more whenever a read installs a new hypertext. Main thread.
    void SetErrorListObserver(std::weak_ptr<ErrorListObserver> observer);

    // --- The shared inspector and the Stamps menu (main thread; nothing without them). ---
    // The inspector looks at this document and hears of its deletions.
    void AdoptInspector();
    void Inspect();
    void OpenInspector(std::string const& pane);
    void StampInspector() { OpenInspector("stamps"); }
    // Shows the quick-stamp pane, or hides the inspector while it shows.
    void Quickstamp();
    void CancelEditing();
    void UpdateStampMenu(Hypertext* hypertext);
    void StampsHaveChanged() { UpdateStampMenu(GetHypertext()); }

    // --- Windows (main thread). ---
    void AddWindowController(DocumentWindow* window);
    std::vector<DocumentWindow*> WindowControllers() const { return windows_; }
    DocumentWindow* WindowController() const { return windowController_; }
    void SetWindowController(DocumentWindow* window) { windowController_ = window; }
    // A main window has loaded: its dispatchers start, the first edict pass is queued and the
    // periodic autosave begins (it ends when the last main window closes).
    void WindowDidLoad();
    void StartDispatchers();
    void SetupDispatchers();

    // --- Closing (main thread). ---
    bool IsClosing() const { return closing_.load(); }
    // The platform's close request: asks about unsaved changes, then stops the timers whatever
    // the answer; a cancelled close starts them again. Answers whether the document may close.
    bool CanCloseDocument(platform::DocumentQuestions* questions);
    // The main window is about to close.
    void Closing(DocumentWindow* window);
    void RemoveWindowController(DocumentWindow* window);
    DocumentWindow* ChooseWindowControllerAfterClosing(DocumentWindow* window) const;
    // A main window is being destroyed: with no current window left the document is closed.
    void Closed();
    // Closes the document with all its windows.
    void CloseDocument();
    // Whether no document other than (at most) this one is open.
    static bool NoDocumentsAreOpen();

    void SetWillCloseHook(WillCloseHook hook) { willClose_ = std::move(hook); }
    void SetUndoClearer(UndoClearer clearer) { undoClearer_ = std::move(clearer); }
    // The document's one undo manager, shared by its windows. Main thread.
    platform::UndoManager* UndoManager() { return &undoManager_; }
    // The pool of item controllers shared by the document's map views, made with the document
    // (DocumentServices' maker); none without a maker. Main thread.
    IRecyclingPool* GetRecyclingPool() const { return recyclingPool_.get(); }

protected:
    bool ReadFromFile(std::string const& path, std::string const& type,
                      std::string* error) override;
    bool ReadFromData(std::string const& bytes, std::string const& type,
                      std::string* error) override;
    bool DataOfType(std::string const& type, std::string& bytes, std::string* error) override;
    std::string AutosaveExtension() const override { return kExtension; }
    void DidSave(platform::SaveKind kind, std::string const& oldPath,
                 std::string const& newPath) override;
    void DidFailToAutosave(std::string const& error) override;
    void EditedStateMayHaveChanged() override;

private:
    friend class test::PlxDocumentTestApi;
    explicit PlxDocument(DocumentServices services);
    struct Suspension;

    // Drains the shared queue and cancels the waiting edicts: nothing queued reaches the
    // hypertext that is about to go.
    void StopWorkOnHypertext();
    void DispatchForNote(Node* note, void (Hypertext::*work)(Node*));
    // Dispatch, unless the last block queued with this flag has not started yet.
    void DispatchUnlessWaiting(std::atomic<bool>& waiting, std::function<void()> block);
    void HoldUntilWindowLoads();
    void TakeCloseHold();
    void ReleaseCloseHold();
    void RestartAfterCancelledClose();
    static bool IsOwnType(std::string const& type);
    // Around a write: the windows' records go to the writer when some window keeps one (else
    // the records read from the file are written back).
    void UseWindowRecords(Hypertext* hypertext);
    void DropWindowRecords(Hypertext* hypertext);
    // Reads an OPML file or a Scrivener project into a new hypertext and installs it.
    bool ImportFromFile(std::string const& path, Importer const& importer, std::string* error);

    std::atomic<Hypertext*> hypertext_{nullptr};
    std::unique_ptr<Hypertext> owned_;
    std::atomic<std::uint64_t> generation_{0};  // counts installed hypertexts
    std::shared_ptr<platform::DispatchQueue> queue_;
    std::unique_ptr<platform::OperationQueue> agentQueue_;
    std::unique_ptr<platform::OperationQueue> edictQueue_;
    PlxDispatcherList dispatchers_;
    // The document's two mutexes are never held together (platform/core/LockOrder.h).
    mutable platform::Mutex suspendMutex_{platform::LockRank::kLeaf, "PlxDocument suspension"};
    int suspendCount_ PLX_GUARDED_BY(suspendMutex_) = 0;
    bool windowHold_ = false;  // a read's suspension, released when the first window has loaded
    bool closeHold_ = false;
    bool windowLoaded_ = false;
    std::atomic<bool> closing_{false};
    // A rule, error-check or sync block of this document waits on the agent queue.
    std::atomic<bool> ruleBlockWaiting_{false};
    std::atomic<bool> errorBlockWaiting_{false};
    std::atomic<bool> syncBlockWaiting_{false};
    mutable platform::Mutex nameMutex_{platform::LockRank::kLeaf, "PlxDocument name"};
    std::string docname_ PLX_GUARDED_BY(nameMutex_);
    // The file an imported document came from, until its first save.
    std::string importedFrom_;
    // The most bytes a written document may take (no limit but memory's unless a test sets one).
    std::size_t dataLimit_ = std::numeric_limits<std::size_t>::max();
    // A failed autosave was shown, and no save has succeeded since.
    bool autosaveFailureShown_ = false;
    std::vector<DocumentWindow*> windows_;
    DocumentWindow* windowController_ = nullptr;
    std::function<std::unique_ptr<DocumentViewManager>(PlxDocument&)> viewManagerMaker_;
    std::function<QelvoReader::Progress()> readingProgress_;
    std::unique_ptr<DocumentViewManager> viewManager_;
    // What the windows give the writer while the document is written.
    std::unique_ptr<DocumentWindows> windowRecords_;
    WillCloseHook willClose_;
    UndoClearer undoClearer_;
    platform::UndoManager undoManager_;
    std::unique_ptr<IRecyclingPool> recyclingPool_;
    // Made by Create, gone with the object; its queue stops when the document closes.
    std::unique_ptr<PlxDocumentUpdates> updates_;
    std::unique_ptr<PlxDocumentWindowValet> windowValet_;
    std::weak_ptr<ErrorListObserver> errorObserver_;
    // Hears of notes the hypertext is about to delete, for the valet.
    class DeletionListener;
    std::unique_ptr<DeletionListener> deletions_;
};

}  // namespace plx
