#pragma once

// What the item manager and the recycling pool ask of a note's item controller beyond what a
// layout record asks: its map item view, and the two moments of its life that the manager marks.
//
// Main thread only.

#include "drawing/layout/IItemController.h"
#include "mapview/MapItemView.h"
#include "platform/qt/PDragInfo.h"

namespace plx {

class PlxMap;
class PlxTextField;

class IMapItemController : public IItemController {
public:
    // The controller's item view; none when it failed to load one.
    virtual MapItemView* MapItem() = 0;
    IItemView* ItemView() override {
        MapItemView* item = MapItem();
        return item ? &item->AsItemView() : nullptr;
    }
    // The view is about to be placed in the map for the record.
    virtual void WillInstallIn(PlxMap* /*map*/, LayoutInfo* info) {
        if (MapItemView* item = MapItem()) item->WillInstall(info);
    }
    // The map closes: the controller lets go of what it made for editing and menus (its view
    // tells it, as the view closes).
    virtual void WillClose() {}
    // The item's field ended editing: commit it.
    virtual void Edited(PlxTextField const* /*field*/) {}
    // Ends in-place editing; the item view takes the keyboard back.
    virtual void CloseEditor() {}
    // Escape while the item or one of its fields has the keyboard.
    virtual void CancelOperation() {}
    // A drag over the item view, and its drop.
    virtual platform::DragOperation DraggingEntered(platform::PDragInfo const& /*info*/) {
        return platform::DragOperation::None;
    }
    virtual platform::DragOperation DraggingUpdated(platform::PDragInfo const& info) {
        return info.LastAnswer();
    }
    virtual void DraggingExited(platform::PDragInfo const* /*info*/) {}
    virtual bool PerformDragOperation(platform::PDragInfo const& /*info*/) { return false; }
    // The controller goes into the pool: its view forgets its record and, unless it stays shown
    // for the next note of its map's pass, leaves the map.
    virtual void WillBeRecycled(MapItemView::Recycling how) {
        if (MapItemView* item = MapItem()) item->WillBeRecycled(how);
    }
};

}  // namespace plx
