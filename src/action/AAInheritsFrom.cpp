/*
 * Follows prototypes upwards from a start note, comparing by address, until the named note is met,
 * the chain ends or the step limit is reached.
 */
#include "action/AAInheritsFrom.h"

#include "action/ActionCatalogue.h"
#include "attributes/AttributeType.h"
#include "model/HTPath.h"
#include "model/NodeFacade.h"

namespace plx {

AAInheritsFrom::AAInheritsFrom(std::unique_ptr<AAValue> argument)
    : AAUnaryOperator("inheritsFrom", std::move(argument), catalogue::PriorityOf(kCode)) {}

std::string AAInheritsFrom::Value(Node* note, MatchList& context) {
    AAValue* const first = GetArgument();
    if (!first) return kFalse;
    AAValue* const second = first->GetNextArgument();
    Node* current = note;
    if (second) current = HTPath::Get(note, first->Value(note, context), context);
    AAValue* const named = second ? second : first;
    // Both paths are resolved from the note, not from the start note.
    Node const* const prototype = HTPath::Get(note, named->Value(note, context), context);
    // This check must precede the loop: a null prototype would equal the null at the end of a
    // chain and give true.
    if (!prototype) return kFalse;
    // Compares the start and at most 99 prototypes above it, which also ends a loop such as A, B,
    // A.
    for (int step = 0; step < kMaxSteps; ++step) {
        if (current == prototype) return kTrue;
        if (!current) return kFalse;
        current = NodeFacade(current).GetPrototype();
    }
    return kFalse;
}

int AAInheritsFrom::ResultType(Node*, MatchList&) const { return AttributeType::kBoolean; }

}  // namespace plx
