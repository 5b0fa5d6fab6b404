#include "mapinteraction/PlxMapViewLinkWidgetTracker.h"

#include "drawing/links/LinkInfo.h"
#include "mapinteraction/LinkWidgetDrag.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapview/ILinkAnimator.h"
#include "mapview/PlxMap.h"
#include "model/StChanges.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/PEvent.h"

namespace plx {

PlxMapViewLinkWidgetTracker::PlxMapViewLinkWidgetTracker(PlxMapViewController* controller)
    : controller_(controller) {}

// A click under way goes with its controller, which is past calling back.
PlxMapViewLinkWidgetTracker::~PlxMapViewLinkWidgetTracker() = default;

PlxMap* PlxMapViewLinkWidgetTracker::MapView() const {
    return controller_ ? controller_->MapView() : nullptr;
}

Hypertext* PlxMapViewLinkWidgetTracker::GetHypertext() const {
    return controller_ ? controller_->GetHypertext() : nullptr;
}

void PlxMapViewLinkWidgetTracker::TrackLinkWidgets(LinkInfo* info,
                                                   PlxMapViewController* controller) {
    platform::AssertMainThread();
    Cancel();
    controller_ = controller;
    if (!info) return;
    clone_ = info->Clone();
    // The hit widget calls back one of the Track methods below, which starts its drag.
    clone_->TrackLinkWidget(this);
    if (!drag_) clone_.reset();
}

void PlxMapViewLinkWidgetTracker::Start(WidgetKind kind, LinkInfo* info) {
    PlxMap* map = MapView();
    // The map holds its links still while one of them is tracked.
    if (map && !animationStopped_) {
        map->LinkAnimator().Stop(*map);
        animationStopped_ = true;
    }
    drag_ =
        LinkWidgetDrag::Make(kind, info, map, controller_ ? controller_->UndoManager() : nullptr);
}

void PlxMapViewLinkWidgetTracker::TrackLinkDeleteWidget(LinkInfo* info) {
    if (controller_) controller_->WillDeleteLinks();
    Start(WidgetKind::kDelete, info);
}

void PlxMapViewLinkWidgetTracker::TrackLinkInfoWidget(LinkInfo* info) {
    Start(WidgetKind::kInfo, info);
    // A release on the button opens the link browser on this link.
    if (drag_ && controller_) {
        PlxMapViewController* controller = controller_;
        drag_->SetAction(
            [controller](LinkInfo& clicked) { controller->BrowseLinksAndSelect(&clicked); });
    }
}

void PlxMapViewLinkWidgetTracker::TrackLinkLabel(LinkInfo* info) {
    Start(WidgetKind::kLabel, info);
}

void PlxMapViewLinkWidgetTracker::TrackLinkSource(LinkInfo* info) {
    Start(WidgetKind::kSource, info);
}

void PlxMapViewLinkWidgetTracker::TrackLinkDestination(LinkInfo* info) {
    Start(WidgetKind::kDestination, info);
}

void PlxMapViewLinkWidgetTracker::MouseDragged(platform::PEvent const& event) {
    if (drag_) drag_->MouseDragged(event);
}

void PlxMapViewLinkWidgetTracker::MouseUp(platform::PEvent const& event) {
    if (!drag_) return;
    if (drag_->Kind() == WidgetKind::kDelete) {
        // The deletion and the map's notice of it form one batch.
        StChanges changes(GetHypertext());
        drag_->MouseUp(event);
        Finish();
    } else {
        drag_->MouseUp(event);
        Finish();
    }
}

void PlxMapViewLinkWidgetTracker::Cancel() {
    if (!drag_) return;
    // No release will come: the widget is let go where it was, deleting nothing.
    if (drag_->Kind() == WidgetKind::kDelete) {
        StChanges changes(GetHypertext());
        Finish();
    } else {
        Finish();
    }
}

void PlxMapViewLinkWidgetTracker::Finish() {
    std::unique_ptr<LinkWidgetDrag> drag = std::move(drag_);
    PlxMap* map = MapView();
    if (map) {
        switch (drag->Kind()) {
            case WidgetKind::kDelete:
                if (controller_) controller_->DidDeleteLinks();
                map->SetNeedsDisplay();
                break;
            case WidgetKind::kLabel:
                map->SetNeedsDisplay();
                break;
            case WidgetKind::kInfo:
            case WidgetKind::kSource:
            case WidgetKind::kDestination:
                break;
        }
        if (animationStopped_) map->LinkAnimator().Start(*map);
    }
    animationStopped_ = false;
    drag.reset();
    clone_.reset();
}

}  // namespace plx
