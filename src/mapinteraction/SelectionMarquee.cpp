/*
 * Turns a mouse drag into a rectangle and, on release, into one selection call. A start fixes the
 * first corner, each drag moves the second, and the release takes the last point before it asks
 * the user for notes. Drags and releases that find the band inactive are ignored, so a start has
 * to come first.
 */
#include "mapinteraction/SelectionMarquee.h"

#include <algorithm>

#include "drawing/paint/DC.h"
#include "drawing/paint/PColorDrawing.h"

namespace plx {

SelectionMarquee::SelectionMarquee(platform::PView* view) : view_(view) {}

SPoint SelectionMarquee::InView(platform::PEvent const& event) const {
    if (!view_) return SPoint(event.LocationInWindow().x(), event.LocationInWindow().y());
    QPointF const p = view_->ConvertFromWindow(event.LocationInWindow());
    return SPoint(p.x(), p.y());
}

void SelectionMarquee::StartAt(SPoint const& point) {
    // An empty band until the first drag.
    start_ = point;
    end_ = point;
    active_ = true;
}

void SelectionMarquee::StartAt(platform::PEvent const& event) { StartAt(InView(event)); }

void SelectionMarquee::MouseDragged(platform::PEvent const& event) {
    if (!active_) return;
    // Taken before the corner moves; afterwards the old rectangle could no longer be worked out
    // and its outline would stay on screen.
    SRect const was = Band();
    end_ = InView(event);
    RepaintBand(was);
}

void SelectionMarquee::RepaintBand(SRect const& was) const {
    if (!view_) return;
    SRect const now = Band();
    // Both bands, and the stroke's width around them.
    constexpr double kStroke = 2.0;
    // A band from 10 to 50 that shrinks to 10 to 30 repaints 8 to 52.
    double const left = std::min(was.Left(), now.Left()) - kStroke;
    double const top = std::min(was.Top(), now.Top()) - kStroke;
    double const right = std::max(was.Right(), now.Right()) + kStroke;
    double const bottom = std::max(was.Bottom(), now.Bottom()) + kStroke;
    view_->SetNeedsDisplayInRect(QRectF(left, top, right - left, bottom - top));
}

SRect SelectionMarquee::Band() const {
    return SRect(std::min(start_.x, end_.x), std::min(start_.y, end_.y), std::max(start_.x, end_.x),
                 std::max(start_.y, end_.y));
}

void SelectionMarquee::Draw(DC* dc) const {
    if (!active_ || !dc) return;
    StDrawingState state(dc);
    SRect const band = Band();
    paint::Stroke(dc, PColor::GuideColor());
    dc->Dash(5.0);
    if (platform::GraphicsContext* cg = dc->GetCG())
        cg->StrokeRect(QRectF(band.Left(), band.Top(), band.Width(), band.Height()));
}

void SelectionMarquee::MouseUp(platform::PEvent const& event, SelectionMarqueeUser* user) {
    if (!active_) return;
    SRect const was = Band();
    end_ = InView(event);
    // Cleared before the repaint, so that Draw finds no band when the view paints.
    active_ = false;
    SRect const band = Band();
    // The band goes.
    RepaintBand(was);
    if (!user) return;
    // An adornment the band merely touches stays out; one it encloses comes in.
    NodeVector chosen = user->NotesThatOverlap(band).RemoveAdornments();
    // Adornments were taken out of the overlapping notes first, so an enclosed one is not listed
    // twice.
    chosen.Append(user->AdornmentsInside(band));
    // The user redraws the view as it selects.
    user->SelectNotes(chosen.RemoveLocked(), event.Modifiers());
}

}  // namespace plx
