#pragma once

// The part that takes a press on a note's body or title bar, in every view that shows item views.
// One press decides, in this order, whether it fell on the title, the subtitle, an outline column
// cell, an interior child of a container or the plain body: it selects the note, edits the title
// (at once on a double click, or once the mouse has been held still on it for a second), opens
// the note's own map on a double click on the body, and gathers the notes a following drag moves.
//
// `ShiftClickHelper` confines a Shift-drag to the axis of its first step.
//
// Main thread only.

#include <optional>
#include <vector>

#include "graphics/SPoint.h"
#include "drawing/layout/LayoutInfo.h"
#include "mapview/MapItemPart.h"
#include "model/NodeVector.h"
#include "platform/core/Timer.h"
#include "platform/qt/PEvent.h"

namespace plx {

class LayoutInfo;
class Node;

class ShiftClickHelper {
public:
    void MouseDown(platform::PEvent const& event);
    // Decides the axis on the first drag event after the press, and only then.
    void MouseDragged(platform::PEvent const& event);
    // The event's window location, held to the decided axis.
    SPoint EffectiveLocation(platform::PEvent const& event);

    bool OnlyHorizontal() const { return onlyHorizontal_; }
    bool OnlyVertical() const { return onlyVertical_; }
    bool Initialized() const { return initialized_; }
    SPoint ClickLocation() const { return clickLocation_; }

private:
    bool onlyHorizontal_ = false;
    bool onlyVertical_ = false;
    bool initialized_ = false;
    SPoint clickLocation_;
};

class MapItemPartBody : public MapItemPart {
public:
    // How long the mouse is held still on the title before editing starts.
    static constexpr double kEditDelaySeconds = 1.0;

    explicit MapItemPartBody(MapItemView* item);

    bool MouseDown(platform::PEvent const& event) override;
    void MouseDragged(platform::PEvent const& event) override;
    void MouseUp(platform::PEvent const& event) override;
    void DidPromote() override;

    // The areas a press is tried on, in order; each answers whether it took the press. Points are
    // in the item view's coordinates.
    bool MouseDownOnTitle(SPoint const& point, platform::PEvent const& event);
    bool MouseDownOnSubtitle(SPoint const& point, platform::PEvent const& event);
    bool MouseDownOnColumn(SPoint const& point, platform::PEvent const& event);
    bool MouseDownOnChild(SPoint const& point);
    // A press on the title that does not edit goes on to the body as a single press, whatever
    // its count, so a Command-double-click on a title opens nothing.
    enum class Count { kAsEvent, kSingle };
    bool MouseDownOnBody(SPoint const& point, platform::PEvent const& event,
                         Count count = Count::kAsEvent);
    // The selected notes that are not locked, with what rides along on them.
    void FindOtherDraggedNotes();
    void ZoomIn();
    // The title timer's action: edits the title of the note that was pressed, if the view still
    // shows it.
    void ActivateEditor();
    // Stops a pending title timer.
    void StopTimer();

    // --- On the map. A drag on the title bar moves the pressed note with the other dragged
    // notes, highlighting the ordinary note under the pointer as a drop target; one "Move" step
    // covers the gesture. A drag on the body below the title bar pans the note's interior. The
    // release drops the notes into the highlighted note or leaves them where the guides put them.
    void MouseDraggedMap(platform::PEvent const& event) override;
    void MouseUpMap(platform::PEvent const& event) override;
    // --- In the outline and the chart a drag moves the pressed row with the pointer and marks
    // where the selected notes would go (before, after or into the row under the pointer); the
    // release moves them there as the gesture's one "Move" step. In the timeline a drag moves the
    // pressed note's bar along the time axis and across the bands, as one "Timeline change". ---
    void MouseDraggedOutline(platform::PEvent const& event) override;
    void MouseUpOutline(platform::PEvent const& event) override;
    void MouseDraggedTimeline(platform::PEvent const& event) override;
    // Where a drop at `point` (the coordinates of the view showing the rows) onto the record
    // goes: kNothing, kDropBefore (the upper half), kDropAfter (the lower half, the centre line
    // included) or kDropInto (more than 32 points right of a container row's title start).
    static PlxPartCode PartFor(SPoint const& point, LayoutInfo* target);
    static constexpr double kIntoIndent = 32.0;

    // --- Promotion: the first drag step after a press on an interior child moves the child out
    // of its container onto the map, the pointer at its centre, as the gesture's one "Move"
    // step; the child's own part then takes the rest of the gesture. ---
    void PromoteChild(LayoutInfo* child, SPoint const& mapPoint);
    // The move itself and the child's item view placed where the note now lies; answers that
    // view (null when there is none to hand the gesture to).
    MapItemView* PromoteChildNote(LayoutInfo* child, SPoint const& mapPoint);

    // True for a release without movement on the body: nothing more happens.
    bool MouseUpOnChild() const;
    // The final move: `viewPoint` (the pointer in the map view's points) less the grab offset,
    // through the guides.
    void SnapToGuides(SPoint const& viewPoint);
    // Moves the dragged notes into `target`, the pressed one under `viewPoint` (map view points,
    // shifted by the target's interior scroll); as its last children when `youngest`, else first.
    enum class AddYoungest { kNo, kYes };
    void DropOn(Node* target, SPoint const& viewPoint, AddYoungest youngest);
    // The notes with every note a sticky adornment among them carries, each once.
    NodeVector AddSticky(NodeVector const& notes) const;
    // Whether a move of the dragged notes into `target` would put a note into itself or into one
    // of its descendants.
    bool WouldNest(Node const* target) const;

    NodeVector const& AlsoDragging() const { return alsoDragging_; }
    bool HasPostedUndo() const { return hasPostedUndo_; }
    void SetHasPostedUndo(bool posted) { hasPostedUndo_ = posted; }
    LayoutInfo* HighlightedNode() const { return highlightedNode_; }
    void SetHighlightedNode(LayoutInfo* info) { highlightedNode_ = info; }
    bool TimerPending() const { return timer_.IsArmed(); }
    platform::PEvent const* CurrentEvent() const {
        return currentEvent_ ? &*currentEvent_ : nullptr;
    }
    ShiftClickHelper& Shift() { return shiftClickHelper_; }
    SPoint ClickPos() const { return clickPos_; }

private:
    void SetCurrentEvent(platform::PEvent const& event);
    void Pan(platform::PEvent const& event);
    void Move(platform::PEvent const& event);
    void ClearOldAdornments();
    void AddNotesThatOverlap(Node* note, std::vector<Node*>& found) const;

    NodeVector alsoDragging_;
    bool hasPostedUndo_ = false;
    LayoutInfo* highlightedNode_ = nullptr;  // a record of the map's layout, not owned
    platform::Timer timer_;
    // The note the title timer was started on.
    Node* timerNote_ = nullptr;
    // The press that started it: where the pointer was held.
    std::optional<platform::PEvent> timerPress_;
    std::optional<platform::PEvent> currentEvent_;
    ShiftClickHelper shiftClickHelper_;
    // The dragged row has been made a point smaller (once per gesture).
    bool rowShrunk_ = false;
    SPoint clickPos_;
    // A second press of the same gesture (the item view presses a declining part again) selects
    // nothing a second time.
    bool pressed_ = false;
};

}  // namespace plx
