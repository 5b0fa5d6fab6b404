#pragma once

// A selection change: the record holds the selection before and the one about to be made, and
// each undo or redo swaps them. A change that keeps the same notes files nothing. Undoing a
// change that started from no selection clears the selection.

#include "editing/PlxSnapshot.h"

namespace plx {

class Hypertext;

class UndoableSelection : public PlxSnapshot<UndoableSelection> {
public:
    // Null, and nothing filed, when the two selections hold the same notes.
    static std::shared_ptr<UndoableSelection> UndoFor(NodeVector const& now,
                                                      NodeVector const& selecting,
                                                      platform::UndoManager* manager,
                                                      std::string const& name);
    UndoableSelection(NodeVector const& now, NodeVector const& selecting,
                      platform::UndoManager* manager);

    std::shared_ptr<UndoableSelection> Again() const;
    void Perform() override;

private:
    std::unique_ptr<NodeVector> sel_;
    Hypertext* hypertext_ = nullptr;
};

}  // namespace plx
