/*
 * Each operator evaluates its operands to texts, lets SetList, ArgList or PlxLookupTable split
 * them, and answers with text again. Nothing is kept between calls, so the operands are evaluated
 * anew each time. Where a needed operand is missing, the answer is kFalse and no operand is
 * evaluated.
 */
#include "action/AAListOperators.h"

#include <vector>

#include "action/ActionCatalogue.h"
#include "action/NodeCode.h"
#include "action/PlxLookupTable.h"
#include "attributes/AttributeType.h"
#include "foundation/ArgList.h"
#include "foundation/Parser.h"
#include "foundation/SetList.h"
#include "foundation/Utf8.h"
#include "platform/core/Ascii.h"

namespace plx {
AAUnique::AAUnique(std::unique_ptr<AAValue> list, std::unique_ptr<AAValue> ignored)
    : AABinaryOperator("unique", std::move(list), std::move(ignored),
                       catalogue::PriorityOf(node::kUnique)) {}

std::string AAUnique::Value(Node* note, MatchList& context) {
    // The right operand is neither required nor evaluated, so whatever it would do does not
    // happen.
    if (!Left()) return kFalse;
    return SetList(Left()->Value(note, context)).ToString();
}

int AAUnique::ResultType(Node*, MatchList&) const { return AttributeType::kList; }

AAReverse::AAReverse(std::unique_ptr<AAValue> receiver)
    : AAUnaryOperator("reverse", std::move(receiver), catalogue::PriorityOf(node::kReverse)) {}

std::string AAReverse::Value(Node* note, MatchList& context) {
    AAValue* receiver = GetArgument();
    if (!receiver) return kFalse;
    std::string const value = receiver->Value(note, context);
    int const type = receiver->ResultType(note, context);
    // The type comes before the look of the text: "ab;cd" typed as a string becomes "dc;ba", while
    // the same text without a type becomes "cd;ab". A value of another type, such as a number, is
    // treated as a list even without ";".
    if (type == AttributeType::kString || (type == kNoType && value.find(';') == std::string::npos))
        return utf8::ReverseCharacters(value);
    ArgList const items(value);
    std::string reversed;
    for (auto item = items.GetList().rbegin(); item != items.GetList().rend(); ++item) {
        // An empty item that comes first in the reversed order leaves no separator behind.
        if (!reversed.empty()) reversed += ';';
        reversed += *item;
    }
    return reversed;
}

int AAReverse::ResultType(Node*, MatchList&) const { return AttributeType::kList; }

AAIntersect::AAIntersect(std::unique_ptr<AAValue> list, std::unique_ptr<AAValue> other)
    : AABinaryOperator(".intersect", std::move(list), std::move(other),
                       catalogue::PriorityOf(node::kIntersect)) {}

std::string AAIntersect::Value(Node* note, MatchList& context) {
    if (!Left() || !Right()) return kFalse;
    SetList const mine(Left()->Value(note, context));
    return mine.Intersection(SetList(Right()->Value(note, context))).ToString();
}

int AAIntersect::ResultType(Node*, MatchList&) const { return AttributeType::kSet; }

AAAt::AAAt(std::unique_ptr<AAValue> list, std::unique_ptr<AAValue> key)
    : AABinaryOperator(".at", std::move(list), std::move(key), catalogue::PriorityOf(node::kAt)) {}

std::string AAAt::Value(Node* note, MatchList& context) {
    if (!Left() || !Right()) return kFalse;
    std::string const key = Parser::Trim(Right()->Value(note, context));
    // Leaves before the receiver is evaluated, and guarantees that key[0] below exists.
    if (key.empty()) return kFalse;
    std::string const receiver = Left()->Value(note, context);
    // The first character alone decides, so a key such as "2nd" is not looked up in the table.
    if (key[0] != '-' && !ascii::IsDigit(key[0])) return PlxLookupTable(receiver).Lookup(key);
    ArgList const items(receiver);
    long long index = ReadInt(key);
    // With three items "-1" becomes 2 and "-3" becomes 0; "-4" becomes -1 and fails the range test
    // below, as "3" does.
    if (index < 0) index += items.size();
    if (index < 0 || index >= items.size()) return kFalse;
    return items[static_cast<int>(index)];
}

int AAAt::ResultType(Node*, MatchList&) const { return AttributeType::kString; }

}  // namespace plx
