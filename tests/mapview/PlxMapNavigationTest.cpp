/*
 * Checks how the map view passes requests on and how it moves between containers. Commands go to
 * the view controller, layout requests to the view state's policy and link requests to the link
 * animator, so the tests put recorders in those places and compare what they heard. Link tests
 * follow a URL or a destination note through to the opener or to the selection. Drag tests count
 * the document's suspensions, which must be back at their starting number however the drag ends.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QMenu>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MapTestKit.h"
#include "document/DocumentInspector.h"
#include "document/PlxDocument.h"
#include "document/Prefs.h"
#include "drawing/links/LinkTestKit.h"
#include "mapview/ILinkAnimator.h"
#include "mapview/PlxMapGeometry.h"
#include "mapview/PlxMapGuides.h"
#include "mapview/PlxMapHighlighter.h"
#include "mapview/PlxMapSelector.h"
#include "model/Adornment.h"
#include "model/HypertextFacade.h"
#include "model/NodeDeleter.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/qt/PEvent.h"
#include "platform/qt/Workspace.h"
#include "support/PlxMapTestApi.h"
#include "support/TempFolder.h"

namespace plx {
namespace {

using mapkit::Log;
using mapkit::MapFixture;

// A controller that keeps the menu's place, as the view controller does.
class MenuController : public mapkit::RecordingController {
public:
    using RecordingController::RecordingController;
    void SetMenuPos(std::optional<SPoint> const& point) override { menuPos = point; }
    std::optional<SPoint> MenuPos() const override { return menuPos; }
    void SetUsingContextualMenu(bool used) override { usingMenu = used; }
    bool IsReading() const override { return reading; }
    // Counted apart from the forwarded commands, so that a drag's end can be checked by number
    // alone.
    void DontTrackLink() override { ++linkTrackingStops; }
    void EditBackground() override { forwarded.push_back("edit background"); }
    void MoveUp() override { forwarded.push_back("move up"); }
    void MoveDown() override { forwarded.push_back("move down"); }
    void IgnoreMouseDuringPopover() override { forwarded.push_back("ignore mouse"); }
    void UpdateCurrentThumbnail() override { forwarded.push_back("thumbnail"); }
    void DidSelectTextTabAtIndex(int index) override {
        forwarded.push_back("text tab " + std::to_string(index));
    }

    // Holds the calls in the order they came. Tests compare the whole list, so an extra or
    // repeated call fails as well as a missing one.
    std::vector<std::string> forwarded;
    std::optional<SPoint> menuPos;
    bool usingMenu = false;
    bool reading = false;
    int linkTrackingStops = 0;
};

class NavigationTest : public MapFixture {
protected:
    // Replaces the base fixture's controller with the menu controller. The opener only notes the
    // URL and reports success, so a test that follows a web or mail link starts no outside
    // program.
    void SetUp() override {
        MapFixture::SetUp();
        menus = std::make_unique<MenuController>(log);
        map->SetViewController(menus.get());
        platform::Workspace::SetOpener([this](QUrl const& url) {
            opened.push_back(url.toString().toStdString());
            return true;
        });
    }
    // The opener goes first because it captures this fixture. The window goes before the
    // controller because the map was given only a raw pointer to the controller and must not
    // outlive it.
    void TearDown() override {
        platform::Workspace::SetOpener({});
        window.reset();
        menus.reset();
        MapFixture::TearDown();
    }

    std::unique_ptr<MenuController> menus;
    std::vector<std::string> opened;
};

// --- Forwarding ---

struct ForwardCase {
    // One row pairs a map command, called through a member pointer, with the single line the
    // controller must write down for it.
    char const* label;
    void (PlxMap::*command)();
    char const* heard;
};

class ForwardTest : public NavigationTest, public ::testing::WithParamInterface<ForwardCase> {};

// Each command reaches the view controller once, and nothing without one.
TEST_P(ForwardTest, CommandsReachTheViewController) {
    ForwardCase const& c = GetParam();
    (map->*c.command)();
    EXPECT_EQ(menus->forwarded, std::vector<std::string>{c.heard});
    map->SetViewController(nullptr);
    (map->*c.command)();
    // The count staying at one shows that the second call, made without a controller, reached
    // nobody and did not crash.
    EXPECT_EQ(menus->forwarded.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, ForwardTest,
    ::testing::Values(ForwardCase{"EditBackground", &PlxMap::EditBackground, "edit background"},
                      ForwardCase{"MoveUp", &PlxMap::MoveUp, "move up"},
                      ForwardCase{"MoveDown", &PlxMap::MoveDown, "move down"},
                      ForwardCase{"IgnoreMouse", &PlxMap::IgnoreMouseDuringPopover,
                                  "ignore mouse"}),
    [](auto const& info) { return std::string(info.param.label); });

// Showing another container draws the tab's thumbnail again and selects the view state's text
// tab.
TEST_F(NavigationTest, ANewContainerRefreshesTheThumbnailAndTheTextTab) {
    // The tab is chosen before the container changes, so the 2 in the expected line can only have
    // come from the view state.
    map->ViewState()->SetTextTab(2);
    map->SetParent(child);
    EXPECT_EQ(menus->forwarded, (std::vector<std::string>{"thumbnail", "text tab 2"}));
}

// --- Links ---

enum class Outcome { kOpened, kRefused, kVisited };

struct LinkCase {
    char const* label;
    // "@name" is a file of that name in a fresh folder (".sh" ones executable).
    char const* url;
    // Opened means the URL reached the opener, refused means only a log message, and visited means
    // the map moved to the link's destination note.
    Outcome outcome;
};

class NavigateTest : public NavigationTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(NavigateTest, OpensWhatTheGateAllowsAndOtherwiseStays) {
    LinkCase const& c = GetParam();
    test::TempFolder temp("plx-navigate");
    std::string url = c.url;
    if (url.rfind('@', 0) == 0) {
        std::string const path = temp.Make(url.substr(1), "[Desktop Entry]\n");
        // Only the script gets the execute bits here. The text file and the launcher are written
        // with the same content, so their different outcomes test the file's name and not what is
        // in it.
        if (url.ends_with(".sh")) ::chmod(path.c_str(), 0755);
        url = "file://" + path;
    }
    // The starting container is neither the link's destination nor its parent, so staying and
    // visiting give different answers below.
    Show(other);
    auto* link = new linkkit::TestLink(doc.get(), other, grandchild);  // the document owns it
    link->SetURL(url);
    // Capturing starts after the set-up, so a message found in it comes from following the link.
    platform::Log::Capture logged;
    map->Navigate(link);
    // Every row checks the opener and the log together: a refused URL must not be opened, and an
    // opened or visited one must not be reported as refused.
    EXPECT_EQ(opened.size(), c.outcome == Outcome::kOpened ? 1u : 0u);
    EXPECT_EQ(logged.Contains("was not opened"), c.outcome == Outcome::kRefused);
    // A link with an empty URL falls back to its destination, the grandchild. The map then shows
    // the child, which contains it, and selects the grandchild.
    if (c.outcome == Outcome::kVisited) {
        EXPECT_EQ(map->Parent(), child) << "the destination's container";
        EXPECT_EQ(map->Selector().SelectedNotes(), NodeVector{grandchild});
    } else {
        EXPECT_EQ(map->Parent(), other) << "the map stays as it is";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavigateTest,
    ::testing::Values(LinkCase{"Web", "https://example.org/", Outcome::kOpened},
                      LinkCase{"Mail", "mailto:someone@example.org", Outcome::kOpened},
                      LinkCase{"File", "@notes.txt", Outcome::kOpened},
                      LinkCase{"Executable", "@run.sh", Outcome::kRefused},
                      LinkCase{"Launcher", "@start.desktop", Outcome::kRefused},
                      LinkCase{"Script", "javascript:alert(1)", Outcome::kRefused},
                      LinkCase{"Data", "data:text/plain,hello", Outcome::kRefused},
                      LinkCase{"OwnScheme", "plenthorn://open?doc=1", Outcome::kRefused},
                      LinkCase{"None", "", Outcome::kVisited}),
    [](auto const& info) { return std::string(info.param.label); });

TEST_F(NavigationTest, ANullLinkOrAGoneNoteChangesNothing) {
    Show(other);
    map->Navigate(nullptr);
    Node* doomed = Make("doomed", child);
    NodeDeleter(doomed).Delete();
    map->Visit(doomed);
    map->FollowLink(doomed);
    EXPECT_EQ(map->Parent(), other);
    EXPECT_TRUE(map->Selector().SelectedNotes().empty());
}

struct FollowCase {
    char const* label;
    bool shownHere;
};

class FollowLinkTest : public NavigationTest, public ::testing::WithParamInterface<FollowCase> {};

// A target this view shows (an outline with its container expanded, say) is only selected; one
// elsewhere is shown in its own container first.
TEST_P(FollowLinkTest, SelectsInPlaceOrShowsTheContainerFirst) {
    Show(container);
    // A record in use is what makes the view count the note as shown. Without one, the map has to
    // change to the note's own container before it can select it.
    if (GetParam().shownHere) map->InfoFor(grandchild, CanCreate::kYes)->SetInUse(true);
    map->FollowLink(grandchild);
    EXPECT_EQ(map->Parent(), GetParam().shownHere ? container : child);
    EXPECT_EQ(map->Selector().SelectedNotes(), NodeVector{grandchild});
}

INSTANTIATE_TEST_SUITE_P(Cases, FollowLinkTest,
                         ::testing::Values(FollowCase{"ShownHere", true},
                                           FollowCase{"Elsewhere", false}),
                         [](auto const& info) { return std::string(info.param.label); });

TEST_F(NavigationTest, VisitShowsTheNotesContainerAndSelectsIt) {
    Show(other);
    map->Visit(grandchild);
    EXPECT_EQ(map->Parent(), child);
    EXPECT_EQ(map->Selector().SelectedNotes(), NodeVector{grandchild});
}

TEST_F(NavigationTest, TopAdornmentIsTheFirstAdornmentsRecordOrTheNullOne) {
    Show(container);
    // With no adornment the answer is the shared null record and not a null pointer, so a caller
    // can ask it questions without a check.
    EXPECT_EQ(map->TopAdornment(), LayoutInfo::NullObject());
    // Once the adornment exists, the map must answer the very record the lookup made for it and
    // not a second one.
    Node* adornment = Adornment::Create(container, container->YoungestSon(), 4, 4, false);
    LayoutInfo* record = map->InfoFor(adornment, CanCreate::kYes);
    EXPECT_EQ(map->TopAdornment(), record);
}

// --- The contextual menu ---

struct MenuTitleCase {
    // The member pointer turns the view into a map or an outline before the menu is asked for; the
    // title is the text then expected on the first item. An outline has no map point to name, so
    // its title is empty.
    char const* label;
    void (PlxMap::*be)();
    char const* title;
};

class MenuTitleTest : public NavigationTest, public ::testing::WithParamInterface<MenuTitleCase> {};

TEST_P(MenuTitleTest, TheFirstItemIsDisabledAndNamesTheMapPoint) {
    Show(container);
    (map->*GetParam().be)();
    auto menu = std::make_unique<QMenu>();
    menu->addAction("placeholder");
    menu->addAction("Create Note");
    // Taken before ownership moves to the map, so the menu that comes back can be compared with
    // the one handed in.
    QMenu* const given = menu.get();
    map->SetMenu(std::move(menu));
    // The click lies 80 and 96 beyond the offset of 128. The expected map point (2.5, 3) follows
    // at 32 screen units for one map unit: 80 / 32 = 2.5 and 96 / 32 = 3.
    map->Geometry().SetOffset(SPoint(128, 128));
    platform::PEvent const click =
        platform::PEvent::Mouse(platform::EventType::RightMouseDown, window.get(),
                                QPointF(128 + 80, 128 + 96), 1, platform::ModifierFlags::None);
    QMenu* answered = map->MenuForEvent(click);
    // Stops here on a wrong or null menu, since the lines below read its items.
    ASSERT_EQ(answered, given);
    QAction* first = answered->actions().front();
    EXPECT_FALSE(first->isEnabled());
    EXPECT_EQ(first->text().toStdString(), GetParam().title);
    // Only the first item is turned into the title; the items after it must stay usable.
    EXPECT_TRUE(answered->actions().at(1)->isEnabled());
    ASSERT_TRUE(menus->menuPos.has_value());
    EXPECT_EQ(*menus->menuPos, SPoint(2.5, 3));
    EXPECT_TRUE(menus->usingMenu);
    map->DidClickOnItem();
    EXPECT_FALSE(menus->menuPos.has_value()) << "a clicked note forgets the menu's place";
}

INSTANTIATE_TEST_SUITE_P(Cases, MenuTitleTest,
                         ::testing::Values(MenuTitleCase{"Map", &PlxMap::BeMap, "{ 2.50, 3.00 }"},
                                           MenuTitleCase{"Outline", &PlxMap::BeOutline, ""}),
                         [](auto const& info) { return std::string(info.param.label); });

TEST_F(NavigationTest, NoMenuWhileReading) {
    // Everything else a menu needs is in place, so the null answer below comes from the reading
    // state. The menu's place must stay unset as well, because no menu was opened.
    menus->reading = true;
    map->SetMenu(std::make_unique<QMenu>());
    platform::PEvent const click =
        platform::PEvent::Mouse(platform::EventType::RightMouseDown, window.get(), QPointF(5, 5), 1,
                                platform::ModifierFlags::None);
    EXPECT_EQ(map->MenuForEvent(click), nullptr);
    EXPECT_FALSE(menus->menuPos.has_value());
}

// --- Note drags suspend the agents once ---

// The document with its document object, which counts suspensions.
class DragTest : public NavigationTest {
public:
    // This and the method below are public because the functions in the table of drag endings
    // stand outside the class and reach the map through them.
    PlxMap* Map() const { return map; }
    // Qt takes a deleted widget out of its parent, so resetting the window later does not delete
    // the map again. The pointer is cleared so that nothing uses the dead map.
    void DestroyMap() {
        delete map;
        map = nullptr;
    }

protected:
    void SetUp() override {
        NavigationTest::SetUp();
        // The raw pointer is kept because the document object takes the hypertext over on the next
        // line. Later steps of this fixture reach the hypertext through it and not through the
        // base fixture's owner.
        hypertext = doc.get();
        object = PlxDocument::Create(std::move(doc));
        Show(container);
        // Taken after the container is shown, so a suspension made during set-up belongs to the
        // starting number and the tests compare only what the drag adds.
        before = object->SuspendCount();
    }
    void TearDown() override {
        window.reset();  // the map view goes before the document
        // An empty block passed to Sync waits for its turn on the agents' queue, so this returns
        // after the block has run. It comes before the document object is released, while the
        // hypertext is still there to ask.
        if (auto work = HypertextFacade(hypertext).AgentQueue()) work->Sync([] {});
        object.reset();
        // Moving the test clock on by a second makes delayed work on the main queue due, and the
        // drain runs it here instead of leaving it to the next test.
        platform::TestClock clock;
        clock.Advance(std::chrono::seconds(1));
        platform::MainQueue::Get().RunUntilIdle();
        NavigationTest::TearDown();
    }

    Hypertext* hypertext = nullptr;
    std::shared_ptr<PlxDocument> object;
    int before = 0;
};

// The work queue is the document object's; a view without a document has none.
TEST_F(DragTest, TheWorkQueueIsTheDocuments) {
    // Asserted first, because two null queues would also compare equal below.
    ASSERT_NE(object->WorkQueue(), nullptr);
    EXPECT_EQ(map->WorkQueue(), object->WorkQueue());
    map->SetDocument(nullptr);
    EXPECT_EQ(map->WorkQueue(), nullptr);
}

// An inspector that counts the edits it was asked to cancel.
class CancelCountingInspector : public DocumentInspector {
public:
    void ForHypertext(Hypertext*) override {}
    void InspectHypertext(Hypertext*) override {}
    void Inspect(std::string const&, Hypertext*) override {}
    bool WindowIsVisible() const override { return false; }
    void OrderOut() override {}
    void CancelEditing() override { ++cancelled; }
    int cancelled = 0;
};

// A field being edited in the inspector belongs to the note selected until now: a change of the
// selection ends that edit through the document object, once per change.
TEST_F(DragTest, ChangingTheSelectionCancelsTheInspectorsEditing) {
    CancelCountingInspector inspector;
    // The shared pointer is set to a local object, so it must be cleared before the test returns.
    // The checks between are not fatal ones, so the clearing line is reached even when they fail.
    DocumentInspector::SetShared(&inspector);
    map->Selector().Select(child);
    EXPECT_EQ(inspector.cancelled, 1);
    map->Selector().ClearSelection();
    EXPECT_EQ(inspector.cancelled, 2);
    DocumentInspector::SetShared(nullptr);
}

TEST_F(DragTest, EveryMoveOfOneDragTakesOneSuspension) {
    // A drag reports its beginning on every move, so five calls stand for one drag. Only the first
    // may suspend the agents, because the single end below resumes them once.
    for (int move = 0; move < 5; ++move) map->DidBeginDrag();
    EXPECT_EQ(object->SuspendCount(), before + 1);
    EXPECT_TRUE(map->Guides().Enabled());
    map->DidEndDrag();
    EXPECT_EQ(object->SuspendCount(), before);
    EXPECT_FALSE(map->Guides().Enabled());
    EXPECT_EQ(menus->linkTrackingStops, 1);
    // Capturing starts after the regular end, so the message looked for can only come from the
    // surplus one.
    platform::Log::Capture logged;
    map->DidEndDrag();  // a second end, or a drag that never moved
    EXPECT_EQ(object->SuspendCount(), before);
    EXPECT_FALSE(logged.Contains("resumed more often")) << "no resume without a suspension";
}

// One way a drag can end without a mouse-up. The function gets the running test, so it can send
// events to the map, close it or delete it.
struct EndCase {
    char const* label;
    std::function<void(DragTest&)> end;
};

class DragEndTest : public DragTest, public ::testing::WithParamInterface<EndCase> {};

// Where no mouse-up can come, the drag still ends and the agents run again.
TEST_P(DragEndTest, TheDragEndsWhenItsMouseUpCannotCome) {
    map->DidBeginDrag();
    // Without this the last check would also pass for a drag that never suspended anything.
    ASSERT_EQ(object->SuspendCount(), before + 1);
    GetParam().end(*this);
    EXPECT_EQ(object->SuspendCount(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DragEndTest,
    ::testing::Values(EndCase{"FocusLost",
                              [](DragTest& t) {
                                  // sendEvent delivers at once and does not take the event over,
                                  // so an event on the stack is enough and the drag has ended when
                                  // the call returns.
                                  QFocusEvent event(QEvent::FocusOut);
                                  QCoreApplication::sendEvent(t.Map(), &event);
                              }},
                      EndCase{"WindowDeactivated",
                              [](DragTest& t) {
                                  QEvent event(QEvent::WindowDeactivate);
                                  QCoreApplication::sendEvent(t.Map(), &event);
                              }},
                      EndCase{"ApplicationInactive", [](DragTest& t) { t.Map()->Deactivate(); }},
                      EndCase{"ViewClosed", [](DragTest& t) { t.Map()->WillClose(); }},
                      EndCase{"DocumentChanged",
                              [](DragTest& t) { t.Map()->SetDocument(nullptr); }},
                      EndCase{"ViewGone", [](DragTest& t) { t.DestroyMap(); }}),
    [](auto const& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace plx

namespace plx {
namespace {

// Layout and drawing policies that write down what the map view hands them.
class ForwardLayoutPolicy : public mapkit::RecordingLayoutPolicy {
public:
    // The base policy gets the same log, so the lines of ordinary layout passes end up between the
    // ones written here.
    ForwardLayoutPolicy(mapkit::Log* log, Node* hit)
        : RecordingLayoutPolicy("forward", 0, log), log_(log), hit_(hit) {}
    // The copy shares the log and the hit note, so requests reach the same log whichever copy the
    // view state uses.
    std::unique_ptr<LayoutPolicy> Clone() const override {
        return std::make_unique<ForwardLayoutPolicy>(log_, hit_);
    }
    void ToggleExpand(PlxMapItemHolder*, LayoutHolder*, NodeVector const& notes) override {
        log_->push_back("toggle " + std::to_string(notes.size()));
    }
    void ExpandAll(PlxMapItemHolder*, LayoutHolder*, Node* parent) override {
        log_->push_back("expand all " + mapkit::Name(parent));
    }
    void CollapseAll(PlxMapItemHolder*, LayoutHolder*, Node* parent) override {
        log_->push_back("collapse all " + mapkit::Name(parent));
    }
    bool CanExpandAll() const override { return true; }
    // Answers the same note for every point and logs only the parent and the whole part of x. A
    // test can thus tell the point passed in from the note handed back.
    Node* NodeHitBy(Node const* parent, SPoint const& point) const override {
        log_->push_back("hit " + mapkit::Name(parent) + " " + std::to_string(int(point.x)));
        return hit_;
    }
    // The shift value is promoted to a number when turned into text, so true arrives in the log as
    // 1 and not as a character.
    void TrackDrag(LayoutInfo*, SPoint const& p, SPoint const& o, signed char shift) override {
        log_->push_back("drag " + std::to_string(int(p.x)) + " " + std::to_string(int(o.x)) + " " +
                        std::to_string(shift));
    }
    void TrackStartDate(LayoutInfo*, double x, double offset) override {
        log_->push_back("start " + std::to_string(int(x)) + " " + std::to_string(int(offset)));
    }
    void TrackEndDate(LayoutInfo*, double x, double offset) override {
        log_->push_back("end " + std::to_string(int(x)) + " " + std::to_string(int(offset)));
    }
    double Margin() const override { return 7; }

private:
    // Neither pointer is owned. The log and the note belong to the test fixture and must outlive
    // the policy and its copies.
    mapkit::Log* log_;
    Node* hit_;
};

class ForwardingTest : public mapkit::MapFixture {};

TEST_F(ForwardingTest, PolicyRequestsReachTheViewStatesLayoutPolicy) {
    Node* hit = child;
    mapkit::Log* out = &log;
    // The maker is replaced before the container is shown, so switching to the outline picks up
    // the recording policy. It captures two local copies and so does not depend on the fixture
    // object itself.
    policies->makers[1] = [out, hit] {
        return ViewState::Policies{std::make_unique<mapkit::PlainDrawingPolicy>(),
                                   std::make_unique<ForwardLayoutPolicy>(out, hit)};
    };
    Show(container);
    map->BeOutline();
    log.clear();
    map->ToggleExpand({child, other});
    map->ExpandAll();
    map->CollapseAll();
    // The policy names the child, and the map must translate that into the child's layout record.
    EXPECT_EQ(map->ItemAt(SPoint(12, 3)), map->InfoFor(child));
    map->TrackDrag(nullptr, SPoint(5, 0), SPoint(2, 0), true);
    // Only the x values of the two points reach the policy, so (8, 0) and (1, 0) are logged as
    // "start 8 1".
    map->TrackStartDate(nullptr, SPoint(8, 0), SPoint(1, 0));
    map->TrackEndDate(nullptr, SPoint(9, 0), SPoint(4, 0));
    EXPECT_TRUE(map->CanExpandAll());
    EXPECT_EQ(map->LayoutMargin(), 7);
    std::vector<std::string> const expected{
        "toggle 2",         "expand all container", "collapse all container",
        "hit container 12", "drag 5 2 1",           "start 8 1",
        "end 9 4"};
    // Lines from layout passes are mixed into the log, so only the expected ones are kept. Their
    // order and number still count: a request sent twice would appear twice and fail the
    // comparison.
    std::vector<std::string> seen;
    for (std::string const& line : log)
        if (std::find(expected.begin(), expected.end(), line) != expected.end())
            seen.push_back(line);
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(mapkit::Logged(log, "layout container")) << "the expansion is laid out";
}

TEST_F(ForwardingTest, WithoutPoliciesTheAnswersAreNeutral) {
    // Taking the view state away also takes its policies away. Questions must then get a plain
    // default answer, and the two expansion requests at the end need only return without a crash.
    map->SetViewState(nullptr);
    EXPECT_FALSE(map->CanExpandAll());
    EXPECT_EQ(map->ItemAt(SPoint(1, 1)), nullptr);
    EXPECT_EQ(map->LayoutMargin(), 0);
    EXPECT_FALSE(map->ExpandHorizontally(nullptr));
    EXPECT_EQ(map->MoveToFrontTitle(), "Move To Front");
    EXPECT_EQ(map->SendToBackTitle(), "Send To Back");
    map->ExpandAll();
    map->ToggleExpand({child});
}

}  // namespace
}  // namespace plx

namespace plx {
namespace {

// A link animator that writes down the highlight and deletion requests.
class HighlightRecorder : public mapkit::RecordingLinkAnimator {
public:
    using RecordingLinkAnimator::RecordingLinkAnimator;
    void SetNeedsLayout() override { calls.push_back("needs layout"); }
    void UpdateLinks() override { calls.push_back("update links"); }
    void HighlightLinkAt(SPoint const& p) override {
        calls.push_back("highlight " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
    void RemoveHighlights() override { calls.push_back("remove highlights"); }
    std::vector<std::string> calls;
};

// The first four values after the switch function are the conditions, and the last is the expected
// answer.
struct GuidesCase {
    char const* label;
    void (PlxMap::*be)();
    bool documentUsesGuides;
    bool dragging;
    bool dropTarget;
    bool draws;
};

class GuidesTest : public mapkit::MapFixture, public ::testing::WithParamInterface<GuidesCase> {};

TEST_P(GuidesTest, GuidesAreDrawnOnlyWhileANoteIsDraggedOnAMapThatUsesThem) {
    GuidesCase const& c = GetParam();
    Show(container);
    (map->*c.be)();
    HypertextFacade(doc.get()).GetPreferences()->fUsingGuides = c.documentUsesGuides ? 1 : 0;
    if (c.dragging) controller->dragging = child;
    // A highlighted drop target stands for a drag about to land inside a note, and in that state
    // the guides must stay away.
    if (c.dropTarget) map->Highlighter().SetNode(other);
    // The map and its guides object are asked separately and must agree.
    EXPECT_EQ(map->ShouldDrawGuides(), c.draws);
    EXPECT_EQ(map->Guides().ShouldDrawGuides(), c.draws);
    map->Highlighter().SetNode(nullptr);
}

// Every row after the first changes one value of the first, so each shows the effect of a single
// condition. Only the change from map to treemap leaves the guides drawn.
INSTANTIATE_TEST_SUITE_P(
    Cases, GuidesTest,
    ::testing::Values(GuidesCase{"MapDragging", &PlxMap::BeMap, true, true, false, true},
                      GuidesCase{"TreemapDragging", &PlxMap::BeTreemap, true, true, false, true},
                      GuidesCase{"OutlineDragging", &PlxMap::BeOutline, true, true, false, false},
                      GuidesCase{"NotDragging", &PlxMap::BeMap, true, false, false, false},
                      GuidesCase{"DropTargetShown", &PlxMap::BeMap, true, true, true, false},
                      GuidesCase{"DocumentWithoutGuides", &PlxMap::BeMap, false, true, false,
                                 false}),
    [](auto const& info) { return std::string(info.param.label); });

class LinkRequestsTest : public mapkit::MapFixture {};

TEST_F(LinkRequestsTest, HighlightsFollowTheMouseAndDeletedLinksAreGatheredAgain) {
    auto recorder = std::make_unique<HighlightRecorder>(log);
    // The map takes the recorder over below, so this plain pointer is the test's way to read the
    // calls and is good only while the map keeps that animator.
    HighlightRecorder* links = recorder.get();
    test::PlxMapTestApi(*map).SetLinkAnimator(std::move(recorder));
    Show(container);
    map->Selector().Select(child);
    // The selection is the document's: its own change notice updated the links already.
    platform::MainQueue::Get().RunUntilIdle();
    links->calls.clear();
    platform::PEvent const enter =
        platform::PEvent::Tracking(platform::EventType::MouseEntered, window.get(), QPointF(30, 40),
                                   1, platform::ModifierFlags::None);
    map->MouseEntered(enter);
    map->MouseExited(enter);
    map->LinkAnimator().SetNeedsLayout();
    map->DidDeleteLinks();
    // The number is a lower bound because the later change notice may redraw more than once. Four
    // calls have a fixed order, and this check also protects the range taken from the list below.
    ASSERT_GE(links->calls.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(links->calls.begin(), links->calls.begin() + 4),
              (std::vector<std::string>{"highlight 30,40", "remove highlights", "needs layout",
                                        "update links"}));
    // The selected note's link change reaches the view as a change notice, which redraws.
    EXPECT_EQ(links->calls.back(), "update links");
}

}  // namespace
}  // namespace plx

namespace plx {
namespace {

class SplitController : public mapkit::RecordingController {
public:
    using RecordingController::RecordingController;
    // Differs from the 0.5 expected where nothing is stored, so the test can tell a ratio taken
    // from the controller from one left alone.
    double SplitViewRatio() const override { return 0.3; }
    void SplitViewDidResize() override { told = true; }
    bool told = false;
};

// Storing the new ratio and laying out again are expected separately, because the plain map keeps
// the ratio without needing a pass.
struct SplitCase {
    char const* label;
    bool showContainer;
    bool layoutAfterResizing;
    void (PlxMap::*be)();
    bool stored;
    bool laidOut;
};

class SplitViewTest : public mapkit::MapFixture, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(SplitViewTest, AResizeIsKeptAndLaidOutOnlyWhereItMatters) {
    SplitCase const& c = GetParam();
    SplitController split(log);
    map->SetViewController(&split);
    if (c.showContainer) Show(container);
    (map->*c.be)();
    map->SetLayoutAfterResizing(c.layoutAfterResizing);
    // With the stamp forgotten, a throttled request does nothing at once and waits 0.1 s. The 200
    // ms step below is therefore long enough for the treemap's pass.
    PlxMap::ForgetGeometryStamp();
    platform::TestClock clock;
    log.clear();
    map->SplitViewDidResizeSubviews();
    // The treemap's pass comes once resizing has paused.
    clock.Advance(std::chrono::milliseconds(200));
    platform::MainQueue::Get().RunUntilIdle();
    // The ratio is copied without arithmetic, so comparing the floating-point values exactly is
    // sound here.
    EXPECT_EQ(map->ViewState()->SplitRatio(), c.stored ? 0.3 : 0.5);
    EXPECT_EQ(split.told, c.stored);
    EXPECT_EQ(mapkit::Logged(log, "layout container"), c.laidOut);
    // The split controller lives on this function's stack, so the map gets the fixture's
    // controller back before it is destroyed.
    map->SetViewController(controller.get());
}

// The last two rows show what stops everything: without a container, or with layout after resizing
// switched off, neither the ratio is stored nor the controller told.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitViewTest,
    ::testing::Values(SplitCase{"Map", true, true, &PlxMap::BeMap, true, false},
                      SplitCase{"Outline", true, true, &PlxMap::BeOutline, true, true},
                      SplitCase{"Treemap", true, true, &PlxMap::BeTreemap, true, true},
                      SplitCase{"NoContainer", false, true, &PlxMap::BeOutline, false, false},
                      SplitCase{"NotAfterResizing", true, false, &PlxMap::BeOutline, false, false}),
    [](auto const& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace plx

namespace plx {
namespace {

class StartStopRecorder : public mapkit::RecordingLinkAnimator {
public:
    using RecordingLinkAnimator::RecordingLinkAnimator;
    void Start(PlxMap&) override { calls.push_back("start"); }
    void Stop(PlxMap&) override { calls.push_back("stop"); }
    std::vector<std::string> calls;
};

class LinkLifeTest : public mapkit::MapFixture {};

TEST_F(LinkLifeTest, LinksAnimateOnlyWhileTheViewIsInAWindow) {
    auto recorder = std::make_unique<StartStopRecorder>(log);
    StartStopRecorder* links = recorder.get();
    test::PlxMapTestApi(*map).SetLinkAnimator(std::move(recorder));
    // The map is already in the window when the recorder is installed, so leaving comes first and
    // gives the stop. Returning gives the start and hands the map back to the window as its owner.
    map->setParent(nullptr);
    map->setParent(window.get());
    EXPECT_EQ(links->calls, (std::vector<std::string>{"stop", "start"}));
}

}  // namespace
}  // namespace plx
