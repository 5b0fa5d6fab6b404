#pragma once

// A small round well where a link can wait to be completed. While a link is dragged over it, it
// lights up; a drop on it, the link popover's Park button or (for the text pane's well) the text
// pane's selection puts a link record in it. Dragging out of a full well onto a note opens the
// link popover for a link from the parked source (and text span) to that note; a click on the
// well explains it and lets the user name the destination instead. It holds one parked link at a
// time, a later one taking its place.
//
// The parked record's source is found again by its note ID before the well draws it, explains it
// or drags it out: a note deleted meanwhile empties the well instead of leaving a dangling link.
//
// The map's well keeps to the bottom left of the map's visible area (StayInCornerOf), above the
// notes and clear of the scroll bars; the text pane's sits in the pane's top row.
//
// Main thread only.

#include <QPointer>

#include <cstdint>
#include <memory>

#include "editing/WebLinkCreator.h"
#include "mapview/IMapWindowParts.h"
#include "model/LinkRecord.h"
#include "platform/qt/PView.h"

namespace plx {

class Hypertext;
class PlxLinkTracker;
class PlxParkingSpaceHelp;

// Idle; a dragged link's end lies in the well; the mouse has just gone down in it.
enum class WellState { kIdle, kDropTarget, kPressed };

class PlxParkingSpaceView : public platform::PView, public IParkingSpace {
public:
    static constexpr int kSide = 24;
    // From the corner of the area it keeps to.
    static constexpr int kInset = 6;

    explicit PlxParkingSpaceView(QWidget* parent = nullptr);
    ~PlxParkingSpaceView() override;

    platform::Responder& AsResponder() override { return *this; }
    // The coordinator's tracking part drags links into it; held weakly, through its coordinator.
    void ForCoordinator(ILinkTracking* tracking) override;
    // Null once the coordinator has gone.
    ILinkTracking* Tracking() const;
    PlxMap* MapView() const;
    Hypertext* GetHypertext() const;

    // Points are the map's (null: the window's).
    void TrackLink(SPoint const& point, PlxMap* map) override;
    bool HitBy(SPoint const& point, PlxMap* map) const override;
    void ParkLinkAnchor(LinkAnchor const& anchor, SPoint const& point, PlxMap* map) override;
    // Takes the record (null empties the well); the well goes idle.
    void Hold(std::unique_ptr<LinkRecord> record);
    // Holds a copy of the record without its web address (none: nothing changes) and explains
    // the well.
    void Park(LinkRecord const* record) override;
    // Drops the parked record when its source note has gone from the map's document; a well not
    // yet bound to a map keeps it.
    void Validate();

    // The text pane's well explains itself in terms of the pane's selection.
    void BeTextParkingSpace();
    bool IsTextParkingSpace() const { return textParkingSpace_; }

    // The well as the link popover's creator: it makes the confirmed link as one "Create Link"
    // step of the map's undo manager, and parks what the popover parks. It expires with the well.
    WebLinkCreatorRef CreatorRef() const;
    void CreateWebLink(LinkRecord const* record);
    // The view the link popover points at.
    QWidget* NearbyView();

    bool IsHighlighted() const { return highlighted_; }
    WellState State() const { return state_; }
    // The parked link, or null.
    LinkRecord const* Parked() const { return parked_.get(); }
    // Null until the well has been explained once.
    PlxParkingSpaceHelp* Help() const { return help_.get(); }
    // Shows the help popover for what the well holds.
    void ShowPopup();

    // Keeps this view at the bottom-left corner of `area` (a widget whose parent is this view's
    // parent, or a descendant of it), following it as it resizes.
    void StayInCornerOf(QWidget* area);

    void MouseDown(platform::PEvent const& event) override;
    void MouseDragged(platform::PEvent const& event) override;
    void MouseUp(platform::PEvent const& event) override;

protected:
    void Draw(QPainter& painter, QRectF const& dirtyRect) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Creator;
    void SetHighlighted(bool highlighted);
    void SetState(WellState state);
    void PlaceInCorner();
    // Where the event is, in the well's own coordinates.
    QPointF LocalPoint(platform::PEvent const& event) const;
    void DrawInterior(QPainter& painter, QRectF const& inside) const;

    ILinkTracking* tracking_ = nullptr;  // not owned: its coordinator's
    std::weak_ptr<void> trackingLife_;
    std::unique_ptr<LinkRecord> parked_;
    // The parked source's note ID, to find it again.
    std::uint32_t parkedSourceId_ = 0;
    std::unique_ptr<PlxLinkTracker> linkTracker_;
    std::unique_ptr<PlxParkingSpaceHelp> help_;
    std::shared_ptr<Creator> creator_;
    WellState state_ = WellState::kIdle;
    bool highlighted_ = false;
    bool textParkingSpace_ = false;
    QPointer<QWidget> area_;  // a sibling or its descendant
};

}  // namespace plx
