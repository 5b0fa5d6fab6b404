/*
 * Draws a timeline view and its items and tells which part of them a point hits. Finish prepares
 * the whole view: it points the timeline record at the container, makes the scribe, draws
 * background and scale strip, then grid and markers. Band-label hits and highlights use the scribe
 * Finish leaves behind, and the settings editor gets the span start it stored. Items go through
 * Draw, which sets the selection for DrawNode and its helpers. Drawing and hit-testing share the
 * same rectangle methods, in coordinates that start at the item's own corner, so a change to one
 * moves both.
 */
#include "views/timeline/TimelineDrawingPolicy.h"

#include <cmath>

#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/PlxMapView.h"
#include "drawing/layout/TimelineInfo.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/SLineDrawing.h"
#include "drawing/paint/SRectDrawing.h"
#include "graphics/PStyle.h"
#include "mapdraw/ResizeHandleScribe.h"
#include "mapview/MapItemPart.h"
#include "model/NodeLook.h"
#include "model/NodeSettings.h"
#include "views/timeline/TimelineBand.h"
#include "views/timeline/TimelineLayoutMeasurement.h"

namespace plx {

namespace timeline_drawing {

// Half the layout's view margin: what an item keeps around its body.
constexpr double kBodyInset = 16.0;
constexpr double kPenWidth = 2.0;
constexpr double kBracketRise = 5.0;
constexpr double kDotRadius = 2.0;
constexpr double kDotHeight = 4.0;
constexpr double kFeedbackHeight = 14.0;
constexpr double kFeedbackWidth = 400.0;
constexpr double kShortBar = 10.0;
// Compared with the bar's length: on a shorter bar the start and end dates would run into each
// other on one line.
constexpr double kEndDateBelowUnder = 120.0;
constexpr double kBelowGap = 16.0;
constexpr double kWidgetSize = 12.0;
constexpr double kWidgetShift = 4.0;
constexpr double kBadgeSize = 16.0;
constexpr double kBadgeShift = 2.0;
constexpr double kTitleAfterBadge = 20.0;
constexpr double kTitleInset = 4.0;
constexpr double kHandleGrow = 2.0;
constexpr double kHandleReach = 11.0;
constexpr double kHandleHalfHeight = 5.0;
// Added around a handle for hit-testing, not for drawing.
constexpr double kHandleSlop = 3.0;
constexpr double kGuideTextSize = 11.0;
constexpr double kDefaultLabelSize = 18.0;
constexpr double kLabelHitHeight = 9999.0;

// Undated and out-of-range items keep their records, but no bar or adornment is painted for them.
bool Undrawn(LayoutInfo const* info) {
    auto const kind = static_cast<TimelineItemKind>(info->TimelineItemType());
    return kind == TimelineItemKind::kNoDate || kind == TimelineItemKind::kOutOfRange;
}

// Takes the colour by value, so the caller's stays as it is.
PColor WithAlpha(PColor colour, double alpha) {
    colour.SetAlpha(alpha);
    return colour;
}

}  // namespace timeline_drawing

TimelineDrawingPolicy::TimelineDrawingPolicy(TimelinePainters painters)
    : painters_(std::move(painters)) {}

TimelineDrawingPolicy::~TimelineDrawingPolicy() = default;

// Copies the painters alone: the clone has no scribe, scale or span start until its own Finish.
std::unique_ptr<DrawingPolicy> TimelineDrawingPolicy::Clone() const {
    return std::make_unique<TimelineDrawingPolicy>(painters_);
}

// Passes on the span start from the last Finish, so the editor matches the timeline as last drawn.
void TimelineDrawingPolicy::EditSettings(VaskelTab*, PlxMapView* view) {
    if (view && painters_.settings) painters_.settings(*view, spanStart_);
}

void TimelineDrawingPolicy::MouseDragged(platform::PEvent const& event, MapItemPart* part) {
    if (part) part->MouseDraggedTimeline(event);
}

// ---- Geometry ----

SRect TimelineDrawingPolicy::Body(LayoutInfo const* info) const {
    // No record gives an empty rectangle.
    if (!info) return SRect();
    SRect body;
    // An item hosted in its own view takes its bounds from there; the others take the frame's
    // size, moved to the origin.
    if (info->GetNSView()) {
        body = info->Bounds();
        // Bounds takes off the host's margin; the timeline's items keep their own.
        if (info->Margin() == 0)
            body.Inset(timeline_drawing::kBodyInset, timeline_drawing::kBodyInset);
        return body;
    }
    SRect const frame = info->Frame();
    body = SRect(0, 0, frame.Width(), frame.Height());
    // A frame of 200 by 60 gives a body from 16, 16 to 184, 44.
    body.Inset(timeline_drawing::kBodyInset, timeline_drawing::kBodyInset);
    return body;
}

double TimelineDrawingPolicy::HeightForTitle(LayoutInfo const* info, SRect const&) const {
    return info->ItemHeight();
}

// A 12-point square at the body's top right, moved 4 to the left: with the body's right edge at
// 184 it spans 168 to 180.
SRect TimelineDrawingPolicy::LinkWidgetRect(LayoutInfo const* info, SRect const&) const {
    SRect const b = Body(info);
    SRect r(b.Right() - timeline_drawing::kWidgetSize, b.Top(), b.Right(),
            b.Top() + timeline_drawing::kWidgetSize);
    r.Offset(-timeline_drawing::kWidgetShift, 0);
    return r;
}

// Without a badge the width is 0, while height and position stay the same.
SRect TimelineDrawingPolicy::BadgeRect(LayoutInfo const* info, SRect const& rect) const {
    SRect r = rect;
    r.SetWidth(HasBadge(info) ? timeline_drawing::kBadgeSize : 0);
    r.SetHeight(timeline_drawing::kBadgeSize);
    r.Offset(timeline_drawing::kBadgeShift, 0);
    return r;
}

// The badge covers 2 to 18 from the left edge, so a title starting at 20 clears it by 2; without a
// badge the title starts at 4.
SRect TimelineDrawingPolicy::TitleDrawingRect(LayoutInfo const* info, SRect const& rect) const {
    SRect r = rect;
    r.SetLeft(r.Left() + (HasBadge(info) ? timeline_drawing::kTitleAfterBadge
                                         : timeline_drawing::kTitleInset));
    return r;
}

// Ignores the colour offered and takes the note's outline text colour.
PColor TimelineDrawingPolicy::ChooseTextColor(Node const* note, PColor const&) const {
    return NodeLook(note).GetOutlineTextColor();
}

SRect TimelineDrawingPolicy::ResizeHandleRect(LayoutInfo const* info, int code) const {
    // Codes other than the two timeline handles get an empty rectangle, so callers may loop over a
    // wider range.
    if (code < kTimelineStartHandle || code > kTimelineEndHandle) return SRect();
    SRect b = Body(info);
    SPoint const c = b.Center();
    // Handles sit outside the body with a 2-point gap. For a body from 16 to 184, the start handle
    // spans 3 to 14 and the end handle 186 to 197, each 10 high around the body's middle.
    b.Inflate(timeline_drawing::kHandleGrow, timeline_drawing::kHandleGrow);
    SRect o = b;
    o.Inflate(timeline_drawing::kHandleReach, timeline_drawing::kHandleReach);
    if (code == kTimelineStartHandle)
        return SRect(o.Left(), c.y - timeline_drawing::kHandleHalfHeight, b.Left(),
                     c.y + timeline_drawing::kHandleHalfHeight);
    return SRect(b.Right(), c.y - timeline_drawing::kHandleHalfHeight, o.Right(),
                 c.y + timeline_drawing::kHandleHalfHeight);
}

// ---- Hit-testing ----

PlxPartCode TimelineDrawingPolicy::GetPart(LayoutInfo const* info, LayoutMap& map,
                                           SPoint const& point) const {
    // Without a valid record the point is in the view itself: a band label or the background.
    if (!info || !info->IsValid()) {
        int const k = BandLabelHitBy(point, map);
        // The hit counts from 1, so the first label gives kTimelineBandLabel itself and the next
        // labels the codes after it.
        return k != 0 ? kTimelineBandLabel - 1 + k : BackgroundPart();
    }
    SRect const body = Body(info);
    bool const selected = info->IsSelected();
    // Handles are tested first because they lie within the frame, which would otherwise claim the
    // point as kTimelineBody. With the slop, a start handle from 3 to 14 answers from 0 to 17.
    if (selected) {
        for (int code : {kTimelineStartHandle, kTimelineEndHandle}) {
            SRect r = ResizeHandleRect(info, code);
            r.Inflate(timeline_drawing::kHandleSlop, timeline_drawing::kHandleSlop);
            if (r.PtInRect(point)) return code;
        }
    }
    if (BadgeRect(info, body).PtInRect(point)) return kTimelineBadge;
    // Tested just for a selected item, since DrawWidget draws the link widget for no other.
    if (selected && LinkWidgetRect(info, body).PtInRect(point)) return kTimelineLinkWidget;
    SRect const frame = info->Frame();
    // The whole frame counts as the body here, including the 16 points around the drawn one.
    if (SRect(0, 0, frame.Width(), frame.Height()).PtInRect(point)) return kTimelineBody;
    return kTimelineBackground;
}

// Returns the label's position plus 1, or 0 for none. Needs the scribe for the number of bands, so
// nothing is hit before Finish has made one. Where labels overlap, the lower index wins.
int TimelineDrawingPolicy::BandLabelHitBy(SPoint const& point, LayoutMap& map) const {
    if (!scribe_) return 0;
    TimelineInfo const& t = map.GetTimeline();
    SRect const r(0, 0, t.XStart() + t.Width(), timeline_drawing::kLabelHitHeight);
    int const n = scribe_->NumberOfBands();
    for (int i = 0; i < n; ++i) {
        SRect label = TimelineBandInfo(i, map, r, t.GetFont()).LabelRect();
        // The label rectangle was made from x = 0; this moves it to where the timeline starts.
        label.Offset(t.XStart(), 0);
        if (label.PtInRect(point)) return i + 1;
    }
    return 0;
}

// Does nothing until Finish has made a scribe.
void TimelineDrawingPolicy::HighlightBand(int index, LayoutMap&) {
    if (scribe_) scribe_->HighlightBand(index);
}

void TimelineDrawingPolicy::UnhighlightBand(int index, LayoutMap&) {
    if (scribe_) scribe_->UnHighlightBand(index);
}

// ---- Items ----

void TimelineDrawingPolicy::Draw(LayoutInfo const* info, SRect const&, LayoutMap& map,
                                 bool selected, bool key) {
    DC* dc = GetDC();
    if (!dc || !info) return;
    {
        // The inner block restores the drawing state before the DC is let go below.
        StDrawingState state(dc);
        if (info->Visible()) {
            SetKeyWindow(key);
            // Overrides the record's own selection while DrawNode runs; it is reset afterwards, so
            // a direct DrawNode call goes by the record again.
            selected_ = selected;
            SRect body = Body(info);
            body.Inset(1, 1);
            DrawNode(info, body, map, true);
            selected_.reset();
        }
    }
    // The DC serves one Draw: the caller must set one again before the next item.
    SetDC(nullptr);
}

void TimelineDrawingPolicy::DrawNode(LayoutInfo const* info, SRect const& rect, LayoutMap& map,
                                     bool) const {
    DC* dc = GetDC();
    if (!dc || !info || !info->IsValid()) return;
    bool const selected = selected_ ? *selected_ : info->IsSelected();
    StDrawingState state(dc);
    paint::Fill(dc, info->GetColor("Color"));
    // An adornment is painted whole by its own method and gets no bar, badge, link widget or
    // tracking dates.
    if (info->IsAdornment()) {
        DrawAdornment(info, rect, selected);
        return;
    }
    DrawTimeline(info);
    DrawTheBadge(info);
    DrawWidget(info, selected);
    if (info->Tracking() != 0) DrawTrackingFeedback(info, map);
    // Handles come last, so they lie on top of the rest.
    if (selected) DrawResizeHandles(info);
}

void TimelineDrawingPolicy::DrawTimeline(LayoutInfo const* info) const {
    DC* dc = GetDC();
    if (!dc || timeline_drawing::Undrawn(info)) return;
    SRect b = Body(info);
    // The marks are drawn half the view margin to the right of the body that hit-testing uses.
    b.Offset(ViewMargin() / 2, 0);
    PColor const colour = info->GetColor("Color2");
    paint::Stroke(dc, colour);
    dc->PenSize(timeline_drawing::kPenWidth);
    // An instant has no length to show: it is a vertical line down the body with a dot 4 points
    // wide at its foot.
    if (static_cast<TimelineItemKind>(info->TimelineItemType()) == TimelineItemKind::kInstant) {
        paint::Draw(dc, b.Left(), b.Top(), b.Left(), b.Bottom());
        paint::Fill(dc, colour);
        paint::PaintOval(dc, SRect(b.Left() - timeline_drawing::kDotRadius,
                                   b.Bottom() - timeline_drawing::kDotHeight,
                                   b.Left() + timeline_drawing::kDotRadius, b.Bottom()));
        return;
    }
    b.Inset(1, 1);
    // The bar's own length sets the bracket's right end, not the body's width, which may differ. A
    // length of 120 puts the end ticks 120 apart, each rising 5 points from the base line.
    double const length = info->BarLength();
    paint::Draw(dc, b.Left(), b.Bottom() - timeline_drawing::kBracketRise, b.Left(), b.Bottom());
    paint::Draw(dc, b.Left(), b.Bottom(), b.Left() + length, b.Bottom());
    paint::Draw(dc, b.Left() + length, b.Bottom() - timeline_drawing::kBracketRise,
                b.Left() + length, b.Bottom());
}

void TimelineDrawingPolicy::DrawTheBadge(LayoutInfo const* info) const {
    DrawBadge(info, BadgeRect(info, Body(info)), false);
}

void TimelineDrawingPolicy::DrawWidget(LayoutInfo const* info, bool selected) const {
    if (selected) DrawLinkWidget(info, Body(info), false);
}

void TimelineDrawingPolicy::DrawResizeHandles(LayoutInfo const* info) const {
    DC* dc = GetDC();
    // A locked item shows no handles, even when selected.
    if (!dc || info->IsLocked()) return;
    ResizeHandleScribe const scribe(dc, info, false);
    for (int code = FirstResizeHandle(); code <= LastResizeHandle(); ++code)
        scribe.DrawResizeHandle(code, ResizeHandleRect(info, code), info->Tracking() == code);
}

// Shows the dates while an item is dragged, in a 14-point strip right above the body. Dragging a
// handle shows the date at that end; dragging the item as a whole shows the start date and, if
// there is room, the end date.
void TimelineDrawingPolicy::DrawTrackingFeedback(LayoutInfo const* info, LayoutMap& map) const {
    DC* dc = GetDC();
    if (!dc) return;
    TimelineInfo const& t = map.GetTimeline();
    SRect const body = Body(info);
    SRect r = body;
    r.Offset(0, -timeline_drawing::kFeedbackHeight);
    r.SetHeight(timeline_drawing::kFeedbackHeight);
    // Kept for the end date before r is widened for the start date.
    SRect r0 = r;
    std::string const start = info->GetDate(t.StartAttribute()).AsExportString("l");
    std::string const end = info->GetDate(t.EndAttribute()).AsExportString("l");
    double const length = info->BarLength();
    auto draw = [&](SRect const& where, std::string const& text, int justification) {
        std::unique_ptr<PStyle> style = CreateGuideStyle(info, justification);
        paint::DrawLineP(dc, where, text, AlignmentFromNumber(justification), style.get());
    };
    PlxPartCode const part = info->Tracking();
    if (part == kTimelineStartHandle) {
        r.SetWidth(timeline_drawing::kFeedbackWidth);
        draw(r, start, 0);
        return;
    }
    if (part == kTimelineEndHandle) {
        // Puts the box's right edge at the bar's end: for a bar of 150 it runs from 250 left of
        // the body's start to 150 right of it.
        r.Offset(length - timeline_drawing::kFeedbackWidth, 0);
        r.SetWidth(timeline_drawing::kFeedbackWidth);
        draw(r, end, -1);
        return;
    }
    r.SetWidth(timeline_drawing::kFeedbackWidth);
    draw(r, start, 0);
    // A bar of 10 points or less shows its start date alone.
    if (length > timeline_drawing::kShortBar) {
        r0.SetWidth(timeline_drawing::kFeedbackWidth);
        r0.Offset(length - timeline_drawing::kFeedbackWidth, 0);
        // Between 10 and 120 points the end date moves below the item. The strip starts 14 above
        // the body, so going down by the body's height plus 16 leaves it 2 below the body.
        if (length < timeline_drawing::kEndDateBelowUnder)
            r0.Offset(0, body.Height() + timeline_drawing::kBelowGap);
        draw(r0, end, -1);
    }
}

void TimelineDrawingPolicy::DrawAdornment(LayoutInfo const* info, SRect const&,
                                          bool selected) const {
    DC* dc = GetDC();
    if (!dc || timeline_drawing::Undrawn(info)) return;
    // Half the item's opacity, for both colours, so bars and grid stay visible through an
    // adornment: an opacity of 0.8 paints at 0.4.
    double const o = info->Opacity() * 0.5;
    paint::PaintTransparent(dc, Body(info), info->GetString("Pattern"),
                            timeline_drawing::WithAlpha(info->GetColor("Color"), o),
                            timeline_drawing::WithAlpha(info->GetColor("Color2"), o));
    // Brings the handles back to full opacity, whatever the adornment's own.
    dc->Opacity(1);
    if (selected) DrawResizeHandles(info);
}

std::string TimelineDrawingPolicy::LabelFontName(LayoutInfo const* info) const {
    return NodeSettings(info->GetNode()).MapFont();
}

std::unique_ptr<PStyle> TimelineDrawingPolicy::CreateLabelStyle(LayoutMap& map,
                                                                PColor const& colour) const {
    // The scribe's label size applies once there is a scribe; before that, 18. The font comes from
    // the timeline's settings, unlike CreateGuideStyle, which takes the item's own map font.
    double const size = scribe_ ? scribe_->LabelSize() : timeline_drawing::kDefaultLabelSize;
    return PStyle::CreateStyleFor(map.GetTimeline().GetFont().Name(), size, colour, TextTraits{},
                                  Alignment::Left, 0);
}

std::unique_ptr<PStyle> TimelineDrawingPolicy::CreateGuideStyle(LayoutInfo const* info,
                                                                int justification) const {
    return PStyle::CreateStyleFor(LabelFontName(info), timeline_drawing::kGuideTextSize,
                                  GuideColor(), TextTraits{}, AlignmentFromNumber(justification),
                                  0);
}

// ---- The view as a whole ----

void TimelineDrawingPolicy::Finish(LayoutMap& map, Node const* container, SRect const& bounds) {
    DC* dc = GetDC();
    // The state is saved just when there is a DC. Without one the pass still updates the timeline
    // record, the strip and the span start that other methods read.
    std::unique_ptr<StDrawingState> state;
    if (dc) state = std::make_unique<StDrawingState>(dc);
    TimelineInfo& t = map.GetTimeline();
    // Comes before the reads of start, margin and font below, which would otherwise describe the
    // container shown before.
    t.For(container);
    SRect frame = bounds;
    // The scribe gets the area above the scale strip: with bounds 800 high and a strip of 40, it
    // has the upper 760 and the strip the last 40.
    frame.SetHeight(bounds.Height() - timelineHeight_);
    // The scribe reads the text size when it is made.
    t.SetTextSize(TextSize());
    spanStart_ = t.XStart() + t.Margin();
    // Made anew in each pass, because it is tied to this pass's map, DC and frame. The scale below
    // is made once and kept.
    scribe_ = painters_.scribe ? painters_.scribe(map, dc, frame) : nullptr;
    if (!scale_ && painters_.scale) scale_ = painters_.scale();
    strip_ = bounds;
    strip_.SetTop(bounds.Bottom() - timelineHeight_);
    // Must come before the ornaments: it hands the scribe the grid positions that DrawGrid then
    // uses.
    DrawBackground(map, container, bounds);
    DrawOrnaments(map, container, bounds);
}

void TimelineDrawingPolicy::DrawBackground(LayoutMap& map, Node const* container,
                                           SRect const&) const {
    TimelineInfo& t = map.GetTimeline();
    if (scribe_) scribe_->DrawBackgroundLayer(t.BackgroundColor());
    // Without a scale there is no strip, and the grid positions are left as they were.
    if (!scale_) return;
    // Drawn before its grid positions are read, so that the grid matches this pass's strip.
    scale_->Draw(GetDC(), strip_, t, container);
    // The grid above the strip is drawn later in the pass, at the strip's tics.
    t.SetGridPositions(scale_->GridPositions());
    if (scribe_) scribe_->SetGridPositions(scale_->GridPositions());
}

void TimelineDrawingPolicy::DrawOrnaments(LayoutMap& map, Node const* container,
                                          SRect const&) const {
    if (!container || !scribe_) return;
    scribe_->DrawGrid();
    // Runs over the map's records after the grid, so markers lie on top of its lines.
    map.Apply([this](LayoutInfo* info) { scribe_->DrawTimelineMarker(info); });
}

}  // namespace plx
