#pragma once

// The body of a note in its named shape: fills it (colour, fill kind, bar or chart, fill picture),
// clips to it, strokes it, gives its outline as a path and fits a title rectangle inside it. The
// outline geometry is the drawing framework's (SShape and its kin); a shape adds what a note's
// attributes ask for on top.
//
// A shape lives for one drawing call: made by Create, used, dropped. It reads the note's
// attributes while it draws and keeps nothing between calls. Every drawing call leaves the
// context's state as it found it.
//
// Shape names are compared exactly ("Oval" is a rectangle):
//   "oval" "diamond" "tag" "left tag" "right tag" "down tag" "up tag" "vertical tag" "bubble"
//   "hex" "lozenge" "cloud" "leaf" "lotus" "banner" "arrow" "container" "agent"; anything else
//   is a rectangle. The tags and the bubble turn with the note's Direction: with it unset, "tag"
//   points right and "vertical tag" up.
//
// Main thread only, inside a drawing pass.

#include <QPainterPath>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/PColor.h"
#include "graphics/SRect.h"

namespace plx {

class DC;
class Fills;
class LayoutInfo;
class Node;
class PlxPlot;
class SShape;

// Whether a chart named by the note's Pattern is drawn: the histogram view draws its own.
enum class Histogram { kDrawCharts, kNoCharts };

class Shape {
public:
    // The shape of the name on rect, with the note's Direction, Base, Tip and Bend; never null.
    static std::unique_ptr<Shape> Create(std::string const& name, Node const* note,
                                         SRect const& rect);
    // The record's shape, note and bounds.
    static std::unique_ptr<Shape> Create(LayoutInfo const* record);
    // The outline of the named shape on rect as a path of its own, for those who only cast it
    // or test it.
    static QPainterPath Outline(std::string const& name, Node const* note, SRect const& rect);
    // The same outline, kept: a note's shadow asks for it at every paint, and notes of one shape
    // and size share one path (which compares equal to itself at once). Kept by the name and
    // the rectangle, and by the note's direction and leaf numbers for the shapes that read them.
    // Main thread only.
    static QPainterPath KeptOutline(std::string const& name, Node const* note, SRect const& rect);
    // Whether the named shape's outline turns with the note's Direction, and whether it is shaped
    // by its Base, Tip and Bend: whatever keeps an outline must key it by these where they count.
    static bool ReadsDirection(std::string_view name);
    static bool ReadsLeafNumbers(std::string_view name);
    // The note's Direction, Base, Tip and Bend, each read only where one of the named shapes
    // reads it (left 0 otherwise): what a kept outline or body is told apart by.
    struct Numbers {
        bool direction = false;
        double base = 0, tip = 0, bend = 0;
        bool operator==(Numbers const&) const = default;
    };
    static Numbers NumbersFor(Node const* note, std::initializer_list<std::string_view> names);

    explicit Shape(SRect const& rect) : rect_(rect) {}
    virtual ~Shape();
    Shape(Shape const&) = delete;
    Shape& operator=(Shape const&) = delete;

    // The outline as a path in the context's user coordinates (a scratch context when none is
    // given); the context's current path is left holding it.
    virtual QPainterPath CreatePath(DC* dc) const = 0;
    virtual void Inset(double dx, double dy) { rect_.Inset(dx, dy); }
    virtual void Clip(DC* /*dc*/) const {}
    virtual void Frame(DC* /*dc*/) const {}
    virtual void Fill(DC* /*dc*/) const {}
    // The whole body: fill, pattern, chart and fill picture (and for plain-bevelled rectangles,
    // the border). Other borders, titles and text are the caller's.
    virtual void Draw(DC* dc, LayoutInfo const* record, double opacity, Fills* fills);
    virtual SRect AdjustTitleRect(SRect const& r) const { return r; }
    // Only containers and agents have a corner radius.
    virtual void SetRadius(double /*radius*/) {}
    bool NoHistogram() const { return histogram_ == Histogram::kNoCharts; }
    void NoHistogram(bool flag) {
        histogram_ = flag ? Histogram::kNoCharts : Histogram::kDrawCharts;
    }

    virtual void FillWithGradient(DC* dc, LayoutInfo const* record) const;
    // The note's fill picture over the record's bounds, at FillOpacity times opacity.
    virtual void DrawFill(DC* dc, LayoutInfo const* record, Fills* fills, double opacity) const;
    // BorderColor, or Color when that reads "automatic".
    virtual PColor GetBorderColor(Node const* note) const;
    // The border's pen width at the record's scale: Border at the standard scale, 1 inside a
    // container, 0 without a border.
    virtual int ScaledBorder(LayoutInfo const* record) const;
    virtual bool IsBarPattern(std::string const& pattern) const;
    virtual void BarRect(DC* dc, Node const* note, PlxPlot const& plot, PColor const& colour,
                         PColor const& colour2) const;

    SRect const& Rect() const { return rect_; }

protected:
    SRect rect_;

private:
    Histogram histogram_ = Histogram::kDrawCharts;
};

class RectShape : public Shape {
public:
    using Shape::Shape;
    QPainterPath CreatePath(DC* dc) const override;
    void Frame(DC* dc) const override;
    void Draw(DC* dc, LayoutInfo const* record, double opacity, Fills* fills) override;
    // The body in r with its border: bevel 0 fills only, 3 strokes a border of the width first;
    // a note with a picture gets no fill.
    virtual void BevelRect(DC* dc, LayoutInfo const* record, SRect const& r, PColor const& border,
                           PColor const& colour, PColor const& colour2, std::string const& pattern,
                           int borderWidth, int bevel, double opacity, bool inside) const;
    virtual void DoFillWithGradient(DC* dc, LayoutInfo const* record, SRect const& r,
                                    std::string const& pattern) const;
};

class OvalShape : public Shape {
public:
    using Shape::Shape;
    QPainterPath CreatePath(DC* dc) const override;
    void Clip(DC* dc) const override;
    void Frame(DC* dc) const override;
    void Fill(DC* dc) const override;
    SRect AdjustTitleRect(SRect const& r) const override;
};

// Shapes whose outline is one of the drawing framework's outline objects, made anew per call.
class OutlineShape : public Shape {
public:
    using Shape::Shape;
    QPainterPath CreatePath(DC* dc) const override;
    void Clip(DC* dc) const override;
    void Frame(DC* dc) const override;
    void Fill(DC* dc) const override;

protected:
    virtual std::unique_ptr<SShape> Outline() const = 0;
};

class DiamondShape : public OutlineShape {
public:
    using OutlineShape::OutlineShape;
    SRect AdjustTitleRect(SRect const& r) const override;

protected:
    std::unique_ptr<SShape> Outline() const override;
};

class TagLeftShape : public OutlineShape {
public:
    using OutlineShape::OutlineShape;
    SRect AdjustTitleRect(SRect const& r) const override;

protected:
    std::unique_ptr<SShape> Outline() const override;
};

class TagRightShape : public OutlineShape {
public:
    using OutlineShape::OutlineShape;
    SRect AdjustTitleRect(SRect const& r) const override;

protected:
    std::unique_ptr<SShape> Outline() const override;
};

class TagDownShape : public OutlineShape {
public:
    using OutlineShape::OutlineShape;
    SRect AdjustTitleRect(SRect const& r) const override;

protected:
    std::unique_ptr<SShape> Outline() const override;
};

class TagUpShape : public OutlineShape {
public:
    using OutlineShape::OutlineShape;
    SRect AdjustTitleRect(SRect const& r) const override;

protected:
    std::unique_ptr<SShape> Outline() const override;
};

class LozengeShape : public OutlineShape {
public:
    using OutlineShape::OutlineShape;
    SRect AdjustTitleRect(SRect const& r) const override;

protected:
    std::unique_ptr<SShape> Outline() const override;
};

// Points at both ends.
class BiTagShape : public LozengeShape {
public:
    using LozengeShape::LozengeShape;
    SRect AdjustTitleRect(SRect const& r) const override;

protected:
    std::unique_ptr<SShape> Outline() const override;
};

class ArrowShape : public LozengeShape {
public:
    ArrowShape(SRect const& rect, double base, double tip, bool direction)
        : LozengeShape(rect), base_(base), tip_(tip), direction_(direction) {}
    SRect AdjustTitleRect(SRect const& r) const override;

protected:
    std::unique_ptr<SShape> Outline() const override;

private:
    double base_;
    double tip_;
    bool direction_;
};

class BubbleShape : public OutlineShape {
public:
    BubbleShape(SRect const& rect, bool direction) : OutlineShape(rect), direction_(direction) {}
    SRect AdjustTitleRect(SRect const& r) const override;

protected:
    std::unique_ptr<SShape> Outline() const override;

private:
    bool direction_;
};

class CloudShape : public OutlineShape {
public:
    using OutlineShape::OutlineShape;
    SRect AdjustTitleRect(SRect const& r) const override;

protected:
    std::unique_ptr<SShape> Outline() const override;
};

// Leaf, lotus and banner: shaped by the note's Base, Tip and Bend, mirrored by its Direction.
class BentShape : public OutlineShape {
public:
    BentShape(SRect const& rect, double base, double tip, double bend, bool direction)
        : OutlineShape(rect), base_(base), tip_(tip), bend_(bend), direction_(direction) {}

protected:
    double base_;
    double tip_;
    double bend_;
    bool direction_;
};

class LeafShape : public BentShape {
public:
    using BentShape::BentShape;
    SRect AdjustTitleRect(SRect const& r) const override;

protected:
    std::unique_ptr<SShape> Outline() const override;
};

class LotusShape : public BentShape {
public:
    using BentShape::BentShape;
    SRect AdjustTitleRect(SRect const& r) const override;

protected:
    std::unique_ptr<SShape> Outline() const override;
};

class BannerShape : public BentShape {
public:
    using BentShape::BentShape;
    SRect AdjustTitleRect(SRect const& r) const override;

protected:
    std::unique_ptr<SShape> Outline() const override;
};

class ContainerShape : public OutlineShape {
public:
    // The corner radius is 5, or a quarter of the width for rectangles under 20 wide.
    explicit ContainerShape(SRect const& rect);
    SRect AdjustTitleRect(SRect const& r) const override;
    void SetRadius(double radius) override { radius_ = radius; }
    double Radius() const { return radius_; }

protected:
    std::unique_ptr<SShape> Outline() const override;

private:
    double radius_;
};

class AgentShape : public OutlineShape {
public:
    explicit AgentShape(SRect const& rect) : OutlineShape(rect) {}
    SRect AdjustTitleRect(SRect const& r) const override;
    void SetRadius(double radius) override { radius_ = radius; }
    double Radius() const { return radius_; }

protected:
    std::unique_ptr<SShape> Outline() const override;

private:
    double radius_ = 5.0;
};

}  // namespace plx
