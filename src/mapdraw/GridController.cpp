/*
 * Keeps the controller shown last and the maker of new ones in function statics, each made on
 * first use. Make gives the caller a controller to own, and KeepShown takes one over.
 */
#include "mapdraw/GridController.h"

#include "platform/core/MainQueue.h"

namespace plx {

namespace {
GridController::Maker& TheMaker() {
    static GridController::Maker maker;
    return maker;
}
std::unique_ptr<GridController>& TheShown() {
    static std::unique_ptr<GridController> shown;
    return shown;
}
}  // namespace

GridController* GridController::Shown() { return TheShown().get(); }

void GridController::KeepShown(std::unique_ptr<GridController> controller) {
    platform::AssertMainThread();
    // Destroys the controller kept before, so a pointer from Shown() is good only until the next
    // call here.
    TheShown() = std::move(controller);
}

void GridController::Dismiss() { KeepShown(nullptr); }

void GridController::For(Node* note, MapItemView* item) {
    note_ = note;
    item_ = item;
}

std::unique_ptr<GridController> GridController::Make() {
    platform::AssertMainThread();
    // An empty maker tests false and falls through to the plain controller.
    if (Maker const& maker = TheMaker()) return maker();
    return std::make_unique<GridController>();
}

void GridController::SetMaker(Maker maker) {
    platform::AssertMainThread();
    TheMaker() = std::move(maker);
}

}  // namespace plx
