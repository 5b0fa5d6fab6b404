#pragma once

// The rubber band with which the user selects notes by dragging across empty space in the host
// view. It keeps the band's two corners in the view's coordinates, draws the band while it is
// active, and on mouse-up hands the notes the band selects to its user.
//
// The band is normalised (left above right, top above bottom) before it is tested or drawn, so
// a band dragged up and to the left selects and shows the same as one dragged the other way.
//
// Main thread only.

#include <QPointer>

#include "graphics/SPoint.h"
#include "graphics/SRect.h"
#include "model/NodeVector.h"
#include "platform/core/FlagSet.h"
#include "platform/qt/PEvent.h"
#include "platform/qt/PView.h"

namespace plx {

class DC;

// What the band asks of its user, in the coordinates of the view's records.
class SelectionMarqueeUser {
public:
    virtual ~SelectionMarqueeUser() = default;
    // The notes shown on their own (not inside another note), not hidden, whose bodies overlap
    // the rectangle.
    virtual NodeVector NotesThatOverlap(SRect const& rect) = 0;
    // The adornments shown on their own whose bodies the rectangle holds wholly.
    virtual NodeVector AdornmentsInside(SRect const& rect) = 0;
    // The notes become the selection; with Shift they join it. Undoable as "Select" when that
    // changes it.
    virtual void SelectNotes(NodeVector const& notes, platform::ModifierFlags modifiers) = 0;
};

class SelectionMarquee {
public:
    // The view is held weakly.
    explicit SelectionMarquee(platform::PView* view = nullptr);

    void StartAt(SPoint const& point);
    // Starts at the event's point in the view.
    void StartAt(platform::PEvent const& event);
    // Only while active: the moving corner follows, and the band's old and new place are
    // repainted.
    void MouseDragged(platform::PEvent const& event);
    // Only while active: the band ends there, is erased and selects (see the source).
    void MouseUp(platform::PEvent const& event, SelectionMarqueeUser* user);
    // Only while active: the band, dashed in the guide colour.
    void Draw(DC* dc) const;

    // The band spanning the two corners, whichever way it was dragged.
    SRect Band() const;
    SPoint Start() const { return start_; }
    SPoint End() const { return end_; }
    void SetStart(SPoint const& point) { start_ = point; }
    void SetEnd(SPoint const& point) { end_ = point; }
    bool Active() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    platform::PView* View() const { return view_; }
    void SetView(platform::PView* view) { view_ = view; }

private:
    SPoint InView(platform::PEvent const& event) const;
    // What the band covered before (`was`) and covers now, with its stroke.
    void RepaintBand(SRect const& was) const;

    QPointer<platform::PView> view_;
    SPoint start_;
    SPoint end_;
    bool active_ = false;
};

}  // namespace plx
