/*
 * Supplies neutral defaults for statements: applying does nothing, any note is valid, and the
 * numeric test shares AAValue's rule.
 */
#include "action/AAToken.h"

#include "action/AAValue.h"

namespace plx {

void AAToken::Apply(Node*, MatchList&) {}

bool AAToken::IsValid(Node const*) const { return true; }

bool AAToken::IsNumeric(std::string const& text) const { return AAValue::TextIsNumeric(text); }

}  // namespace plx
