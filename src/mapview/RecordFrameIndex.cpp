/*
 * Answers which notes' frames meet a rectangle by looking in the grid cells the rectangle covers.
 * Entries sit in one vector in the order added, and the cells, the large list and the note table
 * all refer to them by index, so that index doubles as outline order. Stored frames leave out the
 * accumulated shift: it is subtracted on the way in and from queries, and added back by FrameOf.
 */
#include "mapview/RecordFrameIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "drawing/layout/LayoutNumbers.h"

namespace plx {

void RecordFrameIndex::Clear() {
    entries_.clear();
    cells_.clear();
    large_.clear();
    byNote_.Clear();
    shift_ = SPoint();
}

namespace {

SRect Moved(SRect rect, SPoint const& by) {
    rect.Offset(by);
    return rect;
}

}  // namespace

void RecordFrameIndex::Shift(SPoint const& by) { shift_ = shift_ + by; }

SRect RecordFrameIndex::FrameOf(Entry const& entry) const { return Moved(entry.frame, shift_); }

// Rounds down, so negative coordinates get cells of their own: -10 falls in cell -1, 300 in cell
// 1. The right and bottom cells are included, so a frame from 0 to 256 covers cells 0 and 1.
RecordFrameIndex::CellRange RecordFrameIndex::CellsOf(SRect const& rect) {
    auto cell = [](double v) {
        return static_cast<std::int64_t>(layout::SaturatingInt(std::floor(v / kCellSize)));
    };
    return CellRange{cell(rect.Left()), cell(rect.Top()), cell(rect.Right()), cell(rect.Bottom())};
}

void RecordFrameIndex::Add(Node const* note, SRect const& frame) {
    auto const index = static_cast<std::uint32_t>(entries_.size());
    // With a shift of 20 down, a frame whose top is 100 now is stored at 80, and FrameOf gives 100
    // again.
    entries_.push_back(Entry{note, Moved(frame, -shift_), index});
    byNote_.Insert(note, index);
    File(index);
}

void RecordFrameIndex::File(std::uint32_t index) {
    SRect const& frame = entries_[index].frame;
    // An empty frame overlaps nothing: it is never a candidate.
    if (frame.IsEmpty()) return;
    CellRange const range = CellsOf(frame);
    // A frame over 8 by 8 cells is still filed in the grid; one over 5 by 13, 65 cells, goes to
    // the large list.
    if (range.Count() > kMaxCellsPerFrame) {
        large_.push_back(index);
        return;
    }
    for (std::int64_t y = range.top; y <= range.bottom; ++y) {
        for (std::int64_t x = range.left; x <= range.right; ++x) cells_[Key(x, y)].push_back(index);
    }
}

// Works out the cells again from the stored frame, so it must run before that frame is changed,
// and must choose between grid and large list just as File does.
void RecordFrameIndex::Unfile(std::uint32_t index) {
    SRect const& frame = entries_[index].frame;
    if (frame.IsEmpty()) return;
    CellRange const range = CellsOf(frame);
    if (range.Count() > kMaxCellsPerFrame) {
        std::erase(large_, index);
        return;
    }
    for (std::int64_t y = range.top; y <= range.bottom; ++y) {
        for (std::int64_t x = range.left; x <= range.right; ++x) {
            auto cell = cells_.find(Key(x, y));
            if (cell == cells_.end()) continue;
            std::erase(cell->second, index);
            // Dropping emptied cells keeps the map from growing as frames move about.
            if (cell->second.empty()) cells_.erase(cell);
        }
    }
}

bool RecordFrameIndex::Move(Node const* note, SRect const& frame) {
    std::uint32_t const* found = byNote_.Find(note);
    if (!found) return false;
    Unfile(*found);
    entries_[*found].frame = Moved(frame, -shift_);
    File(*found);
    return true;
}

// The pointers returned point into the entries vector, so a later Add or Clear can leave them
// dangling.
std::vector<RecordFrameIndex::Entry const*> RecordFrameIndex::Overlapping(
    SRect const& shown) const {
    // Asked in the frames' own place, before the shifts.
    SRect const rect = Moved(shown, -shift_);
    std::vector<Entry const*> answer;
    if (rect.IsEmpty()) return answer;
    CellRange const range = CellsOf(rect);
    // With three entries, a query over 2 by 2 cells already takes this path, and the vector's
    // order is the outline order.
    if (range.Count() > static_cast<std::int64_t>(entries_.size())) {
        // A rectangle wider than the index holds is cheaper to answer by reading everything.
        for (Entry const& entry : entries_) {
            if (entry.frame.Overlaps(rect)) answer.push_back(&entry);
        }
        return answer;
    }
    // A frame filed under several cells is met once in each: the hits are marked by their
    // place in outline order, then read off in that order, each once.
    marks_.resize((entries_.size() + 63) / 64);
    // The bounds start crossed, so they stay crossed when nothing is hit; otherwise they limit
    // which words are read back.
    std::uint32_t low = UINT32_MAX;
    std::uint32_t high = 0;
    auto const hit = [&](std::uint32_t i) {
        std::uint64_t& word = marks_[i / 64];
        std::uint64_t const bit = std::uint64_t(1) << (i % 64);
        if ((word & bit) || !entries_[i].frame.Overlaps(rect)) return;
        word |= bit;
        low = std::min(low, i);
        high = std::max(high, i);
    };
    for (std::int64_t y = range.top; y <= range.bottom; ++y) {
        for (std::int64_t x = range.left; x <= range.right; ++x) {
            auto const found = cells_.find(Key(x, y));
            if (found == cells_.end()) continue;
            for (std::uint32_t i : found->second) hit(i);
        }
    }
    for (std::uint32_t i : large_) hit(i);
    if (low > high) return answer;
    for (std::uint32_t w = low / 64; w <= high / 64; ++w) {
        // Taking each word leaves zero behind, which the next query relies on. The loop strips the
        // lowest set bit each time: entry 70 is bit 6 of word 1, read back as 64 + 6.
        for (std::uint64_t bits = std::exchange(marks_[w], 0); bits; bits &= bits - 1)
            answer.push_back(&entries_[w * 64 + std::uint32_t(std::countr_zero(bits))]);
    }
    return answer;
}

RecordFrameIndex::Entry const* RecordFrameIndex::Find(Node const* note) const {
    std::uint32_t const* found = byNote_.Find(note);
    return found ? &entries_[*found] : nullptr;
}

void RecordFrameIndex::Prefetch(std::span<Node const* const> notes) const {
    byNote_.Prefetch(notes, [this](std::uint32_t i) { __builtin_prefetch(&entries_[i]); });
}

}  // namespace plx
