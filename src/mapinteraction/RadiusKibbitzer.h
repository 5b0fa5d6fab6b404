#pragma once

// The radius kibbitzer places the dragged note on a ring round an oval note, at the distance
// from the oval's centre that another nearby note already has. The aspect-ratio kibbitzers look
// only at the note being resized: within 10 percent of their proportion (a square, the golden
// ratio) they make it exact by setting the height from the width, and label the note's frame.

#include "mapinteraction/Kibbitzer.h"
#include "model/NodeVector.h"

namespace plx {

class RadiusKibbitzer : public Kibbitzer {
public:
    // The search square round the dragged note's centre, in map units.
    static constexpr double kSearchSide = 15.0;

    using Kibbitzer::Kibbitzer;

    // The oval whose ring passes within the snap distance of the dragged note's centre, through
    // the centre of another note near it; sets Circle and Radius.
    LayoutInfo* FindTarget() override;
    // The notes whose "Shape" is exactly "oval", in order.
    static NodeVector CirclesIn(NodeVector const& notes);
    // The dragged note's centre moved onto the ring in the direction it lies now; unchanged when
    // its centre is the oval's.
    SPoint SnapPositionFor(SPoint const& proposed) override;
    void DoDraw(DC* dc) override;

    LayoutInfo* Circle() const { return circle_; }
    void SetCircle(LayoutInfo* info) { circle_ = info; }
    double Radius() const { return radius_; }
    void SetRadius(double radius) { radius_ = radius; }

private:
    LayoutInfo* circle_ = nullptr;
    double radius_ = 0.0;
};

class AspectRatioKibbitzer : public Kibbitzer {
public:
    static constexpr double kSquare = 1.0;
    // 1 / 1.618, the proportion users have always been snapped to.
    static constexpr double kGolden = 0.6180469715698392;
    // Marks round the note, in points.
    static constexpr double kMarkInset = 16.0;
    static constexpr double kMarkLength = 12.0;

    AspectRatioKibbitzer(PlxMapGuides* guide, double aspectRatio)
        : Kibbitzer(guide), aspectRatio_(aspectRatio) {}

    // The dragged note's own record, with the guides in use.
    LayoutInfo* FindTarget() override;
    // Never moves a note.
    SPoint SnapPositionFor(SPoint const& proposed) override { return proposed; }
    // Height over width within 10 percent of the ratio (a width of 0 never is).
    bool Satisfied() const;
    void ResizeLeft() override { ResizeFrom("resizeLeft"); }
    void ResizeRight() override { ResizeFrom("resizeRight"); }
    void ResizeTop() override { ResizeFrom("resizeTop"); }
    void ResizeBottom() override { ResizeFrom("resizeBottom"); }
    // The height becomes the ratio times the width, with the guides in use.
    void Resize(LayoutInfo* info) override;
    void DoDraw(DC* dc) override;

    double AspectRatio() const { return aspectRatio_; }
    void SetAspectRatio(double ratio) { aspectRatio_ = ratio; }

private:
    void ResizeFrom(char const* message);

    double aspectRatio_;
};

}  // namespace plx
