/*
 * Sorts a list by building one key per item up front, sorting the keys and joining their items
 * again. Without an expression the item is its own key; with one, the item is resolved to a note
 * and the expression is evaluated for that note. Items that resolve to nothing go through a second
 * group, sorted apart and appended last. The subclasses change only which order is chosen, through
 * ItemOrder and ValueOrder.
 */
#include "action/AASort.h"

#include <algorithm>
#include <vector>

#include "action/ActionCatalogue.h"
#include "attributes/AttributeType.h"
#include "foundation/ArgList.h"
#include "foundation/STime.h"
#include "foundation/UnicodeString.h"
#include "model/HTPath.h"

namespace plx {
namespace {

// One item with what it is compared by, read once.
struct SortKey {
    // The item is what goes back into the result; the text is what it is compared by. They differ
    // when an expression supplied the text.
    std::string item;
    std::string text;
    UnicodeString unicode;
    double number = 0;
    STime date;
};

// Converts the text only into the form the order needs, leaving the other fields at their
// defaults. Keys must therefore be compared with the same order they were made with.
SortKey MakeKey(std::string item, std::string text, AASort::Order order) {
    SortKey key{std::move(item), std::move(text), UnicodeString(), 0, STime::Never()};
    switch (order) {
        case AASort::Order::kBytes:
            break;
        case AASort::Order::kCaseInsensitive:
            key.unicode = UnicodeString(key.text);
            break;
        case AASort::Order::kNumber:
            key.number = AAValue::ReadDouble(key.text);
            break;
        case AASort::Order::kDate:
            key.date = STime::For(key.text);
            break;
    }
    return key;
}

bool Less(SortKey const& a, SortKey const& b, AASort::Order order) {
    switch (order) {
        case AASort::Order::kBytes:
            return a.text < b.text;
        case AASort::Order::kCaseInsensitive:
            return a.unicode.LessCaseInsensitive(b.unicode);
        case AASort::Order::kNumber:
            return a.number < b.number;
        case AASort::Order::kDate:
            return a.date < b.date;
    }
    // Reached only for a value outside the enumeration; answering false makes all keys equal,
    // which leaves the list as it was.
    return false;
}

// The sort has to be stable, since keys that compare equal must keep their place in the list.
void SortKeys(std::vector<SortKey>& keys, AASort::Order order) {
    std::stable_sort(keys.begin(), keys.end(),
                     [order](SortKey const& a, SortKey const& b) { return Less(a, b, order); });
}

// The separator depends on what is already joined, so the second call continues the first group's
// list with a ";" between them.
void Append(std::string& joined, std::vector<SortKey> const& keys) {
    for (SortKey const& key : keys) {
        if (!joined.empty()) joined += ';';
        joined += key.item;
    }
}

}  // namespace

// The number is used only to look up the parser's priority in the catalogue.
AASort::AASort(std::unique_ptr<AAValue> list, std::unique_ptr<AAValue> expression)
    : AASort(".sort", 126, std::move(list), std::move(expression)) {}

AASort::AASort(std::string name, int code, std::unique_ptr<AAValue> list,
               std::unique_ptr<AAValue> expression)
    : AABinaryOperator(std::move(name), std::move(list), std::move(expression),
                       catalogue::PriorityOf(code)) {}

std::string AASort::Value(Node* note, MatchList& context) {
    AAValue* list = Left();
    AAValue* expression = Right();
    if (!list || !expression) return kFalse;
    ArgList const items(list->Value(note, context));
    std::vector<SortKey> named;
    std::vector<SortKey> unnamed;
    // An operand with an empty token stands for a call without an expression. For "10;9;2", byte
    // order gives "10;2;9" and number order "2;9;10".
    if (expression->Token().empty()) {
        for (std::string const& item : items) named.push_back(MakeKey(item, item, ItemOrder()));
        SortKeys(named, ItemOrder());
    } else {
        // The order is settled once, from the calling note, so that all keys are made and compared
        // alike whatever notes the items name.
        Order const order = ValueOrder(expression->ResultType(note, context));
        for (std::string const& item : items) {
            if (Node* target = HTPath::Get(note, item, context))
                named.push_back(MakeKey(item, expression->Value(target, context), order));
            else
                unnamed.push_back(MakeKey(item, item, Order::kBytes));
        }
        SortKeys(named, order);
        SortKeys(unnamed, Order::kBytes);
    }
    std::string joined;
    Append(joined, named);
    Append(joined, unnamed);
    return joined;
}

int AASort::ResultType(Node*, MatchList&) const { return AttributeType::kList; }

AASort::Order AASort::ItemOrder() const { return Order::kBytes; }

AASort::Order AASort::ValueOrder(int expressionType) const {
    if (expressionType == AttributeType::kNumber || expressionType == AttributeType::kUnsigned)
        return Order::kNumber;
    if (expressionType == AttributeType::kDate) return Order::kDate;
    return Order::kBytes;
}

AASortCaseInsensitive::AASortCaseInsensitive(std::unique_ptr<AAValue> list,
                                             std::unique_ptr<AAValue> expression)
    : AASort("isort", 127, std::move(list), std::move(expression)) {}

AASort::Order AASortCaseInsensitive::ItemOrder() const { return Order::kCaseInsensitive; }

AASort::Order AASortCaseInsensitive::ValueOrder(int) const { return Order::kCaseInsensitive; }

AASortNumeric::AASortNumeric(std::unique_ptr<AAValue> list, std::unique_ptr<AAValue> expression)
    : AASort("nsort", 128, std::move(list), std::move(expression)) {}

AASort::Order AASortNumeric::ItemOrder() const { return Order::kNumber; }

AASort::Order AASortNumeric::ValueOrder(int) const { return Order::kNumber; }

}  // namespace plx
