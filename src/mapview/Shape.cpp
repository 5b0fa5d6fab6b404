#include "mapview/Shape.h"

#include <QImage>

#include "drawing/paint/DC.h"
#include "drawing/paint/SShape.h"

namespace plx {

Shape::Shape(std::unique_ptr<SShape> outline) : outline_(std::move(outline)) {}
Shape::~Shape() = default;

std::unique_ptr<Shape> Shape::Create(std::string const& name, Node const*, SRect const& rect) {
    std::unique_ptr<SShape> outline = SShape::Create(name, rect);
    if (!outline) outline = std::make_unique<SRectangleShape>(rect);
    return std::unique_ptr<Shape>(new Shape(std::move(outline)));
}

QPainterPath Shape::CreatePath(DC*) const {
    // The outline is collected on a scratch context whose device coordinates are the shape's,
    // so the caller's transformation does not leak into the path.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    std::unique_ptr<DC> dc = DC::For(&scratch);
    platform::GraphicsContext* cg = dc ? dc->GetCG() : nullptr;
    if (!cg) return {};
    cg->BeginPath();
    outline_->Path(dc.get());
    return cg->Path();
}

}  // namespace plx
