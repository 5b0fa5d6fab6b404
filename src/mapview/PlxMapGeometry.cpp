/*
 * Converts points between window, view and map coordinates and finds the note under a point.
 * Window points go through the map view to view coordinates first; from there offset_ and Factor()
 * lead to map coordinates and back, so results are right only while the offset matches the current
 * placement. Hit tests ask a new locator or, for the attribute browser and the treemap, the view
 * controller.
 */
#include "mapview/PlxMapGeometry.h"

#include <cmath>
#include <optional>
#include <vector>

#include "mapview/IMapViewController.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapLocator.h"
#include "mapview/PlxMapScale.h"
#include "model/Node.h"
#include "platform/qt/PEvent.h"

namespace plx {

double PlxMapGeometry::Factor() const {
    double const scale = MapScale();
    return scale == 0.0 ? PlxMapScale::kStandardScale : scale;
}

SPoint PlxMapGeometry::LocalPointFor(platform::PEvent const& event) const {
    QPointF const window = event.LocationInWindow();
    return Map().ConvertWindowPoint(SPoint(window.x(), window.y()));
}

SPoint PlxMapGeometry::MapPointFor(SPoint const& viewPoint) const {
    // The inverse of ScreenPointFor, so the offset comes off before the division: with offset
    // (100, 50) and factor 32, view point (164, 114) is map point (2, 2).
    return (viewPoint - offset_) / Factor();
}

SPoint PlxMapGeometry::MapPointForWindow(SPoint const& windowPoint) const {
    return MapPointFor(Map().ConvertWindowPoint(windowPoint));
}

SPoint PlxMapGeometry::ScreenPointFor(SPoint const& mapPoint) const {
    return mapPoint * Factor() + offset_;
}

bool PlxMapGeometry::NotInView(SPoint const& viewPoint) const {
    PlxMap& map = Map();
    return !map.PortRect().HitBy(viewPoint);
}

std::unique_ptr<PlxMapLocator> PlxMapGeometry::CreateLocator() const {
    return std::make_unique<PlxMapLocator>(Map(), Parent());
}

Node* PlxMapGeometry::PotentialContainerAt(SPoint const& mapPoint,
                                           NodeVector const& excluding) const {
    std::unique_ptr<PlxMapLocator> locator = CreateLocator();
    locator->SetOnlyContainers(true);
    PlxMap& map = Map();
    Node* const shown = Parent();
    // Without a shown container or with a point that is not finite, the frame index cannot be
    // asked sensibly, so the locator answers alone.
    if (!shown || !std::isfinite(mapPoint.x) || !std::isfinite(mapPoint.y))
        return locator->NodeAtMapPosition(mapPoint, excluding);
    // Through the map's index of the frames the notes are shown at: the candidates are the
    // children whose frames lie at the point, in child order.
    SPoint const at = ScreenPointFor(mapPoint);
    SRect near(at, at);
    // Widened so that the query has an area: a point at (40, 40) asks for 39 to 41 on both axes.
    // Notes that are merely near are weeded out by IsAtMapPosition below.
    near.Inflate(1, 1);
    std::optional<std::vector<Node const*>> const notes = map.NotesNear(near);
    // No value means there is no index to use; an empty list is a real answer and leads to null at
    // the end.
    if (!notes) return locator->NodeAtMapPosition(mapPoint, excluding);
    for (Node const* note : *notes) {
        auto* child = const_cast<Node*>(note);
        // Only direct children of the shown container qualify, and the locator still applies the
        // exclusions and the containers-only setting made above.
        if (child->Father() == shown && locator->IsAtMapPosition(child, mapPoint, excluding))
            return child;
    }
    return nullptr;
}

Node* PlxMapGeometry::NodeAtScreen(SPoint const& viewPoint, NodeVector const& excluding) const {
    PlxMap& map = Map();
    // The attribute browser is dealt with before the visible-rectangle test, because the
    // controller, not the locator, finds notes there.
    if (map.UsingAttributeBrowser()) {
        IMapViewController* controller = map.ViewController();
        return controller ? controller->AttributeBrowserNodeAt(viewPoint) : nullptr;
    }
    if (NotInView(viewPoint)) return nullptr;
    return CreateLocator()->NodeAtScreen(viewPoint, excluding);
}

Node* PlxMapGeometry::LinkableNodeAtScreen(SPoint const& viewPoint, Node const* excluding) const {
    PlxMap& map = Map();
    IMapViewController* controller = map.ViewController();
    if (map.UsingAttributeBrowser())
        return controller ? controller->AttributeBrowserNodeAt(viewPoint) : nullptr;
    // Treemap notes are likewise found by the controller; only the remaining view types are held
    // to the visible rectangle and use the locator.
    if (map.IsTreemap()) return controller ? controller->TreemapNodeAt(viewPoint) : nullptr;
    if (NotInView(viewPoint)) return nullptr;
    return CreateLocator()->LinkableNodeAtScreen(viewPoint, excluding);
}

}  // namespace plx
