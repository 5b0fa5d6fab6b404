/*
 * Carries out the sync steps between the index entries of a SimpleNote client and the children of
 * the container note. Disposition compares an entry's number and the note's times with what was
 * recorded at the last exchange, and DoSynchronize then hides, downloads or uploads. Download,
 * Upload and CreateNote share one pattern: copy the note's state under the model lock, send the
 * request without it, then lock again, find the note by ID and store the answer. The recorded key,
 * counter and times are what the next run decides by, so they must be written together with the
 * text they describe.
 */
#include "import/SimplenoteImporter.h"

#include <cmath>
#include <optional>
#include <vector>

#include "document/Prefs.h"
#include "import/SimplenoteDeletions.h"
#include "model/HTPath.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeDeleter.h"
#include "model/NodeFacade.h"
#include "model/NodeMaker.h"
#include "model/NodeText.h"

namespace plx {

namespace {

constexpr char const* kSyncKey = "SimplenoteKey";
constexpr char const* kSyncModified = "SimplenoteModified";
constexpr char const* kSyncCounter = "SimplenoteSync";
constexpr char const* kSyncVersion = "SimplenoteVersion";
constexpr char const* kSyncTags = "SimplenoteTags";

// Converting NaN or infinity to an integer is undefined in C++, so both become 0. A fraction is
// cut off: 7.9 gives 7.
long WholeSyncNumber(double number) {
    return std::isfinite(number) ? static_cast<long>(number) : 0;
}

// What a step needs of a note, read under the lock, so that the request can go without it.
struct SyncNoteState {
    uint32_t id = 0;
    std::string name;
    std::string text;
    std::string tags;
    long version = 0;
};

SyncNoteState SyncStateOf(Node const* note) {
    NodeText const facade(note);
    return {note->GetQuarnewellID(), facade.Name(), facade.GetText(), facade.GetString(kSyncTags),
            facade.GetLong(kSyncVersion)};
}

// The note's own Modified follows the service's time, so that what the service just gave or
// took is not taken for a local change and sent back.
void MarkInStepWithService(Node* note) {
    NodeFacade facade(note);
    STime const recorded = facade.GetDate(kSyncModified);
    // A note with no recorded time keeps its own Modified.
    if (!recorded.IsNever()) facade.SetTime("Modified", recorded);
}

}  // namespace

// The account and tags are copied once, so a later change of the preferences needs a new importer.
// Without a document or preferences they stay empty.
SimplenoteImporter::SimplenoteImporter(Hypertext* document) : document_(document) {
    std::string email;
    std::string password;
    if (document_) {
        ModelHold hold(document_->Lock());
        if (Prefs const* prefs = document_->GetPreferences()) {
            email = prefs->fSimplenoteEmail;
            password = prefs->fSimplenotePassword;
            tagText_ = prefs->fSimplenoteTag;
        }
    }
    tags_ = SetList(tagText_);
    client_ = std::make_unique<SimpleNote>(std::move(email), std::move(password));
}

SimplenoteImporter::~SimplenoteImporter() = default;

void SimplenoteImporter::DeletionHook(Hypertext& document, Node* note) {
    Prefs const* prefs = document.GetPreferences();
    // Closing a document must not delete its notes on the service, so the hook stops before it
    // builds an importer.
    if (!prefs || !prefs->fCheckSimplenote || document.IsClosing()) return;
    SimplenoteImporter importer(&document);
    if (!importer.Imports(note)) return;
    // Delete reads the key, so it has to come before the key is cleared. Once the key is empty, a
    // second call for the same note queues nothing.
    importer.Delete(note);
    NodeFacade(note).SetString(kSyncKey, "");
}

void SimplenoteImporter::SetNetwork(std::shared_ptr<PlxInternet> network) {
    client_->SetNetwork(std::move(network));
}

bool SimplenoteImporter::Authorize() { return !client_->GetToken().empty(); }

bool SimplenoteImporter::GetIndex() {
    client_->GetIndex(SyncedTags());
    return true;
}

int32_t SimplenoteImporter::GetCount() const { return client_->GetCount(); }

bool SimplenoteImporter::Deleted(int32_t position) const { return client_->Deleted(position); }

// ID 0 stands for no note and is answered with null without a search.
Node* SimplenoteImporter::Find(uint32_t id) const {
    return id && document_ ? document_->FindNode(id) : nullptr;
}

Node* SimplenoteImporter::FindContainer() const {
    if (!document_ || !document_->GetRoot()) return nullptr;
    return HTPath::GetPlain(document_->GetRoot(), kContainerPath);
}

// Callers such as Download already hold the model lock when they get here, so the nested hold
// relies on a lock that the same thread may take again.
Node* SimplenoteImporter::Container() const {
    if (!document_ || !document_->GetRoot()) return nullptr;
    ModelHold hold(document_->Lock());
    if (Node* container = FindContainer()) return container;
    Node* root = document_->GetRoot();
    NodeFacade const rootFacade(root);
    Node* container = NodeMaker(document_).Make("Simplenote", root, rootFacade.YoungestSon());
    if (!container) return nullptr;
    NodeFacade facade(container);
    facade.SetDouble("Width", 5);
    facade.SetDouble("Height", 5);
    return container;
}

// Looks at direct children only and returns the first match. An alias is passed over even when its
// attribute matches.
Node* SimplenoteImporter::FindChildWith(Node* parent, std::string const& attribute,
                                        std::string const& value) const {
    if (!parent) return nullptr;
    for (Node* child = NodeFacade(parent).Son(); child; child = NodeFacade(child).Brother()) {
        NodeFacade const facade(child);
        if (!facade.IsAlias() && facade.GetString(attribute) == value) return child;
    }
    return nullptr;
}

Node* SimplenoteImporter::ExistingNoteFor(int32_t position) const {
    if (!document_) return nullptr;
    ModelHold hold(document_->Lock());
    std::string const key = client_->Key(position);
    // Children not yet sent have an empty key too. Without this test an entry with no key would
    // match the first of them and overwrite an unrelated new note.
    if (key.empty()) return nullptr;
    return FindChildWith(FindContainer(), kSyncKey, key);
}

// Positive means changed here: a note modified 100 seconds after its recorded time gives 100, one
// in step gives 0. The two special values fit the same test, since kNeverSynced is positive and
// leads to an upload, while kNoNote is negative and does not.
long long SimplenoteImporter::TimeDifference(int32_t position) const {
    if (!document_) return kNoNote;
    ModelHold hold(document_->Lock());
    Node* note = ExistingNoteFor(position);
    if (!note) return kNoNote;
    NodeFacade const facade(note);
    STime const recorded = facade.GetDate(kSyncModified);
    if (recorded.IsNever()) return kNeverSynced;
    return facade.GetDate("Modified") - recorded;
}

// The order of the tests sets the priority: deletion, then the service's change, then the local
// one. With a recorded counter of 3 and an entry at 5 the result is a download even if the note
// was edited here; with both at 5, a later Modified gives an upload. A missing note counts as 0,
// so an entry numbered 1 or more is downloaded.
SimplenoteImporter::Step SimplenoteImporter::Disposition(int32_t position) const {
    if (Deleted(position)) return Step::kDeleted;
    long recorded = 0;
    bool hasNote = false;
    if (document_) {
        ModelHold hold(document_->Lock());
        if (Node* note = ExistingNoteFor(position)) {
            hasNote = true;
            recorded = NodeFacade(note).GetLong(kSyncCounter);
        }
    }
    if (client_->Syncnum(position) > recorded) return Step::kDownload;
    if (!hasNote) return Step::kNothing;
    if (TimeDifference(position) > 0) return Step::kUpload;
    return Step::kNothing;
}

std::string SimplenoteImporter::Synchronize(int32_t position) {
    // The flag is down for the whole step, requests included, so a reader on another thread can
    // tell that a step is under way.
    IsFinished(false);
    std::string result = DoSynchronize(position);
    IsFinished(true);
    return result;
}

std::string SimplenoteImporter::DoSynchronize(int32_t position) {
    if (Deleted(position)) {
        if (!document_) return {};
        ModelHold hold(document_->Lock());
        if (Node* note = ExistingNoteFor(position)) {
            // Already gone from the service: the deletion hook has nothing to send.
            NodeFacade(note).SetString(kSyncKey, "");
            NodeDeleter(note).Hide(true);
        }
        return {};
    }
    switch (Disposition(position)) {
        case Step::kDownload: {
            Node* note = Download(position);
            if (!note) return {};
            ModelHold hold(document_->Lock());
            return NodeFacade(note).Name();
        }
        case Step::kUpload:
            return Upload(position);
        case Step::kNothing:
        case Step::kDeleted:
            break;
    }
    return {};
}

// Works in two locked stages around the fetch. The first makes the container if needed and copies
// the local note's state; the second applies the answer.
Node* SimplenoteImporter::Download(int32_t position) {
    if (!document_) return nullptr;
    uint32_t containerID = 0;
    std::optional<SyncNoteState> local;
    bool changedHere = false;
    {
        ModelHold hold(document_->Lock());
        Node* container = Container();
        if (!container) return nullptr;
        containerID = container->GetQuarnewellID();
        if (Node* note = ExistingNoteFor(position)) {
            local = SyncStateOf(note);
            // Measured now because FinishDownload later sets both times equal, which would hide
            // the local change.
            changedHere = TimeDifference(position) > 0;
        }
    }
    JsonToken const fetched = SimpleNote::ParseJson(client_->GetNote(client_->Key(position)));

    ModelHold hold(document_->Lock());
    Node* note = local ? Find(local->id) : nullptr;
    // A failed fetch leaves the text and counter as they were, so the entry's number is still the
    // higher one and a later run downloads it again.
    if (fetched.IsError() || !fetched.IsObject()) return note;
    Node* container = Find(containerID);
    if (!container) return nullptr;
    // The substitute serves only as a title; FinishDownload leaves the text alone when the answer
    // has no content.
    std::string const content =
        fetched.Has("content") ? fetched.Get("content").Value() : "untitled";
    std::string const title = MakeTitle(content);
    if (note) {
        if (changedHere) {
            // Both sides changed: the service's text wins the note, the local one lives on.
            NodeFacade const facade(note);
            // The copy goes half a unit to the right of the note: Xpos 2 and Width 3 give 5.5.
            double const x = facade.GetDouble("Xpos") + facade.GetDouble("Width") + 0.5;
            Node* copy = NodeMaker(document_).Make(local->name + kLocalCopySuffix, container, note,
                                                   x, facade.GetDouble("Ypos"));
            if (copy) {
                // The copy gets the text and tags saved before the request but no key, which is
                // what makes UploadNewNotesIn treat it as new.
                NodeText(copy).SetText(local->text);
                NodeFacade(copy).SetSet(kSyncTags, local->tags);
            }
        }
        NodeText(note).SetName(title);
        FinishDownload(note, position, fetched);
        return note;
    }
    NodeFacade const containerFacade(container);
    Node* last = containerFacade.YoungestSon();
    // A new note goes to the right of the last child, or to x = 0 in an empty container.
    double x = 0;
    if (last) {
        NodeFacade const lastFacade(last);
        x = lastFacade.GetDouble("Xpos") + lastFacade.GetDouble("Width") + 0.5;
    }
    note = NodeMaker(document_).Make(title, container, last, x, 1.0);
    FinishDownload(note, position, fetched);
    return note;
}

void SimplenoteImporter::FinishDownload(Node* note, int32_t position, JsonToken const& fetched) {
    if (!note) return;
    ModelHold hold(note->Lock());
    if (fetched.Has("content")) NodeText(note).SetText(fetched.Get("content").Value());
    NodeFacade facade(note);
    facade.SetString(kSyncKey, fetched.Get("key").Value());
    // This time comes from the index entry, whereas the key, counter and version come from the
    // fetched note.
    facade.SetTime(kSyncModified, client_->Modified(position));
    facade.SetLong(kSyncCounter, WholeSyncNumber(fetched.Get("syncnum").AsNumber()));
    facade.SetLong(kSyncVersion, WholeSyncNumber(fetched.Get("version").AsNumber()));
    SetTags(note, fetched.Get("tags"));
    // This has to stay last: it copies the time recorded above and overrides whatever the earlier
    // writes did to Modified.
    MarkInStepWithService(note);
}

void SimplenoteImporter::SetTags(Node* note, JsonToken const& tags) {
    if (!note) return;
    NodeFacade(note).SetSet(kSyncTags, tags.AsSet());
}

std::string SimplenoteImporter::Upload(int32_t position) {
    if (!document_) return {};
    SyncNoteState sent;
    std::string content;
    {
        ModelHold hold(document_->Lock());
        Node* note = ExistingNoteFor(position);
        if (!note) return {};
        sent = SyncStateOf(note);
        // A note without text is sent as its name, so that it does not arrive blank.
        content = sent.text.empty() ? sent.name : sent.text;
    }
    JsonToken const answer = client_->Upload(position, content, static_cast<uint32_t>(sent.version),
                                             SetList(sent.tags).ToJson());
    // On failure nothing is recorded, so Modified stays later than the recorded time and the
    // change still counts as unsent.
    if (answer.IsError() || !answer.IsObject()) return {};

    ModelHold hold(document_->Lock());
    Node* note = Find(sent.id);
    if (!note) return {};
    NodeFacade facade(note);
    // Storing the answer's counter keeps the next run from downloading this same upload: if the
    // answer says 8 and the index then lists 8, the entry is not newer.
    facade.SetLong(kSyncCounter, WholeSyncNumber(answer.Get("syncnum").AsNumber()));
    facade.SetLong(kSyncVersion, WholeSyncNumber(answer.Get("version").AsNumber()));
    double const modified = answer.Get("modifydate").AsNumber();
    // A zero time is taken as no time given, and the current time is recorded instead.
    facade.SetTime(kSyncModified, modified != 0 ? STime::FromUnixEpoch(modified) : STime::Now());
    // Edited again while the request was out: that change is still to be sent.
    if (NodeText(note).GetText() == sent.text) MarkInStepWithService(note);
    return facade.Name();
}

void SimplenoteImporter::UploadNewNotesIn(Node* container) {
    if (!document_ || !container) return;
    // IDs are gathered first because CreateNote lets the lock go during its request. Children may
    // be added, moved or deleted then, which would break a walk along the sibling chain.
    std::vector<uint32_t> fresh;
    {
        ModelHold hold(document_->Lock());
        if (!document_->HasNode(container)) return;
        for (Node* child = NodeFacade(container).Son(); child;
             child = NodeFacade(child).Brother()) {
            if (NodeFacade(child).GetString(kSyncKey).empty())
                fresh.push_back(child->GetQuarnewellID());
        }
    }
    for (uint32_t id : fresh) {
        Node* note = nullptr;
        {
            ModelHold hold(document_->Lock());
            note = Find(id);
        }
        if (note) CreateNote(note);
    }
}

void SimplenoteImporter::CreateNote(Node* note) {
    if (!document_ || !note) return;
    SyncNoteState sent;
    std::string content;
    {
        ModelHold hold(document_->Lock());
        // The lock was free between the caller's lookup and this point, so the pointer is checked
        // against the document before it is read.
        if (!document_->HasNode(note)) return;
        NodeFacade facade(note);
        // An untagged note takes the filter's tags; otherwise Imports would reject it whenever a
        // filter is set.
        if (facade.GetString(kSyncTags).empty()) facade.SetSet(kSyncTags, tagText_);
        sent = SyncStateOf(note);
        // The name becomes the first line, where MakeTitle finds it again on download: name "Plan"
        // with text "Buy milk" is sent as "Plan", a line break and "Buy milk".
        content = sent.name + "\n" + sent.text;
    }
    JsonToken const answer = client_->CreateNote(content, SetList(sent.tags).ToJson());
    // Without a usable answer the note keeps its empty key, so the next UploadNewNotesIn tries it
    // again.
    if (!answer.IsObject()) return;

    ModelHold hold(document_->Lock());
    note = Find(sent.id);
    if (!note) return;
    NodeFacade facade(note);
    if (answer.Has("modifydate"))
        facade.SetTime(kSyncModified, STime::FromUnixEpoch(answer.Get("modifydate").AsNumber()));
    // The service echoes what it was sent: only a text it changed replaces the note's own, which
    // would otherwise gain its name as a first line.
    if (answer.Has("content")) {
        std::string const echoed = answer.Get("content").Value();
        // Quoted sends '\r' as '\n', so an echo may differ from the content in that alone. Quoting
        // and parsing the content gives the text as the service received it, and an echo equal to
        // that counts as unchanged.
        if (echoed != content && echoed != SimpleNote::ParseJson(client_->Quoted(content)).Value())
            NodeText(note).SetText(echoed);
    }
    // From here on ExistingNoteFor can match the note to its index entry, and UploadNewNotesIn
    // skips it.
    facade.SetString(kSyncKey, answer.Get("key").Value());
    facade.SetLong(kSyncCounter, WholeSyncNumber(answer.Get("syncnum").AsNumber()));
    facade.SetLong(kSyncVersion, WholeSyncNumber(answer.Get("version").AsNumber()));
    facade.Set("KeyAttributes", kKeyAttributes);
    if (NodeText(note).GetText() == sent.text) MarkInStepWithService(note);
}

bool SimplenoteImporter::Imports(Node const* note) const {
    if (!note || !document_) return false;
    ModelHold hold(document_->Lock());
    NodeFacade const facade(note);
    Node* parent = facade.Father();
    if (!parent || parent != FindContainer()) return false;
    // An empty filter admits every child of the container. Otherwise one shared tag is enough:
    // with the filter "work", a note tagged "home" and "work" takes part.
    if (tags_.empty()) return true;
    return !SetList(facade.GetString(kSyncTags)).Intersection(tags_).empty();
}

void SimplenoteImporter::Delete(Node const* note) {
    if (!note || !document_) return;
    std::string key;
    {
        ModelHold hold(document_->Lock());
        key = NodeFacade(note).GetString(kSyncKey);
    }
    if (key.empty()) return;
    // The deletion carries its own copies of the account and key, so it needs neither the note nor
    // this importer afterwards.
    SimplenoteDeletions::Shared().Queue({client_->Email(), client_->Password(), key});
}

bool SimplenoteImporter::IndexLists(Node const* note) const {
    if (!note || !document_) return false;
    ModelHold hold(document_->Lock());
    return client_->IndexLists(NodeFacade(note).GetString(kSyncKey));
}

// Cuts at the first line break. A text without one is cut only if it is longer than 80 bytes, at
// the first period or, failing that, the first space. "Milk. Eggs" therefore stays whole, while a
// 100-byte line starting "Buy milk. Then" becomes "Buy milk".
std::string SimplenoteImporter::MakeTitle(std::string const& text) {
    std::size_t cut = text.find('\n');
    if (cut == std::string::npos) cut = text.find('\r');
    if (cut == std::string::npos && text.size() > 80) {
        cut = text.find('.');
        if (cut == std::string::npos) cut = text.find(' ');
    }
    if (cut == std::string::npos || cut == 0) return text;
    return text.substr(0, cut);
}

UnicodeString SimplenoteImporter::MakeTitle(UnicodeString const& text) {
    // The separators are ASCII and cannot occur inside a multi-byte UTF-8 character, so the cut
    // does not split one.
    return UnicodeString(MakeTitle(text.UTF8()));
}

}  // namespace plx
