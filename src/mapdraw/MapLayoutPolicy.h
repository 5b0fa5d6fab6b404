#pragma once

// The map's layout: one record for every note on the shown container's map (top-level, in use,
// with an item view when visible) and one for every note inside those (interior: not in use,
// never with an item view, framed relative to its container's item view). Frames are in view
// points from the notes' Xpos, Ypos, Width and Height at the map's scale; the host is sized so
// that every note can be scrolled half a screen past the edge.
//
// Every top-level frame carries the item-view margin: 64 points on each side (ViewMargin, 128 in
// all). An interior frame is its note's place at the container's InteriorScale (0 or less counts
// as 1), measured from the corner of the container's item view; the container's painter adds
// its title bar and scroll when it draws the note.
//
// Main thread only, inside the map view's layout pass.

#include "drawing/layout/LayoutPolicy.h"

namespace plx {

class MapLayoutPolicy : public LayoutPolicy {
public:
    static constexpr double kViewMargin = 128.0;

    std::unique_ptr<LayoutPolicy> Clone() const override;
    SRect CalculateSize(LayoutInfo* info) override;
    void SelectAll() override;
    double ViewMargin() const override { return kViewMargin; }

    // The rectangle the host covers: the records' box and a port-sized room around the map's
    // origin, grown so every note can scroll half a port past the edge.
    SRect AdjustMargins(SRect const& box, SRect const& port) const override;
    SPoint AdjustOffset(SRect const& box, SRect const& port) const override;

    // The moved notes placed again with their interiors, when none of them made an edge of the
    // records' box at the last whole pass, every new frame lies within that box, and the host
    // was placed by it, at this port size and scale, since: the box stays what it was.
    bool LayOutMoved(PlxMapItemHolder* view, LayoutHolder* holder, Node* parent,
                     NodeVector const& notes) override;
    // The frames are the notes' map rectangles at the scale, moved by the host's offset: a port
    // of another size only moves the offset, when the host was placed by the last whole pass at
    // this scale for this container (not since moved by a drag).
    bool PortResized(PlxMapItemHolder* view, LayoutHolder* holder, Node* parent,
                     SPoint* moved) override;

    virtual void InstallChild(Node* child);
    virtual void Install(LayoutInfo* info);
    // Last to first; separators get no record, nor do their children.
    virtual void Install(NodeVector const& notes);

protected:
    void DoPrepare(Node* parent) override;
    void DoLayout(Node* parent) override;
};

}  // namespace plx
