#pragma once

// Snapshot of notes' places on the timeline: the values of a start and an end date attribute and
// the "TimelineBand" of each note.

#include <string>
#include <vector>

#include "editing/PlxSnapshot.h"
#include "foundation/STime.h"

namespace plx {

class UndoableTimeline : public PlxSnapshot<UndoableTimeline> {
public:
    static std::shared_ptr<UndoableTimeline> UndoFor(NodeVector const& notes,
                                                     platform::UndoManager* manager,
                                                     std::string const& start,
                                                     std::string const& end,
                                                     std::string const& name);
    UndoableTimeline(NodeVector const& notes, platform::UndoManager* manager,
                     std::string const& start, std::string const& end);

    std::shared_ptr<UndoableTimeline> Again() const;
    void Perform() override;

private:
    std::string startAttribute_;
    std::string endAttribute_;
    std::vector<STime> startDates_;
    std::vector<STime> endDates_;
    std::vector<int32_t> bands_;
};

}  // namespace plx
