/*
 * Hands the argument's text to the shared DateFormatterUtilities in one exchanging call, so this
 * class holds neither the old code nor a lock itself.
 */
#include "action/AALocale.h"

#include "foundation/DateFormatterUtilities.h"

namespace plx {

AALocale::AALocale(std::unique_ptr<AAValue> argument)
    : AATextFunction("locale", 25, std::move(argument)) {}

std::string AALocale::Value(Node* note, MatchList& context) {
    if (!GetArgument()) return kFalse;
    std::string const code = GetArgument()->Value(note, context);
    return DateFormatterUtilities::Get()->ExchangeRegionCode(code);
}

}  // namespace plx
