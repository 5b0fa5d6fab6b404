/*
 * Builds notes from a parsed project file in passes that depend on each other. The constructor
 * parses the project file; ImportTo then fills the label, status and keyword tables, walks the
 * binder making and setting up one note at a time, and finally creates links. During the walk,
 * card positions are kept for items still to come, and links are kept as memos because their
 * targets may not exist yet. Item files are reached through FileWrapperFor, which checks each part
 * of a path against the names listed in its folder.
 */
#include "import/ScrivReader.h"

#include <algorithm>
#include <limits>

#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "attributes/AttributeType.h"
#include "document/CodeRefusals.h"
#include "document/XMLItem.h"
#include "foundation/SetList.h"
#include "import/ImportLimits.h"
#include "import/ScrivFolderPackage.h"
#include "model/Hypertext.h"
#include "model/LinkRecord.h"
#include "model/Node.h"
#include "model/NodeMaker.h"
#include "model/NodeText.h"
#include "platform/core/AttributedString.h"
#include "platform/core/MainQueue.h"
#include "platform/core/RtfReader.h"
#include "platform/core/RtfWriter.h"

namespace plx {

namespace {

bool IsXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A decimal number at `at` after blanks (sign, digits, fraction, exponent), as a 32-bit float
// widened; 0 when there is none. `at` moves past what was read.
double ReadFloat(std::string const& text, size_t& at) {
    while (at < text.size() && IsXmlBlank(text[at])) ++at;
    size_t end = at;
    auto digits = [&] {
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    };
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
    digits();
    if (end < text.size() && text[end] == '.') ++end, digits();
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        // An exponent counts only with digits behind it. For "2e" or "2e+" the end goes back to
        // the mark, so the number read is 2 and the "e" stays unread.
        size_t mark = end++;
        if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
        size_t before = end;
        digits();
        if (end == before) end = mark;
    }
    double value = XMLItem::ReadDouble(std::string_view(text).substr(at, end - at));
    at = end;
    double const limit = std::numeric_limits<float>::max();
    // Not-a-number has to be caught before the clamp, which would pass it on.
    if (!(value == value)) return 0;
    // The clamp comes before the narrowing because converting a double beyond the float range is
    // undefined. The trip through float also rounds: 0.1 comes back as about 0.100000001.
    return double(float(std::clamp(value, -limit, limit)));
}

// The first child of that name, or none for no item.
XMLItem* FirstOf(XMLItem* item, char const* name) { return item ? item->First(name) : nullptr; }

}  // namespace

ScrivReader::ScrivReader(std::shared_ptr<ScrivPackage const> package)
    : package_(std::move(package)) {
    platform::AssertMainThread();
    if (!package_) return;
    // Names come sorted, so with several matching files the first by name is taken. A folder with
    // a matching name is passed over, and the search ends at the first file even if its bytes
    // could not be read.
    for (std::string const& name : package_->Names({})) {
        if (name.find(".scrivx") == std::string::npos) continue;
        if (package_->KindOf({name}) != ScrivPackage::Kind::File) continue;
        Parse(package_->Bytes({name}).value_or(std::string()));
        break;
    }
}

ScrivReader::~ScrivReader() { Dispose(); }

// FirstOf lets a missing root or element through as none, so callers of this and the three getters
// below must check the result.
XMLItem* ScrivReader::Binder() const { return FirstOf(GetRoot(), "Binder"); }
XMLItem* ScrivReader::LabelSettings() const { return FirstOf(GetRoot(), "LabelSettings"); }
XMLItem* ScrivReader::StatusSettings() const { return FirstOf(GetRoot(), "StatusSettings"); }
XMLItem* ScrivReader::KeywordSettings() const { return FirstOf(GetRoot(), "Keywords"); }

// The order of the calls matters. The tables come before the binder because items refer to them by
// number, and links come after it because a link may point to an item further down. Without a
// binder or a document it returns before changing anything.
void ScrivReader::ImportTo(Hypertext* document) {
    platform::AssertMainThread();
    XMLItem* binder = Binder();
    if (!binder || !document) return;
    // Kept for the walk: the custom fields of an item are checked against this document by
    // IsRefusedField.
    document_ = document;
    ImportLabels();
    ImportStatuses();
    ImportKeywords();
    ImportCustomMetadata(document);
    ImportBinderTo(binder->Son(), document->GetRoot());
    CreateTextLinks(document);
    // The names were gathered during the walk, so the report has to wait until the binder is done.
    CodeRefusals refusals(document, CodeRefusals::Source::kImport);
    for (std::string const& name : refusedFields_) refusals.Refuse(name);
    refusals.Report(document->GetRoot());
    ImportLimits::ReportNesting(nesting_, document->GetRoot());
}

ScrivLabels ScrivReader::ImportLabels() {
    // Cleared first so that a second call does not mix old entries with new ones. The caller gets
    // a copy; the import itself goes on using the member.
    labels_.clear();
    labels_.FromXML(LabelSettings());
    return labels_;
}

ScrivStatuses ScrivReader::ImportStatuses() {
    statuses_.clear();
    statuses_.FromXML(StatusSettings());
    return statuses_;
}

ScrivKeywords ScrivReader::ImportKeywords() {
    keywords_.clear();
    keywords_.FromXML(KeywordSettings());
    return keywords_;
}

bool ScrivReader::IsRefusedField(Hypertext const* document, std::string const& name) {
    return CodeRefusals::IsRefusedName(document, name);
}

// Declares a string attribute for each custom field, so that it exists before the items store
// values under the same ID. A field without an ID, or with the name of an attribute already there,
// declares nothing.
void ScrivReader::ImportCustomMetadata(Hypertext* document) {
    XMLItem* settings = FirstOf(GetRoot(), "CustomMetaDataSettings");
    if (!settings) return;
    AttributeInfo info(document);
    bool declared = false;
    for (XMLItem* field : settings->Children()) {
        if (!field->Is("MetaDataField")) continue;
        std::string const& id = field->Get("ID");
        if (id.empty() || info.HasAttribute(id)) continue;
        // MakeAttribute stands left of the || so that it runs for each new field. The other way
        // round, the first success would short-circuit the rest.
        declared =
            NodeMaker(document).MakeAttribute(id, "User", true, AttributeType::kString) || declared;
    }
    // Sorted once after the loop, and not at all when nothing was added.
    if (declared) NodeMaker(document).SortAttributes();
}

void ScrivReader::IdentifyTemplateFolder() {
    if (XMLItem* id = FirstOf(GetRoot(), "TemplateFolderID")) templateFolderID_ = id->Text();
}

Node* ScrivReader::MakeItemNote(Node* parent) {
    // Made as an undoable creation would make it, performed at once with no undo record; until
    // that action is in place NodeMaker makes the same note (the parent's on-add action runs).
    return NodeMaker(parent).Make("", parent, parent->YoungestSon());
}

void ScrivReader::ImportBinderTo(XMLItem* first, Node* parent) {
    // A walk with its own stack: a deep binder costs memory, not the call stack. Each item is
    // set up, then its children, before its next sibling. Notes are made last in their
    // container, so the children of a note at the nesting limit, made beside it, come before its
    // next sibling.
    struct Level {
        XMLItem* item;
        NestingLimit::Place place;
    };
    if (!parent) return;
    // A binder without items starts with an empty item here, and the loop drops that level at
    // once.
    std::vector<Level> levels{{first, nesting_.Inside(parent)}};
    // Has to be known before the first item is set up, since SetupPlenthornNode compares IDs with
    // it.
    IdentifyTemplateFolder();
    while (!levels.empty()) {
        // This reference is into the vector, so it must not be used after the push_back below,
        // which may move the levels.
        Level& level = levels.back();
        XMLItem* item = level.item;
        if (!item || !level.place.container) {
            levels.pop_back();
            continue;
        }
        // Moved on before the note is made, so that a failed note skips to the next sibling
        // instead of trying the same item forever.
        level.item = item->Brother();
        Node* note = MakeItemNote(level.place.container);
        if (!note) continue;
        nesting_.Made(level.place, note);
        int const depth = level.place.depth + 1;
        SetupPlenthornNode(item, note);
        if (XMLItem* children = item->First("Children")) {
            IdentifyTemplateFolder();
            // The new level is on top, so the children are handled before the sibling stored
            // above. With A holding A1, followed by B, the notes are made in the order A, A1, B.
            levels.push_back({children->Son(), nesting_.Inside(note, depth)});
        }
    }
}

std::string ScrivReader::ScrivenerType(XMLItem const* item) const {
    return item ? item->Get("Type") : std::string();
}

// The ID is stored on the note early because DocsPath reads it back from there to find the item's
// files. Metadata likewise comes before the picture, whose path needs the file extension stored by
// ImportMetadata.
void ScrivReader::SetupPlenthornNode(XMLItem* item, Node* note) {
    if (XMLItem* title = item->First("Title")) NodeText(note).SetName(title->Text());
    std::string const& id = item->Get("ID");
    note->Set("ScrivenerID", id);
    note->Set("ScrivenerType", ScrivenerType(item));
    if (id == templateFolderID_) note->SetBoolean("ScrivenerTemplateFolder", true);
    // A position is found here if the corkboard of an item set up earlier listed this ID, as a
    // container does for its children, being set up first.
    auto x = xPositions_.find(id);
    auto y = yPositions_.find(id);
    if (x != xPositions_.end() && y != yPositions_.end()) {
        // Card positions are scaled by ten: a card at 3.5 gets an Xpos of 35.
        note->SetDouble("Xpos", 10 * x->second);
        note->SetDouble("Ypos", 10 * y->second);
        note->Set("Width", "10");
        note->Set("Height", "6");
    }
    ImportMetadata(item->First("MetaData"), note);
    ImportCorkboard(item->First("CorkboardAndOutliner"), note);
    ImportKeywords(item->First("Keywords"), note);
    ImportReferences(item->First("References"), note);
    // The type decides which files are read. An item of another type keeps just the attributes set
    // above.
    std::string const type = ScrivenerType(item);
    if (type == "Text") ImportText(note);
    if (type == "Image") ImportImage(note);
}

void ScrivReader::ImportMetadata(XMLItem* metadata, Node* note) {
    if (!metadata) return;
    ImportMetadataLabel(metadata, note);
    ImportMetadataStatus(metadata, note);
    // The flag picks the reader for the element: true goes to ImportFlag and stores a boolean,
    // false goes to ImportString and copies the text.
    struct Field {
        char const* element;
        bool flag;
        char const* attribute;
    };
    static Field const kFields[] = {
        {"PageBreakBefore", true, "ScrivenerPageBreakBefore"},
        {"IncludeInCompile", true, "ScrivenerIncludeInCompile"},
        {"CompileAsIs", true, "ScrivenerCompileAsIs"},
        {"FileExtension", false, "ScrivenerFileExtension"},
        {"ShowSynopsisImage", true, "ScrivenerShowSynopsisImage"},
        {"IndexCardFileExtension", false, "ScrivenerIndexCardFileExension"},
        {"IgnoresTitlePrefixAndSuffix", true, "ScrivenerIgnoresTitlePrefixAndSuffix"},
        {"IconFileName", false, "ScrivenerIconFileName"},
        {"PreferredExternalApplication", false, "ScrivenerPreferredExternalApplication"},
    };
    for (Field const& field : kFields) {
        if (field.flag)
            ImportFlag(metadata, note, field.element, field.attribute);
        else
            ImportString(metadata, note, field.element, field.attribute);
    }
    ImportCustomMetadata(metadata, note);
}

void ScrivReader::ImportMetadataLabel(XMLItem* metadata, Node* note) {
    // A label named by the item also colours the note, while the default label below gives just
    // its number and name. A number missing from the table yields an entry with that number, an
    // empty name and black.
    if (XMLItem* id = metadata->First("LabelID")) {
        ScrivLabel label = labels_.Get(XMLItem::ReadInt(id->Text()));
        note->SetLong("ScrivenerLabelID", label.id);
        note->Set("ScrivenerLabel", label.name);
        note->SetColor("Color", label.color);
    } else {
        ScrivLabel label = labels_.Get(labels_.DefaultLabelID());
        note->SetLong("ScrivenerLabelID", label.id);
        note->Set("ScrivenerLabel", label.name);
    }
}

void ScrivReader::ImportMetadataStatus(XMLItem* metadata, Node* note) {
    XMLItem* id = metadata->First("StatusID");
    // Falls back to the default status when the item names none; the colour of the entry is not
    // used.
    ScrivLabel status =
        statuses_.Get(id ? XMLItem::ReadInt(id->Text()) : statuses_.DefaultLabelID());
    note->SetLong("ScrivenerStatusID", status.id);
    note->Set("ScrivenerStatus", status.name);
}

void ScrivReader::ImportCustomMetadata(XMLItem* item, Node* note) {
    XMLItem* custom = item->First("CustomMetaData");
    if (!custom) return;
    for (XMLItem* entry : custom->Children()) {
        if (!entry->Is("MetaDataItem")) continue;
        XMLItem* field = entry->First("FieldID");
        XMLItem* value = entry->First("Value");
        // An entry needs both parts; an empty Value element still counts and stores an empty text.
        if (!field || !value) continue;
        std::string const& name = field->Text();
        // Checked before the value is written, so a refused field never reaches the note. Its name
        // is kept once, however many items use it, in the order first met.
        if (IsRefusedField(document_, name)) {
            if (std::find(refusedFields_.begin(), refusedFields_.end(), name) ==
                refusedFields_.end())
                refusedFields_.push_back(name);
            continue;
        }
        note->Set(name, value->Text());
    }
}

void ScrivReader::ImportFlag(XMLItem* item, Node* note, std::string const& element,
                             std::string const& attribute) {
    XMLItem* child = item->First(element);
    // The text must be exactly "Yes". Otherwise the attribute is left as it was rather than set to
    // false.
    if (child && child->Text() == "Yes") note->SetBoolean(attribute, true);
}

void ScrivReader::ImportString(XMLItem* item, Node* note, std::string const& element,
                               std::string const& attribute) {
    if (XMLItem* child = item->First(element)) note->Set(attribute, child->Text());
}

void ScrivReader::ImportCorkboard(XMLItem* corkboard, Node* note) {
    XMLItem* settings = FirstOf(corkboard, "CorkboardSettings");
    if (!settings) return;
    ImportFlag(settings, note, "FreeformMode", "ScrivenerFreeformFlag");
    // Positions are collected whether or not the freeform flag is set.
    ImportCorkboardItems(settings->First("FreeformCorkboardDocuments"));
}

void ScrivReader::ImportCorkboardItems(XMLItem* documents) {
    if (!documents) return;
    for (XMLItem* card : documents->Children()) {
        if (!card->Is("IndexCardBinderID")) continue;
        std::string const& position = card->Get("Position");
        // For "3.5,7" the first read stops at the comma, one character is skipped, and the second
        // read gives 7.
        size_t at = 0;
        double x = ReadFloat(position, at);
        if (at < position.size()) ++at;  // the separator
        double y = ReadFloat(position, at);
        // Both maps are filled together under the card's ID; a card listed again replaces its
        // earlier place.
        xPositions_[card->Text()] = x;
        yPositions_[card->Text()] = y;
    }
}

void ScrivReader::ImportKeywords(XMLItem* keywords, Node* note) {
    if (!keywords) return;
    for (XMLItem* reference : keywords->Children()) {
        if (!reference->Is("KeywordID")) continue;
        ScrivKeyword keyword = keywords_.Get(XMLItem::ReadInt(reference->Text()));
        // The list is read back from the note for each keyword, so a title joins those already
        // there instead of replacing them.
        SetList titles(note->GetString("ScrivenerKeywords"));
        titles.Add(keyword.title);
        note->Set("ScrivenerKeywords", titles.ToString());
    }
}

void ScrivReader::ImportReferences(XMLItem* references, Node* note) {
    if (!references) return;
    for (XMLItem* reference : references->Children()) {
        if (!reference->Is("Reference")) continue;
        std::string destination = reference->Get("Destination");
        // The destination later becomes the link's name when the reference has a binder ID, and
        // the note's URL when it has none.
        if (destination == "[Internal Link]") destination = "*untitled";
        referenceMemos_.emplace_back(note, reference->Get("BinderID"), destination);
    }
}

std::string ScrivReader::DocsPath(Node* note, std::string const& suffix) const {
    // ID "12" with ".rtf" gives "/Files/Docs/12.rtf". A slash inside an ID just makes more parts
    // for FileWrapperFor to check.
    return "/Files/Docs/" + note->GetString("ScrivenerID") + suffix;
}

void ScrivReader::ImportText(Node* note) {
    // Without the file the note's text is not touched. A file that is there but cannot be read as
    // RTF gives an empty text.
    if (FileWrapperFor(DocsPath(note, ".rtf"))) {
        platform::AttributedString text;
        if (!platform::RtfReader::Read(FileDataFor(DocsPath(note, ".rtf")), text))
            text = platform::AttributedString();
        NodeText styled(note);
        styled.SetText(text.String());
        // The default paragraph style is laid over the whole text before it is written back as
        // RTF; line and paragraph spacing are set on the note instead.
        text.SetParagraphStyle({0, text.Length()}, platform::ParagraphStyle());
        styled.SetRTF(platform::RtfWriter::Write(text));
        note->SetDouble("LineSpacing", 120);
        note->SetDouble("ParagraphSpacing", 10);
    }
    ImportSynopsis(note);
    ImportNote(note);
    ImportLinks(note);
}

void ScrivReader::ImportSynopsis(Node* note) {
    // Written even when there is no synopsis file, in which case the subtitle becomes empty.
    note->Set("Subtitle", FileDataFor(DocsPath(note, "_synopsis.txt")));
}

void ScrivReader::ImportNote(Node* note) {
    std::string const path = DocsPath(note, "_notes.rtf");
    // Unlike the synopsis, a missing notes file leaves both attributes unset.
    if (!FileWrapperFor(path)) return;
    platform::AttributedString text;
    if (!platform::RtfReader::Read(FileDataFor(path), text)) text = platform::AttributedString();
    note->Set("ScrivenerNote", text.String());
    note->Set("ScrivenerNoteRTF", platform::RtfWriter::Write(text));
}

void ScrivReader::ImportLinks(Node* note) {
    // This reader lives just for the call. That is enough because the memos keep their own copies
    // of the target ID and the numbers of the range.
    XMLReader links;
    links.Parse(FileDataFor(DocsPath(note, ".links")));
    XMLItem* textLinks = FirstOf(FirstOf(links.GetRoot(), "ScrivenerLinks"), "TextLinks");
    if (textLinks) ImportTextLinks(textLinks, note);
}

void ScrivReader::ImportTextLinks(XMLItem* textLinks, Node* note) {
    for (XMLItem* link : textLinks->Children())
        if (link->Is("LinkID")) ImportTextLink(link, note);
}

void ScrivReader::ImportTextLink(XMLItem* link, Node* note) {
    // A Range of "5,12" makes a memo with start 5 and length 12.
    linkMemos_.emplace_back(note, link->Get("Range"), link->Text());
}

void ScrivReader::ImportImage(Node* note) {
    // The picture is looked up inside the package only; nothing places it in the note yet.
    FileWrapperFor(DocsPath(note, "." + note->GetString("ScrivenerFileExtension")));
}

void ScrivReader::CreateTextLinks(Hypertext* document) {
    // Without memos the walk over the whole document is not needed.
    if (linkMemos_.empty() && referenceMemos_.empty()) return;
    notesByID_.clear();
    std::vector<Node*> pending{document->GetRoot()};
    while (!pending.empty()) {
        Node* note = pending.back();
        pending.pop_back();
        if (!note) continue;
        std::string id = note->GetString("ScrivenerID");
        // If two notes carry the same ID, the later one in document order becomes the target.
        if (!id.empty()) notesByID_[id] = note;
        std::vector<Node*> children;
        for (Node* child = note->Son(); child; child = child->Brother()) children.push_back(child);
        // Pushed in reverse because the stack is read from its end: children A, B, C go in as C,
        // B, A, and A is visited next.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    for (ScrivLinkMemo const& memo : linkMemos_) CreateTextLink(document, memo);
    for (ScrivReferenceMemo const& memo : referenceMemos_) CreateReferenceLink(document, memo);
}

void ScrivReader::CreateTextLink(Hypertext* document, ScrivLinkMemo const& memo) {
    auto found = notesByID_.find(memo.targetID);
    if (found == notesByID_.end() || !memo.source) return;
    // The anchor stays inside the source's text; one that starts past it makes no link.
    int64_t const size = NodeText(memo.source).UnicodeTextSize();
    if (memo.start < 0 || memo.start > size) return;
    // In a text of 100, an anchor at 95 with length 20 is cut to 5. A negative length becomes 0,
    // and a start exactly at the end is allowed with length 0.
    int64_t const length = std::clamp<int64_t>(memo.length, 0, size - memo.start);
    LinkRecord record(memo.source, found->second);
    record.sourceStart = int32_t(memo.start);
    record.sourceLength = int32_t(length);
    record.destStart = 0;
    record.destLength = -1;
    record.graphicRect = SRect{-1, -1, -1, -1};
    record.guard.clear();
    record.name.clear();
    document->CreateLink(record);
}

void ScrivReader::CreateReferenceLink(Hypertext* document, ScrivReferenceMemo const& memo) {
    if (!memo.note) return;
    // Without a binder ID the reference points outside the project, so it becomes the note's URL
    // and no link. An ID that no note carries makes neither.
    if (memo.binderID.empty()) {
        memo.note->Set("URL", memo.destination);
        return;
    }
    auto found = notesByID_.find(memo.binderID);
    if (found == notesByID_.end()) return;
    LinkRecord record(memo.note, found->second);
    record.sourceStart = -1;
    record.sourceLength = 0;
    record.destStart = 0;
    record.destLength = -1;
    record.graphicRect = SRect{-1, -1, -1, -1};
    record.guard.clear();
    record.name = memo.destination;
    document->CreateLink(record);
}

// Lists a folder once and keeps the result, because each item looks up several files in the same
// folder. The returned reference stays valid while other folders are added, as map entries do not
// move.
std::vector<std::string> const& ScrivReader::ListedNames(ScrivPackage::Parts const& folder) {
    auto found = listed_.find(folder);
    if (found == listed_.end()) found = listed_.emplace(folder, package_->Names(folder)).first;
    return found->second;
}

std::optional<ScrivPackage::Parts> ScrivReader::FileWrapperFor(std::string const& path) {
    if (!package_) return std::nullopt;
    ScrivPackage::Parts reached;
    for (std::string const& part : ScrivPackage::Split(path)) {
        // Refused outright, even if a folder were to list such a name.
        if (part == "." || part == "..") return std::nullopt;
        std::vector<std::string> const& names = ListedNames(reached);
        // The binary search relies on Names returning sorted names. A part below a file or a
        // missing folder meets an empty list and ends the walk here.
        if (!std::binary_search(names.begin(), names.end(), part)) return std::nullopt;
        reached.push_back(part);
    }
    if (package_->KindOf(reached) == ScrivPackage::Kind::Missing) return std::nullopt;
    // This may be a folder as well as a file, so a result alone does not mean there are bytes to
    // read.
    return reached;
}

std::string ScrivReader::FileDataFor(std::string const& path) {
    std::optional<ScrivPackage::Parts> parts = FileWrapperFor(path);
    // An empty result does not tell a missing file from an empty one; callers that need the
    // difference ask FileWrapperFor first, as ImportText does.
    if (!parts) return {};
    return package_->Bytes(*parts).value_or(std::string());
}

bool ImportScrivenerProject(std::filesystem::path const& package, Hypertext* document) {
    if (!document || !ScrivFolderPackage::IsPackage(package)) return false;
    ScrivReader reader(std::make_shared<ScrivFolderPackage>(package));
    reader.ImportTo(document);
    // True says the path was a package, not that notes were made: one without a binder also ends
    // here.
    return true;
}

}  // namespace plx
