#pragma once

// One kind of guide shown while a map note is dragged or resized: it looks for a neighbour the
// moving note lines up with in its own way (an edge, a centre, a spacing, ...), draws a guide to
// it, and on release moves the note, or the dragged edge, so that the relation holds exactly.
//
// Two spaces meet here: record frames and proposed positions are view coordinates (y grows
// downwards; kibbitzers work with body frames); note attributes, index searches, spacings and
// the snap distance are map units. A map length times the scale is a view length.
//
// The contract of the directional kinds: every operation searches again (FindTarget); with a
// target, SnapPositionFor answers PreferredPosition and ResizeLeft ... ResizeBottom call the
// matching Adjust hook; without one nothing changes and nothing is drawn. A kibbitzer never
// writes a value that is not finite into "Xpos", "Ypos", "Width" or "Height", and never
// answers a position that is not finite: with a scale of 0 or frames that are not finite its
// snaps change nothing.
//
// Main thread only, inside the map view's drawing pass and mouse handling.

#include <functional>
#include <string>

#include "graphics/PColor.h"
#include "graphics/SPoint.h"
#include "graphics/SRect.h"

namespace plx {

class DC;
class LayoutInfo;
class PlxMap;
class PlxMapGuides;
class Node;
class PlxNodeQuadTree;

class Kibbitzer {
public:
    using DebugBlock = std::function<void(Kibbitzer*, std::string const&)>;

    // The snap distance without a dragged record or at a scale of 0: 10 points at scale 32.
    static constexpr double kStandardSnapDistance = 0.3125;
    static constexpr double kStandardScale = 32.0;
    // Arrow heads and contact-bar forks, in points.
    static constexpr double kHeadLength = 7.0;
    static constexpr double kHeadHalfWidth = 3.5;

    explicit Kibbitzer(PlxMapGuides* guide);
    virtual ~Kibbitzer() = default;
    Kibbitzer(Kibbitzer const&) = delete;
    Kibbitzer& operator=(Kibbitzer const&) = delete;

    PlxMap* MapView() const;
    // Null while the map has none.
    PlxNodeQuadTree* QuadTree() const;
    double Margin() const;
    // Map units: 10 points on screen whatever the zoom.
    double SnapDistance() const;
    bool Enabled() const;
    // Enabled, and the map's container uses guides.
    bool UsingGuides() const;
    PColor Color() const { return PColor::GuideColor(); }

    void VerticalArrow(DC* dc, double x, double top, double bottom) const;
    void HorizontalArrow(DC* dc, double y, double left, double right) const;
    void VerticalContactBar(DC* dc, SPoint const& from, SPoint const& to) const;
    void HorizontalContactBar(DC* dc, SPoint const& from, SPoint const& to) const;

    // Enabled, a dragged record, and a target record that is valid.
    virtual bool HasTarget() const;
    // Searches, then draws the guide in the guide colour when there is a target; the context
    // is left untouched otherwise.
    void Draw(DC* dc);
    SRect TargetBodyFrame() const;
    SRect DraggingBodyFrame() const;
    // The dragged record's scale, else the target's, else the standard scale.
    double Scale() const;
    // The record's "Width" (or "Height") plus the delta in map units, written even for 0.
    void IncreaseWidthOf(LayoutInfo* info, double delta);
    void IncreaseHeightOf(LayoutInfo* info, double delta);

    virtual LayoutInfo* FindTarget() { return nullptr; }
    // The proposed position (view coordinates) made exact for the relation, or unchanged.
    virtual SPoint SnapPositionFor(SPoint const& proposed) { return proposed; }
    virtual void Resize(LayoutInfo* /*info*/) {}
    virtual void ResizeLeft() {}
    virtual void ResizeRight() {}
    virtual void ResizeTop() {}
    virtual void ResizeBottom() {}
    virtual void DoDraw(DC* /*dc*/) {}
    void DebugMessage(std::string const& text);

    PlxMapGuides* Guide() const { return guide_; }
    LayoutInfo* Dragging() const { return dragging_; }
    void SetDragging(LayoutInfo* info) { dragging_ = info; }
    LayoutInfo* Target() const { return target_; }
    void SetTarget(LayoutInfo* info) { target_ = info; }
    std::string const& Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }
    void SetDebugBlock(DebugBlock block) { debugBlock_ = std::move(block); }

protected:
    enum class Edge { kLeft, kRight, kTop, kBottom };

    // The directional contract's hooks.
    virtual LayoutInfo* NearestNeighbor() { return nullptr; }
    virtual SPoint PreferredPosition(SPoint const& proposed) { return proposed; }
    virtual void AdjustLeftEdge() {}
    virtual void AdjustRightEdge() {}
    virtual void AdjustTopEdge() {}
    virtual void AdjustBottomEdge() {}

    // The directional contract: search, then the preferred position when there is a target.
    SPoint SnapThroughContract(SPoint const& proposed);
    // The directional contract: search, then adjust the edge when there is a target.
    void ResizeThroughContract(Edge edge);
    using Query = Node* (PlxNodeQuadTree::*)(Node const*) const;
    // The record of the note the index answers for the dragged note; null without a dragged
    // record, an index or an answer.
    LayoutInfo* IndexNeighbor(Query query) const;
    // A scale that snaps can use: neither 0 nor infinite.
    bool ScaleIsUsable() const;
    // The record the index's note has in the map view, or the null record; null for no note.
    LayoutInfo* InfoFor(Node* note) const;
    // A quarter of the way into the dragged note's body: the height of horizontal spacing
    // arrows and the abscissa of vertical ones.
    static double ArrowY(SRect const& d) { return (d.Center().y + d.Top()) / 2; }
    static double ArrowX(SRect const& d) { return (d.Center().x + d.Left()) / 2; }
    // Sets the index's tolerance for the next search; false without an index.
    bool SetTolerance(double distance) const;

    // Moves the dragged note's left (top) edge to the wanted view coordinate, keeping its right
    // (bottom) edge; the right (bottom) edge by changing the size alone.
    void MoveLeftEdgeTo(double wanted);
    void MoveTopEdgeTo(double wanted);
    void MoveRightEdgeTo(double wanted);
    void MoveBottomEdgeTo(double wanted);

private:
    PlxMapGuides* guide_;
    LayoutInfo* dragging_ = nullptr;
    LayoutInfo* target_ = nullptr;
    std::string title_;
    DebugBlock debugBlock_ = [](Kibbitzer*, std::string const&) {};
};

}  // namespace plx
