// The clipboard, selection, zoom, tab and focus commands: copy and cut write the clipping and
// the names, a cut is undone whole and skips notes gone before its animation ended, a copied
// note pastes back through the registered paste, Select All and Deselect All file a change only
// when there is one, the zoom steps, focus and one level up, and the URL and picture copies.

#include <gtest/gtest.h>

#include <QTest>

#include <string>
#include <vector>

#include "editing/BundleDeleteAction.h"
#include "mapinteraction/CommandFixture.h"
#include "mapinteraction/PlxMapViewControllerClipboardActions.h"
#include "mapinteraction/PlxMapViewControllerNavigationActions.h"
#include "mapinteraction/PlxMapViewControllerPaste.h"
#include "mapview/PlxMapSelector.h"
#include "model/HypertextSelection.h"
#include "model/NodeFinder.h"
#include "model/NodeSelection.h"
#include "model/StChanges.h"
#include "platform/core/MainQueue.h"
#include "platform/core/Pasteboard.h"
#include "platform/qt/AnimationContext.h"
#include "support/PlxMapTestApi.h"
#include "windows/coordinator/PlxMapCoordinator.h"
#include "windows/coordinator/PlxMapCoordinatorParts.h"

namespace plx {
namespace {

using commandkit::CommandFixture;
using commandkit::View;
using platform::PasteboardItem;

// Gives the clipboard commands a pasteboard of the test's own, so that results can be read back
// from it. The container shows two notes, child from the base fixture and second made here, in
// that outline order.
class ClipboardTest : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        Show(container);
        second = Note("second", 3, 1, 1, 1);
        // These four commands share one action class, while paste has its own and is handled
        // apart. The casts are to references, so an action registered with another class throws
        // here instead of leaving a test on the wrong pasteboard.
        for (char const* action : {"copy:", "cut:", "copyAsImage:", "copyURL:"})
            dynamic_cast<PlxMapViewControllerClipboardAction&>(*ours->CommandFor(action))
                .SetPasteboard(&pasteboard);
        dynamic_cast<PlxMapViewControllerPaste&>(*ours->CommandFor("paste:"))
            .SetPasteboard(&pasteboard);
        // Keeps the making of second out of the steps that the tests count, name and undo.
        undo.CloseGroup();
    }
    // Asks the document and not the view, so a note that has merely faded or lost its selection
    // still counts as held.
    bool Holds(Node* note) const { return NodeFinder(doc.get()).HasNode(note); }
    // Selected on the map and in the document, whose selection the copy writes.
    void Pick(std::initializer_list<Node*> notes) {
        SelectInOrder(notes);
        // Sets the document's selection to exactly these notes, whatever selecting on the map has
        // left there.
        HypertextSelection(doc.get()).Clear();
        for (Node* note : notes) NodeSelection(note).Select(true);
    }
    std::string Board(char const* type) const { return pasteboard.DataForType(type); }
    // Puts a known text on the board, so that a test can tell whether a command left the board
    // alone.
    void Keep(std::string const& text) {
        PasteboardItem item;
        item.SetString(PasteboardItem::kStringType, text);
        pasteboard.ClearContents();
        pasteboard.WriteItems({item});
    }

    // The commands are given this object's address in SetUp, so it has to live as long as they may
    // run.
    platform::Pasteboard pasteboard;
    Node* second = nullptr;
};

TEST_F(ClipboardTest, CopyNeedsASelectionAndWritesTheClippingAndTheNames) {
    map->Selector().ClearSelection();
    EXPECT_FALSE(Enabled("copy:"));
    EXPECT_FALSE(Enabled("cut:"));
    // Picked in the reverse of outline order, so that the expected text shows which order the copy
    // follows. Each name ends with a carriage return, the last one too.
    Pick({second, child});
    EXPECT_TRUE(Enabled("copy:"));
    EXPECT_TRUE(Enabled("cut:"));
    std::size_t const steps = undo.UndoCount();
    Run("copy:");
    EXPECT_FALSE(Board(PasteboardItem::kScrapType).empty());
    // Outline order, not the order of selecting.
    EXPECT_EQ(Board(PasteboardItem::kStringType), "child\rsecond\r");
    EXPECT_EQ(undo.UndoCount(), steps);
    EXPECT_TRUE(Holds(child));
}

TEST_F(ClipboardTest, CutWithNothingSelectedChangesNothing) {
    Keep("kept");
    map->Selector().ClearSelection();
    std::size_t const steps = undo.UndoCount();
    Run("cut:");
    // The old text still being there shows that the command did not even clear the board.
    EXPECT_EQ(Board(PasteboardItem::kStringType), "kept");
    EXPECT_TRUE(Holds(child));
    EXPECT_TRUE(Holds(second));
    EXPECT_EQ(undo.UndoCount(), steps);
}

// Departure: notes whose copy wrote nothing (the document holds another selection than the
// view's) stay where they are.
TEST_F(ClipboardTest, ACutWhoseCopyWroteNothingDeletesNothing) {
    Keep("kept");
    SelectInOrder({child});
    // The view now has child selected while the document has nothing selected. The copy writes
    // from the document's selection, so no clipping results, and deleting child would lose it
    // without a copy.
    HypertextSelection(doc.get()).Clear();
    std::size_t const steps = undo.UndoCount();
    Run("cut:");
    EXPECT_TRUE(Holds(child));
    EXPECT_EQ(Board(PasteboardItem::kStringType), "kept");
    EXPECT_EQ(undo.UndoCount(), steps);
}

TEST_F(ClipboardTest, CutIsOneUndoStepAndTheClippingOutlivesTheUndo) {
    Pick({child, second});
    Run("cut:");
    EXPECT_FALSE(Holds(child));
    EXPECT_FALSE(Holds(second));
    EXPECT_TRUE(map->Selector().SelectedNotes().empty());
    EXPECT_EQ(undo.UndoActionName(), "Cut");
    // Kept aside before the undo, to show afterwards that undoing returns the notes without
    // touching the board.
    std::string const clipping = Board(PasteboardItem::kScrapType);
    EXPECT_FALSE(clipping.empty());
    undo.Undo();
    // One Undo returns both notes, and in their old order.
    EXPECT_EQ(Order(container), (std::vector<std::string>{"child", "second"}));
    EXPECT_EQ(Board(PasteboardItem::kScrapType), clipping);
}

TEST_F(ClipboardTest, ACopiedNotePastesBackThroughTheRegisteredPaste) {
    Pick({second});
    Run("copy:");
    EXPECT_TRUE(Enabled("paste:"));
    Run("paste:");
    // The pasted note has the same name and stands after the existing ones, so second appears
    // twice.
    EXPECT_EQ(Order(container), (std::vector<std::string>{"child", "second", "second"}));
    EXPECT_EQ(undo.UndoActionName(), "Paste");
    // Takes away the pasted note alone; the copy before it filed no step.
    undo.Undo();
    EXPECT_EQ(Order(container), (std::vector<std::string>{"child", "second"}));
}

TEST_F(ClipboardTest, CopyAsImageWritesOnePdf) {
    // The map's drawing reaches half the visible rectangle past its notes on every side.
    map->SetFrameSize(QSizeF(1200, 900));
    // Makes sure that there is something to draw before the picture is asked for.
    ASSERT_GT(map->ImageBounds().Width(), 0);
    Run("copyAsImage:");
    std::string const pdf = Board(PasteboardItem::kPDFType);
    ASSERT_GE(pdf.size(), 5u);
    // A PDF file starts with these five characters, so this tells a real picture from any other
    // bytes on the board.
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_EQ(pasteboard.Items().size(), 1u);
}

// Each of the two conditions is taken away in turn: first a note is selected but no maker is set,
// then the maker is set but the selection is cleared. The command is disabled both times.
TEST_F(ClipboardTest, CopyURLNeedsASelectedNoteAndTheMaker) {
    SelectInOrder({child});
    EXPECT_FALSE(Enabled("copyURL:"));
    test::PlxMapTestApi(*map).Services().viewStateURL = [](IViewState const&) {
        return std::string("plenthorn://doc/container?view=map");
    };
    EXPECT_TRUE(Enabled("copyURL:"));
    Run("copyURL:");
    EXPECT_EQ(Board(PasteboardItem::kStringType), "plenthorn://doc/container?view=map");
    map->Selector().ClearSelection();
    EXPECT_FALSE(Enabled("copyURL:"));
}

// With animation on, the cut notes go once their views have faded.
class AnimatedCutTest : public ClipboardTest {
protected:
    void SetUp() override {
        ClipboardTest::SetUp();
        // Switched on after the base set-up, and before child gets a record and a view, so that
        // the cut has a view to fade.
        platform::AnimationContext::SetAnimations(platform::Animations::On);
        info = Record(child, true);
        map->InstallView(info);
        Pick({child});
        undo.CloseGroup();
    }
    LayoutInfo* info = nullptr;
};

TEST_F(AnimatedCutTest, DeletesOnceTheViewsHaveFaded) {
    Run("cut:");
    // The command has returned but the note is still there: the deletion waits for the fading,
    // which needs the event loop to run.
    EXPECT_TRUE(Holds(child));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !Holds(child); }, 5000));
    // The deletion came from the event loop after Run had returned, so its step is closed here
    // before its name is read.
    undo.CloseGroup();
    EXPECT_EQ(undo.UndoActionName(), "Cut");
}

TEST_F(AnimatedCutTest, SkipsANoteDeletedMeanwhile) {
    Run("cut:");
    // Deletes the note while its view is still fading, so the cut finds it gone when the animation
    // ends. With nothing left to delete, no step named Cut may be filed.
    BundleDeleteAction(NodeVector{child}).Redo();
    QTest::qWait(1000);  // well past the fading
    undo.CloseGroup();
    EXPECT_NE(undo.UndoActionName(), "Cut");
}

TEST_F(AnimatedCutTest, DoesNothingOnceTheWindowHasClosed) {
    Run("cut:");
    // Closes the window while the fading is under way. The document and the undo manager live on,
    // so the test can see that the pending deletion was dropped and child stayed.
    window.reset();
    QTest::qWait(1000);  // well past the fading
    undo.CloseGroup();
    EXPECT_TRUE(Holds(child));
    EXPECT_NE(undo.UndoActionName(), "Cut");
}

// ---- Selection, zoom, tabs, focus ------------------------------------------------------------

using NavigationCommandTest = ClipboardTest;

TEST_F(NavigationCommandTest, SelectAllFilesAChangeOnlyWhenThereIsOne) {
    map->Selector().ClearSelection();
    std::size_t const steps = undo.UndoCount();
    Run("selectAll:");
    // The map shows the container's own two notes, child and second; grandchild lies a level
    // deeper and is not counted.
    EXPECT_EQ(map->Selector().SelectedNotes().size(), 2u);
    EXPECT_EQ(undo.UndoActionName(), "Select All");
    EXPECT_EQ(undo.UndoCount(), steps + 1);
    Run("selectAll:");
    // Everything was selected already, so the second run must leave the count where the first put
    // it.
    EXPECT_EQ(undo.UndoCount(), steps + 1);
    Run("deselectAll:");
    EXPECT_TRUE(map->Selector().SelectedNotes().empty());
    EXPECT_EQ(undo.UndoActionName(), "Deselect All");
    undo.Undo();
    // Undoing the deselection is checked in the document's selection, which has to hold both notes
    // again.
    EXPECT_EQ(HypertextSelection(doc.get()).SelectionCount(), 2u);
}

TEST_F(NavigationCommandTest, SelectAllAndItsUndoLayNothingOutAndLeaveTheDocumentUnmarked) {
    bool laidOut = false;
    // The policy calls this hook while it lays out, which makes a layout visible to the test. The
    // hook refers to a local variable, so it is removed again at the end.
    auto* policy = dynamic_cast<mapkit::RecordingLayoutPolicy*>(map->GetLayoutPolicy());
    ASSERT_NE(policy, nullptr);
    policy->duringLayout = [&laidOut] { laidOut = true; };
    map->Selector().ClearSelection();
    undo.CloseGroup();
    // Lets work queued by set-up and by clearing the selection finish first. The flags are reset
    // after this; otherwise an earlier layout would be taken for one caused by Select All.
    platform::MainQueue::Get().RunUntilIdle();
    laidOut = false;
    // The document and its owner each keep a modified state of their own, so both are reset here
    // and both are checked below.
    doc->SetModified(false);
    owner->UpdateChangeCount(platform::ChangeKind::Cleared);

    Run("selectAll:");
    // Layout is put off to the main queue, so the queue has to run before an unset flag means
    // anything.
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_TRUE(NodeSelection(child).IsSelected());
    EXPECT_TRUE(NodeSelection(second).IsSelected());
    undo.Undo();
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_TRUE(map->Selector().SelectedNotes().empty());
    EXPECT_FALSE(laidOut);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(owner->IsModified());

    // A note that moves still lays the map out.
    {
        // The braces end the batch, and with it the change, before the queue is run. This part
        // also shows that the hook works, without which the earlier check for no layout would
        // prove little.
        StChanges batch(doc.get());
        NodeFacade(second).SetDouble("Xpos", 6);
    }
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_TRUE(laidOut);
    policy->duringLayout = nullptr;
}

// One zoom command with the scale before and after it. Magnify multiplies by 1.1, so 32 becomes
// 35.2, and shrink divides by the same factor, which leads back to 32.
struct ScaleCase {
    char const* name;
    char const* action;
    double from;
    double to;
};

class ScaleSteps : public ClipboardTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleSteps, AskTheMapViewForTheScale) {
    ScaleCase const& c = GetParam();
    map->SetMapScale(c.from);
    // Stops the case if the starting scale was not taken over, since the result would then say
    // nothing about the step.
    ASSERT_NEAR(map->MapScale(), c.from, 1e-5);
    EXPECT_TRUE(Enabled(c.action));
    Run(c.action);
    // The map view keeps its scale in single precision.
    EXPECT_NEAR(map->MapScale(), c.to, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Zoom, ScaleSteps,
    ::testing::Values(ScaleCase{"MagnifyFromStandard", "magnify:", 32, 35.2},
                      ScaleCase{"ShrinkBack", "shrink:", 35.2, 32},
                      ScaleCase{"StandardFromLarger", "standardScale:", 50, 32},
                      ScaleCase{"StandardFromStandard", "standardScale:", 32, 32}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(NavigationCommandTest, FocusShowsTheSelectedNoteAndUndoReturns) {
    SelectInOrder({child});
    ASSERT_TRUE(Enabled("focus:"));
    Run("focus:");
    // The selected note becomes the container shown. Undo and Redo then have to move between the
    // same two containers.
    EXPECT_EQ(map->Parent(), child);
    EXPECT_EQ(undo.UndoActionName(), "Focus View");
    undo.Undo();
    EXPECT_EQ(map->Parent(), container);
    undo.Redo();
    EXPECT_EQ(map->Parent(), child);
}

TEST_F(NavigationCommandTest, ExpandViewStepsUpToTheRootAndNoFurther) {
    map->Selector().ClearSelection();
    ASSERT_TRUE(Enabled("expandView:"));
    Run("expandView:");
    EXPECT_EQ(map->Parent(), root);
    EXPECT_TRUE(map->Selector().SelectedNotes().empty());
    EXPECT_EQ(undo.UndoActionName(), "Expand View");
    // The root has no level above it, so the command is disabled there, and running it anyway
    // changes neither the container nor the undo count.
    EXPECT_FALSE(Enabled("expandView:"));
    std::size_t const steps = undo.UndoCount();
    Run("expandView:");
    EXPECT_EQ(map->Parent(), root);
    EXPECT_EQ(undo.UndoCount(), steps);
    undo.Undo();
    EXPECT_EQ(map->Parent(), container);
}

// In the outline the step up is a change of selection: from grandchild to its father child, with
// the same container still shown. The step is therefore named Select and not Expand View.
TEST_F(NavigationCommandTest, ExpandViewInTheOutlineSelectsTheFather) {
    Become(View::kOutline);
    SelectInOrder({grandchild});
    Run("expandView:");
    EXPECT_EQ(map->Parent(), container);
    EXPECT_EQ(map->Selector().SelectedNote(), child);
    EXPECT_EQ(undo.UndoActionName(), "Select");
}

// Departure: a row whose father is the root files no selection change that would undo nothing.
TEST_F(NavigationCommandTest, ExpandViewInTheOutlineFilesNothingForARootRow) {
    // With the root shown, the row for container has the root as its father, which is not itself a
    // row to select. The selection has to stay where it is.
    Show(root);
    Become(View::kOutline);
    SelectInOrder({container});
    std::size_t const steps = undo.UndoCount();
    Run("expandView:");
    EXPECT_EQ(map->Selector().SelectedNote(), container);
    EXPECT_EQ(undo.UndoCount(), steps);
}

// A window's tab bar as the commands see it: what it was asked.
class CountingTabs : public IMapCoordinatorTabs {
public:
    using IMapCoordinatorTabs::IMapCoordinatorTabs;
    bool CanOpenTabs() const override { return true; }
    void NewTab() override { ++opened; }
    void NextTab() override { ++next; }
    void PreviousTab() override { ++previous; }
    // The counters are static because the coordinator makes and owns the tab bar, leaving the test
    // no object to ask. They outlast a test, so set-up has to zero them.
    static inline int opened = 0;
    static inline int next = 0;
    static inline int previous = 0;
};

// The controller of a window with a tab bar.
class TabCommandTest : public ClipboardTest {
protected:
    void SetUp() override {
        ClipboardTest::SetUp();
        CountingTabs::opened = CountingTabs::next = CountingTabs::previous = 0;
        PlxMapCoordinator::WindowParts parts;
        // The coordinator calls this with itself while it builds its parts, so the tab bar is tied
        // to the coordinator that owns it.
        parts.tabs = [](PlxMapCoordinator* coordinator) {
            return std::make_unique<CountingTabs>(coordinator);
        };
        // Replaces the base fixture's controller with one whose coordinator has the counting tab
        // bar. It starts without a map view, so the existing one is handed to it next.
        ours = std::make_unique<PlxMapViewController>(
            PlxMapViewController::Made::kForTest,
            std::make_unique<PlxMapCoordinator>(std::move(parts)));
        ours->SetMapView(map);
    }
    void TearDown() override {
        // Lets go of the controller before the base fixture takes down the map view it was given.
        ours.reset();
        ClipboardTest::TearDown();
    }
};

TEST_F(TabCommandTest, ANewTabShowsTheSelectedNoteOrTheContainer) {
    map->Selector().ClearSelection();
    ASSERT_TRUE(Enabled("newTab:"));
    Run("newTab:");
    EXPECT_EQ(CountingTabs::opened, 1);
    EXPECT_EQ(map->Parent(), container);
    SelectInOrder({child});
    Run("newTab:");
    EXPECT_EQ(CountingTabs::opened, 2);
    // CountingTabs opens no real tab, so the note meant for the new one shows up in this same map
    // view.
    EXPECT_EQ(map->Parent(), child);
    Run("nextTab:");
    Run("previousTab:");
    EXPECT_EQ(CountingTabs::next, 1);
    EXPECT_EQ(CountingTabs::previous, 1);
}

// Departure: with no tab bar the note would replace what this tab shows: nothing happens.
TEST_F(NavigationCommandTest, WithoutATabBarNewTabChangesNothing) {
    SelectInOrder({child});
    // The item stays enabled without a tab bar, so the command itself has to hold back and leave
    // the container shown. Once no container is shown, the tab items are disabled.
    EXPECT_TRUE(Enabled("newTab:"));
    Run("newTab:");
    EXPECT_EQ(map->Parent(), container);
    map->SetParent(nullptr);
    EXPECT_FALSE(Enabled("newTab:"));
    EXPECT_FALSE(Enabled("nextTab:"));
}

}  // namespace
}  // namespace plx
