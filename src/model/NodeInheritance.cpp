#include "model/NodeInheritance.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "attributes/Attribute.h"
#include "attributes/AttributeInfo.h"
#include "model/ChangeFacet.h"
#include "model/Content.h"
#include "model/Link.h"
#include "model/LinkBundle.h"
#include "model/Node.h"
#include "model/NodeLinks.h"
#include "model/NodePosition.h"
#include "model/NodeText.h"

namespace plx {

Node* NodeInheritance::GetPrototype() const { return note_->CachedPrototypeNode(); }

bool NodeInheritance::CanBePrototype() const { return Valid() && note_->GetBoolean("IsPrototype"); }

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

void NodeInheritance::SetPrototype(Node* prototype, bool cloneChildren) {
    if (Invalid()) return;
    Node* const old = GetPrototype();
    if (prototype == old || !CanBePrototype(prototype)) return;
    RemovePrototype();
    NodeLinks(note_).CreatePrototypeLink(prototype);
    if (cloneChildren) ClonePrototypeChildren(prototype);
    InheritTextFromPrototype(prototype, old);
    if (Attribute const* attribute = note_->GetAttribute("Prototype")) note_->Changed(attribute);
}

void NodeInheritance::RemovePrototype() const {
    if (Invalid()) return;
    // Departure: every prototype link into the note goes, not only those from its prototype, and
    // those from hidden notes too (a hidden prototype reads as none). The note takes the last
    // prototype link left whose source is shown, so a second one left would give it another
    // prototype, and a stale one would be written to the file. Oldest first: the note's own
    // link goes last, and the note chooses once.
    for (Link* link : NodeLinks(note_).PrototypeLinksIn()) link->Delete();
}

Value const* NodeInheritance::InheritFromPrototype(Attribute const* attribute) const {
    if (Invalid() || !attribute || !attribute->IsValid() || !attribute->CanInherit())
        return nullptr;
#ifndef NDEBUG
    // Lock() is a virtual call, which release builds would make for nothing on every read.
    note_->Lock().AssertHeld("NodeInheritance::InheritFromPrototype");
#endif
    // Chains are short and circles rare: a first walk keeps no record of the notes it passed. It
    // answers what the recording walk would: a value it finds lies on the chain before any note
    // comes round again. Only a longer chain (or a circle) is walked again with a record.
    constexpr int kShortChain = 16;
    Node const* step = note_;
    for (int i = 0; i < kShortChain; ++i) {
        Node const* prototype = step->GetPrototype();
        if (!prototype || prototype == step) return nullptr;
        step = prototype;
        if (Value const* value = step->DoGetImmediate(attribute)) return value;
    }
    // A few notes kept on the stack, more in a vector.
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

Value const* NodeInheritance::InheritFromPrototype(std::string const& name) const {
    return InheritFromPrototype(AttributeInfo(note_).GetAttribute(name));
}

std::string NodeInheritance::GetDefaultValueOf(std::string const& name) const {
    return AttributeInfo(note_).GetDefaultValueOf(name);
}

void NodeInheritance::ClonePrototypeChildren(Node const* prototype) const {
    if (Invalid() || !prototype || !prototype->HasChildren()) return;
    if (!prototype->GetBoolean("PrototypeBequeathsChildren")) return;
    if (note_->IsAdornment() || note_->HasChildren()) return;
    Node const* original = note_->GetOriginal();
    if (note_->IsDescendedFrom(prototype) || (original && original->IsDescendedFrom(prototype)))
        return;
    CloneDescendants(prototype, note_);
}

int NodeInheritance::CloneDescendants(Node const* from, Node* to) const {
    if (!from || !to || !from->HasChildren()) return 0;
    int count = 0;
    bool const agent = to->IsAgent();
    for (Node const* child = from->Son(); child; child = child->Brother()) {
        if (agent && !child->IsAdornment()) continue;
        std::unique_ptr<Node> clone = child->Clone(0);
        if (!clone) continue;
        Node* copy = clone.get();
        NodeInheritance inheritance(copy);
        inheritance.SetPrototype(child->GetPrototype(), false);
        copy->SetBoolean("IsPrototype", false);
        copy->Set("RuleDisabled", GetDefaultValueOf("RuleDisabled"));
        copy->Set("DisplayExpressionDisabled", GetDefaultValueOf("DisplayExpressionDisabled"));
        copy->SetName(child->Name());
        NodePosition(clone.release()).DoMoveTo(to, to->YoungestSon());  // its new father owns it
        copy->SetDouble("Xpos", child->GetDouble("Xpos"));
        copy->SetDouble("Ypos", child->GetDouble("Ypos"));
        count += CloneDescendants(child, copy) + 1;
        if (count > kMostClonedNotes) break;
    }
    return count;
}

void NodeInheritance::InheritTextFromPrototype(Node const* prototype,
                                               Node const* oldPrototype) const {
    if (Invalid() || !prototype) return;
    Content* content = note_->GetContent();
    Content const* source = prototype->GetContent();
    if (!content || !source || content == source) return;
    bool const take =
        oldPrototype ? note_->GetText() == oldPrototype->GetText() : !NodeText(note_).HasText();
    if (!take) return;
    *content = *source;
    note_->Changed(kChangedContent);
}

}  // namespace plx
