#pragma once

// The treemap's fills and borders. A colour expression gives each drawn note a number; over one
// drawing the numbers span a range, and each note's place in it picks its fill on the way from
// the start colour to the end colour (hue, saturation, value and opacity each in step; the hue
// the shorter way round the colour circle). A border colour expression names each note's border
// colour.
//
// Reset starts every drawing: the expressions are parsed afresh and the range is empty (from +inf
// down to -inf, so any finite value, dates in seconds included, widens it). Expressions run under
// TrustGate::StWithoutQuestions; a value that is not finite counts as 0.
//
// Main thread only, inside a drawing pass.

#include <limits>
#include <memory>
#include <string>

#include "graphics/PColor.h"

namespace plx {

class AAValue;
class LayoutInfo;

class TreemapColorChooser {
public:
    TreemapColorChooser();
    virtual ~TreemapColorChooser();
    TreemapColorChooser(TreemapColorChooser const&) = delete;
    TreemapColorChooser& operator=(TreemapColorChooser const&) = delete;

    std::string const& ColorExpression() const { return colorExpression_; }
    void SetColorExpression(std::string const& text) { colorExpression_ = text; }
    std::string const& BorderColorExpression() const { return borderExpression_; }
    void SetBorderColorExpression(std::string const& text) { borderExpression_ = text; }

    // The gradient's ends; the end hue is moved by whole turns so the gradient takes the shorter
    // way round.
    void SetColors(PColor const& start, PColor const& end);
    PColor const& StartColor() const { return start_; }
    PColor const& EndColor() const { return end_; }
    double StartHue() const { return startHue_; }
    double EndHue() const { return endHue_; }

    // Before a drawing: fresh parsed expressions, an empty range.
    void Reset();
    // The record's colour value, stored in it, widening the range.
    void Evaluate(LayoutInfo* info);
    // The record's fill from its place in the range (the start colour for the range's bottom).
    PColor ColorFor(LayoutInfo const* info);
    // The border colour expression's colour, or the note's own "Color" (a selected note's made
    // darker or lighter against it without an expression).
    PColor BorderColorFor(LayoutInfo const* info) const;

    double Min() const { return min_; }
    double Max() const { return max_; }

private:
    std::string colorExpression_;
    std::unique_ptr<AAValue> colorAction_;
    std::string borderExpression_;
    std::unique_ptr<AAValue> borderAction_;
    double min_ = std::numeric_limits<double>::infinity();
    double max_ = -std::numeric_limits<double>::infinity();
    PColor start_;
    PColor end_;
    double startHue_ = 0, startSaturation_ = 0, startValue_ = 0, startAlpha_ = 1;
    double endHue_ = 0, endSaturation_ = 0, endValue_ = 0, endAlpha_ = 1;
};

}  // namespace plx
