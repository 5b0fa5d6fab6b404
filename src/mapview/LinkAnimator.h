#pragma once

// The map view's part that handles links: it owns the link records of the shown container,
// draws them, works out the selection's neighbourhood, marches the dashes of the neighbourhood's
// links, finds the link or link widget under the mouse, and gives the view the tracking areas and
// cursor rectangles of the widgets.
//
// A frame costs what is visible. A drawing pass finds the notes near the visible rectangle
// through the host's spatial index of the records' frames (NotesNear), and draws the records of
// their links, in the records' own order: a link between two notes shows while the rectangle
// holds the centre of one of them, a stub lies near its note. Records are routed when they are
// first drawn or hit after they were gathered or their notes may have moved (a layout pass, a
// reset, another scale or label size), never again while nothing changed; a drawn record whose
// note moved without a pass is routed again as it is drawn. Hit tests route what has not been
// routed, once. Tracking areas and cursor rectangles are given for the widgets of the records a
// pass draws for the visible rectangle grown by half its size on every side (the pointer reaches
// no others), so a drag step costs what is visible; a pass that shows a rectangle beyond them
// asks for them again. Without an index (a host that keeps none) or a visible rectangle every
// record is looked at. The neighbourhood is worked out again when the selection changes,
// the records are gathered again or the layout map is reset. After another container or a change
// that may have touched links (LinksChanged) the records are gathered when they are next drawn,
// hit or asked for, so that passes in between gather nothing; UpdateLinks gathers at once.
//
// The host view is borrowed (the view owns its animator): the animator asks it each time for
// what it needs, through its PlxMapView answers and its layout records (LayoutHolder). The map
// view makes it as one of its helpers; tests give it a fake host instead.
//
// Threads: main thread only; the animation steps run on the main run loop every 0.05 s (on
// platform::Timer, so tests move a test clock), and only while something animates: between Start
// and Stop, with a neighbourhood link to march (or records to gather again). With nothing to
// animate the timer is not armed; a drawing pass or Start arms it again when there is. Every pass
// that reads links holds the document's model lock and finds each record's link again by its
// serial first: a link deleted on a worker before the change notice arrives is never read, and the
// records are gathered again.
//
// Life: open from construction until WillClose; afterwards drawing, hit tests, tracking areas
// and neighbourhoods do nothing and Closing() is true.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "drawing/links/MapLinks.h"
#include "graphics/SPoint.h"
#include "graphics/SRect.h"
#include "mapview/ILinkAnimator.h"
#include "mapview/Neighborhood.h"
#include "model/NodeVector.h"
#include "platform/core/Timer.h"

namespace plx {

class DC;
class Hypertext;
class LayoutHolder;
class Link;
class LinkInfo;
class MapLayout;
class PlxMapView;

namespace platform {
class PView;
}

class LinkAnimator : public ILinkAnimator {
public:
    // A step every 0.05 s; none while the last drawing took longer than 1/30 s or there are more
    // records than this.
    static constexpr double kStepSeconds = 0.05;
    static constexpr double kSlowestDrawing = 0.03333333333333333;
    static constexpr std::size_t kMostRecords = 250;
    // How far a step moves the dashes, in points.
    static constexpr int kStepPoints = 3;

    // The map view's own: it is the host and the holder of the layout records.
    explicit LinkAnimator(PlxMap& map);
    // Any host, for tests.
    LinkAnimator(PlxMapView& view, LayoutHolder& holder);
    LinkAnimator(LinkAnimator const&) = delete;
    LinkAnimator& operator=(LinkAnimator const&) = delete;
    ~LinkAnimator() override;

    // The view the animator draws for and asks.
    PlxMapView& Host() const { return view_; }

    // ---- Life ----
    void WillClose() override;
    virtual bool Closing() const { return !mapLinks_; }
    // Links may animate from now on: the step is armed when something animates.
    virtual void Start();
    // No step until the next Start.
    virtual void Stop();
    // Whether a step is due (the timer armed).
    bool StepArmed() const { return timer_.IsArmed(); }
    void Start(PlxMap& /*map*/) override { Start(); }
    void Stop(PlxMap& /*map*/) override { Stop(); }

    // ---- Records ----
    // Gathers the records of the shown container again, now.
    void UpdateLinks() override;
    // The records go; those of the shown container are gathered when next drawn, hit or asked
    // for (a pass that changes no link gathers nothing).
    void LinksChanged() override;
    // The records stay; they are routed again as they are next drawn or hit.
    void NotesChanged() override { ForgetLayout(); }
    void ScaleHasChanged() override;
    // The view is about to show another container.
    void WillSetParent() override;
    // The records no longer match the document (links are about to be deleted): the next step
    // gathers them again.
    void SetNeedsLayout() override;
    bool NeedsLayout() const { return needsLayout_; }
    // The notes' frames may have moved (a layout pass) or their records been made again (a
    // reset): the records are routed again before they are next drawn or hit.
    void LayoutHasChanged() override;

    // ---- Drawing and animation ----
    void Draw(DC* dc) override;
    // The visible rectangle moved since the last drawing, and the view kept the pixels both
    // show (a scroll copies them): the links drawn for the last one whose notes' centres have
    // both left it are drawn again where they lay within the kept pixels. (Those that show now
    // and did not are drawn again there by the next drawing.)
    void PortMoved() override;
    // Seconds the last drawing pass took.
    double LinkDrawingTime() const override { return linkDrawingTime_; }
    void LinkDrawingTime(double seconds) { linkDrawingTime_ = seconds; }
    // One step of the dashes (the timer's work).
    virtual void Animate();
    virtual void AnimateLink(LinkInfo* record);
    // Gathers again and redraws, when the records are stale.
    virtual void Reset();
    virtual void UpdateNeighborhoods();
    virtual void ClearNeighborhood(NodeVector const& selected);
    // Routes every record not routed since it was gathered or its notes may have moved.
    void LayOutIfNeeded();
    // The records that may show in the rectangle, in the list's order: those of the links of the
    // notes the host's index finds near it, or all without an index.
    std::vector<LinkInfo*> RecordsNear(SRect const& rect);

    // ---- Hit tests and highlights ----
    // The record under the point (the last that matches), with its current widget set; null
    // when none, and while closing.
    LinkInfo* LinkAt(SPoint const& p) override;
    // The last record of the link, or null.
    virtual LinkInfo* LinkInfoFor(Link const* link) const;
    virtual LinkInfo* HighlightedDeleteWidget() const;
    virtual LinkInfo* HighlightedInfoWidget() const;
    void HighlightLinkAt(SPoint const& p) override;
    void RemoveHighlights() override;
    // A tracker changed a clone of a record: the held record takes its widgets and label
    // offset, and the link stores the offset (at the standard scale). A moved label is a change
    // of the link and of the document, so it is saved; it is not undoable.
    void UpdateLinkHighlight(LinkInfo const& clone) override;
    virtual bool IsReader() const { return false; }

    // ---- Tracking areas and cursors ----
    void UpdateTrackingAreas(platform::PView& view) override;
    void AddCursorRectsFor(platform::PView& view) override;

    MapLinks const* Records() const {
        GatherIfOwed();
        return mapLinks_.get();
    }
    Neighborhood const* CurrentNeighborhood() const { return neighborhood_.get(); }

private:
    // The records whose widgets the pointer can reach, routed: those drawn for the visible
    // rectangle and the margin around it, or all without a visible rectangle. Remembers what they
    // cover in areasCover_.
    std::vector<LinkInfo*> ReachableRecords();
    // The rectangles of the widgets of the records the mouse can enter.
    template <typename Visit>
    static void ForEachWidgetRect(std::vector<LinkInfo*> const& records, Visit const& visit);
    Hypertext* Document() const;
    // Every record is routed again before it is next drawn or hit.
    void ForgetLayout();
    // Each note's records, by position in the list.
    void IndexRecords() const;
    // The records, gathered first when LinksChanged left them owed.
    void GatherIfOwed() const;
    // Routes the record when it has not been since ForgetLayout, or its notes moved since; a
    // record routed again for frames that changed within the same layout is drawn again where
    // it lay and where it lies.
    void Route(MapLayout& layout, std::size_t i);
    // Of the records, the links that show from one port and not from the other: the view is
    // asked to draw again where they paint within the pixels both ports show (all of it when the
    // policy cannot tell where a record paints).
    void RepaintLinksShownOnlyFrom(MapLayout const& layout, std::vector<LinkInfo*> const& records,
                                   SRect const& shown, SRect const& hidden);
    // The routing owed for another scale or label size.
    void FollowScaleAndLabelSize();
    // The neighbourhood again when the selection changed, the records were gathered again or
    // the layout map was reset since it was worked out.
    void FollowSelection();
    // Arms the step when links may animate, something animates and none is armed.
    void ArmIfAnimating();
    bool SomethingAnimates() const;
    void ArmStep();

    PlxMapView& view_;
    LayoutHolder& holder_;
    platform::Timer timer_;
    std::unique_ptr<MapLinks> mapLinks_;
    std::unique_ptr<Neighborhood> neighborhood_;
    // What the neighbourhood was worked out for.
    NodeVector neighborhoodSelection_;
    std::uint64_t neighborhoodResets_ = 0;
    // Every record routed for the notes' frames, scale and label size as they are.
    bool laidOut_ = false;
    // Per record, the routing it was last routed in; routing_ is the current one.
    mutable std::vector<std::uint64_t> routedIn_;
    std::uint64_t routing_ = 1;
    double routedScale_ = 0;
    double routedLabelSize_ = 0;
    // Each end note of each record with the record's position, sorted by note.
    mutable std::vector<std::pair<Node const*, std::uint32_t>> ends_;
    // The records are to be gathered before their next use.
    mutable bool gatherOwed_ = false;
    // The widgets' areas changed since the view last took them.
    bool trackingStale_ = false;
    // The rectangle the widgets' areas were last given for; empty when they were given for all.
    SRect areasCover_;
    // The visible rectangle the widgets' cursor rectangles were last given for; empty when none
    // were.
    SRect cursorsCover_;
    // Drawing told the view that the areas, or the cursor rectangles, cover another part of the
    // map, and the view has not asked for them since.
    bool areasOwed_ = false;
    bool cursorsOwed_ = false;
    bool running_ = false;
    bool needsToAnimate_ = false;
    bool needsLayout_ = false;
    double linkDrawingTime_ = 0;
    // The visible rectangle of the last drawing, and the records it looked at (those near it):
    // what the pixels a scroll keeps show.
    SRect drawnPort_;
    mutable std::vector<LinkInfo*> drawn_;
};

}  // namespace plx
