#pragma once

// Kibbitzers that measure their spacing instead of keeping a fixed one: the moving note centred
// between a note on its left and one on its right, a row of three evenly spaced notes continued,
// a margin inside an adornment the note lies on (below its title band at the top), and an edge
// on the horizontal midpoint of the note just below or above.

#include "mapinteraction/SpacingKibbitzer.h"

namespace plx {

// Between a left and a right neighbour whose gaps differ by at most the snap distance: the
// spacing becomes their mean. Nothing on a resize.
class HorizontalSpacingKibbitzer : public SpacingKibbitzer {
public:
    static constexpr double kReach = 15.0;

    using SpacingKibbitzer::SpacingKibbitzer;
    LayoutInfo* FindTarget() override;
    void ResizeLeft() override {}
    void ResizeRight() override {}
    void ResizeTop() override {}
    void ResizeBottom() override {}
    void DoDraw(DC* dc) override;

    LayoutInfo* Right() const { return right_; }

protected:
    SPoint PreferredPosition(SPoint const& proposed) override;

private:
    LayoutInfo* right_ = nullptr;
};

// A row of three: the target's own neighbour on the far side sets the interval the moving note
// keeps from the target.
class IntervalKibbitzer : public SpacingKibbitzer {
public:
    static constexpr double kTolerance = 5.0;

    using SpacingKibbitzer::SpacingKibbitzer;
    LayoutInfo* FindTarget() override;
    // Also the target's neighbour, valid.
    bool HasTarget() const override;
    // Stores the interval between target and other in Spacing and answers whether the moving
    // note's gap to the target lies within the snap distance of it.
    bool IsEquallySpaced();

protected:
    // The record of the neighbour of the note on this kind's side.
    virtual LayoutInfo* FindNeighbor(LayoutInfo const* info) const = 0;
    // Interval between target and other, and gap between the moving note and the target, in
    // map units.
    virtual double Interval(SRect const& t, SRect const& o) const = 0;
    virtual double Gap(SRect const& d, SRect const& t) const = 0;
};

class LeftIntervalKibbitzer : public IntervalKibbitzer {
public:
    using IntervalKibbitzer::IntervalKibbitzer;
    void DoDraw(DC* dc) override;

protected:
    LayoutInfo* FindNeighbor(LayoutInfo const* info) const override;
    double Interval(SRect const& t, SRect const& o) const override { return t.Left() - o.Right(); }
    double Gap(SRect const& d, SRect const& t) const override { return d.Left() - t.Right(); }
    SPoint PreferredPosition(SPoint const& proposed) override;
    void AdjustLeftEdge() override;
};

class RightIntervalKibbitzer : public IntervalKibbitzer {
public:
    using IntervalKibbitzer::IntervalKibbitzer;
    void DoDraw(DC* dc) override;

protected:
    LayoutInfo* FindNeighbor(LayoutInfo const* info) const override;
    double Interval(SRect const& t, SRect const& o) const override { return o.Left() - t.Right(); }
    double Gap(SRect const& d, SRect const& t) const override { return t.Left() - d.Right(); }
    SPoint PreferredPosition(SPoint const& proposed) override;
    void AdjustRightEdge() override;
};

class TopIntervalKibbitzer : public IntervalKibbitzer {
public:
    using IntervalKibbitzer::IntervalKibbitzer;
    void DoDraw(DC* dc) override;

protected:
    LayoutInfo* FindNeighbor(LayoutInfo const* info) const override;
    double Interval(SRect const& t, SRect const& o) const override { return t.Top() - o.Bottom(); }
    double Gap(SRect const& d, SRect const& t) const override { return d.Top() - t.Bottom(); }
    SPoint PreferredPosition(SPoint const& proposed) override;
    void AdjustTopEdge() override;
};

class BottomIntervalKibbitzer : public IntervalKibbitzer {
public:
    using IntervalKibbitzer::IntervalKibbitzer;
    void DoDraw(DC* dc) override;

protected:
    LayoutInfo* FindNeighbor(LayoutInfo const* info) const override;
    double Interval(SRect const& t, SRect const& o) const override { return o.Top() - t.Bottom(); }
    double Gap(SRect const& d, SRect const& t) const override { return t.Top() - d.Bottom(); }
    SPoint PreferredPosition(SPoint const& proposed) override;
    void AdjustBottomEdge() override;
};

}  // namespace plx
