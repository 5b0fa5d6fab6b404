#include "model/NodeInheritance.h"

#include <algorithm>
#include <vector>

#include "attributes/Attribute.h"
#include "model/Node.h"

namespace plx {

Node* NodeInheritance::GetPrototype() const {
    return note_ ? note_->CachedPrototypeNode() : nullptr;
}

bool NodeInheritance::CanBePrototype(Node const* candidate) const {
    if (!candidate) return true;
    if (candidate == note_) return false;
    // Two walkers: the fast one meets the slow one when the chain runs in a circle.
    Node const* slow = candidate->GetPrototype();
    Node const* fast = slow;
    while (fast) {
        if (fast == note_) return false;
        fast = fast->GetPrototype();
        if (!fast) return true;
        if (fast == note_) return false;
        fast = fast->GetPrototype();
        slow = slow->GetPrototype();
        if (fast && fast == slow) return false;
    }
    return true;
}

void NodeInheritance::SetPrototype(Node* prototype, bool) const {
    Node* note = const_cast<Node*>(note_);
    if (!note || prototype == GetPrototype() || !CanBePrototype(prototype)) return;
    note->WillHavePrototype(prototype);
    if (Attribute const* attribute = note->GetAttribute("Prototype")) note->Changed(attribute);
}

Value const* NodeInheritance::InheritFromPrototype(Attribute const* attribute) const {
    if (!note_ || !attribute || !attribute->IsValid() || !attribute->CanInherit()) return nullptr;
    // Chains are short: a few notes kept on the stack, more in a vector.
    constexpr std::size_t kInline = 8;
    Node const* inlineSeen[kInline];
    std::size_t inlineCount = 0;
    std::vector<Node const*> moreSeen;
    auto visit = [&](Node const* note) {
        if (std::find(inlineSeen, inlineSeen + inlineCount, note) != inlineSeen + inlineCount ||
            std::find(moreSeen.begin(), moreSeen.end(), note) != moreSeen.end())
            return false;
        if (inlineCount < kInline)
            inlineSeen[inlineCount++] = note;
        else
            moreSeen.push_back(note);
        return true;
    };
    Node const* current = note_;
    Node const* prototype = current->GetPrototype();
    while (prototype && prototype != current) {
        current = prototype;
        if (!visit(current)) return nullptr;
        if (Value const* value = current->DoGetImmediate(attribute)) return value;
        prototype = current->GetPrototype();
    }
    return nullptr;
}

}  // namespace plx
