/*
 * Answers whether a note holds a certain place in relation to another. AAFirst::Value does the
 * shared work: it refuses hidden notes, reads the optional count, resolves the path to a target
 * and passes these to the virtual Test. AAFirst and AALast differ in the end of the child list
 * they walk from, while AASimilar searches a list taken from the target's Lynx.
 */
#include "action/AAFirst.h"

#include <algorithm>

#include "action/ActionCatalogue.h"
#include "model/Lynx.h"
#include "model/Node.h"

namespace plx {
namespace {

// Whether one of the first count children met walking from start by step is the note.
template <class Step>
bool AmongChildren(Node const* note, Node* start, int count, Step step) {
    if (!note || !start || count < 1) return false;
    // Both sides are reduced to their originals, so an alias matches its original in either role.
    // With children A, B, C and count 2, first compares A and B, last compares C and B.
    Node const* const original = note->GetOriginal();
    Node* child = start;
    for (int i = 0; child && i < count; ++i, child = step(child))
        if (child->GetOriginal() == original) return true;
    return false;
}

}  // namespace

AAFirst::AAFirst(std::unique_ptr<AAValue> argument) : AAFirst(kCode, std::move(argument)) {}

AAFirst::AAFirst(int code, std::unique_ptr<AAValue> argument)
    : AAUnaryWithTarget("first", std::move(argument), catalogue::PriorityOf(code)) {}

std::string AAFirst::Value(Node* note, MatchList& context) {
    AAValue* const path = GetArgument();
    if (!note || note->IsHidden() || !path) return kFalse;
    // The count is evaluated before the path, and count_ keeps its value between evaluations.
    if (AAValue* const count = path->GetNextArgument()) count_ = count->GetNum(note, context);
    Node* const target = TargetNode(path->Value(note, context), note, context);
    if (!target) return kFalse;
    return Test(note, target, count_) ? kTrue : kFalse;
}

bool AAFirst::Test(Node const* note, Node const* target, int count) const {
    if (!target) return false;
    return AmongChildren(note, target->Son(), count, [](Node* n) { return n->Brother(); });
}

AALast::AALast(std::unique_ptr<AAValue> argument) : AAFirst(kCode, std::move(argument)) {}

bool AALast::Test(Node const* note, Node const* target, int count) const {
    if (!target) return false;
    return AmongChildren(note, target->YoungestSon(), count,
                         [](Node* n) { return n->ElderBrother(); });
}

AASimilar::AASimilar(std::unique_ptr<AAValue> argument) : AAFirst(kCode, std::move(argument)) {}

bool AASimilar::Test(Node const* note, Node const* target, int count) const {
    if (!note || !target) return false;
    Lynx const* const index = target->GetLynx();
    if (!index) return false;
    // The note itself is looked up in this list, without the step to originals that the child walk
    // takes.
    NodeVector const similar = index->MostSimilarTo(target, count, true);
    return std::find(similar.begin(), similar.end(), note) != similar.end();
}

}  // namespace plx
