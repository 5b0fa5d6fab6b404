#include "document/QelvoReader.h"

#include <algorithm>
#include <locale>
#include <optional>
#include <sstream>

#include "action/Stamp.h"
#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "attributes/AttributeType.h"
#include "attributes/DateValue.h"
#include "attributes/Value.h"
#include "document/Base64.h"
#include "document/CodeRefusals.h"
#include "document/Colors.h"
#include "document/HypertextChecker.h"
#include "document/MacroList.h"
#include "document/Prefs.h"
#include "document/Qelvo.h"
#include "foundation/STime.h"
#include "graphics/SRect.h"
#include "model/Content.h"
#include "model/Hypertext.h"
#include "model/HypertextConstructionHelp.h"
#include "model/HypertextSearch.h"
#include "model/LinkRecord.h"
#include "model/LinkTypes.h"
#include "model/Node.h"
#include "model/NodeIndexing.h"
#include "model/NodeMaker.h"
#include "model/NodePosition.h"
#include "model/StChanges.h"
#include "model/StIgnoreChanges.h"
#include "platform/core/Ascii.h"
#include "platform/core/MainQueue.h"

namespace plx {

// --- IndexedNodeVector ---

IndexedNodeVector::IndexedNodeVector(NodeVector const& notes) : notes_(&notes) { Index(); }

void IndexedNodeVector::Index() {
    index_.clear();
    index_.reserve(notes_->size());
    for (Node* note : *notes_)
        if (note) index_.emplace_back(note->GetID().GetID(), note);
    // Stable: notes of one number stay in the order given, as the first of them is found.
    std::stable_sort(index_.begin(), index_.end(),
                     [](auto const& a, auto const& b) { return a.first < b.first; });
}

std::pair<IndexedNodeVector::Entries::const_iterator, IndexedNodeVector::Entries::const_iterator>
IndexedNodeVector::Range(uint32_t id) const {
    return std::equal_range(index_.begin(), index_.end(), std::pair<uint32_t, Node*>(id, nullptr),
                            [](auto const& a, auto const& b) { return a.first < b.first; });
}

Node* IndexedNodeVector::Find(uint32_t id) const {
    auto [first, last] = Range(id);
    return first == last ? nullptr : first->second;
}

Node* IndexedNodeVector::Find(uint32_t id, std::string const& creator) const {
    auto [first, last] = Range(id);
    for (auto it = first; it != last; ++it)
        if (it->second->GetID().GetCreator() == creator) return it->second;
    return nullptr;
}

// --- The reader ---

QelvoReader::QelvoReader(Node* parent, Node* after, bool wholeDocument)
    : document_(parent ? parent->GetHypertext() : nullptr),
      parent_(parent),
      after_(after),
      wholeDocument_(wholeDocument),
      firstPending_(wholeDocument) {
    platform::AssertMainThread();
    if (document_) document_->Lock().AssertHeld("QelvoReader");
}

QelvoReader::~QelvoReader() {
    EndInhibition();
    Dispose();
}

std::unique_ptr<Qelvo> QelvoReader::ReadDocument(std::string const& text, std::string* message,
                                                 std::vector<std::string>* warnings,
                                                 Progress progress) {
    auto document = std::make_unique<Qelvo>();
    bool read = false;
    std::string error;
    {
        ModelHold hold(document->Lock());
        // One batch for the whole read: its notices go out once, when the document is complete.
        StChanges batch(document.get());
        QelvoReader reader(document->Root(), nullptr, true);
        if (progress)
            reader.SetProgress(std::move(progress));
        else
            reader.NoPlacard(true);
        read = reader.Parse(text);
        if (!read) error = reader.ErrorMessage();
        if (read && warnings) *warnings = reader.Warnings();
    }
    if (read) return document;
    if (message) *message = error.empty() ? "The document could not be read." : error;
    return nullptr;
}

NodeVector QelvoReader::ReadClipping(std::string const& text, Node* container, Node* after,
                                     std::string* message, Node** firstNode,
                                     CodeRefusals* refusals) {
    if (firstNode) *firstNode = nullptr;
    if (!container || !container->GetHypertext()) return {};
    ModelHold hold(container->Lock());
    QelvoReader reader(container, after, false);
    reader.NoPlacard(true);
    reader.SetRefusals(refusals);
    if (reader.Parse(text)) {
        if (firstNode) *firstNode = reader.FirstNode();
        return reader.GetNodeList();
    }
    // Nothing of a clipping that failed halfway stays in the container.
    for (Node* note : reader.GetNodeList())
        if (note && !note->IsHidden()) note->Hide(true);
    if (message) *message = reader.ErrorMessage();
    return {};
}

bool QelvoReader::CouldBeXML(SFile const& file) {
    QelvoReader probe(nullptr, nullptr, false);
    std::string name = probe.ProbeXML(file);
    return name == "plenthorn" || name == "qelvo";
}

bool QelvoReader::CouldBeXML(std::string const& unixPath) {
    QelvoReader probe(nullptr, nullptr, false);
    std::string name = probe.ProbeXML(unixPath);
    return name == "plenthorn" || name == "qelvo";
}

std::string QelvoReader::ErrorMessage() const {
    return message_.empty() ? XMLReader::ErrorMessage() : message_;
}

void QelvoReader::Fail(std::string_view text) {
    if (!failed_) message_ = text;
    failed_ = true;
}

// --- Values kept beside the tree ---

namespace {

// Whether the first `Count` bytes at `text` are the name's, byte by byte: a loop of known length
// that stops at the first byte that differs costs less than a call to compare for each of a
// file's elements, tags and attributes.
template <size_t Count, size_t N>
bool SameBytes(char const* text, char const (&name)[N]) {
    static_assert(Count <= N);
    for (size_t i = 0; i < Count; ++i)
        if (text[i] != name[i]) return false;
    return true;
}

// Whether a short name is the given one, byte by byte, as SameBytes does.
bool SameName(std::string const& name, std::string_view other) {
    if (name.size() != other.size()) return false;
    for (size_t i = 0; i < other.size(); ++i)
        if (name[i] != other[i]) return false;
    return true;
}

// Whether the parser's name is exactly the given one: its end is compared too.
template <size_t N>
bool Named(char const* text, char const (&name)[N]) {
    return SameBytes<N>(text, name);
}

// Whether the text opens with the name.
template <size_t N>
bool Opens(std::string_view text, char const (&name)[N]) {
    return text.size() >= N - 1 && SameBytes<N - 1>(text.data(), name);
}

// Whether the element named so makes a note, each name asked of `is`.
template <class Is>
bool NamesNote(Is const& is) {
    return is("item") || is("adornment") || is("agent");
}

}  // namespace

void QelvoReader::StartElement(const char* name, const char** attributes) {
    if (openValueOwner_) KeepAsElement();
    XMLItem* owner = CurrentItem();
    if (!owner || !Named(name, "attribute") || !IsItem(owner)) {
        if (NamesNote([name](auto const& kind) { return Named(name, kind); })) ++noteElements_;
        if (!streaming_) {
            XMLReader::StartElement(name, attributes);
            return;
        }
        std::string_view kind(name);
        if (size_t star = kind.rfind('*'); star != std::string_view::npos)
            kind = kind.substr(star + 1);
        StreamBefore(owner, kind);
        XMLReader::StartElement(name, attributes);
        if (CurrentItem() != owner) StreamStarted(CurrentItem());
        return;
    }
    // The last "name" wins, as it does in an element's attributes.
    std::string_view valueName;
    for (const char** pair = attributes; pair && pair[0]; pair += 2)
        if (Named(pair[0], "name")) valueName = pair[1] ? pair[1] : "";
    NoteValue value;
    value.name = InternValueName(valueName, lastValueName_);
    value.textAt = noteValueBytes_.size();
    noteValues_.push_back(value);
    openValueOwner_ = owner;
}

uint32_t QelvoReader::InternValueName(std::string_view name, uint32_t& last) {
    // Notes name their values in the same order, one note after another: mostly the name that
    // followed the last one the time before is the one (the first of a note follows the last of
    // the note before).
    uint32_t const guess = last == ValueName::kNone ? 0 : valueNames_[last].followedBy;
    uint32_t index = 0;
    if (guess < valueNames_.size() && SameName(valueNames_[guess].name, name)) {
        index = guess;
    } else if (auto const found = valueNameIndex_.find(name); found != valueNameIndex_.end()) {
        index = found->second;
    } else {
        index = uint32_t(valueNames_.size());
        ValueName& added = valueNames_.emplace_back();
        added.name = name;
        added.followedBy = index + 1;
        valueNameIndex_.emplace(std::string(name), index);
    }
    if (last != ValueName::kNone) valueNames_[last].followedBy = index;
    last = index;
    return index;
}

void QelvoReader::EndElement(const char* name) {
    if (!openValueOwner_) {
        XMLItem* element = CurrentItem();
        XMLReader::EndElement(name);
        if (streaming_ && element) StreamEnded(element);
        return;
    }
    // A value after its note was made (a file written elsewhere may put one after the note's
    // texts or notes) is set as it ends.
    if (streaming_ && !streamed_.empty() && streamed_.back().element == openValueOwner_ &&
        streamed_.back().state == Streamed::kMade) {
        NoteValue const value = noteValues_.back();
        SetNoteValue(streamed_.back().open.note, valueNames_[value.name], ValueTextOf(value));
        noteValues_.pop_back();
        noteValueBytes_.resize(value.textAt);
        openValueOwner_ = nullptr;
        return;
    }
    auto const index = uint32_t(noteValues_.size() - 1);
    // A note's values come one after another: most ends need no look-up.
    if (openValueOwner_ != lastValueOwner_) {
        lastValueRun_ = &noteValuesOf_[openValueOwner_];
        lastValueOwner_ = openValueOwner_;
    }
    NoteValueRun& run = *lastValueRun_;
    if (run.first == NoteValue::kNone)
        run.first = index;
    else
        noteValues_[run.last].next = index;
    run.last = index;
    openValueOwner_ = nullptr;
}

void QelvoReader::CharData(const char* bytes, int length) {
    if (!openValueOwner_) {
        XMLReader::CharData(bytes, length);
        return;
    }
    if (length <= 0) return;
    noteValueBytes_.append(bytes, size_t(length));
    noteValues_.back().textLength += size_t(length);
}

void QelvoReader::KeepAsElement() {
    // An element inside a value: the value becomes an element after all, holding what it has.
    NoteValue const value = noteValues_.back();
    std::string const valueName = valueNames_[value.name].name;
    std::string const text(ValueTextOf(value));
    noteValues_.pop_back();
    noteValueBytes_.resize(value.textAt);
    openValueOwner_ = nullptr;
    const char* attributes[] = {"name", valueName.c_str(), nullptr};
    XMLReader::StartElement("attribute", attributes);
    XMLReader::CharData(text.data(), int(text.size()));
}

void QelvoReader::Dispose() {
    ForgetReadState();
    XMLReader::Dispose();
}

void QelvoReader::ForgetReadState() {
    ForgetNoteValues();
    valueNames_.clear();
    valueNameIndex_.clear();
    lastValueName_ = ValueName::kNone;
    lastAttributeName_ = ValueName::kNone;
    openValueOwner_ = nullptr;
    noteElements_ = 0;
    streamed_.clear();
    rootChildPlace_ = -1;
    EndQuietRead();
}

void QelvoReader::BeginQuietRead() {
    streamQuiet_.emplace(document_);
    streamBatch_.emplace(document_);
    document_->BeingRead(true);
}

void QelvoReader::EndQuietRead() {
    // Cleared inside the scopes it stands for: the batch's close counts and dispatches as ever.
    if (streamBatch_ && document_) document_->BeingRead(false);
    streamBatch_.reset();
    streamQuiet_.reset();
}

void QelvoReader::ForgetNoteValues() {
    noteValues_.clear();
    noteValueBytes_.clear();
    noteValuesOf_.clear();
    lastValueOwner_ = nullptr;
    lastValueRun_ = nullptr;
}

Attribute const* QelvoReader::ValueAttribute(Node* note, ValueName& name) {
    if (name.attribute) return name.attribute;
    Attribute const* attribute = note->GetAttribute(name.name);
    // Only declarations are kept: a name unknown now may be declared later.
    if (attribute && attribute->IsValid()) name.attribute = attribute;
    return attribute;
}

ValueRef QelvoReader::ValueFor(ValueName& name, Attribute const* attribute, std::string_view text) {
    // Texts that differ mostly differ at their end ("note 41", "note 42"): the last byte is
    // compared before the rest.
    for (size_t i = 0; i < ValueName::kRecent; ++i) {
        std::string const& recent = name.recentTexts[i];
        if (name.recentValues[i] && recent.size() == text.size() &&
            (text.empty() || recent.back() == text.back()) && recent == text)
            return ValueRef::Share(name.recentValues[i].Get());
    }
    size_t const slot = name.nextRecent;
    name.nextRecent = (slot + 1) % ValueName::kRecent;
    name.recentTexts[slot].assign(text);
    name.recentValues[slot] = Value::Create(attribute->GetType(), name.recentTexts[slot]);
    return ValueRef::Share(name.recentValues[slot].Get());
}

template <class Apply>
void QelvoReader::ForEachNoteValue(XMLItem const* element, Apply const& apply) {
    auto run = noteValuesOf_.find(element);
    if (run == noteValuesOf_.end()) return;
    for (uint32_t i = run->second.first; i != NoteValue::kNone; i = noteValues_[i].next)
        apply(valueNames_[noteValues_[i].name], ValueTextOf(noteValues_[i]));
}

namespace {

// The elements of a text and the notes among them, counted cheaply before it is read, so that
// room for the notes is made once and a placard knows its range.
struct TagCount {
    size_t elements = 0;
    size_t notes = 0;
};
TagCount CountTags(std::string_view text) {
    TagCount count;
    for (size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        std::string_view const rest = text.substr(at + 1);
        if (rest.empty() || !ascii::IsAlpha(rest.front())) continue;
        ++count.elements;
        if (NamesNote([rest](auto const& kind) { return Opens(rest, kind); })) ++count.notes;
    }
    return count;
}

}  // namespace

bool QelvoReader::Parse(const char* bytes, size_t length) {
    // A whole document streams, its notes made as their elements end, with or without a placard.
    streaming_ = wholeDocument_ && document_ && parent_ && (noPlacard_ || progress_);
    sectionPlace_ = 0;
    if (streaming_) {
        TagCount const count = CountTags(std::string_view(bytes, length));
        document_->ReserveNotes(count.notes);
        CreateStreamedPlacard(int64_t(count.elements));
    }
    bool const read = XMLReader::Parse(bytes, length);
    // A read cut short leaves nothing open.
    streamed_.clear();
    EndQuietRead();
    if (streaming_) {
        // The placard goes with the read.
        placard_ = false;
        progress_ = nullptr;
    }
    return read;
}

bool QelvoReader::ReadVersion(XMLItem const* root) {
    version_ = root->GetLong("version");
    revision_ = root->GetLong("revision");
    if (version_ <= kNewestVersion) return true;
    Fail("This document was written by a newer version of Plenthorn (format " +
         std::to_string(version_) + ") and cannot be opened.");
    return false;
}

bool QelvoReader::Finish() {
    XMLItem* root = GetRoot();
    if (!root || !document_ || !parent_) return false;
    if (!streaming_) {
        if (!ReadVersion(root)) return false;
        Make(root);
    }
    if (failed_) return false;
    if (wholeDocument_)
        HypertextChecker(document_).Check();
    else
        HypertextChecker(document_).Check(notes_);
    return true;
}

namespace {

// The places of the section walk, in file order.
enum class Place {
    kAttrib,
    kColors,
    kMenu,
    kLinkTypes,
    kNotes,
    kLinks,
    kWindows,
    kMacros,
    kPreferences,
    kMoreWindows,
    kUtilityWindows,
    kTabs,
    kSearches,
    kEnd
};

bool Repeats(Place place) {
    return place == Place::kAttrib || place == Place::kMenu || place == Place::kLinkTypes ||
           place == Place::kNotes;
}

char const* NameOf(Place place) {
    switch (place) {
        case Place::kAttrib:
            return "attrib";
        case Place::kColors:
            return "colors";
        case Place::kMenu:
            return "menu";
        case Place::kLinkTypes:
            return "linkTypes";
        case Place::kNotes:
            return "";
        case Place::kLinks:
            return "links";
        case Place::kWindows:
        case Place::kMoreWindows:
            return "windows";
        case Place::kMacros:
            return "macros";
        case Place::kPreferences:
            return "preferences";
        case Place::kUtilityWindows:
            return "utilityWindows";
        case Place::kTabs:
            return "tabs";
        case Place::kSearches:
            return "searches";
        case Place::kEnd:
            return "";
    }
    return "";
}

}  // namespace

void QelvoReader::Make(XMLItem* root) {
    StIgnoreChanges quiet(document_);
    StChanges batch(document_);
    CreatePlacard(root);
    XMLItem const* e = root->Son();
    while (e && !failed_) {
        int const place = SectionOf(e);
        if (place == int(Place::kNotes)) {
            e = BuildItems(e);
            continue;
        }
        if (place >= 0) TakeSection(place, e);
        e = e->Brother();
    }
    if (!failed_) FinishItems();
    // A read cut short never reaches FinishItems; the document must not stay without its
    // actions.
    EndInhibition();
    // The placard goes with the walk.
    placard_ = false;
    progress_ = nullptr;
}

int QelvoReader::SectionOf(XMLItem const* e) {
    int match = -1;
    for (int q = sectionPlace_; q < int(Place::kEnd); ++q) {
        Place p = Place(q);
        if (p == Place::kNotes ? IsItem(e) : e->Is(NameOf(p))) {
            match = q;
            break;
        }
    }
    if (match < 0) {
        Warn("Skipped the element \"" + e->Kind() + "\" that does not belong where it stands.");
        return -1;
    }
    Place p = Place(match);
    sectionPlace_ = Repeats(p) ? match : match + 1;
    // A clipping carries notes, their links and the declarations they need; the receiving
    // document's colours, stamps, link types, macros, preferences, windows and searches are
    // its own, whoever wrote the clipping.
    if (!wholeDocument_ && p != Place::kAttrib && p != Place::kNotes && p != Place::kLinks) {
        Warn("Skipped the element \"" + e->Kind() + "\" that a clipping does not carry.");
        return -1;
    }
    if (p > Place::kNotes) FinishItems();
    return match;
}

void QelvoReader::TakeSection(int place, XMLItem const* e) {
    {
        switch (Place(place)) {
            case Place::kAttrib:
                MakeAttribute(e, nullptr, 0);
                break;
            case Place::kColors:
                MakeColors(e);
                break;
            case Place::kMenu:
                MakeMenu(e);
                break;
            case Place::kLinkTypes:
                MakeLinkTypes(e);
                break;
            case Place::kNotes:
                return;
            case Place::kLinks:
                PlacardSubtitle("Loading " + std::to_string(e->ChildCount()) + " links...");
                MakeLinks(e);
                return;
            case Place::kWindows:
            case Place::kMoreWindows:
                MakeWindows(e);
                break;
            case Place::kMacros:
                MakeMacros(e);
                break;
            case Place::kPreferences:
                MakePrefs(e);
                break;
            case Place::kUtilityWindows:
                MakeUtilityWindows(e);
                break;
            case Place::kTabs:
                break;
            case Place::kSearches:
                MakeSearches(e);
                break;
            case Place::kEnd:
                break;
        }
        Bump();
    }
}

// --- Progress ---

void QelvoReader::CreatePlacard(XMLItem const* root) {
    if (noPlacard_) return;
    int64_t n = root->Descendants() + int64_t(noteValues_.size()) + 1;
    if (n < 101) return;
    placard_ = true;
    progressTotal_ = n;
    if (n >= 10001) progressStep_ = int32_t(n / 50);
    if (progress_) progress_(0, n, "Loading...");
}

void QelvoReader::CreateStreamedPlacard(int64_t elements) {
    if (noPlacard_ || elements < 101) return;
    placard_ = true;
    progressTotal_ = elements;
    if (elements >= 10001) progressStep_ = int32_t(elements / 50);
    if (progress_) progress_(0, elements, "Loading...");
}

void QelvoReader::Bump(int32_t n) {
    progressCount_ += n;
    if (progressCount_ >= progressStep_) {
        progressCount_ += n;
        progressCount_ -= progressStep_;
        if (placard_) {
            progressDone_ += n + progressStep_;
            if (progress_) progress_(progressDone_, progressTotal_, {});
        }
    }
}

void QelvoReader::PlacardSubtitle(std::string const& text) {
    if (placard_ && progress_) progress_(progressDone_, progressTotal_, text);
}

// --- Attribute declarations ---

void QelvoReader::MakeAttribute(XMLItem const* element, Attribute* parent, int depth) {
    if (depth > kMaxDeclarationDepth) {
        Fail("The document's attribute declarations are nested too deeply.");
        return;
    }
    std::string name = element->Get("Name");
    Attribute* existing = document_->GetAttribute(name);
    Attribute* declaration = nullptr;
    if (existing && existing->IsValid()) {
        declaration = existing;
        // A clipping brings declarations only for what the receiving document lacks.
        if (wholeDocument_) {
            existing->SetDefault(element->Get("default"));
            if (element->Has("suggested")) existing->SuggestedValues(element->Get("suggested"));
        }
    } else {
        std::string parentName = parent ? parent->Name() : element->Get("parent");
        bool editable = element->GetLong("editable") != 0;
        auto type = AttributeType::Type(element->GetLong("type"));
        int kind = element->GetLong("kind");
        AttributeInfo info(document_);
        if (kind != 0) {
            declaration = info.CreatePreferenceAttribute(name, parentName, kind, editable, type);
        } else {
            declaration = info.CreateBasicAttribute(name, parentName, editable, type);
            if (declaration && !element->Get("default").empty() && !Refused(name))
                declaration->SetDefault(element->Get("default"));
        }
        if (declaration) {
            if (element->GetLong("sequential") != 0) declaration->BeSequential(true);
            if (element->Has("canInherit"))
                declaration->CanInherit(element->GetLong("canInherit") != 0);
            if (element->Has("visibleInEditor"))
                declaration->VisibleInEditor(element->GetLong("visibleInEditor") != 0);
            if (element->Has("description"))
                declaration->SetDescription(element->Get("description"));
            if (element->Has("suggested")) declaration->SuggestedValues(element->Get("suggested"));
        }
    }
    for (XMLItem const* child : element->Children()) MakeAttribute(child, declaration, depth + 1);
}

// --- Colours, stamps, link types, macros, preferences, searches ---

void QelvoReader::MakeColors(XMLItem const* element) {
    Colors* colors = document_->GetColorTable();
    if (!colors) return;
    for (XMLItem const* child : element->Children()) {
        colors->Add(child);
        Bump();
    }
}

void QelvoReader::MakeMenu(XMLItem const* element) {
    if (element->Get("kind") == "stamps") MakeStamps(element);
}

void QelvoReader::MakeStamps(XMLItem const* element) {
    auto* qelvo = dynamic_cast<Qelvo*>(document_);
    if (!qelvo) return;
    StampList* stamps = qelvo->GetStamps();
    stamps->clear();
    for (char const* kind : {"stamp", "item"})
        for (XMLItem const* child : element->Children())
            if (child->Is(kind)) stamps->AddStamp(child);
    qelvo->HasStamps(true);
}

void QelvoReader::MakeLinkTypes(XMLItem const* element) {
    LinkTypes* types = document_->GetLinkTypes();
    if (!types) return;
    types->Reset();
    for (XMLItem const* child : element->Children()) {
        types->Add(child);
        Bump();
    }
}

void QelvoReader::MakeMacros(XMLItem const* element) {
    if (MacroList* macros = document_->GetMacros()) macros->Add(element);
    Bump(int32_t(element->ChildCount()));
}

void QelvoReader::MakePrefs(XMLItem const* element) {
    if (Prefs* prefs = document_->GetPreferences()) prefs->FromXML(*element);
}

void QelvoReader::MakeSearches(XMLItem const* element) {
    HypertextSearch(document_).FromXML(element);
}

// --- Windows ---

SRect QelvoReader::ParseRect(std::string const& text) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());  // a grouping locale would read "1.000" as one number
    std::string word;
    in >> word;
    int32_t v[4] = {0, 0, 0, 0};
    for (int32_t& x : v) {
        if (!(in >> x)) {
            x = 0;
            break;
        }
    }
    return SRect(v[0], v[1], v[2], v[3]);
}

void QelvoReader::MakeWindows(XMLItem const* element) {
    for (XMLItem const* child : element->Children()) {
        MakeWindow(child);
        Bump();
    }
}

void QelvoReader::MakeWindow(XMLItem const* element) {
    auto* qelvo = dynamic_cast<Qelvo*>(document_);
    if (!qelvo) return;
    WindowRecord record;
    if (!element->Get("bounds").empty()) record.bounds = ParseRect(element->Get("bounds"));
    record.ruler = element->GetBoolean("ruler");
    if (XMLItem const* tabs = element->First("tabs")) record.tabs.reset(tabs->Copy());
    // The windows to come place themselves from the construction help's requests.
    if (auto help = document_->ConstructionHelp()) {
        help->RequestedWindowFrame(record.bounds);
        help->RequestedRuler(record.ruler);
        help->RequestTabs(record.tabs);
    }
    qelvo->RequestedWindows().push_back(std::move(record));
}

void QelvoReader::MakeUtilityWindows(XMLItem const* element) {
    for (XMLItem const* child : element->Children()) {
        MakeUtilityWindow(child);
        Bump();
    }
}

void QelvoReader::MakeUtilityWindow(XMLItem const* element) {
    auto* qelvo = dynamic_cast<Qelvo*>(document_);
    if (!qelvo) return;
    UtilityWindowRecord record;
    if (!element->Get("bounds").empty()) record.bounds = ParseRect(element->Get("bounds"));
    record.id = element->GetUnsignedLong("ID");
    if (!document_->FindNode(record.id)) {
        Warn("Unable to reopen text window: has its note been deleted?");
        return;
    }
    qelvo->RequestedUtilityWindows().push_back(record);
}

// --- Notes ---

bool QelvoReader::IsNoteKind(std::string_view kind) {
    return NamesNote([kind](std::string_view each) { return kind == each; });
}

bool QelvoReader::IsItem(XMLItem const* element) { return element && IsNoteKind(element->Kind()); }

void QelvoReader::BeginItems() {
    if (itemsBuilt_) return;
    itemsBuilt_ = true;
    inhibitedBefore_ = document_->InhibitActions(true);
    inhibiting_ = true;
    // A streamed read made room before it began.
    if (!streaming_) document_->ReserveNotes(noteElements_);
}

XMLItem const* QelvoReader::BuildItems(XMLItem const* e) {
    BeginItems();
    Node* parent = parent_;
    Node* after = after_;
    int parentDepth = firstPending_ ? 0 : NestingLimit::DepthOf(parent);
    while (e && IsItem(e) && !failed_) {
        Node* node = MakeNodes(e, parent, after, firstPending_, parentDepth);
        if (node) notes_.push_back(node);
        e = e->Brother();
        if (firstPending_) {
            parent = node;
            parentDepth = 0;
            node = nullptr;
        }
        after = node;
        firstPending_ = false;
    }
    parent_ = parent;
    after_ = after;
    return e;
}

void QelvoReader::FinishItems() {
    if (itemsDone_) return;
    itemsDone_ = true;
    if (!itemsBuilt_) {
        inhibitedBefore_ = document_->InhibitActions(true);
        inhibiting_ = true;
    }
    if (nesting_.Reached())
        Warn("Notes nested more than " + std::to_string(NestingLimit::kDeepest) +
             " deep were read at that depth.");
    PlacardSubtitle("Resolving aliases");
    MakeAliases();
    for (Node* n = document_->Root(); n; n = n->Next()) n->Loaded();
    EndInhibition();
}

void QelvoReader::EndInhibition() {
    if (!inhibiting_ || !document_) return;
    inhibiting_ = false;
    document_->InhibitActions(inhibitedBefore_);
}

Node* QelvoReader::MakeNodes(XMLItem const* element, Node* parent, Node* after, bool isFirst,
                             int parentDepth) {
    ++elementCount_;
    if (ReadIntoNote(element, parent)) return after;
    std::optional<OpenNote> first = OpenTopNote(element, parent, after, isFirst, parentDepth);
    if (!first) return after;
    Node* const made = first->note;
    WalkOpenNotes({*first}, nullptr);
    return made;
}

std::optional<QelvoReader::OpenNote> QelvoReader::OpenTopNote(XMLItem const* element, Node* parent,
                                                              Node* after, bool isFirst,
                                                              int parentDepth) {
    // Notes beyond the depth the file may hold are read at that depth (an edit can put them
    // there): the file that was saved always opens.
    int depth = isFirst ? parentDepth : parentDepth + 1;
    NestingLimit::Place place{parent, after, parentDepth};
    if (!isFirst && parentDepth >= NestingLimit::kDeepest) {
        place = nesting_.Inside(parent, parentDepth);
        if (after && after->Father() == place.container) place.after = after;
        depth = place.depth + 1;
    }
    Node* const made = MakeNote(element, place.container, place.after, isFirst);
    if (!made) return std::nullopt;
    nesting_.Made(place, made);
    return OpenNote{element, made, 0, nesting_.Inside(made, depth)};
}

std::optional<QelvoReader::OpenNote> QelvoReader::OpenChildNote(OpenNote& parent,
                                                                XMLItem const* child) {
    if (parent.note->IsAdornment() || (child->Kind() == "agent" && parent.note->IsAgent()))
        return std::nullopt;
    NestingLimit::Place& place = parent.children;
    Node* note = MakeNote(child, place.container, place.after, false);
    if (!note) return std::nullopt;
    nesting_.Made(place, note);
    return OpenNote{child, note, 0, nesting_.Inside(note, place.depth + 1)};
}

void QelvoReader::CloseNote(OpenNote const& done, OpenNote* outer) {
    FinishNote(done.note);
    // Notes read beside their container at the limit came after it: the next note of that
    // container follows them.
    if (outer && outer->children.container == done.children.container)
        outer->children.after = done.children.after;
}

void QelvoReader::WalkOpenNotes(std::vector<OpenNote> open, OpenNote* outer) {
    while (!open.empty() && !failed_) {
        OpenNote& top = open.back();
        if (top.next >= top.element->ChildCount()) {
            OpenNote const done = open.back();
            open.pop_back();
            CloseNote(done, open.empty() ? outer : &open.back());
            continue;
        }
        XMLItem const* child = top.element->Children()[top.next++];
        ++elementCount_;
        if (ReadIntoNote(child, top.note)) continue;
        if (std::optional<OpenNote> note = OpenChildNote(top, child)) open.push_back(*note);
    }
}

// --- Notes as their elements come ---

void QelvoReader::StreamBefore(XMLItem const* owner, std::string_view kind) {
    if (!owner || streamed_.empty() || IsNoteContent(kind)) return;
    StreamedNote const& top = streamed_.back();
    if (top.element == owner && top.state == Streamed::kWaiting) MakeStreamed();
}

void QelvoReader::StreamStarted(XMLItem* element) {
    XMLItem* owner = element->Parent();
    if (!owner) {
        if (!ReadVersion(element)) {
            Abort(message_);
            return;
        }
        BeginQuietRead();
        return;
    }
    // An adornment is read whole at its end (its pictures are read as it is made, and it holds
    // no notes), unless it stands for the document's root.
    auto const stateOf = [&](bool first) {
        return element->Is("adornment") && !first ? Streamed::kWhole : Streamed::kWaiting;
    };
    if (owner == GetRoot()) {
        rootChildPlace_ = SectionOf(element);
        if (rootChildPlace_ == int(Place::kNotes)) {
            BeginItems();
            streamed_.push_back({element, stateOf(firstPending_), {}});
        }
        return;
    }
    if (streamed_.empty() || streamed_.back().element != owner ||
        streamed_.back().state != Streamed::kMade || IsNoteContent(element->Kind()))
        return;
    streamed_.push_back({element, stateOf(false), {}});
}

void QelvoReader::StreamEnded(XMLItem* element) {
    XMLItem* parent = element->Parent();
    if (!parent) {
        if (!failed_) FinishItems();
        EndInhibition();
        EndQuietRead();
        return;
    }
    if (!streamed_.empty() && streamed_.back().element == element) {
        CloseStreamed();
        DropReadChild(parent);
    } else if (parent == GetRoot()) {
        if (rootChildPlace_ >= 0) TakeSection(rootChildPlace_, element);
        rootChildPlace_ = -1;
        DropReadChild(parent);
    } else if (!streamed_.empty() && streamed_.back().element == parent &&
               streamed_.back().state == Streamed::kMade) {
        // What a made note holds besides its notes, read as it ends.
        Node* note = streamed_.back().open.note;
        ++elementCount_;
        if (element->Is("attribute") && !Refused(element->Get("name")))
            note->Set(element->Get("name"), element->UnicodeText());
        ReadIntoNote(element, note);
        DropReadChild(parent);
    }
    if (failed_) Abort(message_);
}

void QelvoReader::DropReadChild(XMLItem* parent) {
    // Its item is made over for an element to come: no values kept beside the tree may stay
    // filed under it.
    XMLItem const* child = parent->LastChild();
    if (child && !noteValuesOf_.empty()) noteValuesOf_.erase(child);
    if (child && child == lastValueOwner_) {
        lastValueOwner_ = nullptr;
        lastValueRun_ = nullptr;
    }
    RecycleLastChild(parent);
}

void QelvoReader::MakeStreamed() {
    StreamedNote& top = streamed_.back();
    std::optional<OpenNote> opened;
    if (streamed_.size() == 1) {
        int const parentDepth = firstPending_ ? 0 : NestingLimit::DepthOf(parent_);
        opened = OpenTopNote(top.element, parent_, after_, firstPending_, parentDepth);
    } else {
        opened = OpenChildNote(streamed_[streamed_.size() - 2].open, top.element);
    }
    ForgetNoteValues();
    if (!opened) {
        top.state = Streamed::kSkipped;
        return;
    }
    top.open = *opened;
    top.state = Streamed::kMade;
    // Its texts and pictures so far; its values were read as it was made.
    int32_t read = 1;
    for (XMLItem const* child : top.element->Children()) {
        ++elementCount_;
        ++read;
        ReadIntoNote(child, top.open.note);
    }
    Bump(read);
    RecycleChildren(top.element);
}

void QelvoReader::CloseStreamed() {
    StreamedNote& top = streamed_.back();
    Node* made = nullptr;
    if (top.state == Streamed::kWhole) {
        // The element is complete: it is read as the tree walk reads it.
        std::optional<OpenNote> opened;
        OpenNote* outer = streamed_.size() > 1 ? &streamed_[streamed_.size() - 2].open : nullptr;
        if (streamed_.size() == 1) {
            int const parentDepth = firstPending_ ? 0 : NestingLimit::DepthOf(parent_);
            opened = OpenTopNote(top.element, parent_, after_, firstPending_, parentDepth);
        } else {
            opened = OpenChildNote(*outer, top.element);
        }
        if (opened) {
            made = opened->note;
            WalkOpenNotes({*opened}, outer);
        }
    } else {
        if (top.state == Streamed::kWaiting) MakeStreamed();
        if (top.state == Streamed::kMade) {
            made = top.open.note;
            OpenNote* outer =
                streamed_.size() > 1 ? &streamed_[streamed_.size() - 2].open : nullptr;
            CloseNote(top.open, outer);
        }
    }
    streamed_.pop_back();
    ForgetNoteValues();
    if (streamed_.empty()) TopNoteEnded(made);
}

void QelvoReader::TopNoteEnded(Node* made) {
    // As BuildItems walks the notes below the root.
    Node* node = made ? made : after_;
    if (node) notes_.push_back(node);
    if (firstPending_) {
        parent_ = node;
        node = nullptr;
    }
    after_ = node;
    firstPending_ = false;
}

bool QelvoReader::IsNoteContent(std::string_view kind) {
    return kind == "attribute" || kind == "text" || kind == "rtf" || kind == "rtfd" ||
           kind == "image" || kind == "styles" || kind == "script" || kind == "picture" ||
           kind == "pictures";
}

bool QelvoReader::ReadIntoNote(XMLItem const* element, Node* note) {
    std::string_view const kind = element->Kind();  // compared with literals by length first
    if (kind == "attribute") {
        Bump();
        return true;
    }
    if (kind == "text" || kind == "rtf" || kind == "rtfd") {
        if (kind == "text") GetText(element, note);
        if (kind == "rtf") GetRTF(element, note);
        if (kind == "rtfd") GetRTFD(element, note);
        Bump();
        return true;
    }
    if (kind == "image") {
        // The writer saves a picture on any note; an adornment's was read when it was made.
        hasImage_ = true;
        if (note && !note->IsAdornment()) ReadImage(note, element);
        Bump();
        return true;
    }
    if (kind == "styles" || kind == "script" || kind == "picture") {
        if (kind == "picture") hasImage_ = true;
        Bump();
        return true;
    }
    if (kind == "pictures") {
        hasImage_ = true;
        Bump();
        return true;
    }
    return false;
}

Node* QelvoReader::MakeNote(XMLItem const* element, Node* parent, Node* after, bool isFirst) {
    if (parent && parent->IsAdornment()) return nullptr;
    std::string_view const kind = element->Kind();
    Node* note = nullptr;
    bool stampedByReader = false;
    if (isFirst) {
        note = parent;
    } else if (kind == "agent") {
        if (parent->IsAgent()) return nullptr;
        // Every note read is made without the new-note hooks: it keeps the values it was saved
        // with.
        note = NodeMaker(document_).MakeAgent("", parent, after, 0, 0, false);
        if (note) note->NewlyCreated(false);
    } else if (kind == "adornment") {
        note = NodeMaker(document_).MakeAdornment("", parent, after, 0, 0, false);
        if (note) {
            note->NewlyCreated(false);
            for (XMLItem const* child : element->Children()) {
                if (child->Is("image")) {
                    hasImage_ = true;
                    ReadImage(note, child);
                } else if (child->Is("picture")) {
                    Bump();
                }
            }
        }
    } else {
        if (kind != "item") Warn("Read the element \"" + element->Kind() + "\" as a note.");
        // Dated, placed and numbered after its values are read: most files give all of them, and
        // a value made only to be replaced is work and memory for nothing.
        note = Node::Create("", parent, after, 0, 0, false, Node::Stamping::kByMaker);
        stampedByReader = note != nullptr;
        if (note && kind == "item") note->NewlyCreated(false);
    }
    if (!note) return nullptr;
    if (!firstNode_) firstNode_ = note;

    NodeIndexing(note).Suspend();
    GetAttributesFor(note, element,
                     stampedByReader ? Node::Stamping::kByMaker : Node::Stamping::kNow);
    // The name the note holds was set once, as read (the index heard of it then); the note
    // tells its views, as naming it does. A note without one keeps taking the default, so
    // reading and saving again gives the same file.
    Attribute const* const name =
        stampDeclarations_ ? stampDeclarations_->name : note->GetAttribute("Name");
    if (name && note->DoGetImmediate(name)) note->Changed(kChangedNode);
    return note;
}

void QelvoReader::FinishNote(Node* note) {
    UpgradeTagShapes(note);
    NodeIndexing(note).Resume();
}

bool QelvoReader::Refused(std::string const& name) const {
    return refusals_ && refusals_->Refuse(name);
}

void QelvoReader::GetAttributesFor(Node* note, XMLItem const* element, Node::Stamping stamping) {
    uint32_t id = 0;
    for (auto const& [name, value] : element->Attributes())
        if (!Refused(name)) HandleXMLAttribute(note, name, value, id);
    // Registered under that number once its values are read: the register's memory is asked
    // for now, to be there by then.
    if (stamping == Node::Stamping::kByMaker && id != 0) document_->PrefetchRegister(note, id);
    ForEachNoteValue(
        element, [&](ValueName& name, std::string_view text) { SetNoteValue(note, name, text); });
    for (XMLItem const* child : element->Children())
        if (child->Is("attribute") && !Refused(child->Get("name")))
            note->Set(child->Get("name"), child->UnicodeText());
    // The file's identity, else the one the note was made with: a note made to be read holds no
    // identity values of its own yet (Node::Stamping), and an inherited one is not its own.
    if (!stampDeclarations_) stampDeclarations_.emplace(document_);
    Node::StampDeclarations const& declared = *stampDeclarations_;
    Value const* const heldCreator =
        declared.creator ? note->DoGetImmediate(declared.creator) : nullptr;
    std::string const creator = heldCreator ? note->GetString(declared.creator) : note->Creator();
    if (id == 0) {
        Value const* const heldID = declared.id ? note->DoGetImmediate(declared.id) : nullptr;
        id = heldID ? uint32_t(note->GetUnsignedLong(declared.id)) : note->GetQuarnewellID();
    }
    if (stamping == Node::Stamping::kByMaker)
        note->StampIfUnstamped(declared, id, creator);
    else if (id != 0)
        note->SetID(id, creator);
}

void QelvoReader::SetNoteValue(Node* note, ValueName& name, std::string_view text) {
    // Counted as the elements they were.
    Bump();
    if (Refused(name.name)) return;
    PutNoteValue(note, name, text);
}

void QelvoReader::PutNoteValue(Node* note, ValueName& name, std::string_view text) {
    Attribute const* attribute = ValueAttribute(note, name);
    if (attribute && attribute->IsValid() && attribute->GetType() != AttributeType::kFile) {
        note->Set(attribute, ValueFor(name, attribute, text));
    } else {
        textScratch_.assign(text);
        note->Set(attribute, textScratch_);
    }
}

void QelvoReader::HandleXMLAttribute(Node* note, std::string const& name, std::string const& value,
                                     uint32_t& id) {
    if (name == "ID") {
        uint32_t number = XMLItem::ReadUnsigned(value);
        id = number == 4294967295u ? uint32_t(STime().SecondsSince1970()) : number;
    } else if (name == "proto") {
        note->RequestPrototype(value);
    } else {
        // Named as values are, once for the read: the declaration is looked up once and notes
        // with equal texts ("Creator") share one value.
        // Attributes are not where the values' order is: they are guessed apart.
        uint32_t const index = InternValueName(name, lastAttributeName_);
        PutNoteValue(note, valueNames_[index], value);
    }
}

void QelvoReader::ReadImage(Node* note, XMLItem const* element) {
    // Bytes that are no picture give no picture.
    note->SetPicture(platform::Image::FromData(Base64::Decode(element->UnicodeText())));
}

// The note's Modified date stays as it was read: setting a text is not an edit.
template <class Apply>
void QelvoReader::KeepingModified(Node* note, Apply const& apply) {
    if (!note || !note->GetContent()) return;
    // Every note with a text asks: the declaration is looked up until found, then kept for the
    // read.
    if (!modifiedDeclaration_) modifiedDeclaration_ = note->GetAttribute("Modified");
    Attribute const* attribute = modifiedDeclaration_;
    // A date the note holds as a time is what setting it again would make: it stays as it is.
    auto const* own =
        dynamic_cast<DateValue const*>(attribute ? note->DoGetImmediate(attribute) : nullptr);
    if (own && own->Expression().empty()) {
        apply(*note->GetContent());
        return;
    }
    STime modified = note->GetDate("Modified");
    apply(*note->GetContent());
    note->SetTime("Modified", modified);
}

void QelvoReader::GetText(XMLItem const* element, Node* note) {
    KeepingModified(note, [&](Content& content) {
        std::string rtf = content.HasRTF() ? content.GetRTF() : std::string();
        std::string rtfd = content.HasRTFD() ? content.GetRTFD() : std::string();
        bool hadRTF = content.HasRTF(), hadRTFD = content.HasRTFD();
        content.DoSetText(element->UnicodeText());
        if (hadRTF) content.SetRTF(rtf);
        if (hadRTFD) content.SetRTFD(rtfd);
    });
}

void QelvoReader::GetRTF(XMLItem const* element, Node* note) {
    KeepingModified(note, [&](Content& content) {
        if (!content.HasRTFD()) content.SetRTF(element->UnicodeText());
    });
}

void QelvoReader::GetRTFD(XMLItem const* element, Node* note) {
    KeepingModified(
        note, [&](Content& content) { content.SetRTFD(Base64::Decode(element->UnicodeText())); });
}

void QelvoReader::UpgradeTagShapes(Node* note) {
    // Every note is asked: the declaration is looked up until found, then kept for the read.
    if (!shapeDeclaration_) shapeDeclaration_ = note->GetAttribute("Shape");
    std::string const shape = note->GetString(shapeDeclaration_);
    if (shape == "right tag" || shape == "left tag") {
        note->Set("Shape", std::string("tag"));
        note->SetBoolean("Direction", shape == "left tag");
    }
}

// --- Aliases ---

bool QelvoReader::IsProxyForAlias(Node* note, Attribute const* alias) const {
    return note && note->GetUnsignedLong(alias) != 0 && !note->IsAlias() && !note->Son();
}

void QelvoReader::CopyIDToAlias(Node* proxy, Node* alias) {
    uint32_t id = proxy->GetID().GetID();
    std::string creator = proxy->Creator();
    proxy->SetID(0, "");
    alias->SetID(id, creator);
}

Node* QelvoReader::DeleteProxy(Node* proxy) {
    Node* m = proxy->Next();
    while (m && m->IsAlias() && m->GetOriginal() == proxy) m = m->Next();
    proxy->Hide(true);
    return m ? m->Previous() : nullptr;
}

Node* QelvoReader::DeleteUnresolvableAlias(Node* note) {
    auto it = std::find(notes_.begin(), notes_.end(), note);
    if (it != notes_.end()) notes_.erase(it);
    if (firstNode_ == note) firstNode_ = nullptr;
    Node* m = note->Next();
    note->Hide(true);
    Node* result = m ? m->Previous() : nullptr;
    return result;
}

void QelvoReader::MakeAliases() {
    NodeMaker maker(document_);
    // Asked of every note: looked up once.
    Attribute const* const alias = document_->GetAttribute("Alias");
    // The proxies first. A clipping's are among the notes it made: a note of the document that
    // reads an Alias value (one its prototype holds) is no proxy for the paste to replace.
    std::vector<Node*> proxies;
    auto collect = [&](Node* from, Node* end) {
        for (Node* n = from; n && n != end; n = n->Next())
            if (IsProxyForAlias(n, alias)) proxies.push_back(n);
    };
    if (wholeDocument_) {
        collect(document_->Root(), nullptr);
    } else {
        NodeVector const made = notes_;
        for (Node* top : made)
            if (top) collect(top, top->Sentinel());
    }
    if (proxies.empty()) return;
    NodeVector const all = document_->GetAllNodesFast();
    IndexedNodeVector const index(all);
    for (Node* n : proxies) {
        Node* target = index.Find(uint32_t(n->GetUnsignedLong(alias)));
        Bump();
        if (!target || target == n || target->IsHidden()) {
            Warn("Removed an alias whose note is missing.");
            DeleteUnresolvableAlias(n);
            continue;
        }
        Node* alias = maker.MakeAlias(target, n->Father(), n);
        if (!alias) continue;
        alias->CanForward(false);
        double x = 0, y = 0;
        NodePosition(n).GetPosition(x, y);
        NodePosition(alias).DoMoveToInternal(n->Father(), n, x, y);
        // The values first and the identity last, so that the proxy's emptied identity and the
        // blank name it was made with do not overwrite what the alias takes from the file.
        alias->CopyAttributesFrom(n);
        alias->Remove("Name");
        CopyIDToAlias(n, alias);
        alias->CanForward(true);
        if (firstNode_ == n) firstNode_ = alias;
        auto it = std::find(notes_.begin(), notes_.end(), n);
        if (it != notes_.end()) {
            notes_.erase(it);
            notes_.push_back(alias);
        }
        DeleteProxy(n);
    }
}

// --- Links ---

void QelvoReader::MakeLinks(XMLItem const* element) {
    NodeVector all = document_->GetAllNodesFast();
    IndexedNodeVector index(all);
    for (XMLItem const* child : element->Children()) {
        MakeLink(child, index);
        Bump();
    }
}

void QelvoReader::MakeLink(XMLItem const* element, IndexedNodeVector const& index) {
    std::unique_ptr<LinkRecord> record = LinkRecord::FromXML(element);
    if (!record) return;
    auto find = [&index](uint32_t id, std::string const& creator) {
        return index.Find(id, creator);
    };
    if (!LinkRecord::ReadEnds(element, *record, find, document_->Root())) return;
    // A pasted prototype link gives its prototype only to a note the clipping made: a note of
    // the document that it named would lose its own prototype to the copy.
    if (!wholeDocument_ && record->name == "prototype") {
        Node const* destination = record->DestNode();
        bool const pasted = destination && std::any_of(notes_.begin(), notes_.end(), [&](Node* n) {
                                return n && destination->IsDescendedFrom(n);
                            });
        if (!pasted) return;
    }
    document_->CreateLink(*record);
}

}  // namespace plx
