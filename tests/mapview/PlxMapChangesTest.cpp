/*
 * Checks how a map view decides whether a change in the document calls for a new layout, a repaint
 * or a text refresh. The tests set up a note, its layout record, the view type and the selection,
 * then ask the three questions, mostly under the model lock. Changes arrive through an adapter
 * registered with the document, while work on the view is posted to the main queue, so a test has
 * to drain that queue before the log shows it. The later tests cover deletion on a worker, closing
 * during a dispatch, and when the reported records are renewed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "MapTestKit.h"
#include "editing/NodeCreateAction.h"
#include "editing/UndoableLAction.h"
#include "mapview/ChangeableView.h"
#include "mapview/PlxMapChanges.h"
#include "mapview/PlxMapItemManager.h"
#include "mapview/PlxMapSelector.h"
#include "model/ChangeFacade.h"
#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "model/StChanges.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/UndoManager.h"

namespace plx {
namespace {

using mapkit::Logged;
using mapkit::MapFixture;

// What the view shows when the questions are asked; with kNothing no container is shown at all.
enum class Shown { kMap, kOutline, kChart, kTreemap, kBrowser, kTimeline, kNothing };
// The changed note by its place: the shown container, one or two levels below it, elsewhere,
// hidden just before the questions, or the root.
enum class Which { kContainer, kChild, kGrandchild, kOther, kRemoved, kRoot };
// The note's layout record. kInside is a visible record that is marked as inside as well; kNone
// means that the layout does not know the note.
enum class Rec { kNone, kVisible, kInvisible, kInside };
enum class Selected { kNo, kYes };

// One row sets view, note, record, selection and facets, then gives the three expected answers.
// The label becomes the name of the test case, so it has to be unique and may hold just letters,
// digits and underscores.
struct QuestionCase {
    char const* label;
    Shown shown;
    Which which;
    Rec record;
    Selected selected;
    ChangeFacet facets;
    bool layout;
    bool update;
    bool text;
};

// Lets gtest print the label of a failing case instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, QuestionCase const& c) { return out << c.label; }

// On the map, a visible note asks for a layout when it moved but for a repaint when its node
// changed; an invisible one that moved asks for nothing. A note below the container without a
// record asks for a layout, yet not once it is hidden (RemovedNote). Changed content refreshes the
// text just for a selected note, and changed preferences ask for all three. Browser and timeline
// ignore moves, but the timeline lays out again for a changed time.
QuestionCase const kQuestionCases[] = {
    // label, view, note, record, selected, facets: layout, update, text
    {"MovedVisible", Shown::kMap, Which::kChild, Rec::kVisible, Selected::kNo, kMoved, true, false,
     false},
    {"MovedNotVisible", Shown::kMap, Which::kChild, Rec::kInvisible, Selected::kNo, kMoved, false,
     false, false},
    {"ShapeInside", Shown::kMap, Which::kChild, Rec::kInside, Selected::kNo, kChangedShape, true,
     false, false},
    {"NodeVisible", Shown::kMap, Which::kChild, Rec::kVisible, Selected::kNo, kChangedNode, false,
     true, false},
    {"NodeInside", Shown::kMap, Which::kChild, Rec::kInside, Selected::kNo, kChangedNode, false,
     false, false},
    {"NoRecordBelowContainer", Shown::kMap, Which::kChild, Rec::kNone, Selected::kNo, kChangedNode,
     true, false, false},
    {"ChildrenOfGrandchild", Shown::kMap, Which::kGrandchild, Rec::kNone, Selected::kNo,
     kChangedChildren, true, false, false},
    {"ContainerItselfWithoutRecord", Shown::kMap, Which::kContainer, Rec::kNone, Selected::kNo,
     kChangedNode, false, false, false},
    {"ContainerChildren", Shown::kMap, Which::kContainer, Rec::kNone, Selected::kNo,
     kChangedChildren, true, false, false},
    {"RemovedNote", Shown::kMap, Which::kRemoved, Rec::kNone, Selected::kNo, kChangedNode, false,
     false, false},
    {"RootNode", Shown::kMap, Which::kRoot, Rec::kNone, Selected::kNo, kChangedNode, true, false,
     false},
    {"NoteElsewhere", Shown::kMap, Which::kOther, Rec::kNone, Selected::kNo, kChangedNode, false,
     false, false},
    {"Prefs", Shown::kMap, Which::kChild, Rec::kVisible, Selected::kNo, kChangedPrefs, true, true,
     true},
    {"ContentOfSelected", Shown::kMap, Which::kChild, Rec::kVisible, Selected::kYes,
     kChangedContent, false, false, true},
    {"ContentOfUnselected", Shown::kMap, Which::kChild, Rec::kVisible, Selected::kNo,
     kChangedContent, false, false, false},
    {"SelectionVisible", Shown::kMap, Which::kChild, Rec::kVisible, Selected::kNo,
     kChangedSelection, false, true, true},
    {"LinkVisible", Shown::kMap, Which::kChild, Rec::kVisible, Selected::kNo, kChangedLink, false,
     true, true},
    {"LinkNotVisible", Shown::kMap, Which::kChild, Rec::kInvisible, Selected::kNo, kChangedLink,
     false, false, false},
    {"DeletedVisible", Shown::kMap, Which::kChild, Rec::kVisible, Selected::kNo, kDeletedNode,
     false, true, false},
    {"SelectedHidden", Shown::kMap, Which::kRemoved, Rec::kVisible, Selected::kYes, kChangedNode,
     false, false, true},
    // Departure: a note below the container without a record would lay the map out again; a
    // selection moves nothing, so it does not.
    {"SelectionNoRecordBelowContainer", Shown::kMap, Which::kChild, Rec::kNone, Selected::kNo,
     kChangedSelection, false, false, false},
    {"OutlineSelectionNoRecord", Shown::kOutline, Which::kGrandchild, Rec::kNone, Selected::kNo,
     kChangedSelection, false, false, false},
    {"SelectionInside", Shown::kMap, Which::kChild, Rec::kInside, Selected::kNo, kChangedSelection,
     false, false, true},
    {"ShapeNotVisible", Shown::kMap, Which::kChild, Rec::kInvisible, Selected::kNo, kChangedShape,
     false, false, false},
    // The outline, chart and treemap answer as the map does.
    {"OutlineMovedVisible", Shown::kOutline, Which::kChild, Rec::kVisible, Selected::kNo, kMoved,
     true, false, false},
    {"OutlineRoot", Shown::kOutline, Which::kRoot, Rec::kNone, Selected::kNo, kChangedNode, true,
     false, false},
    {"ChartMovedNotVisible", Shown::kChart, Which::kChild, Rec::kInvisible, Selected::kNo, kMoved,
     false, false, false},
    {"ChartChildrenOfGrandchild", Shown::kChart, Which::kGrandchild, Rec::kNone, Selected::kNo,
     kChangedChildren, true, false, false},
    {"TreemapShapeVisible", Shown::kTreemap, Which::kChild, Rec::kVisible, Selected::kNo,
     kChangedShape, true, true, false},
    {"TreemapRemovedNote", Shown::kTreemap, Which::kRemoved, Rec::kNone, Selected::kNo,
     kChangedNode, false, false, false},
    {"TreemapPrefs", Shown::kTreemap, Which::kChild, Rec::kVisible, Selected::kNo, kChangedPrefs,
     true, true, true},
    {"BrowserRoot", Shown::kBrowser, Which::kRoot, Rec::kNone, Selected::kNo, kChangedNode, true,
     false, false},
    {"BrowserDeleted", Shown::kBrowser, Which::kChild, Rec::kVisible, Selected::kNo, kDeletedNode,
     true, true, false},
    {"BrowserChildren", Shown::kBrowser, Which::kContainer, Rec::kNone, Selected::kNo,
     kChangedChildren, false, false, false},
    {"TimelineRoot", Shown::kTimeline, Which::kRoot, Rec::kNone, Selected::kNo, kChangedNode, true,
     false, false},
    {"TimelineChildren", Shown::kTimeline, Which::kContainer, Rec::kNone, Selected::kNo,
     kChangedChildren, true, false, false},
    {"TimelineDeleted", Shown::kTimeline, Which::kChild, Rec::kVisible, Selected::kNo, kDeletedNode,
     true, true, false},
    {"TimelineMoved", Shown::kTimeline, Which::kChild, Rec::kVisible, Selected::kNo, kMoved, false,
     false, false},
    {"BrowserMoved", Shown::kBrowser, Which::kChild, Rec::kVisible, Selected::kNo, kMoved, false,
     false, false},
    {"BrowserNode", Shown::kBrowser, Which::kChild, Rec::kVisible, Selected::kNo, kChangedNode,
     true, true, false},
    {"TimelineTime", Shown::kTimeline, Which::kChild, Rec::kVisible, Selected::kNo, kChangedTime,
     true, false, false},
    {"TimelineShape", Shown::kTimeline, Which::kChild, Rec::kVisible, Selected::kNo, kChangedShape,
     false, true, false},
    {"NothingShownChildren", Shown::kNothing, Which::kContainer, Rec::kNone, Selected::kNo,
     kChangedChildren, false, false, false},
    {"NothingShownRoot", Shown::kNothing, Which::kRoot, Rec::kNone, Selected::kNo, kChangedNode,
     false, false, false},
};

class ChangeQuestionsTest : public MapFixture, public ::testing::WithParamInterface<QuestionCase> {
protected:
    // The table is built before the notes exist, so its rows name them by role and this gives the
    // fixture's pointer for that role.
    Node* Pick(Which which) {
        switch (which) {
            case Which::kContainer:
                return container;
            case Which::kChild:
                return child;
            case Which::kGrandchild:
                return grandchild;
            case Which::kOther:
                return other;
            case Which::kRemoved:
                return removed;
            case Which::kRoot:
                return root;
        }
        // No enumerator gets here; the line gives the function a result on the path behind the
        // switch.
        return nullptr;
    }
    // Made in the test body, so it has to be set before Pick is called.
    Node* removed = nullptr;
};

TEST_P(ChangeQuestionsTest, AnswersFromViewTypeRecordAndNote) {
    QuestionCase const& c = GetParam();
    // Made for all cases, though just the kRemoved rows hide it.
    removed = Make("removed", container);
    // The container is shown before the view type is switched. kMap calls no switch method and
    // takes the view as Show leaves it.
    if (c.shown != Shown::kNothing) Show(container);
    if (c.shown == Shown::kOutline) map->BeOutline();
    if (c.shown == Shown::kChart) map->BeChart();
    if (c.shown == Shown::kTreemap) map->BeTreemap();
    if (c.shown == Shown::kBrowser) map->BeAttributeBrowser();
    if (c.shown == Shown::kTimeline) map->BeTimeline();
    Node* note = Pick(c.which);
    // The record is made once the view type is settled. kInside passes true for both flags,
    // kVisible for the first one alone. With kNone nothing is recorded, and the answer has to come
    // from the note's place in the tree.
    if (c.record != Rec::kNone) Record(note, c.record != Rec::kInvisible, c.record == Rec::kInside);
    if (c.selected == Selected::kYes) map->Selector().Select(note);
    // The questions come before the batch that hides the note closes, as in a dispatch.
    StChanges batch(doc.get());
    // The lock is held just for the hiding and is taken again for the questions. The batch stays
    // open meanwhile, so the change has not been sent out yet.
    if (c.which == Which::kRemoved) {
        ModelHold hold(doc->Lock());
        removed->Hide();
    }
    PlxMapChanges& changes = map->Changes();
    // Declared after batch and so destroyed before it: this hold on the lock has ended when the
    // batch closes.
    ModelHold hold(doc->Lock());
    EXPECT_EQ(changes.IsLayoutNeededFor(note, c.facets), c.layout) << "layout";
    EXPECT_EQ(changes.IsUpdateNeededFor(note, c.facets), c.update) << "update";
    EXPECT_EQ(changes.IsTextUpdateNeededFor(note, c.facets), c.text) << "text";
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangeQuestionsTest, ::testing::ValuesIn(kQuestionCases),
                         [](auto const& info) { return std::string(info.param.label); });

class ChangeTest : public MapFixture {};

TEST_F(ChangeTest, NoNoteAsksForUpdateAndTextButNotLayoutWithoutContainer) {
    PlxMapChanges& changes = map->Changes();
    // Without a note the answer for repaint and text is yes, as the change could concern anything
    // shown. No container is shown in this test, so there is nothing to lay out.
    EXPECT_TRUE(changes.IsUpdateNeededFor(nullptr, kChangedNode));
    EXPECT_TRUE(changes.IsTextUpdateNeededFor(nullptr, kChangedNode));
    EXPECT_FALSE(changes.IsLayoutNeededFor(nullptr, kChangedNode));
    EXPECT_EQ(changes.Kind(), "PlxMap");
    EXPECT_EQ(map->Changeable()->Kind(), "PlxMap");
}

TEST_F(ChangeTest, PrefsRefreshTheBackdropOnTheMainQueueFromBothQuestions) {
    Show(container);
    PlxMapChanges& changes = map->Changes();
    {
        ModelHold hold(doc->Lock());
        // The answers are not looked at; what matters is that each of these two questions posts a
        // refresh.
        changes.IsLayoutNeededFor(child, kChangedPrefs);
        changes.IsUpdateNeededFor(child, kChangedPrefs);
    }
    EXPECT_FALSE(Logged(log, "backdrop")) << "posted, not run where asked";
    platform::MainQueue::Get().RunUntilIdle();
    // Two questions give two refreshes: they are not merged into one.
    EXPECT_EQ(std::count(log.begin(), log.end(), "backdrop"), 2);
}

TEST_F(ChangeTest, PostedRefreshDoesNothingOnceTheViewIsClosed) {
    Show(container);
    {
        ModelHold hold(doc->Lock());
        map->Changes().IsUpdateNeededFor(child, kChangedPrefs);
    }
    // The view closes while the refresh is still waiting in the queue.
    map->WillClose();
    // Drops what was logged so far, so that a backdrop line found below can come just from the
    // queue.
    log.clear();
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_FALSE(Logged(log, "backdrop"));
}

// A receiver whose answers the case sets, counting the questions.
class CountingTarget : public TChangeable {
public:
    CountingTarget(bool text, bool update) : text_(text), update_(update) {}
    // The comma operator counts the question first and then gives the answer. For layout that is
    // no each time, while the other two answers come from the constructor.
    bool IsLayoutNeededFor(Node const*, ChangeFacet) override { return ++layoutAsked, false; }
    bool IsUpdateNeededFor(Node const*, ChangeFacet) override { return ++updateAsked, update_; }
    bool IsTextUpdateNeededFor(Node const*, ChangeFacet) override { return ++textAsked, text_; }
    // The refresh methods are empty because the test counts questions, not what follows from them.
    void ItemHasMoved() override {}
    void UpdateGeometry() override {}
    void Redraw() override {}
    void RedrawText() override {}
    void DocumentHasChanged() override {}
    void ItemOrderHasChanged() override {}
    std::string Kind() const override { return "Counting"; }
    void WillDelete(Node const*) override {}

    int layoutAsked = 0;
    int updateAsked = 0;
    int textAsked = 0;

private:
    bool text_;
    bool update_;
};

// text and update are the fixed answers of the receiver; textAsked and updateAsked say how often
// each question is expected over the three changes.
struct DispatchCase {
    char const* label;
    bool text;
    bool update;
    int textAsked;
    int updateAsked;
};

class DispatchTest : public MapFixture, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(DispatchTest, AsksTextUntilTrueUpdateUntilYesLayoutAlways) {
    DispatchCase const& c = GetParam();
    auto target = std::make_shared<CountingTarget>(c.text, c.update);
    ChangeableView view(target);
    HypertextFacade(doc.get()).AddView(&view);
    {
        // The changes collect in the batch and go out when it closes at the end of this block, so
        // the counts are complete before they are read.
        StChanges batch(doc.get());
        ChangeFacade facade(doc.get());
        facade.AddChange(child, kChangedNode);
        facade.AddChange(grandchild, kChangedNode);
        facade.AddChange(other, kChangedNode);
    }
    // view is a local, so the document has to forget it before it goes out of scope.
    HypertextFacade(doc.get()).RemoveView(&view);
    EXPECT_EQ(target->textAsked, c.textAsked);
    EXPECT_EQ(target->updateAsked, c.updateAsked);
    // Three notes changed, and layout is asked for each of them whatever the answers to the other
    // questions were.
    EXPECT_EQ(target->layoutAsked, 3);
}

// In TextYesUpdateNo the first note settles the text question, which is asked once, while update
// gets a no each time and is asked for all three notes. The second case is the reverse.
INSTANTIATE_TEST_SUITE_P(Cases, DispatchTest,
                         ::testing::Values(DispatchCase{"TextYesUpdateNo", true, false, 1, 3},
                                           DispatchCase{"TextNoUpdateYes", false, true, 3, 1}),
                         [](auto const& info) { return std::string(info.param.label); });

TEST_F(ChangeTest, AdapterWithoutTargetAnswersNoAndIgnoresRefreshes) {
    ChangeableView view(nullptr);
    EXPECT_FALSE(view.IsLayoutNeeded(child, kChangedNode));
    EXPECT_FALSE(view.IsUpdateNeeded(child, kChangedNode));
    EXPECT_FALSE(view.IsTextUpdateNeeded(child, kChangedNode));
    EXPECT_EQ(view.Kind(), "");
    // These four calls give nothing to compare; the test is that they return although there is no
    // target to pass them to.
    view.RefreshLayout();
    view.RefreshText();
    view.Update();
    view.WillDelete(child);
}

// A worker hides a note: its records and those below it leave the layout map before the main
// thread walks it, and the view work runs on the main thread.
TEST_F(ChangeTest, WillDeleteOnAWorkerDropsRecordsBelowBeforeTheNextWalk) {
    Show(container);
    // grandchild lies below child and other does not, so deleting child has to take two of the
    // three records and leave the third.
    Record(child, true);
    Record(grandchild, true);
    Record(other, true);
    auto worker = platform::DispatchQueue::CreateSerial("worker");
    // Sync makes the test thread wait, so the layout is read after the worker has finished and
    // given back the lock.
    worker->Sync([&] {
        ModelHold hold(doc->Lock());
        // Deleted notes are hidden by the time the map hears of it on the main thread.
        child->Hide();
        map->Changes().WillDelete(child);
    });
    // The main queue has not run yet, but the records must be gone already: a walk over the layout
    // could come before the posted work does.
    LayoutMap* layout = map->GetLayout();
    EXPECT_FALSE(layout->Has(child));
    EXPECT_FALSE(layout->Has(grandchild));
    EXPECT_TRUE(layout->Has(other));
    // Telling the controller is work on the view, so it may not happen on the worker and shows up
    // after the queue has run.
    EXPECT_FALSE(Logged(log, "controller will delete"));
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_TRUE(Logged(log, "controller will delete"));
    // The deleted note lay below the shown container, so the view stays where it is.
    EXPECT_EQ(map->Parent(), container);
}

TEST_F(ChangeTest, DeletingTheShownContainerMovesTheViewToItsFather) {
    Node* inner = Make("inner", container);
    // The view shows inner, while the note deleted below is the one above it.
    Show(inner);
    Record(Make("leaf", inner), true);
    auto worker = platform::DispatchQueue::CreateSerial("worker");
    worker->Sync([&] {
        ModelHold hold(doc->Lock());
        container->Hide();
        map->Changes().WillDelete(container);
    });
    platform::MainQueue::Get().RunUntilIdle();
    // The view goes to the father of the deleted note, not to that of the shown one: inner's
    // father is container, which is itself being deleted.
    EXPECT_EQ(map->Parent(), root);
    EXPECT_TRUE(Logged(log, "controller will delete"));
}

// A dispatch asks its views holding the model lock; a view going away waits until it is done, so
// the receiver is never deleted while a worker may still be asking it.
TEST_F(ChangeTest, UnregisteringWaitsOutADispatchInProgress) {
    Show(container);
    ChangeableView* receiver = map->Changeable();
    PlxMapChanges* changes = &map->Changes();
    // holding tells the test that the worker has the lock, closing tells the worker that the view
    // is about to go, and dispatchEnded shows after the close whether the worker was done first.
    // They are atomic because two threads use them.
    std::atomic<bool> holding{false};
    std::atomic<bool> closing{false};
    std::atomic<bool> dispatchEnded{false};
    auto worker = platform::DispatchQueue::CreateSerial("agents");
    worker->Async([&] {
        ModelHold hold(doc->Lock());
        holding = true;
        while (!closing) std::this_thread::yield();
        // Still asking: closing must not get past unregistering meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // The check and the question happen under one hold of the lock, so a view that needs the
        // lock to unregister cannot slip in between.
        if (doc->Changes()->HasView(receiver)) changes->IsLayoutNeededFor(child, kMoved);
        // Set while the lock is still held, since hold ends with the block. A close that waited
        // for the lock therefore has to find it true.
        dispatchEnded = true;
    });
    while (!holding) std::this_thread::yield();
    // The worker holds the lock at this point, so the reset that follows has to block until the
    // worker has finished asking.
    closing = true;
    window.reset();
    EXPECT_TRUE(dispatchEnded.load());
    // receiver is used here as an address to look up, not as an object, because the view is gone.
    EXPECT_FALSE(doc->Changes()->HasView(receiver));
    platform::MainQueue::Get().RunUntilIdle();
}

// What the change questions see is reported again when the records or the view type change, not
// on every scroll step: each step activates the view state again to keep its position, and a
// report walks every record.
class ReportTest : public MapFixture {};

TEST_F(ReportTest, AScrollStepLeavesTheReportAndAViewTypeSwitchRenewsIt) {
    Show(container);
    // Sets the view type explicitly, so that the later switch to the outline is a real change.
    map->BeMap();
    LayoutInfo* info = Record(child, true);  // reported
    // Reads the reported copy and not the layout record. at() throws if child was never reported,
    // which fails the test.
    auto visible = [&] { return map->Changes().Current().records.at(child).visible; };
    ASSERT_TRUE(visible());
    info->SetVisible(false);  // not reported
    map->ItemManager().Scrolled();
    // The outdated true is the proof: a new report would have picked up the false set just before
    // the scroll.
    EXPECT_TRUE(visible());
    EXPECT_EQ(map->Changes().Current().viewType, ViewType::kMap);

    map->BeOutline();  // the same view state in another view type
    EXPECT_EQ(map->Changes().Current().viewType, ViewType::kOutline);
    // The switch made a new report, which now carries the false set before the scroll.
    EXPECT_FALSE(visible());
}

}  // namespace
}  // namespace plx

namespace plx {
namespace shownagain {

// A note hidden and shown again before the map hears of the hiding (a new note is made hidden
// and shown by its creation) was not deleted: the controller is not told and the shown container
// stays.
using ShownAgainTest = mapkit::MapFixture;

TEST_F(ShownAgainTest, ANewNoteIsNotDeleted) {
    Show(container);
    Record(child, true);
    platform::UndoManager undo;
    // Goes through the undoable action instead of the fixture's own way to make notes, because it
    // is this creation that hides and shows the note.
    UndoableLAction::UndoFor(
        std::make_unique<NodeCreateAction>("made", container, nullptr, 1.0, 1.0, PlxActorRef()),
        &undo, "Create note");
    // Anything the creation posted runs here, when the note is already shown again, and it must
    // not be taken for a deletion.
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_FALSE(std::any_of(log.begin(), log.end(), [](std::string const& line) {
        return line == "controller will delete";
    }));
    EXPECT_EQ(map->Parent(), container);
    // The record of the creation is dropped while the fixture's document and map still exist.
    undo.RemoveAllActions();
}

}  // namespace shownagain
}  // namespace plx
