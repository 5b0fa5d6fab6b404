/*
 * Answers the helpers' questions by walking a chain on each call: the weak reference gives the
 * coordinator, that gives the map controller, and that gives the map view, which is asked for the
 * rest. No result is stored, so a controller or map view that is replaced or gone is noticed at
 * the next call. A missing link turns into the fallback passed to WithMap, or into null.
 */
#include "windows/coordinator/PlxMapCoordinatorHelper.h"

#include "mapview/IMapViewController.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapSelector.h"
#include "mapview/WithMap.h"
#include "model/HypertextFacade.h"
#include "windows/coordinator/PlxMapCoordinator.h"

namespace plx {

PlxMapCoordinatorHelper::PlxMapCoordinatorHelper(PlxMapCoordinator* coordinator) {
    SetCoordinator(coordinator);
}

// The lock keeps the shared cell holding the pointer alive, not the coordinator itself, so the
// result is for use at once and not for keeping.
PlxMapCoordinator* PlxMapCoordinatorHelper::Coordinator() const {
    std::shared_ptr<PlxMapCoordinator*> const held = coordinator_.lock();
    return held ? *held : nullptr;
}

// Null detaches the helper: the empty weak reference makes Coordinator() answer null. The
// constructor comes through here too, so the coordinator's Life() must already be set when it
// makes a helper.
void PlxMapCoordinatorHelper::SetCoordinator(PlxMapCoordinator* coordinator) {
    coordinator_ = coordinator ? coordinator->Life() : std::weak_ptr<PlxMapCoordinator*>();
}

IMapViewController* PlxMapCoordinatorHelper::MapController() const {
    PlxMapCoordinator* coordinator = Coordinator();
    return coordinator ? coordinator->MapController() : nullptr;
}

PlxMap* PlxMapCoordinatorHelper::MapView() const {
    IMapViewController* controller = MapController();
    return controller ? controller->MapView() : nullptr;
}

QWidget* PlxMapCoordinatorHelper::Window() const {
    return WithMap<QWidget*>(MapView(), nullptr, [](PlxMap& map) { return map.window(); });
}

PlxMapCommands* PlxMapCoordinatorHelper::MapCommands() const {
    return WithMap<PlxMapCommands*>(MapView(), nullptr,
                                    [](PlxMap& map) { return &map.Commands(); });
}

Hypertext* PlxMapCoordinatorHelper::GetHypertext() const {
    return WithMap<Hypertext*>(MapView(), nullptr, [](PlxMap& map) { return map.GetHypertext(); });
}

// The top of the whole document, whereas Parent() is the container the map view shows; the two are
// equal while the map shows the top level.
Node* PlxMapCoordinatorHelper::Root() const {
    Hypertext* hypertext = GetHypertext();
    return hypertext ? HypertextFacade(hypertext).Root() : nullptr;
}

Node* PlxMapCoordinatorHelper::Parent() const {
    return WithMap<Node*>(MapView(), nullptr, [](PlxMap& map) { return map.Parent(); });
}

Node* PlxMapCoordinatorHelper::SelectedNote() const {
    return WithMap<Node*>(MapView(), nullptr,
                          [](PlxMap& map) { return map.Selector().SelectedNote(); });
}

SRect PlxMapCoordinatorHelper::MapViewPortRect() const {
    return WithMap(MapView(), SRect(), [](PlxMap& map) { return map.PortRect(); });
}

IViewState* PlxMapCoordinatorHelper::ViewState() const {
    return WithMap<IViewState*>(MapView(), nullptr, [](PlxMap& map) { return map.ViewState(); });
}

platform::UndoManager* PlxMapCoordinatorHelper::UndoManager() const {
    return WithMap<platform::UndoManager*>(MapView(), nullptr,
                                           [](PlxMap& map) { return map.UndoManager(); });
}

// Asks the coordinator directly, so it can answer even while there is no map view.
ITextTabs* PlxMapCoordinatorHelper::TextTabs() const {
    PlxMapCoordinator* coordinator = Coordinator();
    return coordinator ? coordinator->TextTabs() : nullptr;
}

}  // namespace plx
