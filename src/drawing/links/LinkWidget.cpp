/*
 * Paints the link controls from their bounds and flags, and passes presses on to a tracker. The
 * delete and info buttons share the base Draw, which paints the disc and then calls DrawSelf for
 * the sign on it; the label and end widgets replace Draw altogether and show nothing unless hot.
 * Each Track override calls its own tracker method, and a null tracker makes the press do nothing.
 */
#include "drawing/links/LinkWidget.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/PColor.h"
#include "graphics/PStyle.h"
#include "drawing/links/ILinkWidgetTracker.h"
#include "drawing/links/LinkInfo.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/Gradient.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/SLineDrawing.h"
#include "drawing/paint/SPolygon.h"
#include "drawing/paint/SRectDrawing.h"

namespace plx {

void LinkWidget::Draw(DC* dc) const {
    if (IsReader()) return;
    StDrawingState state(dc);
    dc->Dash(0.0);
    paint::Fill(dc, PColor::Gray(8));
    // Device offsets grow downward: the shadow falls below and to the right.
    dc->Shadow(2, 2, 4, PColor::Black(), 1.0);
    paint::PaintOval(dc, bounds);
    // Turned off before the rim and the sign, which would otherwise cast shadows of their own.
    dc->NoShadow();
    // Pressed wins over highlighted, so a widget with both flags set has a red rim.
    PColor const edge = active ? PColor::BrightRed() : hot ? PColor::White() : PColor::Gray(2);
    paint::Stroke(dc, edge);
    dc->PenSize(2.0);
    paint::FrameOval(dc, bounds);
    DrawSelf(dc);
}

void DeleteLinkWidget::DrawSelf(DC* dc) const {
    paint::Stroke(dc, PColor::Gray(2));
    dc->PenSize(1.0);
    SRect r = bounds;
    // Keeps the ends of the cross inside the rim: on a disc 16 across they lie about 7.1 from the
    // centre, within the radius of 8.
    r.Inset(3, 3);
    paint::Draw(dc, r.TopLeft(), r.BotRight());
    paint::Draw(dc, r.BotLeft(), r.TopRight());
}

void DeleteLinkWidget::Track(ILinkWidgetTracker* tracker, LinkInfo* info) const {
    if (tracker) tracker->TrackLinkDeleteWidget(info);
}

void InfoLinkWidget::DrawSelf(DC* dc) const {
    paint::Stroke(dc, PColor::Gray(2));
    dc->PenSize(1.0);
    std::unique_ptr<PStyle> style = PStyle::CreateStyleFor(
        "HelveticaNeue", 12, PColor::Gray(2), TextTraits{.bold = true}, Alignment::Center, 0);
    paint::DrawP(dc, bounds, std::string("i"), Alignment::Center, style.get());
}

void InfoLinkWidget::Track(ILinkWidgetTracker* tracker, LinkInfo* info) const {
    if (tracker) tracker->TrackLinkInfoWidget(info);
}

void LabelLinkWidget::Draw(DC* dc) const {
    if (bounds.IsEmpty() || !hot) return;
    StDrawingState state(dc);
    paint::Stroke(dc, PColor::BrightRed());
    SRect r = bounds;
    r.Inflate(2, 2);
    paint::FrameRounded(dc, r, r.Height() / 4);
}

void LabelLinkWidget::Track(ILinkWidgetTracker* tracker, LinkInfo* info) const {
    if (tracker) tracker->TrackLinkLabel(info);
}

void LabelLinkWidget::DrawBounds(DC* dc, LinkInfo const& info) const {
    if (!hot) return;
    StDrawingState state(dc);
    // Used as opacity: a label moved 25 points gives 0.25, and from 100 points on the circle is
    // fully opaque. NaN is tested for because clamp would pass it through.
    double const moved = info.LabelOffset().Distance() / 100;
    paint::Stroke(dc, PColor::BrightRed(), std::isnan(moved) ? 1.0 : std::clamp(moved, 0.0, 1.0));
    paint::FrameOval(dc, info.LabelArea());
}

void SourceLinkWidget::Draw(DC* dc) const {
    if (!hot) return;
    StDrawingState state(dc);
    paint::Stroke(dc, PColor::GuideColor());
    DrawIcon(dc, topIcon, int(PadCode::kTop));
    DrawIcon(dc, rightIcon, int(PadCode::kRight));
    DrawIcon(dc, bottomIcon, int(PadCode::kBottom));
    DrawIcon(dc, leftIcon, int(PadCode::kLeft));
}

void SourceLinkWidget::Track(ILinkWidgetTracker* tracker, LinkInfo* info) const {
    if (tracker) tracker->TrackLinkSource(info);
}

void SourceLinkWidget::DrawIcon(DC* dc, SRect const& rect, int code) const {
    StDrawingState state(dc);
    SPoint const centre = rect.Center();
    // The origin goes to the icon's centre first, so that the rotation turns the icon in place;
    // the rectangle is then shifted to lie around that origin.
    dc->Translate(centre);
    // The unturned arrow points down. For the top code, 2, the source widget turns it (2 + 2)
    // eighths, half a turn, so it points up and out of the note; the destination widget subtracts
    // 4, leaving it pointing down into the note.
    if (platform::GraphicsContext* cg = dc->GetCG())
        cg->RotateCTM(((code + 2) - IconOrientation()) * std::numbers::pi / 4);
    SRect r = rect;
    r.Offset(-centre.x, -centre.y);
    r.Inset(2, 2);
    // Sets the arrow's proportions: a 20-point icon is 16 high after the inset, so k is trunc(3.6)
    // = 3, the shaft is set in 3 from both sides and the head begins 6 below the top.
    double const k = std::trunc(r.Height() / 10 + 2);
    SRect r2 = r;
    r2.SetTop(r.Top() + 2 * k);
    SPolygon polygon;
    polygon.Add(r2.Left() + k, r.Top());
    polygon.Add(r2.Left() + k, r2.Top());
    polygon.Add(r2.TopLeft());
    polygon.Add(r2.MidBottom());
    polygon.Add(r2.TopRight());
    polygon.Add(r2.Right() - k, r2.Top());
    polygon.Add(r2.Right() - k, r.Top());
    StDrawingState inner(dc);
    paint::Stroke(dc, PColor::Gray(8));
    // Clipping comes before the gradient, which is given the whole square, to confine it to the
    // arrow.
    polygon.Clip(dc);
    Gradient::ForControl(dc, r);
    polygon.Frame(dc);
}

// Without this override the inherited Track would report a press on the destination end as one on
// the source.
void DestLinkWidget::Track(ILinkWidgetTracker* tracker, LinkInfo* info) const {
    if (tracker) tracker->TrackLinkDestination(info);
}

}  // namespace plx
