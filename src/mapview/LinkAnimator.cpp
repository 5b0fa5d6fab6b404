#include "mapview/LinkAnimator.h"

#include <QCursor>

#include <algorithm>
#include <cmath>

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

// Beyond its line a stub paints its arrowhead and its count below the tip (14 points).
constexpr double kStubReach = 24.0;

}  // namespace

LinkAnimator::LinkAnimator(PlxMap& map)
    : PlxMapHelper(&map), view_(map), holder_(map), mapLinks_(std::make_unique<MapLinks>()) {}

LinkAnimator::LinkAnimator(PlxMapView& view, LayoutHolder& holder)
    : PlxMapHelper(nullptr),
      view_(view),
      holder_(holder),
      mapLinks_(std::make_unique<MapLinks>()) {}

LinkAnimator::~LinkAnimator() { Stop(); }

Hypertext* LinkAnimator::Document() const {
    Node const* parent = view_.Parent();
    return parent ? NodeFacade(parent).GetHypertext() : nullptr;
}

// ---- Life ----

void LinkAnimator::WillClose() {
    Stop();
    ForgetLayout();
    neighborhood_.reset();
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
    // The neighbourhood and the index point into the records about to go.
    ForgetLayout();
    neighborhood_.reset();
    *mapLinks_ = MapLayout(view_, holder_).LinksFor(view_.Parent());
    needsLayout_ = false;
}

void LinkAnimator::ScaleHasChanged() {
    if (Closing()) return;
    mapLinks_->ScaleHasChanged(view_.MapScale());
    laidOut_ = false;
}

void LinkAnimator::LayoutHasChanged() { laidOut_ = false; }

void LinkAnimator::WillSetParent() {
    if (Closing()) return;
    ForgetLayout();
    neighborhood_.reset();
    mapLinks_->clear();
    linkDrawingTime_ = 0;
    UpdateLinks();
}

void LinkAnimator::ForgetLayout() {
    laidOut_ = false;
    index_.reset();
    unindexed_.clear();
}

void LinkAnimator::LayOutIfNeeded() {
    if (Closing()) return;
    double const scale = view_.MapScale();
    double const labelSize = view_.LinkLabelSize();
    if (laidOut_ && scale == laidOutScale_ && labelSize == laidOutLabelSize_) return;
    {
        DocumentHold hold(Document());
        // A link gone meanwhile leaves its record invalid: drawing finds it so and gathers again.
        MapLayout(view_, holder_).Layout(*mapLinks_);
        IndexRecords();
    }
    laidOut_ = true;
    laidOutScale_ = scale;
    laidOutLabelSize_ = labelSize;
    // The widgets' areas moved with their links.
    trackingStale_ = true;
}

void LinkAnimator::IndexRecords() {
    std::vector<Place> places;
    places.reserve(mapLinks_->size() * 2);
    std::uint32_t order = 0;
    for (auto const& held : *mapLinks_) {
        LinkInfo* record = held.get();
        auto const at = [&](SRect rect) { places.push_back({record, order, rect}); };
        if (record->Kind() == LinkKind::kLink) {
            // Drawn while the visible rectangle holds the centre of one of its notes.
            for (SPoint const& centre :
                 {record->SourceRect().Center(), record->DestRect().Center()}) {
                SRect point(centre, centre);
                point.Inflate(1, 1);
                at(point);
            }
        } else {
            SRect covered(record->Line().StartPoint(), record->Line().StartPoint());
            covered = covered.Union(SRect(record->Line().EndPoint(), record->Line().EndPoint()));
            double const reach = double(record->ArrowSize()) + kStubReach;
            covered.Inflate(reach, reach);
            at(covered);
        }
        ++order;
    }
    unindexed_.clear();
    bool any = false;
    SRect bounds;
    for (Place const& place : places) {
        if (!IsFiniteRect(place.rect)) continue;
        bounds = any ? bounds.Union(place.rect) : place.rect;
        any = true;
    }
    index_ = std::make_unique<PlxQuadTree<Place>>(bounds);
    for (Place const& place : places)
        if (!index_->Add(place)) unindexed_.push_back(place);
}

std::vector<LinkInfo*> LinkAnimator::RecordsNear(SRect const& rect) {
    LayOutIfNeeded();
    std::vector<Place const*> found;
    if (index_) index_->ForEachOverlapping(rect, [&found](Place const& p) { found.push_back(&p); });
    for (Place const& place : unindexed_) found.push_back(&place);
    std::sort(found.begin(), found.end(),
              [](Place const* a, Place const* b) { return a->order < b->order; });
    std::vector<LinkInfo*> records;
    records.reserve(found.size());
    for (Place const* place : found)
        if (records.empty() || records.back() != place->record) records.push_back(place->record);
    return records;
}

// ---- Drawing and animation ----

void LinkAnimator::Draw(DC* dc) {
    if (Closing()) return;
    platform::AssertMainThread();
    platform::Clock::TimePoint const start = platform::Clock::Now();
    RecordsFound found = RecordsFound::kAll;
    {
        DocumentHold hold(Document());
        FollowSelection();
        std::vector<LinkInfo*> const near = RecordsNear(view_.PortRect());
        MapLayout layout(view_, holder_);
        // A note moved without a layout pass (a drag under way) takes its drawn links along.
        for (LinkInfo* record : near) {
            if (!record->Refind()) {
                found = RecordsFound::kSomeGone;
                continue;
            }
            if (!layout.LaidOutForFrames(*record)) layout.LayOut(*record);
        }
        if (layout.Draw(dc, near) == RecordsFound::kSomeGone) found = RecordsFound::kSomeGone;
    }
    linkDrawingTime_ = std::chrono::duration<double>(platform::Clock::Now() - start).count();
    // Some links went before the change notice came: gather again and draw once more.
    if (found == RecordsFound::kSomeGone) {
        needsLayout_ = true;
        Reset();
    }
    if (trackingStale_) view_.UpdateTrackingAreas();
    ArmIfAnimating();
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
    LinkInfo* found = nullptr;
    for (auto const& record : *mapLinks_)
        if (record->GetLink() == link) found = record.get();
    return found;
}

LinkInfo* LinkAnimator::HighlightedDeleteWidget() const {
    if (Closing()) return nullptr;
    LinkInfo* found = nullptr;
    for (auto const& record : *mapLinks_)
        if (record->Neighborhood() && record->DeleteWidget().hot) found = record.get();
    return found;
}

LinkInfo* LinkAnimator::HighlightedInfoWidget() const {
    if (Closing()) return nullptr;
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
    mapLinks_->Refind();
    // The same link by serial: a clone of a deleted link finds nothing.
    LinkInfo* held = nullptr;
    for (auto const& record : *mapLinks_)
        if (!record->Invalid() && record->SameLink(clone)) held = record.get();
    if (!held) return;
    held->CopyWidgets(clone);
    held->LabelOffset(clone.LabelOffset());
    // Its label takes the offset now, as the next full routing would give it.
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

template <typename Visit>
void LinkAnimator::ForEachWidgetRect(Visit const& visit) const {
    for (auto const& record : *mapLinks_) {
        if (!record->LabelWidget().bounds.IsEmpty()) visit(record->LabelWidget().bounds);
        if (record->Neighborhood() && !record->DeleteWidget().bounds.IsEmpty()) {
            visit(record->DeleteWidget().bounds);
            visit(record->InfoWidget().bounds);
        }
    }
}

void LinkAnimator::UpdateTrackingAreas(platform::PView& view) {
    if (Closing() || IsReader()) return;
    LayOutIfNeeded();
    trackingStale_ = false;
    ForEachWidgetRect(
        [&view](SRect const& r) { view.AddTrackingArea(ToQRectF(r), kWidgetAreaOptions); });
}

void LinkAnimator::AddCursorRectsFor(platform::PView& view) {
    if (Closing() || IsReader()) return;
    LayOutIfNeeded();
    QCursor const arrow(Qt::ArrowCursor);
    ForEachWidgetRect([&view, &arrow](SRect const& r) { view.AddCursorRect(ToQRectF(r), arrow); });
}

}  // namespace plx
