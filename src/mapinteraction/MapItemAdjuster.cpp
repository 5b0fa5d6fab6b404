#include "mapinteraction/MapItemAdjuster.h"

#include <algorithm>

#include "drawing/layout/DrawingPolicy.h"
#include "drawing/layout/LayoutInfo.h"
#include "mapdraw/MapDrawingPolicy.h"
#include "mapdraw/TextScribe.h"
#include "mapview/MapItemView.h"
#include "mapview/MapServices.h"
#include "widgets/PlxTextField.h"

namespace plx {

namespace {

QRectF ToQ(SRect const& r) { return QRectF(r.Left(), r.Top(), r.Width(), r.Height()); }

void Place(PlxTextField* field, SRect const& frame, bool shown) {
    if (!field) return;
    field->SetFrame(ToQ(frame));
    field->setVisible(shown);
}

}  // namespace

void MapItemAdjuster::Provide(MapServices& services) {
    services.fieldAdjuster = [](MapItemView& view) { MapItemAdjuster(&view).Adjust(); };
}

void MapItemAdjuster::Adjust() {
    LayoutInfo* info = Info();
    if (!Item() || !info) return;
    // What the view state's drawing hook does: the policy learns the bounds about to be drawn.
    if (DrawingPolicy* policy = GetDrawingPolicy()) policy->WillDraw(Bounds());
    info->BodyRect(BodyRect());
    AdjustSubtitlePosition(AdjustTitlePosition());
    AdjustCaptionPosition();
    AdjustTabSequence();
    AdjustColumns();
}

SRect MapItemAdjuster::AdjustTitlePosition() {
    LayoutInfo* info = Info();
    DrawingPolicy* policy = GetDrawingPolicy();
    if (!info || !policy) return SRect();
    SRect const body = BodyRect();
    // A painter asked for the title's height records the title area of the rectangle it measured
    // in; the body's own, as asking for the drawing area leaves it, is put back once the title is
    // placed, so that the subtitle can take the area found here instead of asking again.
    DrawingPolicy::TitleFieldAreas const areas = policy->TitleAreasForField(info, body);
    SRect const drawing = areas.drawing;
    SRect const recorded = areas.recorded;
    SRect title = drawing;
    SRect const bar = areas.bar;
    double const height = CanHaveSubtitle()
                              ? std::min(title.Height(), policy->HeightForTitle(info, title))
                              : body.Height();
    info->SetTitleHeight(height);
    title.SetHeight(height);
    if (IsVerticallyCentered()) title = Center(title, bar);
    Place(Name(), title, title.Width() >= 2 * info->TextSize());
    AdjustIfSeparator(height);
    info->TitleRect(recorded);
    return drawing;
}

bool MapItemAdjuster::IsVerticallyCentered() const {
    LayoutInfo* info = Info();
    MapItemView* item = Item();
    if (!info || !item || item->GetViewType() != ViewType::kMap) return false;
    if (info->IsInvalid() || info->IsAdornment() || info->IsSeparator()) return false;
    if (!SubtitleString().empty()) return false;
    // A table expression counts only where a summary table can be drawn.
    if (info->CanHaveSummaryTable() && !info->GetString("TableExpression").empty()) return false;
    auto const* policy = dynamic_cast<MapDrawingPolicy const*>(GetDrawingPolicy());
    return !TextScribe(policy, info).DrawingText();
}

SRect MapItemAdjuster::Center(SRect const& rect, SRect const& bar) {
    double const spare = bar.Height() - rect.Height() - kCentringSlack;
    SRect moved = rect;
    if (spare > 0) moved.Offset(0, spare * 0.5);
    return moved;
}

void MapItemAdjuster::AdjustIfSeparator(double titleHeight) {
    LayoutInfo* info = Info();
    if (!info || !IsOutline() || !info->IsSeparator()) return;
    SRect r = BodyRect();
    r.SetLeft(r.Left() + ExpandWidgetRect().Width());  // the right edge stays
    r.Inset(r.Width() * 0.25 + 1.0, 2.0);
    double const d = (r.Height() - titleHeight) * 0.5;
    if (d > 0) r.Offset(0, 1.0 + d);
    r.SetHeight(r.Height() - (d + 1.5));
    if (PlxTextField* name = Name()) name->SetFrame(ToQ(r));
}

void MapItemAdjuster::AdjustSubtitlePosition(SRect const& title) {
    LayoutInfo* info = Info();
    if (!info) return;
    SRect const rect = SubtitleRect(title);
    double const size = SubtitleTextSize();
    bool const shown =
        CanHaveSubtitle() && rect.Height() >= 3.0 && size <= rect.Height() && size >= 3.0;
    Place(Subtitle(), rect, shown);
}

void MapItemAdjuster::AdjustCaptionPosition() { Place(Caption(), CaptionRect(), HasCaption()); }

void MapItemAdjuster::AdjustColumns() {
    DrawingPolicy* policy = GetDrawingPolicy();
    if (policy && Info() && Item()) policy->AdjustColumns(Info(), Item());
}

void MapItemAdjuster::AdjustTabSequence() {
    if (MapItemView* item = Item()) item->OrderFieldsForTab();
}

}  // namespace plx
