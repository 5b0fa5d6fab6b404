#pragma once

// Paints a note's badge into its badge rectangle: the badge image of that name when the badge
// folders hold one, otherwise the name itself as a short text (at most four UTF-16 units; a
// longer name without an image shows nothing), and, for a selected note without a badge, an
// empty circle with a plus sign where a badge can be chosen.
//
// One painter per drawing. The caller hands it the note's "Badge" value and the badge rectangle
// (constructor), the colour of the empty-badge circle (SetColor) and, when drawing, whether the
// note lies on a dark background: that is the caller's verdict, never judged here. On a dark
// background a text badge is white and an image badge knocks its shape out of what is painted
// under it.
//
// Main thread only (drawing pass).

#include <string>

#include "graphics/PColor.h"
#include "graphics/SRect.h"
#include "drawing/layout/ItemPainters.h"

namespace plx {

class DC;
class LayoutInfo;

class PlxBadgeScribe {
public:
    // The empty-badge circle is at most this wide; the circle and plus sit inside it.
    static constexpr double kWidgetSide = 16.0;
    static constexpr int kLongestTextBadge = 4;

    PlxBadgeScribe(std::string badge, SRect const& rect)
        : color_(PColor::Gray(8)), badge_(std::move(badge)), rect_(rect) {}

    // Nothing for an empty rectangle; the drawing state is kept.
    void Draw(DC* dc, LayoutInfo const* info, DarkBackground dark) const;
    // The empty-badge circle, only for a selected note without a badge.
    void DrawWidget(DC* dc, LayoutInfo const* info) const;
    // The circle's colour, whatever the record.
    PColor FontColor(LayoutInfo const* info) const;

    PColor const& Color() const { return color_; }
    void SetColor(PColor const& color) { color_ = color; }
    SRect const& Rect() const { return rect_; }
    void SetRect(SRect const& rect) { rect_ = rect; }
    std::string const& Badge() const { return badge_; }
    void SetBadge(std::string badge) { badge_ = std::move(badge); }

private:
    void DrawText(DC* dc, DarkBackground dark) const;

    PColor color_;
    std::string badge_;
    SRect rect_;
};

}  // namespace plx
