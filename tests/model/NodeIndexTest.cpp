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
        index->UpdateIfNeeded();
        doc->IndexQueue()->WaitUntilAllFinished();
        ASSERT_FALSE(index->NeedsUpdate());
    }
    std::shared_ptr<NodeIndex> index;
};

TEST_F(NodeIndexTest, TheFirstNoteOfANameInOutlineOrderWins) {
    Node* box = Make("box", root);
    Node* early = Make("twin", box);
    Node* late = Make("twin", root);
    EXPECT_EQ(index->Find("twin"), early) << "a stale cache walks the notes";
    Refresh();
    EXPECT_EQ(index->Find("twin"), early);
    EXPECT_EQ(index->Find("Twin"), nullptr) << "names compare exactly";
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
    Node* prototype = Make("Person", root);
    prototype->SetBoolean("IsPrototype", true);
    EXPECT_EQ(index->FindPrototype("Person"), prototype) << "rebuilt in place when stale";
    EXPECT_FALSE(index->NeedsUpdate());
    EXPECT_EQ(index->FindPrototype("Nobody"), nullptr);
}

TEST_F(NodeIndexTest, AliasesAndEmptyNamesStayOutOfTheCache) {
    Node* box = Make("box", root);
    Node* original = Make("thing", box);
    Node* alias = NodeMaker(doc.get()).MakeAlias(original, root, nullptr);
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(index->SlowFind("thing"), alias) << "the slow walk does not skip aliases";
    Refresh();
    EXPECT_EQ(index->Find("thing"), original);
    Make("", root);
    Refresh();
    EXPECT_EQ(index->Find(""), nullptr);
}

TEST_F(NodeIndexTest, IDsAreExactAndCreatorsTellTwinsApart) {
    Node* first = Make("first", root);
    Node* second = Make("second", root);
    first->SetID(900, "ann");
    second->SetID(900, "bob");
    EXPECT_EQ(index->Find(900), first);
    EXPECT_EQ(index->Find(900, "bob"), second);
    EXPECT_EQ(index->Find(900, "carl"), nullptr);
    EXPECT_TRUE(index->Has(second));
    delete first;
    EXPECT_EQ(index->Find(900), second);
    EXPECT_EQ(doc->FindNode(900), second);
}

TEST_F(NodeIndexTest, ANoteIsHeldOnceAndFollowedToANewNumberOnlyWhileHeld) {
    Node* note = Make("n", root);
    EXPECT_FALSE(index->Add(note));
    uint32_t const number = note->GetID().GetID();
    note->SetID(4242, note->Creator());  // the newest note: its entry moves to the new number
    EXPECT_EQ(index->Find(number), nullptr);
    EXPECT_EQ(index->Find(4242), note);
    EXPECT_TRUE(index->Remove(note));
    EXPECT_FALSE(index->Remove(note));
    index->Renumbered(note, 4242);
    EXPECT_EQ(index->Find(4242), nullptr);
    EXPECT_FALSE(index->Has(note));
    EXPECT_TRUE(index->Add(note));
    EXPECT_EQ(index->Find(4242), note);
}

TEST_F(NodeIndexTest, LookUpsFromAThreadThatHoldsTheModelLockDoNotWaitForARebuild) {
    Node* note = Make("here", root);
    std::lock_guard<Node::ModelLock> hold(doc->Lock());
    index->UpdateIfNeeded();  // queued; it needs the lock this thread holds
    EXPECT_EQ(index->Find("here"), note);
    EXPECT_EQ(index->Find(note->GetQuarnewellID()), note);
    auto other =
        std::async(std::launch::async, [&] { return index->Find(note->GetQuarnewellID()); });
    EXPECT_EQ(other.get(), note) << "ID look-ups need only the index's own lock";
}

TEST_F(NodeIndexTest, TheDocumentIsReadSafelyWhileTheFirstNoteIsAdded) {
    NodeIndex fresh;
    // Another thread asks for the document without the index's lock while the first note is
    // added; ThreadSanitizer sees a race if the two are not ordered.
    auto seen = std::async(std::launch::async, [&] {
        Hypertext* document = nullptr;
        while (!(document = fresh.Document())) std::this_thread::yield();
        return document;
    });
    fresh.Add(Make("first", root));
    EXPECT_EQ(seen.get(), doc.get());
}

}  // namespace
}  // namespace plx
