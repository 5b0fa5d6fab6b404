/*
 * Reads the old size at construction, so the action must be built before the note is resized; redo
 * and undo then share Apply with opposite values.
 */
#include "editing/ResizeAction.h"

#include "model/ChangeFacet.h"
#include "model/Node.h"
#include "model/NodePosition.h"

namespace plx {

ResizeAction::ResizeAction(Node* note, double newWidth, double newHeight, SPoint const& newTopLeft,
                           SPoint const& oldTopLeft, double scale)
    : NodeAction(nullptr, false),
      newWidth_(newWidth),
      newHeight_(newHeight),
      newTopLeft_(newTopLeft),
      oldTopLeft_(oldTopLeft),
      scale_(scale) {
    // Set here, not through the base constructor, so that the action keeps the very note given.
    node_ = note;
    if (!note) return;
    oldWidth_ = note->GetDouble("Width");
    oldHeight_ = note->GetDouble("Height");
}

void ResizeAction::Apply(double width, double height, SPoint const& topLeft) {
    if (!node_) return;
    node_->SetDouble("Width", width);
    node_->SetDouble("Height", height);
    node_->Changed(kChangedShape);
    // Compares the stored pair, not the argument, so undo moves exactly when redo did. With scale
    // 2, corner (30, 50) becomes position (15, 25).
    if (newTopLeft_ == oldTopLeft_) return;
    NodePosition(node_).DoMoveToInternal(node_->Father(), node_->ElderBrother(), topLeft.x / scale_,
                                         topLeft.y / scale_);
}

void ResizeAction::RedoSelf() { Apply(newWidth_, newHeight_, newTopLeft_); }

void ResizeAction::UndoSelf() { Apply(oldWidth_, oldHeight_, oldTopLeft_); }

}  // namespace plx
