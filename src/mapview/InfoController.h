#pragma once

// STAND-IN: replaced by InfoController
// The Get Info popover of a note. The inspectors make the real one, through the map's services;
// until they give a maker, the one made here shows nothing, so no popover is reported shown.
//
// Main thread only.

#include <functional>
#include <memory>

namespace plx {

namespace platform {
class PView;
}

class Node;
class PlxMap;

class InfoController {
public:
    using Maker = std::function<std::unique_ptr<InfoController>()>;

    virtual ~InfoController() = default;
    // The controller of the map's services, or one that shows nothing (also without a map).
    static std::unique_ptr<InfoController> Make(PlxMap const* map);

    virtual void SetMapView(PlxMap* /*map*/) {}
    // Shows the popover for the note next to the view.
    virtual void ShowFor(Node* /*note*/, platform::PView* /*relativeTo*/) {}
    virtual bool PopoverShown() const { return false; }
    // The popover shows the note's agent editor.
    virtual void EditAgent() {}
};

}  // namespace plx
