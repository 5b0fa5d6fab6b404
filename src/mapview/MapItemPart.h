#pragma once

// A part of a note's item view that a press hit, known by its code: the body, the title bar, a
// resize handle, one of the widgets. A part lives for one gesture: the item view makes it on the
// press (through `For`), hands it every drag and the release, and drops it afterwards. The base
// class ignores every event; it gives its subclasses the selection on a press, the context menu
// and the way to the note's record, the item view, its controller and the map view.
//
// The classes of the codes are made by a factory that the interface installs at start-up; until
// one is installed, every code gets a plain part.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include <QPointer>

#include "graphics/SPoint.h"
#include "mapview/MapItemGeometry.h"
#include "mapview/MapItemView.h"

class QMenu;

namespace plx {

namespace platform {
class PEvent;
class UndoManager;
}  // namespace platform

class Node;
class LayoutInfo;
class MapItemController;
class MapItemGeometry;
class PlxMap;
class PlxMapGuides;

class MapItemPart {
public:
    // A part for the code with no item view; every accessor answers empty.
    explicit MapItemPart(ItemPartCode code) : code_(code) {}
    MapItemPart(ItemPartCode code, MapItemView* item) : code_(code), view_(item) {}
    virtual ~MapItemPart() = default;
    MapItemPart(MapItemPart const&) = delete;
    MapItemPart& operator=(MapItemPart const&) = delete;

    ItemPartCode PartCode() const { return code_; }
    void SetPartCode(ItemPartCode code) { code_ = code; }
    // Marks the record as tracking this part, or as tracking none.
    void SetTracking(LayoutInfo& info, bool tracking = true) const;

    // The click cycle the item view hands on. A part that declines the press answers false.
    virtual bool MouseDown(platform::PEvent const& /*event*/) { return false; }
    virtual void MouseDragged(platform::PEvent const& /*event*/) {}
    virtual void MouseUp(platform::PEvent const& /*event*/) {}
    // What the view's drawing policy calls back, by the kind of view the note is shown in.
    virtual void MouseDraggedMap(platform::PEvent const& /*event*/) {}
    virtual void MouseDraggedOutline(platform::PEvent const& /*event*/) {}
    virtual void MouseDraggedTimeline(platform::PEvent const& /*event*/) {}
    virtual void MouseUpMap(platform::PEvent const& /*event*/) {}
    virtual void MouseUpOutline(platform::PEvent const& /*event*/) {}
    // The part of a note promoted out of its container takes over the gesture.
    virtual void DidPromote() {}

    // Selects the note on a press: a selected note stays as it is unless Command is held (so a
    // group can be dragged); otherwise one "Select" step and the controller's selection by the
    // event's Shift and Command.
    void Select(platform::PEvent const& event);
    // The context menu: an unselected note is selected first. A part with a menu of its own
    // answers it; none (the base) leaves the item view's own menu.
    virtual QMenu* MenuForEvent(platform::PEvent const& event);

    // --- The way to what the part works on; all empty once the item view has gone. ---
    MapItemView* View() const { return view_.data(); }
    void SetView(MapItemView* item) { view_ = item; }
    LayoutInfo* Info() const;
    MapItemGeometry* Geometry() const;
    MapItemController* Controller() const;
    PlxMap* MapView() const;
    platform::UndoManager* UndoManager() const;
    PlxMapGuides* MapGuides() const;
    // The item view's margin; 0 without an item view.
    double Margin() const;
    // The names of the timeline's date attributes; empty without a map view.
    std::string TimelineStartAttribute() const;
    std::string TimelineEndAttribute() const;
    // The opening of a drag that edits the note (a handle's): the note of the part's valid
    // record in an item view, once the gesture's undo step is filed; `fileUndo` files it at the
    // first drag, when `filed` is still false, and `filed` is set. Null for none.
    Node* NoteEditedByDrag(bool& filed, std::function<void(Node* note)> const& fileUndo);

    // --- Fields of the gesture. ---
    bool Animating() const { return animating_; }
    void SetAnimating(bool animating) { animating_ = animating; }
    SPoint Offset() const { return offset_; }
    void SetOffset(SPoint const& offset) { offset_ = offset; }
    // The record of the interior child a press on a container hit; not owned.
    LayoutInfo* ActiveChild() const { return activeChild_; }
    void SetActiveChild(LayoutInfo* child) { activeChild_ = child; }

    // Makes the part object for a code hit on an item view.
    using Factory =
        std::function<std::unique_ptr<MapItemPart>(ItemPartCode code, MapItemView* item)>;
    // The factory of the item's map (MapServices::parts); without one, a plain part, which
    // declines every click.
    static std::unique_ptr<MapItemPart> For(ItemPartCode code, MapItemView* item);

private:
    bool animating_ = false;
    ItemPartCode code_;
    QPointer<MapItemView> view_;  // the item view owns the part for the gesture
    LayoutInfo* activeChild_ = nullptr;
    SPoint offset_;
};

}  // namespace plx
