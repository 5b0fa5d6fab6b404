#include "textpane/PlxTextPaneValet.h"

#include <QGraphicsOpacityEffect>
#include <QPointer>

#include "platform/qt/AnimationContext.h"
#include "textpane/PlxTextView.h"

namespace plx {

namespace {

QGraphicsOpacityEffect* Opacity(QWidget& view) {
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(view.graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(&view);
        view.setGraphicsEffect(effect);
    }
    return effect;
}

}  // namespace

QWidget* PlxTextPaneValet::Scroll() const { return TextView(); }

void PlxTextPaneValet::SplitViewDidResize() {
    if (animating_) return;
    PlxTextView* view = TextView();
    // A hidden view is no longer laid out: the area that holds it says how wide it would be.
    QWidget const* area = view && view->parentWidget() ? view->parentWidget() : view;
    double const width = area ? double(area->width()) : 0.0;
    bool const tooSmall = width < kNarrowest;
    if (tooSmall == tooSmall_) return;
    tooSmall_ = tooSmall;
    tooSmall ? HideText() : RevealText();
}

void PlxTextPaneValet::HideText() { Fade(1.0, 0.0, true); }

void PlxTextPaneValet::RevealText() {
    if (QWidget* scroll = Scroll()) {
        Opacity(*scroll)->setOpacity(0.0);
        scroll->show();
    }
    Fade(0.0, 1.0, false);
}

void PlxTextPaneValet::Fade(double from, double to, bool hide) {
    QWidget* scroll = Scroll();
    if (!scroll) return;
    animating_ = true;
    QPointer<QWidget> held(scroll);
    platform::AnimationContext::RunAnimationGroup(
        [&](platform::AnimationContext& group) {
            group.SetDuration(kFade);
            group.Animate(*scroll, "alpha", from, to, [held](QVariant const& value) {
                if (held) Opacity(*held)->setOpacity(value.toDouble());
            });
        },
        [this, life = std::weak_ptr<int>(life_), held, hide] {
            if (life.expired() || !held) return;
            if (hide) held->hide();
            // A shown view needs no effect: it would draw the text through an offscreen copy.
            if (!hide) held->setGraphicsEffect(nullptr);
            animating_ = false;
        });
}

}  // namespace plx
