/*
 * Checks the map view as the hub between a document, a view state and the parts it hands its work
 * to, such as the controller, item manager, link animator, valet and selector. Many tests put a
 * recording part in place of the real one and compare the lines it writes into the shared log, so
 * the order of calls is tested along with the calls. The log is often cleared after the arranging,
 * so that it holds just the step under test. Work that is posted or timed runs when a test drains
 * the main queue or advances its clock. Parameterized suites repeat one check over the view types,
 * the ways a map ends and the ways it comes to have no view state.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <limits>

#include <optional>

#include "MapTestKit.h"
#include "drawing/links/LinkInfo.h"
#include "mapview/ChangeableView.h"
#include "mapview/LinkAnimator.h"
#include "mapview/PlxMapGeometry.h"
#include "mapview/PlxMapHighlighter.h"
#include "mapview/PlxMapItemManager.h"
#include "mapview/PlxMapLayout.h"
#include "mapview/PlxMapScale.h"
#include "mapview/PlxMapSelector.h"
#include "model/Change.h"
#include "model/Hypertext.h"
#include "model/NodeFacade.h"
#include "model/NodeLook.h"
#include "model/StChanges.h"
#include "platform/core/Clock.h"
#include "platform/core/Pasteboard.h"
#include "platform/qt/PasteboardMirror.h"
#include "support/PlxMapTestApi.h"

namespace plx {
namespace {

using mapkit::Log;
using mapkit::Logged;
using mapkit::MapFixture;

class PlxMapTest : public MapFixture {};

// --- Responder chain ---

class PlainResponder : public platform::Responder {};

TEST_F(PlxMapTest, ControllerSitsRightAfterTheViewAndLeavesTheChainAsItWas) {
    PlainResponder after;
    // Takes the fixture's controller out first, so that the chain starts as map, then after.
    map->SetViewController(nullptr);
    // The qualified call sets the plain link of the map itself. The map's own SetNextResponder
    // would put the responder behind the controller when there is one.
    map->Responder::SetNextResponder(&after);

    mapkit::RecordingController first(log);
    map->SetViewController(&first);
    EXPECT_EQ(map->NextResponder(), &first);
    EXPECT_EQ(first.NextResponder(), &after);

    // Inserting the same controller a second time would make it its own successor and turn the
    // chain into a loop.
    map->SetViewController(&first);
    EXPECT_EQ(map->NextResponder(), &first) << "the same controller twice changes nothing";
    EXPECT_EQ(first.NextResponder(), &after);

    mapkit::RecordingController second(log);
    map->SetViewController(&second);
    EXPECT_EQ(map->NextResponder(), &second);
    EXPECT_EQ(second.NextResponder(), &after);
    // The replaced controller must drop its link, or it would still lead into a chain it no longer
    // belongs to.
    EXPECT_EQ(first.NextResponder(), nullptr);

    // Removing the controller closes the gap: what followed it follows the map again.
    map->SetViewController(nullptr);
    EXPECT_EQ(map->NextResponder(), &after);
    EXPECT_EQ(map->ViewController(), nullptr);
}

TEST_F(PlxMapTest, NextResponderGoesAfterTheController) {
    PlainResponder after;
    // The map passes the new successor on to its controller, so the controller keeps its place
    // directly behind the view. Once it is gone, the same call sets the map's own link.
    map->SetNextResponder(&after);
    EXPECT_EQ(map->NextResponder(), controller.get());
    EXPECT_EQ(controller->NextResponder(), &after);

    map->SetViewController(nullptr);
    PlainResponder later;
    map->SetNextResponder(&later);
    EXPECT_EQ(map->NextResponder(), &later);
}

TEST_F(PlxMapTest, AControllerThatGoesReadsAsNone) {
    auto passing = std::make_unique<mapkit::RecordingController>(log);
    map->SetViewController(passing.get());
    // The controller goes without being detached first. The map must read it as none, and the pass
    // below has to get through without it.
    passing.reset();
    EXPECT_EQ(map->ViewController(), nullptr);
    map->MapLayout().UpdateGeometry();
}

// --- Closing and destruction ---

TEST_F(PlxMapTest, WillCloseRunsItsStepsInOrderOnce) {
    Show(container);
    // The recorders replace the parts after the container is shown, so they write down the closing
    // and not the setup.
    test::PlxMapTestApi(*map).SetItemManager(
        std::make_unique<mapkit::RecordingItemManager>(map, log));
    test::PlxMapTestApi(*map).SetLinkAnimator(std::make_unique<mapkit::RecordingLinkAnimator>(log));
    Record(child, true);
    Change& change = *doc->Changes();
    // Kept from before the closing, because Changeable() answers null afterwards and the change
    // list still has to be asked about this receiver.
    ChangeableView* receiver = map->Changeable();
    ASSERT_TRUE(change.HasView(receiver));
    log.clear();

    map->WillClose();
    // The parts are closed, not destroyed: they go with the view.
    Log const expected{"recycle child",
                       "text will close",
                       "item manager closed",
                       "view state changed to none",
                       "link animator will close"};
    // The order is part of the check: the note's view is recycled before the item manager closes,
    // and the link animator closes after the view state has gone.
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(change.HasView(receiver));
    EXPECT_EQ(map->Changeable(), nullptr);
    EXPECT_TRUE(map->Closing());
    EXPECT_EQ(map->ViewController(), nullptr);
    EXPECT_EQ(map->GetLayout()->GetCount(), 0);

    log.clear();
    // Closing twice must not run the steps again, and each pass or reset asked for afterwards has
    // to return without writing a line.
    map->WillClose();
    map->MapLayout().UpdateGeometry();
    map->ResetLayout();
    map->DoLayout();
    EXPECT_TRUE(log.empty()) << "after closing, passes and resets do nothing";
}

TEST_F(PlxMapTest, ResetAfterClosingLeavesRecordsAlone) {
    Show(container);
    map->WillClose();
    // A closed map still makes a record when told to. Closing had emptied the layout, so finding
    // this record afterwards shows that the reset left it alone.
    map->InfoFor(child, CanCreate::kYes);
    map->ResetLayout();
    EXPECT_TRUE(map->GetLayout()->Has(child));
}

TEST_F(PlxMapTest, DestructionReleasesInOrderAndUnregistersBeforeTheReceiverGoes) {
    Show(container);
    test::PlxMapTestApi(*map).SetItemManager(
        std::make_unique<mapkit::RecordingItemManager>(map, log));
    test::PlxMapTestApi(*map).SetValet(std::make_unique<mapkit::RecordingValet>(map, log));
    test::PlxMapTestApi(*map).SetSelector(std::make_unique<mapkit::RecordingSelector>(map, log));
    test::PlxMapTestApi(*map).SetLinkAnimator(std::make_unique<mapkit::RecordingLinkAnimator>(log));
    Change& change = *doc->Changes();
    // Taken while the map lives, since the map cannot be asked for it after the window is gone.
    ChangeableView* receiver = map->Changeable();
    log.clear();

    // The window owns the map, so this runs the map's destructor without a WillClose before it.
    // The parts go in the order listed, which differs from the order they were set in above.
    window.reset();
    Log const expected{"text will close", "item manager gone", "link animator gone", "valet gone",
                       "selector gone"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(change.HasView(receiver));
    // The receiver itself goes on the main queue, after the view.
    platform::MainQueue::Get().RunUntilIdle();
}

// A map closed, or destroyed, while a step of the link animation is armed, a note is
// highlighted as a drop target, a layout pass is left due and a change's notice is on its way:
// none of that work runs afterwards, nothing is read of the parts once they are gone (the
// address sanitizer would say), and a closed map's parts take no new work.
enum class Ending { kClosedThenDrained, kClosedThenDestroyed, kDestroyedUnclosed };

struct PendingCase {
    char const* label;
    Ending ending;
};

// Lets a failing case print its label, where GoogleTest would otherwise print the raw bytes of the
// struct.
std::ostream& operator<<(std::ostream& out, PendingCase const& c) { return out << c.label; }

class ClosedWithWorkPending : public PlxMapTest,
                              public ::testing::WithParamInterface<PendingCase> {};

// Arms each kind of pending work, ends the map in one of three ways, then lets time and the queue
// run on. A layout line in the log afterwards means that some of the work outlived the map's
// closing.
TEST_P(ClosedWithWorkPending, NoneOfItRunsAfterwards) {
    platform::TestClock clock;
    Show(container);
    Record(child, true);
    // The cast to a reference throws if the map does not hold the real animator. The reference is
    // good only while the map lives, so it is not used once the window has been reset.
    auto& links = dynamic_cast<LinkAnimator&>(map->LinkAnimator());
    map->LinkAnimator().SetNeedsLayout();
    ASSERT_TRUE(links.StepArmed());
    map->Highlighter().Highlight(child, 16);
    ASSERT_EQ(map->Highlighter().GetNode(), child);
    // The stamp is static and so shared between maps. Clearing it keeps an earlier test's pass
    // from holding back the first call below, so that the second is the one that waits.
    PlxMap::ForgetGeometryStamp();
    map->UpdateGeometryWhenPractical();
    map->UpdateGeometryWhenPractical();  // within the interval: a pass is left due
    {
        // The inner scope ends the batch at its brace, which sends the change on its way before
        // the map is closed or destroyed.
        StChanges batch(doc.get());
        NodeFacade(child).SetDouble("Xpos", 9);
    }
    log.clear();

    // The endings combine two steps: closed_then_drained only closes, closed_then_destroyed closes
    // and then resets the window, destroyed_unclosed only resets it.
    bool const destroyed = GetParam().ending != Ending::kClosedThenDrained;
    if (GetParam().ending != Ending::kDestroyedUnclosed) map->WillClose();
    if (!destroyed) {
        EXPECT_FALSE(links.StepArmed());
        EXPECT_EQ(map->Highlighter().GetNode(), nullptr);
    }
    if (destroyed) window.reset();
    // Moves past the moment at which the armed step and the due pass would run, and the next line
    // drains whatever was posted.
    clock.Advance(std::chrono::seconds(1));
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_FALSE(mapkit::Logged(log, "layout container")) << "no pass after the view closed";
    // Cleared again so that the stamp left by this test does not hold back a pass in the next one.
    PlxMap::ForgetGeometryStamp();
    // From here on map and links are read, and both are gone if the window was reset.
    if (destroyed) return;

    // The view is closed but still there. Highlighting, asking for link layout and managing views
    // must each leave the parts as closing left them.
    map->Highlighter().Highlight(child, 16);
    map->LinkAnimator().SetNeedsLayout();
    map->ManageViews(SRect(0, 0, 400, 300));
    EXPECT_EQ(map->Highlighter().GetNode(), nullptr);
    EXPECT_FALSE(links.StepArmed());
    EXPECT_EQ(map->ItemManager().InstalledCount(), 0u);
    EXPECT_TRUE(map->ItemManager().Closed());
}

INSTANTIATE_TEST_SUITE_P(Endings, ClosedWithWorkPending,
                         ::testing::Values(PendingCase{"closed_then_drained",
                                                       Ending::kClosedThenDrained},
                                           PendingCase{"closed_then_destroyed",
                                                       Ending::kClosedThenDestroyed},
                                           PendingCase{"destroyed_unclosed",
                                                       Ending::kDestroyedUnclosed}),
                         [](auto const& info) { return std::string(info.param.label); });

TEST_F(PlxMapTest, RegisteringTwiceKeepsOneRegistration) {
    map->SetDocument(doc.get());
    map->SetDocument(doc.get());
    // Setting the same document again must not add a second entry, or each change would reach the
    // map twice.
    EXPECT_EQ(doc->Changes()->Views().size(), 1u);
}

// Departs from registering only: a view that leaves a document for another, or for none, leaves
// its list too, so no document keeps the receiver after the view has gone.
TEST_F(PlxMapTest, ChangingTheDocumentLeavesTheOldOnesList) {
    // One receiver serves the view throughout: it moves from the first document's list to the
    // second's, and then out of both.
    ChangeableView* receiver = map->Changeable();
    Hypertext second;
    map->SetDocument(&second);
    EXPECT_FALSE(doc->Changes()->HasView(receiver));
    EXPECT_TRUE(second.Changes()->HasView(receiver));
    map->SetDocument(nullptr);
    EXPECT_FALSE(second.Changes()->HasView(receiver));
    // The second document is a local and would go before the fixture's window does. The map is
    // therefore destroyed first, and the document is stopped here because the fixture does not
    // know of it.
    window.reset();
    second.StopWork();
}

// --- View types ---

struct SwitchCase {
    char const* label;
    // A pointer to the switching method, so that one test body can run every view type.
    void (PlxMap::*be)();
    ViewType type;
    // The margin once the layout policy has been applied, which takes a shown container with a
    // valid document.
    double margin;
    bool browserShown;
};

std::ostream& operator<<(std::ostream& out, SwitchCase const& c) { return out << c.label; }

SwitchCase const kSwitchCases[] = {
    {"Map", &PlxMap::BeMap, ViewType::kMap, 128, false},
    {"Outline", &PlxMap::BeOutline, ViewType::kOutline, 0, false},
    {"Chart", &PlxMap::BeChart, ViewType::kChart, 0, false},
    {"AttributeBrowser", &PlxMap::BeAttributeBrowser, ViewType::kAttributeBrowser, 0, true},
    {"Timeline", &PlxMap::BeTimeline, ViewType::kTimeline, 32, false},
    {"Treemap", &PlxMap::BeTreemap, ViewType::kTreemap, 0, false},
};

class ViewTypeTest : public MapFixture, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ViewTypeTest, SwitchSetsTypeMarginAndBrowser) {
    SwitchCase const& c = GetParam();
    Show(container);
    (map->*c.be)();
    EXPECT_EQ(map->GetViewType(), c.type);
    EXPECT_EQ(map->Margin(), c.margin) << "the layout policy's margin after UpdatePolicies";
    EXPECT_TRUE(Logged(log, c.browserShown ? "browser shown" : "browser hidden"));
    // Both lines are looked for, so a switch that shows the browser and hides it again fails too.
    EXPECT_FALSE(Logged(log, c.browserShown ? "browser hidden" : "browser shown"));
    // The cast confirms that the policy in place after the switch is still one of the kit's
    // recording policies.
    auto* policy = dynamic_cast<mapkit::RecordingLayoutPolicy*>(map->GetLayoutPolicy());
    ASSERT_NE(policy, nullptr);
}

TEST_P(ViewTypeTest, WithoutAValidDocumentUpdatePoliciesChangesNothing) {
    SwitchCase const& c = GetParam();
    // A value chosen to be recognized: if the switch applied the policies after all, the scale
    // would not be expected to stay at 40.
    map->Scale().SetScale(40);
    (map->*c.be)();
    EXPECT_EQ(map->GetViewType(), c.type);
    // The timeline shows the difference: with a shown container its margin is 32, which comes from
    // the layout policy, while here the switch alone leaves it at 0. The map's 128 is set by the
    // switch itself.
    EXPECT_EQ(map->Margin(), c.type == ViewType::kMap ? 128.0 : 0.0) << "the switch's own margin";
    EXPECT_EQ(map->MapScale(), 40);
}

// A shown container whose document is closing: the policies stay as they were.
TEST_P(ViewTypeTest, WithAClosingDocumentUpdatePoliciesChangesNothing) {
    SwitchCase const& c = GetParam();
    Show(container);
    map->Scale().SetScale(40);
    // The container stays shown, so the state of the document alone is what has to stop the
    // update.
    doc->StopWork();
    (map->*c.be)();
    EXPECT_EQ(map->GetViewType(), c.type);
    EXPECT_EQ(map->Margin(), c.type == ViewType::kMap ? 128.0 : 0.0) << "the switch's own margin";
    EXPECT_EQ(map->MapScale(), 40);
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewTypeTest, ::testing::ValuesIn(kSwitchCases),
                         [](auto const& info) { return std::string(info.param.label); });

// --- A map that shows no view state ---

// How the map came to show none: made without services (so without a state maker), closed, or
// handed none.
enum class NoState { kMadeWithoutServices, kClosed, kHandedNone };

// PrintToStringParamName builds the test names from this output, so the words must hold nothing
// but letters, digits and underscores.
std::ostream& operator<<(std::ostream& out, NoState how) {
    switch (how) {
        case NoState::kMadeWithoutServices:
            return out << "MadeWithoutServices";
        case NoState::kClosed:
            return out << "Closed";
        case NoState::kHandedNone:
            return out << "HandedNone";
    }
    return out;
}

class WithoutViewStateTest : public MapFixture, public ::testing::WithParamInterface<NoState> {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        switch (GetParam()) {
            case NoState::kMadeWithoutServices:
                // The fixture's map pointer moves to the new map. The window is its parent and so
                // owns it, and the controller and document have to be attached by hand.
                map = new mapkit::TestMap(QRectF(0, 0, 400, 300), window.get());
                map->SetViewController(controller.get());
                map->SetDocument(doc.get());
                break;
            case NoState::kClosed:
                map->WillClose();
                break;
            case NoState::kHandedNone:
                map->SetViewState(nullptr);
                break;
        }
        // Closing or handing over no state writes a "view state changed" line of its own, which
        // the last check of the test must not find.
        log.clear();
    }
};

// Whatever the map is asked to keep in a state goes nowhere, and it reads back what no state
// answers.
TEST_P(WithoutViewStateTest, WritesGoNowhereAndReadsAnswerNone) {
    // The calls run one after another without checks between them: each has to get through without
    // a state to write to.
    map->SetParent(container);
    map->WillSetParent(container);
    map->BeOutline();
    map->BeTreemap();
    map->WillSetTextTabPane(2);
    map->Scale().SetScale(64);
    map->SetSelection(NodeVector(child));
    map->RecordScrollPosition();
    map->RestoreScrollPosition();
    map->SetLayoutAfterResizing(true);
    map->SplitViewDidResizeSubviews();
    map->UpdateColumnLayout();

    EXPECT_EQ(map->ViewState(), nullptr);
    EXPECT_EQ(map->SharedViewState(), nullptr);
    EXPECT_EQ(map->GetViewType(), ViewType::kNone);
    EXPECT_EQ(map->Parent(), nullptr);
    EXPECT_EQ(map->GetHypertext(), nullptr);
    EXPECT_EQ(map->GetDrawingPolicy(), nullptr);
    EXPECT_EQ(map->GetLayoutPolicy(), nullptr);
    EXPECT_EQ(map->ColumnCount(), 0);
    EXPECT_FALSE(map->IsExpanded(child));
    // A record can still be made without a view state; it is the font that has nowhere to come
    // from.
    EXPECT_EQ(map->GetFont(map->InfoFor(child, CanCreate::kYes)), nullptr);
    // State() gives an object to read from even where ViewState() is null, so callers need no null
    // check. Its answers are the empty defaults.
    IViewState const& state = map->State();
    EXPECT_EQ(state.Parent(), nullptr);
    EXPECT_EQ(state.TextTab(), 0);
    EXPECT_EQ(state.ScrollPos(), SPoint());
    EXPECT_TRUE(state.Selection().empty());
    EXPECT_FALSE(Logged(log, "view state changed")) << "the controller hears of no state";
}

INSTANTIATE_TEST_SUITE_P(Ways, WithoutViewStateTest,
                         ::testing::Values(NoState::kMadeWithoutServices, NoState::kClosed,
                                           NoState::kHandedNone),
                         ::testing::PrintToStringParamName());

TEST_F(PlxMapTest, LeavingTheMapRecordsItsScrollInTheContainerAndReturningDoesNot) {
    Show(container);
    map->Geometry().SetOffset(SPoint(128, 128));
    // The user scrolls away from the place the container was shown at.
    map->ScrollPoint(SPoint(192, 160));
    // The visible rectangle is set by hand to where the scroll went: 400 by 300 with its corner at
    // 192, 160.
    map->port = SRect(192, 160, 592, 460);
    map->BeOutline();
    NodeFacade facade(container);
    EXPECT_EQ(facade.GetDouble("MapScrollX"), 4.0);  // (192 - 64) / 32
    EXPECT_EQ(facade.GetDouble("MapScrollY"), 3.0);  // (160 - 64) / 32
    EXPECT_EQ(map->ViewState()->ScrollPos(), SPoint()) << "the map keeps none in the view state";

    // A different place from the one recorded. If the switch back to the map recorded too,
    // MapScrollX would no longer be 4.
    map->port = SRect(10, 20, 410, 320);
    map->BeMap();
    EXPECT_EQ(facade.GetDouble("MapScrollX"), 4.0);
    EXPECT_EQ(map->ViewState()->ScrollPos(), SPoint()) << "switching to the map records nothing";

    map->BeTimeline();
    // Set after the switch to the timeline, so 50, 60 can only be recorded by leaving the
    // timeline. Outside the map the position goes into the view state as it is, without the
    // conversion to map units.
    map->port = SRect(50, 60, 450, 360);
    map->BeChart();
    EXPECT_EQ(map->ViewState()->ScrollPos(), SPoint(50, 60));
}

TEST_F(PlxMapTest, SetViewStateKeepsTheScrollPositionWhateverTheControllerDoes) {
    auto state = std::make_shared<ViewState>(policies);
    state->SetScrollPos(SPoint(5, 6));
    // Makes the controller scroll while it is being told of the new state. The position that came
    // with the state, 5, 6, has to survive that.
    controller->moveScrollOnChange = true;
    map->SetViewState(state);
    EXPECT_TRUE(Logged(log, "view state changed"));
    EXPECT_EQ(state->ScrollPos(), SPoint(5, 6));
    EXPECT_EQ(map->ViewState(), state.get());
}

TEST_F(PlxMapTest, AColumnStringIsTakenOnceAndTheToggleInvertsTheSetting) {
    auto state = std::make_shared<ViewState>();
    map->SetViewState(state);
    log.clear();
    // The string is kept as given, both in the state and in its settings, and the controller is
    // told once it is in place.
    map->Commands().SetColumnString("_(200);Checked(100)");
    EXPECT_EQ(state->ColumnString(), "_(200);Checked(100)");
    EXPECT_EQ(state->Settings().columnString, "_(200);Checked(100)");
    EXPECT_TRUE(Logged(log, "view state changed"));
    // The same string again is no change: nothing is announced.
    log.clear();
    map->Commands().SetColumnString("_(200);Checked(100)");
    EXPECT_FALSE(Logged(log, "view state changed"));

    // Columns start out off in a fresh state, so the first toggle shows them and the second hides
    // them again.
    map->Commands().ToggleUseColumns();
    EXPECT_TRUE(state->ShowColumns());
    EXPECT_TRUE(Logged(log, "view state changed"));
    map->Commands().ToggleUseColumns();
    EXPECT_FALSE(state->ShowColumns());
}

TEST_F(PlxMapTest, ToolbarSelectsTheViewTypeOnTheFirstViewsItem) {
    Show(container);
    mapkit::RecordingToolbarItem print("Print", log);
    mapkit::RecordingToolbarItem views("Views", log);
    mapkit::RecordingToolbarItem second("Views", log);
    // Print has another name and is passed over, and the second Views item gets nothing because
    // the search ends at the first match.
    controller->toolbar = {&print, &views, &second};
    map->BeTimeline();
    log.clear();
    map->UpdateToolbar();
    // The whole log is compared, so a segment set on either of the other items would fail here.
    // The timeline is segment 4.
    EXPECT_EQ(log, Log{"Views segment 4"});

    // A toolbar without a Views item is allowed, and then nothing is set.
    controller->toolbar = {&print};
    log.clear();
    map->UpdateToolbar();
    EXPECT_TRUE(log.empty());
}

TEST_F(PlxMapTest, FirstResponderChangesShowTheBackdropWithAndWithoutFocus) {
    Show(container);
    map->BecomeFirstResponder();
    map->ResignFirstResponder();
    // The whole log is compared: each change of focus may write its one backdrop line and nothing
    // else.
    EXPECT_EQ(log, (Log{"backdrop active", "backdrop inactive"}));
}

// The drag and paste types in order, with the MIME names Qt offers them under; each is registered
// for drags.
TEST_F(PlxMapTest, AcceptsTheTwelveTypesInOrder) {
    struct Row {
        char const* name;
        char const* mime;
    };
    Row const expected[12] = {
        {platform::PasteboardItem::kRtfType, "text/rtf"},
        {platform::PasteboardItem::kStringType, "text/plain"},
        {"public.vcard", "text/vcard"},
        {"public.image", "application/x-qt-image"},
        {"NSFilesPromisePboardType", "application/x-plenthorn-files-promise"},
        {"com.apple.pasteboard.promised-file-content-type",
         "com.apple.pasteboard.promised-file-content-type"},
        {"public.file-url", "text/uri-list"},
        {"public.url", "text/x-moz-url"},
        {"public.url-name", "text/x-moz-url-desc"},
        {"com.morlenby.plenthorn.metadata", "com.morlenby.plenthorn.metadata"},
        {"com.delicious-monster.library3.attribute-dictionary",
         "com.delicious-monster.library3.attribute-dictionary"},
        {"com.apple.iCal.pasteboard.event", "com.apple.iCal.pasteboard.event"},
    };
    auto const& types = PlxMap::PasteboardTypes();
    // The loop takes its length from the map's table, so the list above needs a row for each entry
    // in it.
    for (std::size_t i = 0; i < types.size(); ++i) {
        // Makes a failure name the position in the list, counted from 1.
        SCOPED_TRACE(i + 1);
        EXPECT_STREQ(types[i].name, expected[i].name);
        EXPECT_STREQ(types[i].mime, expected[i].mime);
        EXPECT_TRUE(map->RegisteredDraggedTypes().contains(QString::fromUtf8(types[i].mime)));
    }
    // And every MIME type the pasteboard's table reads, once.
    for (QString const& mime : platform::PasteboardMirror::MimeTypes())
        EXPECT_EQ(map->RegisteredDraggedTypes().count(mime), 1) << mime.toStdString();
}

TEST_F(PlxMapTest, ManageViewsSkipsEmptyRectangleTreemapAndWhenTold) {
    Show(container);
    test::PlxMapTestApi(*map).SetItemManager(
        std::make_unique<mapkit::RecordingItemManager>(map, log));
    map->ManageViews(SRect());
    map->SetDontManageViews(true);
    map->ManageViews(SRect(0, 0, 10, 10));
    map->SetDontManageViews(false);
    map->BeTreemap();
    log.clear();
    map->ManageViews(SRect(0, 0, 10, 10));
    EXPECT_FALSE(Logged(log, "manage views container"));
    // The same rectangle reaches the item manager once the view is a map again, so it was the
    // treemap that held it back.
    map->BeMap();
    map->ManageViews(SRect(0, 0, 10, 10));
    EXPECT_TRUE(Logged(log, "manage views container"));
}

// A selector that writes down range selections.
class RangeRecordingSelector : public PlxMapSelector {
public:
    RangeRecordingSelector(PlxMap* map, Log& log) : PlxMapSelector(*map), log_(log) {}
    // Writes the call down and does not pass it to the base class, so nothing is selected.
    void RangeSelect(LayoutInfo* info) override { log_.push_back("range to " + info->Name()); }

private:
    Log& log_;
};

TEST_F(PlxMapTest, RangeSelectGoesToTheSelectorAndParentLookIsTheShownContainers) {
    Show(container);
    test::PlxMapTestApi(*map).SetSelector(std::make_unique<RangeRecordingSelector>(map, log));
    map->Selector().RangeSelect(Record(child, true));
    EXPECT_EQ(log, Log{"range to child"});
    EXPECT_EQ(map->ParentLook().Name(), "container");
}

// Writes down item redraws, with the selection they saw.
class RedrawRecordingValet : public PlxMapValet {
public:
    RedrawRecordingValet(PlxMap* map, Log& log) : PlxMapValet(*map), map_(map), log_(log) {}
    // Reads the selection at the moment of the redraw, which tells a redraw made before the
    // selection changed from one made after it. The base class is not called, so no item is
    // redrawn.
    void RedrawItems() override {
        log_.push_back("redraw items, selected " + mapkit::Name(map_->Selector().SelectedNote()));
    }

private:
    PlxMap* map_;
    Log& log_;
};

TEST_F(PlxMapTest, SelectRedrawsTheItemsAfterSelectingEvenTheSameNote) {
    Show(container);
    test::PlxMapTestApi(*map).SetValet(std::make_unique<RedrawRecordingValet>(map, log));
    // The document's selection changes also lay the view out again (which redraws too): what
    // counts is that the last redraw after each select saw its selection.
    auto lastRedraw = [&] {
        // Stays "none" if no redraw was written, which matches none of the expected lines.
        // Clearing the log on the way out lets each select be judged by its own redraws.
        std::string last = "none";
        for (std::string const& line : log)
            if (line.rfind("redraw items", 0) == 0) last = line;
        log.clear();
        return last;
    };
    map->Selector().Select(child);
    EXPECT_EQ(lastRedraw(), "redraw items, selected child");
    // The selection does not change this time, yet the items still have to be redrawn.
    map->Selector().Select(child);
    EXPECT_EQ(lastRedraw(), "redraw items, selected child") << "the same note again";
    map->Selector().Select(nullptr);
    EXPECT_EQ(lastRedraw(), "redraw items, selected none");
}

// Writes down starts and stops of the link animation.
class AnimationRecordingAnimator : public ILinkAnimator {
public:
    explicit AnimationRecordingAnimator(Log& log) : log_(log) {}
    // Both overrides leave the map alone and write a line, so the log shows what runs between the
    // stop and the start.
    void Start(PlxMap&) override { log_.push_back("links start"); }
    void Stop(PlxMap&) override { log_.push_back("links stop"); }

private:
    Log& log_;
};

TEST_F(PlxMapTest, TextAndLayoutRunBetweenStoppingAndStartingTheLinks) {
    Show(container);
    test::PlxMapTestApi(*map).SetLinkAnimator(std::make_unique<AnimationRecordingAnimator>(log));
    map->UpdateTextAndLayout();
    // The links stop before the text is updated and start again after the layout has reported that
    // it is done, so no animation step falls into the pass. The container is prepared, laid out
    // and finished between the will and did notices.
    Log const expected{"links stop",        "text pane 0",      "will update layout",
                       "prepare container", "layout container", "finish container",
                       "did update layout", "links start"};
    EXPECT_EQ(log, expected);
}

struct ImmediateCase {
    char const* label;
    bool dontAnimateBefore;
};

class ImmediateLayoutTest : public MapFixture,
                            public ::testing::WithParamInterface<ImmediateCase> {};

// The pass runs without animation, and the policy's own setting comes back after it.
TEST_P(ImmediateLayoutTest, PassesWithoutAnimationAndPutsTheSettingBack) {
    Show(container);
    auto* policy = dynamic_cast<mapkit::RecordingLayoutPolicy*>(map->GetLayoutPolicy());
    ASSERT_NE(policy, nullptr);
    policy->DontAnimate(GetParam().dontAnimateBefore);
    // Empty until the layout runs, so a pass that never reached the policy fails the check below
    // and cannot be taken for one that ran with a setting.
    std::optional<bool> during;
    policy->duringLayout = [&] { during = policy->DontAnimate(); };
    map->UpdateTextAndLayoutImmediately();
    EXPECT_EQ(during, std::optional<bool>(true));
    // The case that starts at true matters here: code that simply turned animation back on after
    // the pass would suit the other case and fail this one.
    EXPECT_EQ(policy->DontAnimate(), GetParam().dontAnimateBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImmediateLayoutTest,
                         ::testing::Values(ImmediateCase{"Animating", false},
                                           ImmediateCase{"NotAnimating", true}),
                         [](auto const& info) { return std::string(info.param.label); });

TEST_F(PlxMapTest, DeletedSkipsNotesWithTheNullRecord) {
    Show(container);
    test::PlxMapTestApi(*map).SetItemManager(
        std::make_unique<mapkit::RecordingItemManager>(map, log));
    // Child gets a record and grandchild gets none. Deleting both must recycle child alone, since
    // the null record is shared by every note that has none and stands for no view.
    Record(child, true);
    log.clear();
    map->Deleted(NodeVector{child, grandchild});
    EXPECT_EQ(log, Log{"recycle child"});
}

TEST_F(PlxMapTest, InfoForAnswersTheNullRecordUnlessAskedToCreate) {
    EXPECT_EQ(map->InfoFor(child), LayoutInfo::NullObject());
    EXPECT_EQ(map->InfoFor(child, CanCreate::kNo), LayoutInfo::NullObject());
    // Asking to create makes the record once, and a plain lookup afterwards answers the same
    // object.
    LayoutInfo* made = map->InfoFor(child, CanCreate::kYes);
    EXPECT_NE(made, LayoutInfo::NullObject());
    EXPECT_EQ(map->InfoFor(child), made);
    // No note means no record, even when asked to create one.
    EXPECT_EQ(map->InfoFor(nullptr, CanCreate::kYes), LayoutInfo::NullObject());
}

// Inside a scroll area the visible rectangle is the area's viewport in the view's coordinates,
// and scrolling to a point makes it the rectangle's top-left corner.
TEST_F(PlxMapTest, PortRectIsTheScrollAreasVisiblePart) {
    QScrollArea area;
    // The map is made without a parent because setWidget gives it to the area, which then owns it.
    // At 2000 by 1500 in an area of 300 by 200 it has ample room to scroll to 100, 50 without
    // being stopped at an end.
    auto* scrolled =
        new PlxMap(QRectF(0, 0, 2000, 1500), nullptr, test::ViewStateServices(policies));
    area.setWidget(scrolled);
    // Not shown: showing a window starts Qt's own pooled threads, which the thread checks
    // cannot see into.
    area.resize(300, 200);
    // No event loop runs in the test, so the events Qt has posted are delivered by hand before the
    // viewport is measured.
    QCoreApplication::sendPostedEvents();
    SRect const port = scrolled->PortRect();
    EXPECT_EQ(port.Left(), 0);
    EXPECT_EQ(port.Top(), 0);
    EXPECT_GT(port.Width(), 0);
    scrolled->ScrollPoint(SPoint(100, 50));
    EXPECT_EQ(scrolled->ScrollPos(), SPoint(100, 50));
    // Scrolling moves the visible rectangle and leaves its size alone.
    EXPECT_EQ(scrolled->PortRect().Width(), port.Width());
}

// A document's stored scroll position reaches the scroll bars saturated: far beyond either end it
// scrolls to that end; a value that is not finite counts as 0, the start.
struct StoredScrollCase {
    char const* label;
    double stored;
    bool atEnd;
};

class StoredScrollTest : public MapFixture,
                         public ::testing::WithParamInterface<StoredScrollCase> {};

TEST_P(StoredScrollTest, ScrollsWithinTheAreaWhateverTheDocumentStored) {
    StoredScrollCase const& c = GetParam();
    // A local, so the area and the map in it are gone before the fixture takes the document down.
    QScrollArea area;
    auto* scrolled =
        new PlxMap(QRectF(0, 0, 2000, 1500), nullptr, test::ViewStateServices(policies));
    area.setWidget(scrolled);
    area.resize(300, 200);
    QCoreApplication::sendPostedEvents();
    scrolled->SetDocument(doc.get());
    NodeFacade facade(container);
    // Stored before SetParent, because showing the container is what reads the position and
    // scrolls to it.
    facade.SetDouble("MapScrollX", c.stored);
    facade.SetDouble("MapScrollY", c.stored);
    scrolled->SetParent(container);
    QScrollBar* bars[] = {area.horizontalScrollBar(), area.verticalScrollBar()};
    // The end is read from the bar, since it depends on how much of the area its frame and bars
    // take up.
    for (QScrollBar* bar : bars) EXPECT_EQ(bar->value(), c.atEnd ? bar->maximum() : 0);
}

// 1e300 lies far outside what an int can hold, and converting it unchecked would be undefined in
// C++, so it has to be limited first. Infinity is not finite and goes to the start, although the
// huge finite value goes to the end.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredScrollTest,
    ::testing::Values(StoredScrollCase{"Huge", 1e300, true},
                      StoredScrollCase{"HugeNegative", -1e300, false},
                      StoredScrollCase{"Infinite", std::numeric_limits<double>::infinity(), false},
                      StoredScrollCase{"NaN", std::numeric_limits<double>::quiet_NaN(), false}),
    [](auto const& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace plx
