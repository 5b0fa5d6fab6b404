#pragma once

// A closed polygon that fills, strokes or clips a drawing context; shapes and arrowheads use it.

#include <vector>

#include "graphics/SPoint.h"

namespace plx {

class DC;

class SPolygon {
public:
    SPolygon() = default;
    virtual ~SPolygon() = default;

    void Add(double x, double y) { Add(SPoint(x, y)); }
    void Add(SPoint const& p);
    // The list resized to max(n, 2) vertices, new ones at (0, 0).
    void SetPoints(int n);
    void clear();
    // The number of vertices in the list (what is drawn).
    int Points() const { return int(vertices_.size()); }
    SPoint const& operator[](int i) const { return vertices_[size_t(i)]; }

    // The closed polygon as the context's current path; nothing with fewer than two vertices.
    void Path(DC* dc) const;
    // Path, then fill with the context's fill colour, stroke with its pen, or clip.
    void Paint(DC* dc) const;
    void Frame(DC* dc) const;
    void Clip(DC* dc) const;

private:
    int count_ = 0;
    std::vector<SPoint> vertices_;
};

}  // namespace plx
