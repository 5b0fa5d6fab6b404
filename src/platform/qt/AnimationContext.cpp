#include "platform/qt/AnimationContext.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QPointF>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/MainQueue.h"
#include "platform/qt/PostCall.h"

namespace plx::platform {

struct AnimationContext::Group {
    double duration = kDefaultDuration;
    TimingFunction timing = kDefaultTiming;
    Completion completion;
    // Animations started in the group that have not arrived yet.
    int running = 0;
    // Until the group ends; the ambient context never does.
    bool open = true;
    bool ambient = false;

    enum class When { AtOnce, FromEventLoop };
    void CompleteIfDone(When when) {
        if (open || running > 0 || !completion) return;
        Completion done = std::move(completion);
        completion = nullptr;
        if (when == When::AtOnce || !QCoreApplication::instance()) {
            done();
        } else {
            PostCall(*QCoreApplication::instance(), std::move(done));
        }
    }

    // Released when an animation stops (finished, or replaced by a newer one) or is destroyed with
    // its view: the change has arrived as far as its group is concerned. That may happen inside
    // Qt's object destruction, so the group's completion is left to the event loop.
    struct Arrival {
        explicit Arrival(std::shared_ptr<Group> g) : group(std::move(g)) {}
        ~Arrival() {
            --group->running;
            group->CompleteIfDone(When::FromEventLoop);
        }
        std::shared_ptr<Group> group;
    };
};

namespace {

struct ContextStack {
    Animations animations = Animations::On;
    std::vector<std::unique_ptr<AnimationContext>> groups;
    std::unique_ptr<AnimationContext> ambient;
    bool ambientResetPosted = false;
};

ContextStack& Stack() {
    static ContextStack stack;
    return stack;
}

// Animations made here and not yet destroyed. While there are none (nearly always), a view
// recycled need not look through its children for one: a scroll recycles hundreds, and reading
// each child's flags costs a cache miss.
int& LiveAnimations() {
    static int live = 0;
    return live;
}

QEasingCurve CurveFor(TimingFunction timing) {
    QPointF c1;
    QPointF c2;
    switch (timing) {
        case TimingFunction::Linear:
            return QEasingCurve(QEasingCurve::Linear);
        case TimingFunction::EaseIn:
            c1 = {0.42, 0};
            c2 = {1, 1};
            break;
        case TimingFunction::EaseOut:
            c1 = {0, 0};
            c2 = {0.58, 1};
            break;
        case TimingFunction::EaseInEaseOut:
            c1 = {0.42, 0};
            c2 = {0.58, 1};
            break;
    }
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(c1, c2, QPointF(1, 1));
    return curve;
}

int Milliseconds(double seconds) {
    double ms = std::ceil(seconds * 1000);
    if (!(ms >= 1)) return 1;
    if (ms >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return int(ms);
}

QString KeyFor(char const* property) {
    return QStringLiteral("plx.animation.") + QLatin1String(property);
}

}  // namespace

AnimationContext::AnimationContext(std::shared_ptr<Group> group) : group_(std::move(group)) {}

AnimationContext::~AnimationContext() = default;

void AnimationContext::RunAnimationGroup(Changes const& changes, Completion completion) {
    BeginGrouping();
    Current().SetCompletionHandler(std::move(completion));
    if (changes) changes(Current());
    EndGrouping();
}

void AnimationContext::BeginGrouping() {
    AssertMainThread();
    // The constructor is private: make_unique cannot reach it.
    Stack().groups.push_back(
        std::unique_ptr<AnimationContext>(new AnimationContext(std::make_shared<Group>())));
}

void AnimationContext::EndGrouping() {
    AssertMainThread();
    auto& groups = Stack().groups;
    if (groups.empty()) return;
    std::shared_ptr<Group> group = groups.back()->group_;
    groups.pop_back();
    group->open = false;
    group->CompleteIfDone(Group::When::AtOnce);
}

AnimationContext& AnimationContext::Current() {
    AssertMainThread();
    ContextStack& stack = Stack();
    if (!stack.groups.empty()) return *stack.groups.back();
    if (!stack.ambient) {
        auto group = std::make_shared<Group>();
        group->ambient = true;
        stack.ambient.reset(new AnimationContext(std::move(group)));
    }
    return *stack.ambient;
}

void AnimationContext::SetAnimations(Animations animations) {
    AssertMainThread();
    Stack().animations = animations;
}

Animations AnimationContext::AnimationsSetting() { return Stack().animations; }

double AnimationContext::Duration() const { return group_->duration; }

void AnimationContext::SetDuration(double seconds) {
    group_->duration = std::isnan(seconds) || seconds < 0 ? 0 : seconds;
    if (!group_->ambient) return;
    // The ambient settings last until the event loop turns, as one pass of it is one implicit
    // group.
    ContextStack& stack = Stack();
    if (stack.ambientResetPosted || !QCoreApplication::instance()) return;
    stack.ambientResetPosted = true;
    PostCall(*QCoreApplication::instance(), [group = group_] {
        Stack().ambientResetPosted = false;
        group->duration = kDefaultDuration;
        group->timing = kDefaultTiming;
    });
}

TimingFunction AnimationContext::Timing() const { return group_->timing; }

void AnimationContext::SetTiming(TimingFunction timing) {
    group_->timing = timing;
    if (group_->ambient) SetDuration(group_->duration);  // posts the return to the defaults
}

void AnimationContext::SetCompletionHandler(Completion completion) {
    if (group_->ambient) {
        if (completion) completion();
        return;
    }
    group_->completion = std::move(completion);
}

bool AnimationContext::Animates() const {
    return Stack().animations == Animations::On && group_->duration > 0 &&
           QCoreApplication::instance() != nullptr;
}

void AnimationContext::StopAnimations(QObject& owner) {
    AssertMainThread();
    // While nothing animates anywhere (nearly every time a view is recycled) nothing is looked
    // for; a view without an animation among its children is let go before any name is made or
    // compared.
    if (LiveAnimations() <= 0) return;
    QObjectList const& held = owner.children();
    auto const isAnimation = [](QObject* c) {
        return !c->isWidgetType() && qobject_cast<QVariantAnimation*>(c) != nullptr;
    };
    if (std::none_of(held.begin(), held.end(), isAnimation)) return;
    QString const prefix = KeyFor("");
    // A copy: a stopped animation may leave the owner's children at once.
    QObjectList const children = held;
    for (QObject* child : children) {
        if (child->isWidgetType() || !child->objectName().startsWith(prefix)) continue;
        if (auto* running = qobject_cast<QVariantAnimation*>(child)) {
            running->setObjectName(QString());
            running->stop();
        }
    }
}

void AnimationContext::Animate(QObject& owner, char const* property, QVariant const& from,
                               QVariant const& to, std::function<void(QVariant const&)> apply) {
    AssertMainThread();
    QString key = KeyFor(property);
    // The animation running for the property, if any, stops where it is.
    for (QObject* child : owner.children()) {
        if (child->objectName() != key) continue;
        if (auto* running = qobject_cast<QVariantAnimation*>(child)) {
            running->setObjectName(QString());
            running->stop();
        }
    }
    if (!Animates()) {
        apply(to);
        return;
    }
    auto* animation = new QVariantAnimation(&owner);  // a Qt child: the owner frees it
    ++LiveAnimations();
    QObject::connect(animation, &QObject::destroyed, [] { --LiveAnimations(); });
    animation->setObjectName(key);
    animation->setStartValue(from);
    animation->setEndValue(to);
    int const milliseconds = Milliseconds(group_->duration);
    animation->setDuration(milliseconds);
    animation->setEasingCurve(CurveFor(group_->timing));
    ++group_->running;
    auto arrival =
        std::make_shared<std::shared_ptr<Group::Arrival>>(std::make_shared<Group::Arrival>(group_));
    auto shared = std::make_shared<std::function<void(QVariant const&)>>(std::move(apply));
    QObject::connect(animation, &QVariantAnimation::valueChanged, &owner,
                     [shared](QVariant const& value) { (*shared)(value); });
    QObject::connect(animation, &QAbstractAnimation::stateChanged, &owner,
                     [animation, milliseconds, shared, to, arrival](QAbstractAnimation::State now,
                                                                    QAbstractAnimation::State) {
                         if (now != QAbstractAnimation::Stopped) return;
                         // Interpolation may miss the end by a rounding error; the last value is
                         // the one asked for. One replaced or destroyed halfway (its view going)
                         // leaves the value alone.
                         if (animation->currentTime() >= milliseconds) (*shared)(to);
                         arrival->reset();
                     });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace plx::platform
