/*
 * Splits a URL query into command names and keeps the values of three known keys. The constructor
 * decodes the query and hands it to Parse, which cuts it at each "+" and passes the pieces to
 * ParseTerm. With no query, or one that fails to decode, the command list and the values stay
 * empty. "view=outline+select=12;" gives the commands "view" and "select", the view "outline" and
 * the selection "12;".
 */
#include "app/PlxUICommand.h"

#include <algorithm>

#include "app/PlxAppleScriptURL.h"

namespace plx {

PlxUICommand::PlxUICommand(std::optional<std::string> const& encoded) {
    commands_.reserve(10);
    if (!encoded) return;
    query_ = PlxAppleScriptURL::PercentDecode(*encoded);
    if (query_) Parse(*query_);
}

bool PlxUICommand::HasCommand(std::string_view name) const {
    return std::find(commands_.begin(), commands_.end(), name) != commands_.end();
}

void PlxUICommand::Parse(std::string const& decoded) {
    std::string_view rest = decoded;
    while (true) {
        std::size_t const plus = rest.find('+');
        // With no "+" left, plus is npos and substr yields all that remains, so the last term is
        // parsed before the loop ends. An empty query or a trailing "+" therefore adds an empty
        // command name.
        ParseTerm(rest.substr(0, plus));
        if (plus == std::string_view::npos) break;
        rest = rest.substr(plus + 1);
    }
}

void PlxUICommand::ParseTerm(std::string_view term) {
    std::size_t const equals = term.find('=');
    if (equals == std::string_view::npos) {
        commands_.emplace_back(term);
        return;
    }
    std::string const key(term.substr(0, equals));
    std::string_view value = term.substr(equals + 1);
    // The value ends at a second "=": "select=a=b" selects "a".
    value = value.substr(0, value.find('='));
    // Keys outside the three below are still recorded, so HasCommand finds them though their value
    // is dropped.
    commands_.push_back(key);
    if (key == "select")
        selection_ = value;
    else if (key == "inspect")
        pane_ = value;
    else if (key == "view")
        view_ = value;
}

}  // namespace plx
