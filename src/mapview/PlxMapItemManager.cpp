#include "mapview/PlxMapItemManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "drawing/layout/LayoutPolicy.h"
#include "mapview/IMapItemController.h"
#include "mapview/IViewState.h"
#include "mapview/MapItemController.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMap.h"
#include "mapview/RecyclingPool.h"
#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "model/NodeFacade.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

using platform::Log;

// The notes below the container, in outline order.
std::vector<Node*> OutlineBelow(Hypertext* document, Node* parent) {
    std::vector<Node*> notes;
    auto walk = [&] { NodeFacade(parent).Enumerate([&](Node* note) { notes.push_back(note); }); };
    if (document) {
        ModelHold hold(document->Lock());
        walk();
    } else {
        walk();
    }
    return notes;
}

}  // namespace

PlxMapItemManager::PlxMapItemManager(PlxMap& map)
    : PlxMapHelper(map), makeController_([] { return std::make_shared<MapItemController>(); }) {}

PlxMapItemManager::~PlxMapItemManager() = default;

// A pass over the rectangle `port` shows: what is in sight while it lasts, given back to the pass
// it runs within, if any, when it ends.
class PlxMapItemManager::StPass {
public:
    StPass(PlxMapItemManager& manager, SRect const& port)
        : manager_(manager), outerSight_(manager.inSight_) {
        ++manager_.passes_;
        if (port.IsEmpty()) {
            manager_.inSight_.reset();
        } else {
            SRect sight = port;
            sight.Inflate(kSightSlack, kSightSlack);
            manager_.inSight_ = sight;
        }
    }
    ~StPass() {
        manager_.inSight_ = outerSight_;
        // The views no note took wait shown beyond the map: the next pass that needs them
        // more than it recycles takes them without showing them again.
        if (--manager_.passes_ == 0) manager_.EndPass(platform::PView::Aside::kParked);
    }
    StPass(StPass const&) = delete;
    StPass& operator=(StPass const&) = delete;

private:
    PlxMapItemManager& manager_;
    std::optional<SRect> const outerSight_;
};

void PlxMapItemManager::EndPass(platform::PView::Aside how) {
    std::vector<std::shared_ptr<IMapItemController>> left;
    left.swap(handedOver_);
    if (left.empty()) return;
    RecyclingPool& pool = GetRecyclingPool();
    for (std::shared_ptr<IMapItemController>& controller : left) {
        if (MapItemView* view = controller->MapItem()) view->SetAsideInMap(how);
        pool.Keep(std::move(controller));
    }
}

void PlxMapItemManager::Close() {
    platform::AssertMainThread();
    // Views still shown for the pass wait hidden in the pool, which may go with this manager.
    EndPass(platform::PView::Aside::kHidden);
    closed_ = true;
    installed_.Clear();
    keptLooks_.Forget();
    index_.Clear();
    indexedParent_ = nullptr;
    indexStale_ = true;
    localPool_.reset();
}

RecyclingPool& PlxMapItemManager::GetRecyclingPool() {
    if (sharedPool_) return *sharedPool_;
    if (!localPool_) localPool_ = std::make_unique<RecyclingPool>();
    return *localPool_;
}

void PlxMapItemManager::ManageViewsForNode(Node* parent, SRect const& port) {
    platform::AssertMainThread();
    if (!parent || closed_) return;
    std::vector<Node const*> notes;
    if (search_ == CandidateSearch::kFullWalk) {
        for (Node* note : OutlineBelow(GetHypertext(), parent)) notes.push_back(note);
    } else {
        notes = Candidates(parent, port);
    }
    if (LayoutMap const* layout = GetLayout()) layout->Prefetch(notes);
    StPass const pass(*this, port);
    std::vector<Node const*> coming;
    for (Node const* note : notes) {
        LayoutInfo* info = InfoFor(note);
        if (!info) continue;
        switch (ChangeFor(*info, port)) {
            case ViewChange::kRecycle:
                Recycle(info);
                break;
            case ViewChange::kInstall:
                coming.push_back(note);
                break;
            case ViewChange::kNone:
                // Installed out of sight by an earlier pass, and in sight now.
                if (info->Installed() && InSight(*info)) {
                    if (MapItemView* view = ItemViewOf(info); view && view->OwesValues())
                        view->UpdateValues(MapItemView::Fill::kKeptServes);
                }
                break;
        }
    }
    // Asked again: a record is looked up anew and judged as it is now, after the views that went.
    for (Node const* note : coming) {
        if (LayoutInfo* info = InfoFor(note)) ManageViewFor(info, port);
    }
}

void PlxMapItemManager::RebuildIndex(Node* parent) {
    index_.Clear();
    for (Node* note : OutlineBelow(GetHypertext(), parent)) {
        if (LayoutInfo* info = InfoFor(note)) index_.Add(note, info->Frame());
    }
    indexedParent_ = parent;
    indexStale_ = false;
}

void PlxMapItemManager::NotesMoved(Node* parent, NodeVector const& notes) {
    keptLooks_.Forget();
    if (indexStale_ || indexedParent_ != parent) return;
    auto move = [this](Node const* note) {
        LayoutInfo* info = InfoFor(note);
        if (!info || !index_.Move(note, info->Frame())) indexStale_ = true;
    };
    for (Node* note : notes) {
        move(note);
        for (Node* child = note ? note->Son() : nullptr; child; child = child->Brother())
            if (index_.Find(child)) move(child);
    }
}

void PlxMapItemManager::NotesShifted(Node* parent, SPoint const& by) {
    if (indexStale_ || indexedParent_ != parent) return;
    index_.Shift(by);
    // Deeper notes' frames are relative to their container's: their entries move back.
    Node const* const children = NodeFacade(parent).GetOriginal();
    auto const stay = [&] {
        NodeFacade(parent).Enumerate([&](Node* note) {
            if (NodeFacade(note).Father() == children || !index_.Find(note)) return;
            LayoutInfo* info = InfoFor(note);
            if (!info || !index_.Move(note, info->Frame())) indexStale_ = true;
        });
    };
    if (Hypertext* document = GetHypertext()) {
        ModelHold hold(document->Lock());
        stay();
    } else {
        stay();
    }
}

std::vector<Node const*> PlxMapItemManager::NotesOverlapping(Node* parent, SRect const& rect) {
    if (!parent) return {};
    if (indexStale_ || indexedParent_ != parent) RebuildIndex(parent);
    std::vector<Node const*> notes;
    for (RecordFrameIndex::Entry const* entry : index_.Overlapping(rect))
        notes.push_back(entry->note);
    return notes;
}

std::vector<Node const*> PlxMapItemManager::Candidates(Node* parent, SRect const& port) {
    if (indexStale_ || indexedParent_ != parent) RebuildIndex(parent);
    SRect near = port;
    if (!near.IsEmpty()) near.Inflate(kInstallMargin, kInstallMargin);
    struct Candidate {
        std::uint64_t order;
        Node const* note;
    };
    std::vector<Candidate> candidates;
    for (RecordFrameIndex::Entry const* entry : index_.Overlapping(near)) {
        candidates.push_back({entry->order, entry->note});
    }
    // Installed views may need recycling wherever they are. One that the index does not hold
    // (installed since the last pass) comes after the others, when it lies below the container.
    std::uint64_t later = index_.Size();
    std::vector<Node const*> stale;
    LayoutMap* layout = GetLayout();  // forgets deleted records first, which may recycle
    if (!layout) return {};
    // The installed notes' entries are asked for all at once: at a large map each look-up
    // would otherwise wait for memory in turn.
    std::vector<Node const*> held;
    held.reserve(installed_.size());
    installed_.ForEach([&](Node const* note, auto const&) { held.push_back(note); });
    index_.Prefetch(held);
    auto sift = [&] {
        for (Node const* note : held) {
            RecordFrameIndex::Entry const* entry = index_.Find(note);
            if (entry) {
                if (!index_.FrameOf(*entry).Overlaps(near))
                    candidates.push_back({entry->order, note});
                continue;
            }
            LayoutInfo* info = layout->Get(note);
            if (!info || !info->Installed()) {
                stale.push_back(note);
            } else if (info->IsDescendedFrom(parent)) {
                candidates.push_back({later++, note});
            }
        }
    };
    if (Hypertext* document = GetHypertext()) {
        ModelHold hold(document->Lock());
        sift();
    } else {
        sift();
    }
    for (Node const* note : stale) installed_.Erase(note);
    std::sort(candidates.begin(), candidates.end(),
              [](Candidate const& a, Candidate const& b) { return a.order < b.order; });
    std::vector<Node const*> notes;
    notes.reserve(candidates.size());
    for (Candidate const& c : candidates) notes.push_back(c.note);
    return notes;
}

PlxMapItemManager::ViewChange PlxMapItemManager::ChangeFor(LayoutInfo const& info,
                                                           SRect const& port) const {
    if (!info.NeedsView()) return ViewChange::kRecycle;
    SRect const frame = info.Frame();
    SRect near = port;
    if (!near.IsEmpty()) near.Inflate(kInstallMargin, kInstallMargin);
    if (near.Overlaps(frame)) return info.Installed() ? ViewChange::kNone : ViewChange::kInstall;
    SRect far = port;
    far.Inflate(kRecycleMargin, kRecycleMargin);
    return !far.Overlaps(frame) && CanRecycle(&info) ? ViewChange::kRecycle : ViewChange::kNone;
}

void PlxMapItemManager::ManageViewFor(LayoutInfo* info, SRect const& port) {
    if (!info) return;
    switch (ChangeFor(*info, port)) {
        case ViewChange::kRecycle:
            Recycle(info);
            return;
        case ViewChange::kInstall:
            Install(info);
            if (info->Installed()) Map().Installed(info);
            return;
        case ViewChange::kNone:
            return;
    }
}

bool PlxMapItemManager::InSight(LayoutInfo const& info) const {
    return !inSight_ || inSight_->Overlaps(info.Frame());
}

void PlxMapItemManager::InstallViewIfVisible(LayoutInfo* info, SRect const& port) {
    if (!info || !info->IsValid() || !info->Visible() || !info->NeedsView()) return;
    if (info->Frame().Overlaps(port)) Install(info);
}

void PlxMapItemManager::Install(LayoutInfo* info) {
    platform::AssertMainThread();
    PlxMap& map = Map();
    if (!info || info->Installed() || closed_) return;
    info->Installed(true);
    std::shared_ptr<IMapItemController> controller = ControllerFor(info);
    MapItemView* before = ViewPositionedBefore(info);
    // Placed against only when there is no view to go behind.
    MapItemView* after = before ? nullptr : ViewPositionedAfter(info);
    MapItemView* view = controller ? controller->MapItem() : nullptr;
    if (!view) {
        Log::Write(Log::Level::Warning, "install: no view to install");
        // A record marked installed without a view would never be installed again, and a
        // controller without a view must not go back to the pool for the next note.
        info->Installed(false);
        info->SetController(nullptr);
        info->SetMapView(nullptr);
        return;
    }
    // Restacked out of sight, Qt has nothing to repaint for it: a view handed on within this pass
    // still shows where its last note was, beyond the port, so it is restacked there before it
    // moves; one from the pool is parked, and stays so until it is added.
    bool const handedOn = view->Superview() == &map;
    if (handedOn) PlaceView(*view, before, after);
    installed_.Insert(info->GetNode(), controller);
    view->SetTextLayouts(GetRecyclingPool().TextLayouts());
    view->AsItemView().SetFrame(info->Frame());
    controller->WillInstallIn(&map, info);
    if (!handedOn) PlaceView(*view, before, after);
    // Filled once, now that it has the map's policy to format and place its fields with; out of
    // sight, once it comes into sight.
    if (InSight(*info))
        view->UpdateValues(MapItemView::Fill::kKeptServes);
    else
        view->OweValues();
    if (view->isHidden()) Log::Write(Log::Level::Debug, "it's hidden");
    if (view->Opacity() < 1.0) {
        char line[64];
        std::snprintf(line, sizeof line, "It's translucent %.2f", view->Opacity());
        Log::Write(Log::Level::Debug, line);
    }
}

void PlxMapItemManager::PlaceView(MapItemView& view, MapItemView* before, MapItemView* after) {
    PlxMap& map = Map();
    if (before) {
        map.AddSubview(view, platform::Order::Below, before);
        return;
    }
    if (after) {
        map.AddSubview(view, platform::Order::Above, after);
        return;
    }
    // In front of every item view, but behind whatever lies in front of them all (the overlay):
    // just in front of the frontmost item view, looked for from the front of Qt's list of
    // children (views set aside there have no superview), so the few views above the items are
    // all it passes.
    QObjectList const& children = map.children();
    for (auto at = children.rbegin(); at != children.rend(); ++at) {
        auto* item = dynamic_cast<MapItemView*>(*at);
        if (item && item != &view && item->Superview() == &map) {
            map.AddSubview(view, platform::Order::Above, item);
            return;
        }
    }
    // No item view yet: behind every other subview.
    for (QWidget* subview : map.Subviews()) {
        if (subview != &view) {
            map.AddSubview(view, platform::Order::Below, subview);
            return;
        }
    }
    map.AddSubview(view, platform::Order::Above);
}

void PlxMapItemManager::Recycle(LayoutInfo* info) {
    platform::AssertMainThread();
    if (!info || closed_) return;
    if (!info->Installed()) {
        if (info->GetController()) {
            Log::Write(Log::Level::Warning, "should have been recycled, but wasnt");
        }
        return;
    }
    if (IsDragging(info->GetNode()) && !info->IsHidden()) return;
    info->Installed(false);
    std::shared_ptr<IMapItemController> controller = InstalledController(info);
    installed_.Erase(info->GetNode());
    if (passes_ > 0 && controller) {
        controller->WillBeRecycled(MapItemView::Recycling::kStaysShown);
        handedOver_.push_back(std::move(controller));
    } else {
        GetRecyclingPool().Recycle(std::move(controller));
    }
    // The pooled controller and its view must not keep this record nor its map: a reset of the
    // layout may delete the record while they wait in the pool.
    info->SetController(nullptr);
    info->SetMapView(nullptr);
    info->DeleteColumnViews();
}

void PlxMapItemManager::Scrolled() {
    platform::AssertMainThread();
    if (closed_) return;
    PlxMap& map = Map();
    LayoutPolicy* policy = GetLayoutPolicy();
    bool dontAnimate = false;
    if (policy) {
        policy->ViewWasResized();
        dontAnimate = policy->DontAnimate();
        policy->DontAnimate(true);
    }
    map.ManageViews(map.PortRect());
    if (policy && GetLayoutPolicy() == policy) policy->DontAnimate(dontAnimate);
    if (map.IgnoreScrolling()) return;
    if (IViewState* state = ViewState()) {
        state->SetScrollPos(map.ScrollPos());
        map.UpdateViewState();
    }
}

bool PlxMapItemManager::CanRecycle(LayoutInfo const* info) const {
    return info->IsInvalid() || !info->IsSelected();
}

std::shared_ptr<IMapItemController> PlxMapItemManager::ControllerFor(LayoutInfo* info) {
    if (!info) return nullptr;
    std::shared_ptr<IMapItemController> controller;
    if (!handedOver_.empty()) {
        controller = std::move(handedOver_.back());
        handedOver_.pop_back();
    } else {
        controller = GetRecyclingPool().RecycledController();
    }
    if (!controller && makeController_) controller = makeController_();
    info->SetController(controller);
    info->SetMapView(&Map());
    return controller;
}

MapItemView* PlxMapItemManager::ViewOfNote(Node const* note) {
    if (!note) return nullptr;
    LayoutInfo* record = InfoFor(note);
    if (!record) return nullptr;
    MapItemView* view = ItemViewOf(record);
    // Only a view among the map's own subviews can be stacked against.
    PlxMap& map = Map();
    if (!view || view->Superview() != &map) return nullptr;
    return view;
}

std::shared_ptr<IMapItemController> PlxMapItemManager::InstalledController(
    LayoutInfo const* info) const {
    if (!info) return nullptr;
    std::weak_ptr<IMapItemController> const* found = installed_.Find(info->GetNode());
    if (!found) return nullptr;
    std::shared_ptr<IMapItemController> controller = found->lock();
    if (!controller || controller.get() != info->GetController().get()) return nullptr;
    return controller;
}

MapItemView* PlxMapItemManager::ItemViewOf(LayoutInfo const* info) const {
    std::shared_ptr<IMapItemController> controller = InstalledController(info);
    return controller ? controller->MapItem() : nullptr;
}

MapItemView* PlxMapItemManager::ViewPositionedBefore(LayoutInfo const* info) {
    Node const* note = info ? info->GetNode() : nullptr;
    if (!note) return nullptr;
    NodeFacade const facade(note);
    if (!facade.IsAdornment()) return ViewOfNote(facade.Brother());
    for (Node* later = facade.Brother(); later; later = NodeFacade(later).Brother()) {
        if (NodeFacade(later).IsAdornment()) return ViewOfNote(later);
    }
    for (Node* sibling = facade.EldestBrother(); sibling; sibling = NodeFacade(sibling).Brother()) {
        if (!NodeFacade(sibling).IsAdornment()) return ViewOfNote(sibling);
    }
    return nullptr;
}

MapItemView* PlxMapItemManager::ViewPositionedAfter(LayoutInfo const* info) {
    Node const* note = info ? info->GetNode() : nullptr;
    if (!note) return nullptr;
    return ViewOfNote(NodeFacade(note).ElderBrother());
}

bool PlxMapItemManager::IsDragging(Node const* note) const {
    PlxMap& map = Map();
    return note && map.Dragging() == note;
}

}  // namespace plx
