/*
 * Sets one border width on a list of notes, recording each note's earlier state at construction so
 * that undo can restore it.
 */
#include "editing/BundleBorderWidthAction.h"

#include "model/ChangeFacet.h"
#include "model/Node.h"
#include "model/NodeDefaults.h"

namespace plx {

namespace {
constexpr char const* kBorder = "Border";
}  // namespace

BundleBorderWidthAction::BundleBorderWidthAction(NodeVector const& notes, int width)
    : NodeBundleAction(notes, false, Notes::kOriginals), width_(width) {
    for (Node* note : nodes_) {
        // The number alone cannot tell an own width from an inherited one, so the second map
        // decides whether undo writes or removes.
        oldWidths_[note] = static_cast<int32_t>(note->GetLong(kBorder));
        ownWidths_[note] = NodeDefaults(note).HasImmediate(kBorder);
    }
}

void BundleBorderWidthAction::DoOne(Node* note) {
    note->SetLong(kBorder, width_);
    note->Changed(kChangedNode);
}

void BundleBorderWidthAction::UndoOne(Node* note) {
    if (ownWidths_[note])
        note->SetLong(kBorder, oldWidths_[note]);
    else
        note->Remove(kBorder);
    note->Changed(kChangedNode);
}

}  // namespace plx
