#include "editing/UndoableMove.h"

#include "model/Node.h"
#include "model/NodePosition.h"
#include "model/StChanges.h"

namespace plx {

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
        NodePosition position(note);
        parents_->push_back(note ? note->Father() : nullptr);
        elders_->push_back(note ? note->ElderBrother() : nullptr);
        positions_.push_back(position.GetPosition());
        dimensions_.push_back(SPoint(position.GetDouble("Width"), position.GetDouble("Height")));
    }
}

std::shared_ptr<UndoableMove> UndoableMove::Again() const {
    return std::make_shared<UndoableMove>(Nodes(), UndoManager());
}

void UndoableMove::Perform() {
    if (Nodes().empty()) return;
    StChanges batch(Nodes().First());
    int i = 0;
    for (Node* note : Nodes()) {
        if (note) {
            NodePosition position(note);
            Node* parent = parents_->at(i);
            Node* elder = elders_->at(i);
            position.MoveTo(parent, positions_[i].x, positions_[i].y, NodePosition::Drop::kMove,
                            NodeVector());
            if (note->ElderBrother() != elder)
                position.MoveTo(parent, elder, NodePosition::Drop::kMove, NodeVector());
            note->SetDouble("Width", dimensions_[i].x);
            note->SetDouble("Height", dimensions_[i].y);
        }
        ++i;
    }
}

}  // namespace plx
