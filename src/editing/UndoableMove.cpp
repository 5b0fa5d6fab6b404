/*
 * Remembers where notes stand when the record is built, and puts them back in three passes:
 * parents and positions, sibling order, then sizes. The five lists run parallel to Nodes(), so
 * index i means the same note in each. Again() reads the notes afresh, so it must run before
 * Perform moves them if it is to hold the places being left.
 */
#include "editing/UndoableMove.h"

#include "editing/ElderOrder.h"
#include "model/Node.h"
#include "model/NodePosition.h"
#include "model/StChanges.h"

namespace plx {

namespace {

constexpr char const* kWidth = "Width";
constexpr char const* kHeight = "Height";

}  // namespace

std::shared_ptr<UndoableMove> UndoableMove::UndoFor(NodeVector const& notes,
                                                    platform::UndoManager* manager,
                                                    std::string const& name) {
    return File(std::make_shared<UndoableMove>(notes, manager), name);
}

UndoableMove::UndoableMove(NodeVector const& notes, platform::UndoManager* manager)
    : PlxSnapshot(notes, manager),
      parents_(std::make_unique<NodeVector>()),
      elders_(std::make_unique<NodeVector>()) {
    for (Node* note : Nodes()) {
        // A null note still adds an entry, which keeps the later indexes in step.
        parents_->push_back(note ? note->Father() : nullptr);
        elders_->push_back(note ? note->ElderBrother() : nullptr);
        positions_.push_back(NodePosition(note).GetPosition());
        widths_.push_back(KeptValue::Of(note, kWidth));
        heights_.push_back(KeptValue::Of(note, kHeight));
    }
}

std::shared_ptr<UndoableMove> UndoableMove::Again() const {
    return std::make_shared<UndoableMove>(Nodes(), UndoManager());
}

void UndoableMove::Perform() {
    if (Nodes().empty()) return;
    StChanges batch(Nodes().First());
    std::vector<Node*> const notes(Nodes().begin(), Nodes().end());
    // Parents come first because an elder may itself be a moved note that still stands in another
    // container.
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (Node* note = notes[i])
            NodePosition(note).MoveTo(parents_->at(i), positions_[i].x, positions_[i].y,
                                      NodePosition::Drop::kMove, NodeVector());
    }
    // Then each note after its elder, the elders first: with every note back in its container,
    // neighbours dragged together keep their order.
    std::vector<Node*> const elders(elders_->begin(), elders_->end());
    // If A stood after X and B after A, A is placed after X before B is placed after A. The elder
    // is compared only when a note's turn comes, since earlier moves may already have put it
    // right.
    for (std::size_t i : ElderFirstOrder(notes, elders)) {
        Node* note = notes[i];
        if (note && note->ElderBrother() != elders[i])
            NodePosition(note).MoveTo(parents_->at(i), elders[i], NodePosition::Drop::kMove,
                                      NodeVector());
    }
    for (std::size_t i = 0; i < notes.size(); ++i) {
        if (!notes[i]) continue;
        widths_[i].RestoreTo(notes[i], kWidth);
        heights_[i].RestoreTo(notes[i], kHeight);
    }
}

}  // namespace plx
