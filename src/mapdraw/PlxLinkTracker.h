#pragma once

// STAND-IN: replaced by PlxLinkTracker
// What a link dragged out of a note or a row talks to: it is given where the drag starts, the
// view it starts from, the window's tracking coordinator and the note the link leaves, then each
// drag step and the release. This one writes down what it was told and makes no link; trackers
// come from one maker, which tests replace.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "drawing/SPoint.h"

namespace plx {

namespace platform {
class PEvent;
class PView;
}  // namespace platform

class Node;
class PlxMapCoordinatorTracking;

class PlxLinkTracker {
public:
    PlxLinkTracker() = default;
    PlxLinkTracker(PlxLinkTracker const&) = delete;
    PlxLinkTracker& operator=(PlxLinkTracker const&) = delete;
    virtual ~PlxLinkTracker() = default;

    // In the map view's coordinates.
    virtual void SetStartPos(SPoint const& point);
    virtual void SetSourceView(platform::PView* view);
    // The coordinator's selected note becomes the source note; null leaves the tracker without
    // a coordinator (no rubber band, no link).
    virtual void ForCoordinator(PlxMapCoordinatorTracking* tracking);
    virtual void SetSourceNode(Node* note);
    virtual void MouseDragged(platform::PEvent const& event);
    // Ends the drag: would offer a link to the note under the pointer.
    virtual void CreateLink(platform::PEvent const& event);

    SPoint StartPos() const { return startPos_; }
    platform::PView* SourceView() const { return sourceView_; }
    PlxMapCoordinatorTracking* Coordinator() const { return coordinator_; }
    Node* SourceNode() const { return sourceNode_; }
    // The calls received, in order, by name.
    std::vector<std::string> const& Calls() const { return calls_; }

    // A new tracker told, in this order, the start point, the source view and the coordinator.
    static std::unique_ptr<PlxLinkTracker> Begin(SPoint const& start, platform::PView* view,
                                                 PlxMapCoordinatorTracking* tracking);
    // Ends the drag held there, if any: the tracker is asked for the link, then let go.
    static void Release(std::unique_ptr<PlxLinkTracker>& held, platform::PEvent const& event);

    using Maker = std::function<std::unique_ptr<PlxLinkTracker>()>;
    static std::unique_ptr<PlxLinkTracker> Make();
    // Null restores the plain tracker.
    static void SetMaker(Maker maker);

private:
    SPoint startPos_;
    platform::PView* sourceView_ = nullptr;             // not owned
    PlxMapCoordinatorTracking* coordinator_ = nullptr;  // not owned
    Node* sourceNode_ = nullptr;                        // not owned
    std::vector<std::string> calls_;
};

}  // namespace plx
