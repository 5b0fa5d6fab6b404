/*
 * Turns a hypertext, or a selection of its notes, into the XML text that QelvoReader takes in.
 * Write saves a whole document and takes the model lock itself; the ToClip methods copy notes into
 * a clipping and expect the caller to hold the lock. Both run from Begin to End and share the note
 * walk, in which a counter of zero keeps the notes' own numbers and any other value gives out new
 * ones. The map from old to new numbers then corrects aliases and links, so a clipping has to fill
 * it before its notes are written.
 */
#include "document/QelvoWriter.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "PlxBuildConfig.h"
#include "action/Stamp.h"
#include "attributes/Attribute.h"
#include "attributes/Props.h"
#include "document/Base64.h"
#include "document/Colors.h"
#include "document/MacroList.h"
#include "document/Prefs.h"
#include "document/Qelvo.h"
#include "model/Content.h"
#include "model/Hypertext.h"
#include "model/HypertextSearch.h"
#include "model/Link.h"
#include "model/LinkBundle.h"
#include "model/LinkManager.h"
#include "model/LinkTypes.h"
#include "model/Node.h"
#include "model/NodeID.h"
#include "model/NodeVector.h"
#include "model/OutlineOrderComparator.h"
#include "model/PropertyList.h"
#include "model/StChanges.h"
#include "model/TreeWalk.h"

namespace plx {

namespace {

// Whether WriteNode writes the note at all.
bool IsWritten(Node const* note) {
    if (!note || note->IsHidden()) return false;
    if (note->IsAlias()) {
        Node const* original = note->GetOriginal();
        // Hidden notes are not written, so an alias of one would name a number that the saved file
        // does not hold.
        if (!original || original == note || original->IsHidden()) return false;
    }
    return true;
}

// A clipping keeps a prototype link only when the note it gives the prototype to is copied too:
// pasting one that names a note outside the clipping would take that note's prototype away.
template <class Inside>
bool KeepsItsPrototypeLinksWithin(Link const* link, Inside const& inside) {
    if (!link->IsPrototype()) return true;
    // The destination is the note that receives the prototype. A prototype link without one is
    // left out of the clipping.
    Node const* destination = link->DestNode();
    return destination && inside(destination);
}

// The numbers a clipping gives: every written note in writing order takes the counter's value.
void Number(Node const* first, uint32_t& counter, std::map<uint32_t, uint32_t>& map) {
    // Later brothers of the first note are numbered too, so callers pass a note's first son to
    // cover what lies inside that note.
    for (Node const* top = first; top; top = top->Brother())
        WalkSubtree(
            top,
            [&](Node const* note) {
                // This is the same test that the writing walk makes. If the two differed, the
                // numbers planned here would drift from those WriteNoteItself gives out.
                if (!IsWritten(note)) return false;
                map[note->GetID().GetID()] = counter++;
                return true;
            },
            [](Node const*) {});
}

}  // namespace

QelvoWriter::QelvoWriter(Hypertext const* document)
    : document_(const_cast<Hypertext*>(document)), savedBy_(PLX_VERSION_STRING) {}

QelvoWriter::~QelvoWriter() = default;

// Null when the document is a plain hypertext. Stamps are then left out, and the window sections
// are written without any windows.
Qelvo const* QelvoWriter::AsQelvo() const { return dynamic_cast<Qelvo const*>(document_); }

void QelvoWriter::Write(std::ostringstream& stream) {
    if (!document_) return;
    // Declared before the hold, so on return the lock is released first and the batch ends after
    // that.
    StChanges batch(document_);
    ModelHold hold(document_->Lock());
    // The sections follow the order in which the reader walks them. It skips an element that fits
    // no section still ahead, so moving a call here can lose that section on reading.
    Begin(stream);
    WriteAttributes();
    Bump(1);
    WriteColorTable();
    Bump(1);
    WriteStamps();
    Bump(1);
    WriteLinkTypes();
    Bump(1);
    // Zero tells WriteNoteItself to keep the notes' own numbers. The counter then stays zero and
    // the map stays empty, so aliases and links keep their numbers as well.
    uint32_t counter = 0;
    idMap_.clear();
    WriteNodes(document_->Root(), counter);
    Bump(1);
    WriteLinks();
    Bump(1);
    WriteMacros();
    Bump(1);
    WritePreferences();
    Bump(1);
    WriteWindows();
    Bump(1);
    WriteUtilityWindows();
    Bump(1);
    WriteSearches();
    Bump(1);
    End();
    stream.flush();
}

// Leaves the root element open for the sections; End closes it.
void QelvoWriter::Begin(std::ostringstream& stream) {
    Using(stream);
    XMLHeader();
    Open("plenthorn");
    Put("version", kVersion);
    Put("revision", kRevision);
    Put("savedBy", savedBy_);
    EndTag(false);
}

void QelvoWriter::End() { Close("plenthorn"); }

void QelvoWriter::Bump(int32_t n) {
    // Reaching the step starts the count over at zero; anything beyond the step is dropped, not
    // carried on.
    progressCount_ += n;
    if (progressCount_ >= progressStep_) progressCount_ = 0;
}

// --- Attribute declarations ---

void QelvoWriter::WriteAttributes() {
    if (Props* props = document_->AttributeStorage()) WriteAttributes(props->Root());
}

// Writes a declaration, its later brothers and, nested inside each, its sons, with one level of
// recursion for each level of nesting.
void QelvoWriter::WriteAttributes(Attribute const* declaration) {
    for (; declaration; declaration = declaration->Brother()) {
        // Skipping here also leaves out the sons. The test has to come before WriteAttribute,
        // which opens no element for such a declaration, so the Close below would have nothing to
        // match.
        if (!declaration->IsValid() || declaration->IsHidden()) continue;
        WriteAttribute(declaration);
        WriteAttributes(declaration->Son());
        Close("attrib");
    }
}

// Leaves the "attrib" element open so that sons can be nested in it; the caller closes it.
void QelvoWriter::WriteAttribute(Attribute const* declaration) {
    if (!declaration || !declaration->IsValid() || declaration->IsHidden()) return;
    Open("attrib");
    Put("Name", declaration->Name());
    // In a clipping the declarations are written flat, one after another, so this name is what
    // ties a declaration to its category.
    if (declaration->Father()) Put("parent", declaration->Father()->Name());
    PutBoolean("editable", declaration->IsEditable());
    PutBoolean("visibleInEditor", declaration->VisibleInEditor());
    if (declaration->IsPreferenceAttribute()) PutUnsigned("kind", uint32_t(declaration->GetKind()));
    // Values that match the usual case are left out: no type stands for a string, no "canInherit"
    // for an attribute that inherits. The default is written even when it is empty.
    if (declaration->GetType() != AttributeType::kString)
        PutUnsigned("type", uint32_t(declaration->GetType()));
    if (declaration->IsSequential()) Put("sequential", "1");
    if (!declaration->CanInherit()) Put("canInherit", "0");
    std::string const suggested = declaration->SuggestedValues();
    if (!suggested.empty()) Put("suggested", suggested);
    std::string const description = declaration->Description();
    if (!description.empty()) Put("description", description);
    Put("default", declaration->GetDefaultValueAsXML(document_));
    EndTag(false);
}

void QelvoWriter::WriteClipAttributes(NodeVector const& roots) {
    // Only user declarations: the built-in ones exist in every document.
    std::set<Attribute const*, AttributeComparator> used;
    // Gathers the user attributes that have an entry on a note in the copied subtrees. The set
    // keeps one of each, however many notes use it.
    for (Node const* root : roots) {
        if (!IsWritten(root)) continue;
        Node const* end = root->Sentinel();
        for (Node const* n = root; n && n != end; n = n->Next()) {
            PropertyList const* properties = n->Properties();
            if (!properties) continue;
            for (auto const& entry : *properties)
                if (entry.attribute && entry.attribute->IsUserAttribute())
                    used.insert(entry.attribute);
        }
    }
    for (Attribute const* declaration : used) {
        // Categories above the attribute come first, so the reader finds its parent.
        std::vector<Attribute const*> chain;
        // Climbs to just below the root, putting each step in front: an attribute C in B in A
        // gives A, B, C. A category shared by two used attributes is written once for each of
        // them.
        for (Attribute const* a = declaration; a && !a->IsRoot(); a = a->Father())
            chain.insert(chain.begin(), a);
        for (Attribute const* a : chain) {
            WriteAttribute(a);
            Close("attrib");
        }
    }
}

// --- Sections owned by others ---

void QelvoWriter::WriteColorTable() {
    if (Colors* colors = document_->GetColorTable()) colors->ToXML(*this);
}

void QelvoWriter::WriteStamps() {
    Qelvo const* qelvo = AsQelvo();
    if (!qelvo) return;
    StampList const* stamps = qelvo->GetStamps();
    // An empty list is still written when HasStamps is true, which keeps a document that has
    // stamps but an empty list apart from one that has none.
    if (!qelvo->HasStamps() && stamps->size() == 0) return;
    stamps->ToXML(*this);
}

void QelvoWriter::WriteLinkTypes() {
    if (LinkTypes* types = document_->GetLinkTypes()) types->ToXML(*this);
}

void QelvoWriter::WriteMacros() {
    if (MacroList* macros = document_->GetMacros()) macros->ToXML(*this);
}

void QelvoWriter::WritePreferences() {
    if (Prefs* prefs = document_->GetPreferences()) prefs->ToXML(*this);
}

void QelvoWriter::WriteSearches() {
    HypertextSearch searches(document_);
    // Without a document object too, so that a document saved that way keeps its searches.
    if (!document_->GetDocument() && searches.RecentSearches().empty()) return;
    Open("searches");
    EndTag(false);
    // The searches write to the bare stream and not through this writer, so the start tag has to
    // be finished before this call.
    searches.ToXML(OutputStream());
    Close("searches");
}

// --- Windows ---

void QelvoWriter::WriteWindows() {
    // Window data kept as text takes the place of the current windows and goes out as it stands,
    // so it must already be the complete XML of the section.
    if (!document_->WindowData().empty())
        XMLWriter::Put(std::string_view(document_->WindowData()));
    else
        DoWriteWindows();
}

void QelvoWriter::DoWriteWindows() {
    Open("windows");
    EndTag(false);
    if (Qelvo const* qelvo = AsQelvo()) {
        // Without open windows, the records requested for the document are written, so saving it
        // in that state keeps its layout.
        std::vector<WindowRecord> records =
            qelvo->Windows() ? qelvo->Windows()->WindowRecords() : qelvo->RequestedWindows();
        for (WindowRecord const& record : records) {
            Open("window");
            PutRect("bounds", record.bounds);
            PutBoolean("ruler", record.ruler);
            EndTag(false);
            Open("tabs");
            EndTag(false);
            // A window without a tabs record still gets an empty "tabs" element.
            if (record.tabs)
                for (XMLItem const* tab : record.tabs->Children()) XMLWriter::Write(*tab);
            Close("tabs");
            Close("window");
        }
    }
    Close("windows");
}

void QelvoWriter::WriteUtilityWindows() {
    Open("utilityWindows");
    EndTag(false);
    if (Qelvo const* qelvo = AsQelvo()) {
        std::vector<UtilityWindowRecord> records = qelvo->Windows()
                                                       ? qelvo->Windows()->UtilityWindowRecords()
                                                       : qelvo->RequestedUtilityWindows();
        for (UtilityWindowRecord const& record : records) {
            Open("window");
            PutRect("bounds", record.bounds);
            PutUnsigned("ID", record.id);
            EndTag(false);
            Close("window");
        }
    }
    Close("utilityWindows");
}

// Calls DoWriteWindows directly, so the answer describes the windows themselves even when the
// document holds window data as text.
std::string QelvoWriter::WindowData() {
    DoWriteWindows();
    return Result();
}

// --- Notes ---

void QelvoWriter::WriteNodes(Node const* note, uint32_t& counter) {
    for (; note; note = note->Brother()) WriteNode(note, counter);
}

void QelvoWriter::WriteNode(Node const* note, uint32_t& counter) {
    // With no call stack of its own: an outline of any depth is written.
    WalkSubtree(
        note,
        [&](Node const* each) {
            Bump(1);
            // An unwritten note opens no element and takes no number; the notes inside it are left
            // out with it.
            if (!IsWritten(each)) return false;
            WriteNoteItself(each, counter);
            return true;
        },
        [&](Node const* each) { Close(each->XMLKind()); });
}

// Writes the start tag and the note's own contents but leaves the element open, as the notes
// inside it come next. The walk in WriteNode closes it.
void QelvoWriter::WriteNoteItself(Node const* note, uint32_t& counter) {
    Open(note->XMLKind());
    uint32_t own = note->GetID().GetID();
    if (counter == 0) {
        PutUnsigned("ID", own);
    } else {
        // With the counter at 500, note 12 is written as 500 and the counter moves to 501. For a
        // clipping the map already holds this pair from the numbering pass.
        idMap_[own] = counter;
        PutUnsigned("ID", counter);
        ++counter;
    }
    Put("Creator", note->GetString("Creator"));
    Node const* prototype = note->GetPrototype();
    // The prototype is given by name, not by number, so it needs no renumbering in a clipping.
    if (prototype && !prototype->IsHidden() && !note->IsAlias()) Put("proto", prototype->Name());
    EndTag(false);

    if (note->IsAlias()) {
        // The Alias value names the original by its number now (its number may have changed
        // since the alias was made) and, in a clipping, by the number the clipping gives it.
        std::ostringstream values;
        XMLWriter valueWriter(values);
        note->WriteProperties(&valueWriter);
        std::string text = values.str();
        Node const* original = note->GetOriginal();
        // Has to match the writer's start tag to the character, including the space before the
        // bracket. Otherwise the search fails and the alias keeps the number stored in its value.
        std::string const key = "<attribute name=\"Alias\" >";
        size_t at = text.find(key);
        if (original && at != std::string::npos) {
            at += key.size();
            size_t end = text.find('<', at);
            // Replaces what stands between the start tag and the next tag. If original 12 became
            // 500 in this clipping, "12" turns into "500"; an original outside the clipping keeps
            // its own number.
            text.replace(at, end - at, std::to_string(UpdateLinkID(original->GetID().GetID())));
        }
        XMLWriter::Put(std::string_view(text));
    } else {
        note->WriteProperties(this);
    }

    if (platform::Image const* picture = note->GetPicture()) {
        std::string png = picture->PNGData();
        if (!png.empty()) {
            Open("image");
            EndTag(true);
            XMLWriter::Put(std::string_view(Base64::Encode(png)));
            Close("image");
        }
    }

    Content const* content = note->GetContent();
    // The styled forms below are written only along with a plain text that is not empty, and an
    // alias writes none of them.
    if (content && !note->IsAlias() && !content->GetText().empty()) {
        Open("text");
        EndTag(true);
        XMLWriter::Put(std::string_view(ToXML(note->GetText())));
        Close("text");
        if (content->HasRTFD()) {
            Open("rtfd");
            EndTag(true);
            XMLWriter::Put(std::string_view(Base64::Encode(content->GetRTFD())));
            Close("rtfd");
        }
        if (content->HasRTF()) {
            Open("rtf");
            EndTag(true);
            XMLWriter::Put(std::string_view(ToXML(content->GetRTF())));
            Close("rtf");
        }
    }
}

// --- Links ---

template <class Accept>
void QelvoWriter::WriteLinksIf(Accept const& accept) {
    // The section is written even when no link is accepted, so "links" is then an empty element.
    Open("links");
    EndTag(false);
    if (LinkManager* links = document_->Links()) {
        LinkBundle all = links->All();
        for (Link const* link : all)
            if (link && accept(link)) WriteLink(link);
    }
    Close("links");
}

void QelvoWriter::WriteLinks() {
    WriteLinksIf([](Link const*) { return true; });
}

void QelvoWriter::WriteLinks(Node const* note) {
    WriteLinksIf([note](Link const* link) {
        Node const* source = link->SourceNode();
        // The source decides: a link leaving the copied notes is kept, one coming in from outside
        // is not.
        return source && note && source->IsDescendedFrom(note) &&
               KeepsItsPrototypeLinksWithin(link, [note](Node const* destination) {
                   return destination->IsDescendedFrom(note);
               });
    });
}

void QelvoWriter::WriteLinks(NodeVector const& notes) {
    WriteLinksIf([this, &notes](Link const* link) { return ShouldExport(link, notes); });
}

void QelvoWriter::WriteLink(Link const* link) {
    if (!link || link->IsHidden()) return;
    // Both whole documents and clippings pass through this mapping; for a document the map is
    // empty and the numbers stay as they are.
    link->ToXML(*this, [this](uint32_t id) { return UpdateLinkID(id); });
}

bool QelvoWriter::ShouldExport(Link const* link, NodeVector const& notes) const {
    return link && IsDescendedFrom(link->SourceNode(), notes) &&
           KeepsItsPrototypeLinksWithin(link, [&notes](Node const* destination) {
               return IsDescendedFrom(destination, notes);
           });
}

bool QelvoWriter::IsDescendedFrom(Node const* note, NodeVector const& notes) {
    if (!note) return false;
    for (Node const* n : notes)
        if (n && note->IsDescendedFrom(n)) return true;
    return false;
}

uint32_t QelvoWriter::UpdateLinkID(uint32_t id) const {
    auto it = idMap_.find(id);
    // A number that is not in the map belongs to a note outside the clipping, or to a whole
    // document, and is answered unchanged.
    return it == idMap_.end() ? id : it->second;
}

// --- Clippings ---

void QelvoWriter::ToClip(std::ostringstream& stream, Node const* note) {
    if (!note) return;
    note->Lock().AssertHeld("QelvoWriter::ToClip");
    // Copying an alias copies the note it stands for, with that note's subtree.
    note = note->GetOriginal();
    Begin(stream);
    WriteClipAttributes(NodeVector{const_cast<Node*>(note)});
    uint32_t counter = NodeID::NextID();
    // Only the note and its subtree are copied, not its later brothers.
    idMap_.clear();
    // A copy of the counter runs ahead to fill the map, while the counter itself stays at the
    // start for WriteNode. Both passes must advance alike, or aliases and links would name the
    // wrong notes.
    uint32_t numbering = counter;
    if (IsWritten(note)) {
        idMap_[note->GetID().GetID()] = numbering++;
        if (note->Son()) Number(note->Son(), numbering, idMap_);
    }
    WriteNode(note, counter);
    WriteLinks(note);
    End();
}

void QelvoWriter::ToClip(std::ostringstream& stream, NodeVector const& notes) {
    if (!notes.empty() && notes.front()) notes.front()->Lock().AssertHeld("QelvoWriter::ToClip");
    NodeVector sorted = notes;
    // Outline order puts a note ahead of the notes inside it. The single pass below can therefore
    // drop a selected note whose ancestor was kept, which would otherwise be copied twice.
    std::sort(sorted.begin(), sorted.end(), OutlineOrderComparator());
    NodeVector kept;
    for (Node* n : sorted)
        if (n && !IsDescendedFrom(n, kept)) kept.push_back(n);
    Begin(stream);
    WriteClipAttributes(kept);
    uint32_t counter = NodeID::LastID();
    // Numbers are known before anything is written, so an alias ahead of its original finds it.
    idMap_.clear();
    uint32_t numbering = counter;
    for (Node const* n : kept) {
        if (IsWritten(n)) {
            idMap_[n->GetID().GetID()] = numbering++;
            if (n->Son()) Number(n->Son(), numbering, idMap_);
        }
        // Leaves one number unused after each top note, matching the extra step in the writing
        // loop. From 100, a note with one child takes 100 and 101, 102 is passed over, and the
        // next top note gets 103.
        ++numbering;
    }
    for (Node const* n : kept) {
        WriteNode(n, counter);
        ++counter;
    }
    // The full selection serves as well as the kept notes, since a note dropped from it lies
    // inside one that was kept.
    WriteLinks(notes);
    End();
}

}  // namespace plx
