/*
 * Checks the index that finds a document's notes by name, by prototype name and by number. Names
 * are served from a cache that goes stale and is rebuilt on the document's index queue; until then
 * a name look-up walks the notes. Entries by number instead follow each addition, removal and
 * renumbering at once. The tests change notes or the index directly, call Refresh where they want
 * the cache in use, and compare the answers.
 */
#include "model/NodeIndex.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>

#include "model/NodeMaker.h"
#include "model/NoteFixture.h"
#include "platform/core/OperationQueue.h"

namespace plx {
namespace {

using test::NoteFixture;

class NodeIndexTest : public NoteFixture {
protected:
    void SetUp() override {
        NoteFixture::SetUp();
        Declare("IsPrototype", AttributeType::kBoolean, false);
        index = doc->GetIndex();
    }
    // Brings the cache up to date the way agent updates do.
    void Refresh() {
        // The update is only queued here, so the cache can be relied on after the wait. The caller
        // must not hold the model lock: the rebuild needs it, and the wait would never end.
        index->UpdateIfNeeded();
        doc->IndexQueue()->WaitUntilAllFinished();
        ASSERT_FALSE(index->NeedsUpdate());
    }
    std::shared_ptr<NodeIndex> index;
};

TEST_F(NodeIndexTest, TheFirstNoteOfANameInOutlineOrderWins) {
    Node* box = Make("box", root);
    // Outline order goes into box before it reaches the next note under the root, so this deeper
    // twin comes ahead of late.
    Node* early = Make("twin", box);
    Node* late = Make("twin", root);
    EXPECT_EQ(index->Find("twin"), early) << "a stale cache walks the notes";
    Refresh();
    EXPECT_EQ(index->Find("twin"), early);
    EXPECT_EQ(index->Find("Twin"), nullptr) << "names compare exactly";
    // The removal takes the name's entry out of the cache but doesn't put late in its place. The
    // name then finds nothing until the cache is declared stale and the walk meets late.
    delete early;
    EXPECT_FALSE(index->NeedsUpdate()) << "a removal does not make the cache stale";
    EXPECT_EQ(index->Find("twin"), nullptr) << "found again only after the next rebuild";
    index->InvalidateNameCache();
    EXPECT_EQ(index->Find("twin"), late);
}

TEST_F(NodeIndexTest, RenamingMakesTheCacheStale) {
    Node* note = Make("old", root);
    Refresh();
    note->SetName("new");
    EXPECT_TRUE(index->NeedsUpdate());
    EXPECT_EQ(index->Find("new"), note);
    Refresh();
    EXPECT_EQ(index->Find("old"), nullptr);
}

TEST_F(NodeIndexTest, APrototypeLaterThanANoteOfItsNameIsFound) {
    Make("Person", root);
    // The plain note of the same name comes first in the outline, so a prototype look-up that
    // settled for the first match by name would miss this one.
    Node* prototype = Make("Person", root);
    prototype->SetBoolean("IsPrototype", true);
    EXPECT_EQ(index->FindPrototype("Person"), prototype) << "rebuilt in place when stale";
    EXPECT_FALSE(index->NeedsUpdate());
    EXPECT_EQ(index->FindPrototype("Nobody"), nullptr);
}

TEST_F(NodeIndexTest, AliasesAndEmptyNamesStayOutOfTheCache) {
    Node* box = Make("box", root);
    Node* original = Make("thing", box);
    // With no brother given, the alias lands ahead of box under the root, which is why the walk
    // meets it before the original.
    Node* alias = NodeMaker(doc.get()).MakeAlias(original, root, nullptr);
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(index->SlowFind("thing"), alias) << "the slow walk does not skip aliases";
    Refresh();
    EXPECT_EQ(index->Find("thing"), original);
    // The note is there and the cache is fresh, yet an empty name must not lead to it.
    Make("", root);
    Refresh();
    EXPECT_EQ(index->Find(""), nullptr);
}

TEST_F(NodeIndexTest, IDsAreExactAndCreatorsTellTwinsApart) {
    Node* first = Make("first", root);
    Node* second = Make("second", root);
    first->SetID(900, "ann");
    second->SetID(900, "bob");
    // By number alone the note that took the number first is the answer. With a creator both parts
    // must match, so "carl" finds nothing, with no falling back to the number.
    EXPECT_EQ(index->Find(900), first);
    EXPECT_EQ(index->Find(900, "bob"), second);
    EXPECT_EQ(index->Find(900, "carl"), nullptr);
    EXPECT_TRUE(index->Has(second));
    // Deleting a note removes its entry too, and the other holder of 900 moves up.
    delete first;
    EXPECT_EQ(index->Find(900), second);
    EXPECT_EQ(doc->FindNode(900), second);
}

TEST_F(NodeIndexTest, NotesOfOneNumberAreFoundInTheOrderTheyCame) {
    Node* a = Make("a", root);
    Node* b = Make("b", root);
    Node* c = Make("c", root);
    Node* d = Make("d", root);
    for (Node* note : {a, b, c}) note->SetID(700, "same");
    EXPECT_EQ(index->Find(700), a);
    EXPECT_EQ(index->Find(700, "same"), a);
    // The holders of 700 go from a, b, c to a, c and then to c, so an entry is taken from the
    // middle and from the front. Adding a gives c, a, and d joins as c, a, d; removing c and then
    // a leaves d.
    EXPECT_TRUE(index->Remove(b));
    EXPECT_TRUE(index->Remove(a));
    EXPECT_EQ(index->Find(700), c) << "the next that came is first";
    EXPECT_TRUE(index->Add(a));
    EXPECT_EQ(index->Find(700), c) << "added again, it comes last";
    d->SetID(700, "other");  // the newest note: renumbered, after those of the number
    EXPECT_EQ(index->Find(700, "other"), d);
    EXPECT_TRUE(index->Remove(c));
    EXPECT_EQ(index->Find(700), a);
    EXPECT_TRUE(index->Remove(a));
    EXPECT_EQ(index->Find(700), d);
    EXPECT_EQ(index->Find(700, "same"), nullptr);
}

TEST_F(NodeIndexTest, ThousandsOfNotesComeAndGoWithEveryAnswerKept) {
    // Enough for the index's tables to grow, and to fill with the places of notes removed.
    std::vector<Node*> notes;
    for (int i = 0; i < 3000; ++i) notes.push_back(Make("n", root));
    // Takes out the notes at even places, 1500 of them. The three rounds that follow add and
    // remove the same half, so at the end the odd places are held and the even ones are not.
    for (std::size_t i = 0; i < notes.size(); i += 2) EXPECT_TRUE(index->Remove(notes[i]));
    for (int round = 0; round < 3; ++round) {
        for (std::size_t i = 0; i < notes.size(); i += 2) EXPECT_TRUE(index->Add(notes[i]));
        for (std::size_t i = 0; i < notes.size(); i += 2) EXPECT_TRUE(index->Remove(notes[i]));
    }
    for (std::size_t i = 0; i < notes.size(); ++i) {
        bool const held = i % 2 == 1;
        EXPECT_EQ(index->Has(notes[i]), held);
        EXPECT_EQ(index->Find(notes[i]->GetID().GetID()), held ? notes[i] : nullptr);
    }
    // Puts the removed half back, so that the index holds all the notes again when the test ends.
    for (std::size_t i = 0; i < notes.size(); i += 2) EXPECT_TRUE(index->Add(notes[i]));
}

TEST_F(NodeIndexTest, ANoteIsHeldOnceAndFollowedToANewNumberOnlyWhileHeld) {
    Node* note = Make("n", root);
    // Making the note has already entered it, so adding it again is refused.
    EXPECT_FALSE(index->Add(note));
    uint32_t const number = note->GetID().GetID();
    note->SetID(4242, note->Creator());  // the newest note: its entry moves to the new number
    EXPECT_EQ(index->Find(number), nullptr);
    EXPECT_EQ(index->Find(4242), note);
    EXPECT_TRUE(index->Remove(note));
    EXPECT_FALSE(index->Remove(note));
    // Word of a new number must not bring in a note that isn't held. Adding it afterwards files it
    // under the number it has now, 4242.
    index->Renumbered(note, 4242);
    EXPECT_EQ(index->Find(4242), nullptr);
    EXPECT_FALSE(index->Has(note));
    EXPECT_TRUE(index->Add(note));
    EXPECT_EQ(index->Find(4242), note);
}

TEST_F(NodeIndexTest, LookUpsFromAThreadThatHoldsTheModelLockDoNotWaitForARebuild) {
    Node* note = Make("here", root);
    // The queued rebuild can't finish while this is held, so a look-up that waited for it would
    // hang. The name is found in the stale state instead.
    std::lock_guard<Node::ModelLock> hold(doc->Lock());
    index->UpdateIfNeeded();  // queued; it needs the lock this thread holds
    EXPECT_EQ(index->Find("here"), note);
    EXPECT_EQ(index->Find(note->GetQuarnewellID()), note);
    // The look-up runs while this thread still holds the model lock and waits for the answer; if
    // ID look-ups took that lock, neither side could go on.
    auto other =
        std::async(std::launch::async, [&] { return index->Find(note->GetQuarnewellID()); });
    EXPECT_EQ(other.get(), note) << "ID look-ups need only the index's own lock";
}

TEST_F(NodeIndexTest, TheDocumentIsReadSafelyWhileTheFirstNoteIsAdded) {
    // Declared before the future, whose destructor waits for its thread, so the index outlives the
    // reader.
    NodeIndex fresh;
    // Another thread asks for the document without the index's lock while the first note is
    // added; ThreadSanitizer sees a race if the two are not ordered.
    auto seen = std::async(std::launch::async, [&] {
        Hypertext* document = nullptr;
        while (!(document = fresh.Document())) std::this_thread::yield();
        return document;
    });
    // The index learns its document from the first note added to it; until then Document gives
    // null and the other thread keeps asking.
    fresh.Add(Make("first", root));
    EXPECT_EQ(seen.get(), doc.get());
}

}  // namespace
}  // namespace plx
