/*
 * Reaches the error list in steps, from the map view to its document and on to that document's
 * view manager, and answers null where a step is missing. The list belongs to the document, so the
 * button and window are passed in from here.
 */
#include "windows/coordinator/PlxMapCoordinatorErrors.h"

#include "document/PlxDocument.h"
#include "mapview/PlxMap.h"
#include "mapview/WithMap.h"
#include "model/Hypertext.h"
#include "windows/PlxErrorViewController.h"
#include "windows/PlxViewManager.h"
#include "windows/coordinator/PlxMapCoordinator.h"

namespace plx {

PlxErrorViewController* PlxMapCoordinatorErrors::Errors() const {
    Hypertext* notes =
        WithMap<Hypertext*>(MapView(), nullptr, [](PlxMap& map) { return map.Document(); });
    // Holds the document during the lookup; the list is returned as a plain pointer that keeps
    // nothing alive.
    std::shared_ptr<PlxDocument> const document = notes ? notes->GetDocument() : nullptr;
    PlxViewManager* manager = PlxViewManager::Of(document.get());
    return manager ? &manager->Errors() : nullptr;
}

void PlxMapCoordinatorErrors::ShowErrors() {
    PlxErrorViewController* errors = Errors();
    PlxMapCoordinator* coordinator = Coordinator();
    if (!errors || !coordinator) return;
    // Without a button the hand-over is skipped and the list is still asked to show.
    if (QAbstractButton* button = coordinator->ErrorButton()) errors->UpdateErrorButton(button);
    errors->Show(Window());
}

void PlxMapCoordinatorErrors::UpdateErrorButton() {
    PlxErrorViewController* errors = Errors();
    PlxMapCoordinator* coordinator = Coordinator();
    if (errors && coordinator && coordinator->ErrorButton())
        errors->UpdateErrorButton(coordinator->ErrorButton());
}

}  // namespace plx
