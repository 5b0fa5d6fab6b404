/*
 * Runs the dispatcher list's timers on a movable test clock and counts the work requests that come
 * out, one counter per kind. SetUp gives the list a target whose callbacks only count and whose
 * answers come from two flags, so a test can flip a flag in mid-run. Pass then moves the clock and
 * drains the main queue, and the test compares the counters with the number of intervals that fit
 * in the time passed. The list must be cancelled before the fixture goes, since its callbacks
 * point into it.
 */
#include "action/PlxDispatcherList.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "document/Prefs.h"
#include "model/Hypertext.h"
#include "platform/core/Clock.h"
#include "platform/core/MainQueue.h"

namespace plx {
namespace {

using Kind = PlxDispatcherList::Kind;

// A dispatcher list on the movable clock whose target counts what it was asked.
class DispatcherTimingTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlxDispatcher::InstallApplicationIsActive([this] { return active; });
        PlxDispatcherList::Target target;
        target.isRunnable = [this] { return runnable; };
        target.agents = [this] { ++asked[Kind::Agents]; };
        target.rules = [this] { ++asked[Kind::Rules]; };
        target.edicts = [this] { ++asked[Kind::Edicts]; };
        target.errors = [this] { ++asked[Kind::Errors]; };
        // The block runs inline, so a note sync step has finished by the time the tick returns and
        // no second thread takes part.
        target.dispatch = [this](std::function<void()> block) {
            ++asked[Kind::NoteSync];
            block();
        };
        target.hypertext = [this] { return &doc; };
        list.ForDocument(std::move(target));
    }
    // Cancelling comes first, so that draining the queue afterwards finds no live timers.
    void TearDown() override {
        list.Cancel();
        PlxDispatcher::InstallApplicationIsActive(nullptr);
        platform::MainQueue::Get().RunUntilIdle();
    }
    // Moves the clock in steps of a quarter second, running the timers due at each step.
    void Pass(double seconds) {
        // The step is half the shortest interval, the 0.5 seconds of the rules, so rule ticks fall
        // on a step: Pass(0.5) takes two steps and Pass(10.0) forty. The small margin keeps
        // rounding in the argument from adding a step.
        for (double t = 0; t < seconds - 1e-9; t += 0.25) {
            clock.Advance(std::chrono::milliseconds(250));
            platform::MainQueue::Get().RunUntilIdle();
        }
    }
    PlxDispatcher* Named(Kind kind) const {
        switch (kind) {
            case Kind::Agents:
                return list.AgentDispatcher();
            case Kind::Rules:
                return list.RuleDispatcher();
            case Kind::Edicts:
                return list.EdictDispatcher();
            case Kind::NoteSync:
                return list.SimplenoteDispatcher();
            case Kind::Errors:
                return list.ErrorDispatcher();
        }
        return nullptr;
    }

    platform::TestClock clock;
    Hypertext doc;
    bool active = true;
    bool runnable = true;
    std::map<Kind, int> asked;
    // Declared last and so destroyed first, while the counters, document and clock it uses still
    // exist.
    PlxDispatcherList list;
};

struct IntervalCase {
    char const* name;
    Kind kind;
    double active;
    double inactive;
};

class DispatcherIntervalTest : public DispatcherTimingTest,
                               public ::testing::WithParamInterface<IntervalCase> {};

// For the rules: armed at 0.5, still 0.5 just after the program goes inactive, 2.5 once that tick
// has fired, and 0.5 again after a further 2.5 seconds.
TEST_P(DispatcherIntervalTest, EachKindTicksAtItsIntervalAndFiveTimesSlowerWhileInactive) {
    PlxDispatcher* dispatcher = Named(GetParam().kind);
    ASSERT_NE(dispatcher, nullptr);
    EXPECT_DOUBLE_EQ(dispatcher->NormalInterval(), GetParam().active);
    EXPECT_DOUBLE_EQ(dispatcher->ArmedInterval(), GetParam().active);
    // The stretch is decided when a tick re-arms: the tick armed while active keeps its interval.
    active = false;
    EXPECT_DOUBLE_EQ(dispatcher->ArmedInterval(), GetParam().active);
    clock.Advance(std::chrono::duration<double>(GetParam().active));
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_DOUBLE_EQ(dispatcher->ArmedInterval(), GetParam().inactive);
    active = true;
    clock.Advance(std::chrono::duration<double>(GetParam().inactive));
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_DOUBLE_EQ(dispatcher->ArmedInterval(), GetParam().active);
}

// The edicts are the exception to the factor of five: their hour stays an hour while inactive.
INSTANTIATE_TEST_SUITE_P(Kinds, DispatcherIntervalTest,
                         ::testing::Values(IntervalCase{"Agents", Kind::Agents, 7.0, 35.0},
                                           IntervalCase{"Rules", Kind::Rules, 0.5, 2.5},
                                           IntervalCase{"Edicts", Kind::Edicts, 3600.0, 3600.0},
                                           IntervalCase{"NoteSync", Kind::NoteSync, 10.0, 50.0},
                                           IntervalCase{"Errors", Kind::Errors, 5.0, 25.0}),
                         [](auto const& info) { return std::string(info.param.name); });

// Ten seconds hold 20 rule intervals of 0.5, one agent interval of 7 and two error intervals of 5,
// the second ending exactly at the tenth second.
TEST_F(DispatcherTimingTest, InTenSecondsEachKindAsksForItsWorkAsOftenAsItsIntervalAllows) {
    Pass(10.0);
    EXPECT_EQ(asked[Kind::Rules], 20);
    EXPECT_EQ(asked[Kind::Agents], 1);
    EXPECT_EQ(asked[Kind::Errors], 2);
    EXPECT_EQ(asked[Kind::Edicts], 0);
    EXPECT_EQ(asked[Kind::NoteSync], 0) << "note sync is off in this document";
}

TEST_F(DispatcherTimingTest, ASuspendedListKeepsTickingAndTheNextTickAfterResumeWorks) {
    list.Suspend();
    Pass(2.0);
    EXPECT_EQ(asked[Kind::Rules], 0);
    EXPECT_TRUE(list.RuleDispatcher()->IsArmed());
    list.Resume();
    Pass(0.5);
    EXPECT_EQ(asked[Kind::Rules], 1);
    runnable = false;
    Pass(1.0);
    EXPECT_EQ(asked[Kind::Rules], 1) << "a document that cannot run gets no work";
}

TEST_F(DispatcherTimingTest, AfterCancelTheListHoldsNothingAndNothingTicks) {
    list.Cancel();
    EXPECT_FALSE(list.HasDispatchers());
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.RuleDispatcher(), nullptr);
    list.Suspend();
    list.Resume();
    Pass(1.0);
    EXPECT_EQ(asked[Kind::Rules], 0);
}

TEST_F(DispatcherTimingTest, NoteSyncStartsOnEveryFifthTickWhileItIsOn) {
    // Set after the list was built, so the preference has to be read when a tick comes, not when
    // the dispatcher is made.
    doc.GetPreferences()->fCheckSimplenote = 1;
    Pass(50.0);
    EXPECT_EQ(asked[Kind::NoteSync], 5);
    EXPECT_EQ(list.SimplenoteDispatcher()->Status()->Starts(), 1);
    EXPECT_EQ(list.SimplenoteDispatcher()->Status()->Step(), 0);
}

using DispatcherDeathTest = DispatcherTimingTest;

TEST_F(DispatcherDeathTest, ADispatcherIsMadeOnTheMainThreadOnly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The thread starts inside the statement, so only the child process has it. The join matters:
    // destroying an unjoined thread would itself end the process, and the test would pass for the
    // wrong reason.
    EXPECT_DEATH(
        {
            std::thread worker([] {
                PlxRuleDispatcher dispatcher(PlxDispatcherList::kRuleInterval, nullptr);
            });
            worker.join();
        },
        "");
}

}  // namespace
}  // namespace plx
