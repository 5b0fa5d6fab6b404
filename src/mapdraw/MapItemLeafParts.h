#pragma once

// The leaf widgets beside a selected note whose shape bends: the leaf widget sets the bend from
// the pointer's height along the body, the leaf-shape widget the shape's base and tip from the
// pointer in a 20-point square below the body, each drag one "Reshape" step; the direction widget
// flips the shape's direction when released on it, one "Change Direction" step.
//
// Main thread only.

#include <string>

#include "graphics/SRect.h"
#include "mapview/MapItemPart.h"

namespace plx {

// What the leaf parts share: the press and release marks, and the pointer in the body's terms.
class MapItemLeafPart : public MapItemPart {
public:
    using MapItemPart::MapItemPart;
    bool MouseDown(platform::PEvent const& event) override;
    void MouseUp(platform::PEvent const& event) override;

protected:
    // The pointer in the item view's coordinates.
    SPoint Pointer(platform::PEvent const& event) const;
    // The body's inset from the item view's edges: half the margin.
    double Inset() const;
    double BodyHeight() const;
};

class MapItemPartLeafWidget : public MapItemLeafPart {
public:
    explicit MapItemPartLeafWidget(MapItemView* item);
    void MouseDragged(platform::PEvent const& event) override;
    std::string const& Attribute() const { return attribute_; }
    void SetAttribute(std::string attribute) { attribute_ = std::move(attribute); }
    bool HasPostedUndo() const { return hasPostedUndo_; }

private:
    bool hasPostedUndo_ = false;
    std::string attribute_ = "LeafBend";
};

class MapItemPartLeafShapeWidget : public MapItemLeafPart {
public:
    // The square the widget moves in, and its offset from the body's left edge, in points.
    static constexpr double kSpan = 20.0;
    static constexpr double kLeftOffset = 10.0;

    explicit MapItemPartLeafShapeWidget(MapItemView* item);
    void MouseDragged(platform::PEvent const& event) override;
    bool HasPostedUndo() const { return hasPostedUndo_; }

private:
    bool hasPostedUndo_ = false;
};

class MapItemPartLeafDirectionWidget : public MapItemLeafPart {
public:
    explicit MapItemPartLeafDirectionWidget(MapItemView* item);
    SRect ActiveRect() const;
    void MouseDragged(platform::PEvent const& event) override;
    void MouseUp(platform::PEvent const& event) override;
    std::string const& Attribute() const { return attribute_; }

private:
    std::string attribute_ = "Direction";
};

}  // namespace plx
