/*
 * Runs one change over a list of notes as a single unit. The constructor filters the list and
 * takes the document from the first note that has one; RedoSelf and UndoSelf then hand their own
 * three hooks to Run, which keeps one change batch open around them.
 */
#include "editing/NodeBundleAction.h"

#include "model/Node.h"
#include "model/NodeFinder.h"
#include "model/StChanges.h"

namespace plx {

NodeBundleAction::NodeBundleAction(NodeVector const& notes, bool done, Notes notesAs)
    : LAction(done) {
    for (Node* note : notes) {
        if (!note) continue;
        if (!hypertext_) hypertext_ = note->GetHypertext();
        nodes_.push_back(notesAs == Notes::kAsGiven ? note : note->GetOriginal());
    }
}

bool NodeBundleAction::CanDo(Node const* note) const {
    return !hypertext_ || NodeFinder(hypertext_).HasNode(note);
}

void NodeBundleAction::RedoSelf() {
    Run(&NodeBundleAction::StartDo, &NodeBundleAction::DoOne, &NodeBundleAction::FinishDo);
    if (!nodes_.empty()) SetDone(true);
}

void NodeBundleAction::UndoSelf() {
    Run(&NodeBundleAction::StartUndo, &NodeBundleAction::UndoOne, &NodeBundleAction::FinishUndo);
    if (!nodes_.empty()) SetDone(false);
}

void NodeBundleAction::Run(void (NodeBundleAction::*start)(), void (NodeBundleAction::*one)(Node*),
                           void (NodeBundleAction::*finish)()) {
    // An empty list ends here, before First is asked for a note; the start and finish hooks are
    // skipped too.
    if (nodes_.empty()) return;
    StChanges batch(nodes_.First());
    (this->*start)();
    for (Node* note : nodes_)
        if (CanDo(note)) (this->*one)(note);
    (this->*finish)();
}

}  // namespace plx
