#include "action/AATr.h"

#include <sstream>

#include "action/Shell.h"
#include "attributes/AttributeType.h"

namespace plx {

AATr::AATr(std::unique_ptr<AAValue> receiver, std::unique_ptr<AAValue> argument)
    : AATextDotOperator("tr", 113, AttributeType::kString, std::move(receiver),
                        std::move(argument)) {}

std::string AATr::Value(Node* note, MatchList& context) {
    std::string text, argument;
    if (!Operands(note, context, text, argument)) return kFalse;
    AAValue* toNode = SecondArgument();
    std::string const to = toNode ? toNode->Value(note, context) : std::string();
    std::ostringstream out;
    // The sets are the document's text: "--" ends the options, so a set that begins with "-"
    // is a set, not an option.
    Shell::RunTool(kTrProgram, {"tr", "--", argument, to}, text, "~", out);
    return out.str();
}

}  // namespace plx
