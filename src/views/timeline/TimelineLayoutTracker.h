#pragma once

// Which notes a timeline shows, and every change the mouse makes to one: dragging a bar moves
// its dates (keeping its duration) and, by the height, its band; dragging the handle at either
// end changes its start or its end date. Each step writes the note's attributes at once; the
// caller has filed the undo step that covers the whole drag.
//
// A step whose date would be never (no range, no width) writes nothing, and no step writes a
// date out of a never: a drag never leaves a note with a distant-past date.
//
// Ownership: points back to the policy that owns it; keeps no other state. Main thread only.

#include <string>

#include "foundation/STime.h"
#include "graphics/SPoint.h"
#include "model/NodeVector.h"

namespace plx {

class LayoutInfo;
class Node;
class NodeFacade;
class TimelineInfo;
class TimelineLayoutPolicy;

class TimelineLayoutTracker {
public:
    explicit TimelineLayoutTracker(TimelineLayoutPolicy* policy) : policy_(policy) {}
    virtual ~TimelineLayoutTracker() = default;

    LayoutInfo* InfoFor(Node const* note) const;
    TimelineInfo* Timeline() const;
    STime DateFor(double x) const;
    double ViewMargin() const;
    double MinWidth() const;
    double MinWidthFor(LayoutInfo const* info) const;
    NodeFacade Container() const;
    std::string StartAttribute() const;
    std::string EndAttribute() const;
    STime StartDate(LayoutInfo const* info) const;
    STime EndDate(LayoutInfo const* info) const;

    // The container's children, and with TimelineDescendants its deeper descendants, with
    // TimelineAliases aliases at any depth, in outline order; never separators, and never a
    // hidden note (deleted, kept for undo) or anything below one.
    virtual NodeVector NodesInTimeline() const;
    virtual void Dragging(LayoutInfo* info);
    virtual bool CanDrag(LayoutInfo const* info) const;
    virtual void TrackDrag(LayoutInfo* info, SPoint const& point, SPoint const& offset, bool shift);
    virtual void TrackStartDate(LayoutInfo* info, double x, double offset);
    virtual void TrackEndDate(LayoutInfo* info, double x, double offset);
    virtual void TrackDragToNewBand(LayoutInfo* info, double y);
    virtual void UpdateFrame(LayoutInfo* info);
    virtual void UpdateTimesFor(LayoutInfo* info, SPoint const& point, SPoint const& offset);

private:
    TimelineLayoutPolicy* policy_;
};

}  // namespace plx
