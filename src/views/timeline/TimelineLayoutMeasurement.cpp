/*
 * Sizes a note's record from its title and dates, then finds the height at which it clears its
 * neighbours. Measure comes first: it fills the record through InitializeInfo and leaves a frame
 * near the top of the view. YPosition then collects the overlapping notes of the band, lets
 * AdjustYPosition find a free place and has Update shift the frame there. Settings are read
 * through the policy at the moment of use, not kept here. Adornments skip the stacking and get
 * their height from PositionAdornment.
 */
#include "views/timeline/TimelineLayoutMeasurement.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/layout/IItemView.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/TimelineInfo.h"
#include "model/NodeVector.h"
#include "views/timeline/TimelineBand.h"
#include "views/timeline/TimelineLayoutPolicy.h"

namespace plx {

namespace timeline_measure {
constexpr double kDefaultViewMargin = 32.0;
constexpr double kOutlineBase = 12.0;
}  // namespace timeline_measure

TimelineInfo* TimelineLayoutMeasurement::Timeline() const {
    return policy_ ? policy_->GetTimeline() : nullptr;
}

double TimelineLayoutMeasurement::ViewMargin() const {
    TimelineInfo* t = Timeline();
    return t ? t->ViewMargin() : timeline_measure::kDefaultViewMargin;
}

SFont TimelineLayoutMeasurement::GetFont(LayoutInfo const*) const {
    TimelineInfo* t = Timeline();
    return t ? t->GetFont() : SFont("HelveticaNeue", 11);
}

LayoutMap* TimelineLayoutMeasurement::Layout() const {
    return policy_ ? policy_->GetLayout() : nullptr;
}

bool TimelineLayoutMeasurement::IsDragging(LayoutInfo const* info) const {
    return policy_ && policy_->IsDragging(info);
}

// Without a settings record a note counts as undated. TimelineItemType relies on this: past this
// test, its Timeline() can't be null.
bool TimelineLayoutMeasurement::HasNoDate(LayoutInfo const* info) const {
    TimelineInfo* t = Timeline();
    return !t || t->HasNoDate(info);
}

bool TimelineLayoutMeasurement::IsOutOfRange(LayoutInfo const* info) const {
    TimelineInfo* t = Timeline();
    return t && t->IsOutOfRange(info);
}

bool TimelineLayoutMeasurement::IsInTimeline(LayoutInfo const* info) const {
    return !HasNoDate(info) && !IsOutOfRange(info);
}

TimelineItemKind TimelineLayoutMeasurement::TimelineItemType(LayoutInfo const* info) const {
    if (HasNoDate(info)) return TimelineItemKind::kNoDate;
    if (IsOutOfRange(info)) return TimelineItemKind::kOutOfRange;
    TimelineInfo* t = Timeline();
    if (t->EffectiveStart(info) == t->EffectiveEnd(info)) return TimelineItemKind::kInstant;
    return TimelineItemKind::kSpan;
}

void TimelineLayoutMeasurement::InitializeInfo(LayoutInfo* info) {
    TimelineInfo* t = Timeline();
    info->SetVisible(true);
    info->SetInside(false);
    info->SetInUse(true);
    info->SetMapScale(1);
    info->SetTextSize(info->OutlineTextSize(timeline_measure::kOutlineBase));
    info->Locked(policy_->Locked() || info->GetBoolean("ReadOnly"));
    TimelineItemKind const kind = TimelineItemType(info);
    info->TimelineItemType(static_cast<std::int32_t>(kind));
    double const x = t ? t->XPosition(info) : 0;
    // Converting a double that doesn't fit an int is undefined, so infinities and NaN become 0 and
    // other values are held within 1e9 either way.
    info->SetPosition(std::isfinite(x) ? static_cast<int>(std::clamp(x, -1e9, 1e9)) : 0,
                      info->YPos());
    double const length = t ? t->XEnd(info) : 0;
    info->BarLength(length);
    double w = length;
    // The bar keeps its length while the frame may grow: with a length of 40 and a minimum width
    // of 150, BarLength is 40 and the frame is 150 wide.
    if (!info->IsAdornment() && policy_->MinWidth() > w) w = policy_->MinWidth();
    info->SetLinkable(kind != TimelineItemKind::kNoDate && kind != TimelineItemKind::kOutOfRange &&
                      !info->IsAdornment());
    if (!IsDragging(info)) info->SetFrame(SRect(x, kTop, x + w, 2 * kTop));
    info->TitleRect(info->Frame());
}

// Works from the provisional frame, 20 to 40, that InitializeInfo sets. For an undragged note with
// a text height of 14 and a view margin of 32, the title runs from 20 to 34, the frame from 4 to
// 50, and ItemHeight is 46.
void TimelineLayoutMeasurement::Measure(LayoutInfo* info) {
    if (!info || !info->IsValid()) return;
    InitializeInfo(info);
    SFont const font = GetFont(info);
    info->TitleRect(info->Frame());
    double const p = info->HasBadge() ? kLeftBadgeSpace : 0;
    SRect t = CalculateTextRect(info, font);
    if (info->IsAdornment()) {
        info->ItemHeight(kAdornmentHeight);
        info->SetPosition(info->XPos(), 0);
        t.SetTop(0);
        t.SetHeight(kAdornmentHeight);
    }
    if (IsDragging(info)) return;
    SRect f = info->Frame();
    double const dy = t.Top() - f.Top();
    f.SetHeight(t.Height());
    f.Offset(0, dy);
    SRect text = f;
    text.SetLeft(text.Left() + p);
    text.SetRight(text.Right() - kRightTextInset);
    info->TitleRect(text);
    double const half = ViewMargin() / 2;
    f.Inflate(half, half);
    info->SetFrame(f);
    info->ItemHeight(f.Height());
}

// Measure uses only the top and height of the result. With a minimum width of 150 and a rect 200
// wide, a title of 90 gives 150 by one line; a title of 320 keeps the 200 and takes the height its
// text needs.
SRect TimelineLayoutMeasurement::CalculateTextRect(LayoutInfo* info, SFont const& font) {
    double const h = std::trunc(policy_->MeasureLineHeight(font));
    SRect r = info->TitleRect();
    r.SetHeight(h);
    std::string const name = info->DisplayName();
    double tw = policy_->MeasureTextWidth(font, name, r);
    if (!std::isfinite(tw)) tw = 0;
    if (policy_->MinWidth() > tw) tw = policy_->MinWidth();
    if (r.Width() >= tw) {
        r.SetWidth(tw);
        r.SetHeight(h);
    } else {
        double const needed = policy_->MeasureNeededHeight(font, name, r);
        r.SetHeight(std::isfinite(needed) ? needed : h);
    }
    return r;
}

double TimelineLayoutMeasurement::YPosition(LayoutInfo* info, TimelineBand const& band) {
    if (IsDragging(info)) return info->YPos();
    if (info->IsAdornment()) return 0;
    double const y = policy_->Bands().TopOfBand(band);
    TimelineInfo* t = Timeline();
    // Taking the wider of the two lets a short note whose frame was widened to the minimum still
    // claim that room.
    double const w = std::max(t ? t->Width(info) : 0, info->Frame().Width());
    LayoutMap* layout = Layout();
    NodeVector const notes =
        layout ? policy_->Bands().NotesThatOverlap(band, *layout, info, w) : NodeVector();
    // Left in band order, not sorted by outline order: the place AdjustYPosition finds does not
    // depend on the order of the notes in the way (it takes their frames by their tops).
    double const adjusted = AdjustYPosition(info, notes, y);
    Update(info, adjusted);
    return adjusted;
}

double TimelineLayoutMeasurement::AdjustYPosition(LayoutInfo* info, NodeVector const& notes,
                                                  double y) {
    double const h = info->ItemHeight();
    // Past 200 notes stacking is given up and the note stays at the y it came with, even if it
    // covers others; exactly 200 are still stacked.
    if (notes.size() > static_cast<std::size_t>(kMostOverlapping)) return y;
    double const margin = ViewMargin();
    // The others' frames stay as they are while this note is placed: read them once.
    std::vector<SRect> frames;
    frames.reserve(notes.size());
    for (Node* note : notes) {
        LayoutInfo const* other = policy_->GetInfo(note);
        if (!other->IsValid() || other->IsAdornment()) continue;
        SRect g = other->Frame();
        g.SetTop(g.Top() + margin);
        g.SetBottom(g.Bottom() - margin);
        frames.push_back(g);
    }
    // Each step moved y below the first frame it ran into and began again, so y came to rest at
    // the first frame bottom (or the start) that no frame stands in the way of; frames taken by
    // their tops find the same place in one sweep. A frame edge that is not a number stands in
    // no one's way.
    frames.erase(std::remove_if(
                     frames.begin(), frames.end(),
                     [](SRect const& g) { return std::isnan(g.Top()) || std::isnan(g.Bottom()); }),
                 frames.end());
    // NaN edges must be gone by now: they would break the strict weak ordering that std::sort
    // requires.
    std::sort(frames.begin(), frames.end(),
              [](SRect const& a, SRect const& b) { return a.Top() < b.Top(); });
    // With y 0, h 46 and trimmed frames 40 to 60 and 130 to 150, the first top is under 51, so y
    // becomes 65; the second is not under 116, so the sweep ends. Later tops are no smaller, so
    // none of them can be in the way either.
    for (SRect const& g : frames) {
        if (!(g.Top() < y + h + kStackGap)) break;
        double const next = g.Bottom() + kStackGap;
        if (y < next) y = next;
    }
    return y;
}

// Shifts the frame and title by y, but sets the position outright. It must therefore run once per
// Measure: a second call would move the frame and title down again.
void TimelineLayoutMeasurement::Update(LayoutInfo* info, double y) {
    info->SetPosition(info->XPos(), static_cast<int>(std::clamp(y, -1e9, 1e9)));
    SRect f = info->Frame();
    f.Offset(0, y);
    info->SetFrame(f);
    SRect t = info->TitleRect();
    t.Offset(0, y);
    info->TitleRect(t);
    if (IItemView* view = info->GetNSView()) view->SetFrame(info->Frame());
}

double TimelineLayoutMeasurement::AdornmentHeight(LayoutInfo*, SRect const& rect) {
    LayoutMap* layout = Layout();
    if (!layout || !policy_) return 0;
    std::size_t const n = policy_->Bands().size();
    if (n == 0) return 0;
    // The test for no bands also protects this index: n is unsigned, and n - 1 would wrap at 0.
    TimelineBandInfo const band(static_cast<std::int32_t>(n - 1), *layout, rect, GetFont(nullptr));
    return std::trunc(band.GetRect().Bottom());
}

// Replaces the provisional height of 100 from Measure and keeps the left and right edges found
// there, so it has to run after it.
void TimelineLayoutMeasurement::PositionAdornment(LayoutInfo* info, SRect const& rect) {
    double const h = AdornmentHeight(info, rect);
    info->ItemHeight(h);
    info->SetPosition(info->XPos(), 0);
    SRect f = info->Frame();
    info->SetFrame(SRect(f.Left(), 0, f.Right(), h));
}

}  // namespace plx
