#pragma once

// Kibbitzers that line up one edge of the moving note with the same edge of a neighbour (top,
// bottom, left, right), and those that line up centres. An edge kibbitzer answers only the
// resize of its own edge; centre kibbitzers never act on a resize.

#include "mapinteraction/Kibbitzer.h"

namespace plx {

class EdgeKibbitzer : public Kibbitzer {
public:
    using Kibbitzer::Kibbitzer;

    // With the guides in use, the index's tolerance becomes the snap distance and the answer is
    // the nearest neighbour.
    LayoutInfo* FindTarget() override;
    SPoint SnapPositionFor(SPoint const& proposed) override {
        return SnapThroughContract(proposed);
    }
    void ResizeLeft() override { ResizeThroughContract(Edge::kLeft); }
    void ResizeRight() override { ResizeThroughContract(Edge::kRight); }
    void ResizeTop() override { ResizeThroughContract(Edge::kTop); }
    void ResizeBottom() override { ResizeThroughContract(Edge::kBottom); }

protected:
    // The index's question for the dragged note.
    virtual Query IndexQuery() const = 0;
    LayoutInfo* NearestNeighbor() override { return IndexNeighbor(IndexQuery()); }
};

class TopKibbitzer : public EdgeKibbitzer {
public:
    using EdgeKibbitzer::EdgeKibbitzer;
    void DoDraw(DC* dc) override;

protected:
    Query IndexQuery() const override;
    SPoint PreferredPosition(SPoint const& proposed) override;
    void AdjustTopEdge() override;
};

class BottomKibbitzer : public EdgeKibbitzer {
public:
    using EdgeKibbitzer::EdgeKibbitzer;
    void DoDraw(DC* dc) override;

protected:
    Query IndexQuery() const override;
    SPoint PreferredPosition(SPoint const& proposed) override;
    void AdjustBottomEdge() override;
};

class LeftKibbitzer : public EdgeKibbitzer {
public:
    using EdgeKibbitzer::EdgeKibbitzer;
    void DoDraw(DC* dc) override;

protected:
    Query IndexQuery() const override;
    SPoint PreferredPosition(SPoint const& proposed) override;
    void AdjustLeftEdge() override;
};

class RightKibbitzer : public EdgeKibbitzer {
public:
    using EdgeKibbitzer::EdgeKibbitzer;
    void DoDraw(DC* dc) override;

protected:
    Query IndexQuery() const override;
    SPoint PreferredPosition(SPoint const& proposed) override;
    void AdjustRightEdge() override;
};

// Centres: a drag only; nothing on a resize.
class CenterKibbitzer : public Kibbitzer {
public:
    using Kibbitzer::Kibbitzer;

    // With the guides in use, the index's tolerance becomes the snap distance and the answer is
    // the nearest neighbour.
    LayoutInfo* FindTarget() override;
    SPoint SnapPositionFor(SPoint const& proposed) override {
        return SnapThroughContract(proposed);
    }

protected:
    virtual Query IndexQuery() const = 0;
    LayoutInfo* NearestNeighbor() override { return IndexNeighbor(IndexQuery()); }
};

class HorizontalCenterKibbitzer : public CenterKibbitzer {
public:
    using CenterKibbitzer::CenterKibbitzer;
    void DoDraw(DC* dc) override;

protected:
    Query IndexQuery() const override;
    SPoint PreferredPosition(SPoint const& proposed) override;
};

// Searches the vertical centres, so that a snap lines up centres in y.
class VerticalCenterKibbitzer : public CenterKibbitzer {
public:
    using CenterKibbitzer::CenterKibbitzer;
    void DoDraw(DC* dc) override;

protected:
    Query IndexQuery() const override;
    SPoint PreferredPosition(SPoint const& proposed) override;
};

}  // namespace plx
