/*
 * Checks the list of visited notes that a document keeps. Remember() adds a visit at the end,
 * Pop() steps back, RewindTo() cuts the list short, and removing, hiding or deleting a note takes
 * its visits out. Tests act on the document's own history and compare Visits(), oldest first, with
 * the notes they expect.
 */
#include "model/History.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/STime.h"
#include "model/NoteFixture.h"

namespace plx::testing {
namespace {

class HistoryTest : public NoteFixture {
protected:
    void SetUp() override {
        NoteFixture::SetUp();
        a = Make("A", root);
        b = Make("B", root);
        c = Make("C", root);
        // A borrowed pointer: the history belongs to the document and is valid for as long as the
        // document keeps it.
        history = doc->GetHistory().get();
    }
    // The test time is static, so it is cleared here to give later tests the real clock.
    void TearDown() override { STime::SetNowForTesting(std::nullopt); }

    std::vector<Node*> Visits() const {
        std::vector<Node*> notes;
        for (HistoryItem* item : history->GetHistoryList()) notes.push_back(item->GetNode());
        return notes;
    }

    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
    History* history = nullptr;
};

TEST_F(HistoryTest, ANoteVisitedTwiceInARowIsRecordedOnce) {
    // The second visit to A in a row is dropped, but the one after B counts again, and null is
    // ignored. The cast is needed because the braced list must hold a single type.
    for (Node* note : {a, a, b, a, static_cast<Node*>(nullptr)}) history->Remember(note);
    EXPECT_EQ(Visits(), (std::vector<Node*>{a, b, a}));
    HistoryItem* current = nullptr;
    ASSERT_TRUE(history->Current(current));
    EXPECT_EQ(current->GetNode(), a);
}

TEST_F(HistoryTest, VisitsAreStampedWithTheClock) {
    STime::SetNowForTesting(STime::FromUnixEpoch(1700000000.75));
    history->Remember(a);
    // Times are whole seconds, and the fraction .75 is cut off, not rounded up.
    EXPECT_EQ(history->GetHistoryList().front()->GetTime(), 1700000000);
    EXPECT_EQ(HistoryItem(b, -5).GetTime(), -5);
}

TEST_F(HistoryTest, PopStepsBackButKeepsTheLastVisit) {
    for (Node* note : {a, b, c}) history->Remember(note);
    HistoryItem* item = nullptr;
    EXPECT_TRUE(history->CanBackup());
    // Pop drops the current visit and hands back the one before it: from A, B, C it leaves A, B
    // and returns B.
    ASSERT_TRUE(history->Pop(item));
    EXPECT_EQ(item->GetNode(), b);
    EXPECT_EQ(Visits(), (std::vector<Node*>{a, b}));
    history->Pop(item);
    EXPECT_FALSE(history->CanBackup());
    Node* note = nullptr;
    // With one visit left Pop returns false, but it still hands out that visit's note and keeps it
    // in the list.
    EXPECT_FALSE(history->Pop(note));
    EXPECT_EQ(note, a);
    EXPECT_EQ(Visits(), (std::vector<Node*>{a}));
}

TEST_F(HistoryTest, AnEmptyHistoryPopsNothing) {
    HistoryItem* item = nullptr;
    EXPECT_FALSE(history->Current(item));
    EXPECT_FALSE(history->Pop(item));
    EXPECT_EQ(item, nullptr);
    // Starts as A so that the null below proves that Pop cleared it.
    Node* note = a;
    EXPECT_FALSE(history->Pop(note));
    EXPECT_EQ(note, nullptr);
}

// n is the position to rewind to, and left holds the names that must remain.
struct RewindCase {
    int n;
    std::vector<std::string> left;
};

// Lets a failed case print as "n2" and not as raw bytes.
std::ostream& operator<<(std::ostream& out, RewindCase const& c) { return out << "n" << c.n; }

class HistoryRewindTest : public HistoryTest, public ::testing::WithParamInterface<RewindCase> {};

TEST_P(HistoryRewindTest, RewindKeepsTheFirstVisitsOnlyForAnInnerPosition) {
    for (Node* note : {a, b, c}) history->Remember(note);
    // Of three visits, positions 0 to 2 keep the first n. Position 3 is the full length and -1
    // lies before the start, and both leave the list as it was.
    history->RewindTo(GetParam().n);
    std::vector<std::string> names;
    for (Node* note : Visits()) names.push_back(note->Name());
    EXPECT_EQ(names, GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(Positions, HistoryRewindTest,
                         ::testing::Values(RewindCase{0, {}}, RewindCase{1, {"A"}},
                                           RewindCase{2, {"A", "B"}},
                                           RewindCase{3, {"A", "B", "C"}},
                                           RewindCase{-1, {"A", "B", "C"}}),
                         [](auto const& info) {
                             // A test name may not contain a minus sign, so -1 becomes "Minus1".
                             int n = info.param.n;
                             return n < 0 ? "Minus" + std::to_string(-n) : std::to_string(n);
                         });

TEST_F(HistoryTest, ResetForgetsEveryVisit) {
    for (Node* note : {a, b}) history->Remember(note);
    history->Reset();
    EXPECT_TRUE(Visits().empty());
}

TEST_F(HistoryTest, ARemovedNoteIsNoLongerRead) {
    // A second note with the same name tells removal by note from removal by name: both visits to
    // b go, and the twin's stays.
    Node* twin = Make("B", root);
    for (Node* note : {b, a, b, twin}) history->Remember(note);
    history->Remove(b);
    EXPECT_EQ(Visits(), (std::vector<Node*>{a, twin}));
    EXPECT_FALSE(history->HasRead(b));
    EXPECT_FALSE(history->RecentlyRead(b, 1));
    EXPECT_TRUE(history->HasRead(std::string("B")));  // the twin bears the name
    history->Remove(twin);
    EXPECT_FALSE(history->HasRead(std::string("B")));
    EXPECT_TRUE(doc->HasRead("A"));
    // Look-up by name respects case.
    EXPECT_FALSE(doc->HasRead("a"));
    EXPECT_TRUE(history->RecentlyRead(a, 0));
}

TEST_F(HistoryTest, AHiddenNoteLeavesTheHistoryAndTheViewsHearOfIt) {
    // Hiding b has to take the visits to this child out as well. The two visits to A then stand
    // side by side and are not merged.
    Node* inside = Make("inside", b);
    for (Node* note : {a, b, inside, a}) history->Remember(note);
    b->Hide();
    EXPECT_EQ(Visits(), (std::vector<Node*>{a, a}));
    EXPECT_FALSE(doc->HasRead("B"));
    EXPECT_EQ(recorder->TakeDeleted(), (std::vector<Node const*>{b, inside}));
    root->AddYoungestSon(b);
    b->Show();
    // The deletions were taken above, so this covers putting b back and showing it, neither of
    // which may report one.
    EXPECT_TRUE(recorder->TakeDeleted().empty());
}

TEST_F(HistoryTest, ADeletedNoteLeavesTheHistory) {
    for (Node* note : {a, b, a}) history->Remember(note);
    // Deleting the note must take its visits out too, or the history would hold a pointer to a
    // note that is gone.
    delete b;
    EXPECT_EQ(Visits(), (std::vector<Node*>{a, a}));
    EXPECT_FALSE(doc->HasRead("B"));
}

}  // namespace
}  // namespace plx::testing
