/*
 * Drives timers with a test clock instead of real waiting. Advancing the clock makes timers due,
 * but their callbacks run on the main queue, so a test moves the clock first and then drains the
 * queue with RunUntilIdle. Between the two steps a due timer has not fired yet and can still be
 * cancelled.
 */
#include "platform/core/Timer.h"

#include "platform/core/Clock.h"
#include "platform/core/MainQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace plx::platform {
namespace {

using namespace std::chrono_literals;

class TimerTest : public ::testing::Test {
protected:
    // The main queue is shared by the whole process, so callbacks still waiting are run here,
    // while the test's clock exists, instead of in the next test.
    void TearDown() override { main.RunUntilIdle(); }
    TestClock clock;
    MainQueue& main = MainQueue::Get();
};

TEST_F(TimerTest, FiresOnTheMainQueueOnceTheClockHasMoved) {
    int fired = 0;
    Timer timer = Timer::Once(7s, [&] { ++fired; });
    EXPECT_TRUE(timer.IsArmed());
    EXPECT_EQ(timer.FireTime(), clock.Now() + 7s);
    main.RunUntilIdle();
    clock.Advance(6.9s);
    main.RunUntilIdle();
    EXPECT_EQ(fired, 0);
    clock.Advance(0.1s);
    EXPECT_EQ(fired, 0);  // due, but the main queue has not run yet
    main.RunUntilIdle();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.IsArmed());
    clock.Advance(100s);
    main.RunUntilIdle();
    EXPECT_EQ(fired, 1);  // one-shot
}

TEST_F(TimerTest, ReArmedFromItsCallbackItTicksOnceAnInterval) {
    // The pattern of periodic work: re-arm after each tick, so ticks never pile up.
    Timer timer;
    std::vector<Clock::TimePoint> ticks;
    Clock::TimePoint start = clock.Now();
    // A std::function with a name, so the lambda can pass itself to Start again.
    std::function<void()> tick = [&] {
        ticks.push_back(Clock::Now());
        timer.Start(0.5s, tick);
    };
    timer.Start(0.5s, tick);
    // The queue must run after every half second: the new firing is counted from when the tick
    // runs, so one jump of 2 s would give a single tick, not four.
    for (int i = 0; i < 4; ++i) {
        clock.Advance(0.5s);
        main.RunUntilIdle();
    }
    ASSERT_EQ(ticks.size(), 4u);
    EXPECT_EQ(ticks[3] - start, std::chrono::milliseconds(2000));
    EXPECT_TRUE(timer.IsArmed());
}

TEST_F(TimerTest, InvalidatedTimerNeverFiresEvenWhenAlreadyDue) {
    int fired = 0;
    Timer early = Timer::Once(1s, [&] { ++fired; });
    Timer late = Timer::Once(1s, [&] { ++fired; });
    early.Invalidate();
    clock.Advance(1s);  // `late` is now waiting on the main queue
    late.Invalidate();
    main.RunUntilIdle();
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(late.IsArmed());
}

TEST_F(TimerTest, StartingAgainReplacesThePendingFiring) {
    std::vector<std::string> fired;
    Timer timer;
    timer.Start(1s, [&] { fired.push_back("first"); });
    timer.Start(3s, [&] { fired.push_back("second"); });
    // Past the first firing time but before the second, so a leftover first firing would show
    // here.
    clock.Advance(2s);
    main.RunUntilIdle();
    EXPECT_TRUE(fired.empty());
    clock.Advance(1s);
    main.RunUntilIdle();
    EXPECT_EQ(fired, (std::vector<std::string>{"second"}));
}

TEST_F(TimerTest, DestroyedTimerNeverFires) {
    int fired = 0;
    {
        Timer timer = Timer::Once(1s, [&] { ++fired; });
    }
    clock.Advance(1s);
    main.RunUntilIdle();
    EXPECT_EQ(fired, 0);
}

TEST_F(TimerTest, MovedTimerKeepsItsFiring) {
    int fired = 0;
    Timer source = Timer::Once(1s, [&] { ++fired; });
    Timer target = std::move(source);
    EXPECT_TRUE(target.IsArmed());
    clock.Advance(1s);
    main.RunUntilIdle();
    EXPECT_EQ(fired, 1);
}

TEST_F(TimerTest, DueTimersFireInOrderOfTheirTimes) {
    std::vector<int> order;
    // Created as 3, 1, 2 and made due by one jump, so neither creation order nor separate drains
    // can explain the result.
    Timer third = Timer::Once(3s, [&] { order.push_back(3); });
    Timer first = Timer::Once(1s, [&] { order.push_back(1); });
    Timer second = Timer::Once(2s, [&] { order.push_back(2); });
    clock.Advance(10s);
    main.RunUntilIdle();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(TimerTest, StartedOffTheMainThreadItStillFiresOnIt) {
    bool onMain = false;
    Timer timer;
    // join() finishes Start before the clock moves and makes the timer's new state visible to this
    // thread.
    std::thread([&] { timer.Start(1s, [&] { onMain = IsMainThread(); }); }).join();
    clock.Advance(1s);
    main.RunUntilIdle();
    EXPECT_TRUE(onMain);
}

}  // namespace
}  // namespace plx::platform
