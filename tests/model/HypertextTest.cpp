/*
 * Puts a document through its life in memory: notes are registered, renumbered, hidden, moved and
 * deleted, work is queued, and the document is handed to its document object. Fixture tests share
 * one `doc` and `root`, while the lifetime tests build their own Hypertext so that they decide
 * when it ends. Deletions are counted in an int that belongs to the test, so that int must outlive
 * the notes. Where deletion is delayed, the test advances a TestClock and then drains the main
 * queue, in that order, to reach the moment it wants to look at.
 */
#include "model/Hypertext.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "NoteFixture.h"
#include "attributes/Attribute.h"
#include "attributes/Value.h"
#include "document/Colors.h"
#include "document/MacroList.h"
#include "document/PlxDocument.h"
#include "document/Prefs.h"
#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueue.h"
#include "platform/core/Operation.h"
#include "platform/core/OperationQueue.h"

namespace plx {
namespace {

using namespace std::chrono_literals;
using platform::MainQueue;
using platform::Operation;
using platform::TestClock;

// A note that counts its deletions, to show each note is deleted once and when.
class CountedNode : public Node {
public:
    // The parent's youngest son is read before this note is linked in, so Node gets the sibling
    // that was youngest until now, or whatever the parent answers when it has no sons.
    CountedNode(std::string const& name, Node* parent, int* deletions)
        : Node(name, parent, parent->YoungestSon(), 0, 0), deletions_(deletions) {}
    ~CountedNode() override { ++*deletions_; }

private:
    // Borrowed from the test and shared by its notes. It is written from the destructor, so it has
    // to be declared before the document that deletes the notes.
    int* deletions_;
};

// A document that counts the deletions the note-sync service would hear of.
class WatchedHypertext : public Hypertext {
public:
    // The note is recorded before the base class handles it. The list keeps bare pointers that may
    // outlive their notes, so tests compare them and do not follow them.
    void AboutToDelete(Node* note) override {
        announced.push_back(note);
        Hypertext::AboutToDelete(note);
    }
    std::vector<Node*> announced;
};

using HypertextTest = test::NoteFixture;

TEST_F(HypertextTest, ANewDocumentHasOnlyItsRoot) {
    EXPECT_TRUE(doc->IsValid());
    EXPECT_EQ(doc->CellCount(), 1);
    // The root counts as a cell but is not offered as the first node, hence a count of 1 beside a
    // null here.
    EXPECT_EQ(doc->FirstNode(), nullptr);
    EXPECT_EQ(doc->Root(), root);
    EXPECT_TRUE(doc->HasNode(root));
    EXPECT_FALSE(doc->HasLink(nullptr));
    EXPECT_EQ(doc->GetMacros()->size(), 0u);
    EXPECT_EQ(doc->GetMacros()->GetHypertext(), doc.get());
    EXPECT_EQ(doc->GetConfiguration(), doc->GetConfiguration());
    EXPECT_EQ(std::string(Hypertext::ScrapType()), "com.morlenby.plenthorn.scrap");
    EXPECT_EQ(std::string(Hypertext::GetClippingFileName()), "Plenthorn-");
    // Five network operations may run side by side, but indexing and sorting take one at a time,
    // so their operations never overlap within a queue.
    EXPECT_EQ(doc->NetworkQueue()->MaxConcurrent(), 5);
    EXPECT_EQ(doc->IndexQueue()->MaxConcurrent(), 1);
    EXPECT_EQ(doc->SortQueue()->MaxConcurrent(), 1);
    EXPECT_EQ(Hypertext().SortQueue()->UnderlyingQueue(), nullptr);  // the parameterless form
    EXPECT_EQ(Hypertext(true).SortQueue()->UnderlyingQueue(), platform::DispatchQueue::Main());
}

TEST(NewHypertextTest, StartsWithTheBuiltInDeclarationsAndARootThatHasThem) {
    Hypertext built;
    EXPECT_TRUE(built.GetAttribute("Name")->IsValid());
    EXPECT_TRUE(built.GetAttribute("$Xpos")->IsValid());
    EXPECT_TRUE(built.GetAttribute("AgentQuery")->IsValid());
    // The root was made after the declarations, so its own "ID" value was stored.
    EXPECT_NE(built.GetRoot()->GetString("ID"), "0");
    // Left for later, the built-in declarations are absent, yet asking for one still gives an
    // object that can be asked whether it is valid, not null.
    Hypertext later(/*propertiesLater=*/true);
    EXPECT_FALSE(later.GetAttribute("Name")->IsValid());
}

TEST_F(HypertextTest, TheRegisterKeepsNotesInTheOrderTheyCame) {
    Node* a = doc->MakeNode("a", root, nullptr, 1, 2);
    Node* b = Make("b", root);
    Node* a1 = Make("a1", a);
    EXPECT_EQ(doc->FirstNode(), a);
    EXPECT_EQ(a->GetDouble("Xpos"), 1);
    EXPECT_EQ(a->GetDouble("Ypos"), 2);
    // Order of arrival, not of the tree: a1 is a son of a but was made after b, so it stands last.
    EXPECT_EQ(doc->GetAllNodesFast(), (NodeVector{root, a, b, a1}));
    EXPECT_EQ(doc->FindNode(b->GetQuarnewellID()), b);

    // A new identity keeps the note registered, found by its new number only.
    uint32_t old = b->GetQuarnewellID();
    b->SetID(old + 1000, b->Creator());
    EXPECT_TRUE(doc->HasNode(b));
    EXPECT_EQ(doc->FindNode(old + 1000), b);
    EXPECT_EQ(doc->FindNode(old), nullptr);
    // Still four, the root, a, a1 and b: taking a new number must not register the note twice.
    EXPECT_EQ(doc->CellCount(), 4);

    // b left the register and came back: it is last now. Renumbered again as the newest note,
    // it keeps that place and is found by its newest number only.
    EXPECT_EQ(doc->GetAllNodesFast(), (NodeVector{root, a, a1, b}));
    b->SetID(old + 2000, b->Creator());
    EXPECT_EQ(doc->GetAllNodesFast(), (NodeVector{root, a, a1, b}));
    EXPECT_EQ(doc->FindNode(old + 2000), b);
    EXPECT_EQ(doc->FindNode(old + 1000), nullptr);

    // Deleting a note directly is enough to take it off the register, and the others keep their
    // order.
    delete a1;
    EXPECT_FALSE(doc->HasNode(a1));
    EXPECT_EQ(doc->GetAllNodesFast(), (NodeVector{root, a, b}));
}

TEST_F(HypertextTest, HiddenNotesLeaveTheRegisterAndComeBack) {
    Node* a = Make("a", root);
    Node* a1 = Make("a1", a);
    a->Hide(true);
    EXPECT_TRUE(doc->IsHiddenNote(a));
    EXPECT_TRUE(doc->IsHiddenNote(a1));
    // Hiding a takes its son along, so two notes are hidden and only the root is left in the cell
    // count below.
    EXPECT_EQ(doc->HiddenCount(), 2u);
    EXPECT_FALSE(doc->HasNode(a));
    EXPECT_EQ(doc->FindNode(a->GetQuarnewellID()), nullptr);
    EXPECT_EQ(doc->CellCount(), 1);
    a->Hide(false);
    EXPECT_FALSE(doc->IsHiddenNote(a));
    EXPECT_EQ(doc->HiddenCount(), 0u);
    EXPECT_TRUE(doc->HasNode(a));
    EXPECT_TRUE(doc->HasNode(a1));
    delete a;  // shown, but out of the tree until someone places it
}

TEST(HypertextSyncTest, OnlyAUsersDeletionReachesTheNoteService) {
    WatchedHypertext first;
    Hypertext second;
    Node* note = Node::Create("note", first.Root(), nullptr, 0, 0, false);
    // A renumbered note leaves the register and returns, which must not be announced as a
    // deletion.
    note->SetID(note->GetQuarnewellID() + 5000, note->Creator());
    EXPECT_TRUE(first.announced.empty());  // a new identity

    Node* moving = Node::Create("moving", first.Root(), nullptr, 0, 0, false);
    // Unhooked first, so that the note is no longer a son in the first document's tree when its
    // document changes.
    moving->Unhook();
    moving->SetHypertext(&second);
    EXPECT_TRUE(first.announced.empty());  // a move to another document
    // The note has no parent in the second document, so the test deletes it itself. The last
    // comparison, which expects `note` alone, also shows that the first document heard nothing of
    // this.
    delete moving;

    note->Hide(true);
    EXPECT_EQ(first.announced, (std::vector<Node*>{note}));  // hiding is how users delete
}

TEST(HypertextLifetimeTest, HiddenNotesAreDeletedOnceEachWithTheirSons) {
    // Declared outside the block so that it is still there to be read after the document has gone.
    int deletions = 0;
    {
        Hypertext document;
        auto* a = new CountedNode("a", document.Root(), &deletions);
        new CountedNode("a1", a, &deletions);
        auto* b = new CountedNode("b", document.Root(), &deletions);
        new CountedNode("b1", b, &deletions);
        a->Hide(true);
        // Only b1 is hidden here while b stays shown. With a and a1 that makes three hidden notes,
        // and covers both a hidden pair and a hidden son of a shown parent.
        b->Son()->Hide(true);
        EXPECT_EQ(document.HiddenCount(), 3u);
        EXPECT_EQ(deletions, 0);
    }
    // One each for a, a1, b and b1. A note deleted both as hidden and as somebody's son would push
    // the count past four.
    EXPECT_EQ(deletions, 4);
}

TEST(HypertextLifetimeTest, NotesGiveTheirValuesUpBeforeThePoolGoes) {
    // Runs clean under the address sanitizer only if notes go before the pool drains.
    auto document = std::make_unique<Hypertext>();
    Props* props = document->GetProps();
    // With the name declared, both notes below have a value to give up, one from the hidden notes
    // and one from the tree.
    props->CreateNameAttribute("Name", Props::kRootName);
    Node* a = Node::Create("a", document->Root(), nullptr, 0, 0, false);
    a->Hide(true);
    Node::Create("b", document->Root(), nullptr, 0, 0, false);
    document.reset();
}

TEST(HypertextLifetimeTest, TheHypertextIsDeletedOnTheMainQueueAfterItsDocumentObject) {
    TestClock clock;
    int deletions = 0;
    auto owned = std::make_unique<Hypertext>();
    // Ownership moves into the document object, so this plain pointer is the only way to look at
    // the hypertext afterwards. It stays usable after the object goes because the deletion is put
    // off.
    Hypertext* hypertext = owned.get();
    // The counted note dies with its document, so the counter tells when the hypertext itself was
    // deleted.
    new CountedNode("a", hypertext->Root(), &deletions);
    auto object = PlxDocument::Create(std::move(owned));
    EXPECT_EQ(hypertext->GetDocument(), object);

    object.reset();
    EXPECT_EQ(hypertext->GetDocument(), nullptr);
    MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(deletions, 0);  // still there for blocks queued before
    // At 99 ms the hypertext must still exist, and 2 ms later, at 101 ms, it must be gone. The
    // queue is drained after each step because advancing the clock alone is not expected to run
    // the deletion.
    clock.Advance(99ms);
    MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(deletions, 0);
    clock.Advance(2ms);
    MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(deletions, 1);
}

TEST(HypertextLifetimeTest, ADocumentObjectWaitsForItsRunningAgentWork) {
    auto object = PlxDocument::Create(std::make_unique<Hypertext>());
    std::atomic<bool> finished{false};
    std::promise<void> started;
    // The block writes to locals of this test by reference, so it must have ended before the test
    // returns.
    object->AgentQueue()->AddBlock([&] {
        started.set_value();
        std::this_thread::yield();
        finished = true;
    });
    // Waits until the block is really running. Otherwise the reset could meet work that was still
    // queued, which is another case.
    started.get_future().wait();
    object.reset();
    EXPECT_TRUE(finished.load());
    // A second is well past the delay before deletion, so the hypertext goes within this test and
    // is not left on the main queue for the next one.
    TestClock clock;
    clock.Advance(1s);
    MainQueue::Get().RunUntilIdle();
}

TEST_F(HypertextTest, AnIndexTaskCancelsOnlyEarlierIndexTasks) {
    std::vector<std::string> ran;
    // Held back until all three operations are queued. Otherwise the first could finish before the
    // second index task had a chance to cancel it.
    doc->IndexQueue()->SetSuspended(true);
    auto first = Operation::Make([&] { ran.push_back("first"); });
    doc->IndexTask(first);
    // Added straight to the queue and not through IndexTask, so the next index task must leave it
    // alone.
    doc->IndexQueue()->AddBlock([&] { ran.push_back("lookup"); });
    doc->IndexTask(Operation::Make([&] { ran.push_back("second"); }));
    doc->IndexQueue()->SetSuspended(false);
    // The operations append to `ran` on the queue, so it may be read only after they have all
    // finished.
    doc->IndexQueue()->WaitUntilAllFinished();
    EXPECT_TRUE(first->IsCancelled());
    EXPECT_EQ(ran, (std::vector<std::string>{"lookup", "second"}));
}

TEST_F(HypertextTest, ColoursComeFromTheDocumentsTable) {
    doc->GetColorTable()->Add("sea", PColor::FromRGB(0, 0, 255), false);
    EXPECT_EQ(doc->TranslateColor("sea"), PColor::FromRGB(0, 0, 255));
    EXPECT_EQ(doc->AsHypertext(), doc.get());
    EXPECT_TRUE(doc->GetPreferences()->HasColorTranslator());

    // Set before the note is made. The note has no width of its own and reads the default text "9"
    // as the number 9.
    doc->SetDefaultValue("Width", "9");
    EXPECT_EQ(Make("a", root)->GetDouble("Width"), 9);
}

TEST_F(HypertextTest, SetModifiedMarksTheDocumentObjectEditedWhateverTheFlag) {
    Make("a", root);  // a document of only its root is never edited
    // The fixture's `doc` is empty after the move below, so the hypertext is reached through this
    // pointer.
    Hypertext* hypertext = doc.get();
    auto object = PlxDocument::Create(std::move(doc));
    EXPECT_FALSE(object->IsModified());
    // Passing false still marks the object edited: the argument does not clear the mark.
    hypertext->SetModified(false);
    EXPECT_TRUE(object->IsModified());
    object.reset();
    TestClock clock;
    clock.Advance(1s);
    MainQueue::Get().RunUntilIdle();
}

}  // namespace
}  // namespace plx
