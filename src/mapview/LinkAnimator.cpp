#include "mapview/LinkAnimator.h"

#include <QCursor>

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

}  // namespace

LinkAnimator::LinkAnimator(PlxMap& map)
    : PlxMapHelper(&map), view_(map), holder_(map), mapLinks_(std::make_unique<MapLinks>()) {}

LinkAnimator::LinkAnimator(PlxMapView& view, LayoutHolder& holder)
    : PlxMapHelper(nullptr), view_(view), holder_(holder), mapLinks_(std::make_unique<MapLinks>()) {}

LinkAnimator::~LinkAnimator() { Stop(); }

Hypertext* LinkAnimator::Document() const {
    Node const* parent = view_.Parent();
    return parent ? NodeFacade(parent).GetHypertext() : nullptr;
}

// ---- Life ----

void LinkAnimator::WillClose() {
    Stop();
    neighborhood_.reset();
    mapLinks_.reset();
}

void LinkAnimator::Start() {
    platform::AssertMainThread();
    timer_.Start(platform::Clock::Interval(kStepSeconds), [this] { Animate(); });
}

void LinkAnimator::Stop() { timer_.Invalidate(); }

// ---- Records ----

void LinkAnimator::UpdateLinks() {
    if (Closing()) return;
    // The neighbourhood points into the records about to go.
    neighborhood_.reset();
    *mapLinks_ = MapLayout(view_, holder_).LinksFor(view_.Parent());
    needsLayout_ = false;
}

void LinkAnimator::ScaleHasChanged() {
    if (!Closing()) mapLinks_->ScaleHasChanged(view_.MapScale());
}

void LinkAnimator::WillSetParent() {
    if (Closing()) return;
    neighborhood_.reset();
    mapLinks_->clear();
    linkDrawingTime_ = 0;
    UpdateLinks();
}

// ---- Drawing and animation ----

void LinkAnimator::Draw(DC* dc) {
    if (Closing()) return;
    platform::AssertMainThread();
    platform::Clock::TimePoint const start = platform::Clock::Now();
    RecordsFound found = RecordsFound::kAll;
    {
        DocumentHold hold(Document());
        UpdateNeighborhoods();
        MapLayout layout(view_, holder_);
        if (layout.Layout(*mapLinks_) == RecordsFound::kSomeGone) found = RecordsFound::kSomeGone;
        if (layout.Draw(dc, *mapLinks_) == RecordsFound::kSomeGone) found = RecordsFound::kSomeGone;
    }
    linkDrawingTime_ = std::chrono::duration<double>(platform::Clock::Now() - start).count();
    // Some links went before the change notice came: gather again and draw once more.
    if (found == RecordsFound::kSomeGone) {
        needsLayout_ = true;
        Reset();
    }
}

void LinkAnimator::Animate() {
    if (view_.DocumentHasBeenClosed() || Closing()) return;
    Start();
    if (view_.IsKeyWindow() && !needsLayout_) {
        needsLayout_ = false;
        needsToAnimate_ = false;
        if (!mapLinks_->empty() && linkDrawingTime_ <= kSlowestDrawing &&
            mapLinks_->size() <= kMostRecords) {
            DocumentHold hold(Document());
            for (auto const& record : *mapLinks_) AnimateLink(record.get());
        }
    }
    if (needsLayout_)
        Reset();
    else if (needsToAnimate_)
        view_.SetNeedsDisplay();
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
    view_.UpdateTrackingAreas();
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
    ForEachWidgetRect(
        [&view](SRect const& r) { view.AddTrackingArea(ToQRectF(r), kWidgetAreaOptions); });
}

void LinkAnimator::AddCursorRectsFor(platform::PView& view) {
    if (Closing() || IsReader()) return;
    QCursor const arrow(Qt::ArrowCursor);
    ForEachWidgetRect([&view, &arrow](SRect const& r) { view.AddCursorRect(ToQRectF(r), arrow); });
}

}  // namespace plx
