// The drawing members of SRect (declared with the geometry in drawing/SRect.h): outline paths,
// fills, clips, images, bevels, the named fill kinds and text.

#include <QImage>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "drawing/PColor.h"
#include "drawing/PStyle.h"
#include "drawing/SLine.h"
#include "drawing/SRect.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/Gradient.h"
#include "drawing/paint/PText.h"
#include "drawing/paint/QtGeometry.h"

namespace plx {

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

void SRect::RoundedPath(DC* dc, double radius) const {
    GraphicsContext* cg = CG(dc);
    if (!cg) return;
    dc->Save();
    cg->BeginPath();
    SRect whole = AsCGRect();
    if (radius == 0) {
        cg->AddRect(ToQRectF(whole));
    } else {
        // In units of the radius every corner is a tangent arc of radius 1.
        cg->TranslateCTM(whole.Left(), whole.Top());
        cg->ScaleCTM(radius, radius);
        double w = whole.Width() / radius;
        double h = whole.Height() / radius;
        cg->MoveToPoint({w, h / 2});
        cg->AddArcToPoint({w, h}, {w / 2, h}, 1);
        cg->AddArcToPoint({0, h}, {0, h / 2}, 1);
        cg->AddArcToPoint({0, 0}, {w / 2, 0}, 1);
        cg->AddArcToPoint({w, 0}, {w, h / 2}, 1);
        cg->ClosePath();
    }
    dc->Restore();
}

void SRect::OvalPath(DC* dc) const {
    GraphicsContext* cg = CG(dc);
    if (!cg) return;
    StDrawingState state(dc);
    SPoint c = Center();
    cg->TranslateCTM(c.x, c.y);
    cg->ScaleCTM(Width() / 2, Height() / 2);
    cg->BeginPath();
    cg->AddArc({0, 0}, 1, 0, 2 * std::numbers::pi, ArcTurn::Clockwise);
}

void SRect::ArcPath(DC* dc, double start, double end, ArcDirection direction) const {
    GraphicsContext* cg = CG(dc);
    if (!cg) return;
    QPointF c = ToQPointF(Center());
    cg->BeginPath();
    cg->MoveToPoint(c);
    cg->AddArc(c, Width() / 2, start, end, Turn(direction));
    cg->ClosePath();
}

void SRect::RingPath(DC* dc, double start, double end, ArcDirection direction) const {
    GraphicsContext* cg = CG(dc);
    if (!cg) return;
    QPointF c = ToQPointF(Center());
    double r = Width() / 2;
    cg->BeginPath();
    cg->MoveToPoint(c + QPointF(std::cos(start), std::sin(start)) * r);
    cg->AddArc(c, r, start, end, Turn(direction));
}

void SRect::DiamondPath(DC* dc) const {
    GraphicsContext* cg = CG(dc);
    if (!cg) return;
    SPoint c = Center();
    cg->BeginPath();
    cg->MoveToPoint({c.x, Top()});
    cg->AddLineToPoint({Right(), c.y});
    cg->AddLineToPoint({c.x, Bottom()});
    cg->AddLineToPoint({Left(), c.y});
    cg->AddLineToPoint({c.x, Top()});
    cg->ClosePath();
}

void SRect::LeftTagPath(DC* dc) const {
    GraphicsContext* cg = CG(dc);
    if (!cg) return;
    double half = std::round(Height() / 2);
    double depth = half;
    if (depth > Width() - 5) depth = std::trunc(Width() - 5);
    double x1 = Left() + depth;
    double tip = Top() + half;
    cg->BeginPath();
    cg->MoveToPoint({x1, Top()});
    cg->AddLineToPoint({Right(), Top()});
    cg->AddLineToPoint({Right(), Bottom()});
    cg->AddLineToPoint({x1, Bottom()});
    cg->AddLineToPoint({Left(), tip});
    cg->AddLineToPoint({x1, Top()});
    cg->ClosePath();
}

// ---- Stroked, filled and clipped shapes
// ----------------------------------------------------------

void SRect::FrameRounded(DC* dc, double radius) const {
    RoundedPath(dc, radius);
    Finish(dc, Use::Stroke);
}
void SRect::PaintRounded(DC* dc, double radius) const {
    RoundedPath(dc, radius);
    Finish(dc, Use::Fill);
}
void SRect::ClipRounded(DC* dc, double radius) const {
    RoundedPath(dc, radius);
    Finish(dc, Use::Clip);
}
void SRect::FrameOval(DC* dc) const {
    OvalPath(dc);
    Finish(dc, Use::Stroke);
}
void SRect::PaintOval(DC* dc) const {
    OvalPath(dc);
    Finish(dc, Use::Fill);
}
void SRect::ClipOval(DC* dc) const {
    OvalPath(dc);
    Finish(dc, Use::Clip);
}
void SRect::FrameDiamond(DC* dc) const {
    DiamondPath(dc);
    Finish(dc, Use::Stroke);
}
void SRect::PaintDiamond(DC* dc) const {
    DiamondPath(dc);
    Finish(dc, Use::Fill);
}
void SRect::ClipDiamond(DC* dc) const {
    DiamondPath(dc);
    Finish(dc, Use::Clip);
}
void SRect::FrameArc(DC* dc, double start, double end, ArcDirection direction) const {
    ArcPath(dc, start, end, direction);
    Finish(dc, Use::Stroke);
}
void SRect::PaintArc(DC* dc, double start, double end, ArcDirection direction) const {
    ArcPath(dc, start, end, direction);
    Finish(dc, Use::Fill);
}
void SRect::ClipArc(DC* dc, double start, double end, ArcDirection direction) const {
    ArcPath(dc, start, end, direction);
    Finish(dc, Use::Clip);
}
void SRect::FrameRing(DC* dc, double start, double end, ArcDirection direction) const {
    RingPath(dc, start, end, direction);
    Finish(dc, Use::Stroke);
}
void SRect::FrameLeftTag(DC* dc) const {
    LeftTagPath(dc);
    Finish(dc, Use::Stroke);
}
void SRect::PaintLeftTag(DC* dc) const {
    LeftTagPath(dc);
    Finish(dc, Use::Fill);
}
void SRect::ClipLeftTag(DC* dc) const {
    LeftTagPath(dc);
    Finish(dc, Use::Clip);
}

// ---- The plain rectangle
// -------------------------------------------------------------------------

void SRect::Clip(DC* dc) const {
    if (GraphicsContext* cg = CG(dc)) cg->ClipToRect(ToQRectF(AsCGRect()));
}

void SRect::Paint(DC* dc) const {
    if (GraphicsContext* cg = CG(dc)) cg->FillRect(ToQRectF(AsCGRect()));
}

void SRect::Frame(DC* dc) const {
    if (GraphicsContext* cg = CG(dc)) cg->StrokeRect(ToQRectF(AsCGRect()));
}

void SRect::Fill(DC* dc, PColor const& colour) const { Fill(dc, colour, colour.Alpha()); }

void SRect::Fill(DC* dc, PColor const& colour, double opacity) const {
    if (!CG(dc)) return;
    StDrawingState state(dc);
    colour.Fill(dc, opacity);
    Paint(dc);
}

void SRect::DrawImage(DC* dc, QImage const& image) const {
    if (GraphicsContext* cg = CG(dc)) cg->DrawImage(ToQRectF(*this), image);
}

// ---- Bevels and fill kinds
// -----------------------------------------------------------------------

void SRect::Bevel(DC* dc, PColor const& colour, double amount) const {
    if (!(Left() < Right() && Top() < Bottom())) return;
    double k = std::max(amount, 0.0);
    PColor light = colour.Lighter(k);
    PColor dark = colour.Darker(k);
    SLine(BotLeft(), TopLeft()).Draw(dc, light, 1);
    SLine(TopLeft(), TopRight()).Draw(dc, light, 1);
    SLine(TopRight(), BotRight()).Draw(dc, dark, 1);
    SLine(BotRight(), BotLeft()).Draw(dc, dark, 1);
}

bool SRect::GradientFill(DC* dc, std::string_view kind, PColor const& c1, PColor const& c2) const {
    if (kind.empty() || kind == "solid" || kind == "plain") {
        c1.Fill(dc);
        Paint(dc);
    } else if (kind == "lines") {
        LineFill(dc, Opaque(c1), Opaque(c2));
    } else if (kind == "gradient") {
        PlainGradient(dc, c1, c2);
    } else if (kind == "radial") {
        RadialGradient(dc, c1, c2);
    } else if (kind == "diagonal") {
        DiagonalGradient(dc, c1, c2);
    } else if (kind == "cylinder") {
        CylinderGradient(dc, c1, c2);
    } else {
        return false;
    }
    return true;
}

void SRect::LineFill(DC* dc, PColor const& c1, PColor const& c2) const {
    if (!CG(dc)) return;
    dc->Save();
    dc->PenSize(1);
    bool second = true;
    for (double y = std::trunc(Top()); y < Bottom(); y += 1) {
        SLine(Left(), y, Right(), y).Draw(dc, second ? c2 : c1, 1);
        second = !second;
    }
    dc->Restore();
}

void SRect::PlainGradient(DC* dc, PColor const& c1, PColor const& c2) const {
    if (Height() > 0) Gradient(c1, c2, *this, MidTop(), MidBottom()).Draw(dc);
}

void SRect::RadialGradient(DC* dc, PColor const& c1, PColor const& c2) const {
    if (Height() <= 0) return;
    Gradient gradient(c1, c2, *this, MidTop(), MidBottom());
    gradient.Radial(Gradient::Shape::Radial);
    gradient.Draw(dc);
}

void SRect::DiagonalGradient(DC* dc, PColor const& c1, PColor const& c2) const {
    if (Height() > 0) Gradient(c1, c2, *this, TopLeft(), BotRight()).Draw(dc);
}

void SRect::CylinderGradient(DC* dc, PColor const& c1, PColor const& c2) const {
    if (Height() <= 0) return;
    SRect upper = *this;
    upper.SetHeight(Height() / 2);
    SRect lower = *this;
    lower.SetTop(upper.Bottom());
    Gradient(c1, c2, upper, upper.MidTop(), upper.MidBottom()).Draw(dc);
    Gradient(c2, c1, lower, lower.MidTop(), lower.MidBottom()).Draw(dc);
}

// ---- Text
// ----------------------------------------------------------------------------------------

void SRect::DrawP(DC* dc, std::string const& text, Alignment alignment, PStyle const* style) const {
    DrawP(dc, UnicodeString(text), alignment, style);
}

void SRect::DrawP(DC* dc, UnicodeString const& text, Alignment alignment,
                  PStyle const* style) const {
    std::unique_ptr<PStyle> made;
    if (!style) style = (made = DefaultTextStyle(alignment)).get();
    PText(text).Draw(dc, alignment, *style, *this);
}

void SRect::DrawLineP(DC* dc, std::string const& text, Alignment alignment,
                      PStyle const* style) const {
    DrawLineP(dc, UnicodeString(text), alignment, style);
}

void SRect::DrawLineP(DC* dc, UnicodeString const& text, Alignment alignment,
                      PStyle const* style) const {
    std::unique_ptr<PStyle> made;
    if (!style) style = (made = DefaultTextStyle(Alignment::Left)).get();
    PText(text).DrawLine(dc, alignment, *style, *this);
}

void SRect::TestPattern(DC* dc) const {
    StDrawingState state(dc);
    PColor::DebugColor().Stroke(dc);
    FrameOval(dc);
    SLine::Draw(dc, TopLeft(), MidBottom());
    SLine::Draw(dc, MidBottom(), TopRight());
}

}  // namespace plx
