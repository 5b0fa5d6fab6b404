/*
 * Keeps a view's layout records in two tables that change together: an ordered map that owns them
 * and a hashed index of plain pointers for lookup. CreateFor fills both, Remove and Clear empty
 * both, and Get answers the shared null record when the index has no entry. The block walks go
 * over the ordered table, while the outline steps follow the model's links and ask the map which
 * notes are visible. Reset drops records through Remove and sets the flag for new ones back to
 * true.
 */
#include "drawing/layout/LayoutMap.h"

#include <utility>

#include "drawing/layout/IItemController.h"
#include "drawing/layout/IItemView.h"
#include "drawing/layout/LayoutInfo.h"
#include "model/Node.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

// Not an adornment, and laid out visible in this map.
bool Shown(LayoutMap const& map, Node const* note) {
    return !NodeFacade(note).IsAdornment() && map.Get(note)->Visible();
}

}  // namespace

LayoutMap::LayoutMap() { platform::AssertMainThread(); }

LayoutMap::~LayoutMap() {
    platform::AssertMainThread();
    // Emptied while both tables still exist. Left to member destruction, index_ would go before
    // records_, being declared after it, and a controller asking the map during a record's
    // deletion would reach a dead index.
    Clear();
}

void LayoutMap::Clear() {
    platform::AssertMainThread();
    // Records go one by one, each out of the map before it is deleted, so a controller told of
    // the loss finds the map consistent.
    while (!records_.empty()) {
        // The extracted handle keeps key and record alive outside the table, so the index entry
        // can go before the record does. Each turn takes begin() afresh and holds no iterator
        // across a deletion.
        auto node = records_.extract(records_.begin());
        index_.Erase(node.key());
        node.mapped().reset();
    }
}

void LayoutMap::Apply(Block const& block) {
    for (auto const& [note, info] : records_) {
        if (!info->IsHidden()) block(info.get());
    }
}

void LayoutMap::ApplyToAll(Block const& block) {
    for (auto const& [note, info] : records_) block(info.get());
}

bool LayoutMap::Every(Test const& test) {
    for (auto const& [note, info] : records_) {
        if (!info->IsHidden() && !test(info.get())) return false;
    }
    return true;
}

bool LayoutMap::Any(Test const& test) {
    for (auto const& [note, info] : records_) {
        if (!info->IsHidden() && test(info.get())) return true;
    }
    return false;
}

NodeVector LayoutMap::Collect(Test const& test) {
    NodeVector notes;
    for (auto const& [note, info] : records_) {
        if (!info->IsHidden() && test(info.get())) notes.push_back(info->GetNode());
    }
    return notes;
}

SRect LayoutMap::BoundingBox() {
    bool any = false;
    SRect box;
    Apply([&](LayoutInfo* info) {
        if (!info->IsValid() || !info->Visible() || !info->InUse() || info->Inside()) return;
        // The first frame is taken as it is, so the empty starting rectangle does not count as a
        // frame in the union.
        box = any ? box.Union(info->Frame()) : info->Frame();
        any = true;
    });
    return box;
}

bool LayoutMap::Remove(Node const* note) {
    platform::AssertMainThread();
    auto found = records_.find(note);
    if (found == records_.end()) return false;
    // Out of the map first: what the controller does on hearing of the loss sees no stale entry.
    std::unique_ptr<LayoutInfo> info = std::move(found->second);
    records_.erase(found);
    index_.Erase(note);
    // The local pointer still owns the record, so the view and controller calls work on a live
    // object; it is deleted on return.
    if (info->Installed()) {
        if (IItemView* view = info->GetNSView()) view->RemoveFromSuperview();
        info->SetController(nullptr);
        info->Installed(false);
    }
    return true;
}

bool LayoutMap::Has(Node const* note) const { return index_.Find(note) != nullptr; }

bool LayoutMap::Has(LayoutInfo const* info) const { return info && Has(info->GetNode()); }

LayoutInfo* LayoutMap::Get(Node const* note) const {
    LayoutInfo* const* found = index_.Find(note);
    return found ? *found : LayoutInfo::NullObject();
}

void LayoutMap::Prefetch(std::span<Node const* const> notes) const {
    index_.Prefetch(notes, [](LayoutInfo const* info) { info->Prefetch(); });
}

void LayoutMap::Reset() {
    platform::AssertMainThread();
    // Gathered first because Remove erases from records_, which would invalidate the iterator of a
    // walk still under way.
    NodeVector valid;
    for (auto const& [note, info] : records_) {
        if (info->IsValid()) valid.push_back(info->GetNode());
    }
    for (Node* note : valid) Remove(note);
    newNeighborhood_ = true;
    ++resets_;
}

LayoutInfo* LayoutMap::NextInOutline(LayoutInfo const* info, Node const* root) const {
    if (!info || !info->IsValid()) return LayoutInfo::NullObject();
    Node* const n = info->GetNode();
    NodeFacade const facade(n);
    Node* c = nullptr;
    // An open note with children looks among its children alone. If none is shown, its brothers
    // are not tried here; the search goes on from the sentinel below.
    if (facade.Son() && info->Expanded()) {
        for (Node* child = facade.Son(); child && !c; child = NodeFacade(child).Brother()) {
            if (Shown(*this, child)) c = child;
        }
    } else if (facade.Brother()) {
        for (Node* sibling = facade.Brother(); sibling && !c;
             sibling = NodeFacade(sibling).Brother()) {
            if (Shown(*this, sibling)) c = sibling;
        }
    }
    if (c) return Get(c);
    // The sentinel is the note that follows a whole subtree, so each step leaves one subtree
    // behind. Notes not shown are passed over, and the first shown one settles the answer:
    // returned if it descends from root, otherwise the end. With no root this part finds nothing.
    for (Node* after = facade.Sentinel(); after; after = NodeFacade(after).Sentinel()) {
        if (!Shown(*this, after)) continue;
        if (root && NodeFacade(after).IsDescendedFrom(root)) return Get(after);
        break;
    }
    return LayoutInfo::NullObject();
}

LayoutInfo* LayoutMap::PreviousInOutline(LayoutInfo const* info, Node const* root) const {
    if (!info || !info->IsValid()) return LayoutInfo::NullObject();
    for (Node* before = info->GetNode()->Previous(); before; before = before->Previous()) {
        if (!root || !NodeFacade(before).IsDescendedFrom(root)) break;
        LayoutInfo* found = Get(before);
        if (found->Visible()) return found;
    }
    return LayoutInfo::NullObject();
}

LayoutInfo* LayoutMap::CreateFor(Node const* note) {
    platform::AssertMainThread();
    if (!note) return LayoutInfo::NullObject();
    // Indexing adds an empty slot for a new note, filled at once below; a known note gets its
    // existing record back. The index can keep the plain pointer because the record stays at its
    // heap address as the map grows.
    auto& slot = records_[note];
    if (!slot) {
        slot = std::make_unique<LayoutInfo>(note);
        slot->SetNeighborhood(newNeighborhood_);
        index_.Insert(note, slot.get());
    }
    return slot.get();
}

void LayoutMap::SetNeighborhood(bool inside) {
    newNeighborhood_ = inside;
    // Apply passes over hidden notes, so their records keep the flag they had.
    Apply([inside](LayoutInfo* info) {
        if (info->IsValid()) info->SetNeighborhood(inside);
    });
}

int LayoutMap::GetCount() const { return int(records_.size()); }

TimelineInfo& LayoutMap::Timeline() const {
    platform::AssertMainThread();
    // Made when first asked for: the many maps made only to answer one question about a note's
    // areas never ask.
    if (!timeline_) timeline_ = std::make_unique<TimelineInfo>();
    return *timeline_;
}

double LayoutMap::TimelineWidth() const { return Timeline().Width(); }
void LayoutMap::SetTimelineWidth(double width) { Timeline().SetWidth(width); }
TimelineInfo& LayoutMap::GetTimeline() { return Timeline(); }
TimelineInfo const& LayoutMap::GetTimeline() const { return Timeline(); }
void LayoutMap::TimelineBandEndsAt(double y) { Timeline().BandEndsAt(y); }
std::vector<double> LayoutMap::TimelineBands() const { return Timeline().BandEnds(); }
void LayoutMap::ClearTimelineBands() { Timeline().ClearBands(); }

}  // namespace plx
