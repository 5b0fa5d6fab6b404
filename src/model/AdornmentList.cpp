#include "model/AdornmentList.h"

#include <vector>

#include "drawing/SRect.h"
#include "model/Node.h"
#include "model/NodePosition.h"

namespace plx {

NodeVector AdornmentList::Adornments() const {
    NodeVector found;
    if (!note_) return found;
    for (Node* child = note_->Son(); child; child = child->Brother())
        if (child->IsAdornment()) found.push_back(child);
    return found;
}

int AdornmentList::AdornmentCount() const { return Adornments().GetCount(); }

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
    if (!note_) return found;
    bool const isAdornment = note_->IsAdornment();
    uint32_t const ownOrder = isAdornment ? NodePosition(note_).SiblingOrder() : 0;
    Node* father = note_->Father();
    if (!father) return found;
    // Read in place, not copied: asked for every note made, so a container of many notes would
    // otherwise copy all of them for each one. Found in sibling order, answered last first.
    std::vector<Node*> under;
    for (Node* child = father->Son(); child; child = child->Brother()) {
        if (child == note_ || !child->IsAdornment()) continue;
        // An adornment lies only on the adornments drawn over it: those after it.
        if (isAdornment) {
            if (NodePosition(child).SiblingOrder() < ownOrder) continue;
        }
        if (OnAdornment(child)) under.push_back(child);
    }
    for (auto c = under.rbegin(); c != under.rend(); ++c) found.push_back(*c);
    return found;
}

Node* AdornmentList::FindAdornment() const {
    if (!note_ || note_->IsRoot()) return nullptr;
    Node const* original = note_->GetOriginal();
    if (!original) return nullptr;
    for (Node* child = original->Son(); child; child = child->Brother()) {
        if (child->IsAdornment() && child != note_ && Overlaps(child)) return child;
    }
    return nullptr;
}

}  // namespace plx
