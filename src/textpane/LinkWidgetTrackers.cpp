/*
 * Turns a press, drag and release on a widget of a selected link into a change of that link.
 * Prepare marks the widget pressed, dragging updates its flags or the link's record, and release
 * carries out the action and resets the flags. The handlers read isInside_ and mouseLoc_ without
 * setting them here, so both must be current before each call. Widget() and info_ may be null and
 * are checked before use.
 */
#include "textpane/LinkWidgetTrackers.h"

#include <cmath>

#include "drawing/links/LinkInfo.h"
#include "editing/DeleteLinkAction.h"
#include "editing/UndoableLAction.h"
#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "platform/core/Localized.h"

namespace plx {

// --- DeleteWidgetTracker ---

void DeleteWidgetTracker::Prepare() {
    if (LinkWidget* widget = Widget()) {
        widget->active = true;
        widget->hot = false;
    }
    RedrawLink();
}

void DeleteWidgetTracker::LeftMouseDragged() {
    LinkWidget* widget = Widget();
    // Redraws only when the pointer crosses the button's edge, not on each move within or outside
    // it.
    if (!widget || isInside_ == widget->active) return;
    widget->active = isInside_;
    widget->hot = false;
    RedrawLink();
}

void DeleteWidgetTracker::LeftMouseUp() {
    LinkWidget* widget = Widget();
    if (isInside_) {
        if (widget) widget->active = true;
        RedrawLink();
        Link* link = nullptr;
        if (Hypertext* document = Document()) {
            // The lock covers just the lookup: hold ends with this block, before the undoable
            // action runs. Without a document or a found link, nothing is deleted.
            ModelHold hold(document->Lock());
            link = FindLink();
        }
        if (link) {
            UndoableLAction::UndoFor(std::make_unique<DeleteLinkAction>(link), undo_,
                                     platform::Localized("Delete link"));
        }
    }
    if (widget) widget->active = widget->hot = false;
    // After a delete the dispatcher redraws the whole map.
    if (!isInside_) RedrawLink();
}

// --- InfoWidgetTracker ---

void InfoWidgetTracker::Prepare() {
    if (LinkWidget* widget = Widget()) {
        widget->active = true;
        widget->hot = false;
    }
    RedrawLink();
}

void InfoWidgetTracker::LeftMouseDragged() {
    LinkWidget* widget = Widget();
    if (!widget || isInside_ == widget->active) return;
    // Unlike the delete button, this one turns hot as well when the pointer comes back inside.
    widget->active = widget->hot = isInside_;
    RedrawLink();
}

void InfoWidgetTracker::LeftMouseUp() {
    LinkWidget* widget = Widget();
    if (isInside_) {
        if (widget) widget->active = true;
        RedrawLink();
        if (action_ && info_) action_(*info_);
    }
    if (widget) widget->active = widget->hot = false;
    RedrawLink();
}

// --- LinkLabelTracker ---

void LinkLabelTracker::Prepare() {
    if (LinkWidget* widget = Widget()) {
        widget->active = true;
        widget->hot = false;
    }
    // Each press must take hold anew, or the first drag would be measured from the previous drag's
    // pos_.
    first_ = true;
    if (info_) startOffset_ = info_->LabelOffset();
    RedrawLink();
}

void LinkLabelTracker::LeftMouseDragged() {
    if (!info_) return;
    if (first_) {
        // The first step only takes hold of the label.
        if (LinkWidget* widget = Widget()) widget->active = widget->hot = true;
        pos_ = mouseLoc_;
        RedrawLink();
        first_ = false;
        return;
    }
    // Adds the movement since the last accepted position. With offset (60, 0) and pos_ (200, 100),
    // a pointer at (230, 100) gives (90, 0), which is kept; (250, 100) then gives (110, 0), which
    // is refused and leaves pos_ at (230, 100), so returning to (235, 100) gives (95, 0).
    SPoint const candidate = info_->LabelOffset() + (mouseLoc_ - pos_);
    // Beyond the circle the label waits at its last place; coming back resumes from there.
    if (std::hypot(candidate.x, candidate.y) > kRadius) return;
    info_->LabelOffset(candidate);
    pos_ = mouseLoc_;
    RedrawLink();
}

void LinkLabelTracker::LeftMouseUp() {
    if (LinkWidget* widget = Widget()) widget->active = widget->hot = false;
    if (info_) info_->ClearCurrentWidget();
    RedrawLink();
}

// --- LinkSourceTracker, LinkDestinationTracker ---

long long LinkSourceTracker::PadAt(LinkWidget const& widget, SPoint const& point) {
    if (widget.leftIcon.HitBy(point)) return 8;
    if (widget.bottomIcon.HitBy(point)) return 6;
    if (widget.rightIcon.HitBy(point)) return 4;
    if (widget.topIcon.HitBy(point)) return 2;
    return 0;
}

long long LinkSourceTracker::Pad() const { return info_ ? info_->SourcePad() : 0; }

void LinkSourceTracker::SetPad(long long pad) {
    if (info_) info_->SourcePad(pad);
}

long long LinkDestinationTracker::Pad() const { return info_ ? info_->DestPad() : 0; }

void LinkDestinationTracker::SetPad(long long pad) {
    if (info_) info_->DestPad(pad);
}

void LinkSourceTracker::Prepare() {
    if (LinkWidget* widget = Widget()) widget->active = widget->hot = true;
    if (info_) info_->Dragging(true);
    // Read before a drag overwrites the pad, for the comparison on release. Pad() and SetPad() are
    // virtual, so these handlers serve the destination end too.
    startPad_ = Pad();
    RedrawLink();
}

void LinkSourceTracker::LeftMouseDragged() {
    LinkWidget const* widget = Widget();
    newPad_ = widget ? PadAt(*widget, mouseLoc_) : 0;
    // The pad is written at every move, so the link shows the result while dragging; off every
    // target it becomes 0.
    SetPad(newPad_);
    RedrawLink();
}

void LinkSourceTracker::LeftMouseUp() {
    LinkWidget* widget = Widget();
    // Worked out again because the release point may differ from the last drag, or no drag may
    // have come.
    newPad_ = widget ? PadAt(*widget, mouseLoc_) : 0;
    SetPad(newPad_);
    if (widget) widget->active = widget->hot = false;
    if (info_) {
        info_->Dragging(false);
        info_->ClearCurrentWidget();
    }
    // Compares only start and end: from 8 over 2 and back to 8 records nothing.
    if (newPad_ != startPad_) RecordLinkChange();
    RedrawLink();
}

}  // namespace plx
