/*
 * Draws a small cross with a coordinate label at regular map points, and a circle around the map's
 * origin. Draw lends its context to the other drawing methods through dc_ and clears it at the
 * end, so Tic, Label and Origin count on being called from within it. Locate gives the square in
 * view coordinates from which cross, circle and label are placed.
 */
#include "mapview/PlxMapDiagnostics.h"

#include <charconv>

#include "drawing/paint/DC.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/SLineDrawing.h"
#include "drawing/paint/SRectDrawing.h"
#include "graphics/PColor.h"
#include "graphics/PStyle.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapGeometry.h"

namespace plx {

namespace {
std::string Number(double value) {
    // Six significant digits fit easily in 32 characters, even with sign and exponent: 12.5 stays
    // 12.5, and 1234567 becomes 1.23457e+06.
    char buffer[32];
    auto const [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}
}  // namespace

std::string PlxMapDiagnostics::LabelText(SPoint const& mapPoint) {
    return Number(mapPoint.x) + ", " + Number(mapPoint.y);
}

void PlxMapDiagnostics::Draw(DC* dc) {
    if (map_.GetViewType() != ViewType::kMap) return;
    dc_ = dc;
    Origin(SPoint(0, 0));
    // Steps of 5 from -50 to 50 give 21 values on each axis, so 441 marks; (0, 0) is one of them
    // and is drawn over the origin's mark.
    for (int x = -kGridReach; x <= kGridReach; x += kGridStep) {
        for (int y = -kGridReach; y <= kGridReach; y += kGridStep) Tic(SPoint(x, y));
    }
    dc_ = nullptr;
}

SRect PlxMapDiagnostics::Locate(SPoint const& mapPoint) const {
    SPoint const p = map_.Geometry().ScreenPointFor(mapPoint);
    SRect r(p, p);
    r.Inflate(4, 4);
    return r;
}

void PlxMapDiagnostics::Tic(SPoint const& mapPoint) {
    SRect const square = Locate(mapPoint);
    paint::Stroke(dc_, PColor::GuideColor());
    paint::Draw(dc_, square.MidLeft(), square.MidRight());
    paint::Draw(dc_, square.MidTop(), square.MidBottom());
    Label(mapPoint, square);
}

void PlxMapDiagnostics::Label(SPoint const& mapPoint, SRect const& square) {
    SRect r = square;
    // For a mark at view point (100, 100) the square's corner is (96, 96), so the label's box is
    // moved to (106, 86) before it gets its own size.
    r.Offset(10, -10);
    r.SetHeight(12);
    r.SetWidth(100);
    PStyle style;
    style.SetFontName("Helvetica");
    style.SetSize(9);
    paint::DrawLineP(dc_, r, LabelText(mapPoint), Alignment::Left, &style);
}

void PlxMapDiagnostics::Origin(SPoint const& mapPoint) {
    Tic(mapPoint);
    paint::FrameOval(dc_, Locate(mapPoint));
}

}  // namespace plx
