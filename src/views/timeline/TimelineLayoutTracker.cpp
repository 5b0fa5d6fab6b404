/*
 * Turns mouse positions into dates and bands on the notes, and the notes' dates back into frames.
 * A step first asks CanDrag, converts x to a date through the settings record, writes the note's
 * attributes, and then has UpdateFrame work out the bar again from the same record. Attribute
 * names, margins, bands and the container come from the policy at each call, so a changed setting
 * takes effect at the next step. TrackDrag also redoes the frames of the other shown notes,
 * because a new band can lay out the timeline again.
 */
#include "views/timeline/TimelineLayoutTracker.h"

#include <functional>

#include "drawing/layout/IItemView.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/TimelineInfo.h"
#include "model/ChangeFacet.h"
#include "model/NodeFacade.h"
#include "views/timeline/TimelineBand.h"
#include "views/timeline/TimelineLayoutPolicy.h"

namespace plx {

namespace timeline_tracker {
constexpr double kAdornmentMinWidth = 2.0;
}  // namespace timeline_tracker

LayoutInfo* TimelineLayoutTracker::InfoFor(Node const* note) const {
    return policy_->GetInfo(note);
}

TimelineInfo* TimelineLayoutTracker::Timeline() const { return policy_->GetTimeline(); }

STime TimelineLayoutTracker::DateFor(double x) const {
    TimelineInfo* t = Timeline();
    return t ? t->DateFor(x) : STime::Never();
}

double TimelineLayoutTracker::ViewMargin() const { return policy_->ViewMargin(); }

double TimelineLayoutTracker::MinWidth() const { return policy_->MinWidth(); }

double TimelineLayoutTracker::MinWidthFor(LayoutInfo const* info) const {
    return info->IsAdornment() ? timeline_tracker::kAdornmentMinWidth : MinWidth();
}

NodeFacade TimelineLayoutTracker::Container() const { return policy_->Container(); }

std::string TimelineLayoutTracker::StartAttribute() const { return policy_->StartAttribute(); }

std::string TimelineLayoutTracker::EndAttribute() const { return policy_->EndAttribute(); }

STime TimelineLayoutTracker::StartDate(LayoutInfo const* info) const {
    return info->GetDate(StartAttribute());
}

STime TimelineLayoutTracker::EndDate(LayoutInfo const* info) const {
    return info->GetDate(EndAttribute());
}

NodeVector TimelineLayoutTracker::NodesInTimeline() const {
    NodeVector out;
    NodeFacade const container = Container();
    Node const* top = container.GetNode();
    if (!top) return out;
    bool const descendants = container.GetBoolean("TimelineDescendants");
    bool const aliases = container.GetBoolean("TimelineAliases");
    std::function<void(Node*)> walk = [&](Node* first) {
        for (Node* note = first; note; note = NodeFacade(note).Brother()) {
            NodeFacade const facade(note);
            // Skipping here also skips the walk into the note's children, which keeps everything
            // below a hidden note out.
            if (facade.IsHidden()) continue;
            bool pass = false;
            // The order of the tests matters: an alias is judged by TimelineAliases alone, even as
            // a direct child of the container, and a separator is refused before its parent is
            // looked at.
            if (facade.IsSeparator())
                pass = false;
            else if (facade.IsAlias())
                pass = aliases;
            else if (facade.Father() == top)
                pass = true;
            else
                pass = descendants;
            if (pass) out.push_back(note);
            // Children are walked even when the note itself was refused, so with
            // TimelineDescendants a note below a separator is still shown. Adding the note before
            // its children gives outline order.
            if (Node* son = facade.Son()) walk(son);
        }
    };
    walk(container.Son());
    return out;
}

void TimelineLayoutTracker::Dragging(LayoutInfo* info) { policy_->Dragging(info); }

bool TimelineLayoutTracker::CanDrag(LayoutInfo const* info) const {
    TimelineInfo* t = Timeline();
    // The null test comes first because the rest reads info. A timeline of no width has no scale
    // by which to turn x into a date.
    return info && info->IsValid() && t && t->Width() > 0 && !policy_->Locked();
}

void TimelineLayoutTracker::TrackDrag(LayoutInfo* info, SPoint const& point, SPoint const& offset,
                                      bool shift) {
    if (!CanDrag(info)) return;
    // With shift the dates stay as they are, and the drag can change only the band.
    if (!shift) UpdateTimesFor(info, point, offset);
    Dragging(info);
    // Taking off the offset at which the bar was grabbed gives its top edge, so the band follows
    // the bar and not the pointer.
    TrackDragToNewBand(info, point.y - offset.y);
    for (Node* note : NodesInTimeline()) UpdateFrame(InfoFor(note));
    policy_->BandsHaveChanged();
    NodeFacade(info->GetNode()).Changed(kChangedTime);
}

void TimelineLayoutTracker::UpdateTimesFor(LayoutInfo* info, SPoint const& point,
                                           SPoint const& offset) {
    // The body's left edge lies at the note's XPosition, which adds no margin while DateFor
    // takes one off: adding it back makes a drag by d points move the start by d points' worth.
    TimelineInfo* t = Timeline();
    double const margin = t ? t->Margin() : 0;
    // With a margin of 10, a bar grabbed 30 points in and the pointer at 130, this asks for the
    // date at 110; DateFor takes off 10 and answers for x 100, the bar's left edge.
    STime const d = DateFor(point.x - offset.x + margin);
    if (d.IsNever()) return;
    // Both old dates are read before the start is overwritten, since the duration comes from them.
    // A note from 3 to 5 March dragged to 10 March ends on 12 March.
    STime const s = StartDate(info);
    STime const e = EndDate(info);
    NodeFacade note(info->GetNode());
    note.SetTime(StartAttribute(), d);
    // Without both old dates there is no duration to keep, so only the start is written.
    if (!e.IsNever() && !s.IsNever()) note.SetTime(EndAttribute(), d.AddSeconds(e.SecondsSince(s)));
}

void TimelineLayoutTracker::TrackDragToNewBand(LayoutInfo* info, double y) {
    if (!info || !info->IsValid()) return;
    std::int32_t const band = policy_->Bands().BandFor(y);
    // Most steps of a drag stay within one band; leaving here spares them an attribute write and a
    // new layout.
    if (band == info->GetLong("TimelineBand")) return;
    NodeFacade(info->GetNode()).SetLong("TimelineBand", band);
    policy_->LayoutAgain();
}

void TimelineLayoutTracker::TrackStartDate(LayoutInfo* info, double x, double offset) {
    if (!CanDrag(info)) return;
    // The offset is added here and taken off in TrackEndDate, so a positive one counts to the
    // right at the start handle and to the left at the end handle.
    STime const d = DateFor(x + offset);
    if (d.IsNever()) return;
    NodeFacade note(info->GetNode());
    note.SetTime(StartAttribute(), d);
    // A start dragged past the end takes the end along: with an end on 5 March and a start moved
    // to 8 March, both become 8 March.
    if (d > EndDate(info)) note.SetTime(EndAttribute(), d);
    UpdateFrame(info);
}

void TimelineLayoutTracker::TrackEndDate(LayoutInfo* info, double x, double offset) {
    if (!CanDrag(info)) return;
    STime const d = DateFor(x - offset);
    if (d.IsNever()) return;
    NodeFacade note(info->GetNode());
    note.SetTime(EndAttribute(), d);
    // The mirror of TrackStartDate: an end dragged before the start pulls the start back to the
    // same date, so the bar shrinks to a moment and does not turn round.
    if (d < StartDate(info)) note.SetTime(StartAttribute(), d);
    UpdateFrame(info);
}

void TimelineLayoutTracker::UpdateFrame(LayoutInfo* info) {
    TimelineInfo* t = Timeline();
    if (!info || !info->IsValid() || !t) return;
    double const margin = ViewMargin();
    SRect f = info->Frame();
    // The frame is wider than the bar by the margin, half on each side. With a margin of 32, a bar
    // at 200 that is 100 wide gets a frame from 184 to 316. Only x and width change here; the
    // vertical place is the band layout's.
    double const left = t->XPosition(info) - margin / 2;
    f.Offset(left - f.Left(), 0);
    double w = t->XEnd(info);
    // Adornments are left out of the widening, so a short one keeps the width its dates give it.
    if (!info->IsAdornment() && MinWidthFor(info) - margin > w) w = MinWidthFor(info);
    f.SetWidth(w + margin);
    info->SetFrame(f);
    NodeFacade(info->GetNode()).Changed(kChangedTime);
    // A note may have a layout record and no view; then the stored frame alone is updated.
    if (IItemView* view = info->GetNSView()) view->SetFrame(f);
}

}  // namespace plx
