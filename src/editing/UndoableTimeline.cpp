/*
 * Stores two date attributes and the band of each note when the record is built, and writes them
 * back in one change batch. The attribute names are kept with the values, so one record type
 * serves whichever pair of dates the caller names. Again() reads the same attributes from the same
 * notes as they stand at that moment.
 */
#include "editing/UndoableTimeline.h"

#include "model/ChangeFacet.h"
#include "model/NodeFacade.h"
#include "model/StChanges.h"

namespace plx {

std::shared_ptr<UndoableTimeline> UndoableTimeline::UndoFor(NodeVector const& notes,
                                                            platform::UndoManager* manager,
                                                            std::string const& start,
                                                            std::string const& end,
                                                            std::string const& name) {
    return File(std::make_shared<UndoableTimeline>(notes, manager, start, end), name);
}

UndoableTimeline::UndoableTimeline(NodeVector const& notes, platform::UndoManager* manager,
                                   std::string const& start, std::string const& end)
    : PlxSnapshot(notes, manager), startAttribute_(start), endAttribute_(end) {
    // One entry is added to each list for each note, in the order of Nodes(); Perform relies on
    // that to match values to notes by counting.
    for (Node* note : Nodes()) {
        NodeFacade facade(note);
        startDates_.push_back(facade.GetDate(start));
        endDates_.push_back(facade.GetDate(end));
        bands_.push_back(static_cast<int32_t>(facade.GetLong("TimelineBand")));
    }
}

std::shared_ptr<UndoableTimeline> UndoableTimeline::Again() const {
    return std::make_shared<UndoableTimeline>(Nodes(), UndoManager(), startAttribute_,
                                              endAttribute_);
}

void UndoableTimeline::Perform() {
    if (Nodes().empty()) return;
    StChanges batch(Nodes().First());
    std::size_t i = 0;
    for (Node* note : Nodes()) {
        NodeFacade facade(note);
        facade.SetTime(startAttribute_, startDates_[i]);
        facade.SetTime(endAttribute_, endDates_[i]);
        facade.SetLong("TimelineBand", bands_[i]);
        // The time change is announced once per note, after both dates and the band are back in
        // place.
        facade.Changed(kChangedTime);
        ++i;
    }
}

}  // namespace plx
