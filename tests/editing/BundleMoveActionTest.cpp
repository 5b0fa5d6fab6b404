/*
 * Checks the action that moves several notes at once into a container, after an elder or to a
 * point. Building the action changes nothing; Redo performs the move and Undo takes it back on the
 * same object, so the table test can build first and take its text afterwards. The expected
 * outlines pin down three things: which notes move, the order they end up in, and how a drag to a
 * point shifts them. The plain tests cover the action's queries and the route through
 * NodePosition, which posts the move.
 */
#include "editing/BundleMoveAction.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "editing/BundleFixture.h"
#include "model/NodePosition.h"

namespace plx::test {
namespace {

class MoveTableTest;

// There is no action name here, unlike in a table that goes through the undo manager: the action
// is performed and undone directly.
struct MoveCase {
    std::string label;
    std::function<std::unique_ptr<LAction>(MoveTableTest&)> make;
    std::string after;
};

class MoveTableTest : public BundleFixture, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveTableTest, DoGivesTheTextAfterAndUndoTheTextBefore) {
    // Building first is sound because the constructor leaves the notes alone; it also lets a case
    // prepare its scene, such as hiding a note, before the text "before" is taken.
    std::unique_ptr<LAction> action = GetParam().make(*this);
    ExpectInPlace(*action, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MoveTableTest,
    ::testing::Values(
        // A and B keep their sibling order and move by the drag; D, from the box, follows the
        // elder given at the same offset.
        MoveCase{"MapDragKeepsSiblingOrder",
                 [](MoveTableTest& t) {
                     // The shift is (3,2) minus A's (1,1), so (2,1): B goes from (4,1) to (6,2),
                     // and D from (0.5,0.5) to (2.5,1.5). D's own numbers are shifted as they
                     // stand; the box's position (1,4) is not added.
                     return std::make_unique<BundleMoveAction>(t.a, t.List({t.a, t.b, t.d}), t.map,
                                                               t.c, 3.0, 2.0);
                 },
                 "map (0,0 30x10)\n"
                 "  A (3,2 2x1)\n"
                 "  B (6,2 3x1)\n"
                 "  C (8,1 2x1)\n"
                 "  D (2.5,1.5 2x1)\n"
                 "  box (1,4 6x4)\n"
                 "hidden:\nlinks:\n"},
        // Listed B, A: the run follows the outline order, A then B, positions kept.
        MoveCase{"IntoAContainerByOutlineOrder",
                 [](MoveTableTest& t) {
                     // Without a point Xpos and Ypos carry over unchanged, so A is still (1,1)
                     // although it is now measured in the box.
                     return std::make_unique<BundleMoveAction>(t.b, t.List({t.b, t.a}), t.box, t.d);
                 },
                 "map (0,0 30x10)\n"
                 "  C (8,1 2x1)\n"
                 "  box (1,4 6x4)\n"
                 "    D (0.5,0.5 2x1)\n"
                 "    A (1,1 2x1)\n"
                 "    B (4,1 3x1)\n"
                 "hidden:\nlinks:\n"},
        MoveCase{"AnElderFromElsewhereStartsAtTheFirstPlace",
                 [](MoveTableTest& t) {
                     // C is outside the box and gives no place in it, so the run goes in front of
                     // D.
                     return std::make_unique<BundleMoveAction>(t.a, t.List({t.a, t.b}), t.box, t.c);
                 },
                 "map (0,0 30x10)\n"
                 "  C (8,1 2x1)\n"
                 "  box (1,4 6x4)\n"
                 "    A (1,1 2x1)\n"
                 "    B (4,1 3x1)\n"
                 "    D (0.5,0.5 2x1)\n"
                 "hidden:\nlinks:\n"},
        // B and C follow elders that move too; after both passes they stand in order.
        MoveCase{"NotesWhoseEldersMoveStayInOrder",
                 [](MoveTableTest& t) {
                     // C is dragged from (8,1) to (9,3), a shift of (1,2), which takes A to (2,3)
                     // and B to (5,3). The list runs C, B, A and the elder is null, yet the
                     // outline must still read A, B, C at the front of the map.
                     return std::make_unique<BundleMoveAction>(t.c, t.List({t.c, t.b, t.a}), t.map,
                                                               nullptr, 9.0, 3.0);
                 },
                 "map (0,0 30x10)\n"
                 "  A (2,3 2x1)\n"
                 "  B (5,3 3x1)\n"
                 "  C (9,3 2x1)\n"
                 "  box (1,4 6x4)\n"
                 "    D (0.5,0.5 2x1)\n"
                 "hidden:\nlinks:\n"},
        MoveCase{"TheDraggedNoteJoinsTheList",
                 [](MoveTableTest& t) {
                     // The list names A alone; C moves because it is the dragged note, and takes
                     // its place after A by outline order.
                     return std::make_unique<BundleMoveAction>(t.c, t.List({t.a}), t.box, t.d);
                 },
                 "map (0,0 30x10)\n"
                 "  B (4,1 3x1)\n"
                 "  box (1,4 6x4)\n"
                 "    D (0.5,0.5 2x1)\n"
                 "    A (1,1 2x1)\n"
                 "    C (8,1 2x1)\n"
                 "hidden:\nlinks:\n"},
        // A hidden note is shown by the move and hidden again by its undo.
        MoveCase{"AHiddenNoteIsShownAndHiddenAgain",
                 [](MoveTableTest& t) {
                     // Hiding comes before the text is taken, so undo has to give back "hidden:
                     // B", not merely the old place in the map.
                     t.b->Hide(true);
                     return std::make_unique<BundleMoveAction>(t.a, t.List({t.a, t.b}), t.box, t.d);
                 },
                 "map (0,0 30x10)\n"
                 "  C (8,1 2x1)\n"
                 "  box (1,4 6x4)\n"
                 "    D (0.5,0.5 2x1)\n"
                 "    A (1,1 2x1)\n"
                 "    B (4,1 3x1)\n"
                 "hidden:\nlinks:\n"}),
    [](::testing::TestParamInfo<MoveCase> const& info) { return info.param.label; });

class MultipleMoveTest : public BundleFixture {};

TEST_F(MultipleMoveTest, IsMovingAnswersForTheListAndTheDraggedNote) {
    // D is the elder the notes go after, not one of those moving, so IsMoving must deny it. Three
    // nodes means that C was added once to the two listed.
    BundleMoveAction move(c, List({a, b}), box, d);
    EXPECT_TRUE(move.IsMoving(a));
    EXPECT_TRUE(move.IsMoving(c)) << "the dragged note joined the list";
    EXPECT_FALSE(move.IsMoving(d));
    EXPECT_FALSE(move.IsMoving(nullptr));
    EXPECT_EQ(move.DraggedNode(), c);
    EXPECT_EQ(move.Nodes().size(), 3u);
}

TEST_F(MultipleMoveTest, NothingChangesUntilTheMoveIsPerformed) {
    std::string const before = Text();
    // Built with a point and a container, then left unperformed. The table test relies on this
    // when it takes its text after building.
    BundleMoveAction move(a, List({a, b}), box, d, 2.0, 2.0);
    EXPECT_EQ(Text(), before);
}

// The interface's move of a note with its bundle is one posted action, done once.
TEST_F(MultipleMoveTest, MoveToPostsOneMoveOfTheBundle) {
    // A is the note moved and the list holds B alone. The result is checked directly, without
    // undo: both notes follow D in outline order and keep their positions.
    NodePosition(a).MoveTo(box, d, NodePosition::Drop::kMove, List({b}));
    EXPECT_EQ(Text(),
              "map (0,0 30x10)\n"
              "  C (8,1 2x1)\n"
              "  box (1,4 6x4)\n"
              "    D (0.5,0.5 2x1)\n"
              "    A (1,1 2x1)\n"
              "    B (4,1 3x1)\n"
              "hidden:\nlinks:\n");
}

}  // namespace
}  // namespace plx::test
