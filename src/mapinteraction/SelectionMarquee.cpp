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
    start_ = point;
    active_ = true;
}

void SelectionMarquee::StartAt(platform::PEvent const& event) { StartAt(InView(event)); }

void SelectionMarquee::MouseDragged(platform::PEvent const& event) {
    if (!active_) return;
    end_ = InView(event);
    if (view_) view_->SetNeedsDisplay();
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
    end_ = InView(event);
    active_ = false;
    SRect const band = Band();
    if (!user) return;
    // An adornment the band merely touches stays out; one it encloses comes in.
    NodeVector chosen = user->NotesThatOverlap(band).RemoveAdornments();
    chosen.Append(user->AdornmentsInside(band));
    // The user redraws the view as it selects.
    user->SelectNotes(chosen.RemoveLocked(), event.Modifiers());
}

}  // namespace plx
