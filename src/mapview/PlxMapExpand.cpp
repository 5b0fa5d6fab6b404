#include "drawing/layout/LayoutInfo.h"
#include "editing/UndoViews.h"
#include "mapview/IMapViewController.h"
#include "mapview/PlxMap.h"
#include "model/NodeVector.h"

namespace plx {

namespace {

// Toggles the expanded flag of each note's record in the map, records the tab's expanded notes
// and lays out again.
class MapExpandTarget : public UndoExpandTarget {
public:
    explicit MapExpandTarget(PlxMap* map) : map_(map) {}
    void DoExpand(NodeVector const& notes) override {
        for (Node* note : notes) {
            LayoutInfo* info = map_->InfoFor(note);
            if (info && info->IsValid()) info->SetExpanded(!info->Expanded());
        }
        if (IMapViewController* controller = map_->ViewController()) {
            controller->UpdateExpansionState();
        }
        map_->ItemHasMoved();
    }

private:
    PlxMap* map_;  // the map owns the target
};

}  // namespace

std::shared_ptr<UndoExpandTarget> PlxMap::ExpandTarget() {
    if (!expandTarget_) expandTarget_ = std::make_shared<MapExpandTarget>(this);
    return expandTarget_;
}

}  // namespace plx
