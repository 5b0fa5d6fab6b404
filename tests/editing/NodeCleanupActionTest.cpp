/*
 * Checks how cleanup actions arrange the children of a container: in a grid, a row or a box, or
 * scaled from where they stand. The tests scatter notes of known size, run an action and compare
 * each note's position with one worked out from width, height and spacing. Most run Redo directly,
 * as only the resulting places matter; those about selection after the action and about undo go
 * through the manager. Which notes move depends on the selection and on the notes' own settings,
 * so several tests prepare these before the action is built.
 */
#include "editing/NodeCleanupAction.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editing/EditingFixture.h"
#include "model/Adornment.h"
#include "model/NodePosition.h"

namespace plx::test {
namespace {

// Shared by the plain tests and, through CleanupBoxTest, by the parameterized ones.
class CleanupActionTest : public EditingFixture {
protected:
    // n notes w wide and 1 high, scattered, children of the root.
    std::vector<Node*> Scatter(int n, double w = 4) {
        // Later notes lie further left and further down: n0 at (37, 1), n1 at (34, 3), n2 at (31,
        // 5). The order by x is thus the reverse of the order of the children, and a layout that
        // sorted by x would put them in other places.
        std::vector<Node*> notes;
        for (int i = 0; i < n; ++i)
            notes.push_back(Note("n" + std::to_string(i), 37.0 - 3 * i, 2.0 * i + 1, w, 1));
        return notes;
    }
    static SPoint At(Node* note) { return NodePosition(note).GetPosition(); }
};

// Nine notes give round(sqrt(9)) = 3 columns. A step is size plus spacing, 4 + 1 = 5 across and 1
// + 1 = 2 down, from (0.5, 0.5). So n4, in column 1 and row 1, lands on (5.5, 2.5).
TEST_F(CleanupActionTest, NineNotesMakeAGridOfThreeRows) {
    std::vector<Node*> notes = Scatter(9);
    Register(std::make_unique<NodeCleanupAction>(root, 1.0, false), "Cleanup");
    double const xs[] = {0.5, 5.5, 10.5};
    double const ys[] = {0.5, 2.5, 4.5};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(At(notes[i]), SPoint(xs[i % 3], ys[i / 3])) << i;
    EXPECT_EQ(Selected(), " n0");  // nothing was selected: the first moved note is
}

// A single selected note does not narrow the cleanup, so the unselected n0 moves too. With two
// selected, only those two take part and the grid starts near where they stand.
TEST_F(CleanupActionTest, OneSelectedNoteMovesThemAllTwoMoveOnlyThemselves) {
    std::vector<Node*> notes = Scatter(4);
    NodeSelection(notes[1]).Select();
    NodeCleanupAction one(root, 1.0, false);
    one.Redo();
    EXPECT_EQ(At(notes[0]), SPoint(0.5, 0.5));

    std::vector<Node*> more = Scatter(3);
    SPoint const stays = At(more[0]);
    // The selected notes now lie at (7.3, 3) and (31, 3.1). Their least corner is (7.3, 3), and
    // 7.3 rounds to 7.25 in quarter units, which is where the first of them goes.
    more[1]->SetDouble("Xpos", 7.3);  // grid starts at the selected notes' least corner,
    more[2]->SetDouble("Ypos", 3.1);  // to the nearest quarter unit
    NodeSelection(more[1]).Select();
    // The argument true adds to the selection; without it only one note would be selected and all
    // the children would move.
    NodeSelection(more[2]).Select(true);
    NodeCleanupAction two(root, 1.0, false);
    two.Redo();
    EXPECT_EQ(At(more[0]), stays);
    EXPECT_EQ(At(more[1]), SPoint(7.25, 3));
}

TEST_F(CleanupActionTest, LockedNotesSeparatorsAdornmentsAndNotesOnAQueryNeverMove) {
    std::vector<Node*> notes = Scatter(5);
    notes[1]->SetBoolean("Lock", true);
    notes[2]->SetBoolean("Separator", true);
    // A plain adornment without a query: it stays because it is an adornment, not because of
    // anything set on it.
    Node* frame = Adornment::Create(root, nullptr, 20, 20, false);
    Node* smart = Adornment::Create(root, nullptr, 0, 40, false);
    smart->SetDouble("Width", 10);
    smart->SetDouble("Height", 10);
    smart->Set("AgentQuery", "$Checked");
    // At (2, 42) the note lies inside the adornment that covers (0, 40) to (10, 50), which is what
    // keeps it in place.
    notes[3]->SetDouble("Xpos", 2);
    notes[3]->SetDouble("Ypos", 42);  // lies on the adornment that gathers notes
    std::vector<SPoint> fixed;
    // Stored in the order 1, 2, 3, so fixed[0] belongs to notes[1] and so on. Taken after the note
    // was moved onto the adornment, as that is the place it must keep.
    for (int i : {1, 2, 3}) fixed.push_back(At(notes[i]));
    NodeCleanupAction(root, 1.0, false).Redo();
    EXPECT_EQ(At(notes[1]), fixed[0]);
    EXPECT_EQ(At(notes[2]), fixed[1]);
    EXPECT_EQ(At(notes[3]), fixed[2]);
    EXPECT_EQ(At(frame), SPoint(20, 20));
    EXPECT_EQ(At(smart), SPoint(0, 40));
    // The notes that stay make the movers fewer than the children: the grid starts at the
    // movers' least corner, (25, 1), rather than at (0.5, 0.5).
    EXPECT_EQ(At(notes[0]), SPoint(25, 1));
}

// The first note sets the row's start and height. With width 2 and spacing 1 the step is 3, so
// from (37, 1) the others go to (40, 1) and (43, 1).
TEST_F(CleanupActionTest, ARowKeepsTheFirstNoteAndLinesUpTheOthers) {
    std::vector<Node*> notes = Scatter(3, 2);
    SPoint const first = At(notes[0]);
    NodeCleanupRowAction(root, 1.0).Redo();
    EXPECT_EQ(At(notes[0]), first);
    EXPECT_EQ(At(notes[1]), SPoint(first.x + 3, first.y));
    EXPECT_EQ(At(notes[2]), SPoint(first.x + 6, first.y));
}

struct BoxCase {
    int notes;
    // Empty when the notes are expected to stay where they were.
    std::vector<SPoint> places;  // in steps of width + spacing (3 across, 2 down)
};

class CleanupBoxTest : public CleanupActionTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(CleanupBoxTest, NotesGoClockwiseRoundTheBox) {
    BoxCase const& box = GetParam();
    std::vector<Node*> notes = Scatter(box.notes, 2);
    // Positions are kept from before the action for the row without places, where a single note
    // makes no box and must not move.
    std::vector<SPoint> before;
    for (Node* note : notes) before.push_back(At(note));
    NodeCleanupBoxAction(root, 1.0).Redo();
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // Turns a place into coordinates: the step is 2 + 1 = 3 across and 1 + 1 = 2 down, so
        // place (2, 4) means position (6, 8).
        SPoint const want =
            box.places.empty() ? before[i] : SPoint(box.places[i].x * 3, box.places[i].y * 2);
        EXPECT_EQ(At(notes[i]), want) << i;
    }
}

// Twelve notes go round a box 3 wide and 5 high, whose edge has 2 * (3 + 5) - 4 = 12 places. Two
// notes simply stand side by side.
INSTANTIATE_TEST_SUITE_P(Boxes, CleanupBoxTest,
                         ::testing::Values(BoxCase{1, {}}, BoxCase{2, {{0, 0}, {1, 0}}},
                                           BoxCase{12,
                                                   {{0, 0},
                                                    {1, 0},
                                                    {2, 0},
                                                    {2, 1},
                                                    {2, 2},
                                                    {2, 3},
                                                    {2, 4},
                                                    {1, 4},
                                                    {0, 4},
                                                    {0, 3},
                                                    {0, 2},
                                                    {0, 1}}}),
                         [](::testing::TestParamInfo<BoxCase> const& info) {
                             return "Of" + std::to_string(info.param.notes);
                         });

// Both coordinates are multiplied by the factor: (37, 1) becomes (74, 2) and (34, 3) becomes (68,
// 6). No spacing or size comes into it.
TEST_F(CleanupActionTest, NudgeScalesPositions) {
    std::vector<Node*> notes = Scatter(2);
    NodeNudgeAction(root, 2.0).Redo();
    EXPECT_EQ(At(notes[0]), SPoint(74, 2));
    EXPECT_EQ(At(notes[1]), SPoint(68, 6));
}

TEST_F(CleanupActionTest, UndoGivesBackExactPositionsAndRedoTheSameOnesDespiteResizing) {
    std::vector<Node*> notes = Scatter(5);
    std::string const before = Text();
    Register(std::make_unique<NodeCleanupAction>(root, 1.0, false), "Cleanup");
    std::string const after = Text();
    manager.Undo();
    EXPECT_EQ(Text(), before);
    // With width 9 a fresh layout would step 10 across instead of 5, so redo can match only by
    // writing back the places it saved.
    for (Node* note : notes) note->SetDouble("Width", 9);  // positions are not computed again
    manager.Redo();
    // The old width returns before the comparison, so that only the positions can make the texts
    // differ.
    for (Node* note : notes) note->SetDouble("Width", 4);
    EXPECT_EQ(Text(), after);
}

// RunInPlace moves the notes at once and leaves no entry, as the last check shows.
TEST_F(CleanupActionTest, AnAgentRunsGridAndBoxInPlace) {
    std::vector<Node*> notes = Scatter(2, 2);
    // The box starts at (0, 0) and the second note goes one step right, 2 + 0.5 = 2.5, so the
    // spacing here is half a unit.
    NodeCleanupAction::RunInPlace(root, "box");
    EXPECT_EQ(At(notes[1]), SPoint(2.5, 0));
    // The grid starts at (0.5, 0.5) and one step down is 1 + 0.5, which puts the second note at y
    // = 2.
    NodeCleanupAction::RunInPlace(root, "grid");
    EXPECT_EQ(At(notes[1]), SPoint(0.5, 2));  // one column: round(sqrt(2))
    // A layout of "none" leaves the notes where the grid put them.
    NodeCleanupAction::RunInPlace(root, "none");
    EXPECT_EQ(At(notes[1]), SPoint(0.5, 2));  // one column: round(sqrt(2))
    EXPECT_FALSE(manager.CanUndo());
}

}  // namespace
}  // namespace plx::test
