#pragma once

// What the map, the text pane and the text windows ask of a note's Get Info popover. The popover
// itself lives with the inspectors, above this layer; the application puts its maker in every
// map's services and hands it to the text windows it opens. Without one, the popover made here
// shows nothing, so none is reported shown.
//
// Main thread only.

#include <functional>
#include <memory>

class QWidget;

namespace plx {

class Node;
class PlxMap;

class InfoPopover {
public:
    using Maker = std::function<std::unique_ptr<InfoPopover>()>;

    virtual ~InfoPopover() = default;
    // The popover of the map's services, else the one `otherwise` makes (for a note shown without
    // a map), else one that shows nothing (the map may be null).
    static std::unique_ptr<InfoPopover> Make(PlxMap const* map, Maker const& otherwise = {});

    virtual void SetMapView(PlxMap* /*map*/) {}
    // Shows the popover for the note beside the view (an item view, a map, a text pane).
    virtual void ShowFor(Node* /*note*/, QWidget* /*relativeTo*/) {}
    virtual bool PopoverShown() const { return false; }
    // The popover shows the note's agent editor.
    virtual void EditAgent() {}
};

}  // namespace plx
