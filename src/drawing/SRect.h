#pragma once

// The rectangle of the drawing framework: an origin and a size in doubles, in the coordinates of a
// flipped view (the origin is the top-left corner, y grows downward, Bottom = Top + Height).
// Rectangles are not normalised: a zero or negative width or height makes an empty rectangle.
//
// The geometry and the text form are plain logic. The drawing members further down (outlines,
// fills, clips, images, text) are defined by the drawing framework of the interface
// (drawing/paint/SRectDrawing.cpp) and may only be called from there and above.

#include <cstdint>
#include <string>
#include <string_view>

#include "drawing/SPoint.h"

class QImage;

namespace plx {

class DC;
class PColor;
class PStyle;
class UnicodeString;
enum class Alignment : int;

// Which way an arc turns, as the drawing context counts angles: Clockwise runs from the start
// angle down to the end angle, Counterclockwise up to it. In a flipped view (y downward) the
// eye sees the opposite turn.
enum class ArcDirection { Counterclockwise, Clockwise };

// The legacy 16-bit rectangle record.
struct MacRect {
    int16_t top = 0;
    int16_t left = 0;
    int16_t bottom = 0;
    int16_t right = 0;
    friend bool operator==(MacRect const&, MacRect const&) = default;
};

class SRect {
public:
    static constexpr std::string_view kRectangleTag = "Rect[";
    static constexpr std::string_view kEndTag = "]";

    constexpr SRect() = default;
    constexpr SRect(double left, double top, double right, double bottom)
        : x_(left), y_(top), width_(right - left), height_(bottom - top) {}
    constexpr SRect(SPoint const& a, SPoint const& b) : SRect(a.x, a.y, b.x, b.y) {}
    constexpr explicit SRect(MacRect const& r) : SRect(r.left, r.top, r.right, r.bottom) {}
    // Reads the text form leniently: numbers that cannot be read count as 0 (see FromString for
    // a reader that reports failure).
    explicit SRect(std::string_view text);

    SRect& operator=(MacRect const& r) { return *this = SRect(r); }

    void Set(double left, double top, double right, double bottom) {
        *this = SRect(left, top, right, bottom);
    }

    double Left() const { return x_; }
    double Top() const { return y_; }
    double Right() const { return x_ + width_; }
    double Bottom() const { return y_ + height_; }
    double Width() const { return width_; }
    double Height() const { return height_; }

    // Move one edge and keep the opposite one.
    void SetLeft(double v);
    void SetTop(double v);
    // Move one edge and keep the origin.
    void SetRight(double v) { width_ = v - x_; }
    void SetBottom(double v) { height_ = v - y_; }
    void SetWidth(double w) { width_ = w; }
    void SetHeight(double h) { height_ = h; }

    // Each side moves inward by dx or dy (outward for negative amounts).
    void Inset(double dx, double dy);
    void Inflate(double dx, double dy) { Inset(-dx, -dy); }
    void Offset(double dx, double dy);
    void Offset(SPoint const& p) { Offset(p.x, p.y); }
    // Origin and size multiplied by f.
    void ScaleBy(double f);
    // A new rectangle with every edge multiplied by f.
    SRect operator*(double f) const;

    SPoint Center() const { return {x_ + width_ * 0.5, y_ + height_ * 0.5}; }
    SPoint MidLeft() const { return {Left(), Center().y}; }
    SPoint MidRight() const { return {Right(), Center().y}; }
    SPoint MidTop() const { return {Center().x, Top()}; }
    SPoint MidBottom() const { return {Center().x, Bottom()}; }
    SPoint TopLeft() const { return {Left(), Top()}; }
    SPoint TopRight() const { return {Right(), Top()}; }
    SPoint BotRight() const { return {Right(), Bottom()}; }
    SPoint BotLeft() const { return {Left(), Bottom()}; }
    // A point drawn uniformly from the rectangle.
    SPoint RandomPoint() const;

    bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }
    bool operator!() const { return IsEmpty(); }
    explicit operator bool() const { return !IsEmpty(); }
    // Not taller than wide: a square counts as horizontal.
    bool IsHorizontal() const { return !(height_ > width_); }

    // Edges belong to the rectangle.
    bool PtInRect(SPoint const& p) const;
    bool HitBy(SPoint const& p) const { return PtInRect(p); }

    // The four edges exactly equal.
    bool Equal(SRect const& r) const;
    bool operator==(SRect const& r) const { return Equal(r); }
    bool operator!=(SRect const& r) const { return !Equal(r); }

    // The smallest rectangle holding both, each first rounded outward to whole units, so the
    // result always has whole edges. A rectangle of zero size still counts by its position:
    // uniting points one by one builds a bounding box.
    SRect Union(SRect const& r) const;
    SRect Union(SPoint const& p) const { return Union(SRect(p, p)); }
    // The exact common part; when there is none, a rectangle of zero width and height whose
    // position means nothing (test it with IsEmpty only).
    SRect Intersect(SRect const& r) const;
    // r lies wholly inside; its edges may lie on this rectangle's edges.
    bool Contains(SRect const& r) const;
    // The common part has a positive width and height: rectangles that only touch do not overlap.
    bool Overlaps(SRect const& r) const { return !Intersect(r).IsEmpty(); }

    // Rounded outward to whole units: left and top down, right and bottom up. The interface
    // converts this to its own rectangle type.
    SRect AsCGRect() const;
    // As AsCGRect, but an empty rectangle gives the all-zero one.
    SRect AsNSRect() const;
    // Each edge rounded to the nearest whole number (halves away from zero) and kept to the
    // 16-bit range.
    MacRect AsMacRect() const;

    // "Rect[ left top right bottom]", each number in its shortest form that reads back the same.
    std::string ToString() const;
    // Reads the text form: the tag "Rect[", four numbers, "]", with blanks between. False, with
    // out unchanged, for any other text.
    static bool FromString(std::string_view text, SRect& out);
    // "[left,top,width,height]"
    std::string DebugString() const;

    // ---- Drawing (interface only) ----------------------------------------------------------
    // Each path builder begins a new path on the context and leaves the outline there as the
    // current path; the transformations it uses on the way are undone. Frame strokes with the
    // context's stroke colour and pen, Paint fills with its fill colour, Clip narrows the clip.

    // Corners rounded with radius (0: the rectangle rounded outward to whole units).
    void RoundedPath(DC* dc, double radius) const;
    // The ellipse inscribed in the rectangle.
    void OvalPath(DC* dc) const;
    // A pie wedge from the centre, radius Width / 2, angles in radians.
    void ArcPath(DC* dc, double start, double end, ArcDirection direction) const;
    // The open arc of ArcPath without the lines to the centre.
    void RingPath(DC* dc, double start, double end, ArcDirection direction) const;
    // Through the middles of the four edges.
    void DiamondPath(DC* dc) const;
    // The left side comes to a point; at least 5 units of straight body stay.
    void LeftTagPath(DC* dc) const;

    void FrameRounded(DC* dc, double radius) const;
    void PaintRounded(DC* dc, double radius) const;
    void ClipRounded(DC* dc, double radius) const;
    void FrameOval(DC* dc) const;
    void PaintOval(DC* dc) const;
    void ClipOval(DC* dc) const;
    void FrameDiamond(DC* dc) const;
    void PaintDiamond(DC* dc) const;
    void ClipDiamond(DC* dc) const;
    void FrameArc(DC* dc, double start, double end, ArcDirection direction) const;
    void PaintArc(DC* dc, double start, double end, ArcDirection direction) const;
    void ClipArc(DC* dc, double start, double end, ArcDirection direction) const;
    void FrameRing(DC* dc, double start, double end, ArcDirection direction) const;
    void FrameLeftTag(DC* dc) const;
    void PaintLeftTag(DC* dc) const;
    void ClipLeftTag(DC* dc) const;

    // The plain rectangle, rounded outward to whole units.
    void Clip(DC* dc) const;
    void Paint(DC* dc) const;
    void Fill(DC* dc) const { Paint(dc); }
    void Frame(DC* dc) const;
    // Filled in the colour with its own opacity, or with the given one; the fill colour of the
    // context is left as it was.
    void Fill(DC* dc, PColor const& colour) const;
    void Fill(DC* dc, PColor const& colour, double opacity) const;
    // The whole image scaled into the rectangle, upright.
    void DrawImage(DC* dc, QImage const& image) const;

    // One-unit edges: left and top in colour.Lighter(amount), right and bottom in
    // colour.Darker(amount); nothing for an empty rectangle.
    void Bevel(DC* dc, PColor const& colour, double amount) const;
    // Paints a named fill kind ("", "solid", "plain", "lines", "gradient", "radial", "diagonal",
    // "cylinder"); false, with nothing painted, for any other kind (names are case-sensitive).
    bool GradientFill(DC* dc, std::string_view kind, PColor const& c1, PColor const& c2) const;
    void PaintTransparent(DC* dc, std::string_view kind, PColor const& c1, PColor const& c2) const {
        GradientFill(dc, kind, c1, c2);
    }
    // Alternate one-unit lines, starting with c2, both made opaque.
    void LineFill(DC* dc, PColor const& c1, PColor const& c2) const;
    // c1 along the top to c2 along the bottom.
    void PlainGradient(DC* dc, PColor const& c1, PColor const& c2) const;
    // c1 near the upper left spreading out to c2.
    void RadialGradient(DC* dc, PColor const& c1, PColor const& c2) const;
    // c1 at the top left corner to c2 at the bottom right one.
    void DiagonalGradient(DC* dc, PColor const& c1, PColor const& c2) const;
    // c1 along both long edges, c2 along the middle.
    void CylinderGradient(DC* dc, PColor const& c1, PColor const& c2) const;

    // The text wrapped inside the rectangle; with no style, black "HelveticaNeue" 16 with the
    // given alignment.
    void DrawP(DC* dc, std::string const& text, Alignment alignment,
               PStyle const* style = nullptr) const;
    void DrawP(DC* dc, UnicodeString const& text, Alignment alignment,
               PStyle const* style = nullptr) const;
    // The text on one line, cut at the right edge when it is left-aligned.
    void DrawLineP(DC* dc, std::string const& text, Alignment alignment,
                   PStyle const* style = nullptr) const;
    void DrawLineP(DC* dc, UnicodeString const& text, Alignment alignment,
                   PStyle const* style = nullptr) const;
    // A debugging figure: the inscribed oval and a V from the top corners to the bottom middle.
    void TestPattern(DC* dc) const;

private:
    double x_ = 0;
    double y_ = 0;
    double width_ = 0;
    double height_ = 0;
};

}  // namespace plx
