#include "mapview/BodyOutline.h"

#include <memory>

#include "drawing/paint/QuartzDC.h"
#include "drawing/paint/SShape.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

QPainterPath FrameworkOutline(std::string const& name, SRect const& rect) {
    std::unique_ptr<SShape> outline = SShape::Create(name, rect);
    if (!outline) outline = std::make_unique<SRectangleShape>(rect);
    // A context of its own: the caller's transformation must not leak into the path.
    platform::GraphicsContext paths;
    QuartzDC dc(&paths);
    paths.BeginPath();
    outline->Path(&dc);
    return paths.Path();
}

}  // namespace

QPainterPath BodyOutline::Of(Maker const& maker, std::string const& name, Node const* note,
                             SRect const& rect) {
    platform::AssertMainThread();
    if (maker) return maker(name, note, rect);
    return FrameworkOutline(name, rect);
}

}  // namespace plx
