/*
 * Turns a hit code into the part object that handles the mouse for it. Resize handles are
 * recognised by a range of codes, the other known codes by a switch, and a code with no case still
 * gets a plain MapItemPart carrying it. ProvideMapItemParts stores the factory as a function
 * pointer in the services, so code that makes parts through them needs none of the part classes
 * included here.
 */
#include "mapdraw/MapItemParts.h"

#include "mapdraw/MapItemLeafParts.h"
#include "mapdraw/MapItemPartAdjustTitleBar.h"
#include "mapdraw/MapItemPartBody.h"
#include "mapdraw/MapItemPartExpand.h"
#include "mapdraw/MapItemPartGridWidget.h"
#include "mapdraw/MapItemPartLinkWidget.h"
#include "mapdraw/MapItemPartPrototypeTab.h"
#include "mapdraw/MapItemPartResizeHandle.h"
#include "mapdraw/MapItemPartSummaryTableWidget.h"
#include "mapdraw/MapItemPartTimelineHandle.h"
#include "mapdraw/MapItemSmallParts.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/MapServices.h"

namespace plx {

std::unique_ptr<MapItemPart> MakeMapItemPart(ItemPartCode code, MapItemView* item) {
    // The resize handles share one run of codes and are taken before the switch. A new code
    // numbered between the first and the last would therefore become a resize handle, and a case
    // for it below would not be reached.
    if (code >= ItemPartCode::kFirstResizeHandle && code <= ItemPartCode::kLastResizeHandle) {
        return MapItemPartResizeHandle::For(code, item);
    }
    switch (code) {
        case ItemPartCode::kBody:
            return std::make_unique<MapItemPartBody>(item);
        case ItemPartCode::kTitleBar: {
            // The body's constructor is given no code, so the title bar's is set afterwards;
            // without this step the part would not carry the code that was hit.
            auto part = std::make_unique<MapItemPartBody>(item);
            part->SetPartCode(code);
            return part;
        }
        case ItemPartCode::kAdjustTitleBar:
            return std::make_unique<MapItemPartAdjustTitleBar>(item);
        case ItemPartCode::kExpand:
            return std::make_unique<MapItemPartExpand>(item);
        case ItemPartCode::kBadge:
            return std::make_unique<MapItemPartBadge>(item);
        case ItemPartCode::kLeafWidget:
            return std::make_unique<MapItemPartLeafWidget>(item);
        case ItemPartCode::kLeafShapeWidget:
            return std::make_unique<MapItemPartLeafShapeWidget>(item);
        case ItemPartCode::kLeafDirectionWidget:
            return std::make_unique<MapItemPartLeafDirectionWidget>(item);
        case ItemPartCode::kLockWidget:
            return std::make_unique<MapItemPartLockWidget>(item);
        case ItemPartCode::kStickyWidget:
            return std::make_unique<MapItemPartStickyWidget>(item);
        case ItemPartCode::kCheckbox:
            return std::make_unique<MapItemPartCheckbox>(item);
        case ItemPartCode::kCaption:
            return std::make_unique<MapItemPartCaption>(item);
        case ItemPartCode::kIcon:
            return std::make_unique<MapItemPartIcon>(item);
        case ItemPartCode::kSummaryTableWidget:
            return std::make_unique<MapItemPartSummaryTableWidget>(item);
        case ItemPartCode::kTimelineStart:
        case ItemPartCode::kTimelineEnd:
            return MapItemPartTimelineHandle::For(code, item);
        case ItemPartCode::kLinkWidget:
            return std::make_unique<MapItemPartLinkWidget>(item);
        case ItemPartCode::kPrototypeTab:
            return std::make_unique<MapItemPartPrototypeTab>(item);
        case ItemPartCode::kGridWidget:
            return std::make_unique<MapItemPartGridWidget>(item);
        // A newly added code lands here, and does nothing on a click, until it gets a case of its
        // own.
        default:
            return std::make_unique<MapItemPart>(code, item);
    }
}

void ProvideMapItemParts(MapServices& services) { services.parts = &MakeMapItemPart; }

}  // namespace plx
