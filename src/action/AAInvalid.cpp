/*
 * Keeps its message both as text and as error, while Value and IsValid ignore it.
 */
#include "action/AAInvalid.h"

namespace plx {

AAInvalid::AAInvalid(std::string message) : AAStringValue(std::move(message)) { SetError(text_); }

std::string AAInvalid::Value(Node*, MatchList&) { return {}; }

bool AAInvalid::IsValid(Node const*) const { return false; }

std::string AAInvalid::Error() const { return text_; }

}  // namespace plx
