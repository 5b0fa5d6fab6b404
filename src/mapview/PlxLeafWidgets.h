#pragma once

// The small handles some note shapes show on a selected map note: the bend of a leaf (leaf
// widget), the base and tip of a leaf or arrow (leaf shape widget), the direction of leaves, tags,
// arrows and bubbles (direction widget), and the button that opens a container's summary table.
// One object per use: the note painter sets the record, the body rectangle and the context
// (PlxLeafWidgets(info, bounds, dc)), asks for the rectangles, which the drawing policy hands on
// and the item geometry hit-tests, and draws the widgets of a selected note in the order leaf,
// leaf shape, direction, summary table. A widget whose part is being dragged is drawn in the
// record's tracking colour.
//
// Rectangles lie around the body rectangle given (y grows downward); each is empty when the
// note's shape has no such widget. Every draw saves and restores the drawing state.
//
// Main thread only (drawing pass).

#include <string>

#include "graphics/SRect.h"

namespace plx {

class DC;
class LayoutInfo;

class PlxLeafWidgets {
public:
    static constexpr double kLeafSide = 6.0;
    static constexpr double kShapeSide = 12.0;
    static constexpr double kDirectionWidth = 16.0;
    static constexpr double kDirectionHeight = 12.0;
    static constexpr double kSummarySide = 16.0;

    PlxLeafWidgets() = default;
    PlxLeafWidgets(LayoutInfo const* info, SRect const& bounds, DC* dc)
        : dc_(dc), info_(info), bounds_(bounds) {}

    // Shapes with a bend: "leaf", "lotus", "banner".
    bool IsLeaf() const;
    // The leaf shapes and "tag", "arrow", "bubble", "vertical tag".
    bool HasDirectionWidget() const;

    SRect LeafWidgetRect(SRect const& body) const;
    SRect LeafShapeWidgetRect(SRect const& body) const;
    SRect LeafDirectionWidgetRect(SRect const& body) const;
    // The zero-size rectangle at (-1, -1) when the note cannot show a summary table.
    SRect SummaryTableWidgetRect(SRect const& body) const;

    void DrawLeafWidget(SRect const& body) const;
    void DrawLeafShapeWidget(SRect const& body) const;
    // A "vertical tag" gets the stacked form (DrawVerticalDirectionWidget).
    void DrawLeafDirectionWidget(SRect const& body) const;
    void DrawVerticalDirectionWidget(SRect const& widget) const;
    void DrawSummaryTableWidget(SRect const& body) const;

    SRect const& Bounds() const { return bounds_; }
    void SetBounds(SRect const& bounds) { bounds_ = bounds; }
    DC* Dc() const { return dc_; }
    void SetDc(DC* dc) { dc_ = dc; }
    LayoutInfo const* Info() const { return info_; }
    void SetInfo(LayoutInfo const* info) { info_ = info; }

private:
    std::string Shape() const;
    // The stroke for a widget: grey, or the tracking colour while its part is dragged.
    void StrokeFor(int part) const;
    // The lit state of the direction halves.
    bool Direction() const;

    DC* dc_ = nullptr;
    LayoutInfo const* info_ = nullptr;
    SRect bounds_;
};

}  // namespace plx
