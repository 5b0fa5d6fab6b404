#include "editing/TimelineMoveAction.h"

#include <cmath>

#include "model/Node.h"

namespace plx {

namespace {

constexpr char const* kStart = "StartDate";
constexpr char const* kEnd = "EndDate";
constexpr char const* kBand = "TimelineBand";

// Whole seconds from one date to the other, cut toward zero; none when either is never.
int64_t ShiftBetween(STime const& from, STime const& to) {
    if (from.IsNever() || to.IsNever()) return 0;
    return static_cast<int64_t>(std::trunc(to.SecondsSince1970() - from.SecondsSince1970()));
}

// The date moved by the shift; never stays never.
STime Shifted(STime const& date, int64_t shift) {
    if (date.IsNever()) return STime::Never();
    return STime(date.SecondsSince1970() + static_cast<double>(shift));
}

}  // namespace

TimelineMoveAction::Descriptor::Descriptor(Node* note)
    : start(note->GetDate(kStart)),
      end(note->GetDate(kEnd)),
      band(static_cast<int32_t>(note->GetLong(kBand))) {}

TimelineMoveAction::TimelineMoveAction(NodeVector const& notes, Node* dragged,
                                       Descriptor const& from, Descriptor const& to)
    : NodeBundleAction(notes, false, Notes::kAsGiven), dragged_(dragged), from_(from), to_(to) {
    startShift_ = ShiftBetween(from.start, to.start);
    endShift_ = ShiftBetween(from.end, to.end);
    for (Node* note : nodes_) {
        if (note == dragged_) {
            // The dragged note may show its new place already: it comes from `from`.
            oldStarts_[note] = from.start;
            oldEnds_[note] = from.end;
            oldBands_[note] = from.band;
        } else {
            oldStarts_[note] = note->GetDate(kStart);
            oldEnds_[note] = note->GetDate(kEnd);
            oldBands_[note] = static_cast<int32_t>(note->GetLong(kBand));
        }
    }
}

void TimelineMoveAction::DoOne(Node* note) {
    note->SetTime(kStart, Shifted(oldStarts_[note], startShift_));
    note->SetTime(kEnd, Shifted(oldEnds_[note], endShift_));
    if (from_.band != to_.band) note->SetLong(kBand, to_.band);
}

void TimelineMoveAction::UndoOne(Node* note) {
    note->SetTime(kStart, oldStarts_[note]);
    note->SetTime(kEnd, oldEnds_[note]);
    if (from_.band != to_.band) note->SetLong(kBand, oldBands_[note]);
}

}  // namespace plx
