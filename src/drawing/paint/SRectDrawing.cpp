/*
 * Draws shapes fitted to a rectangle. Each path builder replaces the context's current path, and
 * the Frame, Paint and Clip forms call their builder and then Finish, which uses that path at
 * once. Plain rectangles go to the graphics context directly. Bevels, stripes and gradients build
 * on these, with GradientFill choosing among the fills by name, and text is handed to PText.
 * Shapes use the pen and colours already set on the context unless a function takes its own.
 */
#include "drawing/paint/SRectDrawing.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "graphics/PColor.h"
#include "graphics/PStyle.h"
#include "graphics/SLine.h"
#include "graphics/SRect.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/Gradient.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/PText.h"
#include "drawing/paint/QtGeometry.h"
#include "drawing/paint/SLineDrawing.h"

namespace plx::paint {

namespace {

using platform::ArcTurn;
using platform::FillRule;
using platform::GraphicsContext;

GraphicsContext* CG(DC* dc) { return dc ? dc->GetCG() : nullptr; }

ArcTurn Turn(ArcDirection direction) {
    return direction == ArcDirection::Clockwise ? ArcTurn::Clockwise : ArcTurn::Counterclockwise;
}

enum class Use { Stroke, Fill, Clip };

// What the Frame, Paint and Clip forms do with the path their builder left.
void Finish(DC* dc, Use use) {
    GraphicsContext* cg = CG(dc);
    if (!cg) return;
    switch (use) {
        case Use::Stroke:
            cg->StrokePath();
            break;
        case Use::Fill:
            cg->FillPath(FillRule::Winding);
            break;
        case Use::Clip:
            cg->Clip(FillRule::Winding);
            break;
    }
}

// Takes the colour by value, so the caller's keeps its alpha.
PColor Opaque(PColor c) {
    c.SetAlpha(1);
    return c;
}

constexpr double kDefaultTextSize = 16;

std::unique_ptr<PStyle> DefaultTextStyle(Alignment alignment) {
    return PStyle::CreateStyleFor(PStyle::kDefaultFontName, kDefaultTextSize, PColor::Black(), {},
                                  alignment, 0.0);
}

}  // namespace

// ---- Paths
// ---------------------------------------------------------------------------------------

void RoundedPath(DC* dc, SRect const& r, double radius) {
    GraphicsContext* cg = CG(dc);
    if (!cg) return;
    // The scaling below is undone before the builder returns, so a later stroke has the context's
    // own pen width and not one multiplied by the radius.
    dc->Save();
    cg->BeginPath();
    SRect whole = r.AsCGRect();
    // Only exactly 0 means square corners; it also keeps the divisions below from dividing by
    // zero.
    if (radius == 0) {
        cg->AddRect(ToQRectF(whole));
    } else {
        // In units of the radius every corner is a tangent arc of radius 1.
        cg->TranslateCTM(whole.Left(), whole.Top());
        cg->ScaleCTM(radius, radius);
        // A rectangle of 100 by 60 with radius 10 becomes 10 by 6 here. The corners fit while both
        // figures are at least 2, that is, while the radius is at most half the shorter side.
        double w = whole.Width() / radius;
        double h = whole.Height() / radius;
        // Starting halfway along the right edge, at (10, 3) in that example, leaves a straight run
        // before the first corner.
        cg->MoveToPoint({w, h / 2});
        // Each call names a corner and then a point on the edge that leaves it; the arc touches
        // both edges, and a straight line joins it to the arc before.
        cg->AddArcToPoint({w, h}, {w / 2, h}, 1);
        cg->AddArcToPoint({0, h}, {0, h / 2}, 1);
        cg->AddArcToPoint({0, 0}, {w / 2, 0}, 1);
        cg->AddArcToPoint({w, 0}, {w, h / 2}, 1);
        cg->ClosePath();
    }
    dc->Restore();
}

void OvalPath(DC* dc, SRect const& r) {
    GraphicsContext* cg = CG(dc);
    if (!cg) return;
    // Puts the transform back on return, so the pen is not stretched along with the circle.
    StDrawingState state(dc);
    SPoint c = r.Center();
    cg->TranslateCTM(c.x, c.y);
    // A unit circle is stretched to fit: 40 by 20 gives scales of 20 and 10.
    cg->ScaleCTM(r.Width() / 2, r.Height() / 2);
    cg->BeginPath();
    cg->AddArc({0, 0}, 1, 0, 2 * std::numbers::pi, ArcTurn::Clockwise);
}

// A pie slice: starting at the centre makes a line lead out to the arc, and closing draws the one
// back. The radius is half the width and the height does not count, so in a rectangle of 60 by 20
// it is 30 and the slice can reach past the top and bottom. Angles are in radians.
void ArcPath(DC* dc, SRect const& r, double start, double end, ArcDirection direction) {
    GraphicsContext* cg = CG(dc);
    if (!cg) return;
    QPointF c = ToQPointF(r.Center());
    cg->BeginPath();
    cg->MoveToPoint(c);
    cg->AddArc(c, r.Width() / 2, start, end, Turn(direction));
    cg->ClosePath();
}

// The arc alone, for stroking: the path is not closed and does not pass through the centre. As in
// ArcPath, the radius is half the width.
void RingPath(DC* dc, SRect const& r, double start, double end, ArcDirection direction) {
    GraphicsContext* cg = CG(dc);
    if (!cg) return;
    QPointF c = ToQPointF(r.Center());
    double radius = r.Width() / 2;
    cg->BeginPath();
    // This must be the very point where the arc begins, or a line would lead from here to it. A
    // start of 0 with radius 10 gives the point 10 to the right of the centre.
    cg->MoveToPoint(c + QPointF(std::cos(start), std::sin(start)) * radius);
    cg->AddArc(c, radius, start, end, Turn(direction));
}

// The corners are the middles of the rectangle's four sides.
void DiamondPath(DC* dc, SRect const& r) {
    GraphicsContext* cg = CG(dc);
    if (!cg) return;
    SPoint c = r.Center();
    cg->BeginPath();
    cg->MoveToPoint({c.x, r.Top()});
    cg->AddLineToPoint({r.Right(), c.y});
    cg->AddLineToPoint({c.x, r.Bottom()});
    cg->AddLineToPoint({r.Left(), c.y});
    cg->AddLineToPoint({c.x, r.Top()});
    cg->ClosePath();
}

void LeftTagPath(DC* dc, SRect const& r) {
    GraphicsContext* cg = CG(dc);
    if (!cg) return;
    // The tag's point is as deep as half the height, so its slopes run at 45 degrees. At 100 by
    // 25, half is 12.5, rounded to 13.
    double half = std::round(r.Height() / 2);
    double depth = half;
    // On a narrow tag the point gets shallower to leave 5 for the body: at 15 by 25 the depth is
    // 10, while the tip stays 13 below the top.
    if (depth > r.Width() - 5) depth = std::trunc(r.Width() - 5);
    double x1 = r.Left() + depth;
    double tip = r.Top() + half;
    cg->BeginPath();
    cg->MoveToPoint({x1, r.Top()});
    cg->AddLineToPoint({r.Right(), r.Top()});
    cg->AddLineToPoint({r.Right(), r.Bottom()});
    cg->AddLineToPoint({x1, r.Bottom()});
    cg->AddLineToPoint({r.Left(), tip});
    cg->AddLineToPoint({x1, r.Top()});
    cg->ClosePath();
}

// ---- Stroked, filled and clipped shapes
// ----------------------------------------------------------

void FrameRounded(DC* dc, SRect const& r, double radius) {
    RoundedPath(dc, r, radius);
    Finish(dc, Use::Stroke);
}
void PaintRounded(DC* dc, SRect const& r, double radius) {
    RoundedPath(dc, r, radius);
    Finish(dc, Use::Fill);
}
void ClipRounded(DC* dc, SRect const& r, double radius) {
    RoundedPath(dc, r, radius);
    Finish(dc, Use::Clip);
}
void FrameOval(DC* dc, SRect const& r) {
    OvalPath(dc, r);
    Finish(dc, Use::Stroke);
}
void PaintOval(DC* dc, SRect const& r) {
    OvalPath(dc, r);
    Finish(dc, Use::Fill);
}
void ClipOval(DC* dc, SRect const& r) {
    OvalPath(dc, r);
    Finish(dc, Use::Clip);
}
void FrameDiamond(DC* dc, SRect const& r) {
    DiamondPath(dc, r);
    Finish(dc, Use::Stroke);
}
void PaintDiamond(DC* dc, SRect const& r) {
    DiamondPath(dc, r);
    Finish(dc, Use::Fill);
}
void ClipDiamond(DC* dc, SRect const& r) {
    DiamondPath(dc, r);
    Finish(dc, Use::Clip);
}
void FrameArc(DC* dc, SRect const& r, double start, double end, ArcDirection direction) {
    ArcPath(dc, r, start, end, direction);
    Finish(dc, Use::Stroke);
}
void PaintArc(DC* dc, SRect const& r, double start, double end, ArcDirection direction) {
    ArcPath(dc, r, start, end, direction);
    Finish(dc, Use::Fill);
}
void ClipArc(DC* dc, SRect const& r, double start, double end, ArcDirection direction) {
    ArcPath(dc, r, start, end, direction);
    Finish(dc, Use::Clip);
}
void FrameRing(DC* dc, SRect const& r, double start, double end, ArcDirection direction) {
    RingPath(dc, r, start, end, direction);
    Finish(dc, Use::Stroke);
}
void FrameLeftTag(DC* dc, SRect const& r) {
    LeftTagPath(dc, r);
    Finish(dc, Use::Stroke);
}
void PaintLeftTag(DC* dc, SRect const& r) {
    LeftTagPath(dc, r);
    Finish(dc, Use::Fill);
}
void ClipLeftTag(DC* dc, SRect const& r) {
    LeftTagPath(dc, r);
    Finish(dc, Use::Clip);
}

// ---- The plain rectangle
// -------------------------------------------------------------------------

void Clip(DC* dc, SRect const& r) {
    if (GraphicsContext* cg = CG(dc)) cg->ClipToRect(ToQRectF(r.AsCGRect()));
}

void Paint(DC* dc, SRect const& r) {
    if (GraphicsContext* cg = CG(dc)) cg->FillRect(ToQRectF(r.AsCGRect()));
}

void Fill(DC* dc, SRect const& r) { Paint(dc, r); }

void Frame(DC* dc, SRect const& r) {
    if (GraphicsContext* cg = CG(dc)) cg->StrokeRect(ToQRectF(r.AsCGRect()));
}

void Fill(DC* dc, SRect const& r, PColor const& colour) { Fill(dc, r, colour, colour.Alpha()); }

void Fill(DC* dc, SRect const& r, PColor const& colour, double opacity) {
    if (!CG(dc)) return;
    // Puts the context's own fill colour back afterwards, which the form without a colour relies
    // on.
    StDrawingState state(dc);
    Fill(dc, colour, opacity);
    Paint(dc, r);
}

void DrawImage(DC* dc, SRect const& r, QImage const& image) {
    if (GraphicsContext* cg = CG(dc)) cg->DrawImage(ToQRectF(r), image);
}

// ---- Bevels and fill kinds
// -----------------------------------------------------------------------

void Bevel(DC* dc, SRect const& r, PColor const& colour, double amount) {
    // Written as a negated test so that edges which are not numbers fail it as well, along with
    // empty and turned-over rectangles.
    if (!(r.Left() < r.Right() && r.Top() < r.Bottom())) return;
    // A negative amount counts as 0 and does not swap the light and dark sides.
    double k = std::max(amount, 0.0);
    PColor light = colour.Lighter(k);
    PColor dark = colour.Darker(k);
    // Left and top take the light colour, right and bottom the dark one, as if lit from the top
    // left.
    Draw(dc, SLine(r.BotLeft(), r.TopLeft()), light, 1);
    Draw(dc, SLine(r.TopLeft(), r.TopRight()), light, 1);
    Draw(dc, SLine(r.TopRight(), r.BotRight()), dark, 1);
    Draw(dc, SLine(r.BotRight(), r.BotLeft()), dark, 1);
}

// The result says whether the kind is known, not whether anything was painted: "radial" gives true
// for a rectangle without height too. An unknown kind paints nothing. The solid kinds set the fill
// colour without a state guard, so c1 stays set on the context, and "lines" ignores the alpha of
// both colours.
bool GradientFill(DC* dc, SRect const& r, std::string_view kind, PColor const& c1,
                  PColor const& c2) {
    if (kind.empty() || kind == "solid" || kind == "plain") {
        Fill(dc, c1);
        Paint(dc, r);
    } else if (kind == "lines") {
        LineFill(dc, r, Opaque(c1), Opaque(c2));
    } else if (kind == "gradient") {
        PlainGradient(dc, r, c1, c2);
    } else if (kind == "radial") {
        RadialGradient(dc, r, c1, c2);
    } else if (kind == "diagonal") {
        DiagonalGradient(dc, r, c1, c2);
    } else if (kind == "cylinder") {
        CylinderGradient(dc, r, c1, c2);
    } else {
        return false;
    }
    return true;
}

// Drops the result, so an unknown kind passes silently.
void PaintTransparent(DC* dc, SRect const& r, std::string_view kind, PColor const& c1,
                      PColor const& c2) {
    GradientFill(dc, r, kind, c1, c2);
}

// Fills with horizontal lines one unit apart, c2 and c1 by turns, beginning with c2 at the
// rectangle's top cut to a whole number.
void LineFill(DC* dc, SRect const& r, PColor const& c1, PColor const& c2) {
    GraphicsContext* cg = CG(dc);
    if (!cg) return;
    // Lines the device cannot show are not drawn: a huge rectangle would take for ever.
    double top = std::trunc(r.Top());
    double bottom = r.Bottom();
    // One unit more than is visible is kept at each end, so a line lying just outside whose
    // thickness reaches in is still drawn. With a top of 10 and the visible part starting at 55.5,
    // 44 lines are skipped and drawing starts at 54.
    if (std::optional<QRectF> const visible = cg->VisibleRect()) {
        // Whole lines from the same start, so the stripes do not move with the visible part.
        if (visible->top() - 1 > top) top += std::floor(visible->top() - 1 - top);
        bottom = std::min(bottom, visible->bottom() + 1);
    } else {
        // Without a device (a recording) nothing says what shows: a screenful at most.
        constexpr double kMostLines = 16384;
        bottom = std::min(bottom, top + kMostLines);
    }
    // Edges that are not finite numbers make no lines.
    if (!std::isfinite(top) || !std::isfinite(bottom - top)) return;
    // Lines an even distance from the rectangle's first line take c2. Starting at 54 with a first
    // line at 10, the distance is 44, so c2 comes first; starting at 55 it would be c1.
    bool second = std::fmod(top - std::trunc(r.Top()), 2.0) == 0;
    dc->Save();
    dc->PenSize(1);
    for (double y = top; y < bottom; y += 1) {
        // This form of Draw sets colour and width for the one line and puts both back.
        Draw(dc, SLine(r.Left(), y, r.Right(), y), second ? c2 : c1, 1);
        second = !second;
    }
    dc->Restore();
}

// The colours run straight down the middle, from c1 at the top to c2 at the bottom. Without height
// the two ends would coincide and give no direction, so nothing is drawn.
void PlainGradient(DC* dc, SRect const& r, PColor const& c1, PColor const& c2) {
    if (r.Height() > 0) Gradient(c1, c2, r, r.MidTop(), r.MidBottom()).Draw(dc);
}

void RadialGradient(DC* dc, SRect const& r, PColor const& c1, PColor const& c2) {
    if (r.Height() <= 0) return;
    Gradient gradient(c1, c2, r, r.MidTop(), r.MidBottom());
    // Must come before Draw; the end points are the same as for the plain gradient.
    gradient.Radial(Gradient::Shape::Radial);
    gradient.Draw(dc);
}

void DiagonalGradient(DC* dc, SRect const& r, PColor const& c1, PColor const& c2) {
    if (r.Height() > 0) Gradient(c1, c2, r, r.TopLeft(), r.BotRight()).Draw(dc);
}

// Two gradients, the second with its colours swapped, so both halves show c2 where they meet and
// c1 at the outer edges.
void CylinderGradient(DC* dc, SRect const& r, PColor const& c1, PColor const& c2) {
    if (r.Height() <= 0) return;
    SRect upper = r;
    upper.SetHeight(r.Height() / 2);
    SRect lower = r;
    // Taken from the upper half's bottom rather than computed again, so that rounding cannot leave
    // a gap or an overlap.
    lower.SetTop(upper.Bottom());
    Gradient(c1, c2, upper, upper.MidTop(), upper.MidBottom()).Draw(dc);
    Gradient(c2, c1, lower, lower.MidTop(), lower.MidBottom()).Draw(dc);
}

// ---- Text
// ----------------------------------------------------------------------------------------

void DrawP(DC* dc, SRect const& r, std::string const& text, Alignment alignment,
           PStyle const* style) {
    DrawP(dc, r, UnicodeString(text), alignment, style);
}

void DrawP(DC* dc, SRect const& r, UnicodeString const& text, Alignment alignment,
           PStyle const* style) {
    // Declared outside the condition because it owns the default style, which must last until the
    // text is drawn.
    std::unique_ptr<PStyle> made;
    if (!style) style = (made = DefaultTextStyle(alignment)).get();
    PText(text).Draw(dc, alignment, *style, r);
}

void DrawLineP(DC* dc, SRect const& r, std::string const& text, Alignment alignment,
               PStyle const* style) {
    DrawLineP(dc, r, UnicodeString(text), alignment, style);
}

void DrawLineP(DC* dc, SRect const& r, UnicodeString const& text, Alignment alignment,
               PStyle const* style) {
    std::unique_ptr<PStyle> made;
    // The default style is left-aligned whatever was asked for; the wanted alignment reaches the
    // line through DrawLine.
    if (!style) style = (made = DefaultTextStyle(Alignment::Left)).get();
    PText(text).DrawLine(dc, alignment, *style, r);
}

// An oval touching all four sides and a V from the top corners to the middle of the bottom, so a
// context that is upside down shows at once.
void TestPattern(DC* dc, SRect const& r) {
    StDrawingState state(dc);
    Stroke(dc, PColor::DebugColor());
    FrameOval(dc, r);
    Draw(dc, r.TopLeft(), r.MidBottom());
    Draw(dc, r.MidBottom(), r.TopRight());
}

}  // namespace plx::paint
