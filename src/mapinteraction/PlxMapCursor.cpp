/*
 * Picks the map cursor from the drag state and the stored modifier keys.
 */
#include "mapinteraction/PlxMapCursor.h"

#include "platform/qt/PView.h"

namespace plx {

QCursor PlxMapCursor::ChosenCursor(HandDragging dragging) const {
    // Option is tested first, so the crosshair wins even during a hand drag.
    if (platform::Has(modifierFlags_, platform::ModifierFlags::Option))
        return QCursor(Qt::CrossCursor);
    return QCursor(dragging == HandDragging::kYes ? Qt::ClosedHandCursor : Qt::OpenHandCursor);
}

void PlxMapCursor::FlagsChanged(platform::PEvent const& event, platform::PView* view) {
    modifierFlags_ = event.Modifiers();
    if (view) view->InvalidateCursorRects();
}

}  // namespace plx
