/*
 * Blocks inheritance of identity attributes and then makes the notes' ID numbers unique. A sorted
 * scan ends the work early when no number repeats; otherwise notes are filed by number in tree
 * order, pasted ones last, and a note whose number is taken goes through FixID.
 */
#include "document/HypertextChecker.h"

#include <algorithm>
#include <map>
#include <unordered_set>
#include <vector>

#include "attributes/AttributeInfo.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "model/NodeID.h"
#include "platform/core/MainQueue.h"

namespace plx {

void HypertextChecker::CantInheritIdentity() {
    for (char const* name : {"Xpos", "Ypos", "ID", "Creator", "Created"}) CantInherit(name);
}

void HypertextChecker::Check() { Check(NodeVector()); }

void HypertextChecker::Check(NodeVector const& pasted) {
    platform::AssertMainThread();
    // Stands before the early returns, so it takes effect even when no number repeats.
    CantInheritIdentity();
    Hypertext* document = GetHypertext();
    if (!document || !document->Root()) return;
    document->Lock().AssertHeld("HypertextChecker::Check");
    if (!HasDuplicateNumbers(document->Root())) return;
    std::unordered_set<Node const*> late;
    for (Node* root : pasted) {
        if (!root || root->IsHidden()) continue;
        // The walk stops at the sentinel, which is itself left out of the set.
        Node* end = root->Sentinel();
        for (Node* n = root; n && n != end; n = n->Next()) late.insert(n);
    }
    std::map<uint32_t, Node*> seen;
    auto file = [&](Node* n) {
        uint32_t id = n->GetID().GetID();
        if (seen.count(id)) id = FixID(n);
        seen[id] = n;
    };
    // Two passes decide who keeps a number: if a pasted note with 7 precedes an older note with 7
    // in the tree, the older one is filed first and the pasted one is renumbered.
    for (Node* n = document->Root(); n; n = n->Next())
        if (!late.count(n)) file(n);
    for (Node* n = document->Root(); n; n = n->Next())
        if (late.count(n)) file(n);
}

bool HypertextChecker::HasDuplicateNumbers(Node* root) {
    // Files seldom hold a number twice: finding none this way spares the walk below its map.
    std::vector<uint32_t> numbers;
    for (Node* n = root; n; n = n->Next()) numbers.push_back(n->GetID().GetID());
    std::sort(numbers.begin(), numbers.end());
    return std::adjacent_find(numbers.begin(), numbers.end()) != numbers.end();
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
