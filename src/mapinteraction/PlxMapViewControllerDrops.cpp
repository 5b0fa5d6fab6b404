// Drops on the map's background. A drop copies: whatever the source allows besides, the items
// are read into the container shown and the source keeps them. A drag that offers nothing the
// import reads, or whose source forbids copying, is refused at once rather than failing at the
// drop.

#include <QWidget>

#include "drawing/layout/LayoutInfo.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapGeometry.h"
#include "mapview/PlxMapHighlighter.h"
#include "mapview/WithMap.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/StChanges.h"

namespace plx {

namespace {

SPoint DropPointInView(PlxMap& map, platform::PDragInfo const& info) {
    QWidget* window = map.window();
    QPointF const local =
        window ? map.mapFrom(window, info.LocationInWindow()) : info.LocationInWindow();
    return SPoint(local.x(), local.y());
}

}  // namespace

void PlxMapViewController::SetDropImport(std::unique_ptr<MapDropImport> import) {
    dropImport_ = std::move(import);
}

platform::DragOperation PlxMapViewController::DraggingEntered(platform::PDragInfo const& info) {
    using platform::DragOperation;
    bool const copies = platform::Has(info.SourceOperationMask(), DragOperation::Copy);
    if (!dropImport_ || !Parent() || !copies || !dropImport_->Reads(info))
        return DragOperation::None;
    return DragOperation::Copy;
}

void PlxMapViewController::DraggingExited(platform::PDragInfo const* /*info*/) {
    WithMap(MapView(), [](PlxMap& map) {
        map.Highlighter().Remove();
    });
}

bool PlxMapViewController::PerformDragOperation(platform::PDragInfo const& info) {
    Node* father = Parent();
    if (!father || DraggingEntered(info) == platform::DragOperation::None) return false;
    return WithMap(MapView(), false, [&](PlxMap& map) {
        StChanges batch(father);
        Node* elder = NodeFacade(father).YoungestSon();
        Node* onto = map.Geometry().NodeAtScreen(DropPointInView(map, info), {});
        // Dropped on a note: the items follow it. On an adornment or on empty space they go last.
        if (onto && !NodeFacade(onto).IsAdornment()) elder = onto;
        bool const imported = dropImport_->Import(
            info, father, elder, map.IsMap() ? AllowAdornments::kYes : AllowAdornments::kNo);
        map.Highlighter().Remove();
        if (LayoutInfo* record = elder ? InfoFor(elder) : nullptr) record->SetHighlightedPart(0);
        return imported;
    });
}

void PlxMapViewController::ConcludeDragOperation(platform::PDragInfo const& /*info*/) {
    SetDragging(nullptr);
}

void PlxMapViewController::Import(platform::PDragInfo const& info, Node* father, Node* elder) {
    if (!dropImport_ || !father) return;
    bool const map = WithMap(MapView(), false, [](PlxMap& shown) { return shown.IsMap(); });
    dropImport_->Import(info, father, elder, map ? AllowAdornments::kYes : AllowAdornments::kNo);
}

}  // namespace plx
