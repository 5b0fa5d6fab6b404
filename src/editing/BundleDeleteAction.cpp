#include "editing/BundleDeleteAction.h"

#include <unordered_set>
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
    std::unordered_set<Node const*> const listed(nodes_.begin(), nodes_.end());
    for (Node* note : nodes_) {
        for (Node const* up = note->Father(); up; up = up->Father()) {
            if (listed.count(up)) {
                inside_.insert(note);
                break;
            }
        }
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

// A note inside another listed note goes and comes back with it, in its place.
void BundleDeleteAction::DoOne(Node* note) {
    if (!inside_.count(note)) note->Hide(true);
}

// Every note takes its place first, elders first and still hidden, so that each stands after
// the elder it had even where that elder comes back later. Then the last note hidden shows first,
// and the aliases that went with it go back after the neighbours they had when they went. The
// restored notes become the selection in the order listed.
void BundleDeleteAction::UndoSelf() {
    if (nodes_.empty()) return;
    StChanges batch(nodes_.First());
    std::vector<Node*> notes;
    std::vector<Node*> elders;
    for (Node* note : nodes_) {
        if (!CanDo(note) || inside_.count(note)) continue;
        notes.push_back(note);
        elders.push_back(elders_[note]);
    }
    for (std::size_t i : ElderFirstOrder(notes, elders)) {
        Node* note = notes[i];
        NodePosition(note).Reenter(parents_[note], elders[i], xs_[note], ys_[note]);
    }
    std::vector<Node*> hiddenAliases;
    for (Node* note : notes)
        for (Node* alias : note->HiddenAliases()) hiddenAliases.push_back(alias);
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
        if (CanDo(*it)) UndoOne(*it);
    for (Node* alias : hiddenAliases)
        if (!alias->IsHidden()) cameBack_.insert(alias);
    FinishUndo();
    cameBack_.clear();
    SetDone(false);
}

void BundleDeleteAction::UndoOne(Node* note) {
    if (inside_.count(note)) return;
    StChanges batch(note);
    note->Hide(false);
    note->Changed(kChangedNode);
}

// A note put back while its elder was still hidden went first; now that every note is back it
// follows its elder, as it did before (elders first, so that neighbours stay together), and a note
// that was first is first again. Then the restored notes become the selection: the first alone,
// the others added.
void BundleDeleteAction::FinishUndo() {
    std::vector<Node*> notes(nodes_.begin(), nodes_.end());
    std::vector<Node*> elders;
    for (Node* note : notes) elders.push_back(elders_[note]);
    for (std::size_t i : ElderFirstOrder(notes, elders)) {
        Node* note = notes[i];
        Node* elder = elders[i];
        if (inside_.count(note) || note->IsHidden() || note->Father() != parents_[note]) continue;
        if (!elder) {
            // It was first. An alias that went with this deletion remembered "first" after this
            // note had gone, and came back ahead of it.
            if (note->ElderBrother()) MoveWithItsAliases(note, nullptr);
            continue;
        }
        if (elder->IsHidden() || note->ElderBrother() == elder) continue;
        if (elder->Father() != parents_[note]) continue;
        MoveWithItsAliases(note, elder);
    }
    NodeSelection::SelectInOrder(NodeVector(nodes_.begin(), nodes_.end()));
}

// The aliases that came back in this undo right after the note, each after the neighbour it had
// when it went, follow it: they were put back while the note stood in a place it is leaving.
void BundleDeleteAction::MoveWithItsAliases(Node* note, Node* elder) {
    std::vector<Node*> following;
    for (Node* next = note->Brother(); next && cameBack_.count(next); next = next->Brother())
        following.push_back(next);
    NodePosition(note).Enter(parents_[note], elder, xs_[note], ys_[note]);
    Node* before = note;
    for (Node* alias : following) {
        if (alias->Father() != note->Father()) break;
        SPoint const at = NodePosition(alias).GetPosition();
        NodePosition(alias).Enter(note->Father(), before, at.x, at.y);
        before = alias;
    }
}

}  // namespace plx
