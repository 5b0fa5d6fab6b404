#pragma once

// The one look-up of the program's user-visible texts: an English key in, the text to show out.
// No translations exist yet, so the key itself is shown.

#include <string>

namespace plx::platform {

std::string Localized(std::string const& key);

}  // namespace plx::platform
