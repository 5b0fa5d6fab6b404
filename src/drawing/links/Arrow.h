#pragma once

// The pointed arrowhead drawn at the destination end of a link or stub, from its tip, the
// direction it points (radians, atan2 from base toward tip, y growing downward) and a size in
// points. The barbs are 1.2 times the size long and the notch sits the size behind the tip, so
// the back of the head is drawn in. RoundArrow draws a shaded ball in its place.
//
// Corners are computed on first use and kept. Main thread only (drawing).

#include <array>
#include <memory>

#include "graphics/SPoint.h"
#include "drawing/paint/SPolygon.h"

namespace plx {

class DC;

class Arrow {
public:
    static constexpr double kWideSpread = 0.5235987755982984;    // below size 10
    static constexpr double kNarrowSpread = 0.2617993877991492;  // from size 10 on

    Arrow(double theta, SPoint const& tip, int size);
    Arrow(Arrow const&) = delete;
    Arrow& operator=(Arrow const&) = delete;
    virtual ~Arrow() = default;

    // The filled head, in the context's fill colour.
    virtual void Draw(DC* dc);
    // The two barbs as lines, in the stroke colour and pen.
    virtual void Sketch(DC* dc);
    // Replaces the half-angle of the barbs (not the direction) and computes the corners again.
    virtual void SetTheta(double spread);
    virtual void Init();

    double Theta() const { return theta_; }
    double Spread() const { return spread_; }
    double Size() const { return size_; }
    SPoint Tip() const { return tip_; }
    // Tip, first barb, notch, second barb.
    SPoint Corner(int i) const { return {cornerX_[size_t(i)], cornerY_[size_t(i)]}; }
    bool Initialised() const { return initialised_; }
    SPolygon const& Polygon() const { return *polygon_; }

protected:
    void EnsureInit() {
        if (!initialised_) Init();
    }

private:
    double theta_;
    double spread_;
    double size_;
    SPoint tip_;
    std::array<double, 4> cornerX_{};
    std::array<double, 4> cornerY_{};
    bool initialised_ = false;
    std::unique_ptr<SPolygon> polygon_;
};

class RoundArrow : public Arrow {
public:
    using Arrow::Arrow;
    // A ball half way between the tip and the back of the head, filled with the control's
    // radial shading and framed in black.
    void Draw(DC* dc) override;
};

}  // namespace plx
