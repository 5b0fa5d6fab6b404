#pragma once

// Keeps the stacking order of the item views among the map view's subviews (adornments at the
// back, notes in front of them, the first sibling in front of its younger siblings, any other
// subview in front of all), brings a dragged note's view to the front and refreshes the item
// views.
//
// Main thread only.

#include "mapview/PlxMapHelper.h"

namespace plx {

class NodeVector;

class PlxMapValet : public PlxMapHelper {
public:
    using PlxMapHelper::PlxMapHelper;

    // After a selection: re-stacks the item views and brings a dragged note's to the front,
    // unless the document is closed. Their values stay as they are: the selector repaints the
    // notes whose mark changed.
    void RedrawItems() override;
    // After the notes changed: every item view's values read again and repainted, then as
    // RedrawItems.
    virtual void RefreshItems();
    // Updates every item view's values and marks it for display.
    virtual void UpdateAndRedraw();
    // Re-stacks when the map shows a container, nothing is dragged and the order is wrong.
    virtual void RestoreItemOrder();
    // Whether every adornment's view lies behind every note's.
    virtual bool ItemsInOrder() const;
    // Re-stacks unconditionally. The sort is stable: subviews that are not item views keep their
    // order among themselves, in front.
    virtual void RestoreItemOrderAfterChange();
    virtual void PlaceDraggedItemInFront();
    // Reinstall the item views of the vector's adornments, or of its other notes.
    virtual void InstallAdornments(NodeVector const* notes);
    virtual void InstallNotes(NodeVector const* notes);
};

}  // namespace plx
