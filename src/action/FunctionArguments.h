#pragma once

// The arguments a function or dot operator was written with, along the argument chain. Empty
// parentheses, and a dot operator written without them, give the parser's empty expression as
// the only argument: that counts as no argument at all, so year() reads the present year and
// .precision takes its default.

#include "action/AAValue.h"

namespace plx::function_arguments {

// The first argument; null when there is none or the only one is the empty expression.
AAValue* First(AAValue* argument);
// The argument at the index (0 for the first); null past the last.
AAValue* At(AAValue* argument, int index);
int Count(AAValue* argument);

}  // namespace plx::function_arguments
