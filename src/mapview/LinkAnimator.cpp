#include "mapview/LinkAnimator.h"

#include <QCursor>

#include <algorithm>
#include <cmath>
#include <optional>

#include "drawing/layout/LayoutHolder.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/PlxMapView.h"
#include "drawing/links/DocumentHold.h"
#include "drawing/links/LinkInfo.h"
#include "drawing/links/MapLayout.h"
#include "drawing/paint/QtGeometry.h"
#include "mapview/PlxMap.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/Link.h"
#include "model/NodeFacade.h"
#include "platform/core/Clock.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/PView.h"

namespace plx {

namespace {

// Entered and exited, cursor updates, active in the key window.
constexpr platform::TrackingOptions kWidgetAreaOptions =
    platform::TrackingOptions::MouseEnteredAndExited | platform::TrackingOptions::CursorUpdate |
    platform::TrackingOptions::ActiveInKeyWindow;
static_assert(std::uint32_t(kWidgetAreaOptions) == 37);

// Beyond its body a stub reaches by its length (at most 32 points and its arrowhead) and paints
// its arrowhead and its count below the tip (14 points).
constexpr double kStubReach = 24.0;

}  // namespace

LinkAnimator::LinkAnimator(PlxMap& map)
    : view_(map), holder_(map), mapLinks_(std::make_unique<MapLinks>()) {}

LinkAnimator::LinkAnimator(PlxMapView& view, LayoutHolder& holder)
    : view_(view), holder_(holder), mapLinks_(std::make_unique<MapLinks>()) {}

LinkAnimator::~LinkAnimator() { Stop(); }

Hypertext* LinkAnimator::Document() const {
    Node const* parent = view_.Parent();
    return parent ? NodeFacade(parent).GetHypertext() : nullptr;
}

// ---- Life ----

void LinkAnimator::WillClose() {
    Stop();
    ForgetLayout();
    linkDrawingTime_ = 0;
    neighborhood_.reset();
    drawn_.clear();
    mapLinks_.reset();
}

void LinkAnimator::Start() {
    platform::AssertMainThread();
    running_ = true;
    ArmIfAnimating();
}

void LinkAnimator::Stop() {
    running_ = false;
    timer_.Invalidate();
}

void LinkAnimator::ArmStep() {
    timer_.Start(platform::Clock::Interval(kStepSeconds), [this] { Animate(); });
}

bool LinkAnimator::SomethingAnimates() const {
    // A neighbourhood is worked out from gathered records only.
    if (Closing() || !neighborhood_ || neighborhood_->IsEmpty()) return false;
    if (mapLinks_->size() > kMostRecords || linkDrawingTime_ > kSlowestDrawing) return false;
    if (!view_.IsKeyWindow()) return false;
    // The step advances the visible links of the neighbourhood (their links found again first).
    for (auto const& record : *mapLinks_)
        if (record->Neighborhood() && !record->Invalid()) return true;
    return false;
}

void LinkAnimator::ArmIfAnimating() {
    if (!running_ || timer_.IsArmed() || Closing()) return;
    if (needsLayout_ || SomethingAnimates()) ArmStep();
}

void LinkAnimator::SetNeedsLayout() {
    needsLayout_ = true;
    // The step gathers them again.
    if (running_ && !timer_.IsArmed() && !Closing()) ArmStep();
}

// ---- Records ----

void LinkAnimator::UpdateLinks() {
    if (Closing()) return;
    // The neighbourhood points into the records about to go.
    ForgetLayout();
    neighborhood_.reset();
    gatherOwed_ = true;
    needsLayout_ = false;
    GatherIfOwed();
}

void LinkAnimator::LinksChanged() {
    if (Closing()) return;
    ForgetLayout();
    neighborhood_.reset();
    drawn_.clear();
    mapLinks_->clear();
    ends_.clear();
    routedIn_.clear();
    needsLayout_ = false;
    gatherOwed_ = true;
}

void LinkAnimator::GatherIfOwed() const {
    if (!gatherOwed_ || !mapLinks_) return;
    gatherOwed_ = false;
    drawn_.clear();
    *mapLinks_ = MapLayout(view_, holder_).LinksFor(view_.Parent());
    IndexRecords();
}

void LinkAnimator::ScaleHasChanged() {
    if (Closing()) return;
    // Records still owed are gathered at the scale of their time.
    if (!gatherOwed_) mapLinks_->ScaleHasChanged(view_.MapScale());
    ForgetLayout();
}

void LinkAnimator::LayoutHasChanged() { ForgetLayout(); }

void LinkAnimator::WillSetParent() {
    if (Closing()) return;
    ForgetLayout();
    neighborhood_.reset();
    drawn_.clear();
    mapLinks_->clear();
    ends_.clear();
    linkDrawingTime_ = 0;
    LinksChanged();
}

void LinkAnimator::ForgetLayout() {
    laidOut_ = false;
    ++routing_;
}

void LinkAnimator::IndexRecords() const {
    ends_.clear();
    ends_.reserve(mapLinks_->size() * 2);
    routedIn_.assign(mapLinks_->size(), 0);
    std::uint32_t order = 0;
    DocumentHold hold(Document());
    for (auto const& record : *mapLinks_) {
        // The records were gathered under an earlier hold: a link gone since is found gone here,
        // never read.
        if (Link const* link = record->Refind() ? record->GetLink() : nullptr) {
            Node const* source = link->SourceNode();
            Node const* destination = link->DestNode();
            if (source) ends_.emplace_back(source, order);
            if (destination && destination != source) ends_.emplace_back(destination, order);
        }
        ++order;
    }
    std::sort(ends_.begin(), ends_.end());
}

void LinkAnimator::FollowScaleAndLabelSize() {
    double const scale = view_.MapScale();
    double const labelSize = view_.LinkLabelSize();
    if (scale == routedScale_ && labelSize == routedLabelSize_) return;
    routedScale_ = scale;
    routedLabelSize_ = labelSize;
    ForgetLayout();
}

void LinkAnimator::Route(MapLayout& layout, std::size_t i) {
    LinkInfo* record = (*mapLinks_)[i];
    bool const routed = routedIn_[i] == routing_;
    if (routed && layout.LaidOutForFrames(*record)) return;
    // A record routed since the notes last moved may be on screen although nothing asked for
    // the view to be drawn again (a note's frame changed with its view coming or going): it is
    // drawn again where it lay and where it lies.
    std::optional<SRect> const before = routed ? layout.Extent(*record) : std::optional<SRect>();
    // A link gone meanwhile leaves its record invalid: drawing finds it so and gathers again.
    bool const found = layout.LayOut(*record);
    routedIn_[i] = routing_;
    trackingStale_ = true;
    if (!routed) return;
    std::optional<SRect> const after = found ? layout.Extent(*record) : std::optional<SRect>();
    if (!before || !after) {
        view_.SetNeedsDisplay();
        return;
    }
    SRect const port = view_.PortRect();
    for (SRect const& r : {*before, *after})
        if (SRect const shown = r.Intersect(port); !shown.IsEmpty()) view_.SetNeedsDisplayIn(shown);
}

void LinkAnimator::LayOutIfNeeded() {
    if (Closing()) return;
    FollowScaleAndLabelSize();
    if (laidOut_) return;
    GatherIfOwed();
    DocumentHold hold(Document());
    MapLayout layout(view_, holder_);
    for (std::size_t i = 0; i < mapLinks_->size(); ++i)
        if (routedIn_[i] != routing_) {
            if (layout.LayOut(*(*mapLinks_)[i])) routedIn_[i] = routing_;
        }
    laidOut_ = true;
    // The widgets' areas moved with their links.
    trackingStale_ = true;
}

std::vector<LinkInfo*> LinkAnimator::RecordsNear(SRect const& rect) {
    std::vector<LinkInfo*> records;
    if (Closing()) return records;
    GatherIfOwed();
    FollowScaleAndLabelSize();
    // A stub reaches below or above its note by its length, arrowhead and count.
    double reach = kStubReach + 32.0;
    if (!mapLinks_->empty()) reach += double(std::max(0, (*mapLinks_)[0]->ArrowSize()));
    SRect near = rect;
    near.Inflate(reach, reach);
    std::optional<std::vector<Node const*>> const notes =
        mapLinks_->empty() ? std::nullopt : view_.NotesNear(near);
    std::vector<std::uint32_t> orders;
    if (notes) {
        for (Node const* note : *notes) {
            auto const first =
                std::lower_bound(ends_.begin(), ends_.end(), note,
                                 [](auto const& end, Node const* n) { return end.first < n; });
            for (auto at = first; at != ends_.end() && at->first == note; ++at)
                orders.push_back(at->second);
        }
        std::sort(orders.begin(), orders.end());
        orders.erase(std::unique(orders.begin(), orders.end()), orders.end());
    } else {
        orders.resize(mapLinks_->size());
        for (std::uint32_t i = 0; i < orders.size(); ++i) orders[i] = i;
    }
    MapLayout layout(view_, holder_);
    records.reserve(orders.size());
    for (std::uint32_t i : orders) {
        LinkInfo* record = (*mapLinks_)[i];
        // Found by its serial first: a link gone meanwhile is never read (drawing notices).
        if (record->Refind()) Route(layout, i);
        records.push_back(record);
    }
    return records;
}

// ---- Drawing and animation ----

void LinkAnimator::Draw(DC* dc) {
    if (Closing()) return;
    platform::AssertMainThread();
    platform::Clock::TimePoint const start = platform::Clock::Now();
    RecordsFound found = RecordsFound::kAll;
    SRect const port = view_.PortRect();
    SRect const before = std::exchange(drawnPort_, port);
    {
        DocumentHold hold(Document());
        FollowSelection();
        std::vector<LinkInfo*> near = RecordsNear(port);
        MapLayout layout(view_, holder_);
        // Pixels kept from the last drawing by a scroll show the links that showed then: one
        // that shows now and did not is drawn again where it crosses them.
        RepaintLinksShownOnlyFrom(layout, near, port, before);
        found = layout.Draw(dc, near);
        drawn_ = std::move(near);
    }
    linkDrawingTime_ = std::chrono::duration<double>(platform::Clock::Now() - start).count();
    // The widgets' areas or cursors were given for another part of the map: the pointer may
    // reach others. The view is told once; it asks for them again before it needs them.
    if (!areasOwed_ && !areasCover_.IsEmpty() && !areasCover_.Contains(port)) trackingStale_ = true;
    if (!cursorsOwed_ && !cursorsCover_.IsEmpty() && !cursorsCover_.Contains(port))
        trackingStale_ = true;
    // Some links went before the change notice came: gather again and draw once more.
    if (found == RecordsFound::kSomeGone) {
        needsLayout_ = true;
        Reset();
    }
    if (trackingStale_) {
        trackingStale_ = false;
        areasOwed_ = true;
        cursorsOwed_ = true;
        view_.TrackingAreasChanged();
    }
    ArmIfAnimating();
}

void LinkAnimator::PortMoved() {
    if (Closing() || drawn_.empty()) return;
    platform::AssertMainThread();
    // A link drawn for the last port whose notes' centres have both left the port no longer
    // shows: where it crossed the pixels the scroll kept, they are drawn again without it.
    RepaintLinksShownOnlyFrom(MapLayout(view_, holder_), drawn_, drawnPort_, view_.PortRect());
}

void LinkAnimator::RepaintLinksShownOnlyFrom(MapLayout const& layout,
                                             std::vector<LinkInfo*> const& records,
                                             SRect const& shown, SRect const& hidden) {
    SRect const kept = shown.Intersect(hidden);
    if (kept.IsEmpty() || shown == hidden) return;
    for (LinkInfo const* record : records) {
        if (record->Kind() != LinkKind::kLink || !record->ShowsFrom(shown) ||
            record->ShowsFrom(hidden))
            continue;
        std::optional<SRect> const extent = layout.Extent(*record);
        if (!extent) {
            view_.SetNeedsDisplay();
            return;
        }
        if (SRect const stale = extent->Intersect(kept); !stale.IsEmpty())
            view_.SetNeedsDisplayIn(stale);
    }
}

void LinkAnimator::FollowSelection() {
    LayoutMap* map = holder_.GetLayout();
    std::uint64_t const resets = map ? map->Resets() : 0;
    NodeVector selected = view_.SelectedNotes();
    if (neighborhood_ && selected == neighborhoodSelection_ && resets == neighborhoodResets_)
        return;
    UpdateNeighborhoods();
}

void LinkAnimator::Animate() {
    if (view_.DocumentHasBeenClosed() || Closing()) return;
    bool animated = false;
    if (view_.IsKeyWindow() && !needsLayout_) {
        needsLayout_ = false;
        needsToAnimate_ = false;
        GatherIfOwed();
        if (!mapLinks_->empty() && linkDrawingTime_ <= kSlowestDrawing &&
            mapLinks_->size() <= kMostRecords) {
            DocumentHold hold(Document());
            for (auto const& record : *mapLinks_) AnimateLink(record.get());
            animated = needsToAnimate_;
        }
    }
    if (needsLayout_)
        Reset();
    else if (needsToAnimate_)
        view_.SetNeedsDisplay();
    // The next step only while something moved; a drawing pass or Start arms it again.
    if (running_ && animated && !timer_.IsArmed()) ArmStep();
}

void LinkAnimator::AnimateLink(LinkInfo* record) {
    if (!record || !record->Neighborhood()) return;
    // Found by its serial: the document still holds this very link.
    if (!record->Refind()) {
        needsLayout_ = true;
        return;
    }
    if (record->IsVisible()) {
        needsToAnimate_ = true;
        record->AdvanceAnimation(kStepPoints);
    }
}

void LinkAnimator::Reset() {
    if (!needsLayout_) return;
    UpdateLinks();
    UpdateNeighborhoods();
    view_.SetNeedsDisplay();
}

void LinkAnimator::UpdateNeighborhoods() {
    if (Closing()) return;
    NodeVector const selected = view_.SelectedNotes();
    LayoutMap* map = holder_.GetLayout();
    if (!selected.empty() && map) map->SetNeighborhood(false);
    ClearNeighborhood(selected);
    if (neighborhood_->IsEmpty() && map) map->SetNeighborhood(true);
    neighborhood_->UpdateView(holder_);
    neighborhoodSelection_ = selected;
    neighborhoodResets_ = map ? map->Resets() : 0;
    trackingStale_ = true;
}

void LinkAnimator::ClearNeighborhood(NodeVector const& selected) {
    if (Closing()) return;
    GatherIfOwed();
    DocumentHold hold(Document());
    mapLinks_->Refind();
    std::vector<LinkInfo*> records;
    records.reserve(mapLinks_->size());
    for (auto const& record : *mapLinks_)
        if (!record->Invalid()) records.push_back(record.get());
    neighborhood_ = std::make_unique<Neighborhood>(selected, records);
    mapLinks_->SetNeighborhood(false);
}

// ---- Hit tests and highlights ----

LinkInfo* LinkAnimator::LinkAt(SPoint const& p) {
    if (Closing()) return nullptr;
    LayOutIfNeeded();
    DocumentHold hold(Document());
    LinkInfo* found = nullptr;
    for (auto const& held : *mapLinks_) {
        LinkInfo* record = held.get();
        if (!record->Refind()) continue;
        if (record->LabelWidget().HitBy(p)) {
            record->SetCurrentWidget(WidgetKind::kLabel);
        } else if (record->Neighborhood() && record->DeleteWidget().HitBy(p)) {
            record->SetCurrentWidget(WidgetKind::kDelete);
        } else if (record->Neighborhood() && record->InfoWidget().HitBy(p)) {
            record->SetCurrentWidget(WidgetKind::kInfo);
        } else if (record->HitBy(p)) {
            bool const nearerStart = p.DistanceTo(record->Line().StartPoint()) <=
                                     p.DistanceTo(record->Line().EndPoint());
            record->SetCurrentWidget(nearerStart ? WidgetKind::kSource : WidgetKind::kDestination);
        } else {
            continue;
        }
        found = record;
    }
    return found;
}

LinkInfo* LinkAnimator::LinkInfoFor(Link const* link) const {
    if (Closing() || !link) return nullptr;
    GatherIfOwed();
    LinkInfo* found = nullptr;
    for (auto const& record : *mapLinks_)
        if (record->GetLink() == link) found = record.get();
    return found;
}

LinkInfo* LinkAnimator::HighlightedDeleteWidget() const {
    if (Closing()) return nullptr;
    GatherIfOwed();
    LinkInfo* found = nullptr;
    for (auto const& record : *mapLinks_)
        if (record->Neighborhood() && record->DeleteWidget().hot) found = record.get();
    return found;
}

LinkInfo* LinkAnimator::HighlightedInfoWidget() const {
    if (Closing()) return nullptr;
    GatherIfOwed();
    LinkInfo* found = nullptr;
    for (auto const& record : *mapLinks_)
        if (record->Neighborhood() && record->InfoWidget().hot) found = record.get();
    return found;
}

void LinkAnimator::HighlightLinkAt(SPoint const& p) {
    if (LinkInfo* record = LinkAt(p)) {
        record->AdjustHighlight();
        view_.SetNeedsDisplay();
    }
}

void LinkAnimator::RemoveHighlights() {
    if (LinkInfo* record = HighlightedDeleteWidget()) {
        record->DeleteWidget().hot = false;
        view_.SetNeedsDisplay();
    }
    if (LinkInfo* record = HighlightedInfoWidget()) {
        record->InfoWidget().hot = false;
        view_.SetNeedsDisplay();
    }
}

void LinkAnimator::UpdateLinkHighlight(LinkInfo const& clone) {
    if (IsReader() || Closing()) return;
    Hypertext* document = Document();
    DocumentHold hold(document);
    GatherIfOwed();
    mapLinks_->Refind();
    // The same link by serial: a clone of a deleted link finds nothing.
    LinkInfo* held = nullptr;
    for (auto const& record : *mapLinks_)
        if (!record->Invalid() && record->SameLink(clone)) held = record.get();
    if (!held) return;
    held->CopyWidgets(clone);
    held->LabelOffset(clone.LabelOffset());
    // Its label takes the offset now, as the next routing would give it.
    MapLayout(view_, holder_).LayOut(*held);
    trackingStale_ = true;
    double const scale = clone.Scale();
    SPoint const stored = scale == 0 ? clone.LabelOffset() : clone.LabelOffset() * 32 / scale;
    Link* link = held->GetLink();
    if (std::isfinite(stored.x) && std::isfinite(stored.y)) {
        SPoint const before = link->LabelOffset();
        link->SetLabelOffset(stored);
        if (link->LabelOffset() != before) {
            link->Changed();
            if (document) HypertextFacade(document).DocumentHasChanged();
        }
    }
    view_.SetNeedsDisplay();
}

// ---- Tracking areas and cursors ----

std::vector<LinkInfo*> LinkAnimator::ReachableRecords() {
    SRect near = view_.PortRect();
    if (near.IsEmpty()) {
        areasCover_ = SRect();
        LayOutIfNeeded();
        std::vector<LinkInfo*> all;
        all.reserve(mapLinks_->size());
        for (auto const& record : *mapLinks_) all.push_back(record.get());
        return all;
    }
    // A margin, so that a scroll by less than half the port asks for nothing again.
    near.Inflate(near.Width() / 2, near.Height() / 2);
    areasCover_ = near;
    DocumentHold hold(Document());
    return RecordsNear(near);
}

template <typename Visit>
void LinkAnimator::ForEachWidgetRect(std::vector<LinkInfo*> const& records, Visit const& visit) {
    for (LinkInfo const* record : records) {
        if (!record->LabelWidget().bounds.IsEmpty()) visit(record->LabelWidget().bounds);
        if (record->Neighborhood() && !record->DeleteWidget().bounds.IsEmpty()) {
            visit(record->DeleteWidget().bounds);
            visit(record->InfoWidget().bounds);
        }
    }
}

void LinkAnimator::UpdateTrackingAreas(platform::PView& view) {
    if (Closing() || IsReader()) return;
    std::vector<LinkInfo*> const records = ReachableRecords();
    trackingStale_ = false;
    areasOwed_ = false;
    ForEachWidgetRect(records, [&view](SRect const& r) {
        view.AddTrackingArea(ToQRectF(r), kWidgetAreaOptions);
    });
}

void LinkAnimator::AddCursorRectsFor(platform::PView& view) {
    if (Closing() || IsReader()) return;
    // A cursor is looked up only where the pointer is, within the visible rectangle: the links
    // drawn there are all it needs, and drawing asks again once it shows more. (The margin the
    // tracking areas keep would route far links on every change of the views.)
    SRect const port = view_.PortRect();
    bool const staleBefore = trackingStale_;
    std::vector<LinkInfo*> records;
    cursorsCover_ = port;
    cursorsOwed_ = false;
    if (port.IsEmpty()) {
        records = ReachableRecords();
    } else {
        // Only the links under the pointer, when the host asks only there.
        QRectF const wanted = view.CursorRectsWanted();
        SRect const near = wanted.isEmpty() ? port : port.Intersect(ToSRect(wanted));
        DocumentHold hold(Document());
        if (!near.IsEmpty()) records = RecordsNear(near);
    }
    // Links routed on the way are given where they are now: only the tracking areas are behind.
    if (trackingStale_ && !staleBefore) {
        trackingStale_ = false;
        view_.TrackingAreasMoved();
    }
    QCursor const arrow(Qt::ArrowCursor);
    ForEachWidgetRect(records,
                      [&view, &arrow](SRect const& r) { view.AddCursorRect(ToQRectF(r), arrow); });
}

}  // namespace plx
