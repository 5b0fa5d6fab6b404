/*
 * Reads both arguments as ints and writes their remainder: -7 and 3 give -1.
 */
#include "action/AAMod.h"

#include <climits>

#include "action/ActionCatalogue.h"
#include "platform/core/NumberText.h"

namespace plx {

AAMod::AAMod(std::unique_ptr<AAValue> argument)
    : AAUnaryOperator("%", std::move(argument), catalogue::PriorityOf(kCode)) {}

std::string AAMod::Value(Node* note, MatchList& context) {
    AAValue* const first = Argument(0);
    AAValue* const second = Argument(1);
    if (!first || !second) return "0";
    int const a = first->GetNum(note, context);
    int const b = second->GetNum(note, context);
    // Both cases are undefined for % in C++: a zero divisor, and INT_MIN with -1, whose quotient
    // 2147483648 does not fit an int.
    if (b == 0 || (a == INT_MIN && b == -1)) return "0";
    return number_text::FormatInt(a % b);
}

}  // namespace plx
