/*
 * Turns selection requests for one note into calls on its document's SelectionPolicy. Each method
 * asks Policy() anew and handles null, so the facade itself holds no selection state to keep in
 * step.
 */
#include "model/NodeSelection.h"

#include "model/HypertextSelection.h"
#include "model/SelectionPolicy.h"

namespace plx {

SelectionPolicy* NodeSelection::Policy() const {
    return Valid() ? HypertextSelection(GetNode()).Policy() : nullptr;
}

bool NodeSelection::IsSelected() const {
    SelectionPolicy* policy = Policy();
    return policy && policy->IsSelected(GetNode());
}

void NodeSelection::Select(bool extend) const {
    SelectionPolicy* policy = Policy();
    if (policy && !IsHidden()) policy->SetSelection(GetNode(), extend);
}

void NodeSelection::SelectInOrder(NodeVector const& notes) {
    bool first = true;
    for (Node* note : notes) {
        NodeSelection selection(note);
        if (selection.IsHidden()) continue;
        if (first)
            selection.Select(false);
        else if (!selection.IsSelected())
            selection.Select(true);
        // Cleared only by a visible note: for hidden A, then B, C, B, the skipped A leaves B to
        // replace the old selection, C extends it, and the second B is passed over because
        // extending would take it out.
        first = false;
    }
}

void NodeSelection::ToggleSelection() const {
    SelectionPolicy* policy = Policy();
    if (!policy || IsHidden()) return;
    if (policy->IsSelected(GetNode()))
        policy->Deselect(GetNode());
    else
        policy->SetSelection(GetNode(), true);
}

void NodeSelection::Deselect() const {
    // No hidden check, unlike Select: a note hidden while selected can still be taken out.
    if (SelectionPolicy* policy = Policy()) policy->Deselect(GetNode());
}

NodeVector NodeSelection::GetSelectedCells() const {
    SelectionPolicy* policy = Policy();
    return policy ? policy->GetSelectedCells() : NodeVector();
}

}  // namespace plx
