/*
 * Checks how LayoutMap keeps one LayoutInfo per note and how it walks, unites and orders those
 * records. Each test starts from the small outline drawn above the fixture, with records for all
 * seven notes, and changes only the flags it is about. Four conditions play together: a hidden
 * note, an invisible record, a record not in use and a collapsed container. A lookup that finds
 * nothing returns the shared null record, so results are compared with LayoutInfo::NullObject().
 * The last test does the same for NoLayoutMap, which holds no records.
 */
#include "drawing/layout/LayoutMap.h"

#include <gtest/gtest.h>

#include <memory>

#include "drawing/layout/LayoutTestKit.h"
#include "drawing/layout/NoLayoutMap.h"

namespace plx {
namespace {

using layoutkit::Log;
using layoutkit::RecordingController;

// root
//   A (expanded): A1, A2
//   B (collapsed): B1
//   C
class LayoutMapTest : public layoutkit::LayoutFixture {
protected:
    void SetUp() override {
        LayoutFixture::SetUp();
        map = std::make_unique<LayoutMap>();
        a = Make("A");
        a1 = Make("A1", a);
        a2 = Make("A2", a);
        b = Make("B");
        b1 = Make("B1", b);
        c = Make("C");
        // Fresh records are not in use, and the bounding box leaves such records out, so each one
        // is marked here.
        for (Node* note : {root, a, a1, a2, b, b1, c}) map->CreateFor(note)->SetInUse(true);
        map->Get(b)->SetExpanded(false);
        // The policy leaves the notes of a collapsed container invisible.
        map->Get(b1)->SetVisible(false);
    }
    void TearDown() override {
        // The records point at the fixture's notes, so the map is emptied before the fixture is
        // taken down.
        map.reset();
        LayoutFixture::TearDown();
    }

    std::unique_ptr<LayoutMap> map;
    Node *a, *a1, *a2, *b, *b1, *c;
};

TEST_F(LayoutMapTest, OneRecordPerNoteAndNoneForNoNote) {
    // The count is taken first to show that creating a second time, or for no note, adds no
    // record.
    int const count = map->GetCount();
    EXPECT_EQ(map->CreateFor(a), map->CreateFor(a));
    EXPECT_EQ(map->CreateFor(nullptr), LayoutInfo::NullObject());
    EXPECT_EQ(map->GetCount(), count);
    Node* d = Make("D");
    // Get only looks up: a new note has no record until CreateFor is called, and the null record
    // returned for it does not count as held.
    EXPECT_EQ(map->Get(d), LayoutInfo::NullObject());
    EXPECT_FALSE(map->Has(d));
    EXPECT_FALSE(map->Has(map->Get(d)));
    EXPECT_FALSE(map->Has(static_cast<LayoutInfo const*>(nullptr)));
    EXPECT_TRUE(map->Has(map->Get(a)));
}

TEST_F(LayoutMapTest, RemovingAnInstalledRecordTakesItsViewOutFirst) {
    auto controller = std::make_shared<RecordingController>(log);
    LayoutInfo* info = map->Get(c);
    info->SetController(controller);
    // The flag is what makes Remove take the view out. The log shows the order: the view leaves
    // first, and only then is the controller pointed at the null record.
    info->Installed(true);
    log.clear();
    EXPECT_TRUE(map->Remove(c));
    EXPECT_EQ(log, (Log{"removed from superview", "info null"}));
    EXPECT_FALSE(map->Has(c));
    // Removing a note that has no record, or no note at all, is harmless and answers false.
    EXPECT_FALSE(map->Remove(c));
    EXPECT_FALSE(map->Remove(nullptr));
}

TEST_F(LayoutMapTest, ResetKeepsTheRecordsOfHiddenNotes) {
    auto controller = std::make_shared<RecordingController>(log);
    map->Get(a1)->SetController(controller);
    c->Hide();
    map->Reset();
    // Six of the seven records go; C stays because its note is hidden.
    EXPECT_EQ(map->GetCount(), 1);
    EXPECT_TRUE(map->Has(c));
    // A record removed while not installed still lets go of its controller.
    EXPECT_EQ(controller->info_, LayoutInfo::NullObject());
}

TEST_F(LayoutMapTest, ClearingTellsEveryControllerTheNullRecord) {
    auto controller = std::make_shared<RecordingController>(log);
    map->Get(a2)->SetController(controller);
    map->Clear();
    EXPECT_EQ(map->GetCount(), 0);
    EXPECT_EQ(controller->info_, LayoutInfo::NullObject());
}

TEST_F(LayoutMapTest, WalksPassOverHiddenNotes) {
    c->Hide();
    int applied = 0;
    map->Apply([&](LayoutInfo*) { ++applied; });
    int all = 0;
    map->ApplyToAll([&](LayoutInfo*) { ++all; });
    // Of seven records, C's is passed over because its note is hidden; only ApplyToAll reaches it.
    EXPECT_EQ(applied, 6);
    EXPECT_EQ(all, 7);
    // Every would be false and Any below true if either walk visited C.
    EXPECT_TRUE(map->Every([&](LayoutInfo* info) { return info->GetNode() != c; }));
    EXPECT_FALSE(map->Any([&](LayoutInfo* info) { return info->GetNode() == c; }));
    NodeVector invisible = map->Collect([](LayoutInfo* info) { return !info->Visible(); });
    EXPECT_EQ(invisible, NodeVector(b1));
    // With no records to fail the test, Every answers true.
    EXPECT_TRUE(LayoutMap().Every([](LayoutInfo*) { return false; }));
}

TEST_F(LayoutMapTest, TheBoundingBoxUnitesOnlyShownItems) {
    // The shown container is no item of its own map.
    map->Get(root)->SetInUse(false);
    // The remaining frames are still all zero, so there is nothing to unite.
    EXPECT_TRUE(map->BoundingBox().IsEmpty());
    map->Get(a)->SetFrame(SRect(10, 10, 50, 30));
    map->Get(c)->SetFrame(SRect(60, 40, 100, 70));
    // This frame and the next three each stick out on a different side and are each left out for a
    // different reason: A1 is invisible, A2 not in use, B drawn inside, and B1's note hidden. A
    // wrongly counted item would show up as -500 or 900 in the result.
    map->Get(a1)->SetFrame(SRect(-500, 0, 0, 10));
    map->Get(a1)->SetVisible(false);
    map->Get(a2)->SetFrame(SRect(0, -500, 10, 0));
    map->Get(a2)->SetInUse(false);
    map->Get(b)->SetFrame(SRect(0, 0, 900, 10));
    map->Get(b)->SetInside(true);
    map->Get(b1)->SetFrame(SRect(0, 0, 10, 900));
    // SetUp made B1 invisible. It is made visible again so that hiding its note is the only thing
    // that keeps it out.
    map->Get(b1)->SetVisible(true);
    b1->Hide();
    // Only A and C remain: the smaller left and top, 10 and 10, and the larger right and bottom,
    // 100 and 70.
    EXPECT_EQ(map->BoundingBox(), SRect(10, 10, 100, 70));
}

TEST_F(LayoutMapTest, NextInOutlineSkipsCollapsedContainersAndStaysInsideRoot) {
    EXPECT_EQ(map->NextInOutline(map->Get(a), root), map->Get(a1));
    // A2 has no children and no next sibling, so the walk climbs to A and goes on to B.
    EXPECT_EQ(map->NextInOutline(map->Get(a2), root), map->Get(b));
    // B is collapsed, so the walk passes over B1 and goes straight to C.
    EXPECT_EQ(map->NextInOutline(map->Get(b), root), map->Get(c));
    EXPECT_EQ(map->NextInOutline(map->Get(c), root), LayoutInfo::NullObject());
    // A2 is the last visible note of A: B lies outside.
    EXPECT_EQ(map->NextInOutline(map->Get(a2), a), LayoutInfo::NullObject());
    EXPECT_EQ(map->NextInOutline(LayoutInfo::NullObject(), root), LayoutInfo::NullObject());
}

TEST_F(LayoutMapTest, PreviousInOutlineGoesToTheDeepestVisibleNote) {
    // Stepping back from B does not stop at A but goes down to its last visible note.
    EXPECT_EQ(map->PreviousInOutline(map->Get(b), root), map->Get(a2));
    EXPECT_EQ(map->PreviousInOutline(map->Get(c), root), map->Get(b));
    // A note descends from itself: the first child of root steps back to root's record...
    EXPECT_EQ(map->PreviousInOutline(map->Get(a), root), map->Get(root));
    // ...unless that record is not visible.
    map->Get(root)->SetVisible(false);
    EXPECT_EQ(map->PreviousInOutline(map->Get(a), root), LayoutInfo::NullObject());
    EXPECT_EQ(map->PreviousInOutline(map->Get(a1), a), map->Get(a));
}

TEST_F(LayoutMapTest, RecordsMadeRemovedAndResetAreFoundOnlyWhileHeld) {
    std::vector<Node*> notes;
    // So many records make the map grow and then close many gaps, which the seven of the fixture
    // would hardly test.
    for (int i = 0; i < 300; ++i) notes.push_back(Make("n" + std::to_string(i)));
    for (Node* note : notes) map->CreateFor(note);
    // Every third note goes, 100 of the 300. For those, Get then answers the null record, whose
    // note is not the one asked for.
    for (std::size_t i = 0; i < notes.size(); i += 3) EXPECT_TRUE(map->Remove(notes[i]));
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(map->Has(notes[i]), i % 3 != 0);
        EXPECT_EQ(map->Get(notes[i])->GetNode() == notes[i], i % 3 != 0);
    }
    map->Reset();
    for (Node* note : notes) EXPECT_EQ(map->Get(note), LayoutInfo::NullObject());
    // Note 5 was dropped by the Reset just before, so this shows that a note can get a new record
    // and be found again.
    LayoutInfo* again = map->CreateFor(notes[5]);
    EXPECT_EQ(map->Get(notes[5]), again);
    map->Clear();
    EXPECT_FALSE(map->Has(notes[5]));
    EXPECT_EQ(map->GetCount(), 0);
}

TEST_F(LayoutMapTest, TimelineBandsInTheOrderAdded) {
    map->SetTimelineWidth(640);
    map->TimelineBandEndsAt(40);
    map->TimelineBandEndsAt(90);
    EXPECT_EQ(map->TimelineWidth(), 640);
    // The bands are kept as the positions where they end.
    EXPECT_EQ(map->TimelineBands(), (std::vector<double>{40, 90}));
    map->ClearTimelineBands();
    EXPECT_TRUE(map->TimelineBands().empty());
}

TEST_F(LayoutMapTest, NoLayoutMapHoldsNothingEvenAfterCreating) {
    NoLayoutMap none;
    EXPECT_EQ(none.CreateFor(a), LayoutInfo::NullObject());
    EXPECT_EQ(none.Get(a), LayoutInfo::NullObject());
    EXPECT_FALSE(none.Has(a));
    EXPECT_EQ(none.GetCount(), 0);
    EXPECT_TRUE(none.BoundingBox().IsEmpty());
    // The record passed in is a real one from the other map, and still no neighbour is found.
    EXPECT_EQ(none.NextInOutline(map->Get(a), root), LayoutInfo::NullObject());
    EXPECT_EQ(none.PreviousInOutline(map->Get(b), root), LayoutInfo::NullObject());
    none.TimelineBandEndsAt(3);
    // Timeline bands are kept even here; only records are refused.
    EXPECT_EQ(none.TimelineBands().size(), 1u);
}

}  // namespace
}  // namespace plx
