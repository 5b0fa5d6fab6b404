#pragma once

// STAND-IN: replaced by the link widget trackers
// One click on a widget of a selected link, followed as a state machine: the press made it, the
// map hands it each drag step and the release, and the release ends it. It works on a clone of the
// link's record. Released inside the widget, the delete widget deletes the link as one "Delete
// Link" step and the info widget sends its action; the other widgets write down what they were
// told and change nothing. Drags come from one maker, which tests replace.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    // The record is the tracker's clone and outlives the drag; the map and the undo manager may
    // be null.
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
    std::vector<std::string> const& Calls() const { return calls_; }

    // The map services' drag for the widget, or the plain one (without a map too).
    static std::unique_ptr<LinkWidgetDrag> Make(WidgetKind kind, LinkInfo* info, PlxMap* map,
                                                platform::UndoManager* undo);

protected:
    // Whether the event lies in the widget's bounds, in the map's coordinates.
    bool Inside(platform::PEvent const& event) const;

    WidgetKind kind_;
    LinkInfo* info_;               // not owned
    PlxMap* map_;                  // not owned
    platform::UndoManager* undo_;  // not owned
    std::vector<std::string> calls_;
    Action action_;
};

}  // namespace plx
