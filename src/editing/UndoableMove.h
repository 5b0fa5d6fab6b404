#pragma once

// Snapshot of where notes stand: parent, elder sibling, map position and size of each. Restoring
// moves each note back into its parent at its position, then after its elder when that differs,
// and gives it back its size, all in one change batch.

#include <vector>

#include "drawing/SPoint.h"
#include "editing/PlxSnapshot.h"

namespace plx {

class UndoableMove : public PlxSnapshot<UndoableMove> {
public:
    static std::shared_ptr<UndoableMove> UndoFor(NodeVector const& notes,
                                                 platform::UndoManager* manager,
                                                 std::string const& name);
    UndoableMove(NodeVector const& notes, platform::UndoManager* manager);

    std::shared_ptr<UndoableMove> Again() const;
    void Perform() override;

private:
    std::unique_ptr<NodeVector> parents_;
    std::unique_ptr<NodeVector> elders_;
    std::vector<SPoint> positions_;
    std::vector<SPoint> dimensions_;  // x: width, y: height
};

}  // namespace plx
