/*
 * Builds a small tree for each test and checks how an alias divides its life between itself and
 * the note it stands for. The original and an alias made beside it sit in one folder, while a
 * second branch holds aliases placed elsewhere. Values are then set on one side and read on the
 * other, and notes are hidden, shown, cloned or deleted to see that the tree order and the
 * original's two alias lists stay in step. The last test repeats such reads from a second thread
 * while the original changes.
 */
#include "model/AliasNode.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "attributes/Value.h"
#include "foundation/STime.h"
#include "model/Content.h"
#include "model/NoteFixture.h"
#include "platform/core/MainQueue.h"
#include "support/CaseName.h"
#include "support/Stress.h"

namespace plx {
namespace {

using test::operator<<;
using test::NoteFixture;

class AliasNodeTest : public NoteFixture {
protected:
    void SetUp() override {
        NoteFixture::SetUp();
        Declare("Alias", AttributeType::kUnsigned, false);
        Declare("Height", AttributeType::kNumber, false, "2");
        folder = Make("folder", root);
        original = Make("original", folder, 10, 20);
        other = Make("other", root);
        // Width and text are set here on the original only, so an alias that answers with them
        // must have copied them or read through.
        original->SetDouble("Width", 5);
        original->GetContent()->SetText("the text");
    }

    // Names of the parent's sons in order.
    static std::string Sons(Node const* parent) {
        std::string names;
        // Walks from the first son along the brothers. An alias prints its original's name with a
        // star, so "original,original*" is the original followed by its alias; a parent without
        // sons gives an empty string.
        for (Node* son = parent->Son(); son; son = son->Brother())
            names += (names.empty() ? "" : ",") + son->Name() + (son->IsAlias() ? "*" : "");
        return names;
    }

    Node* folder = nullptr;
    // Plain pointers into the tree: once a test deletes one of these notes, or a note above it,
    // the pointer must not be used again.
    Node* original = nullptr;
    Node* other = nullptr;
};

TEST_F(AliasNodeTest, NewAliasStandsBesideItsOriginalAndReadsThroughIt) {
    Node* proto = Make("proto", root);
    proto->Set("Subtitle", "from the prototype");
    original->SetPrototype(proto, false);
    // Without a place given, the alias becomes the next brother of its original.
    AliasNode* alias = AliasNode::CreateFor(original);
    ASSERT_NE(alias, nullptr);

    EXPECT_EQ(Sons(folder), "original,original*");
    EXPECT_EQ(alias->GetOriginal(), original);
    EXPECT_TRUE(alias->IsAliasFor(original));
    EXPECT_EQ(alias->Name(), "original");
    EXPECT_EQ(Own(alias, "Name"), nullptr);  // no own name
    EXPECT_EQ(alias->GetContent(), original->GetContent());
    EXPECT_EQ(alias->GetText(), "the text");
    EXPECT_EQ(alias->GetPrototype(), proto);
    EXPECT_EQ(alias->GetString("Subtitle"), "from the prototype");
    // Its own place, size and identity.
    EXPECT_EQ(alias->GetDouble("Xpos"), 10.5);
    // The original stands at 10, 20. The alias is moved half a unit in Xpos only, which gives
    // 10.5, 20.
    EXPECT_EQ(alias->GetDouble("Ypos"), 20);
    EXPECT_EQ(alias->GetDouble("Width"), 5);
    // Width is a copy held by the alias itself, unlike Subtitle and Name, which are read through.
    EXPECT_NE(Own(alias, "Width"), nullptr);
    // The link is stored as the original's ID in the "Alias" attribute, while the alias's own "ID"
    // stays different from it.
    EXPECT_EQ(alias->GetUnsignedLong("Alias"), original->GetQuarnewellID());
    EXPECT_EQ(alias->GetAliasID(), original->GetQuarnewellID());
    EXPECT_NE(alias->GetQuarnewellID(), original->GetQuarnewellID());
    EXPECT_EQ(alias->GetUnsignedLong("ID"), alias->GetQuarnewellID());
    EXPECT_EQ(original->Aliases().size(), 1u);
    EXPECT_TRUE(original->Aliases().Contains(alias));
    // Aliases take no children and no drops, and do nothing.
    EXPECT_FALSE(alias->CanReceiveChildren());
    EXPECT_FALSE(alias->AcceptsDrop(other));
    EXPECT_FALSE(alias->Do(true));
}

TEST_F(AliasNodeTest, AnAliasOfAnAliasStandsForTheFirstOriginal) {
    AliasNode* first = AliasNode::CreateFor(original);
    // Passing an alias resolves to its original first, so aliases never form a chain here and both
    // end up on the one list of the original.
    AliasNode* second = AliasNode::CreateFor(first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetOriginal(), original);
    EXPECT_EQ(original->Aliases().size(), 2u);
    // The form that takes a parent resolves the alias too, but uses the given position as it is:
    // 3, 4 with no half unit added.
    AliasNode* placed = AliasNode::CreateFor(second, other, nullptr, 3, 4, true);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetOriginal(), original);
    EXPECT_EQ(placed->Father(), other);
    EXPECT_EQ(placed->GetDouble("Xpos"), 3);
    EXPECT_EQ(placed->GetDouble("Ypos"), 4);
}

struct RefusalCase {
    char const* name;
    // Picks the note at run time, because the fixture's notes do not exist yet when the cases are
    // listed. It may also alter the note first, as the hidden case does.
    std::function<Node*(Node* root, Node* original)> pick;
};

class AliasRefusalTest : public AliasNodeTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(AliasRefusalTest, MakesNothing) {
    Node* note = GetParam().pick(root, original);
    // Counted after the pick, so only a note left behind by a refused CreateFor can change the
    // number.
    std::size_t const before = doc->NodeCount();
    EXPECT_EQ(AliasNode::CreateFor(note), nullptr);
    EXPECT_EQ(AliasNode::CreateFor(note, other, nullptr, 0, 0, false), nullptr);
    EXPECT_EQ(doc->NodeCount(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, AliasRefusalTest,
    ::testing::Values(RefusalCase{"Null", [](Node*, Node*) { return nullptr; }},
                      RefusalCase{"Root", [](Node* root, Node*) { return root; }},
                      RefusalCase{"Hidden",
                                  [](Node*, Node* original) {
                                      original->Hide(true);
                                      return original;
                                  }}),
    test::CaseName());

TEST_F(AliasNodeTest, InheritableValuesAreWrittenToTheOriginalOthersStayOnTheAlias) {
    AliasNode* alias = AliasNode::CreateFor(original, other, nullptr, 1, 1, false);
    // Drops the records left by making the alias, so that what is heard below can only come from
    // the Set that follows.
    TakeChanges();
    alias->Set("Subtitle", "through");
    EXPECT_EQ(original->GetString("Subtitle"), "through");
    EXPECT_EQ(Own(alias, "Subtitle"), nullptr);
    EXPECT_EQ(alias->GetString("Subtitle"), "through");
    bool aliasHeard = false;
    // The value lands on the original, yet the alias must be reported as well, since what it shows
    // has changed too.
    for (auto const& entry : TakeChanges()) aliasHeard |= entry.note == alias;
    EXPECT_TRUE(aliasHeard);

    alias->SetName("renamed");
    EXPECT_EQ(original->Name(), "renamed");
    EXPECT_EQ(Own(alias, "Name"), nullptr);

    // Xpos belongs to the alias: the original keeps the 10 it was made with.
    alias->SetDouble("Xpos", 42);
    EXPECT_EQ(alias->GetDouble("Xpos"), 42);
    EXPECT_EQ(original->GetDouble("Xpos"), 10);

    // Written on the original, seen through every alias.
    original->Set("Subtitle", "on the original");
    EXPECT_EQ(alias->GetString("Subtitle"), "on the original");
}

TEST_F(AliasNodeTest, CreatedAndModifiedAreAlwaysTheOriginals) {
    AliasNode* alias = AliasNode::CreateFor(original);
    EXPECT_NE(Own(alias, "Created"), nullptr);  // a copy is held
    // Both times change after the alias took its copy, so an answer from that copy would no longer
    // match the original.
    original->SetTime("Modified", STime::Never());
    original->SetTime("Created", STime::Never());
    EXPECT_EQ(alias->GetString("Modified"), original->GetString("Modified"));
    EXPECT_EQ(alias->GetString("Created"), original->GetString("Created"));
    EXPECT_NE(Own(alias, "Created"), nullptr);
}

TEST_F(AliasNodeTest, WithoutForwardingTheAliasIsItsOwnOriginal) {
    AliasNode* alias = AliasNode::CreateFor(original);
    // With forwarding off, GetOriginal answers the alias itself, and a Set that would have reached
    // the original is stored on the alias.
    alias->CanForward(false);
    EXPECT_EQ(alias->GetOriginal(), alias);
    alias->Set("Subtitle", "own");
    // "none" is what Subtitle reads as when nobody has set it, so the write did not leak through.
    EXPECT_EQ(original->GetString("Subtitle"), "none");
    EXPECT_NE(Own(alias, "Subtitle"), nullptr);
    alias->CanForward(true);
    EXPECT_EQ(alias->GetOriginal(), original);
}

TEST_F(AliasNodeTest, HiddenAliasOrOriginalReadsEmpty) {
    AliasNode* alias = AliasNode::CreateFor(original, other, nullptr, 1, 1, false);
    original->Set("Subtitle", "seen");
    // Hiding blanks the alias's own Xpos as well as the forwarded Subtitle; the values are not
    // lost, as showing it again proves.
    alias->Hide(true);
    EXPECT_EQ(alias->GetString("Subtitle"), "");
    EXPECT_EQ(alias->GetString("Xpos"), "");
    alias->Hide(false);
    EXPECT_EQ(alias->GetString("Subtitle"), "seen");
}

TEST_F(AliasNodeTest, ShowingPutsTheAliasBackWhereItWas) {
    Node* elder = Make("elder", other);
    AliasNode* alias = AliasNode::CreateFor(original, other, elder, 7, 8, false);
    // Made after the alias, so that the alias stands between two brothers; coming back as the last
    // son would fail the check below.
    Make("younger", other);
    ASSERT_EQ(Sons(other), "elder,original*,younger");
    alias->Hide(true);
    EXPECT_EQ(Sons(other), "elder,younger");
    // A hidden alias moves from one list of the original to the other, and showing it moves it
    // back.
    EXPECT_TRUE(original->Aliases().empty());
    NodeVector const hidden = original->HiddenAliases();
    EXPECT_TRUE(hidden.Contains(alias));
    alias->Hide(false);
    EXPECT_EQ(Sons(other), "elder,original*,younger");
    EXPECT_EQ(alias->GetDouble("Xpos"), 7);
    EXPECT_EQ(alias->GetDouble("Ypos"), 8);
    EXPECT_TRUE(original->Aliases().Contains(alias));
    EXPECT_TRUE(original->HiddenAliases().empty());
}

TEST_F(AliasNodeTest, ShowingAfterItsPlaceWasDeletedFallsBackInsteadOfReachingIt) {
    Node* place = Make("place", other);
    Node* elder = Make("elder", place);
    Node* younger = Make("younger", place);
    AliasNode* inPlace = AliasNode::CreateFor(original, place, elder, 7, 8, false);
    AliasNode* besideYounger = AliasNode::CreateFor(original, folder, nullptr, 1, 1, false);
    folder->AddFirstSon(besideYounger);
    // Moves the second alias behind younger, which makes younger the elder sibling it has to
    // remember when hidden.
    younger->AddBrother(besideYounger);
    ASSERT_EQ(Sons(place), "elder,original*,younger,original*");
    inPlace->Hide(true);
    besideYounger->Hide(true);

    delete younger;  // the second alias's elder sibling
    // The parent is still there but the sibling is gone, so the alias comes back as the first son
    // of that parent.
    besideYounger->Hide(false);
    EXPECT_EQ(besideYounger->Father(), place);
    EXPECT_EQ(Sons(place), "original*,elder");

    delete place;  // the first alias's parent, with its elder sibling
    // Neither the parent nor the sibling is left, so the alias falls back to the root and keeps
    // its position 7, 8. The other alias stood in the deleted place and is not touched again.
    inPlace->Hide(false);
    EXPECT_EQ(inPlace->Father(), root);
    EXPECT_EQ(inPlace->GetDouble("Xpos"), 7);
    EXPECT_EQ(inPlace->GetDouble("Ypos"), 8);
    EXPECT_TRUE(original->Aliases().Contains(inPlace));
}

TEST_F(AliasNodeTest, HidingTheOriginalHidesItsAliasesAndShowingBringsThemBack) {
    AliasNode* alias = AliasNode::CreateFor(original, other, nullptr, 1, 2, false);
    // Hiding the original takes its alias out of another branch, and showing the original returns
    // the alias to its own parent without a call on the alias.
    original->Hide(true);
    EXPECT_TRUE(alias->IsHidden());
    EXPECT_EQ(Sons(other), "");
    original->Hide(false);
    folder->AddFirstSon(original);  // showing a note leaves placing it to the caller (undo)
    EXPECT_FALSE(alias->IsHidden());
    EXPECT_EQ(alias->Father(), other);
    EXPECT_EQ(alias->GetString("Name"), "original");
}

TEST_F(AliasNodeTest, AnOriginalHidesItsAliasesInOutlineOrder) {
    // The aliases are made in the reverse of their outline order, so a list kept in order of
    // creation would fail.
    AliasNode* later = AliasNode::CreateFor(original, other, nullptr, 0, 0, false);
    AliasNode* earlier = AliasNode::CreateFor(original);  // in the folder, before "other"
    original->Hide(true);
    EXPECT_EQ(original->HiddenAliases(), (NodeVector{earlier, later}));
}

TEST_F(AliasNodeTest, DeletingAnAliasTakesItOffItsOriginalsList) {
    AliasNode* alias = AliasNode::CreateFor(original);
    AliasNode* kept = AliasNode::CreateFor(original, other, nullptr, 0, 0, false);
    delete alias;
    EXPECT_EQ(original->Aliases().size(), 1u);
    EXPECT_TRUE(original->Aliases().Contains(kept));
    kept->Hide(true);
    delete kept;  // a hidden alias leaves the hidden list too
    EXPECT_TRUE(original->HiddenAliases().empty());
    // Root, folder, original and other are left; neither deleted alias is still counted.
    EXPECT_EQ(doc->NodeCount(), 4u);
}

TEST_F(AliasNodeTest, DeletingAnOriginalTakesItsAliasesAlong) {
    Node* keep = Make("keep", other);
    AliasNode::CreateFor(original, other, keep, 0, 0, false);
    // This alias may vanish with the original while the folder is still deleting its sons, so that
    // walk must cope with the next brother disappearing.
    AliasNode::CreateFor(original);  // beside the original, its next brother
    delete folder;                   // the original, and the alias beside it, go with the folder
    EXPECT_EQ(Sons(other), "keep");
    EXPECT_EQ(Sons(root), "other");
}

TEST_F(AliasNodeTest, CloneIsANewAliasOfTheSameOriginalForTheCallerToPlace) {
    // Like every clone, and unlike an alias made in place, the copy is outside the tree and
    // belongs to the caller until it places it.
    AliasNode* alias = AliasNode::CreateFor(original, other, nullptr, 1, 1, false);
    std::size_t const notes = doc->NodeCount();
    std::unique_ptr<Node> copy = alias->Clone(0);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsAliasFor(original));
    EXPECT_EQ(copy->Father(), nullptr);
    // The copy is moved half a unit from the alias it was cloned from: 1 becomes 1.5, and Ypos
    // stays 1.
    EXPECT_EQ(copy->GetDouble("Xpos"), 1.5);
    EXPECT_EQ(copy->GetDouble("Ypos"), 1);
    EXPECT_EQ(copy->Name(), "original");
    // An unplaced clone already counts among the original's aliases.
    EXPECT_EQ(original->Aliases().size(), 2u);
    // The release hands the note over to the tree; a pointer that still owned it would free it a
    // second time.
    alias->AddBrother(copy.release());
    EXPECT_EQ(Sons(other), "original*,original*");

    copy = alias->Clone(0);
    copy.reset();  // let go unplaced: no trace of it stays
    EXPECT_EQ(original->Aliases().size(), 2u);
    // The one extra note is the first clone, which was placed; the second has left both the list
    // and the count.
    EXPECT_EQ(doc->NodeCount(), notes + 1);

    original->Hide(true);
    EXPECT_EQ(alias->Clone(0), nullptr);  // a hidden original is aliased no more
}

// The caller that holds an unplaced clone stays its one owner: deleting the original must not
// take the clone along (the holder would free it a second time).
TEST_F(AliasNodeTest, AnUnplacedCloneOutlivesItsOriginalAndStaysTheHoldersOwn) {
    AliasNode* alias = AliasNode::CreateFor(original, other, nullptr, 1, 1, false);
    std::unique_ptr<Node> copy = alias->Clone(0);
    ASSERT_NE(copy, nullptr);
    // The placed alias goes with the original, so only the unplaced copy may be used from here on.
    delete original;
    original = nullptr;
    EXPECT_FALSE(copy->IsHidden());
    copy.reset();
}

TEST_F(AliasNodeTest, ReadsThroughAliasesWhileTheOriginalChanges) {
    Node* proto = Make("proto", root);
    original->SetPrototype(proto, false);
    AliasNode* alias = AliasNode::CreateFor(original, other, nullptr, 0, 0, false);
    std::atomic<int> bad{0};
    test::Background reader(1, [&](int) {
        // Never empty in any state the loop produces: with no value on the original, the
        // prototype's value or the default "none" is read.
        if (alias->GetString("Subtitle").empty()) ++bad;
        // Width starts at the copied 5 and is then set to values from 0 to 1999, so a negative
        // number could only be a torn or stale read.
        if (alias->GetDouble("Width") < 0) ++bad;
    });
    for (int i = 0; i < 2000; ++i) {
        Node* holder = i % 2 == 0 ? original : proto;
        holder->Set("Subtitle", "s" + std::to_string(i));
        alias->SetDouble("Width", i);
        // Removing the value makes the reader fall back in the middle of its reads, which tests
        // that path as well as plain replacement.
        if (i % 5 == 0) original->Remove("Subtitle");
        if (i % 40 == 0) {
            // The prototype is taken away at 0, 80, 160 and so on, and put back at 40, 120 and so
            // on.
            original->SetPrototype(i % 80 == 0 ? nullptr : proto, false);
            TakeChanges();
            platform::MainQueue::Get().RunPending();
        }
    }
    // The reader must have stopped before the count is final and before the pool is drained, so
    // that no value is still being read.
    reader.Stop();
    EXPECT_EQ(bad.load(), 0);
    doc->GetValuePool().Drain();
    platform::MainQueue::Get().RunUntilIdle();
}

}  // namespace
}  // namespace plx
