#include "document/PlxDocument.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sstream>
#include <streambuf>
#include <string_view>
#include <system_error>

#include "action/PlxError.h"
#include "document/DocumentInspector.h"
#include "document/DocumentViewManager.h"
#include "document/DocumentWindow.h"
#include "document/PlxAgentQueue.h"
#include "document/PlxDocumentUpdates.h"
#include "document/PlxDocumentWindowValet.h"
#include "document/Prefs.h"
#include "document/Qelvo.h"
#include "document/QelvoReader.h"
#include "document/QelvoWriter.h"
#include "foundation/Utf8.h"
#include "model/ChangeFacade.h"
#include "model/Changeable.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/NodeActions.h"
#include "model/NodeName.h"
#include "model/NodeSettings.h"
#include "model/StChanges.h"
#include "model/StIgnoreChanges.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/DocumentController.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/MessageName.h"
#include "platform/core/OperationQueue.h"

namespace plx {
namespace {

platform::Mutex gHookMutex{platform::LockRank::kLeaf, "PlxDocument hooks"};
PlxDocument::FileSavedHook gFileSavedHook PLX_GUARDED_BY(gHookMutex);
PlxDocument::TrustHooks gTrustHooks PLX_GUARDED_BY(gHookMutex);

PlxDocument::TrustHooks TrustHooksNow() {
    platform::MutexLock hold(gHookMutex);
    return gTrustHooks;
}

std::vector<PlxDocument::Importer>& Importers() {
    static std::vector<PlxDocument::Importer> importers;
    return importers;
}

PlxDocument::Importer const* ImporterFor(std::string const& type) {
    for (PlxDocument::Importer const& importer : Importers())
        if (importer.type == type) return &importer;
    return nullptr;
}

std::string LastComponent(std::string const& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name cut before its last "." (the whole name when it has none, or only a leading one).
std::string WithoutExtension(std::string const& name) {
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::unique_ptr<platform::OperationQueue> MakeOperationQueue(
    char const* name, std::shared_ptr<platform::DispatchQueue> const& queue) {
    auto operations = std::make_unique<platform::OperationQueue>(name);
    operations->SetUnderlyingQueue(queue);
    operations->SetMaxConcurrent(1);
    return operations;
}

// The bytes of a document as it is written, appended to a string. Where the string cannot grow
// (no memory, or past the limit) the buffer fails instead of throwing: the writer's stream then
// shows the failure, and no part of a document is taken for the whole.
class DocumentBytes final : public std::streambuf {
public:
    DocumentBytes(std::string& bytes, std::size_t limit) : bytes_(bytes), limit_(limit) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    bool Failed() const { return failed_; }

protected:
    int sync() override { return Drain() ? 0 : -1; }
    int_type overflow(int_type c) override {
        if (!Drain()) return traits_type::eof();
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
        return c;
    }
    std::streamsize xsputn(char const* text, std::streamsize count) override {
        if (count <= epptr() - pptr()) {
            std::memcpy(pptr(), text, static_cast<std::size_t>(count));
            pbump(static_cast<int>(count));
            return count;
        }
        if (!Drain() || !Append(text, static_cast<std::size_t>(count))) return 0;
        return count;
    }

private:
    bool Drain() {
        std::size_t const pending = static_cast<std::size_t>(pptr() - pbase());
        bool const appended = Append(pbase(), pending);
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return appended;
    }
    bool Append(char const* text, std::size_t count) {
        if (failed_) return false;
        if (count > limit_ - std::min(limit_, bytes_.size())) {
            failed_ = true;
            return false;
        }
        try {
            bytes_.append(text, count);
        } catch (std::bad_alloc const&) {
            failed_ = true;
            return false;
        }
        return true;
    }

    std::string& bytes_;
    std::size_t const limit_;
    bool failed_ = false;
    std::array<char, 16384> buffer_{};
};

}  // namespace

// One SuspendAgents for as long as it lives.
struct PlxDocument::Suspension {
    explicit Suspension(PlxDocument& document) : document_(document) { document_.SuspendAgents(); }
    ~Suspension() { document_.ResumeAgents(); }
    Suspension(Suspension const&) = delete;
    Suspension& operator=(Suspension const&) = delete;
    PlxDocument& document_;
};

// --- Construction and the hypertext ---

// A view of the hypertext that only hears of deletions, for the window valet. A note hidden on
// the worker reaches the valet on the main thread, while the same hypertext is still installed
// (a hidden note lives as long as its hypertext).
class PlxDocument::DeletionListener final : public Changeable {
public:
    explicit DeletionListener(PlxDocument& document) : document_(document) {}
    bool IgnoringChanges() override { return true; }
    void RefreshText() override {}
    void RefreshLayout() override {}
    void Update() override {}
    void WillDelete(Node const* note) override {
        auto* deleted = const_cast<Node*>(note);
        if (platform::IsMainThread()) {
            document_.WillDelete(deleted);
            return;
        }
        std::weak_ptr<PlxDocument> weak = document_.weak_from_this();
        std::uint64_t const generation = document_.generation_.load();
        platform::DispatchQueue::Main()->Async([weak, generation, deleted] {
            std::shared_ptr<PlxDocument> document = weak.lock();
            if (document && document->generation_.load() == generation)
                document->WillDelete(deleted);
        });
    }

private:
    PlxDocument& document_;
};

PlxDocument::PlxDocument(DocumentServices services)
    : queue_(PlxAgentQueue::SharedQueue()),
      agentQueue_(MakeOperationQueue("Agent Operations", queue_)),
      edictQueue_(MakeOperationQueue("Edict Operations", queue_)),
      viewManagerMaker_(std::move(services.viewManager)),
      readingProgress_(std::move(services.readingProgress)),
      recyclingPool_(services.recyclingPool ? services.recyclingPool() : nullptr),
      windowValet_(std::make_unique<PlxDocumentWindowValet>()),
      deletions_(std::make_unique<DeletionListener>(*this)) {}

std::shared_ptr<PlxDocument> PlxDocument::Create(DocumentServices services) {
    // The teardown talks to windows and timers, which live on the main thread: when the last
    // reference goes on another thread (a worker's passing hold), the object is handed to the
    // main queue to be destroyed there. Weak references expire at once either way.
    std::shared_ptr<PlxDocument> document(
        new PlxDocument(std::move(services)), [](PlxDocument* document) {
            if (platform::IsMainThread())
                delete document;
            else
                platform::DispatchQueue::Main()->Async([document] { delete document; });
        });
    document->updates_ = std::make_unique<PlxDocumentUpdates>(document);
    return document;
}

std::shared_ptr<PlxDocument> PlxDocument::Create(std::unique_ptr<Hypertext> hypertext,
                                                 DocumentServices services) {
    std::shared_ptr<PlxDocument> document = Create(std::move(services));
    document->SetHypertext(std::move(hypertext));
    return document;
}

PlxDocument::~PlxDocument() {
    // Create's deleter brings the last reference here: the pool's views and the windows are the
    // main thread's.
    platform::AssertMainThread();
    closing_ = true;
    // The settings window edits the preferences that go with the document.
    if (viewManager_) viewManager_->CloseSettings();
    if (updates_) updates_->WillClose();
    if (willClose_) willClose_(*this);
    Hypertext* const hypertext = GetHypertext();
    if (hypertext) ChangeFacade(hypertext).HoldChanges(kClosedHoldCount);
    SuspendAgents();
    dispatchers_.Cancel();
    StopAutosaving();
    // Waiting operations are dropped; the destructors wait for one that has begun.
    for (auto* operations : {&edictQueue_, &agentQueue_}) {
        (*operations)->SetSuspended(true);
        (*operations)->CancelAll();
        operations->reset();
    }
    queue_.reset();
    // Undo entries hold notes: they go before the notes do.
    undoManager_.RemoveAllActions();
    if (undoClearer_) undoClearer_();
    if (windowController_) {
        platform::AssertMainThread();
        windowController_->Closing();
    }
    windowController_ = nullptr;
    windows_.clear();
    // The windows have recycled their views: the pooled ones close before their notes go.
    if (recyclingPool_) {
        recyclingPool_->Drain();
        recyclingPool_.reset();
    }
    if (!owned_) return;
    hypertext_ = nullptr;
    HypertextFacade(owned_.get()).RemoveView(deletions_.get());
    if (auto closed = TrustHooksNow().closed) closed(owned_.get());
    owned_->SetDocument(nullptr);
    // Blocks already queued on the main queue may still reach the hypertext: it goes after them.
    std::shared_ptr<Hypertext> last(owned_.release());
    platform::DispatchQueue::Main()->After(platform::Clock::Interval(kHypertextDeleteDelay),
                                           [last]() mutable {
                                               last->StopWork();
                                               last.reset();
                                           });
}

void PlxDocument::InitializeHypertext() {
    platform::AssertMainThread();
    if (Prefs* global = Prefs::Get()) global->FromPreferencesFile();
    if (GetHypertext()) return;
    SetHypertext(std::make_unique<Qelvo>());
    if (auto created = TrustHooksNow().created) created(GetHypertext());
}

void PlxDocument::AdoptNewHypertext(std::unique_ptr<Hypertext> hypertext) {
    platform::AssertMainThread();
    if (!hypertext) return;
    SetHypertext(std::move(hypertext));
    if (auto created = TrustHooksNow().created) created(GetHypertext());
}

void PlxDocument::SetHypertext(std::unique_ptr<Hypertext> hypertext) {
    platform::AssertMainThread();
    if (hypertext && hypertext.get() == owned_.get()) {
        hypertext.release();  // already ours
        return;
    }
    // The new hypertext reports its errors and deletions from the start.
    if (hypertext) {
        if (!errorObserver_.expired()) hypertext->ErrorList()->SetController(errorObserver_);
        HypertextFacade(hypertext.get()).AddView(deletions_.get());
    }
    // The new hypertext is published first: work that starts from now on finds it (or finds its
    // generation gone). Then the shared queue is drained, so work that began with the old one
    // has finished before the old one goes.
    std::unique_ptr<Hypertext> old = std::move(owned_);
    owned_ = std::move(hypertext);
    hypertext_ = owned_.get();
    ++generation_;
    if (owned_) owned_->SetDocument(shared_from_this());
    if (!old) return;
    platform::AssertMainThread();
    HypertextFacade(old.get()).RemoveView(deletions_.get());
    // The list shown is another one now.
    if (std::shared_ptr<ErrorListObserver> observer = errorObserver_.lock()) observer->Update();
    StopWorkOnHypertext();
    if (auto closed = TrustHooksNow().closed) closed(old.get());
    old->SetDocument(nullptr);
    old->StopWork();
    old.reset();
}

void PlxDocument::SetErrorListObserver(std::weak_ptr<ErrorListObserver> observer) {
    platform::AssertMainThread();
    errorObserver_ = std::move(observer);
    if (Hypertext* hypertext = GetHypertext())
        hypertext->ErrorList()->SetController(errorObserver_);
}

void PlxDocument::StopWorkOnHypertext() {
    if (edictQueue_) edictQueue_->CancelAll();
    // Every block already on the shared queue, of any document, has run when this returns.
    if (queue_) queue_->Sync([] {});
}

// --- Types ---

bool PlxDocument::IsOwnType(std::string const& type) {
    return type == kDocumentType || type == kDocumentUTI;
}

void PlxDocument::RegisterTypes(platform::DocumentController& controller) {
    platform::AssertMainThread();
    controller.AddType({kDocumentType, {kExtension}, &PlxDocument::CouldBeXML});
    for (Importer const& importer : Importers())
        controller.AddType({importer.type, importer.extensions, {}});
}

void PlxDocument::AddImporter(Importer importer) {
    platform::AssertMainThread();
    std::vector<Importer>& importers = Importers();
    auto same = std::find_if(importers.begin(), importers.end(),
                             [&](Importer const& each) { return each.type == importer.type; });
    if (same != importers.end())
        *same = std::move(importer);
    else
        importers.push_back(std::move(importer));
}

bool PlxDocument::CouldBeXML(std::string const& bytes) {
    if (bytes.empty() || !utf8::IsValid(bytes)) return false;
    std::size_t const at = bytes.find("<plenthorn");
    if (at == std::string::npos) return false;
    // The index counts characters as UTF-16 does.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < at; ++i) {
        unsigned char const c = static_cast<unsigned char>(bytes[i]);
        if ((c & 0xC0) != 0x80) characters += c >= 0xF0 ? 2 : 1;
    }
    return characters <= 1024;
}

void PlxDocument::SetFileSavedHook(FileSavedHook hook) {
    platform::MutexLock hold(gHookMutex);
    gFileSavedHook = std::move(hook);
}

void PlxDocument::SetTrustHooks(TrustHooks hooks) {
    platform::MutexLock hold(gHookMutex);
    gTrustHooks = std::move(hooks);
}

// --- Reading ---

bool PlxDocument::ReadFromFile(std::string const& path, std::string const& type,
                               std::string* error) {
    if (Importer const* importer = ImporterFor(type)) return ImportFromFile(path, *importer, error);
    // The document's own file names it; the file read may be a recovery copy of it. An untitled
    // recovery copy keeps the name its root has.
    std::string const file = FilePath();
    std::string const oldName = Docname();
    if (!file.empty()) SetDocname(WithoutExtension(LastComponent(file)));
    if (IsOwnType(type)) {
        if (platform::Document::ReadFromFile(path, type, error)) {
            if (auto opened = TrustHooksNow().opened)
                opened(GetHypertext(), file.empty() ? path : file);
            return true;
        }
        SetDocname(oldName);
        return false;
    }
    // A type this program does not read opens empty and untitled, so that no save or autosave
    // writes over the file it came from.
    platform::AssertMainThread();
    Suspension suspended(*this);
    SetHypertext(std::make_unique<Qelvo>());
    if (auto created = TrustHooksNow().created) created(GetHypertext());
    SetFilePath({});
    SetFileType(kDocumentType);
    GetHypertext()->StartupScan();
    if (DocumentWindow* window = windowController_) window->SetParent(GetHypertext()->Root());
    SetModified(false);
    HoldUntilWindowLoads();
    return true;
}

bool PlxDocument::ImportFromFile(std::string const& path, Importer const& importer,
                                 std::string* error) {
    platform::AssertMainThread();
    std::string const name = LastComponent(path);
    // Read aside: a file that cannot be read leaves the document as it was.
    auto read = std::make_unique<Qelvo>();
    read->StartupScan();
    bool imported = false;
    std::string message;
    {
        ModelHold hold(read->Lock());
        StChanges batch(read.get());
        NodeName(read->Root()).SetName(WithoutExtension(name));
        imported = importer.read(path, *read, message);
    }
    if (!imported) {
        if (error)
            *error = platform::MessageName::Quoted(name) + " could not be imported. " + message;
        return false;
    }
    Suspension suspended(*this);
    if (DocumentWindow* window = windowController_) window->ResetLayout();
    SetDocname(WithoutExtension(name));
    SetHypertext(std::move(read));
    SetFilePath({});
    SetFileType(kDocumentType);
    importedFrom_ = path;
    // The trust gate judges it by the file it came from.
    if (auto opened = TrustHooksNow().opened) opened(GetHypertext(), path);
    InitializeAgents();
    HoldUntilWindowLoads();
    if (DocumentWindow* window = windowController_) window->SetParent(GetHypertext()->Root());
    SetModified(false);
    return true;
}

bool PlxDocument::ReadFromData(std::string const& bytes, std::string const&, std::string* error) {
    platform::AssertMainThread();
    Suspension suspended(*this);
    std::string message;
    std::vector<std::string> warnings;
    // Read aside: the document keeps what it has unless the whole file was read.
    std::unique_ptr<Qelvo> read = QelvoReader::ReadDocument(
        bytes, &message, &warnings, readingProgress_ ? readingProgress_() : nullptr);
    if (!read) {
        if (error) *error = message;
        return false;
    }
    if (DocumentWindow* window = windowController_) window->ResetLayout();
    SetHypertext(std::move(read));
    Hypertext* const hypertext = GetHypertext();
    std::string const name = Docname();
    {
        ModelHold hold(hypertext->Lock());
        StChanges batch(hypertext);
        if (!name.empty()) NodeName(hypertext->Root()).SetName(name);
        hypertext->StartupScan();
    }
    // What the reader skipped or changed shows in the window; the file stays as it is until
    // the user saves.
    if (!warnings.empty()) {
        // The first few kinds, each once: a file may repeat one a thousand times.
        constexpr int kShown = 5;
        std::string what;
        int shown = 0;
        int more = 0;
        for (std::string const& warning : warnings) {
            if (what.find(warning) != std::string::npos) continue;
            if (shown == kShown) {
                ++more;
                continue;
            }
            ++shown;
            what += warning + (warning.ends_with('.') ? " " : ". ");
        }
        if (more > 0) what += "And " + std::to_string(more) + " more. ";
        hypertext->ErrorList()->Add(PlxError::ReadChanged(what));
    }
    InitializeAgents();
    HoldUntilWindowLoads();
    if (DocumentWindow* window = windowController_) window->SetParent(hypertext->Root());
    return true;
}

// --- Saving ---

bool PlxDocument::DataOfType(std::string const& type, std::string& bytes, std::string* error) {
    platform::AssertMainThread();
    Hypertext* const hypertext = GetHypertext();
    if (type == kQuarnewellType) {
        if (!hypertext || hypertext->QuarnewellData().empty()) {
            if (error)
                *error = "It holds no data of the type “" + std::string(kQuarnewellType) + "”.";
            return false;
        }
        bytes = hypertext->QuarnewellData();
        SetModified(false);
        return true;
    }
    if (!hypertext) {
        if (error) *error = "It has no notes yet.";
        return false;
    }
    if (DocumentInspector* inspector = DocumentInspector::Shared())
        inspector->PrepareToSave(hypertext);
    bytes.clear();
    DocumentBytes sink(bytes, dataLimit_);
    bool written = false;
    {
        StChanges batch(hypertext);
        Suspension suspended(*this);
        // The writer speaks to a string stream; the text goes through our buffer instead of its
        // own, straight into `bytes`, and a failure to grow shows in the stream's state.
        std::ostringstream stream;
        stream.std::basic_ios<char>::rdbuf(&sink);
        for (DocumentWindow* window : windows_)
            if (window) window->RecordShownPlaces();
        UseWindowRecords(hypertext);
        QelvoWriter writer(hypertext);
        writer.Write(stream);
        DropWindowRecords(hypertext);
        stream.flush();
        written = stream.good() && !sink.Failed();
    }
    if (!written) {
        // Only part of the document was made: none of it may replace a whole file.
        if (error)
            *error = "Only the first " + std::to_string(bytes.size()) +
                     " bytes of it could be made (there was not memory enough); the file on the "
                     "disk was left as it was.";
        bytes.clear();
        bytes.shrink_to_fit();
        return false;
    }
    return true;
}

void PlxDocument::DidSave(platform::SaveKind kind, std::string const& oldPath,
                          std::string const& newPath) {
    autosaveFailureShown_ = false;
    if (kind == platform::SaveKind::Autosave) return;
    // An imported document is not one made here: its first save comes from the file it was
    // imported from, never from no file.
    std::string const from = oldPath.empty() ? importedFrom_ : oldPath;
    importedFrom_.clear();
    if (auto saved = TrustHooksNow().saved) saved(GetHypertext(), from, newPath);
    MarkAllWindowsAsClean();
    FileSavedHook hook;
    {
        platform::MutexLock hold(gHookMutex);
        hook = gFileSavedHook;
    }
    if (hook) hook(from, newPath);
}

// --- The name and the edited state ---

std::string PlxDocument::Docname() const {
    platform::MutexLock hold(nameMutex_);
    return docname_;
}

void PlxDocument::SetDocname(std::string name) {
    platform::MutexLock hold(nameMutex_);
    docname_ = std::move(name);
}

void PlxDocument::SetDisplayName(std::string name) {
    platform::Document::SetDisplayName(std::move(name));
    UpdateDocumentName();
}

void PlxDocument::UpdateDocumentName() {
    Hypertext* const hypertext = GetHypertext();
    if (!hypertext) return;
    std::string const name = WithoutExtension(DisplayName());
    if (HypertextFacade(hypertext).Invalid()) return;
    ModelHold hold(hypertext->Lock());
    NodeName root(hypertext->Root());
    if (root.Name() == name) return;
    root.SetName(name);
    SetDocname(name);
    if (windowController_) {
        platform::AssertMainThread();
        windowController_->UpdateTabs();
    }
}

bool PlxDocument::IsDocumentEdited() const {
    if (closing_) return false;
    // A document that holds only its root note has nothing to lose.
    if (Hypertext* hypertext = GetHypertext();
        hypertext && HypertextFacade(hypertext).CellCount() < 2)
        return false;
    return platform::Document::IsDocumentEdited();
}

bool PlxDocument::HasUnautosavedChanges() const {
    return !closing_ && platform::Document::HasUnautosavedChanges();
}

void PlxDocument::SetModified(bool flag) {
    // A change of the notes made on the main thread is the user's (a command, a gesture, an undo
    // or redo) and counts, unless the document is being read, restored or written. The worker's
    // (agents, rules, edicts) is the program's own and counts for nothing. Either way the
    // windows show the one edited state.
    if (flag && platform::IsMainThread() && !closing_ && CountsChanges()) {
        UpdateChangeCount(platform::ChangeKind::Done);
        return;
    }
    if (updates_) updates_->SetModified(!closing_ && platform::Document::IsDocumentEdited());
}

void PlxDocument::EditedStateMayHaveChanged() {
    if (!platform::IsMainThread()) {
        if (updates_) updates_->SetModified(!closing_ && platform::Document::IsDocumentEdited());
        return;
    }
    bool const edited = IsDocumentEdited();
    UpdateEditedMarks();
    if (updates_) updates_->SetModified(edited);
}

void PlxDocument::MarkAllWindowsAsClean() {
    if (updates_) updates_->MarkAllWindowsAsClean();
}

// --- Queues ---

std::shared_ptr<platform::DispatchQueue> PlxDocument::SharedWorkQueue() {
    return PlxAgentQueue::SharedQueue();
}

std::shared_ptr<platform::DispatchQueue> PlxDocument::WorkQueue() const {
    return closing_ ? nullptr : queue_;
}

platform::OperationQueue* PlxDocument::AgentQueue() const { return agentQueue_.get(); }

platform::OperationQueue* PlxDocument::EdictQueue() const { return edictQueue_.get(); }

bool PlxDocument::IsRunnable() const { return GetHypertext() && queue_; }

// --- Entry points ---

void PlxDocument::Dispatch(std::function<void()> block) {
    if (!agentQueue_ || !block) return;
    // The block holds the document while it runs; one whose document has gone does nothing. (A
    // strong hold while waiting would keep a document that is dropped with work waiting on its
    // suspended queue alive for good.)
    agentQueue_->AddBlock([weak = weak_from_this(), block = std::move(block)] {
        if (std::shared_ptr<PlxDocument> self = weak.lock()) block();
    });
}

void PlxDocument::DispatchUnlessWaiting(std::atomic<bool>& waiting, std::function<void()> block) {
    if (!agentQueue_ || !block || waiting.exchange(true)) return;
    Dispatch([&waiting, block = std::move(block)] {
        waiting = false;
        block();
    });
}

void PlxDocument::UpdateAgents() {
    Hypertext* const hypertext = GetHypertext();
    if (!hypertext) return;
    if (!HypertextFacade(hypertext).AutomaticAgentUpdates()) {
        hypertext->ManualUpdateNotification();
        return;
    }
    Dispatch([this] {
        if (Hypertext* current = GetHypertext()) {
            current->DoUpdateAgents(false);
            current->DidUpdateAgents();
        }
    });
}

void PlxDocument::UpdateRules() {
    // No backlog behind a slow rule: a tick while the last one still waits adds nothing.
    DispatchUnlessWaiting(ruleBlockWaiting_, [this] {
        if (Hypertext* current = GetHypertext()) {
            current->UpdateSomeRules();
            current->DidUpdateAgents();
        }
    });
}

void PlxDocument::CheckErrors() {
    DispatchUnlessWaiting(errorBlockWaiting_, [this] {
        if (Hypertext* current = GetHypertext()) current->PeriodicScan();
    });
}

void PlxDocument::InitializeAgents() {
    Dispatch([this] {
        if (Hypertext* current = GetHypertext()) {
            StIgnoreChanges quiet(current);
            current->DoUpdateAgents(true);
            current->DidUpdateAgents();
        }
    });
}

void PlxDocument::UpdateAgent(Node* agent) { DispatchForNote(agent, &Hypertext::DoUpdateAgent); }

void PlxDocument::UpdateRule(Node* note) { DispatchForNote(note, &Hypertext::DoUpdateRule); }

void PlxDocument::DispatchForNote(Node* note, void (Hypertext::*work)(Node*)) {
    if (!note) return;
    // The block finds the note again by its ID: a note deleted meanwhile, or a hypertext replaced
    // by a read, is never touched.
    uint32_t const id = note->GetQuarnewellID();
    std::uint64_t const generation = generation_;
    Dispatch([this, id, generation, work] {
        Hypertext* current = GetHypertext();
        if (!current || generation_ != generation) return;
        ModelHold hold(current->Lock());
        if (Node* found = current->FindNode(id)) {
            (current->*work)(found);
            current->DidUpdateAgents();
        }
    });
}

void PlxDocument::UpdateAgentsNow() {
    if (!GetHypertext() || !queue_) return;
    // Straight onto the shared queue, so it runs while the agent operations are suspended; it
    // acts only on the hypertext held when it was asked for.
    std::weak_ptr<PlxDocument> weak = weak_from_this();
    std::uint64_t const generation = generation_;
    queue_->Async([weak, generation] {
        std::shared_ptr<PlxDocument> self = weak.lock();
        if (!self || self->closing_ || self->generation_ != generation) return;
        if (Hypertext* current = self->GetHypertext()) current->UpdateAgentsNow();
    });
}

void PlxDocument::UpdateEdicts() {
    platform::AssertMainThread();
    Hypertext* const hypertext = GetHypertext();
    if (!hypertext || !edictQueue_) return;
    HypertextFacade facade(hypertext);
    facade.WillUpdateEdicts();
    std::weak_ptr<PlxDocument> weak = weak_from_this();
    std::uint64_t const generation = generation_;
    ModelHold hold(hypertext->Lock());
    facade.Apply([&](Node* note) {
        if (!NodeActions(note).HasEdict()) return;
        uint32_t const id = note->GetQuarnewellID();
        // The operation finds its note again when it runs: a note deleted meanwhile, or a
        // hypertext replaced by a read, is never touched.
        edictQueue_->AddBlock(
            [weak, generation, id] {
                std::shared_ptr<PlxDocument> self = weak.lock();
                if (!self || self->closing_ || self->generation_ != generation) return;
                Hypertext* current = self->GetHypertext();
                if (!current) return;
                ModelHold hold(current->Lock());
                if (Node* found = current->FindNode(id)) NodeActions(found).PerformEdict();
            },
            platform::OperationPriority::Low);
    });
}

void PlxDocument::ToggleAgentUpdates() {
    platform::AssertMainThread();
    Hypertext* const hypertext = GetHypertext();
    if (!hypertext) return;
    NodeSettings settings(hypertext);
    bool const automatic = settings.AutomaticAgentUpdates() != 0;
    hypertext->EnableAgents(!automatic);
    settings.AutomaticAgentUpdates(automatic ? 0 : 1);
}

// --- Suspension ---

void PlxDocument::SuspendAgents() {
    platform::MutexLock hold(suspendMutex_);
    if (suspendCount_++ > 0) return;
    if (agentQueue_) agentQueue_->SetSuspended(true);
    dispatchers_.Suspend();
}

void PlxDocument::ResumeAgents() {
    platform::MutexLock hold(suspendMutex_);
    if (suspendCount_ == 0) {
        platform::Log::Write(platform::Log::Level::Warning,
                             "PlxDocument: agents resumed more often than suspended");
        return;
    }
    if (--suspendCount_ > 0) return;
    dispatchers_.Resume();
    if (agentQueue_) agentQueue_->SetSuspended(false);
}

bool PlxDocument::AgentsAreSuspended() const { return dispatchers_.AgentDispatcherSuspended(); }

int PlxDocument::SuspendCount() const {
    platform::MutexLock hold(suspendMutex_);
    return suspendCount_;
}

void PlxDocument::WillWrite() {
    if (platform::IsMainThread()) SuspendAgents();
}

void PlxDocument::DidWrite() {
    if (platform::IsMainThread()) ResumeAgents();
}

// --- Windows ---

void PlxDocument::AddWindowController(DocumentWindow* window) {
    platform::AssertMainThread();
    if (!window || std::find(windows_.begin(), windows_.end(), window) != windows_.end()) return;
    windows_.push_back(window);
    if (!windowController_) windowController_ = window;
}

double PlxDocument::AutosaveInterval() {
    // A test or a special set-up may make it shorter (or longer): whole or decimal seconds.
    if (char const* text = std::getenv("PLENTHORN_AUTOSAVE_SECONDS")) {
        double seconds = 0;
        std::string_view const given(text);
        auto [end, failure] = std::from_chars(given.data(), given.data() + given.size(), seconds);
        if (failure == std::errc() && end == given.data() + given.size() && seconds > 0 &&
            std::isfinite(seconds))
            return seconds;
    }
    return kAutosaveInterval;
}

void PlxDocument::WindowDidLoad() {
    platform::AssertMainThread();
    AdoptInspector();
    StartDispatchers();
    UpdateEdicts();
    if (!IsAutosaving()) StartAutosaving(platform::Clock::Interval(AutosaveInterval()));
}

void PlxDocument::DidFailToAutosave(std::string const& error) {
    platform::Document::DidFailToAutosave(error);
    // Shown as a failed save is, once until an autosave succeeds again: every interval would
    // bury the window in the same message.
    if (autosaveFailureShown_) return;
    autosaveFailureShown_ = true;
    if (DocumentWindow* window = windowController_)
        window->ShowSaveFailure("The document’s changes could not be kept in a recovery copy. " +
                                error);
}

void PlxDocument::StartDispatchers() {
    platform::AssertMainThread();
    std::weak_ptr<PlxDocument> weak = weak_from_this();
    platform::DispatchQueue::Main()->Async([weak] {
        if (std::shared_ptr<PlxDocument> self = weak.lock()) self->SetupDispatchers();
    });
    windowLoaded_ = true;
    if (windowHold_) {
        windowHold_ = false;
        ResumeAgents();
    }
}

void PlxDocument::SetupDispatchers() {
    platform::AssertMainThread();
    if (closing_) return;
    // The timers belong to dispatchers_, a member: they go before the object does.
    PlxDispatcherList::Target target;
    target.isRunnable = [this] { return IsRunnable(); };
    target.agents = [this] { UpdateAgents(); };
    target.rules = [this] { UpdateRules(); };
    target.edicts = [this] { UpdateEdicts(); };
    target.errors = [this] { CheckErrors(); };
    // A sync step is not queued while the last one still waits.
    target.dispatch = [this](std::function<void()> block) {
        DispatchUnlessWaiting(syncBlockWaiting_, std::move(block));
    };
    target.hypertext = [this] { return GetHypertext(); };
    dispatchers_.ForDocument(std::move(target));
}

// --- Closing ---

bool PlxDocument::NoDocumentsAreOpen() {
    platform::DocumentController* controller = platform::DocumentController::Shared();
    return !controller || controller->Documents().size() < 2;
}

void PlxDocument::HoldUntilWindowLoads() {
    // A document that has no window yet runs no agent work until its first window has loaded.
    if (windowLoaded_ || windowHold_) return;
    windowHold_ = true;
    SuspendAgents();
}

void PlxDocument::TakeCloseHold() {
    if (closeHold_) return;
    closeHold_ = true;
    SuspendAgents();
}

void PlxDocument::ReleaseCloseHold() {
    if (!closeHold_) return;
    closeHold_ = false;
    ResumeAgents();
}

bool PlxDocument::CanCloseDocument(platform::DocumentQuestions* questions) {
    platform::AssertMainThread();
    bool const mayClose = CanClose(questions);
    dispatchers_.Cancel();
    windowValet_->CloseAll();
    if (!mayClose) RestartAfterCancelledClose();
    return mayClose;
}

void PlxDocument::RestartAfterCancelledClose() {
    if (closing_) return;
    // The layout captured for the close would otherwise be written in place of the live windows.
    if (Hypertext* hypertext = GetHypertext()) {
        ModelHold hold(hypertext->Lock());
        hypertext->WindowData(std::string());
    }
    ReleaseCloseHold();
    if (windowLoaded_ && !windows_.empty()) SetupDispatchers();
}

DocumentWindow* PlxDocument::ChooseWindowControllerAfterClosing(DocumentWindow* window) const {
    if (window != windowController_) return windowController_;
    for (DocumentWindow* other : windows_)
        if (other != window) return other;
    return nullptr;
}

void PlxDocument::Closing(DocumentWindow* window) {
    platform::AssertMainThread();
    if (Prefs* global = Prefs::Get()) global->ToPreferencesFile();
    if (window) window->WillClose();
    windowController_ = ChooseWindowControllerAfterClosing(window);
    UpdateStampMenu(nullptr);
    bool const lastWindow = std::none_of(windows_.begin(), windows_.end(),
                                         [window](DocumentWindow* w) { return w != window; });
    if (!lastWindow) return;
    if (NoDocumentsAreOpen())
        if (DocumentInspector* inspector = DocumentInspector::Shared()) inspector->PrepareToQuit();
    // The document's last main window: its work stops.
    if (Hypertext* hypertext = GetHypertext()) ChangeFacade(hypertext).WillClose();
    dispatchers_.Cancel();
    StopAutosaving();
    TakeCloseHold();
}

void PlxDocument::RemoveWindowController(DocumentWindow* window) {
    platform::AssertMainThread();
    if (window == windowController_) windowController_ = ChooseWindowControllerAfterClosing(window);
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
    if (viewManager_) viewManager_->Closing(window);
}

void PlxDocument::Closed() {
    if (windowController_) return;
    closing_ = true;
    if (updates_) updates_->WillClose();
    dispatchers_.Cancel();
    TakeCloseHold();
    if (Hypertext* hypertext = GetHypertext())
        ChangeFacade(hypertext).HoldChanges(kClosedHoldCount);
}

void PlxDocument::CloseDocument() {
    platform::AssertMainThread();
    TakeCloseHold();
    if (Hypertext* hypertext = GetHypertext()) {
        ModelHold hold(hypertext->Lock());
        hypertext->WindowData(QelvoWriter(hypertext).WindowData());
    }
    std::vector<DocumentWindow*> const windows = windows_;
    for (DocumentWindow* window : windows) window->PerformClose();
}

}  // namespace plx
