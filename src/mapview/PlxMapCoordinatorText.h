#pragma once

// The coordinator's helper for the text pane's tab view: requests pass through to the text tabs
// while there are some, and do nothing otherwise.
//
// Main thread only, except UpdateFor.

#include "mapview/PlxMapCoordinatorHelper.h"
#include "model/NodeVector.h"

namespace plx {

namespace platform {
class PEvent;
}

class PlxMapCoordinatorText : public PlxMapCoordinatorHelper {
public:
    using PlxMapCoordinatorHelper::PlxMapCoordinatorHelper;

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
};

}  // namespace plx
