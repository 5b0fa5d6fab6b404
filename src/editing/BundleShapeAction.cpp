/*
 * Writes a shape and a matching name alignment to each note, after keeping both old values in the
 * constructor. The two attributes are changed and restored together, and one shape change is
 * announced after both are in place.
 */
#include "editing/BundleShapeAction.h"

#include "model/ChangeFacet.h"
#include "model/Node.h"

namespace plx {

namespace {
constexpr char const* kShape = "Shape";
constexpr char const* kAlignment = "NameAlignment";
}  // namespace

BundleShapeAction::BundleShapeAction(NodeVector const& notes, std::string const& shape)
    : NodeBundleAction(notes, false, Notes::kOriginals), shape_(shape) {
    for (Node* note : nodes_) {
        oldShapes_[note] = KeptValue::Of(note, kShape);
        oldAlignments_[note] = KeptValue::Of(note, kAlignment);
    }
}

std::string BundleShapeAction::AlignmentFor(std::string const& shape) const {
    if (shape == "oval" || shape == "diamond" || shape == "lozenge" || shape == "lotus")
        return "center";
    return "left";
}

void BundleShapeAction::DoOne(Node* note) {
    std::string shown = shape_;
    if (shape_ == "normal") {
        note->Remove(kShape);
        // Read after the removal to get the inherited shape: "normal" on a note whose prototype is
        // "oval" gives "center", not the "left" that "normal" itself would give.
        shown = note->GetString(kShape);
    } else {
        note->Set(kShape, shape_);
    }
    note->Set(kAlignment, AlignmentFor(shown));
    note->Changed(kChangedShape);
}

void BundleShapeAction::UndoOne(Node* note) {
    oldShapes_[note].RestoreTo(note, kShape);
    oldAlignments_[note].RestoreTo(note, kAlignment);
    note->Changed(kChangedShape);
}

}  // namespace plx
