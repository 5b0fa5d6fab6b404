// Every action through the bridge: undo gives the document's text before, redo the text after,
// under the action's name, over two rounds (each round on fresh copies).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "editing/BundleDeleteAction.h"
#include "editing/EditingFixture.h"
#include "editing/NodeCleanupAction.h"
#include "editing/NodeCreateAction.h"
#include "model/AliasNode.h"
#include "model/NodeLinks.h"
#include "support/CaseName.h"

namespace plx::test {
namespace {

// The case's function names this class before it can be defined, since the class takes EditCase as
// its parameter.
class EditTableTest;

// There is no expected text: the test records what the action does and checks the round trip
// against that. A wrong result that undoes and redoes consistently would pass here.
struct EditCase {
    std::string label;
    std::string name;
    std::function<std::unique_ptr<LAction>(EditTableTest&)> make;
};

// A map with A, B and C in a row, a container "box" holding D, and an alias of C in the box.
class EditTableTest : public EditingFixture, public ::testing::WithParamInterface<EditCase> {
protected:
    void SetUp() override {
        EditingFixture::SetUp();
        MakeMap();
        box = Note("box", 1, 4, 6, 4, map);
        d = Note("D", 0.5, 0.5, 2, 1, box);
        // The alias goes into the box after D at (3,0.5), so the scene has an original and its
        // alias in different containers.
        alias = AliasNode::CreateFor(c, box, d, 3.0, 0.5, false);
        // Note() does this for the notes it makes; an alias made directly must be added by hand,
        // or Text() would leave it out of the hidden notes and the links.
        made.push_back(alias);
    }

public:
    // Public because the table's functions are not members of the class and reach the notes
    // through a reference.
    Node* box = nullptr;
    Node* d = nullptr;
    Node* alias = nullptr;
};

// Keeps the order given, which matters to the cases that list the same notes forwards and
// backwards.
NodeVector Notes(std::initializer_list<Node*> notes) {
    NodeVector vector;
    for (Node* note : notes) vector.push_back(note);
    return vector;
}

TEST_P(EditTableTest, UndoGivesTheTextBeforeAndRedoTheTextAfter) {
    EditCase const& edit = GetParam();
    std::unique_ptr<LAction> action = edit.make(*this);  // builds its scene, changes nothing
    // Taken after building, so that links a case adds to its scene belong to the text undo must
    // give back.
    std::string const before = Text();
    Register(std::move(action), edit.name);
    std::string const after = Text();
    // Without this an action that did nothing would pass, since both texts would match in each
    // round.
    EXPECT_NE(before, after);
    ExpectUndoRedo(before, after, edit.name);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, EditTableTest,
    ::testing::Values(
        EditCase{"CreateAfterAnElder", "Create note",
                 [](EditTableTest& t) {
                     // The three create cases cover an elder with a position, an elder alone, and
                     // a position alone where the action has to find the place among the siblings
                     // itself.
                     return std::make_unique<NodeCreateAction>("untitled", t.map, t.a, 12.0, 6.0,
                                                               PlxActorRef());
                 }},
        EditCase{"CreateWithoutPosition", "Create note",
                 [](EditTableTest& t) {
                     return std::make_unique<NodeCreateAction>("untitled", t.map, t.b,
                                                               PlxActorRef());
                 }},
        EditCase{"CreateNearAPoint", "Create note",
                 [](EditTableTest& t) {
                     return std::make_unique<NodeCreateAction>("untitled", t.map, 9.0, 2.0,
                                                               PlxActorRef());
                 }},
        EditCase{"Rename", "Rename",
                 [](EditTableTest& t) { return std::make_unique<RenameAction>(t.b, "Bee"); }},
        EditCase{"MoveIntoAContainerAtAPoint", "Move",
                 [](EditTableTest& t) {
                     return std::make_unique<NodeMoveAction>(t.a, t.box, 4.0, 2.0);
                 }},
        EditCase{
            "MoveAfterAnElder", "Move",
            [](EditTableTest& t) { return std::make_unique<NodeMoveAction>(t.a, t.map, t.c); }},
        EditCase{"MoveAnAlias", "Move",
                 [](EditTableTest& t) {
                     // An alias prints under its original's name, so two lines read C; depth and
                     // position tell them apart. This one starts in the box and is sent to the
                     // map.
                     return std::make_unique<NodeMoveAction>(t.alias, t.map, 12.0, 1.0);
                 }},
        EditCase{"DeleteTwoSiblingsInOrder", "Delete",
                 [](EditTableTest& t) {
                     return std::make_unique<BundleDeleteAction>(Notes({t.a, t.b}));
                 }},
        EditCase{"DeleteTwoSiblingsReversed", "Delete",
                 [](EditTableTest& t) {
                     // Undo must give A, B, C again whichever way the list ran. B's elder A is
                     // deleted too, so the old place cannot depend on A being back first by luck
                     // of the list order.
                     return std::make_unique<BundleDeleteAction>(Notes({t.b, t.a}));
                 }},
        EditCase{"DeleteANoteWithItsAlias", "Delete",
                 [](EditTableTest& t) {
                     return std::make_unique<BundleDeleteAction>(Notes({t.alias, t.c}));
                 }},
        EditCase{"DeleteAnAliasAlone", "Delete",
                 [](EditTableTest& t) {
                     return std::make_unique<BundleDeleteAction>(Notes({t.alias}));
                 }},
        EditCase{"DeleteAContainerAndItsChild", "Cut",
                 [](EditTableTest& t) {
                     // D is listed although it lies inside the box that is deleted with it. Undo
                     // must bring it back once, within the box. The name is "Cut" for the same
                     // action class, as the name comes from the caller.
                     return std::make_unique<BundleDeleteAction>(Notes({t.box, t.d}));
                 }},
        EditCase{"DeleteLinkedNotes", "Delete",
                 [](EditTableTest& t) {
                     // One link leaves A and the other arrives at it, so undo has to restore both
                     // directions, with the names and text ranges that Text() prints.
                     NodeLinks(t.a).CreateLink(t.a, t.b, "agree");
                     NodeLinks(t.c).CreateLink(t.c, t.a, "*untitled");
                     return std::make_unique<BundleDeleteAction>(Notes({t.a}));
                 }},
        EditCase{"CleanupGrid", "Cleanup",
                 [](EditTableTest& t) {
                     // The cleanups take the container, not a list of notes. The scene must give
                     // each of them something to move, or EXPECT_NE fails; keep that in mind when
                     // changing the positions in the fixture.
                     return std::make_unique<NodeCleanupAction>(t.map, 1.0, false);
                 }},
        EditCase{
            "CleanupRow", "Cleanup",
            [](EditTableTest& t) { return std::make_unique<NodeCleanupRowAction>(t.map, 1.0); }},
        EditCase{
            "CleanupColumn", "Cleanup",
            [](EditTableTest& t) { return std::make_unique<NodeCleanupColumnAction>(t.map, 1.0); }},
        EditCase{
            "CleanupBox", "Cleanup",
            [](EditTableTest& t) { return std::make_unique<NodeCleanupBoxAction>(t.map, 1.0); }},
        EditCase{"Nudge", "Nudge",
                 [](EditTableTest& t) { return std::make_unique<NodeNudgeAction>(t.map, 2.0); }}),
    [](::testing::TestParamInfo<EditCase> const& info) { return info.param.label; });

}  // namespace
}  // namespace plx::test
