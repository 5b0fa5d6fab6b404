/*
 * Holds a list of vertices and hands it to a drawing context as one closed path, which is then
 * filled, stroked or clipped to. Those three test the vertex count themselves, because Path
 * returns without replacing the current path when there are too few.
 */
#include "drawing/paint/SPolygon.h"

#include <algorithm>

#include "drawing/paint/DC.h"
#include "drawing/paint/QtGeometry.h"

namespace plx {

void SPolygon::Add(SPoint const& p) {
    vertices_.push_back(p);
    ++count_;
}

void SPolygon::SetPoints(int n) {
    // On an empty list SetPoints(0) still gives two vertices, enough for Path to draw.
    vertices_.resize(size_t(std::max(n, 2)));
    count_ = n;
}

void SPolygon::clear() {
    vertices_.clear();
    count_ = 0;
}

void SPolygon::Path(DC* dc) const {
    platform::GraphicsContext* cg = dc ? dc->GetCG() : nullptr;
    if (!cg || Points() < 2) return;
    cg->BeginPath();
    cg->MoveToPoint(ToQPointF(vertices_[0]));
    for (size_t i = 1; i < vertices_.size(); ++i) cg->AddLineToPoint(ToQPointF(vertices_[i]));
    cg->ClosePath();
}

// A polygon of fewer than two vertices paints nothing, not even a path left from before.
void SPolygon::Paint(DC* dc) const {
    if (!dc || !dc->GetCG() || Points() < 2) return;
    Path(dc);
    dc->GetCG()->FillPath();
}

void SPolygon::Frame(DC* dc) const {
    if (!dc || !dc->GetCG() || Points() < 2) return;
    Path(dc);
    dc->GetCG()->StrokePath();
}

void SPolygon::Clip(DC* dc) const {
    if (!dc || !dc->GetCG() || Points() < 2) return;
    Path(dc);
    dc->GetCG()->Clip();
}

}  // namespace plx
