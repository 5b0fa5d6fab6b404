#pragma once

// Fades the pane's text out when the window's split view leaves the text view narrower than
// kNarrowest, and back in once it is wide enough. A resize while a fade runs is not looked at
// again until the next resize. The text view draws the fade itself (PlxTextView::TextFade).
//
// Main thread only.

#include <memory>

#include "textpane/PlxTextPaneHelper.h"

class QWidget;

namespace plx {

class PlxTextPaneValet : public PlxTextPaneHelper {
public:
    static constexpr double kNarrowest = 200.0;
    static constexpr double kFade = 0.5;

    using PlxTextPaneHelper::PlxTextPaneHelper;

    void SplitViewDidResize();
    void HideText();
    void RevealText();
    // What fades: the text view's scrolling area (the view itself).
    QWidget* Scroll() const;

    bool IsTooSmall() const { return tooSmall_; }
    bool Animating() const { return animating_; }

private:
    // Fades the text to the opacity, hidden at the end when `hide`.
    void Fade(double to, bool hide);

    bool tooSmall_ = false;
    bool animating_ = false;
    // Gone with the helper: a fade ending later leaves it alone.
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace plx
