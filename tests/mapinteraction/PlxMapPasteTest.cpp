// Paste and drop on the map: clippings come back as notes ("Paste"), other content is imported
// into a note made for it ("Create note"), a drop lands at its point, and a pasteboard or drag
// with nothing importable leaves the document as it was.

#include <gtest/gtest.h>

#include <QAction>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "action/PlxError.h"
#include "action/TrustGate.h"
#include "document/PlxDocument.h"
#include "mapinteraction/PlxMapDragImport.h"
#include "mapinteraction/PlxMapPaste.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapinteraction/PlxMapViewControllerPaste.h"
#include "mapview/MapTestKit.h"
#include "mapview/PlxMapGeometry.h"
#include "mapview/PlxMapSelector.h"
#include "model/ClippingFormat.h"
#include "model/NodeFacade.h"
#include "model/NodePosition.h"
#include "model/NodeText.h"
#include "platform/core/Pasteboard.h"
#include "platform/core/UndoManager.h"
#include "startup/CoreServices.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

using mapkit::MapFixture;
using platform::PasteboardItem;

// Adds to the map fixture what a paste needs: an undo manager, a controller over the fixture's map
// view, a document that counts changes, and a pasteboard private to the test. A typical test shows
// a container, fills the pasteboard with Offer, runs Paste, and then reads the container's
// children and the undo entry's name.
class PasteFixture : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        map->SetUndoManager(&undo);
        ours = std::make_unique<PlxMapViewController>(PlxMapViewController::Made::kForTest);
        ours->SetMapView(map);
        owner = PlxDocument::Create();
        doc->SetDocument(owner);
        // The registered paste, reading the test's pasteboard.
        paste = dynamic_cast<PlxMapViewControllerPaste*>(
            ours->CommandFor(PlxMapViewControllerPaste::kSelector));
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to use a
        // null command. It also stops before the next line would dereference it.
        ASSERT_NE(paste, nullptr);
        paste->SetPasteboard(&pasteboard);
    }
    // The order matters. The window and the controller go first, then the recorded undo actions,
    // all before the base class takes down its map and notes. The document object is released
    // last, after the base teardown has finished with it.
    void TearDown() override {
        window.reset();
        ours.reset();
        undo.RemoveAllActions();
        MapFixture::TearDown();
        owner.reset();
    }

    // The outer list holds pasteboard items and each inner list holds the type and data pairs of
    // one item. So {{{A, "x"}, {B, "y"}}} is one item in two formats, while {{{A, "x"}}, {{A,
    // "y"}}} is two items. The contents are cleared first, so Offer({}) leaves an empty
    // pasteboard.
    void Offer(std::vector<std::vector<std::pair<std::string, std::string>>> const& items) {
        pasteboard.ClearContents();
        for (auto const& entries : items) {
            PasteboardItem item;
            for (auto const& [type, data] : entries) item.SetData(type, data);
            pasteboard.WriteItems({item});
        }
    }
    // Writes the given notes in the clipping format, as the data to offer under kScrapType. The
    // model lock is held while the notes are read and is released on return.
    std::string Clipping(NodeVector const& notes) const {
        std::lock_guard<Node::ModelLock> hold(doc->Lock());
        return ClippingFormat::Get()->ToClip(doc.get(), notes);
    }
    // The paste as the menu item runs it: one user event.
    void Paste() {
        ours->Dispatch(PlxMapViewControllerPaste::kSelector, nullptr);
        // Closing the group makes everything the command registered one undo step, which UndoOnce
        // can then take back whole. The main queue is drained so that work the paste left for
        // later has run before the test checks anything.
        undo.CloseGroup();
        platform::MainQueue::Get().RunUntilIdle();
    }
    void UndoOnce() {
        undo.Undo();
        platform::MainQueue::Get().RunUntilIdle();
    }
    // The names come in sibling order, from the first child along the Brother links. Tests about
    // placement compare this list directly; the others pass it through Sorted first.
    std::vector<std::string> Names(Node* note) const {
        std::vector<std::string> names;
        for (Node* c = note->Son(); c; c = c->Brother()) names.push_back(c->Name());
        return names;
    }
    // The container's child of that name; null when none.
    Node* Named(Node* container, std::string const& name) const {
        // When several children share the name, the first in sibling order is returned.
        for (Node* c = container->Son(); c; c = c->Brother())
            if (c->Name() == name) return c;
        return nullptr;
    }
    // Takes the list by value, so the caller's copy keeps its order. Used where a test cares which
    // notes exist but not where they stand.
    std::vector<std::string> Sorted(std::vector<std::string> names) const {
        std::sort(names.begin(), names.end());
        return names;
    }
    bool Validates() {
        QAction item;
        return paste->ValidateMenuItem(&item);
    }

    platform::UndoManager undo;
    std::unique_ptr<PlxMapViewController> ours;
    // Attached to the fixture's doc in SetUp. The tests read its ChangeCount to tell whether a
    // paste touched the document.
    std::shared_ptr<PlxDocument> owner;
    platform::Pasteboard pasteboard;
    // Looked up from the controller in SetUp and not owned here, so it is of use only between
    // SetUp and TearDown.
    PlxMapViewControllerPaste* paste = nullptr;
};

// The name is cut from the text while the text is kept whole: "Buy milk. And bread." gives a note
// named "Buy milk" whose text still holds both sentences. The "child" beside it is the fixture's
// own note, there before the paste.
TEST_F(PasteFixture, PlainTextMakesANoteAtTheClickUndoneAsCreateNote) {
    Show(container);
    ours->SetMenuPos(SPoint(7, 3));
    Offer({{{PasteboardItem::kStringType, "Buy milk. And bread."}}});
    int const changes = owner->ChangeCount();
    Paste();
    EXPECT_EQ(Sorted(Names(container)), (std::vector<std::string>{"Buy milk", "child"}));
    Node* made = Named(container, "Buy milk");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(NodeText(made).GetText(), "Buy milk. And bread.");
    EXPECT_EQ(NodePosition(made).GetPosition(), SPoint(7, 3));
    EXPECT_EQ(undo.UndoActionName(), "Create note");
    // The counterpart of the tests where nothing is importable: a paste that makes a note must
    // move the change mark.
    EXPECT_GT(owner->ChangeCount(), changes);
    UndoOnce();
    EXPECT_EQ(Names(container), std::vector<std::string>{"child"});
}

TEST_F(PasteFixture, AClippingOnAMapLandsAtTheClickUndoneAsPaste) {
    Show(container);
    ours->SetMenuPos(SPoint(12, 9));
    // One item in two formats. The plain text "other" could also give a note of that name, so the
    // name alone does not show which format was used. The undo name does: a clipping files
    // "Paste", plain text files "Create note".
    Offer({{{PasteboardItem::kScrapType, Clipping({other})},
            {PasteboardItem::kStringType, "other"}}});
    Paste();
    EXPECT_EQ(Sorted(Names(container)), (std::vector<std::string>{"child", "other"}));
    ASSERT_NE(Named(container, "other"), nullptr);
    EXPECT_EQ(NodePosition(Named(container, "other")).GetPosition(), SPoint(12, 9));
    EXPECT_EQ(undo.UndoActionName(), "Paste");
    UndoOnce();
    EXPECT_EQ(Names(container), std::vector<std::string>{"child"});
}

// The view shows the root, but the selected note sits one level down, so the destination must be
// the selected note's container and not the one shown. With "child" selected before "second", the
// pasted note has to come between them.
TEST_F(PasteFixture, AClippingInAnOutlineGoesRightAfterTheSelectedNoteInItsContainer) {
    Node* second = Make("second", container, 5, 5);
    map->BeOutline();
    Show(root);
    map->Selector().Select(child);
    Offer({{{PasteboardItem::kScrapType, Clipping({other})}}});
    EXPECT_EQ(paste->DestinationContainer(), container);
    Paste();
    EXPECT_EQ(Names(container), (std::vector<std::string>{"child", "other", "second"}));
    // Compares the note itself and not just its name: the original "second" was pushed along, not
    // replaced.
    EXPECT_EQ(child->Brother()->Brother(), second);
}

TEST_F(PasteFixture, ADestinationOutsideTheViewsContainerGivesWayToItWithNoElder) {
    map->BeOutline();
    Show(container);
    map->Selector().Select(other);
    // Makes sure of the premise: the selector really does hold a note from outside the container
    // shown. Without this the fallback below might pass for another reason.
    ASSERT_EQ(map->Selector().SelectedNote(), other);
    EXPECT_EQ(paste->DestinationContainer(), container);
    Offer({{{PasteboardItem::kScrapType, Clipping({grandchild})}}});
    Paste();
    EXPECT_EQ(Sorted(Names(container)), (std::vector<std::string>{"child", "grandchild"}));
    // The selected note "other" lives in the root. Had the paste followed the selection, the new
    // note would have appeared in this list.
    EXPECT_EQ(Names(root), (std::vector<std::string>{"container", "other"}));
}

// The root has no container in which a note could be placed after it, so the paste has to go
// inside it. The count is taken beforehand to show that exactly one note was added.
TEST_F(PasteFixture, WithTheRootSelectedThePasteFillsTheRoot) {
    map->BeOutline();
    Show(root);
    map->Selector().Select(root);
    Offer({{{PasteboardItem::kStringType, "Into the root"}}});
    std::size_t const before = Names(root).size();
    Paste();
    ASSERT_EQ(Names(root).size(), before + 1);
    EXPECT_NE(Named(root, "Into the root"), nullptr);
}

// Departure from leaving the placeholder behind: when nothing was importable the note made for
// the paste, and any note the importer made beside it, are taken away again, so the container is
// as before and no undo entry is filed. A pasteboard that offers no type the importer reads does
// not touch the document at all: not even the change mark moves.
TEST_F(PasteFixture, NothingImportableLeavesNoNoteNoUndoEntryAndNoChangeMark) {
    Show(container);
    ours->SetMenuPos(SPoint(2, 2));
    for (char const* type :
         {"NSFilesPromisePboardType", "com.apple.iCal.pasteboard.event", "com.example.other"}) {
        Offer({{{type, "x"}}});
        // Read after Offer and anew for each type, so the comparison covers the paste alone.
        int const changes = owner->ChangeCount();
        Paste();
        EXPECT_EQ(Names(container), std::vector<std::string>{"child"}) << type;
        EXPECT_EQ(undo.UndoCount(), 0u) << type;
        EXPECT_EQ(owner->ChangeCount(), changes) << type;
    }
}

// Here the types are ones the importer does read, so the failure shows only once the content is
// opened. The two archive files exist but hold junk, while the "gone" path names no file at all.
// Unlike the test before, this one makes no claim about the change mark.
TEST_F(PasteFixture, ContentThatTurnsOutUnreadableLeavesNoNoteAndNoUndoEntry) {
    test::TempFolder temp("plx-paste");
    Show(container);
    struct Case {
        char const* name;
        std::vector<std::vector<std::pair<std::string, std::string>>> items;
    };
    std::vector<Case> const cases{
        {"a picture that does not read", {{{PasteboardItem::kImageType, "not a picture"}}}},
        {"a file that is gone", {{{PasteboardItem::kFileURLType, "file://" + temp.Path("gone")}}}},
        // The importer made a second note for the second archive before it knew.
        {"two unreadable archives",
         {{{PasteboardItem::kFileURLType, "file://" + temp.Make("a.webarchive", "junk")}},
          {{PasteboardItem::kFileURLType, "file://" + temp.Make("b.webarchive", "junk")}}}},
    };
    for (Case const& c : cases) {
        Offer(c.items);
        PlxMapPaste holder(&pasteboard, doc.get());
        // Import is called directly to see its false answer, which the menu command does not hand
        // back. The same content then goes through Paste, so the checks that follow cover both
        // routes.
        EXPECT_FALSE(holder.Import(ours.get(), container, nullptr)) << c.name;
        // Ends whatever group the direct import may have opened, so that it would show in the undo
        // count as an entry of its own.
        undo.CloseGroup();
        Paste();
        EXPECT_EQ(Names(container), std::vector<std::string>{"child"}) << c.name;
        EXPECT_EQ(undo.UndoCount(), 0u) << c.name;
    }
}

TEST_F(PasteFixture, ValidationWantsADestinationAndSomethingToPaste) {
    // The text is offered before any container is shown, so the first refusal can only come from
    // the missing destination.
    Offer({{{PasteboardItem::kStringType, "text"}}});
    EXPECT_FALSE(Validates());  // no container shown
    Show(container);
    EXPECT_TRUE(Validates());
    // The container is still shown, so this refusal comes from the pasteboard: a URL naming the
    // folder /tmp does not enable the item.
    Offer({{{PasteboardItem::kFileURLType, "file:///tmp"}}});
    EXPECT_FALSE(Validates());
    Offer({{{PasteboardItem::kScrapType, Clipping({other})}}});
    EXPECT_TRUE(Validates());
    Offer({});
    EXPECT_FALSE(Validates());
}

TEST_F(PasteFixture, TheScrapTypeIsTheDocumentsAndEmptyWithoutOne) {
    EXPECT_EQ(PlxMapPaste(&pasteboard, doc.get()).ScrapType(), Hypertext::ScrapType());
    // The tests offer clippings under the pasteboard's constant while the document names its own
    // type. The two must stay equal, or a clipping offered here would not be recognised as one.
    EXPECT_EQ(std::string(PasteboardItem::kScrapType), Hypertext::ScrapType());
    EXPECT_EQ(PlxMapPaste(&pasteboard, nullptr).ScrapType(), "");
}

// A clipping carries the trust of the document it came from. From a document made here, one the
// user allowed, or the receiving document itself, its code comes along; from a document that is
// not allowed, or from another program (no source), the notes come without it and one document
// error of the receiving document, tied to the pasted note, names what was left out.
enum class ClipFrom { kMadeHere, kAllowedFile, kRefusedFile, kNeverAskedFile, kAnotherProgram };

// One row of the trust table: where the clipping comes from, and whether the pasted note should
// still have its code.
struct PasteTrustCase {
    char const* name;
    ClipFrom from;
    bool kept;
};

// Runs the paste against a trust gate of its own, kept in a temporary folder, so decisions made by
// a row stay within that row.
class PasteTrustTest : public PasteFixture, public ::testing::WithParamInterface<PasteTrustCase> {
protected:
    void SetUp() override {
        PasteFixture::SetUp();
        gate = std::make_unique<TrustGate>(temp.Path("trust"));
        TrustGate::AnswerFor(*gate);
        // The receiving document counts as made here in every row, so only the source of the
        // clipping varies.
        gate->DocumentCreated(doc.get());
    }
    void TearDown() override {
        // Puts the ordinary services back while this fixture's gate still exists; the gate is a
        // member and is destroyed only after TearDown.
        InstallCoreServices();
        PasteFixture::TearDown();
    }
    // What the gate hands a clipping of a document of the row's kind.
    std::string SourceFor(ClipFrom from) {
        std::string const file = temp.Make("source.plx", "<plenthorn/>");
        // The decision is recorded before the document is opened below. A never-asked file gets no
        // decision at all, and its row expects the same outcome as a refusal.
        if (from == ClipFrom::kAllowedFile) gate->SetDecision(file, TrustGate::Decision::kAllow);
        if (from == ClipFrom::kRefusedFile) gate->SetDecision(file, TrustGate::Decision::kRefuse);
        Hypertext const* const source = reinterpret_cast<Hypertext const*>(&temp);
        if (from == ClipFrom::kMadeHere)
            gate->DocumentCreated(source);
        else
            gate->DocumentOpened(source, file);
        // The source string is fetched while the document is open and the document is then closed,
        // so the paste has to judge by the string alone.
        std::string const kept = gate->ClippingSource(source);
        gate->DocumentClosed(source);
        // An empty string stands for a clipping from elsewhere; the test then leaves the source
        // type off the pasteboard altogether.
        return from == ClipFrom::kAnotherProgram ? std::string() : kept;
    }

    // Declared before the gate, so the gate is destroyed first, while its folder is still there.
    test::TempFolder temp{"plx-paste-trust"};
    std::unique_ptr<TrustGate> gate;
};

TEST_P(PasteTrustTest, TheClippingsCodeComesOnlyFromATrustedSource) {
    bool const kept = GetParam().kept;
    Node* coded = Make("coded", root, 3, 3);
    coded->Set("Rule", std::string("$Color=\"red\""));
    coded->Set("OnAdd", std::string("$Badge=\"star\""));
    std::string const clipping = Clipping({coded});
    std::string const source = SourceFor(GetParam().from);
    Show(container);
    ours->SetMenuPos(SPoint(6, 6));
    if (source.empty())
        Offer({{{PasteboardItem::kScrapType, clipping}}});
    else
        Offer(
            {{{PasteboardItem::kScrapType, clipping}, {PasteboardItem::kScrapSourceType, source}}});
    Paste();
    Node* pasted = Named(container, "coded");
    ASSERT_NE(pasted, nullptr);
    // Written so that one line serves both outcomes: for a refused file kept is false and the
    // attribute must be empty, for an allowed one it must not be. The note itself arrives either
    // way.
    EXPECT_EQ(pasted->GetString("Rule").empty(), !kept);
    EXPECT_EQ(pasted->GetString("OnAdd").empty(), !kept);
    EXPECT_EQ(undo.UndoActionName(), "Paste");
    PlxErrorList* errors = doc->ErrorList();
    std::vector<PlxError::Kind> refused;
    // Other kinds of error are passed over; only refusals made by the paste count.
    for (int i = 0; i < errors->Count(); ++i)
        if (errors->Error(i)->GetKind() == PlxError::Kind::kPasteRefused) {
            refused.push_back(errors->Error(i)->GetKind());
            EXPECT_EQ(errors->Error(i)->GetNode(), pasted);
            std::string const message = errors->Message(i);
            for (char const* name : {"Rule", "OnAdd"})
                EXPECT_NE(message.find(name), std::string::npos) << message;
        }
    // Two attributes are dropped but one error is expected, with both names in its message. An
    // error for each attribute would give 2 and fail.
    EXPECT_EQ(refused.size(), kept ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, PasteTrustTest,
    ::testing::Values(PasteTrustCase{"MadeHere", ClipFrom::kMadeHere, true},
                      PasteTrustCase{"AllowedFile", ClipFrom::kAllowedFile, true},
                      PasteTrustCase{"RefusedFile", ClipFrom::kRefusedFile, false},
                      PasteTrustCase{"NeverAskedFile", ClipFrom::kNeverAskedFile, false},
                      PasteTrustCase{"AnotherProgram", ClipFrom::kAnotherProgram, false}),
    test::CaseName());

// Pasted back into the document it was copied from, a refused document's notes keep their code:
// it runs there by that document's own answer, as it did before.
TEST_F(PasteFixture, ARefusedDocumentsNotesPastedIntoItselfKeepTheirCode) {
    test::TempFolder temp("plx-paste-self");
    TrustGate gate(temp.Path("trust"));
    TrustGate::AnswerFor(gate);
    std::string const file = temp.Make("self.plx", "<plenthorn/>");
    gate.SetDecision(file, TrustGate::Decision::kRefuse);
    // The receiving document is itself registered as opened from the refused file, so source and
    // destination are the same document. The refused row of the table above differs only in that
    // its source is another document, and there the code is dropped.
    gate.DocumentOpened(doc.get(), file);
    Node* coded = Make("coded", root, 3, 3);
    coded->Set("Rule", std::string("$Color=\"red\""));
    Show(container);
    Offer({{{PasteboardItem::kScrapType, Clipping({coded})},
            {PasteboardItem::kScrapSourceType, gate.ClippingSource(doc.get())}}});
    Paste();
    ASSERT_NE(Named(container, "coded"), nullptr);
    EXPECT_EQ(Named(container, "coded")->GetString("Rule"), "$Color=\"red\"");
    // The gate is a local of this test, so the document is withdrawn from it and the ordinary
    // services are put back before it goes out of scope.
    gate.DocumentClosed(doc.get());
    InstallCoreServices();
}

// --- Drops ---------------------------------------------------------------------------------------

class DropFixture : public PasteFixture {
protected:
    // Builds a drag with one item for each path, in the order given, which is the order the row of
    // notes is expected to follow.
    platform::Pasteboard Files(std::vector<std::string> const& paths) {
        platform::Pasteboard dragged;
        for (std::string const& path : paths) {
            PasteboardItem item;
            item.SetString(PasteboardItem::kFileURLType, "file://" + path);
            dragged.WriteItems({item});
        }
        return dragged;
    }
    test::TempFolder temp{"plx-drop"};
};

TEST_F(DropFixture, ThreeDroppedFilesStandInARowFromTheDropPointUndoneTogether) {
    Show(container);
    PlxMapDragImport drop;
    SPoint const window(96, 64);
    drop.Dragging(
        Files({temp.Make("one.txt", "1"), temp.Make("two.txt", "2"), temp.Make("three.txt", "3")}),
        window, platform::DragOperation::Copy);
    // The drop is given in window coordinates but notes stand in map coordinates. The expected
    // point is therefore converted through the view and the map's geometry, not written as a fixed
    // number.
    SPoint const point = map->Geometry().MapPointFor(drop.LocationInView(map));
    EXPECT_TRUE(drop.Import(ours.get(), container, nullptr));
    // Import is called directly here, without the Paste helper, so the test closes the undo group
    // itself. The single UndoOnce at the end must then take away all three notes.
    undo.CloseGroup();
    std::vector<std::string> names = Names(container);
    ASSERT_EQ(names.size(), 4u);
    std::vector<Node*> made;
    // Leaves out the note that was in the container before the drop, so made holds only the
    // dropped ones.
    for (Node* c = container->Son(); c; c = c->Brother())
        if (c != child) made.push_back(c);
    // Sorted from left to right, so the checks below read the row as it looks on the map, whatever
    // order the children are linked in.
    std::sort(made.begin(), made.end(), [](Node* a, Node* b) {
        return NodePosition(a).GetPosition().x < NodePosition(b).GetPosition().x;
    });
    EXPECT_EQ(NodeText(made[0]).Name(), "one.txt");
    EXPECT_EQ(NodeText(made[1]).Name(), "two.txt");
    EXPECT_EQ(NodeText(made[2]).Name(), "three.txt");
    EXPECT_EQ(NodePosition(made[0]).GetPosition(), point);
    // The outline reads in the row's order.
    EXPECT_EQ(made[1]->ElderBrother(), made[0]);
    EXPECT_EQ(made[2]->ElderBrother(), made[1]);
    for (std::size_t i = 1; i < made.size(); ++i) {
        SPoint const before = NodePosition(made[i - 1]).GetPosition();
        // Each note starts half a unit past the right edge of the one before. If the first stood
        // at x 4 with a width of 5, the second would stand at 9.5.
        EXPECT_DOUBLE_EQ(NodePosition(made[i]).GetPosition().x,
                         before.x + NodePosition(made[i - 1]).GetWidth() + 0.5);
        EXPECT_DOUBLE_EQ(NodePosition(made[i]).GetPosition().y, point.y);
    }
    EXPECT_EQ(undo.UndoActionName(), "Create note");
    UndoOnce();
    EXPECT_EQ(Names(container), std::vector<std::string>{"child"});
}

// The drag is not empty: it carries an item, but of a type the importer does not read. The false
// answer tells the caller that nothing was taken.
TEST_F(DropFixture, ADropOfNothingImportableAnswersFalseAndLeavesNothing) {
    Show(container);
    PlxMapDragImport drop;
    platform::Pasteboard dragged;
    PasteboardItem item;
    item.SetString("com.example.other", "x");
    dragged.WriteItems({item});
    drop.Dragging(std::move(dragged), SPoint(10, 10), platform::DragOperation::Copy);
    EXPECT_FALSE(drop.Import(ours.get(), container, nullptr));
    EXPECT_EQ(Names(container), std::vector<std::string>{"child"});
    EXPECT_EQ(undo.UndoCount(), 0u);
}

TEST_F(DropFixture, CanCopyOnlyWhenTheSourceAllowsCopying) {
    PlxMapDragImport drop;
    EXPECT_TRUE(drop.AllowAdornments());
    using platform::DragOperation;
    // Only the Copy bit counts. Copy together with Move still allows copying, while Move with
    // Generic does not, though two operations are offered there as well.
    for (auto [mask, canCopy] :
         {std::pair{DragOperation::Copy, true},
          std::pair{DragOperation::Copy | DragOperation::Move, true},
          std::pair{DragOperation::Move | DragOperation::Generic, false},
          std::pair{DragOperation::Link, false}, std::pair{DragOperation::None, false}}) {
        drop.Dragging(platform::Pasteboard(), SPoint(), mask);
        EXPECT_EQ(drop.CanCopy(), canCopy);
    }
}

// A dropped file URL that names no file ends the file import: the files before it are imported
// and no empty note is left for it.
TEST_F(DropFixture, AFileThatIsGoneEndsTheFileImport) {
    Show(container);
    PlxMapDragImport drop;
    drop.Dragging(Files({temp.Make("kept.txt", "k"), temp.Path("gone.txt")}), SPoint(40, 40),
                  platform::DragOperation::Copy);
    // The answer is true because one file did arrive. When the missing file is the only content,
    // as in the unreadable cases above, Import answers false.
    EXPECT_TRUE(drop.Import(ours.get(), container, nullptr));
    EXPECT_EQ(Sorted(Names(container)), (std::vector<std::string>{"child", "kept.txt"}));
}

}  // namespace
}  // namespace plx
