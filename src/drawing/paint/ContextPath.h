#pragma once

// Hands the plain outlines of lines and curves (PathSink) to a drawing context's graphics
// context.

#include "graphics/PathSink.h"
#include "drawing/paint/QtGeometry.h"
#include "platform/qt/GraphicsContext.h"

namespace plx {

class ContextPath final : public PathSink {
public:
    explicit ContextPath(platform::GraphicsContext& cg) : cg_(cg) {}

    void BeginPath() override { cg_.BeginPath(); }
    void MoveTo(SPoint const& p) override { cg_.MoveToPoint(ToQPointF(p)); }
    void LineTo(SPoint const& p) override { cg_.AddLineToPoint(ToQPointF(p)); }
    void CurveTo(SPoint const& c1, SPoint const& c2, SPoint const& end) override {
        cg_.AddCurveToPoint(ToQPointF(c1), ToQPointF(c2), ToQPointF(end));
    }
    void ClosePath() override { cg_.ClosePath(); }

private:
    platform::GraphicsContext& cg_;
};

}  // namespace plx
