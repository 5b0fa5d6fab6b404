#pragma once

// Opens the popover that confirms a prospective link. The popover (WebLinkController) lies above
// this folder: launching goes through the launcher of the map's services. A map made without one
// (no window around it) confirms at once: the creator is asked to make the link from the record
// unchanged. A link back to its own source is then not made: with no popover to cancel it, a plain
// click on a link widget would make one.
//
// Main thread only.

#include <functional>

class QWidget;

#include "editing/WebLinkCreator.h"

namespace plx {

namespace platform {
class UndoManager;
}

class LinkRecord;

// A creator that says where the popover should point; others get it pointed at the window.
class WebLinkAnchored {
public:
    virtual ~WebLinkAnchored() = default;
    // Null: no view to point at.
    virtual QWidget* PopoverAnchor() = 0;
};

class WebLinkPopover {
public:
    using Launcher = std::function<void(WebLinkCreatorRef creator, LinkRecord const& record,
                                        platform::UndoManager* undo)>;
    // Through the launcher, or confirmed at once without one. A creator already gone makes
    // nothing.
    static void Launch(Launcher const& launcher, WebLinkCreatorRef creator,
                       LinkRecord const& record, platform::UndoManager* undo);
};

}  // namespace plx
