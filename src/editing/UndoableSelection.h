#pragma once

// A selection change: the record holds the selection before and the one about to be made, and
// each undo or redo swaps them. A change that keeps the same notes files nothing. Undoing a
// change that started from no selection clears the selection.
//
// A view that files the change may perform its undo and redo itself, so that they reach the
// view's listeners as any other selection does; once that view has gone (its performer answers
// false) the document's selection is set directly.

#include <functional>

#include "editing/PlxSnapshot.h"

namespace plx {

class Hypertext;

class UndoableSelection : public PlxSnapshot<UndoableSelection> {
public:
    // Selects the notes (none: clears) in the document; false when it could not.
    using Performer = std::function<bool(Hypertext* document, NodeVector const& notes)>;

    // Null, and nothing filed, when the two selections hold the same notes.
    static std::shared_ptr<UndoableSelection> UndoFor(NodeVector const& now,
                                                      NodeVector const& selecting,
                                                      platform::UndoManager* manager,
                                                      std::string const& name,
                                                      Performer performer = {});
    UndoableSelection(NodeVector const& now, NodeVector const& selecting,
                      platform::UndoManager* manager, Performer performer = {});

    // The notes become the document's selection, in their order, in one change batch; none
    // clears it. What an undo does when no view performs it.
    static void Apply(Hypertext* document, NodeVector const& notes);

    std::shared_ptr<UndoableSelection> Again() const;
    void Perform() override;

private:
    std::unique_ptr<NodeVector> sel_;
    Hypertext* hypertext_ = nullptr;
    Performer performer_;
};

}  // namespace plx
