/*
 * Files a selection change as two note lists, one to restore and one for the way back. Perform
 * offers the list to restore to the view's performer and falls back on Apply, which works on the
 * document directly. Again() builds the counterpart by swapping the lists.
 */
#include "editing/UndoableSelection.h"

#include "model/HypertextSelection.h"
#include "model/Node.h"
#include "model/NodeSelection.h"
#include "model/NodeSet.h"
#include "model/StChanges.h"

namespace plx {

namespace {
// Order and repeats do not count: the lists A, B and B, A, A hold the same notes.
bool SameNotes(NodeVector const& a, NodeVector const& b) {
    NodeSet one;
    NodeSet two;
    for (Node* note : a) one.insert(note);
    for (Node* note : b) two.insert(note);
    return static_cast<std::set<Node*> const&>(one) == static_cast<std::set<Node*> const&>(two);
}
}  // namespace

std::shared_ptr<UndoableSelection> UndoableSelection::UndoFor(NodeVector const& now,
                                                              NodeVector const& selecting,
                                                              platform::UndoManager* manager,
                                                              std::string const& name,
                                                              Performer performer) {
    if (SameNotes(now, selecting)) return nullptr;
    return File(std::make_shared<UndoableSelection>(now, selecting, manager, std::move(performer)),
                name);
}

UndoableSelection::UndoableSelection(NodeVector const& now, NodeVector const& selecting,
                                     platform::UndoManager* manager, Performer performer)
    : PlxSnapshot(now, manager),
      sel_(std::make_unique<NodeVector>(selecting)),
      performer_(std::move(performer)) {
    // When nothing was selected before, the document comes from the notes about to be selected, so
    // an undo still knows whose selection to clear.
    Node* first = !Nodes().empty() ? Nodes().First() : sel_->First();
    hypertext_ = first ? first->GetHypertext() : nullptr;
}

std::shared_ptr<UndoableSelection> UndoableSelection::Again() const {
    // A record going back to A from B yields one going back to B from A, with the same performer.
    return std::make_shared<UndoableSelection>(*sel_, Nodes(), UndoManager(), performer_);
}

void UndoableSelection::Perform() {
    if (performer_ && hypertext_ && performer_(hypertext_, Nodes())) return;
    Apply(hypertext_, Nodes());
}

void UndoableSelection::Apply(Hypertext* document, NodeVector const& notes) {
    if (notes.empty()) {
        if (document) HypertextSelection(document).Clear();
        return;
    }
    StChanges batch(notes.First());
    // Only the first note is selected without extending; the others join it, so the old selection
    // does not linger.
    bool extend = false;
    for (Node* note : notes) {
        NodeSelection(note).Select(extend);
        extend = true;
    }
}

}  // namespace plx
