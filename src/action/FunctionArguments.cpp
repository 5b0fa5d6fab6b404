/*
 * Walks the chain of a function's arguments; At and Count both start at First, so all three agree
 * on what counts as no argument.
 */
#include "action/FunctionArguments.h"

#include "action/AADefaultValue.h"

namespace plx::function_arguments {

AAValue* First(AAValue* argument) {
    // A default value with a successor is kept and counted.
    bool const onlyEmpty = dynamic_cast<AADefaultValue*>(argument) && !argument->GetNextArgument();
    return onlyEmpty ? nullptr : argument;
}

AAValue* At(AAValue* argument, int index) {
    AAValue* item = First(argument);
    for (int i = 0; item && i < index; ++i) item = item->GetNextArgument();
    return item;
}

int Count(AAValue* argument) {
    int count = 0;
    for (AAValue* item = First(argument); item; item = item->GetNextArgument()) ++count;
    return count;
}

}  // namespace plx::function_arguments
