#pragma once

// One press on a widget of a selected link, followed until the release: the map's link-widget
// dispatcher (PlxMapViewLinkWidgetTracker) makes one per press through the map services' maker and
// hands it the drag steps and the release. The trackers that do the widgets' work
// (textpane/WidgetTracker) lie above this folder and derive from this class; it works on a clone
// of the link's record.
//
// This class itself follows nothing: a map made without the trackers lets such a press go by.
//
// Main thread only.

#include <functional>
#include <memory>

#include "drawing/links/LinkWidget.h"

namespace plx {

namespace platform {
class PEvent;
class UndoManager;
}  // namespace platform

class LinkInfo;
class PlxMap;

class LinkWidgetDrag {
public:
    // The record is the dispatcher's clone and outlives the drag; the map and the undo manager
    // may be null.
    LinkWidgetDrag(WidgetKind kind, LinkInfo* info, PlxMap* map, platform::UndoManager* undo);
    LinkWidgetDrag(LinkWidgetDrag const&) = delete;
    LinkWidgetDrag& operator=(LinkWidgetDrag const&) = delete;
    virtual ~LinkWidgetDrag() = default;

    virtual void MouseDragged(platform::PEvent const& event);
    // Ends the drag; answers whether the release fell inside the widget.
    virtual bool MouseUp(platform::PEvent const& event);

    WidgetKind Kind() const { return kind_; }
    // What a release on the info widget sends, with the link's record (the dispatcher sets it).
    using Action = std::function<void(LinkInfo& info)>;
    void SetAction(Action action) { action_ = std::move(action); }

    // The map services' drag for the widget; one that follows nothing without a maker (or a map).
    static std::unique_ptr<LinkWidgetDrag> Make(WidgetKind kind, LinkInfo* info, PlxMap* map,
                                                platform::UndoManager* undo);

protected:
    WidgetKind kind_;
    LinkInfo* info_;               // not owned
    PlxMap* map_;                  // not owned
    platform::UndoManager* undo_;  // not owned
    Action action_;
};

}  // namespace plx
