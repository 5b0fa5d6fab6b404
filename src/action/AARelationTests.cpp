/*
 * Answers how a note stands to another by walking father, son and brother links. The tests that
 * name another note resolve it through OtherNote, which gives null for a case that cannot hold, so
 * they need only check its result before using the note. Aliases are handled by comparing
 * originals, since an alias and its original sit at different places in the outline. The depth
 * test climbs from the note's father, and the word test asks the index of the note's original.
 */
#include "action/AARelationTests.h"

#include <vector>

#include "action/ActionCatalogue.h"
#include "attributes/AttributeType.h"
#include "graphics/SRect.h"
#include "model/HTPath.h"
#include "model/Lynx.h"
#include "model/Node.h"
#include "model/NodePosition.h"

namespace plx {
namespace {

// The note an alias stands for; the note itself otherwise.
Node const* OriginalOf(Node const* note) { return note ? note->GetOriginal() : nullptr; }

// The other note the argument names, or null (also when it names the note itself).
Node* OtherNote(AAUnaryWithTarget const& test, Node* note, MatchList& context) {
    // A non-null result guarantees that the note exists and is not hidden, which the callers rely
    // on. Since a note that names itself gives null, no note contains itself or lies inside
    // itself.
    AAValue* const argument = test.GetArgument();
    if (!argument || !note || note->IsHidden()) return nullptr;
    Node* const target = test.TargetNode(argument->Value(note, context), note, context);
    return target == note ? nullptr : target;
}

}  // namespace

// --- descendedFrom ---

AADescendedFrom::AADescendedFrom(std::unique_ptr<AAValue> argument)
    : AAUnaryWithTarget("descendedFrom", std::move(argument), catalogue::PriorityOf(kCode)) {}

std::string AADescendedFrom::Value(Node* note, MatchList& context) {
    if (!GetArgument() || !note || note->IsHidden()) return kFalse;
    Node* const father = note->Father();
    if (!father || father->IsRoot()) return kFalse;  // top-level notes descend from nothing
    Node const* const target = OtherNote(*this, note, context);
    if (!target) return kFalse;
    // The cheap checks come first: climbing costs one step for each level, whereas CheckDescent
    // may visit the target's whole subtree. An ancestor that is an alias of the target counts as
    // the target.
    for (Node const* up = father; up && !up->IsRoot(); up = up->Father())
        if (up == target || OriginalOf(up) == target) return kTrue;
    // Catches the note's alias placed directly in the target while the note itself lives
    // elsewhere.
    for (Node const* child = target->Son(); child; child = child->Brother())
        if (OriginalOf(child) == note) return kTrue;
    return CheckDescent(note, target) ? kTrue : kFalse;
}

bool AADescendedFrom::CheckDescent(Node const* note, Node const* ancestor) const {
    if (!ancestor || !note) return false;
    Node const* const original = OriginalOf(note);
    // Holds the notes whose children are still to be looked at. The ancestor itself is never
    // compared, only what lies below it. The order of visits does not matter, as one match
    // anywhere settles the answer.
    std::vector<Node const*> pending{ancestor};
    while (!pending.empty()) {
        Node const* const at = pending.back();
        pending.pop_back();
        for (Node const* child = at->Son(); child; child = child->Brother()) {
            if (OriginalOf(child) == original) return true;
            pending.push_back(child);
        }
    }
    return false;
}

int AADescendedFrom::ResultType(Node*, MatchList&) const { return AttributeType::kBoolean; }

// --- contains ---

AAContains::AAContains(std::unique_ptr<AAValue> argument)
    : AAUnaryWithTarget("contains", std::move(argument), catalogue::PriorityOf(kCode)) {}

std::string AAContains::Value(Node* note, MatchList& context) {
    Node const* const target = OtherNote(*this, note, context);
    if (!target) return kFalse;
    Node const* const original = OriginalOf(target);
    // Looks at direct children only; grandchildren do not count. Originals are compared on both
    // sides, so an alias among the children matches whether the argument names the original or
    // another alias of it.
    for (Node const* child = note->Son(); child; child = child->Brother())
        if (OriginalOf(child) == original) return kTrue;
    return kFalse;
}

int AAContains::ResultType(Node*, MatchList&) const { return AttributeType::kBoolean; }

// --- inside ---

AAInside::AAInside(std::unique_ptr<AAValue> argument)
    : AAUnaryWithTarget("inside", std::move(argument), catalogue::PriorityOf(kCode)) {}

std::string AAInside::Value(Node* note, MatchList& context) {
    Node const* const target = OtherNote(*this, note, context);
    if (!target) return kFalse;
    Node const* const original = OriginalOf(note);
    // An adornment is judged by overlap on the map, any other target by being the father. In both
    // cases the note is tried at its own place and then at its original's.
    if (target->IsAdornment())
        return OnAdornment(note, target) || OnAdornment(original, target) ? kTrue : kFalse;
    return note->Father() == target || (original && original->Father() == target) ? kTrue : kFalse;
}

bool AAInside::OnAdornment(Node const* note, Node const* adornment) const {
    // A shared father is what puts two notes on the same map; without it their rectangles are not
    // comparable.
    if (!note || !adornment || note->Father() != adornment->Father() || note->IsAdornment())
        return false;
    return NodePosition(note).MapRect().Overlaps(NodePosition(adornment).MapRect());
}

int AAInside::ResultType(Node*, MatchList&) const { return AttributeType::kBoolean; }

// --- indented ---

AAIndented::AAIndented(std::unique_ptr<AAValue> argument)
    : AAUnaryOperator("indented", std::move(argument), catalogue::PriorityOf(kCode)) {}

std::string AAIndented::Value(Node* note, MatchList& context) {
    AAValue* const depth = GetArgument();
    if (!note || note->IsHidden() || note->IsRoot() || !depth) return kFalse;
    // n becomes the number of steps still to climb from the father. With a path, a child of the
    // named note has n = 1, lowered to 0 below, and its father is the reference at once. A
    // grandchild has n = 2, lowered to 1, and climbs one step. A path that names no note leaves
    // the root as reference and n as it was.
    int n = depth->GetNum(note, context);
    Node const* reference = nullptr;  // the root
    if (AAValue* const path = depth->GetNextArgument()) {
        reference = HTPath::Get(note, path->Value(note, context), context);
        if (reference) --n;
    }
    Node const* current = note->Father();
    if (!current || n < 0) return kFalse;
    auto reached = [&](Node const* at) { return reference ? at == reference : at->IsRoot(); };
    while (!reached(current)) {
        // Reached only with a named reference: the climb has met the top without passing it, so
        // the note does not lie below it.
        if (current->IsRoot()) return kFalse;
        current = current->Father();
        if (!current || n == 0) return kFalse;
        --n;
    }
    // Steps left over mean that the note lies less deep than was asked.
    return n == 0 ? kTrue : kFalse;
}

// --- word ---

AAWord::AAWord(std::unique_ptr<AAValue> argument)
    : AAUnaryOperator("word", std::move(argument), catalogue::PriorityOf(kCode)) {}

std::string AAWord::Value(Node* note, MatchList& context) {
    // Without a note or a word there is nothing to look for.
    if (!note || !GetArgument()) return kFalse;
    // Evaluated before the lock is taken, so the hold covers only the index lookup.
    std::string const word = GetArgument()->Value(note, context);
    // The agent queue swaps a rebuilt index in under the model lock.
    ModelHold hold(note->Lock());
    Lynx const* const index = note->GetOriginal()->GetLynx();
    if (!index) return kFalse;
    return index->Get(word) >= 1 ? kTrue : kFalse;
}

int AAWord::ResultType(Node*, MatchList&) const { return AttributeType::kBoolean; }

}  // namespace plx
