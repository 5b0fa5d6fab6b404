#pragma once

// Installs the item views of the notes near the visible rectangle and recycles the others into
// the recycling pool. Views come within kInstallMargin of the visible rectangle and stay until
// their notes lie beyond kRecycleMargin; a selected note keeps its view wherever it lies, and the
// note being dragged keeps its view unless it is hidden.
//
// Within one pass, views leave before views come: a view whose note went out of sight stays
// shown among the map's subviews and is handed to the next note coming into sight, so that a
// scroll moves views from note to note instead of hiding and showing them (which costs a shown
// window more than refilling them); what the pass hands to no note is set aside into the pool at
// its end. A view installed beyond what the pass shows is placed but filled only once a pass
// finds it in sight (or it is painted first): most views a scroll installs in the margin go
// again unseen.
//
// Scrolling must not cost more as the map grows: a pass over the shown container looks only at
// the notes whose frames, as the last layout pass left them, lie near the visible rectangle, and
// at the notes whose views are installed, in outline order. The answer is the full walk's (kept
// as CandidateSearch::kFullWalk for tests); a frame moved since the last pass without a new one
// is seen at its old place until the next pass.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>

#include "foundation/AddressTable.h"
#include "graphics/SRect.h"
#include "mapview/KeptItemLooks.h"
#include "mapview/PlxMapHelper.h"
#include "mapview/RecordFrameIndex.h"
#include "model/NodeVector.h"

namespace plx {

class IMapItemController;
class MapItemView;
class RecyclingPool;

class PlxMapItemManager : public PlxMapHelper {
public:
    static constexpr double kInstallMargin = 200.0;
    static constexpr double kRecycleMargin = 400.0;

    enum class CandidateSearch { kIndex, kFullWalk };

    explicit PlxMapItemManager(PlxMap& map);
    ~PlxMapItemManager() override;

    // The map closes, its records' views recycled first: the manager's own pool and index go,
    // and from now on it installs, recycles and manages no view.
    virtual void Close();
    bool Closed() const { return closed_; }

    // Manages the record of every note below the container, in outline order: the views that go,
    // then the views that come.
    virtual void ManageViewsForNode(Node* parent, SRect const& port);
    virtual void ManageViewFor(LayoutInfo* info, SRect const& port);
    virtual void Install(LayoutInfo* info);
    virtual void InstallViewIfVisible(LayoutInfo* info, SRect const& port);
    virtual void Recycle(LayoutInfo* info);
    // The visible rectangle moved: manage the views without animation and keep the position.
    virtual void Scrolled();

    bool CanRecycle(LayoutInfo const* info) const;
    std::shared_ptr<IMapItemController> ControllerFor(LayoutInfo* info);
    // The item view this manager installed for the record and that the record still shows; none
    // otherwise.
    MapItemView* ItemViewOf(LayoutInfo const* info) const;
    MapItemView* ViewPositionedBefore(LayoutInfo const* info);
    MapItemView* ViewPositionedAfter(LayoutInfo const* info);
    bool IsDragging(Node const* note) const;
    // The pool shared by the views of the document; the manager's own until one is given.
    RecyclingPool& GetRecyclingPool();
    // The pool is the caller's and outlives this manager; none goes back to the manager's own.
    void SetRecyclingPool(RecyclingPool* pool) { sharedPool_ = pool; }

    void SetCandidateSearch(CandidateSearch search) { search_ = search; }
    // The notes below the container whose frames, as the last layout pass left them, overlap
    // the rectangle, in outline order (the index rebuilt first when it is stale).
    std::vector<Node const*> NotesOverlapping(Node* parent, SRect const& rect);
    // These notes (and the notes inside them) were placed again: their entries follow.
    void NotesMoved(Node* parent, NodeVector const& notes);
    // Frames may have moved: the index is rebuilt before the next pass, and the looks kept for
    // the notes are worked out again.
    void LayoutDidChange() {
        indexStale_ = true;
        keptLooks_.Forget();
    }
    // The looks of the notes this map filled views for (KeptItemLooks.h).
    KeptItemLooks& KeptLooks() { return keptLooks_; }
    // The container's notes moved by the offset with the port's margins (the notes inside them
    // stay where they are): the index follows without being built again.
    void NotesShifted(Node* parent, SPoint const& by);
    std::size_t InstalledCount() const { return installed_.size(); }

    // Makes a controller when the pool is empty: a MapItemController unless told otherwise.
    using ControllerMaker = std::function<std::shared_ptr<IMapItemController>()>;
    void SetControllerMaker(ControllerMaker maker) { makeController_ = std::move(maker); }

private:
    // What a pass does with a record's view.
    enum class ViewChange { kNone, kInstall, kRecycle };
    ViewChange ChangeFor(LayoutInfo const& info, SRect const& port) const;
    // Within what the pass under way shows; outside a pass, always.
    bool InSight(LayoutInfo const& info) const;
    // Beyond the shown rectangle, what an item view's frame gains by rounding to whole pixels.
    static constexpr double kSightSlack = 2.0;
    // Views recycled while the pass lasts stay shown for the notes it installs; at the end of
    // the outermost pass the rest are set aside into the pool. It holds what the pass shows.
    class StPass;
    void EndPass(platform::PView::Aside how);
    std::vector<Node const*> Candidates(Node* parent, SRect const& port);
    void RebuildIndex(Node* parent);
    MapItemView* ViewOfNote(Node const* note);
    // The controller installed for the record while the record still holds it; none otherwise.
    std::shared_ptr<IMapItemController> InstalledController(LayoutInfo const* info) const;
    void PlaceView(MapItemView& view, MapItemView* before, MapItemView* after);

    std::unique_ptr<RecyclingPool> localPool_;
    RecyclingPool* sharedPool_ = nullptr;
    ControllerMaker makeController_;
    CandidateSearch search_ = CandidateSearch::kIndex;
    RecordFrameIndex index_;
    KeptItemLooks keptLooks_;
    Node const* indexedParent_ = nullptr;
    bool indexStale_ = true;
    bool closed_ = false;
    int passes_ = 0;
    // What the pass under way shows (its rectangle, a little grown for rounding): a view installed
    // beyond it owes its values until it comes within. None outside a pass, or for a pass over
    // everything (an empty rectangle): every install fills its view.
    std::optional<SRect> inSight_;
    // Recycled during the pass, their views still shown in this map; the last one first.
    std::vector<std::shared_ptr<IMapItemController>> handedOver_;
    // Notes by address only: looked up in the layout map before anything is read of them. Each
    // with the controller installed for it, which its record shares (held weakly: a record that
    // lets go of it may be the last to hold it).
    AddressTable<Node, std::weak_ptr<IMapItemController>> installed_;
};

}  // namespace plx
