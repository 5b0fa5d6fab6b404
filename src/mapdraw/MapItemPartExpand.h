#pragma once

// The expand box of an outline row or a chart box: a click opens or closes the note in this view;
// with Command its younger siblings too, with Option its shown descendants, with both every shown
// container of the view. Each is one "Expand" step; a group step records only the notes it
// changes, so undoing it restores each note's own state.
//
// Main thread only.

#include "graphics/SRect.h"
#include "mapview/MapItemPart.h"
#include "model/NodeVector.h"

namespace plx {

class MapItemPartExpand : public MapItemPart {
public:
    explicit MapItemPartExpand(MapItemView* item);

    bool MouseDown(platform::PEvent const& event) override;
    void MouseDragged(platform::PEvent const& event) override;
    void MouseUp(platform::PEvent const& event) override;

    // The item's expand box; empty without a geometry.
    SRect ActiveRect() const;
    void ExpandSiblings();
    void ExpandDescendants();
    void ExpandAll();
    // Sets each note of the group that is not in `state` to it, as one step.
    void DoExpand(NodeVector const& group, bool state);

private:
    // A shown note with children: a record in use.
    bool InGroup(Node* note) const;
    void AddDescendants(Node* note, NodeVector& group) const;
};

}  // namespace plx
