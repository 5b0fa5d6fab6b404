#pragma once

// Shifts several notes along the timeline by the dragged note's move: every start by the same
// whole seconds as the dragged note's start, every end by those of its end, and every note into
// the dragged note's new band when the band changed. Undo gives each note its own old dates and
// band back. Posted or used in place.
//
// A date that is never stays never, in both directions: a shift applies to real dates only, and
// a drag that starts or ends at never shifts nothing.

#include <cstdint>
#include <unordered_map>

#include "editing/NodeBundleAction.h"
#include "foundation/STime.h"

namespace plx {

class TimelineMoveAction : public NodeBundleAction {
public:
    // A note's place on the timeline.
    class Descriptor {
    public:
        // "StartDate", "EndDate" and "TimelineBand" of the note.
        explicit Descriptor(Node* note);
        Descriptor(STime const& start, STime const& end, int32_t band)
            : start(start), end(end), band(band) {}
        Descriptor(Descriptor const&) = default;
        Descriptor& operator=(Descriptor const&) = default;
        virtual ~Descriptor() = default;

        STime start;
        STime end;
        int32_t band = 0;
    };

    TimelineMoveAction(NodeVector const& notes, Node* dragged, Descriptor const& from,
                       Descriptor const& to);

    int64_t StartShift() const { return startShift_; }
    int64_t EndShift() const { return endShift_; }

    void DoOne(Node* note) override;
    void UndoOne(Node* note) override;

private:
    Node* dragged_;
    std::unordered_map<Node*, int32_t> oldBands_;
    std::unordered_map<Node*, STime> oldStarts_;
    std::unordered_map<Node*, STime> oldEnds_;
    int64_t startShift_ = 0;
    int64_t endShift_ = 0;
    Descriptor from_;
    Descriptor to_;
};

}  // namespace plx
