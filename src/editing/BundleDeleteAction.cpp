#include "editing/BundleDeleteAction.h"

#include <vector>

#include "editing/ElderOrder.h"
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

// The last note hidden comes back first, so that each finds the neighbours it had when it went,
// and so do the aliases that went with it (each remembers its elder from then). The restored
// notes become the selection in the order listed.
void BundleDeleteAction::UndoSelf() {
    if (nodes_.empty()) return;
    StChanges batch(nodes_.First());
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
        if (CanDo(*it)) UndoOne(*it);
    FinishUndo();
    SetDone(false);
}

void BundleDeleteAction::UndoOne(Node* note) {
    StChanges batch(note);
    Node* elder = elders_[note];
    if (elder && elder->IsHidden()) elder = nullptr;
    // In its place before it shows: the aliases that come back with it may follow it.
    NodePosition(note).Enter(parents_[note], elder, xs_[note], ys_[note]);
    note->Hide(false);
    note->Changed(1);
}

// A note put back while its elder was still hidden went first; now that every note is back it
// follows its elder, as it did before (elders first, so that neighbours stay together). Then the
// restored notes become the selection: the first alone, the others added.
void BundleDeleteAction::FinishUndo() {
    std::vector<Node*> notes(nodes_.begin(), nodes_.end());
    std::vector<Node*> elders;
    for (Node* note : notes) elders.push_back(elders_[note]);
    for (std::size_t i : ElderFirstOrder(notes, elders)) {
        Node* note = notes[i];
        Node* elder = elders[i];
        if (!elder || elder->IsHidden() || note->ElderBrother() == elder) continue;
        if (note->IsHidden() || elder->Father() != parents_[note]) continue;
        NodePosition(note).Enter(parents_[note], elder, xs_[note], ys_[note]);
    }
    // (Extending takes a selected note out: one that could not be hidden may still be selected.)
    bool first = true;
    for (Node* note : notes) {
        if (note->IsHidden()) continue;
        NodeSelection selection(note);
        if (first)
            selection.Select(false);
        else if (!selection.IsSelected())
            selection.Select(true);
        first = false;
    }
}

}  // namespace plx
