#pragma once

// Snapshot of where notes stand: parent, elder sibling, map position and size of each. Restoring
// moves every note back into its parent at its position, then each after its elder when that
// differs (elders first, so that neighbours moved together come back in their order), and gives
// it back its size as it held it (a size it did not hold itself is taken away again), all in one
// change batch.

#include <vector>

#include "graphics/SPoint.h"
#include "editing/KeptValue.h"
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
    std::vector<KeptValue> widths_;
    std::vector<KeptValue> heights_;
};

}  // namespace plx
