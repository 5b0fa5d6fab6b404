#pragma once

// Kibbitzers that keep the moving note at a spacing from a neighbour on one side (0.5 map units,
// 16 points at the standard scale), and the touching kinds that keep it against the neighbour
// (spacing 0). A candidate is taken only when its gap lies within the snap distance of the
// spacing, both ends included. Each answers the resize of the edge that faces its neighbour.

#include "mapinteraction/Kibbitzer.h"

namespace plx {

class SpacingKibbitzer : public Kibbitzer {
public:
    static constexpr double kDefaultSpacing = 0.5;

    explicit SpacingKibbitzer(PlxMapGuides* guide, double spacing = kDefaultSpacing)
        : Kibbitzer(guide), spacing_(spacing) {}

    // With the guides in use, the index's tolerance becomes snap + spacing; the nearest
    // neighbour, unless its gap is too far from the spacing.
    LayoutInfo* FindTarget() override;
    SPoint SnapPositionFor(SPoint const& proposed) override {
        return SnapThroughContract(proposed);
    }
    void ResizeLeft() override { ResizeThroughContract(Edge::kLeft); }
    void ResizeRight() override { ResizeThroughContract(Edge::kRight); }
    void ResizeTop() override { ResizeThroughContract(Edge::kTop); }
    void ResizeBottom() override { ResizeThroughContract(Edge::kBottom); }

    // The signed gap to the record in map units; far in the base.
    virtual double DistanceTo(LayoutInfo const* info) const;
    // The gap lies outside spacing ± snap distance.
    bool TooFarFrom(LayoutInfo const* info) const;

    double Spacing() const { return spacing_; }
    void SetSpacing(double spacing) { spacing_ = spacing; }
    LayoutInfo* Other() const { return other_; }
    void SetOther(LayoutInfo* info) { other_ = info; }

protected:
    // The dragged note's attribute, in map units.
    double Dragged(char const* name) const;

private:
    double spacing_;
    LayoutInfo* other_ = nullptr;
};

class LeftSpacingKibbitzer : public SpacingKibbitzer {
public:
    using SpacingKibbitzer::SpacingKibbitzer;
    double DistanceTo(LayoutInfo const* info) const override;
    void DoDraw(DC* dc) override;

protected:
    LayoutInfo* NearestNeighbor() override;
    SPoint PreferredPosition(SPoint const& proposed) override;
    void AdjustLeftEdge() override;
};

class RightSpacingKibbitzer : public SpacingKibbitzer {
public:
    using SpacingKibbitzer::SpacingKibbitzer;
    double DistanceTo(LayoutInfo const* info) const override;
    void DoDraw(DC* dc) override;

protected:
    LayoutInfo* NearestNeighbor() override;
    SPoint PreferredPosition(SPoint const& proposed) override;
    void AdjustRightEdge() override;
};

class TopSpacingKibbitzer : public SpacingKibbitzer {
public:
    using SpacingKibbitzer::SpacingKibbitzer;
    double DistanceTo(LayoutInfo const* info) const override;
    void DoDraw(DC* dc) override;

protected:
    LayoutInfo* NearestNeighbor() override;
    SPoint PreferredPosition(SPoint const& proposed) override;
    void AdjustTopEdge() override;
};

class BottomSpacingKibbitzer : public SpacingKibbitzer {
public:
    using SpacingKibbitzer::SpacingKibbitzer;
    double DistanceTo(LayoutInfo const* info) const override;
    void DoDraw(DC* dc) override;

protected:
    LayoutInfo* NearestNeighbor() override;
    SPoint PreferredPosition(SPoint const& proposed) override;
    void AdjustBottomEdge() override;
};

// Against the neighbour: gaps from -snap to +snap, a slight overlap included. The guide is a
// contact bar on each of the two facing edges.
class LeftTouchingKibbitzer : public LeftSpacingKibbitzer {
public:
    explicit LeftTouchingKibbitzer(PlxMapGuides* guide) : LeftSpacingKibbitzer(guide, 0.0) {}
    void DoDraw(DC* dc) override;
};

class RightTouchingKibbitzer : public RightSpacingKibbitzer {
public:
    explicit RightTouchingKibbitzer(PlxMapGuides* guide) : RightSpacingKibbitzer(guide, 0.0) {}
    void DoDraw(DC* dc) override;
};

class TopTouchingKibbitzer : public TopSpacingKibbitzer {
public:
    explicit TopTouchingKibbitzer(PlxMapGuides* guide) : TopSpacingKibbitzer(guide, 0.0) {}
    void DoDraw(DC* dc) override;
};

class BottomTouchingKibbitzer : public BottomSpacingKibbitzer {
public:
    explicit BottomTouchingKibbitzer(PlxMapGuides* guide) : BottomSpacingKibbitzer(guide, 0.0) {}
    void DoDraw(DC* dc) override;
};

}  // namespace plx
