#include "editing/BundleDeleteAction.h"

#include "model/Node.h"
#include "model/NodePosition.h"
#include "model/NodeSelection.h"
#include "model/StChanges.h"

namespace plx {

BundleDeleteAction::BundleDeleteAction(NodeVector const& notes)
    : NodeBundleAction(notes, false, Notes::kAsGiven) {
    nodes_ = RemoveRedundantAliases(nodes_);
    for (Node* note : nodes_) {
        parents_[note] = note->Father();
        elders_[note] = note->ElderBrother();
        SPoint const p = NodePosition(note).GetPosition();
        xs_[note] = p.x;
        ys_[note] = p.y;
    }
}

std::unique_ptr<LAction> BundleDeleteAction::Clone() const {
    return std::make_unique<BundleDeleteAction>(*this);
}

NodeVector BundleDeleteAction::RemoveRedundantAliases(NodeVector const& notes) {
    NodeVector kept;
    for (Node* note : notes)
        if (!note->IsAlias() || !notes.Has(note->GetOriginal())) kept.push_back(note);
    return kept;
}

void BundleDeleteAction::DoOne(Node* note) { note->Hide(true); }

void BundleDeleteAction::StartUndo() { restored_ = 0; }

void BundleDeleteAction::UndoOne(Node* note) {
    StChanges batch(note);
    Node* elder = elders_[note];
    if (elder && elder->IsHidden()) elder = nullptr;
    note->Hide(false);
    NodePosition(note).Enter(parents_[note], elder, xs_[note], ys_[note]);
    // Alone first, then added: the restored notes become the selection.
    // (Extending takes a selected note out: one that could not be hidden may still be selected.)
    NodeSelection selection(note);
    if (restored_ == 0)
        selection.Select(false);
    else if (!selection.IsSelected())
        selection.Select(true);
    ++restored_;
    note->Changed(kChangedNode);
}

// A note put back while its elder was still hidden went first; now that every note is back it
// follows its elder, as it did before.
void BundleDeleteAction::FinishUndo() {
    for (Node* note : nodes_) {
        Node* elder = elders_[note];
        if (!elder || elder->IsHidden() || note->ElderBrother() == elder) continue;
        if (note->IsHidden() || elder->Father() != parents_[note]) continue;
        NodePosition(note).Enter(parents_[note], elder, xs_[note], ys_[note]);
    }
}

}  // namespace plx
