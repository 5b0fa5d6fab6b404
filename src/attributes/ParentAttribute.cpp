#include "attributes/ParentAttribute.h"

#include <mutex>

#include "attributes/NoteServices.h"
#include "attributes/Value.h"
#include "model/HTPath.h"
#include "model/Node.h"
#include "model/NodeExport.h"
#include "model/NodePosition.h"

namespace plx {
namespace {

// The target, and every father of it below the root, can take children, and none of them is the
// note or lies inside it.
bool CanTake(Node const* note, Node const* target) {
    if (!target || target->IsDescendedFrom(note)) return false;
    for (Node const* n = target; n && !n->IsRoot(); n = n->Father())
        if (!n->CanReceiveChildren()) return false;
    return true;
}

}  // namespace

ParentAttribute::ParentAttribute(std::string const& name, Attribute* parent)
    : BasicAttribute(name, parent, true, AttributeType::kString) {}

Value const* ParentAttribute::ValueFor(Node const* note) const {
    std::string path;
    if (note) {
        ModelHold hold(note->Lock());
        Node const* father = note->IsRoot() ? nullptr : note->Father();
        if (!father) return last_.Keep(note, Value::ForString(std::string()));
        path = NodeExport(father).PathName();
    }
    return last_.Keep(note, Value::ForString(path));
}

Value const* ParentAttribute::ImmediateValue(Node const* note) const { return ValueFor(note); }

void ParentAttribute::MoveInto(Node* note, Node* target) {
    // The move reports the children changes of the old and the new parent.
    NodePosition(note).DoMoveTo(target, target->YoungestSon());
}

void ParentAttribute::Set(Node* note, ValueRef value) const {
    std::string const path = value ? value->AsString() : std::string();
    value.Reset();
    if (!note || note->IsRoot()) return;
    ModelHold hold(note->Lock());
    Node* target = note->Root();
    if (!path.empty()) {
        HTPath named(path);
        target = named.Get(target);
        if (!target || target->IsAdornment()) {
            // Checked before the missing notes are made, so a refused move leaves nothing
            // behind.
            if (!CanTake(note, named.Reach(note->Root()))) return;
            target = named.Create(note->Root());
        }
    }
    if (!target || target == note->Father() || !CanTake(note, target)) return;
    MoveInto(note, target);
}

void ParentAttribute::Remove(Node* note) const {
    if (!note || note->IsRoot()) return;
    ModelHold hold(note->Lock());
    Node* root = note->Root();
    if (!root || root == note) return;
    MoveInto(note, root);
}

}  // namespace plx
