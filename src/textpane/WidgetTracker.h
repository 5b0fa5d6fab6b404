#pragma once

// One press on a widget of a selected link, followed until the release: the delete and info
// buttons, the label's frame and the two ends' pad choosers. The map's link-widget dispatcher
// makes one per press (through LinkWidgetDrag's maker) and hands it the map's grabbed drag
// events and the release; the tracker updates the widget's pressed and highlighted look and
// does its widget's work (LinkWidgetTrackers.h).
//
// Each event's place is read in the map view's coordinates and tested against the tracked
// widget's own area. The tracker works on the dispatcher's clone of the link's record; the map's
// link animator takes the widget states and the label's place from it (UpdateLinkHighlight).
//
// Main thread only.

#include <functional>
#include <memory>

#include "graphics/SPoint.h"
#include "mapinteraction/LinkWidgetDrag.h"

namespace plx {

class Hypertext;
class Link;
struct MapServices;

class WidgetTracker : public LinkWidgetDrag {
public:
    WidgetTracker(WidgetKind kind, LinkInfo* info, PlxMap* map, platform::UndoManager* undo);

    // The tracker for the widget, prepared for the first event.
    static std::unique_ptr<WidgetTracker> For(WidgetKind kind, LinkInfo* info, PlxMap* map,
                                              platform::UndoManager* undo);
    // Makes the map's link widgets tracked by these.
    static void Provide(MapServices& services);

    void MouseDragged(platform::PEvent const& event) final;
    bool MouseUp(platform::PEvent const& event) final;

    // Whether the pointer was on the widget at the last event.
    bool IsInside() const { return isInside_; }
    bool KeepOn() const { return keepOn_; }
    SPoint MouseLoc() const { return mouseLoc_; }

protected:
    // Before the first event.
    virtual void Prepare() {}
    virtual void LeftMouseDragged() {}
    virtual void LeftMouseUp() {}
    virtual bool IsHit() const;

    LinkWidget* Widget() const;
    // The map takes the record's widget states and label place, and redraws.
    void RedrawLink();
    Hypertext* Document() const;
    // The record's link, found again (the model lock held); null once it has gone.
    Link* FindLink() const;
    // A change made without undo is still a change of the link and of the document.
    void RecordLinkChange() const;

    bool keepOn_ = false;
    bool isInside_ = false;
    SPoint mouseLoc_;

private:
    void Step(platform::PEvent const& event);
};

}  // namespace plx
