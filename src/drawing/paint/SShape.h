#pragma once

// The outlines of notes and of a few controls. Each is made for a rectangle, adds its outline to
// the current path of a drawing context and can clip to it, stroke it, fill it or tell whether a
// point lies inside it (by the even-odd rule). Coordinates are flipped, as everywhere in the
// drawing framework. Shapes that draw in scaled units save the drawing state and restore it
// once the outline is complete: the outline stays, the transformation does not.
//
// SShape::Create makes the outlines notes name ("rectangle", "oval", "tag", "cloud" ...); the
// arrow, leaf, lotus, banner, up tag, triangle and tab outlines are made directly by their users.

#include <memory>
#include <string>

#include "graphics/PStyle.h"
#include "graphics/SPoint.h"
#include "graphics/SRect.h"

namespace plx {

class DC;

// The value of a note's Direction attribute, which turns the outlines that have a direction.
enum class ShapeDirection { NotSet, Set };

class SShape {
public:
    explicit SShape(SRect const& rect) : rect_(rect) {}
    virtual ~SShape() = default;

    // A new outline for the shape name, or none for a name notes do not use for outlines.
    // Names are compared exactly: "", "normal", "rectangle", "tag", "left tag", "right tag",
    // "down tag", "oval", "lozenge", "diamond", "hex", "cloud", "bubble", "agent", "container".
    static std::unique_ptr<SShape> Create(std::string const& name, SRect const& rect);

    // Adds the outline to the context's current path.
    virtual void Path(DC* /*dc*/) const {}
    // Path, then clip to it, stroke it or fill it with the context's settings.
    virtual void Clip(DC* dc) const;
    virtual void Frame(DC* dc) const;
    virtual void Fill(DC* dc) const;
    // Whether p lies inside the outline by the even-odd rule, on a fresh path; the drawing
    // state is kept.
    virtual bool HitBy(DC* dc, SPoint const& p) const;
    // The same without a context of the caller's: outlines need no pixels.
    bool HitBy(SPoint const& p) const;
    // How a note's name sits in this outline: left in rectangles, containers and agents,
    // centred in all others.
    virtual Alignment NameAlignment() const { return Alignment::Center; }

    SRect const& Rect() const { return rect_; }

protected:
    SRect rect_;
};

class SRectangleShape : public SShape {
public:
    using SShape::SShape;
    void Path(DC* dc) const override;
    Alignment NameAlignment() const override { return Alignment::Left; }
};

class SOvalShape : public SShape {
public:
    using SShape::SShape;
    void Path(DC* dc) const override;
};

// The point on the left; at least 5 units of straight body stay.
class SLeftTagShape : public SShape {
public:
    using SShape::SShape;
    void Path(DC* dc) const override;
};

class SRightTagShape : public SShape {
public:
    using SShape::SShape;
    void Path(DC* dc) const override;
};

// A point a quarter of the height deep below the body.
class SDownTagShape : public SShape {
public:
    using SShape::SShape;
    void Path(DC* dc) const override;
};

class SUpTagShape : public SShape {
public:
    using SShape::SShape;
    void Path(DC* dc) const override;
};

class SDiamondShape : public SShape {
public:
    using SShape::SShape;
    void Path(DC* dc) const override;
};

// A bar with round ends.
class SLozengeShape : public SShape {
public:
    using SShape::SShape;
    void Path(DC* dc) const override;
};

// Points at both ends of the longer side.
class SBiTagShape : public SShape {
public:
    using SShape::SShape;
    void Path(DC* dc) const override;
};

class SCloudShape : public SShape {
public:
    using SShape::SShape;
    void Path(DC* dc) const override;
};

// A speech bubble whose tail points down to the left, or to the right when mirrored.
class SBubbleShape : public SShape {
public:
    enum class Tail { Left, Right };
    SBubbleShape(SRect const& rect, Tail tail) : SShape(rect), tail_(tail) {}
    void Path(DC* dc) const override;

private:
    Tail tail_;
};

// Top corners rounded with the radius (at most half the height), bottom ones square.
class SAgentShape : public SShape {
public:
    SAgentShape(SRect const& rect, double radius) : SShape(rect), radius_(radius) {}
    void Path(DC* dc) const override;
    Alignment NameAlignment() const override { return Alignment::Left; }

private:
    double radius_;
};

// Top corners square, bottom ones rounded with the radius (at most half the height).
class SContainerShape : public SShape {
public:
    SContainerShape(SRect const& rect, double radius) : SShape(rect), radius_(radius) {}
    void Path(DC* dc) const override;
    Alignment NameAlignment() const override { return Alignment::Left; }

private:
    double radius_;
};

// A shaft and a head; pointing right when the direction is set, else left.
class SArrowShape : public SShape {
public:
    SArrowShape(SRect const& rect, double base, double tip, ShapeDirection direction)
        : SShape(rect), tip_(tip), base_(base), direction_(direction) {}
    void Path(DC* dc) const override;

private:
    double tip_;
    double base_;
    ShapeDirection direction_;
};

// Leaf, lotus and banner: curved outlines shaped by base, tip and bend (the note's Base, Tip and
// LeafBend), mirrored when the direction is set.
class SBentShape : public SShape {
public:
    SBentShape(SRect const& rect, double base, double tip, double bend, ShapeDirection direction)
        : SShape(rect), base_(base), tip_(tip), bend_(bend), direction_(direction) {}

protected:
    double base_;
    double tip_;
    double bend_;
    ShapeDirection direction_;
};

class SLeafShape : public SBentShape {
public:
    using SBentShape::SBentShape;
    void Path(DC* dc) const override;
};

class SLotusShape : public SBentShape {
public:
    using SBentShape::SBentShape;
    void Path(DC* dc) const override;
};

class SBannerShape : public SBentShape {
public:
    using SBentShape::SBentShape;
    void Path(DC* dc) const override;
};

// A tab with slanted sides and rounded top corners, reaching one unit below its rectangle.
class STabShape : public SShape {
public:
    using SShape::SShape;
    void Path(DC* dc) const override;
};

// Triangles add to the current path without beginning a new one.
class STriangleShape : public SShape {
public:
    enum class Points { Left, Right };
    STriangleShape(SRect const& rect, Points points) : SShape(rect), points_(points) {}
    void Path(DC* dc) const override;

private:
    Points points_;
};

class SVerticalTriangleShape : public SShape {
public:
    enum class Points { Down, Up };
    SVerticalTriangleShape(SRect const& rect, Points points) : SShape(rect), points_(points) {}
    void Path(DC* dc) const override;

private:
    Points points_;
};

}  // namespace plx
