/*
 * Turns a drag into a link. Begin sets a tracker up, drag events redraw the line through the
 * coordinator's tracking part, and the release looks up the note under the pointer and passes it
 * to the map's command layer, together with a weak reference through which the confirmed link
 * comes back. The stored coordinator pointer is used only by way of Live, so once the coordinator
 * has gone the map lookups give null instead of following a dangling pointer.
 */
#include "mapdraw/PlxLinkTracker.h"

#include <algorithm>
#include <cstdint>

#include "editing/CreateLinkAction.h"
#include "editing/UndoableLAction.h"
#include "graphics/SLine.h"
#include "mapview/IMapWindowParts.h"
#include "mapview/LinkAnchor.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapCommands.h"
#include "mapview/PlxMapGeometry.h"
#include "mapview/PlxMapSelector.h"
#include "model/LinkRecord.h"
#include "platform/core/Localized.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/PView.h"

namespace plx {

namespace {
// A negative start means no span and gives the default range. Otherwise both numbers are clamped
// before they are narrowed, as a bare cast would wrap: a length of -1 becomes 0, not 4294967295.
TextRange SpanOf(int64_t start, int64_t length) {
    if (start < 0) return {};
    auto const clip = [](int64_t n) {
        return static_cast<std::uint32_t>(std::clamp<int64_t>(n, 0, UINT32_MAX));
    };
    return {clip(start), clip(length)};
}
}  // namespace

PlxLinkTracker::PlxLinkTracker() : life_(std::make_shared<char>()) {}

PlxLinkTracker::~PlxLinkTracker() = default;

WebLinkCreatorRef PlxLinkTracker::CreatorRef() {
    // This works only while a shared_ptr owns the tracker, as after Release. A tracker still held
    // by the unique_ptr that Begin returns has an expired weak_from_this and takes the way below.
    if (std::weak_ptr<PlxLinkTracker> shared = weak_from_this(); !shared.expired()) return shared;
    // Shares only the life token's count: the weak reference expires when the tracker (the
    // token's one owner) goes, and nothing but the tracker keeps the tracker alive.
    return std::shared_ptr<WebLinkCreator>(life_, static_cast<WebLinkCreator*>(this));
}

void PlxLinkTracker::SetStartPos(SPoint const& point) {
    startPos_ = point;
    calls_.emplace_back("setStartPos");
}

void PlxLinkTracker::SetSourceView(platform::PView* view) {
    sourceView_ = view;
    calls_.emplace_back("setSourceView");
}

// The life token is stored along with the pointer, since Live judges the pointer by it. A null
// coordinator leaves an earlier source note in place.
void PlxLinkTracker::ForCoordinator(ILinkTracking* tracking) {
    coordinator_ = tracking;
    coordinatorLife_ = tracking ? tracking->Life() : std::weak_ptr<void>();
    if (tracking) sourceNode_ = tracking->SourceNote();
    calls_.emplace_back("forCoordinator");
}

void PlxLinkTracker::SetSourceNode(Node* note) {
    sourceNode_ = note;
    calls_.emplace_back("setSourceNode");
}

void PlxLinkTracker::MouseDragged(platform::PEvent const& event) {
    calls_.emplace_back("mouseDragged");
    ILinkTracking* tracking = Live();
    if (!tracking) return;
    SLine const line(startPos_, EndPositionFor(event));
    tracking->TrackLink(line, LinkAnchor::AnchorFor(sourceNode_, SpanOf(sstart_, slen_)));
}

void PlxLinkTracker::CreateLink(platform::PEvent const& event) {
    calls_.emplace_back("createLink");
    // A null note is passed on unfiltered.
    CreateLinkTo(NodeAt(event));
    Cleanup();
}

void PlxLinkTracker::DontCreateLink() { Cleanup(); }

void PlxLinkTracker::CreateLinkTo(Node* destination) {
    PlxMap* map = MapView();
    PlxMapCommands* commands = map ? &map->Commands() : nullptr;
    if (commands) commands->CreateLinkFor(CreatorRef(), sourceNode_, sstart_, slen_, destination);
}

Node* PlxLinkTracker::NodeAt(platform::PEvent const& event) const {
    PlxMap* map = MapView();
    PlxMapGeometry* geometry = map ? &map->Geometry() : nullptr;
    if (!geometry) return nullptr;
    return geometry->LinkableNodeAtScreen(geometry->LocalPointFor(event), nullptr);
}

SPoint PlxLinkTracker::EndPositionFor(platform::PEvent const& event) const {
    ILinkTracking* tracking = Live();
    return tracking ? tracking->MapViewLocation(event) : SPoint();
}

PlxMap* PlxLinkTracker::MapView() const {
    ILinkTracking* tracking = Live();
    return tracking ? tracking->Linkable() : nullptr;
}

QWidget* PlxLinkTracker::PopoverAnchor() {
    if (sourceView_) return sourceView_;
    return MapView();
}

// A tracker that was never given a coordinator has an empty weak_ptr, which also counts as
// expired, so one test covers both cases.
ILinkTracking* PlxLinkTracker::Live() const {
    return coordinatorLife_.expired() ? nullptr : coordinator_;
}

void PlxLinkTracker::Cleanup() {
    // The tracking part owns the rubber band: it parks the link when the drag ended in a parking
    // space, then hides the band.
    if (ILinkTracking* tracking = Live()) tracking->DontTrackLink();
}

void PlxLinkTracker::CreateWebLink(LinkRecord const* record) {
    if (!record) return;
    // The map is looked up afresh because it may have gone while the popover was open; UndoFor
    // then gets a null undo manager.
    PlxMap* map = MapView();
    UndoableLAction::UndoFor(std::make_unique<CreateLinkAction>(*record, CreatorRef()),
                             map ? map->UndoManager() : nullptr,
                             platform::Localized("Create Link"));
}

void PlxLinkTracker::Select(Node* note) {
    if (PlxMap* map = MapView()) map->Selector().Select(note);
}

void PlxLinkTracker::UpdateText() {
    if (PlxMap* map = MapView()) map->UpdateTextAndLayout();
}

std::unique_ptr<PlxLinkTracker> PlxLinkTracker::Begin(SPoint const& start, platform::PView* view,
                                                      ILinkTracking* tracking, Maker const& maker) {
    platform::AssertMainThread();
    std::unique_ptr<PlxLinkTracker> tracker = maker ? maker() : std::make_unique<PlxLinkTracker>();
    tracker->SetStartPos(start);
    tracker->SetSourceView(view);
    // This fills in the source note from the coordinator, so a starter that wants another note
    // must call SetSourceNode after Begin.
    tracker->ForCoordinator(tracking);
    return tracker;
}

void PlxLinkTracker::Release(std::unique_ptr<PlxLinkTracker>& held, platform::PEvent const& event) {
    // Moving into a shared_ptr empties the caller's pointer before the link is offered, so the
    // drag already counts as over while CreateLink runs. It also brings weak_from_this to life,
    // which lets whoever locks CreatorRef's result keep the tracker; with no such owner it is
    // destroyed on return.
    std::shared_ptr<PlxLinkTracker> tracker = std::move(held);
    if (tracker) tracker->CreateLink(event);
}

}  // namespace plx
