/*
 * Builds the nodes of the infix and prefix operators, position and relation tests, and aggregates.
 * OperatorBuilders lists the classes alone: Unary and Binary read the code from the class itself
 * and attach the matching construction function, so a code and its class cannot drift apart in
 * this table.
 */
#include "action/AAAggregates.h"
#include "action/AAArithmeticOperators.h"
#include "action/AAComparisons.h"
#include "action/AAFirst.h"
#include "action/AAInheritsFrom.h"
#include "action/AAList.h"
#include "action/AALogicalOperators.h"
#include "action/AAMod.h"
#include "action/AAPrefixOperators.h"
#include "action/AAReadingTests.h"
#include "action/AARelationTests.h"
#include "action/NodeBuilders.h"

namespace plx::catalogue {
namespace {

template <class T>
std::unique_ptr<AAValue> OperatorTwo(std::unique_ptr<AAValue> left, std::unique_ptr<AAValue> right) {
    return std::make_unique<T>(std::move(left), std::move(right));
}

template <class T>
std::unique_ptr<AAValue> OperatorOne(std::unique_ptr<AAValue> argument) {
    return std::make_unique<T>(std::move(argument));
}

// T needs an integer kCode and a constructor from one operand; a class without either fails to
// compile here. The two-operand and flag builders stay null.
template <class T>
NodeBuilder Unary() {
    return NodeBuilder{T::kCode, &OperatorOne<T>};
}

// The nullptr holds the place of the one-operand builder: Binary<AAPlus>() gives AAPlus::kCode,
// null, OperatorTwo<AAPlus> and a null flag builder.
template <class T>
NodeBuilder Binary() {
    return NodeBuilder{T::kCode, nullptr, &OperatorTwo<T>};
}

}  // namespace

std::vector<NodeBuilder> OperatorBuilders() {
    // Being listed here is what gives a class its builder, and choosing Unary or Binary must match
    // the number of operands its constructor takes.
    return {
        // Infix operators.
        Binary<AAPlus>(),
        Binary<AAMinus>(),
        Binary<AAMultiply>(),
        Binary<AADivide>(),
        Binary<AAOr>(),
        Binary<AAAnd>(),
        Binary<AAEqual>(),
        Binary<AANotEqual>(),
        Binary<AALess>(),
        Binary<AALessEqual>(),
        Binary<AAGreater>(),
        Binary<AAGreaterEqual>(),
        // Prefix operators and small functions.
        Unary<AANegate>(),
        Unary<AANot>(),
        Unary<AAMod>(),
        Unary<AAList>(),
        Unary<AAGuardField>(),
        Unary<AAVisited>(),
        Unary<AAUnvisited>(),
        Unary<AAInheritsFrom>(),
        // Positions.
        Unary<AAFirst>(),
        Unary<AALast>(),
        Unary<AASimilar>(),
        // Relations.
        Unary<AADescendedFrom>(),
        Unary<AAContains>(),
        Unary<AAInside>(),
        Unary<AAIndented>(),
        Unary<AAWord>(),
        // Aggregates.
        Unary<AACollect>(),
        Unary<AACollectIf>(),
        Unary<AASum>(),
        Unary<AAAvg>(),
        Unary<AASumIf>(),
        Unary<AAAvgIf>(),
        Unary<AAEvery>(),
        Unary<AAAny>(),
        Unary<AAValues>(),
        Unary<AALinks>(),
    };
}

}  // namespace plx::catalogue
