/*
 * Keeps the exceptions of Boost.Regex from reaching callers: Compile turns one into an empty
 * optional, and Contains, which takes the compiled expression, into false.
 */
#include "foundation/PatternSearch.h"

#include <exception>

namespace plx::pattern_search {

std::optional<boost::regex> Compile(std::string const& pattern) {
    try {
        return boost::regex(pattern);
    } catch (std::exception const&) {
        return std::nullopt;
    }
}

bool Contains(boost::regex const& expression, std::string const& text) {
    try {
        return boost::regex_search(text, expression);
    } catch (std::exception const&) {
        return false;
    }
}

}  // namespace plx::pattern_search
