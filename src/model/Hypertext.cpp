#include "model/Hypertext.h"

#include <algorithm>

#include "action/AgentManager.h"
#include "action/PlxError.h"
#include "action/RuleManager.h"
#include "action/Stamp.h"
#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "attributes/Props.h"
#include "document/Colors.h"
#include "document/Config.h"
#include "document/MacroList.h"
#include "document/PlxDocument.h"
#include "document/Prefs.h"
#include "model/AliasNode.h"
#include "model/ChangeFacet.h"
#include "model/DocumentExporter.h"
#include "model/History.h"
#include "model/HypertextConstructionHelp.h"
#include "model/LinkManager.h"
#include "model/LinkTypes.h"
#include "model/Lynx.h"
#include "model/NodeIndex.h"
#include "model/QelvoSelectionPolicy.h"
#include "model/NoteDeletionHook.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/Operation.h"
#include "platform/core/OperationQueue.h"

namespace plx {

// The declarations come before the root, so that the root's first values find them.
Hypertext::Hypertext(bool propertiesLater) {
    MakeParts(true);
    if (!propertiesLater) InitializeProperties();
    MakeRoot();
}

Hypertext::Hypertext() {
    MakeParts(false);
    InitializeProperties();
    MakeRoot();
}

void Hypertext::MakeParts(bool sortOnMainQueue) {
    changes_ = std::make_shared<Change>();
    macros_ = std::make_shared<MacroList>(this);
    prefs_ = Prefs::Create(this);
    rules_ = std::make_shared<RuleManager>(this);
    agents_ = std::make_shared<AgentManager>();
    props_ = std::make_shared<Props>();
    colors_ = std::make_shared<Colors>();
    pool_ = std::make_unique<ValueRecyclingPool>();
    lynx_ = std::make_shared<Lynx>();
    constructionHelp_ = std::make_shared<HypertextConstructionHelp>(this);
    selection_ = std::make_shared<QelvoSelectionPolicy>(this);
    history_ = std::make_shared<History>(this);
    stamps_ = std::make_unique<StampList>();
    errors_ = std::make_shared<PlxErrorList>();
    // The translator keeps the table alive: the preferences may outlive it as parts go.
    std::shared_ptr<Colors> colors = colors_;
    prefs_->SetColorTranslator(
        [colors](std::string_view text) { return colors->TranslateColor(std::string(text)); });

    {
        platform::MutexLock hold(edictMutex_);
        lastEdictUpdate_ = STime::Now();
    }
    networkQueue_ = std::make_unique<platform::OperationQueue>("Network");
    networkQueue_->SetMaxConcurrent(5);
    sortQueue_ = std::make_unique<platform::OperationQueue>("Sort");
    sortQueue_->SetMaxConcurrent(1);
    if (sortOnMainQueue) sortQueue_->SetUnderlyingQueue(platform::DispatchQueue::Main());
    indexQueue_ = std::make_unique<platform::OperationQueue>("Index");
    indexQueue_->SetMaxConcurrent(1);
}

void Hypertext::SetStamps(StampList const* stamps) {
    if (stamps && stamps != stamps_.get()) *stamps_ = *stamps;
}

void Hypertext::MakeRoot() {
    Node::InstallDateAttributeReader();
    // Without the declarations yet (propertiesLater), the root's first values resolve to the
    // null attribute.
    root_ = Node::Create(this);
    constructionHelp_->RootMade();
}

void Hypertext::StopWork() {
    // From here no batch counts and no view hears of the notes going.
    changes_->WillClose();
    closing_ = true;
    index_->Cancel();
    // No queued work may reach a note once deleting begins; running work is waited for.
    for (auto* queue : {&sortQueue_, &networkQueue_, &indexQueue_}) {
        if (!*queue) continue;
        (*queue)->SetSuspended(true);
        (*queue)->CancelAll();
        queue->reset();
    }
}

Hypertext::~Hypertext() {
    StopWork();
    {
        ModelHold hold(lock_);
        // Prototype records point at links: forget them before the links go unannounced.
        std::vector<Node*> users;
        for (auto const& entry : prototypeUsers_) users.push_back(entry.second);
        for (Node* user : users) user->WillHavePrototype(nullptr);
        prototypeUsers_.clear();
        // Links go all at once before the notes they join.
        CloseLinks();
        // Hidden sons stay linked to their hidden father: delete from the top of each hidden
        // tree, each once (hidden notes are owned by this set, through raw pointers).
        while (!hidden_.empty()) {
            Node* top = *hidden_.begin();
            while (top->Father() && hidden_.count(top->Father())) top = top->Father();
            if (top->Father()) top->Unhook();
            hidden_.erase(top);
            delete top;
        }
        root_.reset();
        notes_.Clear();
        index_->Clear();
    }
    // The notes have given their values up: free them before the parts go.
    pool_->Drain();
    SetDocument(nullptr);
}

// --- Colorful ---

PColor Hypertext::TranslateColor(std::string const& name) const {
    return colors_->TranslateColor(name);
}

void Hypertext::SetDefaultValue(std::string const& attribute, std::string const& value) {
    AttributeInfo(this).SetDefault(attribute, value);
}

// --- Parts ---

bool Hypertext::IsValid() const { return !closing_ && !changes_->IsClosing() && root_ != nullptr; }

Config const* Hypertext::GetConfiguration() const { return &Config::Global(); }

Attribute* Hypertext::GetAttribute(std::string const& name) const {
    return props_->GetAttribute(name);
}

bool Hypertext::InhibitActions(bool inhibit) {
    bool const previous = context_->Inhibited();
    context_->Inhibited(inhibit);
    return previous;
}

// --- Making notes ---

Node* Hypertext::MakeNode(std::string const& name, Node* parent, Node* elder, double x, double y) {
    Node* note = Node::Create(name.c_str(), parent, elder, x, y, true);
    if (parent) parent->Changed(kChangedShape | kChangedChildren);
    return note;
}

std::unique_ptr<Node> Hypertext::MakeNode() { return Node::Create(this); }

void Hypertext::InitializeProperties() { constructionHelp_->InitializeProperties(props_.get()); }

void Hypertext::Copy(platform::PasteboardItem& item) const { constructionHelp_->Copy(item); }

void Hypertext::NewlyCreated(Node* note) {
    // The declarations' hooks read and write the note's own values.
    ModelHold hold(lock_);
    props_->NewlyCreated(note);
}

// --- The note register ---

void Hypertext::AddNode(Node* note) {
    if (!note || closing_) return;
    if (!index_->Add(note)) return;
    notes_.Add(note);
    // A copy, or a note from another document, may bring its own sort setting.
    Attribute const* sort = changes_ ? GetAttribute("Sort") : nullptr;
    if (sort) {
        ModelHold hold(lock_);
        if (note->DoGetImmediate(sort)) changes_->HoldsSortSetting(note, true);
    }
}

void Hypertext::Renamed(Node* note) { index_->Renamed(note); }

void Hypertext::RemoveNode(Node* note) {
    // While closing every note goes: the register is emptied at once afterwards.
    if (closing_) return;
    changes_->Remove(note);
    // The rule scan never goes on from a note that has left the document.
    rules_->Remove(note);
    if (!index_->Remove(note)) return;
    notes_.Remove(note);
}

void Hypertext::PrefetchRegister(Node const* note, uint32_t number) const {
    index_->Prefetch(note, number);
}

void Hypertext::ReserveNotes(std::size_t more) {
    notes_.Reserve(more);
    index_->Reserve(more);
}

void Hypertext::Renumbered(Node* note, uint32_t oldNumber) {
    // The index follows only a note it holds.
    if (closing_) return;
    index_->Renumbered(note, oldNumber);
}

bool Hypertext::HasNode(Node const* note) const { return index_->Has(note); }

void Hypertext::AboutToDelete(Node* note) { RunNoteDeletionHook(*this, note); }

void Hypertext::DidDelete(Node* note) {
    changes_->Remove(note);
    hidden_.erase(note);
    // Neither may keep a note that is going away.
    selection_->Forget(note);
    history_->Remove(note);
    auto users = prototypeUsers_.equal_range(note);
    std::vector<Node*> forget;
    for (auto it = users.first; it != users.second; ++it) forget.push_back(it->second);
    prototypeUsers_.erase(users.first, users.second);
    // Its links are still there until its end: each user chooses among the others.
    for (Node* user : forget) ChoosePrototypeLink(user, note);
    if (Node* prototype = note->CachedPrototypeNodeEvenHidden())
        PrototypeChanged(note, prototype, nullptr);
    auto places = placeUsers_.equal_range(note);
    std::vector<AliasNode*> aliases;
    for (auto it = places.first; it != places.second; ++it) aliases.push_back(it->second);
    placeUsers_.erase(places.first, places.second);
    for (AliasNode* alias : aliases) alias->PlaceDeleted(note);
}

void Hypertext::IsBeingHidden(Node* note, bool hiding) {
    if (closing_ || !note) return;
    // A hidden note is not there to be read, and a shown one starts a reading history afresh.
    history_->Remove(note);
    if (hiding) {
        // Hiding is how a user deletes a note; a new identity or a move is not.
        if (!hidden_.count(note)) AboutToDelete(note);
        hidden_.insert(note);
        changes_->Views().WillDelete(note);
    } else {
        hidden_.erase(note);
    }
}

Node* Hypertext::FindNode(uint32_t id) const { return index_->Find(id); }

void Hypertext::DidSetParent() { PrepareLynx(); }

void Hypertext::PrepareLynx() {
    if (lynx_) lynx_->Merge(this);
}

void Hypertext::PrototypeChanged(Node* note, Node* oldPrototype, Node* newPrototype) {
    PrototypeMarkChanged();
    if (oldPrototype) {
        auto users = prototypeUsers_.equal_range(oldPrototype);
        for (auto it = users.first; it != users.second; ++it) {
            if (it->second == note) {
                prototypeUsers_.erase(it);
                break;
            }
        }
    }
    if (newPrototype) prototypeUsers_.emplace(newPrototype, note);
}

void Hypertext::RememberPlace(AliasNode* alias, Node const* place) {
    if (alias && place) placeUsers_.emplace(place, alias);
}

void Hypertext::ForgetPlace(AliasNode* alias, Node const* place) {
    auto users = placeUsers_.equal_range(place);
    for (auto it = users.first; it != users.second; ++it) {
        if (it->second == alias) {
            placeUsers_.erase(it);
            return;
        }
    }
}

void Hypertext::UpdateOutlineOrder() {
    ModelHold hold(lock_);
    // Changes made from here on, by this walk's caller or later, ask for the next numbering.
    uint64_t const numbering = outlineChanges_.load(std::memory_order_acquire);
    long order = 0;
    for (Node* note = root_.get(); note; note = note->Next()) note->SetOutlineOrder(order++);
    outlineNumbered_.store(numbering, std::memory_order_release);
}

void Hypertext::KeepOutlineOrderCurrent() const {
    auto current = [this] {
        return outlineNumbered_.load(std::memory_order_acquire) ==
               outlineChanges_.load(std::memory_order_acquire);
    };
    if (current() || closing_) return;
    ModelHold hold(lock_);
    if (!current()) const_cast<Hypertext*>(this)->UpdateOutlineOrder();
}

Node* Hypertext::FirstNode() const { return root_ ? root_->Son() : nullptr; }

void Hypertext::ExchangeLinks(Link* a, Link* b) {
    if (closing_ || !Links()) return;
    Links()->Exchange(a, b);
}

// --- Edits and the document object ---

void Hypertext::SetModified(bool flag) {
    modified_ = flag;
    if (std::shared_ptr<PlxDocument> document = GetDocument()) document->SetModified(true);
}

bool Hypertext::WillUpdateEdicts() {
    platform::MutexLock hold(edictMutex_);
    lastEdictUpdate_ = STime::Now();
    return true;
}

STime Hypertext::LastEdictUpdate() const {
    platform::MutexLock hold(edictMutex_);
    return lastEdictUpdate_;
}

void Hypertext::SetDocument(std::shared_ptr<PlxDocument> const& document) {
    platform::MutexLock hold(documentMutex_);
    document_ = document;
}

std::shared_ptr<PlxDocument> Hypertext::GetDocument() const {
    platform::MutexLock hold(documentMutex_);
    return document_.lock();
}

// --- Queues ---

void Hypertext::NetworkTask(std::shared_ptr<platform::Operation> operation) {
    if (operation && networkQueue_) networkQueue_->Add(std::move(operation));
}

void Hypertext::IndexTask(std::shared_ptr<platform::Operation> operation) {
    if (!operation || !indexQueue_) return;
    platform::MutexLock hold(indexMutex_);
    // Only earlier indexing requests give way; look-ups and rebuilds on the queue stay.
    for (auto& earlier : indexTasks_)
        if (auto task = earlier.lock()) task->Cancel();
    indexTasks_.clear();
    indexTasks_.push_back(operation);
    indexQueue_->Add(std::move(operation));
}

bool Hypertext::HasNote(Linked const* end) const {
    auto const* note = dynamic_cast<Node const*>(end);
    return note && HasNode(note);
}

// --- Selection and reading history ---

bool Hypertext::HasRead(std::string const& name) const { return history_->HasRead(name); }

}  // namespace plx

namespace plx {

void Hypertext::SetExporter(std::shared_ptr<DocumentExporter> exporter) {
    platform::MutexLock guard(exporterMutex_);
    exporter_ = std::move(exporter);
}

std::shared_ptr<DocumentExporter> Hypertext::GetExporter() const {
    platform::MutexLock guard(exporterMutex_);
    return exporter_;
}

}  // namespace plx
