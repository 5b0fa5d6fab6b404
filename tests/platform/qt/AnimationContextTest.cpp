/*
 * Checks that changes made through a view's Animator() either apply at once or run on Qt's timers,
 * and when a group's completion handler runs in both cases. The current AnimationContext decides:
 * with animations off, or a duration not above zero, the change is applied before the group
 * returns. Otherwise the test turns the event loop until the completion sets a local flag or
 * counter. Later tests interrupt running animations by a newer change, by destroying the view or
 * by stopping them, and expect the completion all the same.
 */
#include "platform/qt/AnimationContext.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/PView.h"
#include "support/CaseName.h"
#include "support/WidgetApplication.h"

namespace plx::platform {
namespace {

using test::operator<<;

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        plx::test::WidgetApplication();
        // The setting is shared by the whole program, so it is saved here and put back in TearDown
        // for the next test.
        saved_ = AnimationContext::AnimationsSetting();
    }
    void TearDown() override {
        AnimationContext::SetAnimations(saved_);
        // Whatever the ambient context was told lasts only until the loop turns.
        QCoreApplication::processEvents();
    }

    // Turns the event loop until `done` (real animations run on Qt's timers). The limit only
    // keeps a broken animation from hanging the program.
    static bool TurnUntil(std::function<bool()> const& done) {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 10000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        // Asks again after the loop, so work finished in the last turn counts even if the 10
        // seconds have run out.
        return done();
    }

private:
    Animations saved_ = Animations::On;
};

struct ImmediateRow {
    char const* label;
    Animations animations;
    double duration;
};

constexpr double kNaNDuration = std::numeric_limits<double>::quiet_NaN();

// Each row has one reason to skip animating. Off wins over a positive duration; the rest are On
// with a duration not above zero. NaN needs its own row because ordering comparisons with it are
// false: a test for duration <= 0 would let it through, while !(duration > 0) catches it.
ImmediateRow const kImmediateRows[] = {
    {"switched_off", Animations::Off, 1.0},
    {"switched_off_default_duration", Animations::Off, AnimationContext::kDefaultDuration},
    {"duration_zero", Animations::On, 0},
    {"negative_duration", Animations::On, -1},
    {"nan_duration", Animations::On, kNaNDuration},
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring beside the one in AnimationTest.
class ImmediateGroupTest : public AnimationTest,
                           public ::testing::WithParamInterface<ImmediateRow> {};

TEST_P(ImmediateGroupTest, AppliesAndCompletesBeforeTheGroupReturns) {
    ImmediateRow const& row = GetParam();
    AnimationContext::SetAnimations(row.animations);
    PView view(QRectF(0, 0, 10, 10));
    std::vector<std::string> order;
    AnimationContext::RunAnimationGroup(
        [&](AnimationContext& group) {
            group.SetDuration(row.duration);
            EXPECT_FALSE(group.Animates());
            view.Animator().SetFrame(QRectF(5.5, 6.25, 20, 30));
            view.Animator().SetOpacity(0.5);
            // Read back at once, inside the group.
            order.push_back(view.Frame() == QRectF(5.5, 6.25, 20, 30) ? "framed" : "not framed");
        },
        [&] { order.push_back("completed"); });
    order.push_back("returned");
    // The handler runs after the body but inside RunAnimationGroup, so a caller finds everything
    // done when the call returns.
    EXPECT_EQ(order, (std::vector<std::string>{"framed", "completed", "returned"}));
    EXPECT_EQ(view.Opacity(), 0.5);
}

INSTANTIATE_TEST_SUITE_P(Rows, ImmediateGroupTest, ::testing::ValuesIn(kImmediateRows),
                         test::CaseName());

TEST_F(AnimationTest, GroupsStartWithTheDefaultsAndNest) {
    AnimationContext::BeginGrouping();
    // Held across the nested BeginGrouping, so a context must keep its address while another is on
    // top of it.
    AnimationContext& outer = AnimationContext::Current();
    EXPECT_EQ(outer.Duration(), 0.25);
    EXPECT_EQ(outer.Timing(), TimingFunction::EaseIn);
    outer.SetDuration(0);
    AnimationContext::BeginGrouping();
    // A nested group starts from the default and does not inherit the outer 0.
    EXPECT_EQ(AnimationContext::Current().Duration(), 0.25);
    AnimationContext::EndGrouping();
    EXPECT_EQ(&AnimationContext::Current(), &outer);
    EXPECT_EQ(AnimationContext::Current().Duration(), 0);
    AnimationContext::EndGrouping();
    // More ends than beginnings change nothing.
    AnimationContext::EndGrouping();
    EXPECT_EQ(AnimationContext::Current().Duration(), 0.25);
}

TEST_F(AnimationTest, NestedGroupsCompleteEachOnItsOwn) {
    AnimationContext::SetAnimations(Animations::Off);
    std::vector<std::string> order;
    AnimationContext::RunAnimationGroup(
        [&](AnimationContext&) {
            // A null body is allowed; with nothing to wait for, the inner group completes before
            // the next statement.
            AnimationContext::RunAnimationGroup(nullptr, [&] { order.push_back("inner"); });
            order.push_back("between");
        },
        [&] { order.push_back("outer"); });
    EXPECT_EQ(order, (std::vector<std::string>{"inner", "between", "outer"}));
}

TEST_F(AnimationTest, TheAmbientContextAppliesAtOnceWhenToldAndForgetsWhenTheLoopTurns) {
    PView view(QRectF(0, 0, 10, 10));
    AnimationContext::Current().SetDuration(0);
    view.Animator().SetFrame(QRectF(1, 2, 3, 4));
    EXPECT_EQ(view.Frame(), QRectF(1, 2, 3, 4));
    bool ran = false;
    // Nothing is moving in the ambient context, so the handler runs inside this call.
    AnimationContext::Current().SetCompletionHandler([&] { ran = true; });
    EXPECT_TRUE(ran);
    QCoreApplication::processEvents();
    EXPECT_EQ(AnimationContext::Current().Duration(), AnimationContext::kDefaultDuration);
    EXPECT_EQ(AnimationContext::Current().Timing(), TimingFunction::EaseIn);
}

TEST_F(AnimationTest, AGroupThatAnimatesMovesInRealTimeAndCompletesAfter) {
    AnimationContext::SetAnimations(Animations::On);
    PView view(QRectF(0, 0, 10, 10));
    QRectF target(100.25, 50.5, 40, 20);
    int completions = 0;
    std::vector<QRectF> seen;
    AnimationContext::RunAnimationGroup(
        [&](AnimationContext& group) {
            group.SetDuration(0.05);
            group.SetTiming(TimingFunction::Linear);
            EXPECT_TRUE(group.Animates());
            view.Animator().SetFrame(target);
            view.Animator().SetOpacity(0);
        },
        [&] {
            ++completions;
            // Records the frame at the moment of completion, to show that the end value is in
            // place before the handler runs.
            seen.push_back(view.Frame());
        });
    // Nothing has moved yet, and nothing waited.
    EXPECT_NE(view.Frame(), target);
    EXPECT_EQ(completions, 0);
    ASSERT_TRUE(TurnUntil([&] { return completions > 0; }));
    // Two properties were animated, yet the group completes once.
    EXPECT_EQ(completions, 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], target);  // exactly, not within a rounding error
    EXPECT_EQ(view.Opacity(), 0);
}

TEST_F(AnimationTest, ANewerChangeReplacesTheRunningOneAndBothGroupsComplete) {
    AnimationContext::SetAnimations(Animations::On);
    PView view(QRectF(0, 0, 10, 10));
    int first = 0;
    int second = 0;
    AnimationContext::RunAnimationGroup(
        [&](AnimationContext& group) {
            group.SetDuration(5);
            view.Animator().SetFrame(QRectF(500, 500, 10, 10));
        },
        [&] { ++first; });
    AnimationContext::RunAnimationGroup(
        [&](AnimationContext& group) {
            group.SetDuration(0.02);
            view.Animator().SetFrame(QRectF(7, 8, 9, 10));
        },
        [&] { ++second; });
    ASSERT_TRUE(TurnUntil([&] { return first > 0 && second > 0; }));
    // Had the first movement kept running, it would have ended by placing the view at 500, 500
    // after 5 s.
    EXPECT_EQ(view.Frame(), QRectF(7, 8, 9, 10));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(AnimationTest, AChangeMadeAtOnceStopsTheRunningOne) {
    AnimationContext::SetAnimations(Animations::On);
    PView view(QRectF(0, 0, 10, 10));
    bool done = false;
    AnimationContext::RunAnimationGroup(
        [&](AnimationContext& group) {
            group.SetDuration(5);
            view.Animator().SetOpacity(0);
        },
        [&] { done = true; });
    AnimationContext::SetAnimations(Animations::Off);
    // Applied at once with animations off, though the 5 s fade was started before. If the fade
    // went on, it would take the opacity to 0.
    view.Animator().SetOpacity(0.75);
    ASSERT_TRUE(TurnUntil([&] { return done; }));
    EXPECT_EQ(view.Opacity(), 0.75);
}

TEST_F(AnimationTest, AViewDestroyedWhileMovingStillLetsItsGroupComplete) {
    AnimationContext::SetAnimations(Animations::On);
    auto view = std::make_unique<PView>(QRectF(0, 0, 10, 10));
    bool done = false;
    AnimationContext::RunAnimationGroup(
        [&](AnimationContext& group) {
            group.SetDuration(5);
            view->Animator().SetFrame(QRectF(100, 100, 10, 10));
        },
        [&] { done = true; });
    // The handler must not run from within the destructor; the group completes on a later turn of
    // the loop, well before its 5 s matter to the view.
    view.reset();
    EXPECT_FALSE(done);  // left to the event loop
    ASSERT_TRUE(TurnUntil([&] { return done; }));
}

// A view recycled stops what moves it, also after other animations have ended or gone with
// their views (which of them are still alive is what lets a view without any skip the search).
TEST_F(AnimationTest, StoppingAViewsAnimationsStopsThemAfterOthersHaveEnded) {
    AnimationContext::SetAnimations(Animations::On);
    PView ended(QRectF(0, 0, 10, 10));
    bool endedDone = false;
    AnimationContext::RunAnimationGroup(
        [&](AnimationContext& group) {
            group.SetDuration(0.01);
            ended.Animator().SetOpacity(0);
        },
        [&] { endedDone = true; });
    ASSERT_TRUE(TurnUntil([&] { return endedDone; }));
    // processEvents leaves deferred deletions pending, so they are sent here, and objects released
    // with deleteLater are gone before the next step.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    {
        // Goes out of scope with its 5 s fade under way, so this animation ends through the loss
        // of its view.
        PView gone(QRectF(0, 0, 10, 10));
        AnimationContext::RunAnimationGroup([&](AnimationContext& group) {
            group.SetDuration(5);
            gone.Animator().SetOpacity(0);
        });
    }
    AnimationContext::StopAnimations(ended);  // nothing moves it

    PView moving(QRectF(0, 0, 10, 10));
    QRectF const target(500, 500, 10, 10);
    bool done = false;
    AnimationContext::RunAnimationGroup(
        [&](AnimationContext& group) {
            group.SetDuration(5);
            moving.Animator().SetFrame(target);
        },
        [&] { done = true; });
    // Stopped before the loop has turned, so the frame cannot have reached the target, yet the
    // group must still complete.
    AnimationContext::StopAnimations(moving);
    ASSERT_TRUE(TurnUntil([&] { return done; }));
    EXPECT_NE(moving.Frame(), target) << "stopped where it was";
}

// Completion does not wait for the event loop even with animations on, since no animation was
// started whose end could trigger it.
TEST_F(AnimationTest, AGroupWithNothingToAnimateCompletesAtOnce) {
    AnimationContext::SetAnimations(Animations::On);
    bool done = false;
    AnimationContext::RunAnimationGroup([](AnimationContext&) {}, [&] { done = true; });
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace plx::platform
