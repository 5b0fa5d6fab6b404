/*
 * Evaluates a chain of arguments in order and joins their texts unescaped, so an argument that is
 * itself "a;b" adds two items.
 */
#include "action/AAList.h"

#include "action/ActionCatalogue.h"
#include "attributes/AttributeType.h"

namespace plx {

AAList::AAList(std::unique_ptr<AAValue> argument)
    : AAUnaryOperator("list", std::move(argument), catalogue::PriorityOf(kCode)) {}

std::string AAList::Value(Node* note, MatchList& context) {
    std::string result;
    for (AAValue* item = GetArgument(); item; item = item->GetNextArgument()) {
        // Tests the text so far, not the position: "", "a", "" gives "a;".
        if (!result.empty()) result += ';';
        result += item->Value(note, context);
    }
    return result;
}

int AAList::ResultType(Node*, MatchList&) const { return AttributeType::kList; }

}  // namespace plx
