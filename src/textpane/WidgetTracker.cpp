/*
 * Follows one press on a link widget from its making to the release. For picks the subclass for
 * the widget's kind, runs its Prepare and only then lets events in; a drag or release first
 * refreshes the pointer's place and the hit result in Step, then calls the subclass's hook, which
 * can rely on both. The release ends the tracking, and later events are ignored. The helpers below
 * serve the subclasses and do nothing or return null when the map or the record is absent.
 */
#include "textpane/WidgetTracker.h"

#include "drawing/links/LinkInfo.h"
#include "mapview/ILinkAnimator.h"
#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapGeometry.h"
#include "model/Hypertext.h"
#include "model/HypertextFacade.h"
#include "model/Link.h"
#include "model/ModelLock.h"
#include "platform/core/MainQueue.h"
#include "textpane/LinkWidgetTrackers.h"

namespace plx {

WidgetTracker::WidgetTracker(WidgetKind kind, LinkInfo* info, PlxMap* map,
                             platform::UndoManager* undo)
    : LinkWidgetDrag(kind, info, map, undo) {}

std::unique_ptr<WidgetTracker> WidgetTracker::For(WidgetKind kind, LinkInfo* info, PlxMap* map,
                                                  platform::UndoManager* undo) {
    platform::AssertMainThread();
    std::unique_ptr<WidgetTracker> tracker;
    switch (kind) {
        case WidgetKind::kDelete:
            tracker = std::make_unique<DeleteWidgetTracker>(kind, info, map, undo);
            break;
        case WidgetKind::kInfo:
            tracker = std::make_unique<InfoWidgetTracker>(kind, info, map, undo);
            break;
        case WidgetKind::kLabel:
            tracker = std::make_unique<LinkLabelTracker>(kind, info, map, undo);
            break;
        case WidgetKind::kSource:
            tracker = std::make_unique<LinkSourceTracker>(kind, info, map, undo);
            break;
        case WidgetKind::kDestination:
            tracker = std::make_unique<LinkDestinationTracker>(kind, info, map, undo);
            break;
    }
    // Prepare runs on the finished object, so the subclass's override is reached, which a call
    // from the base constructor would not do. keepOn_ is still false while it runs.
    tracker->Prepare();
    tracker->keepOn_ = true;
    return tracker;
}

void WidgetTracker::Provide(MapServices& services) {
    services.linkWidgetDrag = [](WidgetKind kind, LinkInfo* info, PlxMap* map,
                                 platform::UndoManager* undo) {
        return std::unique_ptr<LinkWidgetDrag>(For(kind, info, map, undo));
    };
}

void WidgetTracker::Step(platform::PEvent const& event) {
    // Without a map the last place is kept, and the hit test is repeated against it.
    if (map_) mouseLoc_ = map_->Geometry().LocalPointFor(event);
    isInside_ = IsHit();
}

void WidgetTracker::MouseDragged(platform::PEvent const& event) {
    if (!keepOn_) return;
    Step(event);
    LeftMouseDragged();
}

bool WidgetTracker::MouseUp(platform::PEvent const& event) {
    if (!keepOn_) return false;
    Step(event);
    // The hook runs while keepOn_ is still true and isInside_ already describes the release point,
    // so it can tell a release on the widget from one that slid off.
    LeftMouseUp();
    keepOn_ = false;
    return isInside_;
}

bool WidgetTracker::IsHit() const {
    LinkWidget const* widget = Widget();
    return widget && widget->HitBy(mouseLoc_);
}

LinkWidget* WidgetTracker::Widget() const { return info_ ? info_->Widget(kind_) : nullptr; }

void WidgetTracker::RedrawLink() {
    if (map_ && info_) map_->LinkAnimator().UpdateLinkHighlight(*info_);
}

Hypertext* WidgetTracker::Document() const { return map_ ? map_->GetHypertext() : nullptr; }

Link* WidgetTracker::FindLink() const {
    // The record may outlive its link (a rule deleted it meanwhile): find it again first.
    if (!info_ || !info_->Refind()) return nullptr;
    return info_->GetLink();
}

void WidgetTracker::RecordLinkChange() const {
    Hypertext* document = Document();
    if (!document) return;
    // The hold comes before FindLink, which needs the lock, and lasts to the end of the function,
    // so the link cannot go between being found and being marked.
    ModelHold hold(document->Lock());
    Link* link = FindLink();
    if (!link) return;
    link->Changed();
    HypertextFacade(document).DocumentHasChanged();
}

}  // namespace plx
