#include "document/HypertextChecker.h"

#include <map>
#include <unordered_set>

#include "attributes/AttributeInfo.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeID.h"

namespace plx {

void HypertextChecker::CantInheritIdentity() {
    for (char const* name : {"Xpos", "Ypos", "ID", "Creator", "Created"}) CantInherit(name);
}

void HypertextChecker::Check() { Check(NodeVector()); }

void HypertextChecker::Check(NodeVector const& pasted) {
    CantInheritIdentity();
    Hypertext* document = GetHypertext();
    if (!document || !document->Root()) return;
    std::unordered_set<Node const*> late;
    for (Node* root : pasted) {
        if (!root || root->IsHidden()) continue;
        Node* end = root->Sentinel();
        for (Node* n = root; n && n != end; n = n->Next()) late.insert(n);
    }
    std::map<uint32_t, Node*> seen;
    auto file = [&](Node* n) {
        uint32_t id = n->GetID().GetID();
        if (seen.count(id)) id = FixID(n);
        seen[id] = n;
    };
    for (Node* n = document->Root(); n; n = n->Next())
        if (!late.count(n)) file(n);
    for (Node* n = document->Root(); n; n = n->Next())
        if (late.count(n)) file(n);
}

uint32_t HypertextChecker::FixID(Node* note) {
    NodeID fresh(GetHypertext());
    note->SetID(fresh);
    return note->GetID().GetID();
}

void HypertextChecker::CantInherit(std::string const& name) {
    AttributeInfo(GetHypertext()).AttributeCannotInherit(name);
}

}  // namespace plx
