#pragma once

// Animation groups: changes made through views' animators (IAnimator.h) inside one group move
// together, with the group's duration (0.25 s unless set) and timing (ease-in unless set), and the
// group's completion handler runs once all of them have arrived.
//
//   AnimationContext::RunAnimationGroup(
//       [&](AnimationContext& group) { view.Animator().SetFrame(target); },
//       [] { /* every change of the group has arrived */ });
//
// Outside any group, changes go through the ambient context: its duration and timing may be set
// (a duration of 0 makes the changes that follow apply at once) and return to the defaults when
// Qt's event loop next turns. A completion handler set there runs at once.
//
// When a group does not animate (duration 0, or animation switched off) every change applies at
// once, and the completion handler runs when the group ends, before RunAnimationGroup or
// EndGrouping returns. The switch (SetAnimations) is for tests and for views that must not
// move: while it is off, every group applies and completes at once.
//
// Groups that animate run on Qt's timers: the values move while the event loop turns, and the
// completion handler runs from the event loop after the last change has arrived (a change replaced
// by a newer one of the same property, or whose view was destroyed, counts as arrived). Nothing
// here ever waits.
//
// Main thread only.

#include <QVariant>

#include <functional>
#include <memory>

class QObject;

namespace plx::platform {

enum class TimingFunction { Linear, EaseIn, EaseOut, EaseInEaseOut };
enum class Animations { On, Off };

class AnimationContext {
public:
    static constexpr double kDefaultDuration = 0.25;
    static constexpr TimingFunction kDefaultTiming = TimingFunction::EaseIn;

    using Changes = std::function<void(AnimationContext& group)>;
    using Completion = std::function<void()>;

    // Opens a group, makes the changes in it, ends it.
    static void RunAnimationGroup(Changes const& changes, Completion completion = {});
    static void BeginGrouping();
    // Ends the innermost group; nothing when none is open.
    static void EndGrouping();
    // The innermost open group, or the ambient context when none is open.
    static AnimationContext& Current();

    static void SetAnimations(Animations animations);
    static Animations AnimationsSetting();

    double Duration() const;
    // Seconds; 0, a negative number or NaN applies the changes at once.
    void SetDuration(double seconds);
    TimingFunction Timing() const;
    void SetTiming(TimingFunction timing);
    void SetCompletionHandler(Completion completion);

    // Whether changes made in this context move in real time rather than apply at once.
    bool Animates() const;

    // Moves the property named `property` of `owner` from `from` to `to` in this context: `apply`
    // is called with the values on the way and last with `to` (only with `to` when the context
    // does not animate). A property has one animation at a time: a new change replaces the one
    // running. The animation goes with `owner`.
    void Animate(QObject& owner, char const* property, QVariant const& from, QVariant const& to,
                 std::function<void(QVariant const&)> apply);

    // Stops every animation of `owner` where it is. The stopped changes count as arrived: their
    // groups complete (from the event loop) once nothing else of them is running.
    static void StopAnimations(QObject& owner);

    AnimationContext(AnimationContext const&) = delete;
    AnimationContext& operator=(AnimationContext const&) = delete;
    ~AnimationContext();

private:
    struct Group;
    explicit AnimationContext(std::shared_ptr<Group> group);

    std::shared_ptr<Group> group_;
};

}  // namespace plx::platform
