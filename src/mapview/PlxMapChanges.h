#pragma once

// The map view's answers to its document's change notices (kind "PlxMap").
//
// Threads. The three questions are asked on the thread that closes a batch, often a worker
// holding the model lock; WillDelete comes on the thread that hides a note. None of them reads
// the layout map, the views or the view state there: they answer from a snapshot that the main
// thread refreshes after every layout pass, reset and change of view type or container
// (Refresh), and whose selected note follows every selection change (SelectionHasChanged), plus
// the notes themselves under the model lock the caller holds (the dispatcher does; asserted). The
// note and facets of a question are arguments, never shared fields, so two threads may ask at
// once.
//
// A change of the selection alone lays nothing out and repaints only the notes it touched: the
// layout question, asked for every note of a dispatch, answers no for it and keeps the note for
// the redraw that follows. Any other facet, a note-less entry or a layout pass owes the next
// redraw the whole view's (PlxMap::Redraw); without one, the redraw repaints the kept notes and
// what follows the selection (PlxMap::RedrawSelection). A whole redraw gathers the links again
// unless every note asked about changed only in ways that leave the shown links as they were
// (moves, sizes, text and values: ILinkAnimator::NotesChanged).
// Work for the view itself (backdrop, container change, recycling) is posted to the main queue
// holding this helper weakly, and does nothing once the view is closed.
//
// A note about to be deleted (any thread): its record and those of every note below it are queued
// by address; the map view takes them out of its layout map (TakeDeleted) before it next walks
// it, without reading the notes again. The snapshot answers for them as it did until its next
// refresh, so the batch that hides a note is answered as before the hiding.
//
// Everything else is main thread only.

#include <atomic>
#include <memory>
#include <unordered_map>
#include <vector>

#include "mapview/IViewState.h"
#include "mapview/TChangeable.h"
#include "model/NodeVector.h"
#include "platform/core/Mutex.h"
#include "platform/qt/Responder.h"

namespace plx {

class Hypertext;
class Node;
class PlxMap;

class PlxMapChanges : public TChangeable, public std::enable_shared_from_this<PlxMapChanges> {
public:
    // What the questions may read on any thread.
    struct Snapshot {
        struct Record {
            bool visible = false;
            bool inside = false;
        };
        ViewType viewType = ViewType::kNone;
        Hypertext* document = nullptr;
        Node* parent = nullptr;
        Node* selected = nullptr;
        std::unordered_map<Node const*, Record> records;
    };

    // Held weakly: work posted for the view may outlive it.
    explicit PlxMapChanges(PlxMap& map) : map_(&map) {}

    // Null once the map view is gone.
    PlxMap* MapView() const { return map_.Get(); }

    // Main thread: the snapshot from the map view as it is now.
    void Refresh();
    // Main thread: the selected note of the snapshot from the map view; the records stay.
    void SelectionHasChanged();
    // A copy of the whole snapshot (tests).
    Snapshot Current() const;
    // Main thread: the notes deleted since the last call, whose records must go.
    std::vector<Node const*> TakeDeleted();
    // The links were gathered again (or a dispatch is done): the next questions tell afresh
    // whether the links a redraw shows may have changed.
    void LinksGathered();
    // Main thread: from now on nothing posted for the view runs.
    void Close() { closed_.store(true); }
    bool IsClosed() const { return closed_.load(); }

    // --- TChangeable ---
    bool IsLayoutNeededFor(Node const* note, ChangeFacet facets) override;
    bool IsUpdateNeededFor(Node const* note, ChangeFacet facets) override;
    bool IsTextUpdateNeededFor(Node const* note, ChangeFacet facets) override;
    void ItemHasMoved() override;
    void UpdateGeometry() override;
    void Redraw() override;
    void RedrawText() override;
    void DocumentHasChanged() override;
    void ItemOrderHasChanged() override;
    std::string Kind() const override { return "PlxMap"; }
    void WillDelete(Node const* note) override;

    // Whether the note is the shown container or lies below it, and is still in the document.
    bool HasAncestorOf(Node const* note) const;

private:
    // What one question reads: the snapshot's view, and the note's record when it has one.
    struct Look {
        ViewType viewType = ViewType::kNone;
        Hypertext* document = nullptr;
        Node* parent = nullptr;
        Node* selected = nullptr;
        bool hasRecord = false;
        Snapshot::Record record;
    };
    Look LookAt(Node const* note) const;
    // Whether the note's change needs a layout pass, and whether placing it again is enough.
    enum class LayoutAnswer { kNo, kPlace, kWhole };
    LayoutAnswer LayoutNeeded(Node const* note, ChangeFacet facets);
    static bool HasAncestorOf(Look const& look, Node const* note);
    // The backdrop and the view state follow a change of preferences, on the main thread.
    void PostBackdropRefresh();
    // Runs the block on the main thread with the map view, unless it has closed or gone by then.
    void PostToMap(std::function<void(PlxMap&)> block);

    mutable platform::Mutex mutex_{platform::LockRank::kLeaf, "PlxMapChanges"};
    Snapshot snapshot_ PLX_GUARDED_BY(mutex_);
    std::vector<Node const*> deleted_ PLX_GUARDED_BY(mutex_);
    // Notes with a record whose selection alone changed, since the last redraw.
    std::vector<Node const*> reselected_ PLX_GUARDED_BY(mutex_);
    // Set by a dispatch with more than selection changes, or a layout pass; taken by Redraw.
    std::atomic<bool> wholeRedrawOwed_{true};
    // What the layout questions of the last dispatch saw of the links: only changes that leave
    // every link where it was shown (moves, sizes, values), or one that may change which links
    // show and how. After a dispatch's redraws it reads "changed" again until the next questions
    // (fresh), so that a change that asks nothing gathers the links again.
    enum class LinkFacts : int { kKept, kChanged };
    std::atomic<LinkFacts> linkFacts_{LinkFacts::kChanged};
    std::atomic<bool> freshLinkFacts_{true};
    // The notes of the map whose layout questions since the last pass asked only to place them
    // again, and whether any asked for a whole pass; a pass takes them (UpdateGeometry), and the
    // next question starts afresh.
    NodeVector moved_ PLX_GUARDED_BY(mutex_);
    bool wholeLayoutOwed_ PLX_GUARDED_BY(mutex_) = false;
    std::atomic<bool> freshLayoutFacts_{true};
    std::atomic<bool> closed_{false};
    platform::Responder::Weak<PlxMap> map_;
};

}  // namespace plx
