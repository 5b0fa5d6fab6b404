/*
 * Keeps the path from the root to the shown container as a list of notes and draws one tab for
 * each. ParentDidChange rebuilds the list and sets the bar's height; drawing and hit testing both
 * take their places from TabRect. A press marks a tab active, and a release on the same tab
 * follows it through Clicked, which changes the map's container and then selects a note there. The
 * list can outlast its notes, so Holds has to be asked before a note from it is used.
 */
#include "mapview/BreadcrumbView.h"

#include <QPainter>

#include <algorithm>

#include "drawing/paint/DC.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/QtGeometry.h"
#include "drawing/paint/SLineDrawing.h"
#include "drawing/paint/SPolygon.h"
#include "drawing/paint/SRectDrawing.h"
#include "graphics/PColor.h"
#include "graphics/PStyle.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapSelector.h"
#include "model/HypertextFacade.h"
#include "model/NodeCollections.h"
#include "model/NodeFacade.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/AnimationContext.h"
#include "platform/qt/PEvent.h"

namespace plx {

namespace {

constexpr double kHeightDuration = 0.1;
constexpr double kLabelInset = 4.0;
constexpr int kBarGray = 2;
constexpr int kActiveGray = 3;
constexpr int kLineGray = 8;
constexpr double kGlossOpacity = 0.3;
constexpr double kGlossDrop = 5.0;

}  // namespace

BreadcrumbView::BreadcrumbView(QRectF const& frame, QWidget* parent) : PView(frame, parent) {}

BreadcrumbView::~BreadcrumbView() = default;

PlxMap* BreadcrumbView::MapView() const { return map_.Get(); }

void BreadcrumbView::SetMapView(PlxMap* map) { map_ = map; }

// The pointer may belong to a deleted note, so it is only handed to the document's check here and
// not followed. Without a map no note counts as held.
bool BreadcrumbView::Holds(Node const* note) const {
    PlxMap* map = MapView();
    return map && map->DocumentHolds(note);
}

void BreadcrumbView::ParentDidChange() {
    platform::AssertMainThread();
    PlxMap* map = MapView();
    Node* container = map ? map->Parent() : nullptr;
    // Without a map or container the old path and height stay.
    if (!container) return;
    NodeVector path = NodeCollections(container).Ancestors();
    // The ancestors come nearest first. With B shown inside A they are A, root; reversed and with
    // B added, the path reads root, A, B.
    std::reverse(path.begin(), path.end());
    path.push_back(container);
    nodes_ = path;
    bool const hidden =
        NodeFacade(container).Invalid() || container == HypertextFacade(container).Root();
    SetBarHeight(hidden ? 0.0 : kHeight);
}

void BreadcrumbView::SetBarHeight(double height) {
    double const from = Frame().height();
    auto apply = [this](QVariant const& value) {
        SetFrameSize(QSizeF(Frame().width(), value.toDouble()));
        // The widget's fixed height takes whole points only, so a step of 9.6 is rounded up to 10
        // while the frame keeps the fraction.
        setFixedHeight(static_cast<int>(std::ceil(value.toDouble())));
    };
    if (animate_ == Animate::kNo) {
        apply(height);
        SetNeedsDisplay();
        return;
    }
    // The bar may be deleted before the animation ends, so the completion holds it weakly.
    platform::Responder::Weak<BreadcrumbView> weak(this);
    platform::AnimationContext::RunAnimationGroup(
        [&](platform::AnimationContext& group) {
            group.SetDuration(kHeightDuration);
            group.Animate(*this, "barHeight", from, height, apply);
        },
        [weak] {
            if (auto* bar = weak.Get()) bar->SetNeedsDisplay();
        });
}

SRect BreadcrumbView::TabRect(int index) const {
    SRect const bounds = ToSRect(Bounds());
    int const n = Tabs();
    // Tabs share the width after the left inset, up to 150 each. A bar 400 wide with three tabs
    // gives 130 each, starting at 10, 140 and 270; with two, 195 is cut to 150. No tabs would
    // divide by zero, hence the separate case.
    float width = n == 0 ? static_cast<float>(kMaxTabWidth)
                         : static_cast<float>((bounds.Width() - kLeftInset) / n);
    width = std::min(static_cast<float>(kMaxTabWidth), width);
    double const left = bounds.Left() + index * static_cast<double>(width) + kLeftInset;
    return SRect(left, bounds.Top(), left + width, bounds.Bottom());
}

int BreadcrumbView::TabHitBy(SPoint const& point) const {
    for (int i = 0; i < Tabs(); ++i) {
        SRect const r = TabRect(i);
        // The right edge is excluded, so a point on the border of two tabs belongs to the right
        // one. The test uses the plain rectangle, not the chevron.
        if (point.x >= r.Left() && point.x < r.Right() && point.y >= r.Top() &&
            point.y < r.Bottom())
            return i;
    }
    return -1;
}

void BreadcrumbView::Draw(QPainter& painter, QRectF const&) {
    StDC dc(DC::For(&painter));
    SRect const bounds = ToSRect(Bounds());
    paint::Fill(dc, bounds, PColor::Gray(kBarGray));
    // Drawn from the right, so that each tab's shadow, thrown to the right, falls on a neighbour
    // that is already there.
    for (int i = Tabs() - 1; i >= 0; --i) DrawTab(i, dc);
    paint::Stroke(dc, PColor::Gray(kLineGray));
    paint::Draw(dc, bounds.BotLeft(), bounds.BotRight());
}

void BreadcrumbView::DrawTab(int index, DC* dc) {
    if (!dc || index < 0 || index >= Tabs()) return;
    StDrawingState state(dc);
    SRect const r = TabRect(index);
    double const L = r.Left(), T = r.Top(), R = r.Right(), B = r.Bottom();
    double const W = r.Width(), h = r.Height(), s = h / 2;
    bool const active = index == activeTab_;
    TextTraits bold;
    bold.bold = true;
    std::unique_ptr<PStyle> style = PStyle::CreateStyleFor(
        "HelveticaNeue", 13, active ? PColor::BrightRed() : PColor::Gray(kLineGray), bold,
        Alignment::Left, 0);
    Node* note = nodes_[static_cast<std::size_t>(index)];
    std::string const label = Holds(note) ? NodeFacade(note).DisplayName() : std::string();

    // The tip reaches R at half height, and the next tab's notch has its inner corner at that same
    // point, so the chevrons interlock. The first tab has no notch: at a height of 24 its straight
    // left side lies at 10 - 12 = -2, just off the bar.
    SPolygon outline;
    outline.Add(L - s, B);
    if (index > 0) outline.Add(L, T + s);
    outline.Add(L - s, T);
    outline.Add(R - s, T);
    outline.Add(R, T + s);
    outline.Add(R - s, B);
    outline.Add(L, B);

    paint::Fill(dc, PColor::Gray(active ? kActiveGray : kBarGray));
    if (active)
        dc->Shadow(3, -3, 5, PColor::Black(), 1.0);
    else
        dc->Shadow(2, -2, 5, PColor::Black(), 1.0);
    // Painted before clipping, since the clip would cut off the shadow outside the outline. The
    // shadow is then turned off for the frame, label and gloss, and the clip holds the gloss
    // inside the tab.
    outline.Paint(dc);
    outline.Clip(dc);
    dc->NoShadow();
    paint::Stroke(dc, PColor::Gray(kLineGray));
    outline.Frame(dc);

    SRect text(L + kLabelInset, T + kLabelInset, R - kLabelInset, B);
    paint::DrawLineP(dc, text, label, Alignment::Left, style.get());

    float const hs = static_cast<float>(h / 3);
    float const a = static_cast<float>((W + hs) / 2);
    // The radius of a circle whose arc is 2a wide and hs deep. For a tab 150 by 24, hs is 8, a is
    // 79 and the radius about 394; the circle's lowest point lies 8 + 5 = 13 below the tab's top.
    float const radius = (a * a + hs * hs) / (2 * hs);
    SPoint const centre(R - a, T - (radius - hs) + kGlossDrop);
    paint::Fill(dc, PColor::White(), kGlossOpacity);
    paint::PaintOval(
        dc, SRect(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius));
}

void BreadcrumbView::MouseDown(platform::PEvent const& event) {
    QPointF const local = ConvertFromWindow(event.LocationInWindow());
    int const hit = TabHitBy(SPoint(local.x(), local.y()));
    if (hit != activeTab_) {
        activeTab_ = hit;
        SetNeedsDisplay();
    }
}

void BreadcrumbView::MouseUp(platform::PEvent const& event) {
    QPointF const local = ConvertFromWindow(event.LocationInWindow());
    int const hit = TabHitBy(SPoint(local.x(), local.y()));
    // A release on another tab does nothing. Press and release both outside the tabs compare equal
    // at -1, which Clicked turns away.
    if (hit == activeTab_) Clicked(hit);
    activeTab_ = -1;
    SetNeedsDisplay();
}

void BreadcrumbView::Clicked(int index) {
    PlxMap* map = MapView();
    if (!map || index < 0 || index >= Tabs()) return;
    Node* target = nodes_[static_cast<std::size_t>(index)];
    if (!Holds(target)) return;
    std::size_t const next = static_cast<std::size_t>(index) + 1;
    // Chosen before the container changes, because that change can rebuild the path. With root, A,
    // B and B shown, clicking A selects B in A's map, while clicking B selects B itself.
    Node* shown = next < nodes_.size() ? nodes_[next] : nullptr;
    if (target == map->Parent()) shown = target;
    // If the next note has gone, the map still changes but nothing is selected.
    if (shown && !Holds(shown)) shown = nullptr;
    map->SetParentSafely(target);
    if (!shown) return;
    // The container comes back at the place it kept, where the note on the path was in sight
    // when it was left: there it is selected where it lies, so that the way back ends where the
    // user left. Only a note out of sight is scrolled to.
    if (map->HoldsPlace() && map->InSight(shown)) {
        map->Selector().SelectNodes(NodeVector(shown), Extend::kNo);
        return;
    }
    map->ScrollTo(shown);
    map->Selector().Select(shown, Extend::kNo);
}

}  // namespace plx
