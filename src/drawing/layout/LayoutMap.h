#pragma once

// One view's table of layout records, one per note it has laid out. It makes records on demand,
// answers the shared null record for notes without one, walks its records with blocks, bounds the
// shown items, steps through the visible notes in outline order, and keeps the view's timeline
// settings. The host view holds it for its whole life and answers LayoutHolder from it.
//
// Ownership: the map owns its records (deleted when their entry goes) and its TimelineInfo. A
// record in the map is never the null record. Records are keyed by their note's address; walks go
// in that order, which callers do not rely on. Get, which every pass calls for every note, finds
// a record through a hashed index beside the ordered table rather than walking it.
//
// Walks other than ApplyToAll pass over records of hidden notes. A block must not add or remove
// records of the map it walks.
//
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "foundation/AddressTable.h"
#include "graphics/SRect.h"
#include "drawing/layout/TimelineInfo.h"
#include "model/NodeVector.h"

namespace plx {

class LayoutInfo;
class Node;

class LayoutMap {
public:
    using Block = std::function<void(LayoutInfo*)>;
    using Test = std::function<bool(LayoutInfo*)>;

    LayoutMap();
    virtual ~LayoutMap();
    LayoutMap(LayoutMap const&) = delete;
    LayoutMap& operator=(LayoutMap const&) = delete;

    virtual void Apply(Block const& block);
    virtual void ApplyToAll(Block const& block);
    virtual bool Every(Test const& test);
    virtual bool Any(Test const& test);
    virtual NodeVector Collect(Test const& test);
    // The union of the frames of the valid, visible records in use that are not drawn inside
    // their container; the empty rectangle when there are none.
    virtual SRect BoundingBox();
    // Takes the record's item view out of the host, drops its controller and deletes it; false
    // when the map holds no record for the note.
    virtual bool Remove(Node const* note);
    virtual bool Has(Node const* note) const;
    virtual bool Has(LayoutInfo const* info) const;
    // The note's record, or the null record.
    virtual LayoutInfo* Get(Node const* note) const;
    // Asks the cache for the notes' records ahead of a walk that looks each up: the slots
    // first, all at once, then the records they lead to. Changes nothing.
    void Prefetch(std::span<Node const* const> notes) const;
    // Removes the records of the notes that are not hidden; those of hidden notes stay.
    virtual void Reset();
    // The next visible note after info's in outline order, within root; the null record at the
    // end.
    virtual LayoutInfo* NextInOutline(LayoutInfo const* info, Node const* root) const;
    virtual LayoutInfo* PreviousInOutline(LayoutInfo const* info, Node const* root) const;
    // The note's record, made when it has none; the null record for no note.
    virtual LayoutInfo* CreateFor(Node const* note);
    // Every valid record's flag; records made from now on start with it too, until a reset.
    virtual void SetNeighborhood(bool inside);
    virtual int GetCount() const;
    // How many times Reset has emptied the map: records may have been made again since.
    std::uint64_t Resets() const { return resets_; }

    virtual double TimelineWidth() const;
    virtual void SetTimelineWidth(double width);
    virtual TimelineInfo& GetTimeline();
    virtual TimelineInfo const& GetTimeline() const;
    virtual void TimelineBandEndsAt(double y);
    virtual std::vector<double> TimelineBands() const;
    virtual void ClearTimelineBands();

    // Deletes every record.
    void Clear();

private:
    TimelineInfo& Timeline() const;

    std::map<Node const*, std::unique_ptr<LayoutInfo>> records_;
    // The same records, for Get; always holds exactly what records_ holds.
    AddressTable<Node, LayoutInfo*> index_;
    // The neighbourhood flag of records made from now on.
    bool newNeighborhood_ = true;
    std::uint64_t resets_ = 0;
    SRect rect_;
    // Made on first use (Timeline).
    mutable std::unique_ptr<TimelineInfo> timeline_;
};

}  // namespace plx
