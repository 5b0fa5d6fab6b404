/*
 * Answers questions about the reader's progress by building a QuarnewellFacade on the note for
 * each evaluation and turning its reply into a truth text. The guard test passes when it has no
 * field to check, and unvisited is the opposite of whatever visited answers.
 */
#include "action/AAReadingTests.h"

#include "action/ActionCatalogue.h"
#include "action/LogicalResult.h"
#include "action/MatchList.h"
#include "attributes/AttributeType.h"
#include "foundation/Parser.h"
#include "model/QuarnewellFacade.h"

namespace plx {

AAGuardField::AAGuardField(std::unique_ptr<AAValue> argument)
    : AAUnaryOperator("guard", std::move(argument), catalogue::PriorityOf(kCode)) {}

std::string AAGuardField::Value(Node* note, MatchList&) {
    if (!GetArgument()) return kTrue;
    std::string const field = Parser::Trim(GetArgument()->Token());
    if (field.empty()) return kTrue;
    QuarnewellFacade const reading(note);
    return reading.EvaluateQuarnewellGuardField(field, reading.CurrentWord()) ? kTrue : kFalse;
}

int AAGuardField::ResultType(Node*, MatchList&) const { return AttributeType::kBoolean; }

AAVisited::AAVisited(std::unique_ptr<AAValue> argument) : AAVisited(kCode, std::move(argument)) {}

AAVisited::AAVisited(int code, std::unique_ptr<AAValue> argument)
    : AAUnaryOperator("visited", std::move(argument), catalogue::PriorityOf(code)) {}

std::string AAVisited::Value(Node* note, MatchList& context) {
    std::string path = GetArgument() ? GetArgument()->Value(note, context) : "destination";
    // Only an evaluated path that is empty or "0" depends on the link in the context; a missing
    // argument has already been set to "destination" above.
    if (path.empty() || path == "0") path = context.CurrentLink() ? "destination" : "this";
    return QuarnewellFacade(note).HasVisited(path) ? kTrue : kFalse;
}

int AAVisited::ResultType(Node*, MatchList&) const { return AttributeType::kBoolean; }

AAUnvisited::AAUnvisited(std::unique_ptr<AAValue> argument)
    : AAVisited(kCode, std::move(argument)) {}

std::string AAUnvisited::Value(Node* note, MatchList& context) {
    // The qualified call runs the inherited test, path defaults included, so both tests resolve
    // the same note.
    return LogicalResult(AAVisited::Value(note, context)).IsTrue() ? kFalse : kTrue;
}

}  // namespace plx
