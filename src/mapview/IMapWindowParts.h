#pragma once

// The pieces of a document window that the window's coordinator talks to and that come from
// folders above the map view (the text pane, the hint view) or with later windows: small
// interfaces, each reached weakly through the responder it is. Until a piece exists the
// coordinator has none, and every request to it does nothing.
//
// Main thread only.

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "graphics/SLine.h"
#include "graphics/SPoint.h"
#include "mapview/LinkAnchor.h"
#include "model/NodeVector.h"
#include "platform/qt/Responder.h"

namespace plx {

namespace platform {
class PEvent;
}

class DC;
class IOverlay;
class IRubberBand;
class IViewState;
class LinkRecord;
class Node;
class PlxMap;

// A weak reference to a window piece: reads as null once the piece has gone.
template <class Part>
class WeakPart {
public:
    WeakPart() = default;
    WeakPart(Part* part) : weak_(part, part ? &part->AsResponder() : nullptr) {}
    Part* Get() const { return weak_.Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    platform::Responder::Weak<Part> weak_;
};

// The window's tracking of a link dragged from a note, as the pieces the drag passes see it (the
// link widgets that start it, the overlay it is drawn in, the parking spaces that take it). The
// coordinator owns it: a piece that keeps it holds its Life() too.
class ILinkTracking {
public:
    virtual ~ILinkTracking() = default;
    // Expires when the tracking goes with its coordinator.
    virtual std::weak_ptr<void> Life() const = 0;
    // The note a new link starts from: the selected one.
    virtual Node* SourceNote() const = 0;
    // The map view links are drawn over; null once it has gone.
    virtual PlxMap* Linkable() const = 0;
    // The event in the map view's coordinates.
    virtual SPoint MapViewLocation(platform::PEvent const& event) const = 0;
    virtual void TrackLink(SLine const& line, LinkAnchor const& anchor) = 0;
    // The drag ended: the link is parked where the drag ended over a parking space.
    virtual void DontTrackLink() = 0;
    // Draws the band (map coordinates) into the overlay exactly over the map.
    virtual void DrawRubberBand(DC* dc, IOverlay& overlay) = 0;
    virtual IRubberBand* RubberBand() const = 0;
};

// The text pane's tab view.
class ITextTabs {
public:
    virtual ~ITextTabs() = default;
    virtual void UpdateFor(NodeVector const& /*notes*/) {}
    virtual void WillChangeSelection() {}
    virtual void UpdateText() {}
    virtual void WillClose() {}
    virtual void Clear() {}
    virtual void FlagsChanged(platform::PEvent const& /*event*/) {}
    virtual void HighlightText(std::string const& /*text*/) {}
    virtual void SplitViewDidResize() {}
    virtual bool RulerIsVisible() const { return false; }
    virtual void ToggleRuler() {}
    virtual bool IsReading() const { return false; }
    virtual void SwitchToTextPane() {}
    virtual void SelectTextTab(int /*index*/) {}
};

// The first-use hint view over an empty document.
class IHintView {
public:
    virtual ~IHintView() = default;
    virtual platform::Responder& AsResponder() = 0;
    virtual bool IsHidden() const = 0;
    virtual void SetHidden(bool hidden) = 0;
    virtual double Opacity() const = 0;
    // Moves the opacity in the current animation context; `done` runs when it has arrived.
    virtual void AnimateOpacity(double opacity, std::function<void()> done) = 0;
    virtual void SetViewType(int type) = 0;
    virtual void WillClose() {}
};

// The view behind the map.
class IBackdrop {
public:
    virtual ~IBackdrop() = default;
    virtual platform::Responder& AsResponder() = 0;
    virtual void Set(Node* container) = 0;
    virtual void SetHasFocus(bool focus) = 0;
    virtual void SetMessage(std::string const& message) = 0;
    virtual void SetDontDraw(bool dontDraw) = 0;
    virtual void Redraw() = 0;
    virtual void WillClose() {}
};

// The segmented control above the text pane that picks its tab; shown while its position (the
// constant that places it) is not negative.
class ITextPanePicker {
public:
    virtual ~ITextPanePicker() = default;
    virtual platform::Responder& AsResponder() = 0;
    virtual int SelectedSegment() const = 0;
    virtual void SetSelectedSegment(int index) = 0;
    virtual double Position() const = 0;
    // Moves the position in the current animation context.
    virtual void AnimatePosition(double position) = 0;
};

// The attribute browser that replaces the map view when a tab shows it.
class IAttributeBrowser {
public:
    virtual ~IAttributeBrowser() = default;
    // Its view, placed over the whole view pane, which becomes its Qt parent: the browser holds
    // it weakly (a QPointer), as the pane may delete it first.
    virtual QWidget* View() = 0;
    virtual platform::Responder& AsResponder() = 0;
    virtual void ForViewState(IViewState* state) = 0;
    virtual void DoChanges() = 0;
    virtual Node* NodeAt(SPoint const& point, PlxMap& map) = 0;
    virtual void WillClose() {}
};

// The line drawn while a link is dragged from a note (kept in map coordinates).
class IRubberBand {
public:
    virtual ~IRubberBand() = default;
    virtual void SetRange(TextRange range) = 0;
    virtual void SetAnchor(LinkAnchor const& anchor) = 0;
    virtual LinkAnchor Anchor() const = 0;
    virtual void TrackLinkFrom(Node* source, SLine const& line) = 0;
    virtual SLine Line() const = 0;
    // The note the tracked link starts from; null when the drag has none.
    virtual Node* LinkSource() const = 0;
    virtual void DontTrack() = 0;
    // Draws the band moved by `by`.
    virtual void Draw(DC* dc, SPoint const& by) = 0;
};

// A place a dragged link can be parked, to be completed later.
class IParkingSpace {
public:
    virtual ~IParkingSpace() = default;
    virtual platform::Responder& AsResponder() = 0;
    virtual void ForCoordinator(ILinkTracking* tracking) = 0;
    // The dragged link's end is at the point (map coordinates of `map`).
    virtual void TrackLink(SPoint const& point, PlxMap* map) = 0;
    virtual bool HitBy(SPoint const& point, PlxMap* map) const = 0;
    virtual void ParkLinkAnchor(LinkAnchor const& anchor, SPoint const& point, PlxMap* map) = 0;
    // Holds the link the popover parked (null: nothing).
    virtual void Park(LinkRecord const* /*record*/) {}
};

// The transparent view over the map where the rubber band is drawn.
class IOverlay {
public:
    virtual ~IOverlay() = default;
    virtual platform::Responder& AsResponder() = 0;
    virtual void SetTracking(ILinkTracking* tracking) = 0;
    virtual void Validate() = 0;
    virtual void SetNeedsDisplay() = 0;
    // The overlay's origin in the map view's coordinates.
    virtual SPoint OriginInMap(PlxMap const& map) const = 0;
};

}  // namespace plx
