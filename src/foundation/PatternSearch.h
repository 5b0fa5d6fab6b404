#pragma once

// Regular expressions that come from documents and users. A pattern that does not compile is no
// pattern at all, and a search that gives up (an expression too complex for the text, past the
// library's limits) counts as no match: callers go on instead of failing. Stateless: any thread.

#include <optional>
#include <string>

#include <boost/regex.hpp>

namespace plx::pattern_search {

// Case-sensitive, the library's default syntax; nothing when the pattern does not compile.
std::optional<boost::regex> Compile(std::string const& pattern);
// Whether the expression matches anywhere in the text; false when the search gives up.
bool Contains(boost::regex const& expression, std::string const& text);

}  // namespace plx::pattern_search
