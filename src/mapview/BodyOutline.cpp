#include "mapview/BodyOutline.h"

#include <memory>

#include "drawing/paint/QuartzDC.h"
#include "drawing/paint/SShape.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

BodyOutline::Maker& InstalledOutlineMaker() {
    static BodyOutline::Maker maker;
    return maker;
}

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

QPainterPath BodyOutline::Of(std::string const& name, Node const* note, SRect const& rect) {
    if (InstalledOutlineMaker()) return InstalledOutlineMaker()(name, note, rect);
    return FrameworkOutline(name, rect);
}

void BodyOutline::Install(Maker maker) {
    platform::AssertMainThread();
    InstalledOutlineMaker() = std::move(maker);
}

}  // namespace plx
