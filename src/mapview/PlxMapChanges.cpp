#include "mapview/PlxMapChanges.h"

#include "drawing/layout/LayoutInfo.h"
#include "drawing/layout/LayoutMap.h"
#include "mapview/IMapViewController.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapLayout.h"
#include "mapview/PlxMapSelector.h"
#include "mapview/PlxMapValet.h"
#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "model/Node.h"
#include "model/NodeFinder.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

void CollectBelow(Node const* note, std::vector<Node const*>& out) {
    out.push_back(note);
    for (Node* son = note->Son(); son; son = son->Brother()) CollectBelow(son, out);
}

}  // namespace

void PlxMapChanges::Refresh() {
    platform::AssertMainThread();
    PlxMap* map = MapView();
    if (!map || closed_) {
        platform::MutexLock hold(mutex_);
        snapshot_ = Snapshot();
        return;
    }
    ViewType const viewType = map->GetViewType();
    Hypertext* const document = map->GetHypertext();
    Node* const parent = map->Parent();
    Node* const selected = map->Selector().SelectedNote();
    LayoutMap* const layout = map->GetLayout();
    platform::MutexLock hold(mutex_);
    snapshot_.viewType = viewType;
    snapshot_.document = document;
    snapshot_.parent = parent;
    snapshot_.selected = selected;
    // Most passes keep the same records: their flags are written over in place, without making
    // the table again. A record made or gone since makes it again.
    auto& records = snapshot_.records;
    bool same = std::size_t(layout->GetCount()) == records.size();
    if (same) {
        layout->ApplyToAll([&records, &same](LayoutInfo* info) {
            if (!same) return;
            auto found = records.find(info->GetNode());
            if (found == records.end())
                same = false;
            else
                found->second = Snapshot::Record{info->Visible(), info->Inside()};
        });
    }
    if (same) return;
    records.clear();
    records.reserve(std::size_t(layout->GetCount()));
    layout->ApplyToAll([&records](LayoutInfo* info) {
        records[info->GetNode()] = Snapshot::Record{info->Visible(), info->Inside()};
    });
}

void PlxMapChanges::SelectionHasChanged() {
    platform::AssertMainThread();
    PlxMap* map = MapView();
    Node* selected = map && !closed_ ? map->Selector().SelectedNote() : nullptr;
    platform::MutexLock hold(mutex_);
    snapshot_.selected = selected;
}

PlxMapChanges::Look PlxMapChanges::LookAt(Node const* note) const {
    platform::MutexLock hold(mutex_);
    Look look;
    look.viewType = snapshot_.viewType;
    look.document = snapshot_.document;
    look.parent = snapshot_.parent;
    look.selected = snapshot_.selected;
    auto found = snapshot_.records.find(note);
    if (found != snapshot_.records.end()) {
        look.hasRecord = true;
        look.record = found->second;
    }
    return look;
}

PlxMapChanges::Snapshot PlxMapChanges::Current() const {
    platform::MutexLock hold(mutex_);
    return snapshot_;
}

std::vector<Node const*> PlxMapChanges::TakeDeleted() {
    platform::MutexLock hold(mutex_);
    return std::exchange(deleted_, {});
}

bool PlxMapChanges::HasAncestorOf(Look const& look, Node const* note) {
    if (!note) return false;
    if (look.document && !NodeFinder(look.document).HasNode(note)) return false;
    if (note == look.parent) return true;
    return look.parent && NodeFacade(note).IsDescendedFrom(look.parent);
}

bool PlxMapChanges::HasAncestorOf(Node const* note) const {
    return HasAncestorOf(LookAt(nullptr), note);
}

bool PlxMapChanges::IsLayoutNeededFor(Node const* note, ChangeFacet facets) {
    // Which links show, and between which notes, stays with these.
    constexpr ChangeFacet kKeepLinks = kChangedNode | kChangedContent | kChangedSelection |
                                       kChangedShape | kMoved | kChangedInspectable | kChangedTime;
    bool const keeps = note && !HasAny(facets, ~kKeepLinks);
    if (freshLinkFacts_.exchange(false))
        linkFacts_.store(keeps ? LinkFacts::kKept : LinkFacts::kChanged);
    else if (!keeps)
        linkFacts_.store(LinkFacts::kChanged);
    if (freshLayoutFacts_.exchange(false)) {
        platform::MutexLock hold(mutex_);
        moved_.clear();
        wholeLayoutOwed_ = false;
    }
    LayoutAnswer const answer = LayoutNeeded(note, facets);
    if (answer == LayoutAnswer::kNo) return false;
    platform::MutexLock hold(mutex_);
    // Placing a note of the map again is enough while nothing but its place, size or values
    // changed.
    if (answer == LayoutAnswer::kPlace && keeps)
        moved_.push_back(const_cast<Node*>(note));
    else
        wholeLayoutOwed_ = true;
    return true;
}

PlxMapChanges::LayoutAnswer PlxMapChanges::LayoutNeeded(Node const* note, ChangeFacet facets) {
    constexpr LayoutAnswer kNo = LayoutAnswer::kNo;
    constexpr LayoutAnswer kWhole = LayoutAnswer::kWhole;
    auto const whole = [](bool needed) {
        return needed ? LayoutAnswer::kWhole : LayoutAnswer::kNo;
    };
    // A selection moves nothing; a note without a record shows no mark to repaint.
    if (note && facets == kChangedSelection) {
        platform::MutexLock hold(mutex_);
        if (snapshot_.parent && snapshot_.records.contains(note)) reselected_.push_back(note);
        return kNo;
    }
    wholeRedrawOwed_ = true;
    Look const snapshot = LookAt(note);
    if (!snapshot.parent) return kNo;
    if (snapshot.document) snapshot.document->Lock().AssertHeld("the map view's layout question");
    if (note && snapshot.document && note == snapshot.document->GetRoot() &&
        Has(facets, kChangedNode))
        return kWhole;
    switch (snapshot.viewType) {
        case ViewType::kAttributeBrowser:
            return whole(HasAny(facets, kChangedNode | kDeletedNode));
        case ViewType::kTimeline:
            return whole(HasAny(facets, kChangedTime | kDeletedNode | kChangedChildren));
        default:
            break;
    }
    if (Has(facets, kChangedPrefs)) {
        PostBackdropRefresh();
        return kWhole;
    }
    if (Has(facets, kChangedChildren) && note &&
        (note == snapshot.parent || NodeFacade(note).IsDescendedFrom(snapshot.parent)))
        return kWhole;
    // A record is valid while its note is not hidden.
    if (snapshot.hasRecord && !NodeFacade(note).IsHidden()) {
        if (!snapshot.record.visible || !HasAny(facets, kChangedShape | kMoved)) return kNo;
        bool const onTheMap = snapshot.viewType == ViewType::kMap && !snapshot.record.inside &&
                              NodeFacade(note).Father() == snapshot.parent;
        return onTheMap ? LayoutAnswer::kPlace : kWhole;
    }
    if (note == snapshot.parent) return kNo;
    return whole(HasAncestorOf(snapshot, note));
}

bool PlxMapChanges::IsUpdateNeededFor(Node const* note, ChangeFacet facets) {
    if (!note) return true;
    Look const look = LookAt(note);
    if (look.document) look.document->Lock().AssertHeld("the map view's update question");
    if (Has(facets, kChangedPrefs)) {
        // Posted from here too: a worker must not reach the view.
        PostBackdropRefresh();
        return true;
    }
    if (!look.hasRecord || !look.record.visible || NodeFacade(note).IsHidden()) return false;
    if (HasAny(facets, kChangedNode | kChangedShape | kChangedSelection))
        return !look.record.inside;
    return HasAny(facets, kChangedLink | kDeletedNode);
}

bool PlxMapChanges::IsTextUpdateNeededFor(Node const* note, ChangeFacet facets) {
    if (!note || Has(facets, kChangedPrefs)) return true;
    Look const look = LookAt(note);
    if (look.document) look.document->Lock().AssertHeld("the map view's text question");
    if (!look.hasRecord || !look.record.visible) return false;
    if (HasAny(facets, kChangedSelection | kChangedLink)) return true;
    if (note != look.selected) return false;
    if (NodeFacade(look.selected).IsHidden()) return true;
    return Has(facets, kChangedContent);
}

void PlxMapChanges::PostBackdropRefresh() {
    PostToMap([](PlxMap& map) {
        if (IMapViewController* controller = map.ViewController()) controller->UpdateBackdrop();
        map.ViewStateHasChanged();
    });
}

void PlxMapChanges::PostToMap(std::function<void(PlxMap&)> block) {
    if (closed_) return;
    std::weak_ptr<PlxMapChanges> weak = weak_from_this();
    platform::MainQueue::Get().Async([weak, block = std::move(block)] {
        std::shared_ptr<PlxMapChanges> changes = weak.lock();
        if (!changes || changes->IsClosed()) return;
        if (PlxMap* map = changes->MapView()) block(*map);
    });
}

void PlxMapChanges::WillDelete(Node const* note) {
    if (!note || closed_) return;
    Look const snapshot = LookAt(nullptr);
    if (!snapshot.parent || !snapshot.document || !snapshot.document->HasNode(snapshot.parent))
        return;
    std::vector<Node const*> doomed;
    CollectBelow(note, doomed);
    // The container shown goes too: the view moves to the note's father, found again by its
    // identity when the main thread gets there.
    bool const showsDoomed =
        snapshot.parent == note || NodeFacade(snapshot.parent).IsDescendedFrom(note);
    Node const* father = NodeFacade(note).Father();
    uint32_t const fatherID = father ? father->GetQuarnewellID() : 0;
    {
        platform::MutexLock hold(mutex_);
        deleted_.insert(deleted_.end(), doomed.begin(), doomed.end());
    }
    auto work = [note, showsDoomed, fatherID](PlxMap& map) {
        Hypertext* document = map.GetHypertext();
        if (showsDoomed && document) {
            Node* newParent = nullptr;
            {
                ModelHold hold(document->Lock());
                newParent = fatherID ? document->FindNode(fatherID) : nullptr;
                if (!newParent) newParent = document->GetRoot();
            }
            map.SetParentSafely(newParent);
        }
        // Shown again before this ran (a new note is made hidden and shown by its creation, a
        // deletion may be undone at once): nothing went, and its item view stays.
        if (document) {
            ModelHold hold(document->Lock());
            if (document->HasNode(note) && !NodeFacade(note).IsHidden()) return;
        }
        map.WillDelete(note);
        if (IMapViewController* controller = map.ViewController()) controller->WillDelete(note);
    };
    // Posted even from the main thread: the hiding holds the model lock, and changing the
    // container waits for the agents, which may be waiting for that lock.
    PostToMap(std::move(work));
}

void PlxMapChanges::ItemHasMoved() {
    if (PlxMap* map = MapView()) map->ItemHasMoved();
}

void PlxMapChanges::UpdateGeometry() {
    wholeRedrawOwed_ = true;
    NodeVector moved;
    bool whole = true;
    {
        platform::MutexLock hold(mutex_);
        // A layout owed without a question asked (a change of no note) is a whole pass.
        whole = wholeLayoutOwed_ || moved_.empty();
        moved.swap(moved_);
        wholeLayoutOwed_ = false;
    }
    freshLayoutFacts_.store(true);
    PlxMap* map = MapView();
    if (!map) return;
    // Only the moved notes are placed again when that can be, otherwise the whole pass.
    if (whole || !map->MapLayout().UpdateMovedNotes(moved)) map->MapLayout().UpdateGeometry();
}

void PlxMapChanges::Redraw() {
    std::vector<Node const*> reselected;
    {
        platform::MutexLock hold(mutex_);
        reselected.swap(reselected_);
    }
    PlxMap* map = MapView();
    if (!map) return;
    if (wholeRedrawOwed_.exchange(false)) {
        // The facts serve every redraw of this dispatch (its text step's and its layout step's);
        // once it is done, what comes without questions gathers the links again.
        bool const kept = linkFacts_.load() == LinkFacts::kKept;
        PostToMap([weak = weak_from_this()](PlxMap&) {
            if (auto changes = weak.lock()) changes->LinksGathered();
        });
        map->Redraw(kept ? LinksChanged::kNo : LinksChanged::kYes);
        return;
    }
    // Changed through the document rather than the selector (an undo, another view): the
    // snapshot's selected note follows here.
    SelectionHasChanged();
    map->RedrawSelection(reselected);
}

void PlxMapChanges::LinksGathered() {
    linkFacts_.store(LinkFacts::kChanged);
    freshLinkFacts_.store(true);
}

void PlxMapChanges::RedrawText() {
    if (PlxMap* map = MapView()) map->UpdateTextPane();
}

void PlxMapChanges::DocumentHasChanged() {
    if (!platform::IsMainThread()) {
        platform::Log::Write("documentHasChanged should be called on the main thread");
        return;
    }
    PlxMap* map = MapView();
    if (Hypertext* document = map ? map->GetHypertext() : nullptr)
        HypertextFacade(document).DocumentHasChanged();
}

void PlxMapChanges::ItemOrderHasChanged() {
    if (PlxMap* map = MapView()) map->Valet().RestoreItemOrderAfterChange();
}

}  // namespace plx
