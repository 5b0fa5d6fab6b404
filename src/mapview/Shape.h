#pragma once

// STAND-IN: replaced by Shape. The body outline of a note by its shape name: the drawing
// framework's outline of that name, a rectangle for names it does not make.
//
// Main thread only.

#include <memory>
#include <string>

#include <QPainterPath>

#include "drawing/SRect.h"

namespace plx {

class DC;
class Node;
class SShape;

class Shape {
public:
    // Never none: unknown names give a rectangle.
    static std::unique_ptr<Shape> Create(std::string const& name, Node const* note,
                                         SRect const& rect);
    ~Shape();
    // The outline in the rectangle's coordinates. The context is only for measuring; without one
    // the shape uses a scratch context of its own.
    QPainterPath CreatePath(DC* dc) const;

private:
    explicit Shape(std::unique_ptr<SShape> outline);
    std::unique_ptr<SShape> outline_;
};

}  // namespace plx
