#include "windows/coordinator/PlxMapCoordinatorHelper.h"

#include "mapview/IMapViewController.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapSelector.h"
#include "model/HypertextFacade.h"
#include "windows/coordinator/PlxMapCoordinator.h"

namespace plx {

PlxMapCoordinatorHelper::PlxMapCoordinatorHelper(PlxMapCoordinator* coordinator) {
    SetCoordinator(coordinator);
}

PlxMapCoordinator* PlxMapCoordinatorHelper::Coordinator() const {
    std::shared_ptr<PlxMapCoordinator*> const held = coordinator_.lock();
    return held ? *held : nullptr;
}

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
    PlxMap* map = MapView();
    return map ? map->window() : nullptr;
}

PlxMapCommands* PlxMapCoordinatorHelper::MapCommands() const {
    PlxMap* map = MapView();
    return map ? &map->Commands() : nullptr;
}

Hypertext* PlxMapCoordinatorHelper::GetHypertext() const {
    PlxMap* map = MapView();
    return map ? map->GetHypertext() : nullptr;
}

Node* PlxMapCoordinatorHelper::Root() const {
    Hypertext* hypertext = GetHypertext();
    return hypertext ? HypertextFacade(hypertext).Root() : nullptr;
}

Node* PlxMapCoordinatorHelper::Parent() const {
    PlxMap* map = MapView();
    return map ? map->Parent() : nullptr;
}

Node* PlxMapCoordinatorHelper::SelectedNote() const {
    PlxMap* map = MapView();
    return map ? map->Selector().SelectedNote() : nullptr;
}

SRect PlxMapCoordinatorHelper::MapViewPortRect() const {
    PlxMap* map = MapView();
    return map ? map->PortRect() : SRect();
}

IViewState* PlxMapCoordinatorHelper::ViewState() const {
    PlxMap* map = MapView();
    return map ? map->ViewState() : nullptr;
}

platform::UndoManager* PlxMapCoordinatorHelper::UndoManager() const {
    PlxMap* map = MapView();
    return map ? map->UndoManager() : nullptr;
}

ITextTabs* PlxMapCoordinatorHelper::TextTabs() const {
    PlxMapCoordinator* coordinator = Coordinator();
    return coordinator ? coordinator->TextTabs() : nullptr;
}

}  // namespace plx
