/*
 * Checks the statistics pane over a small document: what it counts, how it words its labels, and
 * how its two progress strips follow agent and rule runs. Figures change when Update is called,
 * whereas the strips move through notifications, which the pane hears on the main queue between
 * DidInstall and DidUninstall. Tests therefore post a notification and drain that queue before
 * they look. Time comes from a clock the tests can set, and one test lets a worker change notes
 * and announce runs while the main thread refreshes and replaces the pane.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTabWidget>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "action/AgentManager.h"
#include "action/PlxDispatcher.h"
#include "action/RuleManager.h"
#include "app/InterfaceServices.h"
#include "foundation/STime.h"
#include "inspectors/InspectorController.h"
#include "inspectors/PlxInspectorController.h"
#include "inspectors/RunProgress.h"
#include "model/ModelLock.h"
#include "model/NodeMaker.h"
#include "model/NodeText.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "support/DocumentFixture.h"
#include "support/PixelCompare.h"
#include "support/WidgetApplication.h"
#include "windows/PlxProgressView.h"

namespace plx {
namespace {

// The statistics pane on its own over a test document, installed as the inspector installs it.
class StatisticsPaneTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        // Qt needs an application object before a widget is constructed, so this comes before the
        // pane is made.
        test::WidgetApplication();
        DocumentFixture::SetUp();
        pane = std::make_unique<PlxInspectorController>();
        pane->SetHypertext(doc.get());
        pane->DidInstall();
    }
    void TearDown() override {
        // The order matters: the pane goes first, then the clock is released, and blocks still
        // queued for the pane run while the document exists. The document itself goes last.
        pane.reset();
        STime::SetNowForTesting(std::nullopt);
        platform::MainQueue::Get().RunUntilIdle();
        DocumentFixture::TearDown();
    }

    static std::string Text(QLabel const* label) { return label->text().toStdString(); }
    Node* Agent(std::string const& name) {
        // The new note goes in after the root's youngest child, so notes keep the order in which
        // they are made.
        return NodeMaker(doc.get()).MakeAgent(name, root, root->YoungestSon());
    }
    Node* Adornment(std::string const& name) {
        return NodeMaker(doc.get()).MakeAdornment(name, root, root->YoungestSon());
    }
    // A notification as the agent or rule managers post it, heard on the main queue.
    void Post(char const* name, uint64_t document, std::string const& title,
              std::optional<int64_t> number, std::optional<int64_t> max) {
        platform::Notification notice;
        notice.name = name;
        notice.userInfo["hypertext"] = document;
        notice.userInfo["name"] = title;
        // An absent number or max is left out of the notification altogether and not sent as zero,
        // which lets tests try a run without either.
        if (number) notice.userInfo["number"] = *number;
        if (max) notice.userInfo["max"] = *max;
        platform::NotificationCenter::Default().Post(notice);
        // The pane handles the notification in a block on the main queue; draining it here means
        // callers can check the strip at once.
        platform::MainQueue::Get().RunUntilIdle();
    }
    // Notifications name their document by this number, and the pane compares it with its own
    // document's to drop the runs of others.
    uint64_t Identity() const { return NoteSyncStatus::Identity(doc.get()); }

    std::unique_ptr<PlxInspectorController> pane;
};

// The root itself is not counted. The labels differ in their zero form, "0 agent" but "0 rules",
// and without edicts there is no time to show.
TEST_F(StatisticsPaneTest, ADocumentWithOnlyItsRoot) {
    pane->Update();
    EXPECT_EQ(Text(pane->TotalField()), "0");
    EXPECT_EQ(Text(pane->NoteField()), "0");
    EXPECT_EQ(Text(pane->AgentLabel()), "0 agent (0 active)");
    EXPECT_EQ(Text(pane->RuleLabel()), "0 rules");
    EXPECT_EQ(Text(pane->EdictField()), "0 edicts");
    EXPECT_EQ(Text(pane->EdictTimeField()), "");
}

// The first test that holds classifies a note; an alias stands for its original and adds nothing
// to prototypes, templates or edicts, though it reads its original's values.
TEST_F(StatisticsPaneTest, NotesAreCountedByKind) {
    Node* plain = Make("plain");
    Node* agent = Agent("agent");
    agent->Set("Edict", std::string("$Color=\"red\""));
    agent->Set("IsPrototype", std::string("true"));
    // The alias is made once the agent is already a prototype with an edict, so it reads both
    // values. The counts of 1 below show that it is not counted a second time for them.
    NodeMaker(doc.get()).MakeAlias(agent, root, root->YoungestSon());
    Adornment("adornment");
    plain->Set("IsTemplate", std::string("true"));
    pane->Update();
    // The four are the plain note, the agent, the alias and the adornment, each in exactly one
    // kind. Being a prototype or a template is counted besides and does not change the total.
    EXPECT_EQ(Text(pane->TotalField()), "4");
    EXPECT_EQ(Text(pane->NoteField()), "1");
    EXPECT_EQ(Text(pane->AgentField()), "1");
    EXPECT_EQ(Text(pane->AliasField()), "1");
    EXPECT_EQ(Text(pane->AdornmentCountField()), "1");
    EXPECT_EQ(Text(pane->PrototypeField()), "1");
    EXPECT_EQ(Text(pane->TemplateField()), "1");
    EXPECT_EQ(Text(pane->EdictField()), "1 edict");
}

// How many notes of each kind to make and the label they should give. The agents switched off are
// among those counted in agents, not added to them.
struct AgentCase {
    char const* name;
    int agents;
    int agentsOff;
    int smartAdornments;
    int plainAdornments;
    char const* label;
};

class AgentSummary : public StatisticsPaneTest, public testing::WithParamInterface<AgentCase> {};

TEST_P(AgentSummary, CountsAgentsActiveOnesAndSmartAdornments) {
    AgentCase const& c = GetParam();
    for (int i = 0; i < c.agents; ++i) {
        Node* agent = Agent("agent " + std::to_string(i));
        // The first agentsOff agents get priority -1, which takes them out of the active count but
        // not out of the total.
        if (i < c.agentsOff) agent->Set("AgentPriority", std::string("-1"));
    }
    // An adornment becomes smart by having a query; those made without one, just below, must not
    // show up in the label.
    for (int i = 0; i < c.smartAdornments; ++i)
        Adornment("smart " + std::to_string(i))->Set("AgentQuery", std::string("$Name==\"x\""));
    for (int i = 0; i < c.plainAdornments; ++i) Adornment("plain " + std::to_string(i));
    pane->Update();
    EXPECT_EQ(Text(pane->AgentLabel()), c.label);
}

// The plural begins at two, so none reads "0 agent". The part about smart adornments appears only
// when there is at least one, and it has a plural of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, AgentSummary,
    testing::Values(AgentCase{"OneAgentOneSmartAdornment", 1, 0, 1, 0,
                              "1 agent (1 active), 1 smart adornment"},
                    AgentCase{"TwoAgentsOneOff", 2, 1, 0, 0, "2 agents (1 active)"},
                    AgentCase{"PlainAdornmentsAreNotSmart", 0, 0, 0, 2, "0 agent (0 active)"},
                    AgentCase{"SmartAdornmentsInThePlural", 1, 1, 3, 0,
                              "1 agent (0 active), 3 smart adornments"}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(StatisticsPaneTest, TheRuleLabelIsAlwaysPlural) {
    Make("ruled")->Set("Rule", std::string("$Color=\"red\""));
    pane->Update();
    EXPECT_EQ(Text(pane->RuleLabel()), "1 rules");
}

// The seconds between the last edict run and the moment of asking, with the text expected for
// them.
struct EdictTimeCase {
    char const* name;
    double secondsAgo;
    char const* text;
};

class EdictTime : public testing::TestWithParam<EdictTimeCase> {};

TEST_P(EdictTime, SaysHowLongAgoTheEdictsRan) {
    // The moment itself is arbitrary; only the distance from it enters the text.
    STime const last(1'700'000'000.0);
    EXPECT_EQ(PlxInspectorController::EdictTimeText(last, last.AddSeconds(GetParam().secondsAgo)),
              GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EdictTime,
    testing::Values(EdictTimeCase{"ThirtySeconds", 30, "updated 30 seconds ago"},
                    EdictTimeCase{"NinetySecondsStayInSeconds", 90, "updated 90 seconds ago"},
                    EdictTimeCase{"FiveMinutes", 300, "updated 5 minutes ago"},
                    EdictTimeCase{"RoundedUpToTwoHoursOfMinutes", 119.6 * 60,
                                  "updated 120 minutes ago"},
                    EdictTimeCase{"ThreeHours", 3 * 3600, "updated 3 hours ago"},
                    EdictTimeCase{"ThreeDays", 3 * 86400, "no recent updates"}),
    [](auto const& info) { return std::string(info.param.name); });

// The pane asks the movable clock, so the time text follows it from one refresh to the next.
TEST_F(StatisticsPaneTest, TheEdictTimeFollowsTheClock) {
    Make("edicted")->Set("Edict", std::string("$Color=\"red\""));
    STime const ran(1'700'000'000.0);
    // The clock is set before the edicts are announced, because that call takes the time of the
    // run from it. Moving the clock afterwards changes only the present.
    STime::SetNowForTesting(ran);
    doc->WillUpdateEdicts();
    STime::SetNowForTesting(ran.AddSeconds(30));
    pane->Update();
    EXPECT_EQ(Text(pane->EdictField()), "1 edict");
    EXPECT_EQ(Text(pane->EdictTimeField()), "updated 30 seconds ago");
    // No edict runs in between: the distance grows from 30 seconds to 3 hours, and the next
    // refresh has to work the text out again.
    STime::SetNowForTesting(ran.AddSeconds(3 * 3600));
    pane->Update();
    EXPECT_EQ(Text(pane->EdictTimeField()), "updated 3 hours ago");
}

TEST_F(StatisticsPaneTest, AgentAndRuleRunsMoveTheirStrips) {
    pane->Update();
    // 3 of 4 fills the strip to 0.75. The rule run that follows uses another notification name and
    // must leave this strip alone.
    Post(AgentManager::AgentNotification(), Identity(), "Finder", 3, 4);
    EXPECT_EQ(pane->AgentProgress().Title(), "Finder");
    EXPECT_DOUBLE_EQ(pane->AgentProgress().Value(), 0.75);
    Post(RuleManager::RuleNotification(), Identity(), "Ruled", 1, 4);
    EXPECT_EQ(pane->RuleProgress().Title(), "Ruled");
    EXPECT_DOUBLE_EQ(pane->RuleProgress().Value(), 0.25);
    EXPECT_EQ(pane->AgentProgress().Title(), "Finder") << "each strip hears its own runs";
}

// The number and max a run announces, either of which may be missing, and the fill expected on the
// strip.
struct RatioCase {
    char const* name;
    std::optional<int64_t> number;
    std::optional<int64_t> max;
    double ratio;
};

class RunRatio : public StatisticsPaneTest, public testing::WithParamInterface<RatioCase> {};

TEST_P(RunRatio, IsNumberOverMaxOrNothing) {
    pane->Update();
    // The strip is first brought to one half, so an expected 0 proves that the second notification
    // reset it and that it was not simply empty from the start.
    Post(AgentManager::AgentNotification(), Identity(), "Finder", 1, 2);
    // kKeepTitle is sent where the name goes and asks the strip to leave its title as it is, hence
    // "Finder" in the last check.
    Post(AgentManager::AgentNotification(), Identity(), PlxProgressView::kKeepTitle,
         GetParam().number, GetParam().max);
    EXPECT_DOUBLE_EQ(pane->AgentProgress().Value(), GetParam().ratio);
    EXPECT_EQ(pane->AgentProgress().Title(), "Finder") << "the title kept";
}

// The ratio is computed in single precision, so one third is expected as 1.0f / 3.0f widened to
// double; 1.0 / 3.0 would differ by more than EXPECT_DOUBLE_EQ allows. A max of 0 must not be
// divided by and gives 0.
INSTANTIATE_TEST_SUITE_P(Cases, RunRatio,
                         testing::Values(RatioCase{"OneThird", 1, 3, double(1.0f / 3.0f)},
                                         RatioCase{"MaxZero", 5, 0, 0.0},
                                         RatioCase{"NoNumber", std::nullopt, 4, 0.0},
                                         RatioCase{"NoMax", 2, std::nullopt, 0.0}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST_F(StatisticsPaneTest, RunsOfAnotherDocumentOrAfterUninstallingAreIgnored) {
    pane->Update();
    Hypertext other;
    // The notification is a valid one except that it carries another document's identity, so that
    // alone must keep the strip empty.
    Post(AgentManager::AgentNotification(), NoteSyncStatus::Identity(&other), "Elsewhere", 1, 2);
    EXPECT_EQ(pane->AgentProgress().Title(), "");
    EXPECT_DOUBLE_EQ(pane->AgentProgress().Value(), 0.0);
    // Uninstalling ends the listening. The next run carries the right identity and still must not
    // arrive.
    pane->DidUninstall();
    Post(AgentManager::AgentNotification(), Identity(), "Late", 1, 2);
    EXPECT_EQ(pane->AgentProgress().Title(), "");
}

// A run heard just before the pane went reaches the main queue after it: the block finds the pane
// gone and does nothing.
TEST_F(StatisticsPaneTest, ABlockWhosePaneWentDoesNothing) {
    pane->Update();
    // The notification is posted by hand because Post would drain the main queue while the pane is
    // still there.
    platform::Notification notice;
    notice.name = AgentManager::AgentNotification();
    notice.userInfo["hypertext"] = Identity();
    notice.userInfo["name"] = std::string("Finder");
    platform::NotificationCenter::Default().Post(notice);
    pane.reset();
    // At least one block has to run, which shows that the run was queued before the pane went and
    // that the test did not pass for want of work.
    EXPECT_GE(platform::MainQueue::Get().RunUntilIdle(), 1u);
}

// A kind of change and whether the pane should be laid out again for it.
struct FacetCase {
    char const* name;
    ChangeFacet facets;
    bool refresh;
};

class StatisticsRefresh : public testing::TestWithParam<FacetCase> {};

// The figures follow notes made, deleted, renamed or linked and texts typed, not a note moved or
// resized on its map.
TEST_P(StatisticsRefresh, FollowsChangesTheFiguresCount) {
    // This suite has no document fixture to provide the application object, so it is asked for
    // here, before the pane.
    test::WidgetApplication();
    PlxInspectorController pane;
    // No note is passed, so the answer has to come from the facets alone.
    EXPECT_EQ(pane.IsLayoutNeededFor(nullptr, GetParam().facets), GetParam().refresh);
}

INSTANTIATE_TEST_SUITE_P(Facets, StatisticsRefresh,
                         testing::Values(FacetCase{"Children", kChangedChildren, true},
                                         FacetCase{"Deleted", kDeletedNode, true},
                                         FacetCase{"Text", kChangedContent, true},
                                         FacetCase{"Link", kChangedLink, true},
                                         FacetCase{"Moved", kMoved, false},
                                         FacetCase{"Shape", kChangedShape, false}),
                         [](auto const& info) { return std::string(info.param.name); });

TEST_F(StatisticsPaneTest, WithoutADocumentTheFiguresStay) {
    Make("a");
    pane->Update();
    pane->SetHypertext(nullptr);
    pane->Update();
    // The one note counted before is still shown: an update without a document leaves the old
    // figures and does not set them to zero.
    EXPECT_EQ(Text(pane->TotalField()), "1");
}

// The agent queue changes notes and announces runs while the main thread refreshes, uninstalls,
// reinstalls and replaces the pane. Under ThreadSanitizer (scripts/test-tsan) this finds pane
// state a handler touches on the worker, or notes read without the model lock; under
// AddressSanitizer, a block that reaches a pane already gone.
TEST_F(StatisticsPaneTest, RunsAreAnnouncedFromTheWorkerWhileThePaneComesAndGoes) {
    constexpr int kTurns = 60;
    Node* agent = Agent("Finder");
    Node* ruled = Make("ruled");
    // Taken once on the main thread; the worker then needs just the number.
    uint64_t const identity = Identity();
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
    std::atomic<int> posted{0};
    // The main thread lets the worker announce a few runs per turn.
    std::atomic<int> allowed{0};
    AgentManager agents;
    auto worker = platform::DispatchQueue::CreateSerial("agents");
    worker->Async([&] {
        // posted goes up at the end of a pass, after both notifications are out, so the main
        // thread never counts a run that is only half announced.
        for (int64_t i = 0; !stop; ++i, ++posted) {
            while (posted >= allowed && !stop) std::this_thread::yield();
            {
                // A rule pass changes what the pane counts.
                ModelHold hold(doc->Lock());
                // The rule comes and goes on alternate passes, and the agent is off on every
                // third, so the rule and agent figures keep changing under the pane.
                ruled->Set("Rule", i % 2 ? std::string("$Color=\"red\"") : std::string());
                agent->Set("AgentPriority", i % 3 ? std::string("1") : std::string("-1"));
            }
            // The lock's scope has ended here: both runs are announced without the worker holding
            // the model.
            agents.NotifyObservers(agent);
            platform::Notification rule;
            rule.name = RuleManager::RuleNotification();
            rule.userInfo["hypertext"] = identity;
            rule.userInfo["name"] = std::string("ruled");
            rule.userInfo["number"] = i % 5;
            rule.userInfo["max"] = int64_t(5);
            platform::NotificationCenter::Default().Post(rule);
        }
        done = true;
    });
    // One limit for the whole loop, so a stuck worker ends the turns instead of hanging the test.
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int turn = 1; turn <= kTurns && std::chrono::steady_clock::now() < deadline; ++turn) {
        allowed += 4;
        // The main thread keeps running its queue while it waits, so blocks from the worker reach
        // the pane in the middle of a turn.
        while (posted < allowed && std::chrono::steady_clock::now() < deadline)
            platform::MainQueue::Get().RunPending();
        pane->Update();
        // Uninstalled after turn 3, the pane is installed again after turn 4, so some runs arrive
        // while nobody listens. Turn 1 installs a pane that is already installed.
        if (turn % 3 == 0) pane->DidUninstall();
        if (turn % 3 == 1) pane->DidInstall();
        // Replacing the pane destroys the old one while blocks meant for it may still be queued.
        // Turn 60 both uninstalls and replaces, so the loop ends with a new, installed pane.
        if (turn % 10 == 0) {
            pane = std::make_unique<PlxInspectorController>();
            pane->SetHypertext(doc.get());
            pane->DidInstall();
        }
    }
    // A worker waiting for its next allowance leaves the wait and still completes that pass, so
    // the last pane can hear one more run.
    stop = true;
    // The main queue is kept running until the worker has finished, because its lambda refers to
    // this function's locals.
    platform::MainQueue::Get().RunUntil([&] { return done.load(); }, std::chrono::seconds(60));
    ASSERT_TRUE(done.load());
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(pane->AgentProgress().Title(), "Finder");
}

// The inspector makes its statistics pane's strips with the maker its services hold.
TEST_F(StatisticsPaneTest, TheInspectorsPaneShowsRunsOnTheStripItsServicesMake) {
    PlxProgressView* made = nullptr;
    InspectorServices services;
    // Called once for each strip, so made ends up holding the last one created. The raw pointer is
    // for comparison only.
    services.runProgress = [&made](QWidget* parent) -> std::unique_ptr<RunProgress> {
        made = new PlxProgressView(QRectF(), parent);
        return std::make_unique<RunProgressOf<PlxProgressView>>(made);
    };
    InspectorController inspector(std::move(services));
    inspector.Window();
    auto* statistics =
        dynamic_cast<PlxInspectorController*>(inspector.PaneOf(InspectorSegment::kPlenthorn));
    ASSERT_NE(statistics, nullptr);
    // Made is the strip created last, and it turns out to be the one for rules; the agent strip
    // was made before it.
    EXPECT_EQ(statistics->RuleProgress().Widget(), made);
    EXPECT_NE(statistics->AgentProgress().Widget(), nullptr);
    EXPECT_EQ(dynamic_cast<PlxProgressView*>(pane->AgentProgress().Widget()), nullptr)
        << "a pane made without a maker shows the plain bar";
}

// Both tabs as the user sees them, with the window layer's strips the program makes.
class StatisticsPanePicture : public StatisticsPaneTest {
protected:
    void SetUp() override {
        StatisticsPaneTest::SetUp();
        // Replaces the plain-bar pane that the base SetUp made, so the new one needs its document
        // and its installation again.
        pane = std::make_unique<PlxInspectorController>(MakeInspectorServices().runProgress);
        pane->SetHypertext(doc.get());
        pane->DidInstall();
    }
    QImage Picture(PlxInspectorController::Tab tab) {
        pane->TabView()->setCurrentIndex(static_cast<int>(tab));
        QWidget* view = pane->View();
        view->setFixedSize(380, 400);
        view->show();
        return view->grab().toImage();
    }
};

// The notes come to three with text, one ruled and one with an edict, two agents of which one is
// off, and one smart adornment: eight in all.
TEST_F(StatisticsPanePicture, BothTabs) {
    for (int i = 0; i < 3; ++i)
        NodeText(Make("note " + std::to_string(i))).SetText("three words here");
    Agent("Finder");
    Agent("Resting")->Set("AgentPriority", std::string("-1"));
    Adornment("Smart")->Set("AgentQuery", std::string("$Name==\"x\""));
    Make("ruled")->Set("Rule", std::string("$Color=\"red\""));
    Make("edicted")->Set("Edict", std::string("$Color=\"red\""));
    STime const ran(1'700'000'000.0);
    // The clock is fixed at both ends, 300 seconds apart, so the time text in the picture reads
    // the same on each run.
    STime::SetNowForTesting(ran);
    doc->WillUpdateEdicts();
    STime::SetNowForTesting(ran.AddSeconds(300));
    pane->Update();
    // The strips are set to 2 of 5 and 4 of 5, unequal fills, so that a mix-up of the two would
    // show in the picture.
    Post(AgentManager::AgentNotification(), Identity(), "Finder", 2, 5);
    Post(RuleManager::RuleNotification(), Identity(), "ruled", 4, 5);
    test::ExpectLooksLike(Picture(PlxInspectorController::Tab::kInfo),
                          test::FixturePicture("inspectors", "statistics_info"));
    test::ExpectLooksLike(Picture(PlxInspectorController::Tab::kAgentsAndRules),
                          test::FixturePicture("inspectors", "statistics_runs"));
}

}  // namespace
}  // namespace plx
