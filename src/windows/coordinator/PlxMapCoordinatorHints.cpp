/*
 * Drives the hint view and the backdrop, both borrowed from the coordinator anew on each call;
 * whichever is missing is skipped. The hint view is faded and told the map's view type, while the
 * backdrop is given the container, the focus and a message. WantsHints just reads the map's state
 * and leaves acting on it to the caller. WillClose has to run while the coordinator still holds
 * both pieces.
 */
#include "windows/coordinator/PlxMapCoordinatorHints.h"

#include "mapview/IMapViewController.h"
#include "mapview/IMapWindowParts.h"
#include "mapview/PlxMap.h"
#include "mapview/WithMap.h"
#include "model/NodeFacade.h"
#include "platform/qt/AnimationContext.h"
#include "windows/coordinator/PlxMapCoordinator.h"

namespace plx {

IBackdrop* PlxMapCoordinatorHints::Backdrop() const {
    PlxMapCoordinator* coordinator = Coordinator();
    return coordinator ? coordinator->Backdrop() : nullptr;
}

IHintView* PlxMapCoordinatorHints::HintView() const {
    PlxMapCoordinator* coordinator = Coordinator();
    return coordinator ? coordinator->HintView() : nullptr;
}

// The flag is turned round: needing the backdrop (true) clears its don't-draw flag (false).
void PlxMapCoordinatorHints::NeedsBackdrop(bool needs) {
    if (IBackdrop* backdrop = Backdrop()) backdrop->SetDontDraw(!needs);
}

void PlxMapCoordinatorHints::ShowHints(Hints hints) {
    IHintView* hint = HintView();
    if (!hint) return;
    IMapViewController* controller = MapController();
    bool const visible = controller && controller->WindowIsVisible();
    // A missing controller counts as a window out of sight, so the hidden flag is set without an
    // animation.
    if (!visible) {
        hint->SetHidden(hints == Hints::kHide);
        return;
    }
    int const type =
        WithMap(MapView(), 0, [](PlxMap& map) { return static_cast<int>(map.GetViewType()); });
    if (hints == Hints::kShow) {
        // Unhidden before the fade starts, since a hidden view would not show it.
        hint->SetHidden(false);
        hint->AnimateOpacity(1.0, {});
        hint->SetViewType(type);
        return;
    }
    // A fade-in still under way is left to finish.
    if (hint->IsHidden() || hint->Opacity() < 1.0) return;
    // The hint view may be gone by the time the fade ends, so the closing step holds it weakly and
    // checks again.
    WeakPart<IHintView> weak(hint);
    platform::AnimationContext::RunAnimationGroup(
        [hint](platform::AnimationContext&) { hint->AnimateOpacity(0.0, {}); },
        [weak] {
            if (IHintView* live = weak.Get()) live->SetHidden(true);
        });
}

// Null is ruled out first: without a map view both Parent() and Root() are null and would compare
// as equal.
bool PlxMapCoordinatorHints::WantsHints() const {
    Node* parent = Parent();
    if (!parent || NodeFacade(parent).Invalid()) return false;
    return parent == Root() && !NodeFacade(parent).Son();
}

// Unlike UpdateBackdrop, this also brings the hint view's type in line with the map; without a map
// it keeps the type it had.
void PlxMapCoordinatorHints::Set(Node* container) {
    if (IBackdrop* backdrop = Backdrop()) backdrop->Set(container);
    if (IHintView* hint = HintView()) {
        WithMap(MapView(),
                [hint](PlxMap& map) { hint->SetViewType(static_cast<int>(map.GetViewType())); });
    }
}

void PlxMapCoordinatorHints::UpdateBackdrop(Node* container) {
    if (IBackdrop* backdrop = Backdrop()) backdrop->Set(container);
}

// The focus is set first, so the backdrop already has it when the container arrives.
void PlxMapCoordinatorHints::UpdateBackdrop(Node* container, bool active) {
    if (IBackdrop* backdrop = Backdrop()) backdrop->SetHasFocus(active);
    UpdateBackdrop(container);
}

void PlxMapCoordinatorHints::Tell(std::string const& text) {
    IBackdrop* backdrop = Backdrop();
    if (!backdrop) return;
    backdrop->SetMessage(text);
    backdrop->Redraw();
}

void PlxMapCoordinatorHints::WillClose() {
    if (IHintView* hint = HintView()) hint->WillClose();
    if (IBackdrop* backdrop = Backdrop()) backdrop->WillClose();
}

}  // namespace plx
