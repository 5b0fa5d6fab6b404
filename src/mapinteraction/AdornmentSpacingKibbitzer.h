#pragma once

// Kibbitzers that keep the moving note at the spacing (0.5 map units) inside an edge of an
// adornment it lies on, the top margin measured below the adornment's title band; and those
// that put an edge of the moving note on the horizontal midpoint of the note just below (or
// above) it.

#include "mapinteraction/SpacingKibbitzer.h"

namespace plx {

class AdornmentSpacingKibbitzer : public SpacingKibbitzer {
public:
    // The title band's depth beyond the text size, in points.
    static constexpr double kTitleBandExtra = 14.0;

    using SpacingKibbitzer::SpacingKibbitzer;
    // The first adornment the moving note overlaps, in index order, whose margin is near the
    // spacing.
    LayoutInfo* FindTarget() override;
    // The depth of the adornment's title band in map units; the spacing for no record.
    double TargetPosition(LayoutInfo const* adornment) const;
};

class LeftAdornmentSpacingKibbitzer : public AdornmentSpacingKibbitzer {
public:
    using AdornmentSpacingKibbitzer::AdornmentSpacingKibbitzer;
    double DistanceTo(LayoutInfo const* info) const override;
    void DoDraw(DC* dc) override;

protected:
    SPoint PreferredPosition(SPoint const& proposed) override;
    void AdjustLeftEdge() override;
};

class RightAdornmentSpacingKibbitzer : public AdornmentSpacingKibbitzer {
public:
    using AdornmentSpacingKibbitzer::AdornmentSpacingKibbitzer;
    double DistanceTo(LayoutInfo const* info) const override;
    void DoDraw(DC* dc) override;

protected:
    SPoint PreferredPosition(SPoint const& proposed) override;
    void AdjustRightEdge() override;
};

class TopAdornmentSpacingKibbitzer : public AdornmentSpacingKibbitzer {
public:
    using AdornmentSpacingKibbitzer::AdornmentSpacingKibbitzer;
    double DistanceTo(LayoutInfo const* info) const override;
    void DoDraw(DC* dc) override;

protected:
    SPoint PreferredPosition(SPoint const& proposed) override;
    void AdjustTopEdge() override;
};

class BottomAdornmentSpacingKibbitzer : public AdornmentSpacingKibbitzer {
public:
    using AdornmentSpacingKibbitzer::AdornmentSpacingKibbitzer;
    double DistanceTo(LayoutInfo const* info) const override;
    void DoDraw(DC* dc) override;

protected:
    SPoint PreferredPosition(SPoint const& proposed) override;
    void AdjustBottomEdge() override;
};

class MidpointSpacingKibbitzer : public SpacingKibbitzer {
public:
    static constexpr double kTolerance = 5.0;

    explicit MidpointSpacingKibbitzer(PlxMapGuides* guide) : SpacingKibbitzer(guide, 0.0) {}
    // The note just below, else the note just above, when near enough.
    LayoutInfo* FindTarget() override;
    LayoutInfo* TopItemFor(LayoutInfo const* info) const;
    LayoutInfo* BottomItemFor(LayoutInfo const* info) const;
    // The x of the centre of the record's body frame.
    static double TargetFor(LayoutInfo const* info);
    void DoDraw(DC* dc) override;
};

class LeftMidpointSpacingKibbitzer : public MidpointSpacingKibbitzer {
public:
    using MidpointSpacingKibbitzer::MidpointSpacingKibbitzer;
    double DistanceTo(LayoutInfo const* info) const override;

protected:
    SPoint PreferredPosition(SPoint const& proposed) override;
    void AdjustLeftEdge() override;
};

class RightMidpointSpacingKibbitzer : public MidpointSpacingKibbitzer {
public:
    using MidpointSpacingKibbitzer::MidpointSpacingKibbitzer;
    double DistanceTo(LayoutInfo const* info) const override;

protected:
    SPoint PreferredPosition(SPoint const& proposed) override;
    void AdjustRightEdge() override;
};

}  // namespace plx
