/*
 * Answers where the parts of a map note lie, draws the note, and fits its size or text to its
 * title. Most areas depend on the kind of note, so they are asked of a MapScribe made for the one
 * question and dropped; handles, caption and link widget are worked out here for every kind. Draw
 * makes a painter of its own and passes it the reading state and the underlay first. The auto-size
 * methods measure the title in view units, divide by the record's scale to get map units, and
 * change the note through Resize, except ShrinkToFit, which sets the text size alone.
 */
#include "mapdraw/MapDrawingPolicy.h"

#include <algorithm>
#include <cmath>

#include "action/TrustGate.h"
#include "graphics/SFont.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/LayoutNumbers.h"
#include "drawing/layout/PlxMapView.h"
#include "drawing/paint/Fill.h"
#include "drawing/paint/SFontMeasure.h"
#include "editing/ResizeAction.h"
#include "mapdraw/MapScribe.h"
#include "mapdraw/TitleScribe.h"
#include "mapview/MapItemPart.h"
#include "model/NodeSettings.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

// In map units, like the Width attribute: growth in proportion stops once the width reaches this.
constexpr double kWidestProportionate = 200.0;
constexpr double kProportionateStep = 1.1;
// The sizes between which ShrinkToFit searches, and how close its two bounds must come before it
// stops.
constexpr double kSmallestText = 4.0;
constexpr double kLargestText = 144.0;
constexpr double kTextPrecision = 0.1;

// Asks a painter made for the question; the answer without a painter (a separator) otherwise.
template <typename Ask>
SRect Asked(MapDrawingPolicy const* policy, LayoutInfo const* info, SRect const& none,
            Ask const& ask) {
    // The painter and its empty map live only for this call, so the answer is returned by value.
    if (!info) return none;
    LayoutMap map;
    std::unique_ptr<MapScribe> painter = MapScribe::Create(policy, info, map);
    return painter ? ask(*painter) : none;
}

// A record the auto-size operations may work on: a valid note on the map itself.
bool Sizable(LayoutInfo const* info) { return info && info->IsValid() && !info->Inside(); }

// The record must not be null; callers test that first.
bool IsContainerOrAgent(LayoutInfo const* info) { return info->IsContainer() || info->IsAgent(); }

}  // namespace

MapDrawingPolicy::MapDrawingPolicy() = default;
MapDrawingPolicy::~MapDrawingPolicy() = default;

void MapDrawingPolicy::MouseDragged(platform::PEvent const& event, MapItemPart* part) {
    if (part) part->MouseDraggedMap(event);
}

void MapDrawingPolicy::MouseUp(platform::PEvent const& event, MapItemPart* part) {
    if (part) part->MouseUpMap(event);
}

std::unique_ptr<DrawingPolicy> MapDrawingPolicy::Clone() const {
    auto copy = std::make_unique<MapDrawingPolicy>();
    // Only the fill pictures carry over; a clone starts in its made state otherwise.
    if (Fills* fills = GetFills())
        for (auto const& [name, fill] : *fills) copy->GetFills()->Get(name);
    return copy;
}

void MapDrawingPolicy::Draw(LayoutInfo const* info, SRect const& rect, LayoutMap& map,
                            bool selected, bool keyWindow) {
    platform::AssertMainThread();
    // Leaving here, or for want of a painter below, does not take the underlay.
    if (!info || !info->IsValid() || !GetDC()) return;
    SetKeyWindow(keyWindow);
    // Expressions evaluated while painting (summary tables) never wait on the user.
    TrustGate::StWithoutQuestions painting;
    std::unique_ptr<MapScribe> painter =
        MapScribe::Create(this, info, rect, map, selected, keyWindow);
    if (!painter) return;
    painter->IsReading(IsReading());
    // Reading state and underlay have to be set before Draw, which works with them.
    painter->SetUnderlay(TakeUnderlay());
    painter->Draw();
}

void MapDrawingPolicy::EditSettings(VaskelTab* tab, PlxMapView* view) {
    if (view) view->EditBackground(tab);
}

double MapDrawingPolicy::BaseTextSize(Hypertext const* document) const {
    return NodeSettings(document).GetMapLabelSize();
}

PColor MapDrawingPolicy::GetBackgroundColor(LayoutInfo const* info) const {
    return info ? info->GetColor("Color") : PColor::Black();
}

// ---- Areas asked of a painter ----------------------------------------------------------------

SRect MapDrawingPolicy::TitleRect(LayoutInfo const* info, SRect const&) const {
    return Asked(this, info, SRect(0, 0, 0, 0), [](MapScribe& p) { return p.TitleRect(); });
}
SRect MapDrawingPolicy::TitleBarRect(LayoutInfo const* info, SRect const&) const {
    return Asked(this, info, SRect(0, 0, 0, 0), [](MapScribe& p) { return p.TitleBarRect(); });
}
// The answer is a height and not a rectangle, so this makes its painter without Asked.
double MapDrawingPolicy::InteriorTitleBarHeight(LayoutInfo const* info, SRect const&) const {
    if (!info) return 0.0;
    LayoutMap map;
    std::unique_ptr<MapScribe> painter = MapScribe::Create(this, info, map);
    return painter ? painter->TitleBarHeight() : 0.0;
}
SRect MapDrawingPolicy::BodyRect(LayoutInfo const* info, SRect const&) const {
    return Asked(this, info, SRect(0, 0, 0, 0), [](MapScribe& p) { return p.BodyRect(); });
}
SRect MapDrawingPolicy::PrototypeRect(LayoutInfo const* info, SRect const&) const {
    return Asked(this, info, SRect(0, 0, 0, 0), [](MapScribe& p) { return p.PrototypeTabRect(); });
}
SRect MapDrawingPolicy::BadgeRect(LayoutInfo const* info, SRect const&) const {
    return Asked(this, info, SRect(0, 0, 0, 0), [](MapScribe& p) { return p.BadgeRect(); });
}
// The widget questions pass on the painter's own rectangle; the one given by the caller is not
// used.
SRect MapDrawingPolicy::GetGridWidgetRect(LayoutInfo const* info, SRect const&) const {
    return Asked(this, info, SRect(0, 0, 0, 0),
                 [](MapScribe& p) { return p.GridWidgetRect(p.Rect()); });
}
SRect MapDrawingPolicy::GetStickyWidgetRect(LayoutInfo const* info, SRect const&) const {
    return Asked(this, info, SRect(0, 0, 0, 0),
                 [](MapScribe& p) { return p.StickyWidgetRect(p.Rect()); });
}
SRect MapDrawingPolicy::GetLockWidgetRect(LayoutInfo const* info, SRect const&) const {
    return Asked(this, info, SRect(0, 0, 0, 0),
                 [](MapScribe& p) { return p.LockWidgetRect(p.Rect()); });
}
// Without a record or a painter the answer is a square of 6 at the origin and not an empty
// rectangle; the leaf shape widget does the same.
SRect MapDrawingPolicy::GetLeafWidgetRect(LayoutInfo const* info, SRect const&) const {
    return Asked(this, info, SRect(0, 0, 6, 6),
                 [](MapScribe& p) { return p.LeafWidgetRect(p.Rect()); });
}
SRect MapDrawingPolicy::GetLeafDirectionWidgetRect(LayoutInfo const* info, SRect const&) const {
    return Asked(this, info, SRect(0, 0, 0, 0),
                 [](MapScribe& p) { return p.LeafDirectionWidgetRect(p.Rect()); });
}
SRect MapDrawingPolicy::GetLeafShapeWidgetRect(LayoutInfo const* info, SRect const&) const {
    return Asked(this, info, SRect(0, 0, 6, 6),
                 [](MapScribe& p) { return p.LeafShapeWidgetRect(p.Rect()); });
}
SRect MapDrawingPolicy::SummaryTableWidgetRect(LayoutInfo const* info, SRect const&) const {
    return Asked(this, info, SRect(0, 0, 0, 0),
                 [](MapScribe& p) { return p.SummaryTableWidgetRect(p.Rect()); });
}

// ---- Areas of every kind ---------------------------------------------------------------------

SRect MapDrawingPolicy::ResizeHandleRect(LayoutInfo const* info, int handle) const {
    if (!info) return SRect(0, 0, 0, 0);
    SRect I = info->BodyRect();
    I.Inset(1, 1);
    SRect O = I;
    O.Inflate(10, 10);
    SPoint const c = info->BodyRect().Center();
    // Whole numbers for the centre: a body 101 wide from 0 has its middle handles around 50, not
    // 50.5.
    double const cx = std::trunc(c.x), cy = std::trunc(c.y);
    switch (handle) {
        case 0:
            return I;
        case 1:
            return SRect(O.Left(), O.Top(), I.Left(), I.Top());
        case 2:
            return SRect(cx - 5, O.Top(), cx + 5, I.Top());
        case 3:
            return SRect(I.Right(), O.Top(), O.Right(), I.Top());
        case 4:
            return SRect(I.Right(), cy - 5, O.Right(), cy + 5);
        case 5:
            return SRect(I.Right(), I.Bottom(), O.Right(), O.Bottom());
        case 6:
            return SRect(cx - 5, I.Bottom(), cx + 5, O.Bottom());
        case 7:
            return SRect(O.Left(), I.Bottom(), I.Left(), O.Bottom());
        case 8:
            return SRect(O.Left(), cy - 5, I.Left(), cy + 5);
        default:
            return SRect(0, 0, 0, 0);
    }
}

// Built on the bottom middle handle: (45, 59) to (55, 69) grows to (40, 54) to (60, 74) and moves
// down to (40, 70) to (60, 90), just clear of the handle. A change to handle 6 moves this too.
SRect MapDrawingPolicy::LinkWidgetRect(LayoutInfo const* info, SRect const&) const {
    if (!info || !info->IsSelected() || !info->CanLink()) return NoRect();
    SRect r = ResizeHandleRect(info, 6);
    r.Inflate(5, 5);
    r.Offset(0, 16);
    return r;
}

SRect MapDrawingPolicy::TitleBarAdjustRect(LayoutInfo const* info, SRect const& rect) const {
    if (!info || !IsContainerOrAgent(info)) return SRect(0, 0, 0, 0);
    SRect const t = TitleBarRect(info, rect);
    // The edge that faces the interior: an agent's bar lies at the bottom, so its top edge is the
    // one to drag. A container's bar ending at 20 gives a band from 16 to 24.
    double const edge = info->IsAgent() ? t.Top() : t.Bottom();
    return SRect(t.Left(), edge - 4, t.Right(), edge + 4);
}

SRect MapDrawingPolicy::CaptionRect(LayoutInfo const* info, SRect const& c) const {
    if (!info) return SRect(0, 0, 0, 0);
    double const size = info->CaptionTextSize();
    std::string const caption = info->GetString("Caption");
    double needed = 0;
    if (!caption.empty()) {
        SFont const font(info->GetString("CaptionFont"), layout::SaturatingFloat(size));
        SRect const band(c.Left(), c.Bottom(), c.Right(), c.Bottom() + 64);
        needed = paint::NeededHeight(font, caption, band);
    }
    // The caption gets the height its text needs, up to 64, but never less than its text size plus
    // 4. At size 12, a need of 10 gives 16, a need of 30 gives 30 and a need of 90 gives 64. An
    // empty caption takes the least height.
    double const height = std::max(size + 4, std::min(64.0, needed));
    return SRect(c.Left(), c.Bottom(), c.Right(), c.Bottom() + height);
}

SRect MapDrawingPolicy::TitleDrawingRectIn(MapScribe const& painter, LayoutInfo const* info,
                                           SRect const& title) const {
    SRect r = TitleDrawingArea(info, title);
    // The title stops 2 short of the badge, so the two do not touch.
    if (info->HasBadge()) r.SetRight(painter.BadgeRect().Left() - 2);
    return r;
}

SRect MapDrawingPolicy::TitleDrawingRect(LayoutInfo const* info, SRect const& rect) const {
    // The title and the badge are asked of one painter.
    LayoutMap map;
    std::unique_ptr<MapScribe> painter = info ? MapScribe::Create(this, info, map) : nullptr;
    if (!painter) {
        // No painter for this record: the base class sets the area, still kept clear of the badge.
        SRect r = DrawingPolicy::TitleDrawingRect(info, rect);
        if (info && info->HasBadge()) r.SetRight(BadgeRect(info, rect).Left() - 2);
        return r;
    }
    return TitleDrawingRectIn(*painter, info, painter->TitleRect());
}

DrawingPolicy::TitleFieldAreas MapDrawingPolicy::TitleAreasForField(LayoutInfo* info,
                                                                    SRect const& rect) const {
    LayoutMap map;
    std::unique_ptr<MapScribe> painter = info ? MapScribe::Create(this, info, map) : nullptr;
    if (!painter) return DrawingPolicy::TitleAreasForField(info, rect);
    TitleFieldAreas areas;
    SRect const title = painter->TitleRect();
    areas.drawing = TitleDrawingRectIn(*painter, info, title);
    // This one is what the record holds; the other two are worked out by the painter.
    areas.recorded = info->TitleRect();
    areas.bar = painter->TitleBarAfterTitle(title);
    return areas;
}

double MapDrawingPolicy::Radius(LayoutInfo const* info) const {
    if (!info) return 0;
    double w = info->GetDouble("Width");
    // Avoids dividing by zero for a note without a width.
    if (w == 0) w = 1;
    // Frame width over map width is the scale, so the radius is a quarter of a map unit: a frame
    // of 300 for a Width of 10 gives 7.5.
    return info->Frame().Width() / w * 0.25;
}

// ---- Title heights ---------------------------------------------------------------------------

double MapDrawingPolicy::HeightForTitle(LayoutInfo const* info, SRect const& r) const {
    if (!info) return 0;
    // The title is laid out in r for as long as the question takes.
    auto* record = const_cast<LayoutInfo*>(info);
    SRect const body = record->BodyRect();
    record->BodyRect(r);
    double const height = TitleScribe::MeasureTitleHeight(this, info);
    // The caller's record must come back unchanged, so an early return added above would have to
    // restore the body rectangle too.
    record->BodyRect(body);
    return height;
}

double MapDrawingPolicy::HeightForSubtitle(LayoutInfo const* info, SRect const& r) const {
    if (!info) return 0;
    // Here the area is handed to the title painter directly, so the record need not be changed for
    // the measuring.
    return TitleScribe(this, info, r).GetSubtitleRect().Height();
}

// ---- Auto-size -------------------------------------------------------------------------------

void MapDrawingPolicy::Resize(LayoutInfo* info, double width, double height,
                              SPoint const& topLeft) {
    // The action is a local one, carried out at once through Redo and gone when this returns.
    ResizeAction action(info->GetNode(), width, height, topLeft, topLeft, info->Scale());
    action.Redo();
}

// Widens only: a Width of 5 with 8 needed becomes 8 at the same height, while a note already wide
// enough is left alone and gives false.
bool MapDrawingPolicy::ExpandHorizontal(LayoutInfo* info) {
    if (!Sizable(info)) return false;
    double const w = info->GetDouble("Width"), h = info->GetDouble("Height");
    double const needed = GetWidthFor(info, info->Frame());
    if (w >= needed) return false;
    Resize(info, needed, h, info->Frame().TopLeft());
    return true;
}

bool MapDrawingPolicy::ExpandVertical(LayoutInfo* info) {
    if (!Sizable(info) || IsContainerOrAgent(info)) return false;
    double const scale = info->Scale();
    // Written as a negation so that a scale that is not a number is turned away along with zero
    // and negative ones, before the division below.
    if (!(scale > 0)) return false;
    double const w = info->GetDouble("Width"), h = info->GetDouble("Height");
    SRect const t = TitleDrawingRect(info, info->Frame());
    // Has to come before the measuring, which could otherwise answer with a height kept from
    // earlier.
    info->ResetTitleCache();
    double const height = HeightForTitle(info, t) + 8;
    // Recorded even when the note turns out high enough and is not resized.
    info->SetTitleHeight(height);
    // From view units to map units: a title of 52 with its 8 of margin makes 60, which at a scale
    // of 20 needs a Height of 3.
    double const needed = height / scale;
    if (!(needed > h)) return false;
    Resize(info, w, needed, t.TopLeft());
    return true;
}

// Grows width, height and title area by a tenth per round and measures again, since wider lines
// need less height. From 4 by 2 with 2.3 needed, the first round gives 4.4 by 2.2; if the wider
// area now needs 2.1, it stops there. A height equal to the need still grows once more.
bool MapDrawingPolicy::ExpandProportionately(LayoutInfo* info) {
    if (!Sizable(info) || IsContainerOrAgent(info)) return false;
    double const scale = info->Scale();
    double w = info->GetDouble("Width"), h = info->GetDouble("Height");
    // Growing by a tenth at a time from nothing would never reach any width.
    if (!(scale > 0) || !(w > 0) || !(h > 0)) return false;
    SRect t = TitleDrawingRect(info, info->Frame());
    info->ResetTitleCache();
    SFont const font = ChooseFont(info);
    std::string const text = info->DisplayName();
    bool grew = false;
    while (true) {
        double const need = (paint::NeededHeight(font, text, t) + 16) / scale;
        if (h > need) break;
        // The measured area grows with the note, or the need would stay that of the first width.
        t.ScaleBy(kProportionateStep);
        w *= kProportionateStep;
        h *= kProportionateStep;
        grew = true;
        // Text that still does not fit ends the growth here: a width of 190 becomes 209, and the
        // height is set to the need measured just before that step. This also bounds the loop.
        if (!(w < kWidestProportionate)) {
            h = need;
            break;
        }
    }
    if (!grew) return false;
    Resize(info, w, h, t.TopLeft());
    return true;
}

// Searches for the text size by halving. Despite the name, the text can grow as well as shrink: a
// size whose title stays below the room becomes the lower bound, another the upper. Starting at
// 12, a fit makes the next probe (12 + 144) / 2 = 78; if that is too large, the next is (12 + 78)
// / 2 = 45. The note's own width and height are not changed.
bool MapDrawingPolicy::ShrinkToFit(LayoutInfo* info) {
    if (!Sizable(info) || IsContainerOrAgent(info) || info->DisplayName().empty()) return false;
    double const base = TextSize();
    // Both are divisors below.
    if (!(base > 0) || !(StandardScale() > 0)) return false;
    // Taken once, before the text size changes, so that every probe is held against the same room.
    SRect const t = TitleDrawingRect(info, info->Frame());
    double const room = t.Height();
    // Starts from the size in use: text of 12 at a scale of 30, with a standard scale of 20,
    // starts at 18.
    double s = DrawingPolicy::TextSize(info->GetNode()) * info->Scale() / StandardScale();
    double lo = kSmallestText, hi = kLargestText;
    do {
        // MapTextSize is a percentage of the base size: probing 18 over a base of 12 sets 150. The
        // attribute is written on each round because the measuring reads the size from the record.
        info->SetDouble("MapTextSize", double(float(s * 100.0 / base)));
        // Each probe measures anew: the cached height is the previous size's.
        info->ResetTitleCache();
        if (HeightForTitle(info, t) < room)
            lo = s;
        else
            hi = s;
        s = (lo + hi) / 2;
    } while (hi - lo > kTextPrecision);
    // True once the search has run, even if the size ends up close to where it began.
    return true;
}

}  // namespace plx
