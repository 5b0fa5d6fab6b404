/*
 * Hands the stages of a drag over the map view to the view controller, whose answers are returned
 * unchanged. Without a controller, entering answers None and performing answers false, so the map
 * takes no drop, and the exit and conclusion are ignored.
 */
#include "mapview/IMapViewController.h"
#include "mapview/PlxMap.h"

namespace plx {

platform::DragOperation PlxMap::DraggingEntered(platform::PDragInfo const& info) {
    IMapViewController* controller = ViewController();
    return controller ? controller->DraggingEntered(info) : platform::DragOperation::None;
}

void PlxMap::DraggingExited(platform::PDragInfo const* info) {
    if (IMapViewController* controller = ViewController()) controller->DraggingExited(info);
}

bool PlxMap::PerformDragOperation(platform::PDragInfo const& info) {
    IMapViewController* controller = ViewController();
    return controller && controller->PerformDragOperation(info);
}

void PlxMap::ConcludeDragOperation(platform::PDragInfo const& info) {
    if (IMapViewController* controller = ViewController()) controller->ConcludeDragOperation(info);
}

}  // namespace plx
