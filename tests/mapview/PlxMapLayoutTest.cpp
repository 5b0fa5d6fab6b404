/*
 * Checks when a map view's layout pass runs, what it reports on the way, and when its finish step
 * comes. The tests show a container and ask for a pass directly, from a worker queue or through
 * the throttled call, then read the outcome from one log shared by the recording collaborators.
 * Throttling is driven by a test clock and explicit drains of the main queue, animations by Qt's
 * event loop.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "MapTestKit.h"
#include "drawing/layout/LayoutPolicy.h"
#include "mapview/PlxMapLayout.h"
#include "platform/core/Clock.h"
#include "platform/core/DispatchQueue.h"
#include "support/PlxMapTestApi.h"

namespace plx {
namespace {

using mapkit::Log;
using mapkit::Logged;
using mapkit::MapFixture;

class LayoutPassTest : public MapFixture {
protected:
    mapkit::RecordingLayoutPolicy* Policy() {
        return dynamic_cast<mapkit::RecordingLayoutPolicy*>(map->GetLayoutPolicy());
    }
    // Counts the passes begun over the shown container since the log was last emptied. Whole lines
    // are compared, so a pass over a container of another name is not counted.
    int Passes() const {
        return static_cast<int>(std::count(log.begin(), log.end(), "prepare container"));
    }
};

TEST_F(LayoutPassTest, APassTellsTheControllerAroundPrepareLayoutFinish) {
    Show(container);
    // The record starts in use so that the last check can see the pass take the mark away.
    Record(child, true)->SetInUse(true);
    map->MapLayout().UpdateGeometry();
    Log const expected{"will update layout", "prepare container", "layout container",
                       "finish container", "did update layout"};
    EXPECT_EQ(log, expected);
    EXPECT_FALSE(map->InfoFor(child)->InUse()) << "the recording policy marks nothing in use";
}

struct AnimateCase {
    char const* label;
    bool controller;
    bool isTest;
    bool suspend;
    bool windowVisible;
    bool dontAnimate;
    bool cannot;
};

std::ostream& operator<<(std::ostream& out, AnimateCase const& c) { return out << c.label; }

// Each of the first five rows switches on exactly one reason not to animate, so a failing label
// names the rule that broke. The last row has no such reason and must animate.
AnimateCase const kAnimateCases[] = {
    {"TestController", true, true, false, true, false, true},
    {"NoController", false, false, false, true, false, true},
    {"SuspendAnimation", true, false, true, true, false, true},
    {"HiddenWindow", true, false, false, false, false, true},
    {"PolicySaysDontAnimate", true, false, false, true, true, true},
    {"Animates", true, false, false, true, false, false},
};

class CannotAnimateTest : public MapFixture, public ::testing::WithParamInterface<AnimateCase> {};

TEST_P(CannotAnimateTest, FirstRuleThatApplies) {
    AnimateCase const& c = GetParam();
    Show(container);
    controller->isTest = c.isTest;
    controller->windowVisible = c.windowVisible;
    if (!c.controller) map->SetViewController(nullptr);
    map->SetSuspendAnimation(c.suspend);
    map->GetLayoutPolicy()->DontAnimate(c.dontAnimate);
    EXPECT_EQ(map->MapLayout().CannotAnimate(), c.cannot);
    if (!c.cannot) return;
    // Without animation, Finish has run when the pass returns.
    platform::AnimationContext::SetAnimations(platform::Animations::On);
    log.clear();
    map->MapLayout().UpdateGeometry();
    EXPECT_TRUE(Logged(log, "finish container"));
}

INSTANTIATE_TEST_SUITE_P(Cases, CannotAnimateTest, ::testing::ValuesIn(kAnimateCases),
                         [](auto const& info) { return std::string(info.param.label); });

// Turns Qt's event loop until `done`; the limit only keeps a broken animation from hanging.
bool TurnUntil(std::function<bool()> const& done) {
    QElapsedTimer waited;
    waited.start();
    // The condition is asked before events are turned, so one already met costs no wait. It is
    // asked again after the loop, which counts a condition met during the last turn.
    while (!done() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class AnimatedPassTest : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        Show(container);
        // A test controller rules animation out by itself; with the flag left on, the pass would
        // finish at once.
        controller->isTest = false;
        platform::AnimationContext::SetAnimations(platform::Animations::On);
        auto* policy = dynamic_cast<mapkit::RecordingLayoutPolicy*>(map->GetLayoutPolicy());
        ASSERT_NE(policy, nullptr);
        // The pass moves something, so its group animates for a moment.
        policy->duringLayout = [this] {
            platform::AnimationContext::Current().SetDuration(0.02);
            platform::AnimationContext::Current().Animate(mover, "x", 0.0, 1.0,
                                                          [this](QVariant const& value) {
                                                              // 1.0 is the end value, so the flag turns true on
                                                              // arrival and not on the steps before it.
                                                              if (value.toDouble() == 1.0)
                                                                  arrived = true;
                                                          });
        };
    }

    QObject mover;
    bool arrived = false;
};

TEST_F(AnimatedPassTest, FinishesWhenTheAnimationsEnd) {
    map->MapLayout().UpdateGeometry();
    EXPECT_TRUE(Logged(log, "layout container"));
    EXPECT_FALSE(Logged(log, "finish container"));
    EXPECT_TRUE(TurnUntil([&] { return Logged(log, "finish container"); }));
}

TEST_F(AnimatedPassTest, ADocumentClosedFirstNeverFinishes) {
    map->MapLayout().UpdateGeometry();
    map->WillClose();
    // The animation must have run to its end before the missing finish line means anything. The
    // extra turn of the loop lets work queued by the last step run first.
    ASSERT_TRUE(TurnUntil([&] { return arrived; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(Logged(log, "finish container"));
}

TEST_F(LayoutPassTest, UpdateGeometryFromAWorkerReturnsAtOnceAndRunsAtTheNextDrain) {
    Show(container);
    auto worker = platform::DispatchQueue::CreateSerial("worker");
    // Sync returns after the block has run on the worker, so a count of zero means the pass was
    // put off, not that the worker was slow.
    worker->Sync([&] { map->MapLayout().UpdateGeometry(); });
    EXPECT_EQ(Passes(), 0);
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(Passes(), 1);
}

TEST_F(LayoutPassTest, PracticalUpdatesAreThrottledWithATrailingPass) {
    platform::TestClock clock;
    Show(container);
    // The stamp belongs to the class, not to one map, so an earlier test's stamp could change what
    // the first call does.
    PlxMap::ForgetGeometryStamp();
    map->UpdateGeometryWhenPractical();
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(Passes(), 0) << "the first call in a process does nothing at once";

    // The calls come at 0 and 50 ms. At 110 ms the last call is 60 ms old and nothing runs; at 160
    // ms it is 110 ms old and one trailing pass serves both calls.
    clock.Advance(std::chrono::milliseconds(50));
    map->UpdateGeometryWhenPractical();
    clock.Advance(std::chrono::milliseconds(60));
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(Passes(), 0) << "the trailing pass waits 0.1 s after the last call";

    clock.Advance(std::chrono::milliseconds(50));
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(Passes(), 1) << "the last call is laid out";

    // At 310 ms the last pass is 150 ms old, so the next call runs at once. The call right after
    // it falls inside the 0.1 s and gets its trailing pass at 410 ms.
    clock.Advance(std::chrono::milliseconds(150));
    map->UpdateGeometryWhenPractical();
    EXPECT_EQ(Passes(), 2) << "a call 0.1 s after the stamp runs at once";
    map->UpdateGeometryWhenPractical();
    EXPECT_EQ(Passes(), 2);
    clock.Advance(std::chrono::milliseconds(100));
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(Passes(), 3);
}

TEST_F(LayoutPassTest, ResetKeepsRecordsOfHiddenNotesAndRecyclesTheOthers) {
    Show(container);
    test::PlxMapTestApi(*map).SetItemManager(
        std::make_unique<mapkit::RecordingItemManager>(map, log));
    Node* hidden = Make("hidden", container);
    {
        ModelHold hold(doc->Lock());
        hidden->Hide();
    }
    // A record made for a note already hidden (its hiding told the view before the record was).
    Record(hidden, true);
    Record(child, true);
    log.clear();
    map->ResetLayout();
    EXPECT_EQ(log, Log{"recycle child"});
    EXPECT_TRUE(map->GetLayout()->Has(hidden));
    EXPECT_FALSE(map->GetLayout()->Has(child));
}

}  // namespace
}  // namespace plx
