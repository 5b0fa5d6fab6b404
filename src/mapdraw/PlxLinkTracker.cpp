#include "mapdraw/PlxLinkTracker.h"

#include "mapview/PlxMapCoordinatorTracking.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {
PlxLinkTracker::Maker& TheMaker() {
    static PlxLinkTracker::Maker maker;
    return maker;
}
}  // namespace

void PlxLinkTracker::SetStartPos(SPoint const& point) {
    startPos_ = point;
    calls_.emplace_back("setStartPos");
}

void PlxLinkTracker::SetSourceView(platform::PView* view) {
    sourceView_ = view;
    calls_.emplace_back("setSourceView");
}

void PlxLinkTracker::ForCoordinator(PlxMapCoordinatorTracking* tracking) {
    coordinator_ = tracking;
    if (tracking) sourceNode_ = tracking->SelectedNote();
    calls_.emplace_back("forCoordinator");
}

void PlxLinkTracker::SetSourceNode(Node* note) {
    sourceNode_ = note;
    calls_.emplace_back("setSourceNode");
}

void PlxLinkTracker::MouseDragged(platform::PEvent const&) { calls_.emplace_back("mouseDragged"); }

void PlxLinkTracker::CreateLink(platform::PEvent const&) { calls_.emplace_back("createLink"); }

std::unique_ptr<PlxLinkTracker> PlxLinkTracker::Begin(SPoint const& start, platform::PView* view,
                                                      PlxMapCoordinatorTracking* tracking) {
    std::unique_ptr<PlxLinkTracker> tracker = Make();
    tracker->SetStartPos(start);
    tracker->SetSourceView(view);
    tracker->ForCoordinator(tracking);
    return tracker;
}

void PlxLinkTracker::Release(std::unique_ptr<PlxLinkTracker>& held, platform::PEvent const& event) {
    std::unique_ptr<PlxLinkTracker> tracker = std::move(held);
    if (tracker) tracker->CreateLink(event);
}

std::unique_ptr<PlxLinkTracker> PlxLinkTracker::Make() {
    platform::AssertMainThread();
    if (Maker const& maker = TheMaker()) return maker();
    return std::make_unique<PlxLinkTracker>();
}

void PlxLinkTracker::SetMaker(Maker maker) {
    platform::AssertMainThread();
    TheMaker() = std::move(maker);
}

}  // namespace plx
