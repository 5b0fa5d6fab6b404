/*
 * Animates one opacity number and asks the widget to repaint at each step. Set and FadeTo both
 * raise fade_, and every fade's callbacks carry the number they started with, so those of a
 * replaced fade find a mismatch and do nothing.
 */
#include "widgets/OpacityFade.h"

#include <memory>

#include "platform/core/MainQueue.h"
#include "platform/qt/AnimationContext.h"

namespace plx {

OpacityFade::OpacityFade(QWidget& widget, double alpha) : widget_(&widget), alpha_(alpha) {}

void OpacityFade::Set(double alpha) {
    platform::AssertMainThread();
    // Raised before the animations are stopped, so that a callback set off by the stopping already
    // counts as stale and cannot overwrite alpha_ or run its completion.
    ++fade_;
    fading_ = false;
    alpha_ = alpha;
    if (widget_) {
        platform::AnimationContext::StopAnimations(*widget_);
        widget_->update();
    }
}

void OpacityFade::FadeTo(double alpha, double seconds, Completion done,
                         std::function<void(double)> each) {
    platform::AssertMainThread();
    if (!widget_) return;
    unsigned const fade = ++fade_;
    fading_ = true;
    // Starts from the present value: a fade replaced at 0.4 goes on from 0.4 without a jump.
    double const from = alpha_;
    QPointer<QWidget> held = widget_;
    // The fade belongs to this object, which lives inside the widget: both are gone together.
    platform::AnimationContext::RunAnimationGroup(
        [&](platform::AnimationContext& group) {
            group.SetDuration(seconds);
            group.SetTiming(platform::TimingFunction::EaseInEaseOut);
            group.Animate(*widget_, "plxOpacityFade", from, alpha,
                          [this, held, fade, each](QVariant const& value) {
                              // held must be tested first: once the widget is gone this object is
                              // gone too, and fade_ may not be read.
                              if (!held || fade != fade_) return;
                              alpha_ = value.toDouble();
                              held->update();
                              if (each) each(alpha_);
                          });
        },
        [this, held, fade, done = std::move(done)] {
            if (!held || fade != fade_) return;
            // Cleared before done runs, so a completion that starts another fade leaves fading_
            // true.
            fading_ = false;
            if (done) done();
        });
}

}  // namespace plx
