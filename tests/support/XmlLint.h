#pragma once

#include <string>

namespace plx::test {

// Runs xmllint --noout on the text (from a temporary file, no shell); true when it accepts it.
// `ran` tells whether xmllint could be run at all.
bool XmllintAccepts(std::string const& text, bool* ran);

}  // namespace plx::test
