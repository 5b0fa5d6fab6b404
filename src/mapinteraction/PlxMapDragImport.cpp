/*
 * Keeps the state of the current drag and turns it into a new note on the drop. Dragging has to
 * run before Import, because the later calls read the pasteboard, location and source mask it
 * stores. Import takes the stored point from window to view to map units, then hands a prepared
 * create action to ImportInto.
 */
#include "mapinteraction/PlxMapDragImport.h"

#include <QWidget>

#include <memory>
#include <string>
#include <utility>

#include "editing/NodeCreateAction.h"
#include "mapinteraction/Actionable.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapGeometry.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/PasteboardMirror.h"

namespace plx {

void PlxMapDragImport::Dragging(platform::PDragInfo const& info) {
    QPointF const at = info.LocationInWindow();
    Dragging(platform::PasteboardMirror::FromMimeData(info.Pasteboard()), SPoint(at.x(), at.y()),
             info.SourceOperationMask());
}

void PlxMapDragImport::Dragging(platform::Pasteboard pasteboard, SPoint const& locationInWindow,
                                platform::DragOperation sourceMask) {
    pasteboard_ = std::move(pasteboard);
    locationInWindow_ = locationInWindow;
    sourceMask_ = sourceMask;
}

SPoint PlxMapDragImport::LocationInView(QWidget const* view) const {
    if (!view) return locationInWindow_;
    QPointF const local =
        view->mapFrom(view->window(), QPointF(locationInWindow_.x, locationInWindow_.y));
    return SPoint(local.x(), local.y());
}

bool PlxMapDragImport::CanCopy() const {
    return platform::Has(sourceMask_, platform::DragOperation::Copy);
}

void PlxMapDragImport::Examine() const {
    for (platform::PasteboardItem const& item : pasteboard_.Items()) {
        std::string types;
        // The separator is skipped before the first type, so two types read "a, b".
        for (std::string const& type : item.Types()) types += (types.empty() ? "" : ", ") + type;
        platform::Log::Write("Dragged item offers: " + types);
    }
}

bool PlxMapDragImport::Import(Actionable* controller, Node* father, Node* elder) {
    platform::AssertMainThread();
    // Refusing here means no create action is built for a drop without a container or importable
    // data.
    if (!father || !OffersImportable()) return false;
    PlxMap* map = controller ? controller->MapView() : nullptr;
    SPoint point;
    // The map itself is passed as the view, because MapPointFor is given view coordinates, not
    // window ones.
    if (map) point = map->Geometry().MapPointFor(LocationInView(map));
    auto action =
        std::make_unique<NodeCreateAction>("untitled", father, elder, point.x, point.y,
                                           controller ? controller->Actor() : PlxActorRef());
    return ImportInto(controller, std::move(action), father);
}

}  // namespace plx
