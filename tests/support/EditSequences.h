/*
 * Turns lists of numbers into edits, performs them on a freshly built document and compares saved
 * files as the edits are undone and redone. StepsFromSeed or StepsFromBytes makes the list;
 * EditSequence::Run passes each step to Apply, which picks the method for its kind, and then
 * closes the undo group, drains the main queue and saves. When Run returns a difference, Shrink
 * cuts the list down by running it again on fresh documents, and Describe prints what is left
 * beside the log. Everything works on one document and one undo manager, and pasting needs the
 * clipping format to be installed beforehand.
 */
#pragma once

// Random sequences of undoable edits on a small document, and the check that undo gives back the
// document file of every earlier state and redo the file of every later one. Shared by the
// editing tests and fuzz/undo_sequences: plain C++ over plx_core, no test framework.
//
// A step is a handful of numbers: its kind, a form, and numbers that pick notes, links, places and
// values among those the document holds when the step runs (each modulo their count). Any list of
// steps is therefore a valid sequence, and a failing one shrinks by dropping steps.
//
// Each step does what a command of the interface does: an action handed to the undo bridge, or a
// snapshot record filed before the change is made, or an in-place action toggled by a record of
// its own (the attribute declarations, which have no copies for the bridge). One step, one event:
// its registrations form one undo group.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "attributes/AdornmentSpec.h"
#include "attributes/AttributeInfo.h"
#include "attributes/AttributeType.h"
#include "attributes/NodeSpec.h"
#include "document/Qelvo.h"
#include "document/QelvoWriter.h"
#include "graphics/SPoint.h"
#include "editing/BundleAliasAction.h"
#include "editing/BundleAttributeAction.h"
#include "editing/BundleDeleteAction.h"
#include "editing/BundleDuplicateAction.h"
#include "editing/BundleLockAction.h"
#include "editing/BundleMoveAction.h"
#include "editing/BundleShapeAction.h"
#include "editing/CreateAttributeAction.h"
#include "editing/CreateLinkAction.h"
#include "editing/DeleteAttributeAction.h"
#include "editing/DeleteLinkAction.h"
#include "editing/EditAttributeAction.h"
#include "editing/LinkEditAction.h"
#include "editing/MakeNoteAction.h"
#include "editing/NodeCleanupAction.h"
#include "editing/NodeCreateAction.h"
#include "editing/NodePasteAction.h"
#include "editing/NoteAction.h"
#include "editing/PlxUndoable.h"
#include "editing/ResizeAction.h"
#include "editing/UndoableAttributeBundle.h"
#include "editing/UndoableCreate.h"
#include "editing/UndoableLAction.h"
#include "editing/UndoableMove.h"
#include "editing/UndoableViewRecords.h"
#include "model/AliasNode.h"
#include "model/ClippingFormat.h"
#include "model/Content.h"
#include "model/Link.h"
#include "model/LinkBundle.h"
#include "model/LinkRecord.h"
#include "model/Node.h"
#include "model/NodeLinks.h"
#include "model/NodePosition.h"
#include "model/NodeVector.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UndoManager.h"

namespace plx::test {

// What each step does; the form chooses among the command's variants.
enum class EditKind : uint8_t {
    kCreate,         // a new note (three forms)
    kRename,         // a note's name
    kMove,           // one note to another container or place (two forms)
    kDrag,           // a map or outline drag of a bundle, undone by a move snapshot
    kDelete,         // a bundle of notes
    kPaste,          // a clipping of notes, in a row or at a point
    kDuplicate,      // copies of a bundle (in place, after an elder, dropped at a point)
    kAlias,          // aliases of a bundle (the same three forms)
    kLinkCreate,     // a link, plain, text or named "prototype"
    kLinkDelete,     // a link
    kLinkEdit,       // a link's name (to and from "prototype"), guard, title or style
    kPrototype,      // the prototype menu: a note's "Prototype" by name, or none
    kBundleValue,    // one attribute of a bundle through the bridge
    kSnapshotValue,  // values written directly, undone by an attribute snapshot
    kShape,          // shape and name alignment, undone by a snapshot
    kCleanup,        // grid, row, column, box or nudge
    kPromote,        // a note's children up a level
    kDemote,         // the following siblings into a note
    kFootnote,       // a note from a range of a note's text (two kinds)
    kMakeNote,       // a note, adornment or separator from settings
    kResize,         // a note's size and corner, undone by a move snapshot
    kText,           // a note's text, undone by a text snapshot
    kCreated,        // a note made directly, undone by a created-notes record
    kLock,           // lock or unlock a bundle, undone by a snapshot
    kDeclaration,    // declare, edit or delete a user attribute (in place, toggled)
    // Has to stay last: it is the divisor that turns a number into a kind. A kind added before the
    // end renumbers those after it, so stored steps, seeds and byte inputs then mean other edits.
    kCount
};

// Looks the name up by the kind's number, so the table has to follow the enum's order. The
// assertion below catches a missing name but not two that are swapped. The kind has to be below
// kCount, which Apply sees to with its remainder.
inline char const* KindName(EditKind kind) {
    static char const* const names[] = {
        "create",    "rename",    "move",         "drag",           "delete",
        "paste",     "duplicate", "alias",        "link create",    "link delete",
        "link edit", "prototype", "bundle value", "snapshot value", "shape",
        "cleanup",   "promote",   "demote",       "footnote",       "make note",
        "resize",    "text",      "created",      "lock",           "declaration"};
    static_assert(sizeof(names) / sizeof(names[0]) == std::size_t(EditKind::kCount));
    return names[std::size_t(kind)];
}

struct EditStep {
    uint8_t kind = 0;
    // Commands take a remainder of this for their variant, while Bundle reads its upper four bits
    // for the number and spacing of notes.
    uint8_t form = 0;
    // What a, b and c pick depends on the kind; commonly a picks the note or bundle, b the
    // container and c the place or value.
    uint16_t a = 0;
    uint16_t b = 0;
    uint16_t c = 0;
};

// The document file as saving writes it, less the selection counts: undo and redo select notes,
// as the commands they take back did, and every selection counts.
inline std::string SavedFile(Hypertext const* document) {
    std::ostringstream out;
    QelvoWriter writer(document);
    writer.SavedBy("test");
    writer.Write(out);
    // A view into the stream's own buffer, so nothing may be written to the stream while it is in
    // use.
    std::string_view const text = out.view();
    std::string const count = "<attribute name=\"SelectionCount\" >";
    // The lines kept are copied once, straight from the stream, rather than the rest moved up
    // for every line dropped.
    std::string kept;
    // Lines are dropped and none added, so this size is enough and the appends below do not
    // reallocate.
    kept.reserve(text.size());
    std::size_t from = 0;
    // Copies what lies before each count, then skips to the line after it. Whatever precedes the
    // tag on its own line, such as an indent, is kept; that does no harm, since both files
    // compared go through here.
    for (std::size_t at = text.find(count); at != std::string::npos; at = text.find(count, from)) {
        kept.append(text.substr(from, at - from));
        std::size_t const end = text.find('\n', at);
        // A count on a last line without a newline leaves nothing over: from becomes the text's
        // size, and the final substr is then empty rather than out of range.
        from = end == std::string::npos ? text.size() : end + 1;
    }
    return kept.append(text.substr(from));
}

// Steps drawn from a seed.
inline std::vector<EditStep> StepsFromSeed(uint32_t seed, std::size_t count) {
    // The standard fixes this generator's output, so a seed gives the same steps on every
    // platform. The remainder is taken by hand below because the library's distributions carry no
    // such promise.
    std::mt19937 random(seed);
    std::vector<EditStep> steps(count);
    for (EditStep& step : steps) {
        // Five draws a step, in this order. Adding or moving one changes what the existing seeds
        // stand for.
        step.kind = uint8_t(random() % uint32_t(EditKind::kCount));
        step.form = uint8_t(random());
        step.a = uint16_t(random());
        step.b = uint16_t(random());
        step.c = uint16_t(random());
    }
    return steps;
}

// Steps read from bytes, eight a step; a short tail is dropped.
inline std::vector<EditStep> StepsFromBytes(uint8_t const* data, std::size_t size,
                                            std::size_t most) {
    std::vector<EditStep> steps;
    // Stops at the last whole group of eight or at the limit, whichever comes first: 20 bytes give
    // two steps and the last four are left out.
    for (std::size_t at = 0; at + 8 <= size && steps.size() < most; at += 8) {
        EditStep step;
        step.kind = uint8_t(data[at] % uint8_t(EditKind::kCount));
        step.form = data[at + 1];
        // Low byte first, whatever the machine's own order: the bytes 0x34 0x12 read as 0x1234.
        step.a = uint16_t(data[at + 2] | data[at + 3] << 8);
        step.b = uint16_t(data[at + 4] | data[at + 5] << 8);
        step.c = uint16_t(data[at + 6] | data[at + 7] << 8);
        steps.push_back(step);
    }
    return steps;
}

// An in-place action (one without copies for the bridge) as one undo entry: each undo or redo
// files the same record again and runs the action the other way.
class InPlaceToggle : public PlxUndoable {
public:
    // The base gets an empty list of notes, since the change concerns a declaration and the action
    // itself knows how to take it back.
    InPlaceToggle(std::unique_ptr<LAction> action, platform::UndoManager* manager)
        : PlxUndoable(NodeVector(), manager), action_(std::move(action)) {}

    static void Do(std::unique_ptr<LAction> action, platform::UndoManager* manager) {
        auto record = std::make_shared<InPlaceToggle>(std::move(action), manager);
        // The first run goes through Redo as well, so the action counts as done when the first
        // undo reaches Perform.
        record->action_->Redo();
        std::string const name = "Edit Attribute";
        record->Register<InPlaceToggle>(&InPlaceToggle::Toggle, &name);
    }

    void Toggle() {
        // Registered while the manager is undoing or redoing, this becomes the entry for the
        // opposite direction. Without it an edit could be undone once and not redone.
        Register<InPlaceToggle>(&InPlaceToggle::Toggle);
        Perform();
    }
    void Perform() override {
        // The direction comes from the action's own state and not from a flag kept here, so undo
        // and redo can share this one method.
        if (action_->IsDone())
            action_->Undo();
        else
            action_->Redo();
    }

private:
    // Kept for the life of the record: the same action object runs in both directions.
    std::unique_ptr<LAction> action_;
};

// One document and its undo manager; Run performs steps, then undoes and redoes them all.
class EditSequence {
public:
    EditSequence() { Build(); }
    ~EditSequence() {
        // The order matters. Undo entries refer to notes of the document, so they go before it
        // does, and the queue is drained last to run what closing the document has posted.
        manager_.RemoveAllActions();
        document_.reset();
        platform::MainQueue::Get().RunUntilIdle();
    }
    EditSequence(EditSequence const&) = delete;
    EditSequence& operator=(EditSequence const&) = delete;

    std::string Save() const { return SavedFile(document_.get()); }

    // Empty when every undo gives back the file before its step and every redo the file after
    // it (twice over); else what differed. `log` receives one line per step performed.
    std::string Run(std::vector<EditStep> const& steps, std::vector<std::string>* log = nullptr) {
        // The states hold the starting file and then one file per step that filed an undo entry,
        // so names[i - 1] belongs to states[i].
        std::vector<std::string> states{Save()};
        std::vector<std::string> names;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            std::size_t const depth = manager_.UndoCount();
            std::string const what = Apply(steps[i]);
            // Ends the step's undo group. Without it the next step could join the group, and one
            // undo would take back two steps.
            manager_.CloseGroup();
            // Work the edit has posted to the main queue may still change the document, so it runs
            // before the file is taken.
            Settle();
            std::string const now = Save();
            // Logged ahead of the checks, so the step that fails is in the log too.
            if (log) log->push_back(what);
            // No new entry means the step found nothing to do, or its command filed nothing. The
            // file then has to be unchanged, and the step is left out of the states so that these
            // keep matching the undo groups one to one.
            if (manager_.UndoCount() == depth) {
                if (now != states.back())
                    return "step " + std::to_string(i + 1) + " (" + what +
                           ") changed the file without an undo entry\n" +
                           Difference(states.back(), now);
                continue;
            }
            states.push_back(now);
            names.push_back("step " + std::to_string(i + 1) + " (" + what + ")");
        }
        // The second round undoes edits that redo has made, which may involve notes and links
        // created anew rather than those of the first run.
        for (int round = 0; round < 2; ++round) {
            // With three states, the first undo has to give states[1] and the second states[0].
            // When no step filed an entry there is one state, and neither loop runs.
            for (std::size_t i = states.size() - 1; i > 0; --i) {
                manager_.Undo();
                Settle();
                std::string const now = Save();
                if (now != states[i - 1])
                    return "undoing " + names[i - 1] + ", round " + std::to_string(round + 1) +
                           "\n" + Difference(states[i - 1], now);
            }
            // Walks forward over the same states, so the round ends at the last file and the next
            // round can begin with an undo.
            for (std::size_t i = 1; i < states.size(); ++i) {
                manager_.Redo();
                Settle();
                std::string const now = Save();
                if (now != states[i])
                    return "redoing " + names[i - 1] + ", round " + std::to_string(round + 1) +
                           "\n" + Difference(states[i], now);
            }
        }
        return std::string();
    }

    // The first line where the files differ, with the lines before it.
    static std::string Difference(std::string const& expected, std::string const& actual) {
        auto lines = [](std::string const& text) {
            std::vector<std::string> out;
            std::istringstream in(text);
            for (std::string line; std::getline(in, line);) out.push_back(line);
            return out;
        };
        std::vector<std::string> const want = lines(expected);
        std::vector<std::string> const got = lines(actual);
        // Stops at the first differing line, or at the end of the shorter file when that is the
        // start of the longer one.
        std::size_t at = 0;
        while (at < want.size() && at < got.size() && want[at] == got[at]) ++at;
        std::string text;
        for (std::size_t i = at > 3 ? at - 3 : 0; i < at; ++i) text += "    " + want[i] + "\n";
        // Up to four lines from each file, starting at the same index. The files are not lined up
        // again after the difference, so one inserted line makes the following lines look changed
        // as well.
        for (std::size_t i = at; i < want.size() && i < at + 4; ++i)
            text += "  - " + want[i] + "\n";
        for (std::size_t i = at; i < got.size() && i < at + 4; ++i) text += "  + " + got[i] + "\n";
        return text;
    }

    // Lent to the caller; the sequence still owns the document and destroys it.
    Hypertext* Document() const { return document_.get(); }
    platform::UndoManager& Manager() { return manager_; }

    // Performs one step; answers what it did, for the log.
    std::string Apply(EditStep const& step) {
        // Reduced here as well as in the two generators, so a step written by hand is valid with
        // any kind. Apply neither closes the undo group nor drains the queue; a caller other than
        // Run has to do both.
        EditKind const kind = EditKind(step.kind % uint8_t(EditKind::kCount));
        std::string what = KindName(kind);
        // There is no default, so a compiler that checks switches over enums can point out a kind
        // without a case.
        switch (kind) {
            case EditKind::kCreate:
                return what + Create(step);
            case EditKind::kRename:
                return what + Rename(step);
            case EditKind::kMove:
                return what + Move(step);
            case EditKind::kDrag:
                return what + Drag(step);
            case EditKind::kDelete:
                return what + Delete(step);
            case EditKind::kPaste:
                return what + Paste(step);
            // Duplicates and aliases have the same three forms and share Make; the flag chooses
            // the actions.
            case EditKind::kDuplicate:
                return what + Make(step, false);
            case EditKind::kAlias:
                return what + Make(step, true);
            case EditKind::kLinkCreate:
                return what + LinkCreate(step);
            case EditKind::kLinkDelete:
                return what + LinkDelete(step);
            case EditKind::kLinkEdit:
                return what + LinkEdit(step);
            case EditKind::kPrototype:
                return what + Prototype(step);
            case EditKind::kBundleValue:
                return what + BundleValue(step);
            case EditKind::kSnapshotValue:
                return what + SnapshotValue(step);
            case EditKind::kShape:
                return what + Shape(step);
            case EditKind::kCleanup:
                return what + Cleanup(step);
            case EditKind::kPromote:
                return what + Shift(step, true);
            case EditKind::kDemote:
                return what + Shift(step, false);
            case EditKind::kFootnote:
                return what + Footnote(step);
            case EditKind::kMakeNote:
                return what + MakeNote(step);
            case EditKind::kResize:
                return what + Resize(step);
            case EditKind::kText:
                return what + Text(step);
            case EditKind::kCreated:
                return what + Created(step);
            case EditKind::kLock:
                return what + Lock(step);
            case EditKind::kDeclaration:
                return what + Declaration(step);
            // Out of reach after the remainder above; listed to complete the switch.
            case EditKind::kCount:
                break;
        }
        return what;
    }

private:
    // New notes take the first four names and renaming can use all six, so a rename can give a
    // second note the name of the prototype or of its child.
    static constexpr char const* kNames[] = {"A", "B", "n1", "n2", "Proto", "Part"};
    // "prototype" is among them because a link of that name is a case of its own in the link
    // steps; the empty name gives a plain link.
    static constexpr char const* kLinkNames[] = {"", "agree", "prototype", "see"};

    // Makes the starting document directly, with nothing filed in the undo manager, so the undo
    // loop in Run cannot go back past it. It holds at least one of each thing the steps work on: a
    // prototype with a child, nested containers, an alias, a user attribute and three links.
    void Build() {
        document_ = std::make_unique<Qelvo>();
        Hypertext* doc = document_.get();
        Node* root = doc->Root();
        // Declared ahead of the notes, since A is given a Cost below.
        AttributeInfo(doc).CreateBasicAttribute("Cost", "User", true, AttributeType::kNumber);
        Node* proto = Note("Proto", root, 0, 20, 4, 2);
        proto->SetBoolean("IsPrototype", true);
        proto->SetBoolean("PrototypeBequeathsChildren", true);
        proto->Set("Color", std::string("green"));
        Note("Part", proto, 1, 1, 2, 1);
        Node* map = Note("map", root, 0, 0, 30, 12);
        Node* a = Note("A", map, 1, 1, 2, 1);
        a->GetContent()->SetText("apple pie. and more");
        a->Set("Cost", std::string("3"));
        Node* b = Note("B", map, 4, 1, 3, 1);
        b->GetContent()->SetText("banana");
        Node* c = Note("C", map, 8, 1, 2, 1);
        Node* box = Note("box", map, 1, 4, 8, 4);
        Node* d = Note("D", box, 1, 1, 2, 1);
        Node* shelf = Note("shelf", root, 0, 14, 12, 6);
        Node* e = Note("E", shelf, 1, 1, 2, 1);
        Note("F", shelf, 4, 1, 2, 1);
        AliasNode::CreateFor(a, shelf, shelf->YoungestSon(), 7, 1, false);
        // Comes after the prototype has its settings and its child Part, so C takes a finished
        // prototype.
        c->SetPrototype(proto, false);
        NodeLinks(a).CreateLink(a, b, "agree");
        NodeLinks(b).CreateLink(b, e);
        LinkRecord text(a, d);
        // Characters 0 to 4 of A's text, the word "apple", make this the one text link of the
        // starting document.
        text.sourceStart = 0;
        text.sourceLength = 5;
        NodeLinks(a).CreateLink(text);
        // Lets posted work finish, so that the first file Run saves is a settled one.
        Settle();
    }

    static Node* Note(std::string const& name, Node* parent, double x, double y, double w,
                      double h) {
        Node* note = Node::Create(name.c_str(), parent, parent->YoungestSon(), x, y, false);
        note->SetDouble("Width", w);
        note->SetDouble("Height", h);
        return note;
    }

    static void Settle() { platform::MainQueue::Get().RunUntilIdle(); }

    // Visible notes other than the root, in outline order.
    std::vector<Node*> Notes() const {
        std::vector<Node*> notes;
        Walk(document_->Root(), notes);
        return notes;
    }
    static void Walk(Node* note, std::vector<Node*>& notes) {
        for (Node* child = note->Son(); child; child = child->Brother()) {
            // Skips the hidden note's descendants too, since the walk does not go into it.
            if (child->IsHidden()) continue;
            notes.push_back(child);
            Walk(child, notes);
        }
    }
    // The root and the visible notes that take children.
    std::vector<Node*> Containers() const {
        // The root is there unconditionally, so this list is not empty and the steps can use a
        // container picked from it without a null check. A pick from Notes or Links does need one,
        // as deletions may leave none.
        std::vector<Node*> containers{document_->Root()};
        for (Node* note : Notes())
            if (note->CanReceiveChildren() && !note->IsAdornment() && !note->IsAlias())
                containers.push_back(note);
        return containers;
    }
    static std::vector<Node*> Children(Node const* parent) {
        std::vector<Node*> children;
        for (Node* child = parent->Son(); child; child = child->Brother())
            if (!child->IsHidden()) children.push_back(child);
        return children;
    }
    std::vector<Link*> Links() const {
        std::vector<Link*> links;
        for (Link* link : NodeLinks(document_->Root()).All())
            if (link && !link->IsHidden()) links.push_back(link);
        return links;
    }
    template <class T>
    static T* Pick(std::vector<T*> const& from, uint16_t n) {
        // Reduces the number by the count at the moment the step runs: 10 among seven notes picks
        // index 3. The same step may therefore pick another note once earlier steps are dropped.
        return from.empty() ? nullptr : from[n % from.size()];
    }
    // A child of the parent to follow, or none (first place).
    static Node* Elder(Node const* parent, uint16_t n) {
        std::vector<Node*> children = Children(parent);
        // A quarter of the numbers ask for the first place, and so does a parent without visible
        // children. With five children, 6 picks index 1 and 8 picks none.
        if (n % 4 == 0 || children.empty()) return nullptr;
        return children[n % children.size()];
    }
    // One to three notes: a run of neighbours in outline order, or notes spaced apart.
    NodeVector Bundle(uint16_t a, uint8_t form) const {
        // Works on outline order, so a bundle can hold a container together with notes inside it.
        std::vector<Node*> notes = Notes();
        NodeVector bundle;
        if (notes.empty()) return bundle;
        // One to three notes, one to four places apart. A form of 80 gives 1 + 5 % 3 = 3 notes
        // with a stride of 1 + 1 = 2, so a = 1 takes indexes 1, 3 and 5.
        std::size_t const count = 1 + (form >> 4) % 3;
        std::size_t const stride = 1 + (form >> 6);
        for (std::size_t i = 0; i < count; ++i) {
            Node* note = notes[(a + i * stride) % notes.size()];
            // The index wraps round a short outline and can return to a note already taken; that
            // note goes in once and the bundle is smaller.
            if (!bundle.Contains(note)) bundle.push_back(note);
        }
        return bundle;
    }
    static std::string Names(NodeVector const& notes) {
        std::string names;
        for (Node* note : notes) names += (names.empty() ? "" : ", ") + Label(note);
        return " [" + names + "]";
    }
    static std::string Label(Node const* note) {
        // Lets callers name an elder or a link's end that is not there.
        if (!note) return "none";
        // The ID tells apart notes with the same name, which are common here; "@" marks an alias.
        return (note->IsAlias() ? "@" : "") + note->Name() + "#" +
               std::to_string(note->GetID().GetID());
    }
    static SPoint Point(uint16_t n) {
        // x runs from 0.5 to 11.5 in halves and y from 0 to 10 in whole steps. 50 gives x = 4 *
        // 0.5 + 0.5 = 2.5 and y = 50 / 23 = 2.
        return SPoint(double(n % 23) * 0.5 + 0.5, double(n / 23 % 11));
    }

    // Hands the action over for good: the bridge both performs it and files its undo entry. Steps
    // undone by a snapshot do not come through here.
    void Bridge(std::unique_ptr<LAction> action, std::string const& name) {
        UndoableLAction::UndoFor(std::move(action), &manager_, name);
    }

    std::string Create(EditStep const& s) {
        Node* parent = Pick(Containers(), s.a);
        Node* elder = Elder(parent, s.b);
        SPoint const at = Point(s.c);
        std::string const name = kNames[s.c % 4];
        // The three constructors place a note by its elder, by a point, or by both.
        switch (s.form % 3) {
            case 0:
                Bridge(std::make_unique<NodeCreateAction>(name, parent, elder, PlxActorRef()),
                       "Create note");
                break;
            case 1:
                Bridge(std::make_unique<NodeCreateAction>(name, parent, at.x, at.y, PlxActorRef()),
                       "Create note");
                break;
            default:
                Bridge(std::make_unique<NodeCreateAction>(name, parent, elder, at.x, at.y,
                                                          PlxActorRef()),
                       "Create note");
        }
        // Names the elder for the point form as well, although that form does not pass it on.
        return " " + name + " in " + Label(parent) + " after " + Label(elder);
    }

    std::string Rename(EditStep const& s) {
        Node* note = Pick(Notes(), s.a);
        if (!note) return " nothing";
        std::string const name = kNames[s.b % 6];
        Bridge(std::make_unique<RenameAction>(note, name), "Rename");
        return " " + Label(note) + " to " + name;
    }

    std::string Move(EditStep const& s) {
        Node* note = Pick(Notes(), s.a);
        Node* parent = Pick(Containers(), s.b);
        // A note cannot go into its own subtree, which would cut the branch off from the root.
        if (!note || parent->IsDescendedFrom(note)) return " nothing";
        if (s.form % 2 == 0) {
            Node* elder = Elder(parent, s.c);
            // A note cannot follow itself. Elder may pick it when the chosen parent is the one it
            // is already in.
            if (elder == note) return " nothing";
            Bridge(std::make_unique<NodeMoveAction>(note, parent, elder), "Move");
            return " " + Label(note) + " into " + Label(parent) + " after " + Label(elder);
        }
        SPoint const at = Point(s.c);
        Bridge(std::make_unique<NodeMoveAction>(note, parent, at.x, at.y), "Move");
        return " " + Label(note) + " into " + Label(parent) + " at a point";
    }

    std::string Drag(EditStep const& s) {
        NodeVector const bundle = Bundle(s.a, s.form);
        Node* parent = Pick(Containers(), s.b);
        if (bundle.empty()) return " nothing";
        // Tested for each note of the bundle, since any of them may be an ancestor of the target.
        // It comes before the snapshot, so a step given up here files no undo entry.
        for (Node* note : bundle)
            if (parent->IsDescendedFrom(note)) return " nothing";
        Node* dragged = bundle.First();
        // Has to come before MoveTo: the snapshot records where the notes are now, and undo puts
        // them back there.
        UndoableMove::UndoFor(bundle, &manager_, "Move");
        if (s.form % 2 == 0) {
            SPoint const at = Point(s.c);
            NodePosition(dragged).MoveTo(parent, at.x, at.y, NodePosition::Drop::kMove, bundle);
            return Names(bundle) + " onto " + Label(parent) + "'s map";
        }
        Node* elder = Elder(parent, s.c);
        // A note that travels with the bundle cannot mark the place to put it, so the bundle goes
        // first in the parent instead.
        if (bundle.Contains(elder)) elder = nullptr;
        NodePosition(dragged).MoveTo(parent, elder, NodePosition::Drop::kMove, bundle);
        return Names(bundle) + " into " + Label(parent) + " after " + Label(elder);
    }

    std::string Delete(EditStep const& s) {
        NodeVector const bundle = Bundle(s.a, s.form);
        if (bundle.empty()) return " nothing";
        Bridge(std::make_unique<BundleDeleteAction>(bundle), "Delete");
        return Names(bundle);
    }

    std::string Paste(EditStep const& s) {
        NodeVector const copied = Bundle(s.a, s.form);
        if (copied.empty()) return " nothing";
        // Used without a null check, so a program that runs these steps has to install the format
        // first, as InstallCoreServices does.
        ClippingFormat const* format = ClippingFormat::Get();
        std::string clipping;
        {
            // Held while the notes are read and released at the end of the block, before the paste
            // changes the document.
            std::lock_guard<Node::ModelLock> hold(document_->Lock());
            // For a single note, forms 0 and 1 use the call for one note and forms 2 and 3 the one
            // for a bundle. Since the lowest bit chooses between row and point, each kind of
            // clipping meets both ways of pasting.
            clipping = copied.size() == 1 && s.form % 4 < 2
                           ? format->ToClip(copied.First())
                           : format->ToClip(document_.get(), copied);
        }
        Node* parent = Pick(Containers(), s.b);
        Node* elder = Elder(parent, s.c);
        if (s.form % 2 == 0) {
            Bridge(std::make_unique<NodePasteAction>(clipping, parent, elder), "Paste");
            return Names(copied) + " into " + Label(parent) + " after " + Label(elder) +
                   " in a row";
        }
        Bridge(std::make_unique<NodePasteAction>(clipping, parent, elder, Point(s.c)), "Paste");
        return Names(copied) + " into " + Label(parent) + " after " + Label(elder) + " at a point";
    }

    std::string Make(EditStep const& s, bool alias) {
        NodeVector const bundle = Bundle(s.a, s.form);
        if (bundle.empty()) return " nothing";
        Node* dragged = bundle.First();
        // Unlike Move and Drag, no test for descent: the originals stay where they are, so a copy
        // or an alias may land inside one of them.
        Node* parent = Pick(Containers(), s.b);
        std::string const name = alias ? "Create Alias" : "Duplicate";
        // Form 0 names no target and leaves the place to the action; the other two use the
        // container picked above, with an elder or with a point.
        switch (s.form % 3) {
            case 0:
                if (alias)
                    Bridge(std::make_unique<BundleAliasAction>(bundle), name);
                else
                    Bridge(std::make_unique<BundleDuplicateAction>(bundle), name);
                return Names(bundle) + " in place";
            case 1: {
                Node* elder = Elder(parent, s.c);
                if (alias)
                    Bridge(std::make_unique<BundleAliasAction>(dragged, bundle, parent, elder),
                           name);
                else
                    Bridge(std::make_unique<BundleDuplicateAction>(dragged, bundle, parent, elder),
                           name);
                return Names(bundle) + " into " + Label(parent) + " after " + Label(elder);
            }
            default: {
                SPoint const at = Point(s.c);
                if (alias)
                    Bridge(std::make_unique<BundleAliasAction>(dragged, bundle, parent, at.x, at.y),
                           name);
                else
                    Bridge(std::make_unique<BundleDuplicateAction>(dragged, bundle, parent, at.x,
                                                                   at.y),
                           name);
                return Names(bundle) + " dropped on " + Label(parent) + "'s map";
            }
        }
    }

    std::string LinkCreate(EditStep const& s) {
        std::vector<Node*> const notes = Notes();
        Node* source = Pick(notes, s.a);
        // One form in seven leaves the link without a destination. Form 13 does so and is a text
        // link too, as 13 % 7 is 6 and 13 % 3 is 1.
        Node* destination = s.form % 7 == 6 ? nullptr : Pick(notes, s.b);
        if (!source) return " nothing";
        LinkRecord record(source, destination);
        record.name = kLinkNames[s.c % 4];
        if (s.form % 3 == 1) {
            // Starts at 0 to 3 and covers one to three characters: c = 5 gives start 1 and length
            // 3. The range is not fitted to the note's text, so it may reach past the end of a
            // short or empty one.
            record.sourceStart = s.c % 4;
            record.sourceLength = 1 + s.c % 3;
        }
        Bridge(std::make_unique<CreateLinkAction>(record, WebLinkCreatorRef()), "Create Link");
        return " " + Label(source) + " -> " + Label(destination) + " named \"" + record.name + "\"";
    }

    std::string LinkDelete(EditStep const& s) {
        Link* link = Pick(Links(), s.a);
        if (!link) return " nothing";
        // Taken while the link is still there; the action below removes it.
        std::string const what = Describe(link);
        Bridge(std::make_unique<DeleteLinkAction>(link), "Delete link");
        return what;
    }

    std::string LinkEdit(EditStep const& s) {
        Link* link = Pick(Links(), s.a);
        if (!link) return " nothing";
        std::string const what = Describe(link);
        // Starts from the link's present values, so the fields a form leaves alone go back as they
        // were.
        LinkRecord record(link);
        std::string change;
        switch (s.form % 3) {
            case 0:
                record.name = kLinkNames[s.b % 4];
                change = " renamed \"" + record.name + "\"";
                break;
            case 1:
                // An even number clears the guard, so sequences both add guards and take them
                // away.
                record.guard = s.b % 2 ? "$Cost>1" : "";
                record.title = "t" + std::to_string(s.b % 3);
                change = " guard and title";
                break;
            default:
                record.style = LinkStyle(int(s.b % 8));
                change = " style";
        }
        Bridge(std::make_unique<LinkEditAction>(link, record, WebLinkCreatorRef()), "Create Link");
        return what + change;
    }

    static std::string Describe(Link const* link) {
        return " " + Label(link->SourceNode()) + " -> " + Label(link->DestNode()) + " \"" +
               link->Name() + "\"";
    }

    std::string Prototype(EditStep const& s) {
        std::vector<Node*> const notes = Notes();
        Node* note = Pick(notes, s.a);
        if (!note) return " nothing";
        Node* prototype = s.form % 4 == 0 ? nullptr : Pick(notes, s.b);
        // The prototype is passed on by name and not by pointer, so names shared by several notes
        // are put to the test as well. No prototype gives the empty name, and a note may be
        // offered its own.
        std::string const name = prototype ? prototype->Name() : std::string();
        // Records the old prototype, so it has to come before the Set below.
        UndoableAttribute::UndoFor(NodeVector{note}, &manager_, "Prototype", "Change prototype");
        note->Set("Prototype", name);
        return " of " + Label(note) + " to \"" + name + "\"";
    }

    std::string BundleValue(EditStep const& s) {
        NodeVector const bundle = Bundle(s.a, s.form);
        if (bundle.empty()) return " nothing";
        // Attribute and value are picked independently, so pairs that do not suit each other, such
        // as Width with "red", come up too.
        static char const* const attributes[] = {"Color", "Badge", "Cost", "Width"};
        static char const* const values[] = {"red", "inherited", "7", "normal"};
        std::string const attribute = attributes[s.b % 4];
        // Odd forms go through the action's constructor for numbers, even ones through that for
        // strings.
        if (s.form % 2) {
            long const number = long(s.c % 5);
            Bridge(std::make_unique<BundleAttributeAction>(bundle, attribute, number),
                   "Set " + attribute);
            return Names(bundle) + " " + attribute + " " + std::to_string(number);
        }
        std::string const value = values[s.c % 4];
        Bridge(std::make_unique<BundleAttributeAction>(bundle, attribute, value),
               "Set " + attribute);
        return Names(bundle) + " " + attribute + " " + value;
    }

    std::string SnapshotValue(EditStep const& s) {
        NodeVector const bundle = Bundle(s.a, s.form);
        if (bundle.empty()) return " nothing";
        static char const* const attributes[] = {"Color", "Cost", "Subtitle", "NameBold", "Xpos"};
        std::string const attribute = attributes[s.b % 5];
        // A note always holds its own position: one taken away reads as 0 and comes back as
        // an own 0, the same place.
        bool const remove = s.form % 3 == 0 && attribute != "Xpos";
        // Independent of removal: form 3 removes the attribute under a font snapshot, form 1 sets
        // it under one.
        bool const font = s.form % 2 != 0;
        // The font variant also writes NameFont further down, while the plain record is told of
        // the one attribute alone, so the kind of record has to match what the loop writes.
        if (font)
            UndoableFontChange::UndoFor(bundle, &manager_, attribute, "Change Font");
        else
            UndoableAttribute::UndoFor(bundle, &manager_, attribute, "Change");
        std::string const value = std::to_string(s.c % 4);
        for (Node* note : bundle) {
            if (remove) {
                note->Remove(attribute);
            } else {
                note->Set(attribute, attribute == "Color" ? "blue" : value);
                if (font) note->Set("NameFont", std::string("Courier"));
            }
        }
        return Names(bundle) + (remove ? " without " : " ") + attribute;
    }

    std::string Shape(EditStep const& s) {
        NodeVector const bundle = Bundle(s.a, s.form);
        if (bundle.empty()) return " nothing";
        static char const* const shapes[] = {"oval", "normal", "tag", "circle"};
        std::string const shape = shapes[s.b % 4];
        // Taken before the action runs, with both attributes in the list: one left out would not
        // come back on undo.
        UndoableAttributeBundle::UndoFor(bundle, &manager_, {"Shape", "NameAlignment"},
                                         "Set Shape");
        // Run directly and then thrown away, so undo rests on the snapshot and not on the action's
        // own way back.
        BundleShapeAction(bundle, shape).Redo();
        return Names(bundle) + " " + shape;
    }

    std::string Cleanup(EditStep const& s) {
        Node* container = Pick(Containers(), s.a);
        // The log shows the number alone: 0 is the grid, 1 a row, 2 a column, 3 the box and 4 a
        // nudge.
        switch (s.form % 5) {
            case 0:
                Bridge(std::make_unique<NodeCleanupAction>(container, 1.0, false), "Cleanup");
                break;
            case 1:
                Bridge(std::make_unique<NodeCleanupRowAction>(container, 1.0), "Cleanup");
                break;
            case 2:
                Bridge(std::make_unique<NodeCleanupColumnAction>(container, 1.0), "Cleanup");
                break;
            case 3:
                Bridge(std::make_unique<NodeCleanupBoxAction>(container, 1.0), "Cleanup");
                break;
            default:
                Bridge(std::make_unique<NodeNudgeAction>(container, 1.5), "Cleanup");
        }
        return " " + std::to_string(s.form % 5) + " of " + Label(container);
    }

    std::string Shift(EditStep const& s, bool promote) {
        Node* note = Pick(Notes(), s.a);
        if (!note) return " nothing";
        // Does not check for children to promote or siblings to demote. If the action then files
        // no undo entry, Run still checks that the file has stayed the same.
        if (promote)
            Bridge(std::make_unique<NodePromoteAction>(note), "Promote");
        else
            Bridge(std::make_unique<NodeDemoteAction>(note), "Demote");
        return " " + Label(note);
    }

    std::string Footnote(EditStep const& s) {
        Node* note = Pick(Notes(), s.a);
        if (!note || note->IsAlias()) return " nothing";
        // Start and length are both 0 to 3, so an empty range is among the cases, and a range may
        // pass the end of the text.
        int const start = s.b % 4;
        int const length = s.c % 4;
        if (s.form % 2)
            Bridge(std::make_unique<NoteAction>(note, start, length), "Note");
        else
            Bridge(std::make_unique<QelvoNoteAction>(note, start, length), "Note");
        return " from " + Label(note);
    }

    std::string MakeNote(EditStep const& s) {
        Node* parent = Pick(Containers(), s.a);
        Node* elder = Elder(parent, s.b);
        SPoint const at = Point(s.c);
        switch (s.form % 4) {
            case 0: {
                NodeSpec spec(document_.get());
                spec.name = kNames[s.c % 4];
                Bridge(std::make_unique<MakeNoteAction>(spec, parent, elder, at.x, at.y),
                       "Create note");
                return " note in " + Label(parent);
            }
            case 1: {
                AdornmentSpec spec;
                spec.name = "adorn";
                Bridge(std::make_unique<MakeAdornmentAction>(spec, parent, elder, at.x, at.y,
                                                             PlxActorRef()),
                       "Create adornment");
                return " adornment in " + Label(parent);
            }
            case 2: {
                NodeSpec spec(document_.get());
                Bridge(std::make_unique<MakeSeparatorAction>(spec, parent, elder),
                       "Create separator");
                return " separator in " + Label(parent);
            }
            default: {
                // This form changes an existing note, so it picks from the notes and makes no use
                // of the parent, elder and point above.
                Node* note = Pick(Notes(), s.a);
                if (!note || note->IsAdornment()) return " nothing";
                // Filled from the note itself, so settings not changed below keep their values.
                NodeSpec spec(note);
                spec.color = s.c % 2 ? "red" : "normal";
                spec.isTemplate = s.c % 3 == 0;
                Bridge(std::make_unique<ModifyNoteAction>(note, spec), "Modify note");
                return " modify " + Label(note);
            }
        }
    }

    std::string Resize(EditStep const& s) {
        Node* note = Pick(Notes(), s.a);
        if (!note) return " nothing";
        SPoint const old = NodePosition(note).GetPosition();
        // Odd forms move the corner along with the size; even forms keep it and change the size
        // alone.
        SPoint const at = s.form % 2 ? Point(s.c) : old;
        // One to five wide and one to three high, so no size is zero: b = 7 gives a width of 3 and
        // c = 4 a height of 2.
        double const width = 1 + s.b % 5;
        double const height = 1 + s.c % 3;
        // Has to record the old size and place before ResizeAction changes them.
        UndoableMove::UndoFor(NodeVector{note}, &manager_, "Resize");
        ResizeAction(note, width, height, at, old, 1.0).Redo();
        return " " + Label(note);
    }

    std::string Text(EditStep const& s) {
        Node* note = Pick(Notes(), s.a);
        if (!note || !note->GetContent()) return " nothing";
        // Keeps the old text, so it has to come before SetText; the empty string among the new
        // texts covers clearing a note.
        UndoableTextChange::UndoFor(note, &manager_, "Typing");
        static char const* const texts[] = {"", "plain words", "one. two? three"};
        note->GetContent()->SetText(texts[s.b % 3]);
        return " of " + Label(note);
    }

    std::string Created(EditStep const& s) {
        Node* parent = Pick(Containers(), s.a);
        Node* elder = Elder(parent, s.b);
        SPoint const at = Point(s.c);
        Node* note = Node::Create(kNames[s.c % 4], parent, elder, at.x, at.y, true);
        // The other way round from the snapshot steps: the note has to exist before the record can
        // name it.
        UndoableCreate::UndoFor(NodeVector{note}, &manager_, "Create note");
        return " " + Label(note) + " in " + Label(parent);
    }

    std::string Lock(EditStep const& s) {
        NodeVector const bundle = Bundle(s.a, s.form);
        if (bundle.empty()) return " nothing";
        // Records the Lock values before the action below sets them, so a bundle with mixed values
        // gets each note's own back.
        UndoableAttribute::UndoFor(bundle, &manager_, "Lock", "Lock note");
        BundleLockAction(bundle, s.b % 2 == 0).Redo();
        return Names(bundle);
    }

    std::string Declaration(EditStep const& s) {
        Hypertext* doc = document_.get();
        Node* root = doc->Root();
        // Build has declared Cost, so a sequence can edit or delete it, with a value in use,
        // before it has created an attribute of its own.
        static char const* const names[] = {"Cost", "Size", "Mood"};
        std::string const name = names[s.a % 3];
        std::unique_ptr<LAction> action;
        switch (s.form % 3) {
            case 0:
                action = std::make_unique<CreateAttributeAction>(root, name);
                break;
            case 1: {
                Attribute* attribute = doc->GetAttribute(name);
                // The name may be undeclared at this point or belong to a built-in attribute;
                // neither is edited.
                if (!attribute || !attribute->IsUserAttribute()) return " nothing";
                // The name stays and the type and last argument vary: c = 1 gives a string with
                // "5", c = 2 a number with "5", and c = 3 a string with an empty one.
                action = std::make_unique<EditAttributeAction>(
                    doc, attribute, name, s.c % 2 ? AttributeType::kString : AttributeType::kNumber,
                    false, s.c % 3 ? "" : "5");
                break;
            }
            default:
                action = std::make_unique<DeleteAttributeAction>(root, name);
        }
        // Not through Bridge, which these actions have no copies for.
        InPlaceToggle::Do(std::move(action), &manager_);
        return " " + std::to_string(s.form % 3) + " " + name;
    }

    std::unique_ptr<Qelvo> document_;
    platform::UndoManager manager_;
};

// Drops steps while the sequence still fails, bigger runs first. `fails` runs a sequence on a
// fresh document.
inline std::vector<EditStep> Shrink(std::vector<EditStep> steps,
                                    std::function<bool(std::vector<EditStep> const&)> const& fails,
                                    int budget = 400) {
    // Expects a list that fails. Eight steps are tried with runs of 4, 2 and 1; a list of a single
    // step is returned as it came, since half of it is zero.
    for (std::size_t run = steps.size() / 2; run >= 1 && budget > 0; run /= 2) {
        bool dropped = true;
        // Goes over the list again at the same size until a pass drops nothing, since losing a
        // later run can make an earlier one needless.
        while (dropped && budget > 0) {
            dropped = false;
            for (std::size_t at = 0; at + run <= steps.size() && budget > 0;) {
                std::vector<EditStep> fewer = steps;
                fewer.erase(fewer.begin() + long(at), fewer.begin() + long(at + run));
                // Counts the calls of fails, each of which builds a document and runs the
                // sequence. When the budget runs out, the shortest failing list so far is the
                // answer.
                --budget;
                if (fails(fewer)) {
                    // A shorter list is kept just when it still fails, so a failing input gives a
                    // failing result. The position stays put, because the steps after the gap have
                    // moved down to it.
                    steps = std::move(fewer);
                    dropped = true;
                } else {
                    at += run;
                }
            }
        }
        if (run == 1) break;
    }
    return steps;
}

// The steps as numbers and as what they did, for a failure report.
inline std::string Describe(std::vector<EditStep> const& steps,
                            std::vector<std::string> const& log) {
    std::string text;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EditStep const& s = steps[i];
        // The numbers come in EditStep's field order, so a printed row can be pasted back as an
        // initializer. to_string takes the two byte fields as integers and prints digits, not
        // characters.
        text += "  {" + std::to_string(s.kind) + ", " + std::to_string(s.form) + ", " +
                std::to_string(s.a) + ", " + std::to_string(s.b) + ", " + std::to_string(s.c) +
                "}  " + (i < log.size() ? log[i] : std::string("(not reached)")) + "\n";
    }
    return text;
}

}  // namespace plx::test
