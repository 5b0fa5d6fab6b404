#pragma once

// The coordinator's helper for the text pane's tab view: requests pass through to the text tabs
// while there are some, and do nothing otherwise.
//
// Main thread only, except UpdateFor.

#include "model/NodeVector.h"
#include "platform/core/Timer.h"
#include "windows/coordinator/PlxMapCoordinatorHelper.h"

namespace plx {

namespace platform {
class PEvent;
}

class ITextPanePicker;

class PlxMapCoordinatorText : public PlxMapCoordinatorHelper {
public:
    // The picker's position while shown, and while hidden.
    static constexpr double kPickerShown = 20.0;
    static constexpr double kPickerHidden = -20.0;
    // A document that hides the picker shows it this long after the window has loaded.
    static constexpr double kHideDelay = 3.0;

    using PlxMapCoordinatorHelper::PlxMapCoordinatorHelper;

    ITextPanePicker* TextPanePicker() const;
    // A position of exactly 0 counts as shown.
    bool TextPaneSelectorIsHidden() const;
    // Once, when the window has loaded: hidden 3 s later when the document says so, else shown.
    void HideOrShowTextPaneSelector();
    // The menu command; the document keeps the choice.
    void ToggleTextPaneSelectorVisibility();
    // The picker's segment chooses the text tab, and a tab chosen elsewhere shows in the picker.
    void SelectTextTab();
    void DidSelectTextTabAtIndex(int index);

    // From any thread: on the main thread the notes reach the text tabs at once; from another
    // thread a copy is posted to the main queue, in the order of the calls. The notes the
    // document no longer holds by then are left out.
    void UpdateFor(NodeVector const& notes);
    void WillChangeSelection();
    void UpdateText();
    void Highlight(std::string const& text);
    void SplitViewDidResize();
    void FlagsChanged(platform::PEvent const& event);
    bool RulerIsVisible() const;
    // Shows the ruler; never hides it.
    void ShowRuler();
    // The text tabs close and the coordinator drops them.
    void WillClose();

private:
    void UpdateOnMainThread(NodeVector const& notes);

    platform::Timer pickerTimer_;
};

}  // namespace plx
