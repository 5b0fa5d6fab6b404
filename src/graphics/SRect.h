#pragma once

// The rectangle of the drawing framework: an origin and a size in doubles, in the coordinates of a
// flipped view (the origin is the top-left corner, y grows downward, Bottom = Top + Height).
// Rectangles are not normalised: a zero or negative width or height makes an empty rectangle.
//
// The geometry and the text form are plain logic. Drawing a rectangle (outlines, fills, clips,
// images, text) belongs to the drawing framework of the interface (paint::FrameOval,
// paint::DrawLineP and the rest in drawing/paint/SRectDrawing.h).

#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/SPoint.h"

namespace plx {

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

private:
    double x_ = 0;
    double y_ = 0;
    double width_ = 0;
    double height_ = 0;
};

}  // namespace plx
