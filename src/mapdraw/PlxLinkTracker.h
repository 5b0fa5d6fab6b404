#pragma once

// One link dragged out of a note (its link widget, a free-standing link widget, a parked link):
// it knows where the link starts, draws the rubber band while the pointer moves, finds the note
// under the pointer at the release and hands the prospective link to the map's command layer,
// whose link popover confirms it back here; the link is then made as one "Create Link" step.
// Trackers come from one maker, which tests replace.
//
// The popover and the undo entries hold the tracker weakly (WebLinkCreatorRef): once its starter
// drops it, a later redo selects nothing.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editing/WebLinkCreator.h"
#include "graphics/SPoint.h"

namespace plx {

namespace platform {
class PEvent;
class PView;
}  // namespace platform

class ILinkTracking;
class Node;
class PlxMap;

class PlxLinkTracker : public WebLinkCreator {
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

    // --- WebLinkCreator ---
    // Makes the confirmed link as one "Create Link" step on the map's undo manager.
    void CreateWebLink(LinkRecord const* record) override;
    void Select(Node* note) override;
    void UpdateText() override;

    // This tracker for the popover and the undo entries; it expires with the tracker.
    WebLinkCreatorRef CreatorRef();

    SPoint StartPos() const { return startPos_; }
    platform::PView* SourceView() const { return sourceView_; }
    ILinkTracking* Coordinator() const { return coordinator_; }
    Node* SourceNode() const { return sourceNode_; }
    int64_t Sstart() const { return sstart_; }
    int64_t Slen() const { return slen_; }
    // The calls received from the starter, in order, by name.
    std::vector<std::string> const& Calls() const { return calls_; }

    // A new tracker told, in this order, the start point, the source view and the coordinator.
    static std::unique_ptr<PlxLinkTracker> Begin(SPoint const& start, platform::PView* view,
                                                 ILinkTracking* tracking);
    // Ends the drag held there, if any: the tracker is asked for the link, then let go.
    static void Release(std::unique_ptr<PlxLinkTracker>& held, platform::PEvent const& event);

    using Maker = std::function<std::unique_ptr<PlxLinkTracker>()>;
    static std::unique_ptr<PlxLinkTracker> Make();
    // Null restores the plain tracker.
    static void SetMaker(Maker maker);

private:
    void Cleanup();

    SPoint startPos_;
    platform::PView* sourceView_ = nullptr;  // not owned
    ILinkTracking* coordinator_ = nullptr;   // not owned
    Node* sourceNode_ = nullptr;             // not owned
    int64_t sstart_ = -1;
    int64_t slen_ = 0;
    std::vector<std::string> calls_;
    // Only the tracker holds this; weak references made from it expire when the tracker goes.
    std::shared_ptr<char> life_;
};

}  // namespace plx
