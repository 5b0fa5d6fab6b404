#include "mapinteraction/LinkWidgetDrag.h"

#include "drawing/links/LinkInfo.h"
#include "editing/DeleteLinkAction.h"
#include "editing/UndoableLAction.h"
#include "mapview/MapServices.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapGeometry.h"
#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {
LinkWidget* WidgetOf(LinkInfo* info, WidgetKind kind) {
    if (!info) return nullptr;
    switch (kind) {
        case WidgetKind::kDelete:
            return &info->DeleteWidget();
        case WidgetKind::kInfo:
            return &info->InfoWidget();
        case WidgetKind::kLabel:
            return &info->LabelWidget();
        case WidgetKind::kSource:
            return &info->SourceWidget();
        case WidgetKind::kDestination:
            return &info->DestWidget();
    }
    return nullptr;
}
}  // namespace

LinkWidgetDrag::LinkWidgetDrag(WidgetKind kind, LinkInfo* info, PlxMap* map,
                               platform::UndoManager* undo)
    : kind_(kind), info_(info), map_(map), undo_(undo) {
    if (LinkWidget* widget = WidgetOf(info_, kind_)) {
        widget->active = true;
        widget->hot = true;
    }
}

bool LinkWidgetDrag::Inside(platform::PEvent const& event) const {
    LinkWidget const* widget = WidgetOf(info_, kind_);
    PlxMapGeometry* geometry = map_ ? &map_->Geometry() : nullptr;
    return widget && geometry && widget->HitBy(geometry->LocalPointFor(event));
}

void LinkWidgetDrag::MouseDragged(platform::PEvent const& event) {
    if (LinkWidget* widget = WidgetOf(info_, kind_)) widget->hot = Inside(event);
    calls_.emplace_back("mouseDragged");
}

bool LinkWidgetDrag::MouseUp(platform::PEvent const& event) {
    bool const inside = Inside(event);
    if (LinkWidget* widget = WidgetOf(info_, kind_)) {
        widget->active = false;
        widget->hot = false;
    }
    calls_.emplace_back(inside ? "mouseUp inside" : "mouseUp outside");
    if (kind_ == WidgetKind::kDelete && inside && info_ && map_) {
        // The record may outlive its link (a rule deleted it meanwhile): find it again first.
        Link* link = nullptr;
        if (Hypertext* document = map_->GetHypertext()) {
            ModelHold hold(document->Lock());
            if (info_->Refind()) link = info_->GetLink();
        }
        if (link) {
            UndoableLAction::UndoFor(std::make_unique<DeleteLinkAction>(link), undo_,
                                     platform::Localized("Delete Link"));
        }
    }
    if (kind_ == WidgetKind::kInfo && inside && info_ && action_) action_(*info_);
    return inside;
}

std::unique_ptr<LinkWidgetDrag> LinkWidgetDrag::Make(WidgetKind kind, LinkInfo* info, PlxMap* map,
                                                     platform::UndoManager* undo) {
    platform::AssertMainThread();
    if (map && map->Services().linkWidgetDrag)
        return map->Services().linkWidgetDrag(kind, info, map, undo);
    return std::make_unique<LinkWidgetDrag>(kind, info, map, undo);
}

}  // namespace plx
