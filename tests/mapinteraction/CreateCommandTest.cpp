// The creation and deletion commands: separators in the outline and adornments on the map with
// their titles, the adornment placed by the selected note or at the click, where agents and
// aliases go, child notes only outside the map, the selection after Delete and Delete Forward,
// and a deletion whose notes went meanwhile, or whose window closed, before it completed.

#include <gtest/gtest.h>

#include <QTest>

#include "editing/BundleDeleteAction.h"
#include "mapinteraction/CommandFixture.h"
#include "mapinteraction/PlxMapViewControllerCreateActions.h"
#include "mapview/PlxMapSelector.h"
#include "model/Adornment.h"
#include "model/NodeFinder.h"
#include "platform/qt/AnimationContext.h"

namespace plx {
namespace {

using commandkit::CommandFixture;
using commandkit::View;
using Names = std::vector<std::string>;

// Each test starts with the container shown on the map and its own notes added on top. Commands
// are run through the fixture's Run, which closes the undo group afterwards, so the name and count
// of undo steps can be read right after a command.
class CreateTest : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        Show(container);
    }
    // The container's child made by the last command: the one not in `before`.
    static Node* Made(Node* parent, Names const& before) {
        // Children are compared by how often their name occurs, because `before` holds names and
        // not notes. With one "untitled" before and two after, the count 2 > 1 picks the first
        // "untitled" in child order, so the result is exact only when the new note's name was not
        // there yet.
        Names const after = Order(parent);
        for (Node* n = NodeFacade(parent).Son(); n; n = NodeFacade(n).Brother())
            if (std::count(after.begin(), after.end(), NodeFacade(n).Name()) >
                std::count(before.begin(), before.end(), NodeFacade(n).Name()))
                return n;
        // Reached when no name occurs more often than before, which means the command made
        // nothing. Callers assert on this before they look at the note.
        return nullptr;
    }
    // Validation may rewrite the item's text to suit the view, so the title is read back
    // afterwards. The enabled state is dropped here; Enabled reports that.
    std::string Title(char const* action) {
        QAction item;
        platform::Responder::SetActionName(item, action);
        ours->ValidateMenuItem(item);
        return item.text().toStdString();
    }
    // The document is asked, not the note, because the tests use this for notes that a deletion or
    // an undo has just taken out.
    bool Holds(Node* note) const { return NodeFinder(doc.get()).HasNode(note); }
    // The container's first adornment in child order.
    Node* FirstAdornment() const { return NodeFacade(NodeFacade(container).Son()).NextAdornment(); }
};

// One row for each view type. The name becomes the suffix of the test's name, so it has to be
// unique and made of letters, digits or underscores. The title is compared only where the
// separator item is enabled, so it is left empty in the other rows.
struct SeparatorCase {
    char const* name;
    View view;
    bool separator;  // createSeparator: enabled
    char const* title;
    bool adornment;  // createAdornment: enabled
};

class SeparatorItems : public CreateTest, public ::testing::WithParamInterface<SeparatorCase> {};

TEST_P(SeparatorItems, AreOfferedWhereTheViewHasThem) {
    SeparatorCase const& c = GetParam();
    Become(c.view);
    SelectInOrder({child});
    EXPECT_EQ(Enabled("createSeparator:"), c.separator);
    // On the map the same action is enabled but carries the adornment's title, which is why the
    // title is a column of its own and not derived from the action.
    if (c.separator) EXPECT_EQ(Title("createSeparator:"), c.title);
    EXPECT_EQ(Enabled("createAdornment:"), c.adornment);
    // Needs no column in the table: child notes are offered in every listed view except the map.
    EXPECT_EQ(Enabled("createChildNote:"), c.view != View::kMap);
}

INSTANTIATE_TEST_SUITE_P(
    Views, SeparatorItems,
    ::testing::Values(SeparatorCase{"Outline", View::kOutline, true, "Create Separator", false},
                      SeparatorCase{"Map", View::kMap, true, "Create Adornment", true},
                      SeparatorCase{"Chart", View::kChart, false, "", false},
                      SeparatorCase{"Timeline", View::kTimeline, false, "", false},
                      SeparatorCase{"Treemap", View::kTreemap, false, "", false},
                      SeparatorCase{"Browser", View::kBrowser, false, "", false}),
    [](auto const& info) { return std::string(info.param.name); });

// The expected place is the note's position less half a unit across and one and a half down: 10 -
// 0.5 = 9.5 and 4 - 1.5 = 2.5, with a size of 5 by 5. The older adornment is there to show the
// order among siblings: the new one must come directly before it.
TEST_F(CreateTest, AnAdornmentFromTheMainMenuGoesByTheSelectedNoteAheadOfTheOthers) {
    Node* older = Adornment::Create(container, NodeFacade(container).YoungestSon(), 0, 0, false);
    Node* note = Note("note", 10, 4, 2, 1);
    SelectInOrder({note});
    Run("createAdornment:");
    Node* made = FirstAdornment();
    // If nothing were made, the first adornment would still be the older one, and the checks below
    // would read the wrong note.
    ASSERT_NE(made, older);
    NodeFacade const facade(made);
    EXPECT_TRUE(facade.IsAdornment());
    EXPECT_EQ(facade.Name(), "untitled");
    EXPECT_DOUBLE_EQ(Get(made, "Xpos"), 9.5);
    EXPECT_DOUBLE_EQ(Get(made, "Ypos"), 2.5);
    EXPECT_DOUBLE_EQ(Get(made, "Width"), 5);
    EXPECT_DOUBLE_EQ(Get(made, "Height"), 5);
    EXPECT_EQ(facade.Brother(), older);
    EXPECT_EQ(undo.UndoActionName(), "Create Adornment");
    undo.Undo();
    EXPECT_FALSE(Holds(made));
    // With the new adornment undone the older one is first again, so the undo has restored the
    // order as well as removed the note.
    EXPECT_EQ(FirstAdornment(), older);
}

TEST_F(CreateTest, AnAdornmentFromTheContextualMenuGoesAtTheClick) {
    Node* note = Note("note", 10, 4, 2, 1);
    SelectInOrder({note});
    // The click position and the contextual flag are both set before the command runs. The point
    // is used unchanged as Xpos and Ypos. The selected note at (10, 4) would have given (9.5,
    // 2.5), so the result (3, 7) can only come from the click.
    ours->SetMenuPos(SPoint(3, 7));
    ours->SetUsingContextualMenu(true);
    Run("createAdornment:");
    Node* made = FirstAdornment();
    ASSERT_NE(made, nullptr);
    EXPECT_DOUBLE_EQ(Get(made, "Xpos"), 3);
    EXPECT_DOUBLE_EQ(Get(made, "Ypos"), 7);
}

TEST_F(CreateTest, CreateSeparatorMakesASeparatorInTheOutlineAndAnAdornmentOnTheMap) {
    map->BeOutline();
    Node* after = Note("after", 0, 0, 1, 1);
    SelectInOrder({child});
    Run("createSeparator:");
    Node* made = NodeFacade(child).Brother();
    // Without an insertion the next sibling of child would still be `after`, so this shows that
    // the separator went between the two.
    ASSERT_NE(made, after);
    EXPECT_TRUE(NodeFacade(made).IsSeparator());
    EXPECT_EQ(NodeFacade(made).Name(), "untitled");
    EXPECT_EQ(undo.UndoActionName(), "Create Separator");
    map->BeMap();
    // Child is moved to a known place so the numbers can be traced: 4 - 0.5 = 3.5 and 6 - 1.5 =
    // 4.5, the same offset as for createAdornment: from the main menu.
    NodeFacade(child).SetDouble("Xpos", 4);
    NodeFacade(child).SetDouble("Ypos", 6);
    SelectInOrder({child});
    ours->SetUsingContextualMenu(true);  // on the map the selected note places it either way
    Run("createSeparator:");
    Node* adornment = FirstAdornment();
    ASSERT_NE(adornment, nullptr);
    EXPECT_DOUBLE_EQ(Get(adornment, "Xpos"), 3.5);
    EXPECT_DOUBLE_EQ(Get(adornment, "Ypos"), 4.5);
    EXPECT_EQ(undo.UndoActionName(), "Create Adornment");
}

TEST_F(CreateTest, AnAgentGoesAfterTheSelectedNoteOfTheShownContainer) {
    Node* last = Note("last", 0, 0, 1, 1);
    // No note has been selected at this point, so the stored menu position decides where the agent
    // goes, and it appears unchanged as (6, 2).
    ours->SetMenuPos(SPoint(6, 2));
    Run("createAgent:");
    Node* agent = nullptr;
    for (Node* n = NodeFacade(container).Son(); n; n = NodeFacade(n).Brother())
        if (NodeFacade(n).IsAgent()) agent = n;
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(NodeFacade(agent).Name(), "agent");
    EXPECT_DOUBLE_EQ(Get(agent, "Xpos"), 6);
    EXPECT_DOUBLE_EQ(Get(agent, "Ypos"), 2);
    EXPECT_EQ(undo.UndoActionName(), "Create agent");
    // With child selected the place among the siblings is tested instead: the agent must be
    // child's next sibling, ahead of `last`.
    SelectInOrder({child});
    Run("createAgent:");
    EXPECT_TRUE(NodeFacade(NodeFacade(child).Brother()).IsAgent());
    EXPECT_NE(NodeFacade(child).Brother(), last);
}

// Grandchild is not a direct child of the shown container. In the outline the agent still follows
// it and so lands inside child; a command that used the shown container as the parent would fail
// the last check.
TEST_F(CreateTest, AnAgentFollowsTheSelectedRowOutsideTheMap) {
    map->BeOutline();
    SelectInOrder({grandchild});
    Run("createAgent:");
    Node* agent = NodeFacade(grandchild).Brother();
    ASSERT_NE(agent, nullptr);
    EXPECT_TRUE(NodeFacade(agent).IsAgent());
    EXPECT_EQ(NodeFacade(agent).Father(), child);
}

TEST_F(CreateTest, AliasesAreMadeForNotesButNotForAdornments) {
    SelectInOrder({child});
    ASSERT_TRUE(Enabled("createAlias:"));
    Run("createAlias:");
    Node* alias = NodeFacade(child).Brother();
    ASSERT_NE(alias, nullptr);
    EXPECT_TRUE(NodeFacade(alias).IsAlias());
    EXPECT_EQ(undo.UndoActionName(), "Create Alias");
    // The undo takes the alias away again before the second half, where an adornment is the only
    // thing selected and the item has to be disabled.
    undo.Undo();
    EXPECT_FALSE(Holds(alias));
    Node* adornment = Adornment::Create(container, nullptr, 0, 0, false);
    SelectInOrder({adornment});
    EXPECT_FALSE(Enabled("createAlias:"));
}

TEST_F(CreateTest, AChildNoteGoesIntoTheSelectedRow) {
    map->BeOutline();
    SelectInOrder({grandchild});
    Run("createChildNote:");
    // Grandchild starts without children, so a count of one means the note went into it and not
    // beside it. The undo step has the same name as the one for createNote:.
    EXPECT_EQ(NodeFacade(grandchild).ChildCount(), 1u);
    EXPECT_EQ(undo.UndoActionName(), "Create note");
}

TEST_F(CreateTest, ANoteInTheOutlineWithNothingSelectedFollowsTheLastNoteNotAnAdornment) {
    map->BeOutline();
    Node* last = Note("last", 0, 0, 1, 1);
    // The adornment is put directly behind `last`, which makes it the youngest child. A command
    // that simply appended after the youngest child would leave the adornment as the next sibling
    // of `last`, and the first assertion below would fail.
    Node* adornment = Adornment::Create(container, last, 0, 0, false);
    map->Selector().ClearSelection();
    Run("createNote:");
    Node* made = NodeFacade(last).Brother();
    ASSERT_NE(made, adornment);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(NodeFacade(made).IsAdornment());
    EXPECT_EQ(undo.UndoActionName(), "Create note");
}

TEST_F(CreateTest, NothingIsMadeInsideAnAgent) {
    Run("createAgent:");
    Node* agent = nullptr;
    for (Node* n = NodeFacade(container).Son(); n; n = NodeFacade(n).Brother())
        if (NodeFacade(n).IsAgent()) agent = n;
    ASSERT_NE(agent, nullptr);
    Show(agent);
    // The counts are taken after the agent has been made and shown, so its own creation step is
    // not part of the comparison. The child count is compared with its earlier value and not with
    // zero, so nothing is assumed about what the agent holds.
    std::size_t const steps = undo.UndoCount();
    std::size_t const inside = NodeFacade(agent).ChildCount();
    Run("createNote:");
    Run("createAgent:");
    EXPECT_EQ(NodeFacade(agent).ChildCount(), inside);
    // A refused command must not leave an empty step behind either, which the child count alone
    // would not show.
    EXPECT_EQ(undo.UndoCount(), steps);
}

TEST_F(CreateTest, DuplicateCopiesTheSelection) {
    SelectInOrder({child});
    ASSERT_TRUE(Enabled("duplicate:"));
    // Compared as a difference, so the test does not depend on how many notes the fixture puts
    // into the container.
    std::size_t const before = NodeFacade(container).ChildCount();
    Run("duplicate:");
    EXPECT_EQ(NodeFacade(container).ChildCount(), before + 1);
    EXPECT_EQ(undo.UndoActionName(), "Duplicate");
    map->Selector().ClearSelection();
    EXPECT_FALSE(Enabled("duplicate:"));
}

// Delete's next selection: the elder, else the next sibling, else the father unless that is
// the shown container; never on the map.
struct NextCase {
    char const* name;
    View view;
    char const* deleted;
    char const* selected;  // "" for none
};

// Adds two siblings behind child, which gives the order child, second, third, with grandchild
// inside child. The rows below refer to these notes by name, so renaming one means changing the
// table as well.
class DeleteNext : public CreateTest, public ::testing::WithParamInterface<NextCase> {
protected:
    void SetUp() override {
        CreateTest::SetUp();
        Note("second", 0, 0, 1, 1);
        Note("third", 0, 0, 1, 1);
    }
    Node* Named(std::string const& name) const { return NodeFinder(doc.get()).FindNodeNamed(name); }
};

TEST_P(DeleteNext, SelectsTheNextNoteAndUndoes) {
    NextCase const& c = GetParam();
    Become(c.view);
    // The pointer is looked up before the command runs, since the name can no longer be found once
    // the note has gone.
    Node* gone = Named(c.deleted);
    SelectInOrder({gone});
    Run("delete:");
    EXPECT_FALSE(Holds(gone));
    Node* selected = map->Selector().SelectedNote();
    // No selection is turned into an empty name, so the row for the map can use the same
    // comparison as the others.
    EXPECT_EQ(selected ? NodeFacade(selected).Name() : "", c.selected);
    EXPECT_EQ(undo.UndoActionName(), "Delete");
    undo.Undo();
    EXPECT_TRUE(Holds(gone));
}

// Traced through the order child, second, third: deleting second selects its elder, child.
// Deleting child, which has no elder, selects second. Grandchild has no siblings, so its father is
// selected, which is allowed because the container and not child is shown. The chart follows the
// outline's rule, while the map selects nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteNext,
    ::testing::Values(NextCase{"Elder", View::kOutline, "second", "child"},
                      NextCase{"NextWhenFirst", View::kOutline, "child", "second"},
                      NextCase{"FatherOfAnOnlyChild", View::kOutline, "grandchild", "child"},
                      NextCase{"MapClears", View::kMap, "second", ""},
                      NextCase{"ChartElder", View::kChart, "third", "second"}),
    [](auto const& info) { return std::string(info.param.name); });

// The counterpart of the only child row above: the same note is deleted, but now its father is the
// shown container. The father is no row of the view then, so the selection ends empty.
TEST_F(CreateTest, DeletingTheOnlyChildOfTheShownContainerClearsTheSelection) {
    map->BeOutline();
    Show(child);
    map->BeOutline();
    SelectInOrder({grandchild});
    Run("delete:");
    EXPECT_EQ(map->Selector().SelectedNote(), nullptr);
    EXPECT_FALSE(Holds(grandchild));
}

TEST_F(CreateTest, DeleteForwardInTheOutlineSelectsTheNextRowPastAdornments) {
    map->BeOutline();
    // The adornment stands between the two notes in child order. Taking the plain next sibling
    // would select it, so the test shows that Delete Forward looks further, to the next note.
    Adornment::Create(container, child, 0, 0, false);
    Node* next = Note("next", 0, 0, 1, 1);
    Record(child, true);
    Record(next, true);
    SelectInOrder({child});
    Run("deleteForward:");
    EXPECT_FALSE(Holds(child));
    EXPECT_EQ(map->Selector().SelectedNote(), next);
    // Now no row follows the deleted one, and the only sibling left in front is the adornment, so
    // nothing is selected.
    SelectInOrder({next});
    Run("deleteForward:");
    EXPECT_FALSE(Holds(next));
    EXPECT_EQ(map->Selector().SelectedNote(), nullptr);
}

TEST_F(CreateTest, ADeletionSkipsNotesGoneMeanwhile) {
    Node* kept = Note("kept", 0, 0, 1, 1);
    auto* command = dynamic_cast<PlxMapViewControllerDeleteAction*>(ours->CommandFor("delete:"));
    ASSERT_NE(command, nullptr);
    // The deletion is carried out directly and not through the undo manager, so child disappears
    // without adding a step. This stands for a note removed between the command's start and its
    // completion.
    BundleDeleteAction(NodeVector{child}).Redo();
    ASSERT_FALSE(Holds(child));
    std::size_t const steps = undo.UndoCount();
    // From a list of one missing and one present note only `kept` is deleted, in a single step.
    // The undo then brings back `kept` but not child, which shows that the missing note was never
    // put into the step.
    command->PerformDeletion(NodeVector{child, kept});
    undo.CloseGroup();
    EXPECT_FALSE(Holds(kept));
    EXPECT_EQ(undo.UndoCount(), steps + 1);
    undo.Undo();
    EXPECT_TRUE(Holds(kept));
    EXPECT_FALSE(Holds(child));
    command->PerformDeletion(NodeVector{child});
    undo.CloseGroup();
    // The undo above brought the count back to `steps`. A list with nothing left to delete must
    // not add to it, so the number stays the same.
    EXPECT_EQ(undo.UndoCount(), steps);
}

// With animation on, the notes go when the item views have faded.
class AnimatedDeleteTest : public CreateTest {
protected:
    void SetUp() override {
        CreateTest::SetUp();
        platform::AnimationContext::SetAnimations(platform::Animations::On);
        Note("second", 0, 0, 1, 1);
        info = Record(child, true);
        // The fading works on the item's view, so child needs a layout record with a view
        // installed before it is selected and deleted.
        map->InstallView(info);
        SelectInOrder({child});
        // Closing the group here keeps anything the setup recorded apart from the step of the
        // deletion under test.
        undo.CloseGroup();
        steps = undo.UndoCount();
    }
    LayoutInfo* info = nullptr;
    std::size_t steps = 0;
};

// The command returns while the note is still in the document; only the layout record is marked.
// The waiting call runs the event loop, which lets the animation end and the deletion complete,
// and it gives up after five seconds.
TEST_F(AnimatedDeleteTest, DeletesOnceTheViewsHaveFaded) {
    ASSERT_NE(info->ViewAnimator(), nullptr);
    Run("delete:");
    EXPECT_TRUE(Holds(child));
    EXPECT_TRUE(info->WillBeDeleted());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Holds(child); }, 5000));
    EXPECT_EQ(undo.UndoActionName(), "Delete");
}

// Dispatch is called directly because Run passes no sender. The "isTest" property makes the
// command skip the fading even though animations are on, so the note is gone before the event loop
// turns again.
TEST_F(AnimatedDeleteTest, ATestSenderDeletesAtOnce) {
    QObject sender;
    sender.setProperty("isTest", true);
    ours->Dispatch("delete:", &sender);
    EXPECT_FALSE(Holds(child));
}

TEST_F(AnimatedDeleteTest, SkipsANoteDeletedMeanwhile) {
    Run("delete:");
    // Takes the note out while its view is still fading, without an undo step. When the fading
    // ends there is nothing left to delete, so no "Delete" step may appear. That last check is the
    // one that counts, since the note is already gone either way.
    BundleDeleteAction(NodeVector{child}).Redo();
    QTest::qWait(1000);  // well past the fading
    undo.CloseGroup();
    EXPECT_FALSE(Holds(child));
    EXPECT_NE(undo.UndoActionName(), "Delete");
}

TEST_F(AnimatedDeleteTest, DoesNothingOnceTheWindowHasClosed) {
    Run("delete:");
    // The window goes between the start and the end of the fading. The completion must then leave
    // the document alone: the note stays and no step is recorded.
    window.reset();
    QTest::qWait(1000);  // well past the fading
    undo.CloseGroup();
    EXPECT_TRUE(Holds(child));
    EXPECT_NE(undo.UndoActionName(), "Delete");
}

// A layout that places notes made by a double click: x and y halved, and the note told where.
class PlacingLayout : public commandkit::UnitLayoutPolicy {
public:
    PlacingLayout() : UnitLayoutPolicy("timeline", 32, false) {}
    // A view state may work with a copy of the policy. Without this override the copy would be a
    // plain UnitLayoutPolicy and the two overrides below would be lost.
    std::unique_ptr<LayoutPolicy> Clone() const override {
        return std::make_unique<PlacingLayout>();
    }
    // Accepts every point and ignores the other arguments. Halving makes the result differ from
    // the click, so a test can tell whether the note was given the layout's position or the raw
    // one.
    bool CanCreateAt(double, SPoint const& point, Node const*, double& x,
                     double& y) const override {
        x = point.x / 2;
        y = point.y / 2;
        return true;
    }
    void NewlyCreated(Node* note, double x, double y) override {
        // Leaves a trace in the note that can be read back: x = 150 and y = 60 become "150 60".
        // Fractions are cut off by the conversion to int.
        NodeFacade(note).Set("Subtitle", std::to_string(int(x)) + " " + std::to_string(int(y)));
    }
};

// Answers a background double click at a fixed point while one is asked for.
class DoubleClickingController : public PlxMapViewController {
public:
    // No point is set at first, so the controller reports no double click until a test assigns
    // one.
    DoubleClickingController() : PlxMapViewController(Made::kForTest) {}
    std::optional<SPoint> DoubleClickPoint() const override { return point; }
    std::optional<SPoint> point;
};

class PlacedCreateTest : public CreateTest {
protected:
    void SetUp() override {
        CreateTest::SetUp();
        (*policies)[ViewType::kTimeline] = [] {
            // The table entry is replaced before the switch to the timeline further down, because
            // the policies are made when the view changes. With the order reversed the view would
            // keep the fixture's plain layout.
            return ViewState::Policies{
                std::make_unique<commandkit::SizedDrawingPolicy>(false, false,
                                                                 commandkit::SizedDrawingPolicy::points),
                std::make_unique<PlacingLayout>()};
        };
        auto clicking = std::make_unique<DoubleClickingController>();
        // The plain pointer is taken before ownership moves to `ours`. Moving the unique_ptr
        // leaves the object where it is, so it stays usable until `ours` is reset in TearDown. The
        // new controller also has to be given the map, as the fixture did for the one it replaces.
        clicker = clicking.get();
        ours = std::move(clicking);
        ours->SetMapView(map);
        Become(View::kTimeline);
        Show(container);
    }
    DoubleClickingController* clicker = nullptr;
};

// A double click where the view places notes makes one in the shown container, which the view
// gives what it shows there before it appears; undone in one step.
TEST_F(PlacedCreateTest, ADoubleClickLetsTheViewPlaceTheNote) {
    SelectInOrder({child});
    Names const before = Order(container);
    clicker->point = SPoint(300, 120);
    Run("createNote:");
    Node* made = Made(container, before);
    ASSERT_NE(made, nullptr);
    // The click at (300, 120) is halved by the layout to (150, 60), so this text shows that the
    // position from CanCreateAt was passed on to NewlyCreated.
    EXPECT_EQ(NodeFacade(made).GetString("Subtitle"), "150 60");
    EXPECT_EQ(undo.UndoActionName(), "Create note");
    undo.Undo();
    // One undo must remove the note together with what the layout wrote into it; if the two were
    // separate steps, the note would still be in the list.
    EXPECT_EQ(Order(container), before);
}

// The menu's and the keyboard's New Note keep going after the selected note, unplaced.
TEST_F(PlacedCreateTest, WithoutADoubleClickTheViewPlacesNothing) {
    SelectInOrder({child});
    Names const before = Order(container);
    Run("createNote:");
    Node* made = Made(container, before);
    ASSERT_NE(made, nullptr);
    // An empty subtitle shows that NewlyCreated was not called, although the same layout is in use
    // and would have accepted any point.
    EXPECT_EQ(NodeFacade(made).GetString("Subtitle"), "");
    EXPECT_EQ(NodeFacade(made).ElderBrother(), child);
}

}  // namespace
}  // namespace plx
