#include "textpane/PlxTextPaneValet.h"

#include <QPointer>

#include "textpane/PlxTextView.h"

namespace plx {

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

void PlxTextPaneValet::HideText() { Fade(0.0, true); }

void PlxTextPaneValet::RevealText() {
    if (PlxTextView* view = TextView()) {
        view->TextFade().Set(0.0);
        view->show();
    }
    Fade(1.0, false);
}

void PlxTextPaneValet::Fade(double to, bool hide) {
    PlxTextView* view = TextView();
    if (!view) return;
    animating_ = true;
    QPointer<PlxTextView> held(view);
    view->TextFade().FadeTo(
        to, kFade,
        [this, life = std::weak_ptr<int>(life_), held, hide] {
            if (life.expired() || !held) return;
            if (hide) held->hide();
            animating_ = false;
        },
        // The text is drawn in the viewport, which the view's own repaint need not reach.
        [held](double) {
            if (held) held->viewport()->update();
        });
}

}  // namespace plx
