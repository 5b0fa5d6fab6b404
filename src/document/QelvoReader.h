#pragma once

// Reads the document file's XML text into a hypertext: a whole document into a fresh Qelvo
// (ReadDocument), or a clipping into a container of an open document (the constructor with the
// whole-document flag clear, then Parse).
//
// The root's children are taken in a fixed order of optional sections: "attrib", "colors",
// "menu", "linkTypes", the note elements, "links", "windows", "macros", "preferences",
// "windows", "utilityWindows", "tabs", "searches". An element that fits no section still ahead
// is skipped with a warning (Warnings) and the walk goes on with the next one, so one stray or
// misplaced element never costs the rest of the file.
//
// Code that a document carries (rules, edicts, actions, queries) is read as values: nothing runs
// while reading, as the document's actions are inhibited until the notes are complete.
//
// Main thread only; the caller holds the model lock.

#include <cstdint>
#include <functional>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "attributes/ValueRef.h"
#include "document/XMLReader.h"
#include "model/NestingLimit.h"
#include "model/Node.h"
#include "model/NodeVector.h"
#include "model/StChanges.h"
#include "model/StIgnoreChanges.h"

namespace plx {

class Attribute;
class CodeRefusals;
class Hypertext;
class Node;
class Qelvo;
class SRect;

// Notes filed under their ID numbers; notes with equal numbers stay in the order they came.
class IndexedNodeVector {
public:
    explicit IndexedNodeVector(NodeVector const& notes);
    void Index();
    Node* Find(uint32_t id) const;
    Node* Find(uint32_t id, std::string const& creator) const;

private:
    using Entries = std::vector<std::pair<uint32_t, Node*>>;
    std::pair<Entries::const_iterator, Entries::const_iterator> Range(uint32_t id) const;

    NodeVector const* notes_;
    // By number; sorted once, as notes are looked up only after all were made.
    Entries index_;
};

class QelvoReader : public XMLReader {
public:
    static constexpr int32_t kNewestVersion = 2;
    // Attribute declarations nested deeper than this are refused, so a hostile file cannot
    // exhaust the stack. Notes are read to any depth; those below NestingLimit::kDeepest are
    // read at that depth, with a warning.
    static constexpr int kMaxDeclarationDepth = 1000;

    // Top-level notes go into `parent` after `after`; with `wholeDocument` the first of them is
    // the parent itself (the document's root).
    QelvoReader(Node* parent, Node* after, bool wholeDocument);
    ~QelvoReader() override;

    // A whole document read into a fresh hypertext; null, with the message, when the text could
    // not be read. Nothing half-read is ever answered. `warnings`, when given, receives what the
    // read skipped or changed. With `progress` a large document reports its progress there
    // (SetProgress), and the reader lets go of it once the notes are made.
    using Progress = std::function<void(int64_t done, int64_t total, std::string const& subtitle)>;
    static std::unique_ptr<Qelvo> ReadDocument(std::string const& text, std::string* message,
                                               std::vector<std::string>* warnings = nullptr,
                                               Progress progress = {});

    // A clipping read into the container after `after`: the notes made from its top-level
    // elements, in order (empty, with the message, when it could not be read). `firstNode`, when
    // given, receives the first note made (an alias made for a proxy stands in its place). With
    // `refusals`, no value that holds code is set (SetRefusals).
    static NodeVector ReadClipping(std::string const& text, Node* container, Node* after,
                                   std::string* message, Node** firstNode = nullptr,
                                   CodeRefusals* refusals = nullptr);

    // Whether the file's root element is that of a document.
    static bool CouldBeXML(SFile const& file);
    static bool CouldBeXML(std::string const& unixPath);

    // A whole document read without a placard makes its notes as their elements come, keeping
    // of the tree only what is still open (the sections outside the notes are small and are
    // read from their elements as before); anything else is read from the finished tree.
    using XMLReader::Parse;
    bool Parse(const char* bytes, size_t length) override;
    bool Finish() override;
    using XMLReader::Finish;
    std::string ErrorMessage() const override;

    Node* FirstNode() const { return firstNode_; }
    NodeVector GetNodeList() const { return notes_; }
    // What was skipped while reading, one line each.
    std::vector<std::string> const& Warnings() const { return warnings_; }
    int32_t Version() const { return version_; }
    int32_t Revision() const { return revision_; }

    // Content from a source that may not put code into the document: no note gets a value that
    // holds code (from an XML attribute, a value or an "attribute" element), and no declaration
    // the reader makes gets a default for an attribute that does; the names go to the refusals.
    // Not owned; null (as made) sets everything.
    void SetRefusals(CodeRefusals* refusals) { refusals_ = refusals; }

    void NoPlacard(bool flag) { noPlacard_ = flag; }
    bool NoPlacard() const { return noPlacard_; }
    // Progress: the range once (0 through the element count) and each advance, on the reading
    // thread. The reader lets go of it when the walk ends, so whatever shows the progress can end
    // with the last copy. Without the no-placard flag the whole tree is parsed first, as its
    // size is the range.
    void SetProgress(Progress progress) { progress_ = std::move(progress); }
    int32_t ProgressStep() const { return progressStep_; }
    bool HasPlacard() const { return placard_; }

    // The placard of a streamed read, its range the elements counted before reading.
    void CreateStreamedPlacard(int64_t elements);
    virtual void Bump(int32_t n = 1);
    virtual void PlacardSubtitle(std::string const& text);

protected:
    virtual void Make(XMLItem* root);
    virtual void CreatePlacard(XMLItem const* root);
    virtual void MakeAttribute(XMLItem const* element, Attribute* parent, int depth);
    virtual void MakeColors(XMLItem const* element);
    virtual void MakeMenu(XMLItem const* element);
    virtual void MakeStamps(XMLItem const* element);
    virtual void MakeLinkTypes(XMLItem const* element);
    virtual void MakeMacros(XMLItem const* element);
    virtual void MakePrefs(XMLItem const* element);
    virtual void MakeSearches(XMLItem const* element);
    virtual void MakeWindows(XMLItem const* element);
    virtual void MakeWindow(XMLItem const* element);
    virtual void MakeUtilityWindows(XMLItem const* element);
    virtual void MakeUtilityWindow(XMLItem const* element);

    // Notes, aliases and links.
    virtual XMLItem const* BuildItems(XMLItem const* element);
    virtual void FinishItems();
    // Gives the document back the actions setting it had before the notes were read; does
    // nothing when they are not inhibited by this reader. Every way out of a read passes here.
    void EndInhibition();
    // The picture of an "image" element, given to the note.
    void ReadImage(Node* note, XMLItem const* element);
    static bool IsItem(XMLItem const* element);
    // The names of elements that make notes.
    static bool IsNoteKind(std::string_view kind);
    // The note of a note element (with `isFirst`, the parent itself) and every note inside it,
    // into `parent` (which lies at `parentDepth`) after `after`; answers the element's note,
    // else `after`.
    virtual Node* MakeNodes(XMLItem const* element, Node* parent, Node* after, bool isFirst,
                            int parentDepth);
    // What an element that makes no note gives the note it is in (a text, a picture); false
    // for an element that makes a note.
    bool ReadIntoNote(XMLItem const* element, Node* note);
    // The kinds ReadIntoNote reads: every other element inside a note makes a note.
    static bool IsNoteContent(std::string_view kind);

    // A note being read: its element, the next child element to read, and where the notes made
    // from its children go.
    struct OpenNote {
        XMLItem const* element;
        Node* note;
        size_t next;
        NestingLimit::Place children;
    };
    // The note of an element below the root (with `isFirst`, the parent itself), or none.
    std::optional<OpenNote> OpenTopNote(XMLItem const* element, Node* parent, Node* after,
                                        bool isFirst, int parentDepth);
    // The note of an element inside an open note, or none (an adornment holds no notes, nor an
    // agent agents).
    std::optional<OpenNote> OpenChildNote(OpenNote& parent, XMLItem const* child);
    // Ends the note read; the notes its container holds next follow those it placed beside it.
    void CloseNote(OpenNote const& done, OpenNote* outer);
    // Reads the open notes' remaining child elements, to the end of the first of them (a walk
    // with its own stack: a deep file costs memory, not the call stack).
    void WalkOpenNotes(std::vector<OpenNote> open, OpenNote* outer);
    // The section an element below the root starts, as a Place; -1 (with a warning) when it is
    // skipped. Leaving the notes behind finishes them.
    int SectionOf(XMLItem const* element);
    // The root's format version and revision; false (failed) for a newer format.
    bool ReadVersion(XMLItem const* root);
    // Reads a finished section other than the notes.
    void TakeSection(int place, XMLItem const* element);
    // Before the first note: actions inhibited, room for the notes.
    void BeginItems();
    // Whether a value or default of the name is not set (SetRefusals).
    bool Refused(std::string const& name) const;
    // One note element's note with its own values, before what it holds; null when none is made.
    Node* MakeNote(XMLItem const* element, Node* parent, Node* after, bool isFirst);
    // The steps after everything inside the note was read.
    void FinishNote(Node* note);
    // The note's values as read, then its identity: a note made to be read (Stamping::kByMaker)
    // is stamped with it, which files it once under its number; another is renumbered.
    virtual void GetAttributesFor(Node* note, XMLItem const* element, Node::Stamping stamping);
    virtual void HandleXMLAttribute(Node* note, std::string const& name, std::string const& value,
                                    uint32_t& id);
    virtual void GetText(XMLItem const* element, Node* note);
    virtual void GetRTF(XMLItem const* element, Node* note);
    virtual void GetRTFD(XMLItem const* element, Node* note);
    template <class Apply>
    void KeepingModified(Node* note, Apply const& apply);
    virtual void UpgradeTagShapes(Node* note);
    virtual void MakeAliases();
    virtual bool IsProxyForAlias(Node* note, Attribute const* alias) const;
    virtual void CopyIDToAlias(Node* proxy, Node* alias);
    virtual Node* DeleteProxy(Node* proxy);
    virtual Node* DeleteUnresolvableAlias(Node* note);
    virtual void MakeLinks(XMLItem const* element);
    virtual void MakeLink(XMLItem const* element, IndexedNodeVector const& index);

    static SRect ParseRect(std::string const& text);

    void Warn(std::string_view text) { warnings_.emplace_back(text); }
    void Fail(std::string_view text);

    // A note's "attribute" elements are most of a document's elements, and a note reads nothing
    // of them but the name and the text: they are kept as that, beside the tree, instead of as
    // whole elements. One that holds an element of its own is kept as an element after all.
    void StartElement(const char* name, const char** attributes) override;
    void EndElement(const char* name) override;
    void CharData(const char* bytes, int length) override;
    void Dispose() override;
    // The element's values kept beside the tree, in file order.
    template <class Apply>
    void ForEachNoteValue(XMLItem const* element, Apply const& apply);

private:
    // A value's name is kept once for the whole read (notes name their values alike), with what
    // notes need of it: the declaration, once found, and the values lately made for it. Values
    // never change once made, so notes whose texts are equal hold one value between them.
    struct ValueName {
        static constexpr size_t kRecent = 4;
        static constexpr uint32_t kNone = UINT32_MAX;
        std::string name;
        // The name that came after this one last time (at first the one interned after it).
        uint32_t followedBy = kNone;
        Attribute const* attribute = nullptr;
        std::string recentTexts[kRecent];
        ValueRef recentValues[kRecent];
        size_t nextRecent = 0;
    };
    struct NoteValue {
        static constexpr uint32_t kNone = UINT32_MAX;
        size_t textAt = 0;
        size_t textLength = 0;
        uint32_t name = 0;
        uint32_t next = kNone;
    };
    struct NoteValueRun {
        uint32_t first = NoteValue::kNone;
        uint32_t last = NoteValue::kNone;
    };
    std::string_view ValueTextOf(NoteValue const& value) const {
        return std::string_view(noteValueBytes_).substr(value.textAt, value.textLength);
    }
    void KeepAsElement();
    // Forgets what the parse kept beside the tree.
    void ForgetReadState();
    // The index of the name in valueNames_, added when new; `last` is the name interned before
    // in the same sequence (kNone at its start), and becomes this one.
    uint32_t InternValueName(std::string_view name, uint32_t& last);
    // The declaration of a value's name, for the note's document; null when it declares none.
    Attribute const* ValueAttribute(Node* note, ValueName& name);
    // The value of the declaration's type for the text: one made lately for an equal text, else
    // a new one.
    ValueRef ValueFor(ValueName& name, Attribute const* attribute, std::string_view text);
    // One value a note element gave.
    void SetNoteValue(Node* note, ValueName& name, std::string_view text);
    // The value set on the note, whether it came as an element or as an XML attribute.
    void PutNoteValue(Node* note, ValueName& name, std::string_view text);
    // Forgets the values kept beside the tree: every note they belonged to was made.
    void ForgetNoteValues();

    // Reading as the elements come (Parse). An open note element: waiting for its values, made
    // (its contents read as they end), skipped with all it holds, or read whole at its end.
    enum class Streamed { kWaiting, kMade, kSkipped, kWhole };
    struct StreamedNote {
        XMLItem* element;
        Streamed state;
        OpenNote open;
    };
    // Before an element starts inside `owner`: a note still waiting is made once a note comes
    // inside it.
    void StreamBefore(XMLItem const* owner, std::string_view kind);
    // After the element started, and after it ended (its parent is current again).
    void StreamStarted(XMLItem* element);
    void StreamEnded(XMLItem* element);
    // Makes the waiting note on top of the stream and reads what its element holds so far.
    void MakeStreamed();
    // Ends the note element on top of the stream.
    void CloseStreamed();
    // Drops the parent's last child, read to its end.
    void DropReadChild(XMLItem* parent);
    // The top-level note just ended (null when none was made).
    void TopNoteEnded(Node* made);

    bool streaming_ = false;
    std::vector<StreamedNote> streamed_;
    // The section of the element below the root being read, as a Place.
    int rootChildPlace_ = -1;
    // The section walk's place.
    int sectionPlace_ = 0;
    // The scopes of the whole read, while the elements come; the document is marked as being
    // read inside them (Hypertext::BeingRead).
    std::optional<StIgnoreChanges> streamQuiet_;
    std::optional<StChanges> streamBatch_;
    void BeginQuietRead();
    void EndQuietRead();

    std::vector<NoteValue> noteValues_;
    std::string noteValueBytes_;
    // Filed anew for each note and forgotten once it is made: the entries' room is kept in a
    // pool of the reader's own, instead of being allocated and freed for every note.
    std::pmr::unsynchronized_pool_resource noteValueRoom_;
    std::pmr::unordered_map<XMLItem const*, NoteValueRun> noteValuesOf_{&noteValueRoom_};
    std::vector<ValueName> valueNames_;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>()(name);
        }
    };
    std::unordered_map<std::string, uint32_t, NameHash, std::equal_to<>> valueNameIndex_;
    // The names last interned for a value element and for an XML attribute of a note: what
    // followed them the time before is where the next look-up starts.
    uint32_t lastValueName_ = ValueName::kNone;
    uint32_t lastAttributeName_ = ValueName::kNone;
    // Looked up at the first note stamped, for the rest of the read.
    std::optional<Node::StampDeclarations> stampDeclarations_;
    Attribute const* shapeDeclaration_ = nullptr;
    Attribute const* modifiedDeclaration_ = nullptr;
    // The note whose "attribute" element is open, or null.
    XMLItem* openValueOwner_ = nullptr;
    // Elements read so far that make notes.
    size_t noteElements_ = 0;
    // The run last added to (the map's entries stay where they are).
    XMLItem const* lastValueOwner_ = nullptr;
    NoteValueRun* lastValueRun_ = nullptr;
    std::string nameScratch_;
    std::string textScratch_;

    int32_t version_ = 0;
    int32_t revision_ = 0;
    Hypertext* document_ = nullptr;
    Node* parent_ = nullptr;
    Node* after_ = nullptr;
    Node* firstNode_ = nullptr;
    NodeVector notes_;
    bool wholeDocument_ = false;
    bool firstPending_ = false;
    NestingLimit nesting_;
    bool itemsBuilt_ = false;
    bool itemsDone_ = false;
    bool noPlacard_ = false;
    CodeRefusals* refusals_ = nullptr;
    bool placard_ = false;
    bool hasImage_ = false;
    bool failed_ = false;
    int32_t progressCount_ = 0;
    int64_t progressDone_ = 0;
    int64_t progressTotal_ = 0;
    int64_t elementCount_ = 0;
    int32_t progressStep_ = 10;
    bool inhibitedBefore_ = false;
    bool inhibiting_ = false;
    Progress progress_;
    std::string message_;
    std::vector<std::string> warnings_;
};

}  // namespace plx
