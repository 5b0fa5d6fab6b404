#pragma once

// The small tab a map note drawn on its own shows in a document that uses prototypes: a shape
// with rounded lower corners in the note's colour at half opacity, and the prototype's name set
// right-aligned in a colour that stays readable on the map: the map's background colour, cut
// out of the tinted tab, unless the tab's colour is too close to it to read, then black or white.
//
// One tab per drawing of a note: the note painter sets the text size (its own minus 2.0), asks
// the drawing policy for the tab's rectangle and calls DrawInRect.
//
// Main thread only (drawing pass).

#include "graphics/PColor.h"

namespace plx {

class DC;
class LayoutInfo;
class SRect;

class PlxPrototypeTab {
public:
    static constexpr double kDefaultTextSize = 12.0;
    // Smaller titles are not drawn; the tinted tab still is.
    static constexpr double kSmallestTextSize = 7.0;
    // The title ends this far before the tab's right edge.
    static constexpr double kTitleInset = 5.0;
    // Luminances closer than this make the background's colour unreadable on the tab.
    static constexpr double kLeastContrast = 0.2;

    explicit PlxPrototypeTab(LayoutInfo const* info) : info_(info) {}

    // Nothing for an invalid record, a note drawn inside its container, a document without
    // prototypes or an empty rectangle; the drawing state is kept.
    void DrawInRect(SRect const& rect, DC* dc) const;
    void DrawTitleInRect(SRect const& rect, DC* dc) const;
    // The title's colour on a map of the background for a note of the colour.
    static PColor TitleColor(PColor const& background, PColor const& note);

    LayoutInfo const* Info() const { return info_; }
    void SetInfo(LayoutInfo const* info) { info_ = info; }
    double TextSize() const { return textSize_; }
    void SetTextSize(double size) { textSize_ = size; }

private:
    LayoutInfo const* info_;
    double textSize_ = kDefaultTextSize;
};

}  // namespace plx
