#pragma once

// Chooses the cursor over the map's background: the crosshair while Option is held (a drag
// draws a marquee), otherwise the open hand, closed while the map is dragged by hand. It
// remembers the modifier keys of the last flags-changed event, so that pressing or releasing
// Option switches the cursor at once.
//
// Main thread only.

#include <QCursor>

#include "platform/qt/PEvent.h"

namespace plx {

namespace platform {
class PView;
}

enum class HandDragging { kNo, kYes };

class PlxMapCursor {
public:
    QCursor ChosenCursor(HandDragging dragging) const;
    // Remembers the event's keys and has the view's cursor rectangles built again.
    void FlagsChanged(platform::PEvent const& event, platform::PView* view);
    platform::ModifierFlags ModifierFlags() const { return modifierFlags_; }
    void SetModifierFlags(platform::ModifierFlags flags) { modifierFlags_ = flags; }

private:
    platform::ModifierFlags modifierFlags_ = platform::ModifierFlags::None;
};

}  // namespace plx
