#pragma once

// Gives several notes one shape ("normal": the shape they inherit) and the name alignment that
// goes with the shape each then shows. Undo gives each note its old shape and alignment back,
// inherited ones as inherited.

#include <string>
#include <unordered_map>

#include "editing/KeptValue.h"
#include "editing/NodeBundleAction.h"

namespace plx {

class BundleShapeAction : public NodeBundleAction {
public:
    BundleShapeAction(NodeVector const& notes, std::string const& shape);

    void DoOne(Node* note) override;
    void UndoOne(Node* note) override;

    // "center" for the round shapes, "left" for every other.
    virtual std::string AlignmentFor(std::string const& shape) const;

private:
    std::string shape_;
    std::unordered_map<Node*, KeptValue> oldShapes_;
    std::unordered_map<Node*, KeptValue> oldAlignments_;
};

}  // namespace plx
