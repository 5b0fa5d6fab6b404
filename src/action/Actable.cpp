/*
 * Supplies neutral defaults for subclasses to override: empty text, zero, not valid, no message.
 */
#include "action/Actable.h"

namespace plx {

std::string Actable::Value(Node*, MatchList&) { return {}; }

double Actable::GetDouble(Node*, MatchList&) { return 0.0; }

bool Actable::IsValid(Node const*) const { return false; }

std::string Actable::Error() const { return {}; }

}  // namespace plx
