#pragma once

// One link dragged out of a note (its link widget, a free-standing link widget, a parked link):
// it knows where the link starts, draws the rubber band while the pointer moves, finds the note
// under the pointer at the release and hands the prospective link to the map's command layer,
// whose link popover confirms it back here; the link is then made as one "Create Link" step.
// A tracker is a plain one unless its starter is given a maker for it.
//
// The undo entries hold the tracker weakly (WebLinkCreatorRef): once it is gone, a later redo
// selects nothing. An open link popover holds the released tracker until it is done.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editing/WebLinkCreator.h"
#include "graphics/SPoint.h"
#include "mapview/WebLinkPopover.h"

namespace plx {

namespace platform {
class PEvent;
class PView;
}  // namespace platform

class ILinkTracking;
class Node;
class PlxMap;

class PlxLinkTracker : public WebLinkCreator,
                       public WebLinkAnchored,
                       public std::enable_shared_from_this<PlxLinkTracker> {
public:
    PlxLinkTracker();
    PlxLinkTracker(PlxLinkTracker const&) = delete;
    PlxLinkTracker& operator=(PlxLinkTracker const&) = delete;
    ~PlxLinkTracker() override;

    // In the map view's coordinates.
    virtual void SetStartPos(SPoint const& point);
    virtual void SetSourceView(platform::PView* view);
    // The coordinator's selected note becomes the source note; null leaves the tracker without
    // a coordinator (no rubber band, no link).
    virtual void ForCoordinator(ILinkTracking* tracking);
    virtual void SetSourceNode(Node* note);
    // The source's text span, for a parked link; none (-1) otherwise.
    void SetSstart(int64_t start) { sstart_ = start; }
    void SetSlen(int64_t length) { slen_ = length; }
    // Draws the rubber band from the start to the pointer.
    virtual void MouseDragged(platform::PEvent const& event);
    // Ends the drag: offers a link to the note under the pointer, then removes the rubber band.
    virtual void CreateLink(platform::PEvent const& event);
    // Ends the drag without a link.
    virtual void DontCreateLink();
    // Hands the prospective link to the command layer; releasing over no note makes nothing.
    virtual void CreateLinkTo(Node* destination);
    // The note that can take a link under the event; null outside the map or over nothing.
    virtual Node* NodeAt(platform::PEvent const& event) const;
    // The event in the map view's coordinates; (0, 0) without a coordinator.
    SPoint EndPositionFor(platform::PEvent const& event) const;
    PlxMap* MapView() const;
    // The popover is to open near this view.
    platform::PView* NearbyView() const { return sourceView_; }
    QWidget* PopoverAnchor() override;

    // --- WebLinkCreator ---
    // Makes the confirmed link as one "Create Link" step on the map's undo manager.
    void CreateWebLink(LinkRecord const* record) override;
    void Select(Node* note) override;
    void UpdateText() override;

    // This tracker for the popover and the undo entries; it expires with the tracker. A
    // released tracker is shared, so a popover can keep it until the link is confirmed.
    WebLinkCreatorRef CreatorRef();

    SPoint StartPos() const { return startPos_; }
    platform::PView* SourceView() const { return sourceView_; }
    ILinkTracking* Coordinator() const { return coordinator_; }
    Node* SourceNode() const { return sourceNode_; }
    int64_t Sstart() const { return sstart_; }
    int64_t Slen() const { return slen_; }
    // The calls received from the starter, in order, by name.
    std::vector<std::string> const& Calls() const { return calls_; }

    using Maker = std::function<std::unique_ptr<PlxLinkTracker>()>;
    // A new tracker, the maker's (empty: a plain one), told, in this order, the start point, the
    // source view and the coordinator.
    static std::unique_ptr<PlxLinkTracker> Begin(SPoint const& start, platform::PView* view,
                                                 ILinkTracking* tracking, Maker const& maker = {});
    // Ends the drag held there, if any: the tracker is asked for the link, then let go (a link
    // popover it opened keeps it).
    static void Release(std::unique_ptr<PlxLinkTracker>& held, platform::PEvent const& event);

private:
    void Cleanup();
    // The coordinator's tracking part, null once the coordinator has gone (a tracker kept by a
    // popover may outlive its window).
    ILinkTracking* Live() const;

    SPoint startPos_;
    platform::PView* sourceView_ = nullptr;  // not owned
    ILinkTracking* coordinator_ = nullptr;   // not owned
    std::weak_ptr<void> coordinatorLife_;
    Node* sourceNode_ = nullptr;  // not owned
    int64_t sstart_ = -1;
    int64_t slen_ = 0;
    std::vector<std::string> calls_;
    // Only the tracker holds this; weak references made from it expire when the tracker goes.
    std::shared_ptr<char> life_;
};

}  // namespace plx
