/*
 * Gives the map view a simple drawing policy and layout policy and registers a maker for the pair.
 * In the layout, DoPrepare marks the children to show as in use, and DoLayout and DoFinish act on
 * marked entries alone, so they depend on DoPrepare having run. The drawing policy then paints a
 * note inside the rectangle it is handed.
 */
#include "app/StandInMapPolicies.h"

#include <algorithm>

#include "drawing/PStyle.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/PlxMapItemHolder.h"
#include "drawing/paint/SRectDrawing.h"
#include "mapview/IViewState.h"
#include "mapview/PlxMap.h"
#include "model/NodeFacade.h"
#include "model/NodePosition.h"
#include "windows/ViewState.h"

namespace plx {

namespace {
constexpr double kTitleSize = 12;
}  // namespace

StandInDrawingPolicy::StandInDrawingPolicy(std::shared_ptr<PStyle const> title, PColor fill,
                                           PColor selectedFill)
    : title_(std::move(title)), fill_(fill), selectedFill_(selectedFill) {}

std::unique_ptr<DrawingPolicy> StandInDrawingPolicy::Clone() const {
    // The clone shares the title style with this policy; the colours are copied.
    return std::make_unique<StandInDrawingPolicy>(title_, fill_, selectedFill_);
}

void StandInDrawingPolicy::Draw(LayoutInfo const* info, SRect const& rect, LayoutMap&,
                                bool selected, bool) {
    DC* dc = GetDC();
    if (!dc || !info) return;
    // The fill comes first because it would cover the name. Without a title style only the box is
    // drawn.
    paint::Fill(dc, rect, selected ? selectedFill_ : fill_);
    if (title_) paint::DrawLineP(dc, rect, info->Name(), Alignment::Left, title_.get());
}

std::unique_ptr<LayoutPolicy> StandInLayoutPolicy::Clone() const {
    return std::make_unique<StandInLayoutPolicy>();
}

double StandInLayoutPolicy::ViewMargin() const { return PlxMap::kMapMargin; }

void StandInLayoutPolicy::DoPrepare(Node* parent) {
    if (!parent) return;
    NodeFacade(parent).ApplyToChildren([this](Node* child) {
        // A hidden child gets no entry marked here, and its own children are not visited: the walk
        // covers the direct children of the parent.
        if (NodeFacade(child).IsHidden()) return;
        LayoutInfo* info = GetLayout()->CreateFor(child);
        info->SetInUse(true);
        info->SetVisible(true);
        info->SetInside(false);
    });
}

void StandInLayoutPolicy::DoLayout(Node* parent) {
    if (!parent) return;
    double const scale = Scale();
    // Half the margin is added after scaling, so it does not grow with the zoom. At scale 2 and
    // margin 10, a note from (10, 20) to (110, 70) gets the frame (15, 35) to (225, 145).
    double const half = GetView() ? GetView()->Margin() / 2 : 0.0;
    NodeFacade(parent).ApplyToChildren([&](Node* child) {
        LayoutInfo* info = GetLayout()->Get(child);
        if (!info || !info->InUse()) return;
        SRect const r = NodePosition(child).MapRect();
        SRect frame(r.Left() * scale, r.Top() * scale, r.Right() * scale, r.Bottom() * scale);
        frame.Inflate(half, half);
        info->SetFrame(frame);
    });
}

void StandInLayoutPolicy::DoFinish(Node* parent) {
    if (!parent) return;
    NodeFacade(parent).ApplyToChildren([this](Node* child) {
        LayoutInfo* info = GetLayout()->Get(child);
        if (info && info->InUse()) Present(info);
    });
    RemoveUnusedNodes();
    UpdateBounds();
}

SRect StandInLayoutPolicy::AdjustMargins(SRect const& box, SRect const& port) const {
    double const margin = ViewMargin();
    // Only the right and bottom edges of the box count, as the view starts at the origin. With a
    // margin of 20 and a right edge at 500, a port 400 wide gives a width of 520 and a port 800
    // wide gives 800.
    return SRect(0, 0, std::max(box.Right() + margin, port.Width()),
                 std::max(box.Bottom() + margin, port.Height()));
}

void InstallStandInMapPolicies() {
    // A reference into the table, so the assignment below fills the row itself. A second call
    // finds it filled and changes nothing.
    ViewState::PolicyMaker& row = ViewState::PolicyMakers()[static_cast<std::size_t>(ViewType::kMap)];
    if (row) return;
    // Each call of the maker builds a new style and a new pair of policies, so separate calls
    // share no policy objects.
    row = [] {
        std::shared_ptr<PStyle const> title = PStyle::CreateStyleFor(
            "HelveticaNeue", kTitleSize, PColor::Black(), {}, Alignment::Left, 0);
        return ViewState::Policies{
            std::make_unique<StandInDrawingPolicy>(title, PColor::FromRGB(255, 250, 205),
                                                   PColor::FromRGB(173, 216, 255)),
            std::make_unique<StandInLayoutPolicy>()};
    };
}

}  // namespace plx
