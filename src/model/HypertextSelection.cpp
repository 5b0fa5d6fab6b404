/*
 * Passes requests on to the selection policy of the document. The other methods fetch the policy
 * afresh through the virtual Policy() and test it once, so nothing about the selection is stored
 * here, and a subclass that overrides Policy() redirects them all.
 */
#include "model/HypertextSelection.h"

#include "model/Hypertext.h"
#include "model/SelectionPolicy.h"

namespace plx {

// Valid() has to come first, since GetHypertext() is dereferenced right after. The pointer is
// borrowed and does not keep the policy alive.
SelectionPolicy* HypertextSelection::Policy() const {
    return Valid() ? GetHypertext()->Selection().get() : nullptr;
}

NodeVector HypertextSelection::SelectedNodes() const {
    SelectionPolicy* policy = Policy();
    return policy ? policy->GetSelectedCells() : NodeVector();
}

Node* HypertextSelection::SelectedNode() const {
    SelectionPolicy* policy = Policy();
    return policy ? policy->GetFirstSelectedCell() : nullptr;
}

void HypertextSelection::Clear() const {
    if (SelectionPolicy* policy = Policy()) policy->ClearSelection();
}

Node* HypertextSelection::OnlySelectedNode() const {
    SelectionPolicy* policy = Policy();
    return policy ? policy->GetSelectedCell() : nullptr;
}

Node* HypertextSelection::AnchorNode() const {
    SelectionPolicy* policy = Policy();
    return policy ? policy->GetAnchor() : nullptr;
}

void HypertextSelection::SetAnchorNode(Node* note) const {
    if (SelectionPolicy* policy = Policy()) policy->SetAnchor(note);
}

// Narrowed to 32 bits. empty() rests on this count, so a missing policy reads as an empty
// selection.
uint32_t HypertextSelection::SelectionCount() const {
    SelectionPolicy* policy = Policy();
    return policy ? static_cast<uint32_t>(policy->SelectionCount()) : 0;
}

// 0 also stands for a missing policy, so it does not prove that there is one.
signed char HypertextSelection::IsSelectingUp() const {
    SelectionPolicy* policy = Policy();
    return policy ? policy->IsSelectingUp() : 0;
}

signed char HypertextSelection::IsSelectingDown() const {
    SelectionPolicy* policy = Policy();
    return policy ? policy->IsSelectingDown() : 0;
}

void HypertextSelection::IsSelectingUp(signed char flag) const {
    if (SelectionPolicy* policy = Policy()) policy->IsSelectingUp(flag);
}

void HypertextSelection::IsSelectingDown(signed char flag) const {
    if (SelectionPolicy* policy = Policy()) policy->IsSelectingDown(flag);
}

void HypertextSelection::Select(NodeVector const& notes) const {
    if (SelectionPolicy* policy = Policy()) policy->SetSelection(notes, false);
}

}  // namespace plx
