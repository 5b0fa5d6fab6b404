/*
 * Paints the chart's boxes and the lines that join them. DrawNode paints one box within the item's
 * own rectangle, while Finish walks down from a parent and draws connectors between the frames
 * kept in the layout records. Inside a box the places are chained from the left: checkbox, icon,
 * link widget, badge, title, so widening one moves those after it; the expand widget hangs on the
 * right edge instead. Painting steps open their own StDrawingState, so a colour, dash or pen size
 * set in one does not leak into the next.
 */
#include "views/chart/ChartDrawingPolicy.h"

#include <algorithm>
#include <cmath>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/PlxMapView.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/PNGImage.h"
#include "drawing/paint/SLineDrawing.h"
#include "drawing/paint/SRectDrawing.h"
#include "graphics/PStyle.h"
#include "mapview/MapItemPart.h"
#include "model/NodeFacade.h"
#include "model/NodeLook.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

// The three widget pictures, made on first use on the main thread and kept for the run.
struct ChartWidgetImages {
    PNGImage closed{ChartDrawingPolicy::kClosedImage};
    PNGImage open{ChartDrawingPolicy::kOpenImage};
    PNGImage pressed{ChartDrawingPolicy::kPressedImage};
};
ChartWidgetImages& SharedChartWidgetImages() {
    platform::AssertMainThread();
    static ChartWidgetImages* images = new ChartWidgetImages;
    return *images;
}

}  // namespace

// Touching the pictures here loads them before the first paint and ties construction, and so
// Clone, to the main thread.
ChartDrawingPolicy::ChartDrawingPolicy() { SharedChartWidgetImages(); }

ChartDrawingPolicy::~ChartDrawingPolicy() = default;

// Only the checkbox flag and the text size are carried over; a setting added to the policy must be
// copied here too, or clones will lose it.
std::unique_ptr<DrawingPolicy> ChartDrawingPolicy::Clone() const {
    auto copy = std::make_unique<ChartDrawingPolicy>();
    copy->UseCheckbox(HasCheckbox());
    copy->SetTextSize(DrawingPolicy::TextSize());
    return copy;
}

// ---- The connectors ----

void ChartDrawingPolicy::Finish(LayoutMap& map, Node const* parent, SRect const&) {
    if (!GetDC() || !parent) return;
    platform::AssertMainThread();
    DrawConnectors(map, parent);
}

// Walks the tree depth first. A child that fails a test is skipped with its whole subtree, and a
// collapsed note ends its branch. A hidden parent record, such as the document's root, gets no
// lines of its own, but its children's branches are still walked.
void ChartDrawingPolicy::DrawConnectors(LayoutMap& map, Node const* parent) const {
    LayoutInfo const* rec = map.Get(parent);
    if (!rec->Expanded()) return;
    for (Node const* child = NodeFacade(parent).Son(); child; child = NodeFacade(child).Brother()) {
        if (!map.Has(child) || NodeFacade(child).IsHidden()) continue;
        LayoutInfo const* info = map.Get(child);
        if (!info->IsValid() || info->IsAdornment() || !info->Visible() || !info->InUse()) continue;
        if (rec->Visible()) DrawChartLine(rec, info);
        DrawConnectors(map, child);
    }
}

void ChartDrawingPolicy::DrawChartLine(LayoutInfo const* parent, LayoutInfo const* child) const {
    DC* dc = GetDC();
    SPoint const a = parent->Frame().MidRight();
    SPoint const b = child->Frame().MidLeft();
    // The line turns halfway between the boxes. From (100, 50) to (140, 90), mx is 120, and the
    // three strokes run to (120, 50), then (120, 90), then (140, 90).
    double const mx = (a.x + b.x) / 2;
    StDrawingState state(dc);
    paint::Stroke(dc, PColor::Gray(kConnectorGray));
    paint::Draw(dc, a.x, a.y, mx, a.y);
    paint::Draw(dc, mx, a.y, mx, b.y);
    paint::Draw(dc, mx, b.y, b.x, b.y);
}

// ---- A box ----

void ChartDrawingPolicy::DrawNode(LayoutInfo const* info, SRect const& rect, LayoutMap&,
                                  bool expanded) const {
    DC* dc = GetDC();
    if (!dc || NodeFacade(info->GetNode()).IsHidden()) return;
    StDrawingState state(dc);
    PColor const background = GetBackgroundColor(info);
    paint::Fill(dc, background);
    paint::Stroke(dc, background);
    bool const selected = info->IsSelected();
    bool const pressed = info->Highlight();
    // Every part is placed in the item's own rectangle: the record's frame is in the view's
    // coordinates, which the item's drawing context does not use.
    if (info->IsSeparator()) {
        // A separator has no icon, badge, link widget or checkbox, and its name's plate replaces
        // the title highlight, so it leaves before those steps.
        DrawSeparator(info, rect, selected);
        DrawExpandWidget(info, rect, expanded, pressed);
        return;
    }
    DrawIcon(info->GetNode(), IconRect(info, rect), selected);
    DrawInternalLine(info, rect);
    DrawBadge(info, BadgeRect(info, rect), selected);
    DrawWidget(info, rect);
    DrawCheckbox(info, rect, info->CheckboxHighlight());
    HighlightTitle(info, rect, selected);
    // The drop line comes after the title's highlight, which would otherwise be painted over it.
    DrawHighlight(info, rect);
    DrawExpandWidget(info, rect, expanded, pressed);
}

PNGImage& ChartDrawingPolicy::WidgetImage(bool expanded, bool pressed) const {
    ChartWidgetImages& images = SharedChartWidgetImages();
    // Pressed is tested first, so a held widget looks the same whether the note is open or closed.
    return pressed ? images.pressed : expanded ? images.open : images.closed;
}

void ChartDrawingPolicy::DrawExpandWidget(LayoutInfo const* info, SRect const& rect, bool expanded,
                                          bool pressed) const {
    if (!info->IsContainer() || info->IsAlias()) return;
    DC* dc = GetDC();
    StDrawingState state(dc);
    WidgetImage(expanded, pressed).Draw(dc, WidgetRect(info, rect));
}

void ChartDrawingPolicy::DrawCheckbox(LayoutInfo const* info, SRect const& rect,
                                      bool pressed) const {
    if (!HasCheckbox() || info->IsSeparator()) return;
    SRect const box = CheckboxRect(info, rect);
    // Empty when the text is too small for a checkbox.
    if (box.IsEmpty()) return;
    DoDrawCheckbox(GetDC(), box, info->GetBoolean("Checked"), pressed);
}

void ChartDrawingPolicy::DoDrawCheckbox(DC* dc, SRect const& rect, bool checked,
                                        bool pressed) const {
    if (!dc) return;
    StDrawingState state(dc);
    double const h = rect.Height();
    SRect r = rect;
    // For a box 12 high, the frame is 8 by 8 after the inset. The mark is then laid out in the
    // full 12 by 12 area again, moved up by 2, in 14 point type, so it reaches beyond the frame.
    r.Inset(2, 2);
    dc->PenSize(1.0);
    dc->BlendMode(platform::BlendMode::Normal);
    paint::Stroke(dc, PColor::Black());
    paint::Frame(dc, r);
    paint::Fill(dc, r, pressed ? PColor::Gray(kPressedBoxGray) : PColor::White());
    // A pressed box shows the mark even when the note is unchecked; the grey fill tells the two
    // states apart.
    if (!checked && !pressed) return;
    r.Inflate(2, 2);
    r.Offset(0, -2);
    auto style = PStyle::Helvetica(std::trunc(h + 2));
    style->SetColor(PColor::BrightRed());
    paint::DrawLineP(dc, r, kChartCheckMark, Alignment::Left, style.get());
}

void ChartDrawingPolicy::HighlightRect(LayoutInfo const* info, SRect const& rect,
                                       bool gradient) const {
    DC* dc = GetDC();
    StDrawingState state(dc);
    PColor const colour = info->GetColor("Color");
    if (!gradient) {
        // In the note's colour: the stroke colour a box starts with is its background's, which
        // would not show against the chart.
        paint::Stroke(dc, colour);
        paint::Frame(dc, rect);
        return;
    }
    // Both ends of the gradient share the note's colour and differ only in alpha, so the highlight
    // fades out downwards without changing hue.
    PColor top = colour;
    top.SetAlpha(kHighlightAlpha);
    PColor bottom = top;
    bottom.SetAlpha(0);
    paint::PlainGradient(dc, rect, top, bottom);
}

void ChartDrawingPolicy::DrawHighlight(LayoutInfo const* info, SRect const& rect) const {
    PlxPartCode const part = info->HighlightedPart();
    // Other highlighted parts, the expand widget's press among them, get no drop line.
    if (part != kDropAbove && part != kDropBelow && part != kDropInside) return;
    DC* dc = GetDC();
    StDrawingState state(dc);
    paint::Stroke(dc, PColor::GuideColor());
    dc->PenSize(kDropLineWidth);
    SRect const t = TitleRect(info, rect);
    // Above and below are marked along the title's edges. Inside is marked down its right side,
    // where the connectors to the children leave.
    if (part == kDropAbove)
        paint::Draw(dc, t.Left(), t.Top(), t.Right(), t.Top());
    else if (part == kDropBelow)
        paint::Draw(dc, t.Left(), t.Bottom(), t.Right(), t.Bottom());
    else
        paint::Draw(dc, t.Right(), t.Top(), t.Right(), t.Bottom());
}

void ChartDrawingPolicy::DrawSeparator(LayoutInfo const* info, SRect const& rect,
                                       bool selected) const {
    DC* dc = GetDC();
    StDrawingState state(dc);
    PColor const colour = info->GetColor("Color");
    paint::Fill(dc, colour);
    paint::Stroke(dc, colour);
    // An automatic background is taken as white here rather than looked up.
    PColor const background = info->IsAutomatic("OutlineBackgroundColor")
                                  ? PColor::White()
                                  : NodeLook(info->GetNode()).GetOutlineBackgroundColor();
    SRect r = rect;
    r.SetLeft(r.Left() + WidgetRect(info, rect).Width());
    if (selected) HighlightRect(info, r, IsKeyWindow());
    double const middle = r.Center().y;
    paint::Draw(dc, r.Left(), middle, r.Right(), middle);
    if (info->IsUntitled()) return;
    // A plate in the middle half carries the name, which the item's title field shows.
    SRect plate = r;
    // With r 203 wide, the inset is 50 at each side (50.75 truncated), leaving a plate 103 wide.
    plate.Inset(std::trunc(r.Width() / 4), 0);
    paint::Frame(dc, plate);
    plate.Inset(1, 1);
    paint::Fill(dc, plate, background);
    // The plate's fill has just covered the first highlight, so it is painted again within the
    // plate.
    if (selected) HighlightRect(info, plate, IsKeyWindow());
}

// Draws the dashed guides in a box: a short line from icon to title, then either a rule and
// bracket for a tall box or a single leader for a low one. The bracket and the leader point to the
// expand widget, so they are left out for a note without children; only the first child is
// examined for that.
void ChartDrawingPolicy::DrawInternalLine(LayoutInfo const* info, SRect const& rect) const {
    DC* dc = GetDC();
    StDrawingState state(dc);
    paint::Stroke(dc, PColor::Gray(kLeaderGray));
    dc->Dash(kLeaderDash);
    Node const* first = NodeFacade(info->GetNode()).Son();
    bool const hasKids = first && !NodeFacade(first).IsAdornment();
    SRect const w = WidgetRect(info, rect);
    SRect r = rect;
    r.SetRight(r.Right() - w.Width());
    SRect t = TitleDrawingRect(info, rect);
    t.SetRight(t.Right() - w.Width());
    SRect const icon = IconRect(info, rect);
    double const cy = icon.Center().y;
    paint::Draw(dc, icon.Right(), cy, t.Left() - kLeaderGap, cy);
    // With 12 point text, a box up to and including 24 high counts as one line.
    if (rect.Height() > 2 * info->TextSize()) {
        // A title of several lines: a rule down its left, and a bracket round the widget.
        if (rect.Height() < kShortestBracket) return;
        paint::Draw(dc, t.Left() - kLeaderGap, t.Top(), t.Left() - kLeaderGap, t.Bottom());
        if (!hasKids) return;
        // The title runs to the box's right edge and t was shortened by the widget's width, so
        // this is the widget's centre. The upright is broken around the middle to leave the
        // picture clear.
        double const mx = t.Right() + w.Width() / 2;
        double const middle = t.Center().y;
        paint::Draw(dc, t.Right() - kLeaderGap, t.Top(), mx, t.Top());
        paint::Draw(dc, mx, t.Top(), mx, middle - kLeaderOpening);
        paint::Draw(dc, mx, middle + kLeaderClosing, mx, t.Bottom());
        paint::Draw(dc, mx, t.Bottom(), t.Right() - kLeaderGap, t.Bottom());
        return;
    }
    // One line: a leader from the end of the title to the widget.
    double const tw = info->TitleTextWidth();
    // No leader when the title has no measured width or its text already passes the widget's left
    // edge. With t starting at 60 and that edge at 150, a width of 80 gives a leader from 140 to
    // 150, and a width of 100 gives none.
    if (tw == 0 || !hasKids || t.Left() + tw > r.Right()) return;
    double const middle = r.Center().y;
    paint::Draw(dc, t.Left() + tw, middle, r.Right(), middle);
}

// ---- Geometry ----

SRect ChartDrawingPolicy::CheckboxRect(LayoutInfo const* info, SRect const& rect) const {
    // The side follows the text size in whole units up to the cap. With checkboxes turned off, the
    // rectangle keeps its height but has no width, which is why IconRect tests the width as well
    // as the flag.
    double const s = std::min(std::trunc(info->TextSize()), kLargestCheckbox);
    if (!(s > kSmallestCheckboxText)) return SRect();
    return SRect(rect.Left(), rect.Top(), rect.Left() + (HasCheckbox() ? s : 0), rect.Top() + s);
}

SRect ChartDrawingPolicy::IconRect(LayoutInfo const* info, SRect const& rect) const {
    SRect const box = CheckboxRect(info, rect);
    // Right of a shown checkbox; at the box's left edge otherwise, a text too small for a
    // checkbox included.
    double left = rect.Left();
    if (HasCheckbox() && box.Width() > 0) left = box.Right() + kIconGap;
    return SRect(left, rect.Top(), left + kWidgetSize, rect.Top() + kWidgetSize);
}

SRect ChartDrawingPolicy::WidgetRect(LayoutInfo const*, SRect const& rect) const {
    // Centred on the box's height. In a box lower than the widget, the top falls above the box and
    // the widget sticks out equally at both edges.
    double const top = rect.Top() + (rect.Height() - kWidgetSize) / 2;
    return SRect(rect.Right() - kWidgetSize, top, rect.Right(), top + kWidgetSize);
}

SRect ChartDrawingPolicy::LinkWidgetRect(LayoutInfo const* info, SRect const& rect) const {
    SRect const icon = IconRect(info, rect);
    double const left = icon.Right();
    // A low box cuts the height but not the width, so the badge and title to the right keep their
    // places.
    return SRect(left, rect.Top(), left + kLinkWidgetSide,
                 rect.Top() + std::min(rect.Height(), kLinkWidgetSide));
}

SRect ChartDrawingPolicy::BadgeRect(LayoutInfo const* info, SRect const& rect) const {
    double const left = LinkWidgetRect(info, rect).Right() + 1;
    return SRect(left, rect.Top(), left + kWidgetSize,
                 rect.Top() + std::min(rect.Height(), kWidgetSize));
}

SRect ChartDrawingPolicy::TitleRect(LayoutInfo const* info, SRect const& rect) const {
    SRect t = rect;
    if (info->IsSeparator()) {
        // A separator's name takes the middle half: 200 wide gives 50 off each side and 100 for
        // the name.
        t.Inset(rect.Width() / 4, 0);
        return t;
    }
    // The badge's place is reserved whether or not a badge is drawn, so titles start at the same
    // offset in boxes with the same icon place.
    t.SetLeft(BadgeRect(info, rect).Right());
    return t;
}

SRect ChartDrawingPolicy::TitleDrawingRect(LayoutInfo const* info, SRect const& rect) const {
    return TitleRect(info, rect);
}

double ChartDrawingPolicy::HeightForTitle(LayoutInfo const* info, SRect const&) const {
    // Taken from the record's frame, not from the rectangle passed in.
    return info->Frame().Height() - 2;
}

SRect ChartDrawingPolicy::HoverRect(LayoutInfo* info, SRect const& rect) const {
    // Half the title's width, held back from the right edge by kHoverAbove; a title 120 wide gives
    // 60 unless that limit is smaller. The result has no width or height, so it marks a point, and
    // its y is measured from zero rather than from the top of rect.
    double const x = std::min(std::trunc(rect.Right() - kHoverAbove),
                              std::trunc(TitleRect(info, rect).Width() * 0.5));
    return SRect(x, -kHoverAbove, x, -kHoverAbove);
}

}  // namespace plx
