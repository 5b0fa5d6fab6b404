#pragma once

// The host view as layout records and policies see it: its scale and margins, the container it
// shows, its geometry, and where item views go. The map view implements it; tests hand in fakes.
// Records and policies point to their host without owning it.
//
// Main thread only. The operations with bodies are optional; their defaults are neutral.

#include <optional>
#include <vector>

#include "model/NodeVector.h"

#include "graphics/SPoint.h"
#include "graphics/SRect.h"
#include "platform/qt/PView.h"

namespace plx {

class IItemView;
class LayoutInfo;
class Node;
class VaskelTab;

class PlxMapView {
public:
    virtual ~PlxMapView() = default;

    // Points per map unit (32 at the standard scale).
    virtual double MapScale() const = 0;
    // The room an item view keeps around its note's body, in points.
    virtual double Margin() const = 0;
    // The shown container.
    virtual Node* Parent() const = 0;
    // The visible part of the host view, in its coordinates.
    virtual SRect PortRect() const = 0;
    // The union of the frames of the laid-out items.
    virtual SRect BoundingBox() const = 0;
    // Resizes the host view around frame (whole units) and shifts its content by offset.
    virtual void SetFrameWithOffset(SRect const& frame, SPoint const& offset) = 0;
    // Where the map's origin lies in the view, as the last SetFrameWithOffset gave it.
    virtual SPoint Offset() const { return SPoint(0, 0); }

    // Whether the note was open when its view was last shown (the outline opens it again).
    virtual bool IsExpanded(Node const* /*note*/) const { return false; }

    // The record of the adornment in front of the others; none when there is none.
    virtual LayoutInfo* TopAdornment() { return nullptr; }
    // The bounds of the host's platform view; none while it has none (headless).
    virtual std::optional<SRect> ViewBounds() const { return std::nullopt; }
    // Adds the item view to the host's platform view again, in front of its siblings...
    virtual void AddItemView(IItemView& /*view*/) {}
    // ...or right above or below a sibling.
    virtual void AddItemView(IItemView& /*view*/, platform::Order /*order*/,
                             IItemView& /*sibling*/) {}

    // ---- Links ----
    // Whether the view shows links at all.
    virtual bool HasLinks() const { return false; }
    virtual bool IsTimeline() const { return false; }
    // In reading mode links show no delete or info buttons.
    virtual bool IsReading() const { return false; }
    // The document's link label size, in points at the standard scale.
    virtual double LinkLabelSize() const { return 0; }
    // The notes selected in the document.
    virtual NodeVector SelectedNotes() const { return {}; }
    // Selects these notes in place of the selection (Select All of a view type); nothing here.
    virtual void SetSelection(NodeVector const& /*notes*/) {}
    // Whether the view's window takes the keyboard.
    virtual bool IsKeyWindow() const { return false; }
    // Opens the editor of the shown container's background, for the tab; views without one
    // ignore it.
    virtual void EditBackground(VaskelTab* /*tab*/) {}
    // Brings the note's text window to the front as the key window; false when none could be
    // opened (views that open none).
    virtual bool OpenTextWindow(Node* /*note*/) { return false; }
    virtual void SetNeedsDisplay() {}
    // Only the rectangle (view coordinates) needs drawing again; a host that cannot tell parts
    // apart draws the whole view.
    virtual void SetNeedsDisplayIn(SRect const& /*rect*/) { SetNeedsDisplay(); }
    // While the view draws, whether the rectangle (view coordinates) meets what is being drawn
    // (always, for a host that cannot tell).
    virtual bool NeedsToDraw(SRect const& /*rect*/) const { return true; }
    // The host's platform view, where tracking areas and cursor rectangles are kept; none
    // while it has none (headless).
    virtual platform::PView* HostView() { return nullptr; }
    // Asks the host to build its tracking areas again.
    virtual void UpdateTrackingAreas() {}
    // The links' widgets moved: the host builds its tracking areas again before it next needs
    // them (at once, unless it says otherwise).
    virtual void TrackingAreasChanged() { UpdateTrackingAreas(); }
    // The links' widgets moved while the host was taking its cursor rectangles, which have them
    // where they are now: only the tracking areas are behind.
    virtual void TrackingAreasMoved() { TrackingAreasChanged(); }
    // The notes below the shown container whose frames, as the last layout pass left them,
    // overlap the rectangle, found through the host's spatial index; none when it keeps none.
    virtual std::optional<std::vector<Node const*>> NotesNear(SRect const& /*rect*/) {
        return std::nullopt;
    }
    // The view's document has closed (or the view has gone).
    virtual bool DocumentHasBeenClosed() const { return false; }
};

}  // namespace plx
