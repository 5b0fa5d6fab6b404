/*
 * Checks the actions that copy notes or make aliases of them: where the new notes land, what they
 * are called, what is selected, and how undo and redo take them out and bring them back. These
 * actions make their notes in the constructor, so a text "before" must be taken before the action
 * is built. The table pairs a function that builds an action with the expected outline; the
 * parameterized test runs it on a fresh map and sends the result through the undo manager. Several
 * plain tests build an action on the stack instead and look at Made() without registering it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "editing/BundleAliasAction.h"
#include "editing/BundleDuplicateAction.h"
#include "editing/BundleFixture.h"
#include "model/Adornment.h"
#include "model/NodeMaker.h"

namespace plx::test {
namespace {

// The case's function takes a MakeTableTest&, while the class needs MakeCase as its parameter
// type, so one of the two has to be declared ahead.
class MakeTableTest;

// The table is built before a fixture has set up its notes, so a case holds a function to be
// called later instead of a ready action. The label becomes part of the test's name and must be
// unique and without spaces; the name is what the undo manager must report.
struct MakeCase {
    std::string label;
    std::string name;
    std::function<std::unique_ptr<LAction>(MakeTableTest&)> make;
    std::string after;
};

class MakeTableTest : public BundleFixture, public ::testing::WithParamInterface<MakeCase> {};

TEST_P(MakeTableTest, TheMadeNotesGoAndComeBackInTheirPlaces) {
    // Taken in a statement of its own: make() already adds the notes to the map, so a text taken
    // after it would include them.
    std::string const before = Text();
    ExpectMade(before, GetParam().make(*this), GetParam().after, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Made, MakeTableTest,
    ::testing::Values(
        // Each copy follows its own original, beside it.
        MakeCase{"DuplicateInPlace", "Duplicate",
                 [](MakeTableTest& t) {
                     // Both copies shift by the same 12: A from 1 to 13, B from 4 to 16, so they
                     // stay 3 apart.
                     return std::make_unique<BundleDuplicateAction>(t.List({t.a, t.b}));
                 },
                 "map (0,0 30x10)\n"
                 "  A (1,1 2x1)\n"
                 "  A copy (13,1 2x1)\n"
                 "  B (4,1 3x1)\n"
                 "  B copy (16,1 3x1)\n"
                 "  C (8,1 2x1)\n"
                 "  box (1,4 6x4)\n"
                 "    D (0.5,0.5 2x1)\n"
                 "hidden:\nlinks:\n"},
        // Notes from two containers: redo puts each copy back into its own original's
        // container (each made note remembers its target).
        MakeCase{"DuplicateFromTwoContainers", "Duplicate",
                 [](MakeTableTest& t) {
                     // With separate containers the shifts differ: B goes from 4 to 11, D from 0.5
                     // to 3.
                     return std::make_unique<BundleDuplicateAction>(t.List({t.b, t.d}));
                 },
                 "map (0,0 30x10)\n"
                 "  A (1,1 2x1)\n"
                 "  B (4,1 3x1)\n"
                 "  B copy (11,1 3x1)\n"
                 "  C (8,1 2x1)\n"
                 "  box (1,4 6x4)\n"
                 "    D (0.5,0.5 2x1)\n"
                 "    D copy (3,0.5 2x1)\n"
                 "hidden:\nlinks:\n"},
        // A drop keeps the group's arrangement: A's copy at the point, B's at the same offset,
        // in one run after the child that comes before the point.
        MakeCase{"DropDuplicateKeepsOffsets", "Duplicate",
                 [](MakeTableTest& t) {
                     // A is the dragged note, so the shift is (2,2) minus its (1,1); adding (1,1)
                     // takes B from (4,1) to (5,2).
                     return std::make_unique<BundleDuplicateAction>(t.a, t.List({t.a, t.b}), t.box,
                                                                    2.0, 2.0);
                 },
                 "map (0,0 30x10)\n"
                 "  A (1,1 2x1)\n"
                 "  B (4,1 3x1)\n"
                 "  C (8,1 2x1)\n"
                 "  box (1,4 6x4)\n"
                 "    D (0.5,0.5 2x1)\n"
                 "    A copy (2,2 2x1)\n"
                 "    B copy (5,2 3x1)\n"
                 "hidden:\nlinks:\n"},
        MakeCase{"DuplicateAfterAnElderFromElsewhere", "Duplicate",
                 [](MakeTableTest& t) {
                     // C is not a child of the box, so it cannot mark a place there and the copy
                     // becomes the first child, before D.
                     return std::make_unique<BundleDuplicateAction>(t.a, t.List({t.a}), t.box, t.c);
                 },
                 "map (0,0 30x10)\n"
                 "  A (1,1 2x1)\n"
                 "  B (4,1 3x1)\n"
                 "  C (8,1 2x1)\n"
                 "  box (1,4 6x4)\n"
                 "    A copy (13,1 2x1)\n"
                 "    D (0.5,0.5 2x1)\n"
                 "hidden:\nlinks:\n"},
        // Create Alias with A selected: A's alias follows A, B's follows A's alias, each at
        // its original's position plus 0.5, 0.5.
        MakeCase{
            "CreateAlias", "Create Alias",
            [](MakeTableTest& t) {
                return std::make_unique<BundleAliasAction>(t.a, t.List({t.a, t.b}), t.map, t.a);
            },
            "map (0,0 30x10)\n"
            "  A (1,1 2x1)\n"
            "  A (1.5,1.5 2x1)\n"
            "  B (4.5,1.5 3x1)\n"
            "  B (4,1 3x1)\n"
            "  C (8,1 2x1)\n"
            "  box (1,4 6x4)\n"
            "    D (0.5,0.5 2x1)\n"
            "hidden:\nlinks:\n"},
        MakeCase{"DropAliases", "Create Alias",
                 [](MakeTableTest& t) {
                     // B is the dragged note here and lands on the point: the shift is (1,3) minus
                     // (4,1), or (-3,2). That puts A's alias at x = 1 - 3 = -2, and the negative
                     // value is kept.
                     return std::make_unique<BundleAliasAction>(t.b, t.List({t.a, t.b}), t.box, 1.0,
                                                                3.0);
                 },
                 "map (0,0 30x10)\n"
                 "  A (1,1 2x1)\n"
                 "  B (4,1 3x1)\n"
                 "  C (8,1 2x1)\n"
                 "  box (1,4 6x4)\n"
                 "    D (0.5,0.5 2x1)\n"
                 "    A (-2,3 2x1)\n"
                 "    B (1,3 3x1)\n"
                 "hidden:\nlinks:\n"}),
    [](::testing::TestParamInfo<MakeCase> const& info) { return info.param.label; });

class MakeActionTest : public BundleFixture {};

TEST_F(MakeActionTest, AliasingInPlaceSkipsHiddenNotes) {
    // Hidden before the text is taken, so C counts as hidden in both texts. Of the two notes
    // listed, D alone gets an alias, at (0.5,0.5) plus 0.5 each way.
    c->Hide(true);
    std::string const before = Text();
    ExpectMade(before, std::make_unique<BundleAliasAction>(List({c, d})),
               "map (0,0 30x10)\n"
               "  A (1,1 2x1)\n"
               "  B (4,1 3x1)\n"
               "  box (1,4 6x4)\n"
               "    D (0.5,0.5 2x1)\n"
               "    D (1,1 2x1)\n"
               "hidden: C\nlinks:\n",
               "Create Alias");
}

TEST_F(MakeActionTest, TheCopiesAreSelectedAndUndoSelectsTheOriginals) {
    Register(std::make_unique<BundleDuplicateAction>(List({a, b})), "Duplicate");
    EXPECT_EQ(Selected(), " A copy B copy");
    manager.Undo();
    EXPECT_EQ(Selected(), " A B");
    manager.Redo();
    EXPECT_EQ(Selected(), " A copy B copy");
}

TEST_F(MakeActionTest, IntoAnAgentOnlyAdornmentsAreCopied) {
    // The agent and the frame are made here without the fixture's Note, so Text() would not list
    // them among hidden notes or links; the test asks the action directly.
    Node* agent = NodeMaker(doc.get()).MakeAgent("agent", map, c, 12, 1, false);
    Node* frame = Adornment::Create(map, c, 12, 5, false);
    frame->SetName("frame");
    BundleDuplicateAction copies(a, List({a, frame}), agent, nullptr);
    ASSERT_EQ(copies.Made().size(), 1u);
    EXPECT_EQ(copies.Made().First()->Name(), "frame copy");
    EXPECT_EQ(copies.Made().First()->Father(), agent);
}

TEST_F(MakeActionTest, ADropIntoNoContainerMakesNothing) {
    std::string const before = Text();
    // The null container is passed with a point, the form a drop uses. Both constructors must cope
    // with it and leave Made() empty.
    BundleDuplicateAction copies(a, List({a, b}), nullptr, 1.0, 1.0);
    BundleAliasAction aliases(a, List({a, b}), nullptr, 1.0, 1.0);
    EXPECT_TRUE(copies.Made().empty());
    EXPECT_TRUE(aliases.Made().empty());
    EXPECT_EQ(Text(), before);
}

TEST_F(MakeActionTest, ACopyKeepsThePrototypeAndAnAliasOfAnAliasStandsForTheOriginal) {
    Node* prototype = Note("proto", 20, 1);
    a->SetPrototype(prototype, false);
    BundleDuplicateAction copies(List({a}));
    ASSERT_EQ(copies.Made().size(), 1u);
    EXPECT_EQ(copies.Made().First()->GetPrototype(), prototype);

    BundleAliasAction first(List({b}));
    ASSERT_EQ(first.Made().size(), 1u);
    // The first alias is the note to be aliased here, yet the new one must answer with B, so
    // aliases do not form chains.
    BundleAliasAction second(List({first.Made().First()}));
    ASSERT_EQ(second.Made().size(), 1u);
    EXPECT_EQ(second.Made().First()->GetOriginal(), b);
}

}  // namespace
}  // namespace plx::test
