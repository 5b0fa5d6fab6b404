#pragma once

// The import half of the map's drag policy: what a drag from another program (or another view)
// carries, read through the pasteboard type table, and its import at the drop point as one
// "Create note" step. A drop that brings nothing importable leaves no note and answers false.
//
// The drop target stores each drag event's information with Dragging, sets AllowAdornments to
// whether the view is a map, and calls Import on the drop. Starts allowing adornments.
//
// Owned by the map view controller's drag policy. Main thread only.

#include "graphics/SPoint.h"
#include "mapinteraction/PasteboardHolder.h"
#include "platform/qt/PDragInfo.h"

class QWidget;

namespace plx {

class Actionable;
class Node;

class PlxMapDragImport : public PasteboardHolder {
public:
    PlxMapDragImport() { SetAllowAdornments(true); }

    // The drag now over the view: its data as a pasteboard, where it is in the window, what its
    // source allows. Replaces the drag stored before.
    void Dragging(platform::PDragInfo const& info);
    void Dragging(platform::Pasteboard pasteboard, SPoint const& locationInWindow,
                  platform::DragOperation sourceMask);

    platform::Pasteboard const* GetPasteboard() const override { return &pasteboard_; }
    SPoint LocationInWindow() const { return locationInWindow_; }
    // The location in the view's coordinates; the window's own without a view.
    SPoint LocationInView(QWidget const* view) const;
    // The source allows copying.
    bool CanCopy() const;
    // Logs the types each dragged item offers.
    void Examine() const override;

    // Imports the drag into the container after the elder, at the drop point in map units on
    // the controller's map view ((0, 0) without one). Answers whether a note was made.
    bool Import(Actionable* controller, Node* father, Node* elder);

private:
    platform::Pasteboard pasteboard_;
    SPoint locationInWindow_;
    platform::DragOperation sourceMask_ = platform::DragOperation::None;
};

}  // namespace plx
