/*
 * Evaluates one stored argument text against a note and reduces the result to a double, dates
 * taking a separate route.
 */
#include "action/ActionArgList.h"

#include "action/AAValue.h"
#include "action/Action.h"
#include "action/MatchList.h"

namespace plx {

double ActionArgList::GetFor(Node const* note, int index) const {
    if (index < 0 || index >= size()) return 0.0;
    std::unique_ptr<AAValue> tree = Action::ParseExpression(at(index), false);
    if (!tree) return 0.0;
    MatchList context;
    Node* const target = const_cast<Node*>(note);
    std::string const value = tree->Value(target, context);
    // The type is asked with the same target and context as the value.
    if (tree->ResultType(target, context) == 5) return STime::For(value).SecondsSince1970();
    return AAValue::ReadDouble(value);
}

}  // namespace plx
