#pragma once

// Chooses a timeline's time range and the widths of its "NO DATE" and "OUT OF RANGE" areas in
// every prepare pass, on the settings record of its policy. The range runs from the container's
// TimelineStart (or the earliest start) to its TimelineEnd (or the latest start or end, a tenth
// of the range later); a range of one moment is widened by a week each way.
//
// Ownership: points back to the policy that owns it. Main thread only.

#include "foundation/STime.h"

namespace plx {

class LayoutInfo;
class Node;
class NodeFacade;
class NodeVector;
class TimelineInfo;
class TimelineLayoutPolicy;

class TimelineLayoutRanger {
public:
    explicit TimelineLayoutRanger(TimelineLayoutPolicy* policy) : policy_(policy) {}
    virtual ~TimelineLayoutRanger() = default;

    TimelineInfo* Timeline() const;
    STime First() const;
    STime Last() const;
    void SetFirst(STime const& moment);
    void SetLast(STime const& moment);
    double XStart() const;
    void SetXStart(double x);
    double XOutOfRange() const;
    void SetXOutOfRange(double x);
    bool HasNoDate(Node const* note) const;
    bool IsOutOfRange(Node const* note) const;

    virtual void ChooseRange(NodeVector const& notes, NodeFacade const& container);
    // The no-date area takes room only when some note has no start date...
    virtual void Dateless(NodeVector const& notes);
    // ...and the out-of-range area only when some note lies wholly outside the range.
    virtual void OutOfRange(NodeVector const& notes);
    virtual void EnsureMinimumRange();

private:
    TimelineLayoutPolicy* policy_;
};

}  // namespace plx
