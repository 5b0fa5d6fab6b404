/*
 * Returns the key unchanged, as a copy the caller owns.
 */
#include "platform/core/Localized.h"

namespace plx::platform {

std::string Localized(std::string const& key) { return key; }

}  // namespace plx::platform
