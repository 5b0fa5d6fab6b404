#pragma once

// The coordinator's helper for the first-use hint view and the backdrop behind the map.
//
// Main thread only.

#include <string>

#include "windows/coordinator/PlxMapCoordinatorHelper.h"

namespace plx {

class IBackdrop;
class IHintView;

// Whether the hints are asked to show.
enum class Hints { kHide, kShow };

class PlxMapCoordinatorHints : public PlxMapCoordinatorHelper {
public:
    using PlxMapCoordinatorHelper::PlxMapCoordinatorHelper;

    IBackdrop* Backdrop() const;
    IHintView* HintView() const;
    // The backdrop draws only while the view type asks for it.
    void NeedsBackdrop(bool needs);
    // Fades the hint view in or out; at once while the window is not visible. A fade-out waits
    // for a fade-in still under way, and does nothing while the view is hidden.
    void ShowHints(Hints hints);
    // Whether the shown container asks for hints: the document's root with no children.
    bool WantsHints() const;
    void Set(Node* container);
    void UpdateBackdrop(Node* container);
    void UpdateBackdrop(Node* container, bool active);
    void Tell(std::string const& text);
    void WillClose();
};

}  // namespace plx
