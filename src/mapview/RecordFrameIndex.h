#pragma once

// The frames of the records below the shown container as they stood after a layout pass, in a
// uniform grid, so that the notes near the visible rectangle are found without walking them
// all. It keeps notes, not records: a record may be deleted between passes, and the caller looks
// each note's record up again by address before using it. Frames larger than kMaxCellsPerFrame
// cells sit in one list that every query reads. A change of the port's size moves every frame by
// the same amount (Shift): the index keeps its grid and answers as if its frames had moved.
//
// Main thread only.

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "foundation/AddressTable.h"
#include "graphics/SRect.h"

namespace plx {

class Node;

class RecordFrameIndex {
public:
    static constexpr double kCellSize = 256.0;
    static constexpr std::int64_t kMaxCellsPerFrame = 64;

    struct Entry {
        Node const* note;
        SRect frame;          // as filed: FrameOf gives it as it is now
        std::uint32_t order;  // outline order below the container
    };

    void Clear();
    // Notes must come in outline order.
    void Add(Node const* note, SRect const& frame);
    std::size_t Size() const { return entries_.size(); }
    // The note's entry takes the frame, its order kept; false when the note is not held.
    bool Move(Node const* note, SRect const& frame);
    // The entries whose frames overlap the rectangle, in outline order.
    std::vector<Entry const*> Overlapping(SRect const& rect) const;
    // The note's entry; none when it is not held.
    Entry const* Find(Node const* note) const;
    // Asks the cache for the notes' entries ahead of finding each: where each look-up starts
    // first, all at once, then the entries. Changes nothing.
    void Prefetch(std::span<Node const* const> notes) const;
    // Every frame held moves by the offset, without filing anything again.
    void Shift(SPoint const& by);
    // The entry's frame, shifts included.
    SRect FrameOf(Entry const& entry) const;

private:
    struct CellRange {
        std::int64_t left, top, right, bottom;  // inclusive
        std::int64_t Count() const { return (right - left + 1) * (bottom - top + 1); }
    };
    static CellRange CellsOf(SRect const& rect);
    // Files the entry under the cells of its frame (the large list when it spans too many), or
    // takes it out of them.
    void File(std::uint32_t index);
    void Unfile(std::uint32_t index);
    static std::int64_t Key(std::int64_t x, std::int64_t y) { return (x << 32) ^ (y & 0xffffffff); }

    std::vector<Entry> entries_;
    std::unordered_map<std::int64_t, std::vector<std::uint32_t>> cells_;
    std::vector<std::uint32_t> large_;
    // One bit per entry, all clear between queries: Overlapping's hits while it gathers them.
    mutable std::vector<std::uint64_t> marks_;
    AddressTable<Node, std::uint32_t> byNote_;
    // What Shift moved every frame by since the index was cleared; entries are filed without it.
    SPoint shift_;
};

}  // namespace plx
