#include "model/AdornmentList.h"

#include "graphics/SRect.h"
#include "model/Node.h"
#include "model/NodePosition.h"

namespace plx {

NodeVector AdornmentList::Adornments() const {
    return note_ ? NodeVector(note_->AdornmentSons()) : NodeVector();
}

int AdornmentList::AdornmentCount() const {
    return note_ ? static_cast<int>(note_->AdornmentSons().size()) : 0;
}

NodeVector AdornmentList::SmartAdornments() const {
    // A negative priority switches the adornment's query off.
    return Adornments().Collect([](Node* adornment) {
        return !adornment->GetString("AgentQuery").empty() &&
               adornment->GetDouble("AgentPriority") >= 0;
    });
}

bool AdornmentList::Overlaps(Node const* other) const {
    if (!note_ || !other || note_->IsHidden() || other->IsHidden()) return false;
    return NodePosition(note_).MapRect().Overlaps(NodePosition(other).MapRect());
}

bool AdornmentList::OnAdornment(Node const* adornment) const {
    if (!adornment || !note_ || note_->Father() != adornment->Father()) return false;
    if (note_->IsSeparator() || note_->IsHidden() || adornment->IsHidden()) return false;
    return Overlaps(adornment);
}

NodeVector AdornmentList::OnAdornments() const {
    NodeVector found;
    Node* const father = note_ ? note_->Father() : nullptr;
    if (!father) return found;
    // Youngest first, over the container's list of its adornments alone: every note made or
    // placed asks, and its other siblings can answer nothing.
    std::vector<Node*> const& adornments = father->AdornmentSons();
    for (auto it = adornments.rbegin(); it != adornments.rend(); ++it) {
        Node* const adornment = *it;
        // An adornment lies only on the adornments drawn over it: those after it.
        if (adornment == note_) break;
        if (OnAdornment(adornment)) found.push_back(adornment);
    }
    return found;
}

Node* AdornmentList::FindAdornment() const {
    if (!note_ || note_->IsRoot()) return nullptr;
    Node const* original = note_->GetOriginal();
    if (!original) return nullptr;
    for (Node* adornment : original->AdornmentSons())
        if (adornment != note_ && Overlaps(adornment)) return adornment;
    return nullptr;
}

}  // namespace plx
