/*
 * Saves and restores a map view's state for undo: CopyViewState wraps a copy of the current state
 * in a SavedMapViewState, RestoreSavedViewState unwraps it and hands it to the map, and each call
 * looks the map up afresh through the weak handle.
 */
#include "mapinteraction/PlxMapViewStateUndo.h"

#include "mapview/IViewState.h"
#include "mapview/PlxMap.h"

namespace plx {

namespace {

class SavedMapViewState : public SavedViewState {
public:
    explicit SavedMapViewState(std::shared_ptr<IViewState> state) : state(std::move(state)) {}
    std::shared_ptr<IViewState> state;
};

}  // namespace

PlxMapViewStateUndo::PlxMapViewStateUndo(PlxMap& map) : map_(&map) {}

PlxMap* PlxMapViewStateUndo::Map() const { return map_.Get(); }

std::unique_ptr<SavedViewState> PlxMapViewStateUndo::CopyViewState() const {
    PlxMap* map = Map();
    IViewState* state = map ? map->ViewState() : nullptr;
    // With no map or no state the record holds null, which a later restore passes over.
    return std::make_unique<SavedMapViewState>(state ? state->Copy() : nullptr);
}

void PlxMapViewStateUndo::RestoreSavedViewState(SavedViewState const& state) {
    auto const* saved = dynamic_cast<SavedMapViewState const*>(&state);
    PlxMap* map = Map();
    if (!saved || !saved->state || !map) return;
    map->RestoreSavedViewState(saved->state);
}

void PlxMapViewStateUndo::DoLayout() {
    if (PlxMap* map = Map()) map->DoLayoutAndRedraw();
}

}  // namespace plx
