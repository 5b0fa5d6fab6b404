#pragma once

// The opacity of one widget that paints itself, moved through the current animation group
// (platform::AnimationContext): the widget reads Alpha() in its paintEvent and draws with it, so
// no graphics effect is needed. Fading to a value replaces a fade under way. The completion runs
// once the value has arrived, and only while the widget still exists: a widget destroyed during
// its fade takes nothing down with it.
//
// Main thread only.

#include <QPointer>
#include <QWidget>

#include <functional>

namespace plx {

class OpacityFade {
public:
    using Completion = std::function<void()>;

    // Starts at `alpha`; the widget outlives nothing here (it is held weakly).
    explicit OpacityFade(QWidget& widget, double alpha = 0.0);

    double Alpha() const { return alpha_; }
    // At once, without a fade.
    void Set(double alpha);
    // Moves to `alpha` over `seconds` (0: at once) in a group of its own; `each` runs with every
    // step after the widget has been asked to repaint, `done` when the value has arrived.
    void FadeTo(double alpha, double seconds, Completion done = {},
                std::function<void(double)> each = {});
    bool Fading() const { return fading_; }

private:
    QPointer<QWidget> widget_;
    double alpha_;
    bool fading_ = false;
    // Which fade a completion belongs to: a replaced fade's completion does nothing.
    unsigned fade_ = 0;
};

}  // namespace plx
