/*
 * Decides the truth of a text once, at construction, and writes the stored value back in two
 * spellings.
 */
#include "action/LogicalResult.h"

#include "action/Action.h"

namespace plx {

LogicalResult::LogicalResult(std::string const& text) : value_(TextIsTrue(text)) {}

bool LogicalResult::TextIsTrue(std::string_view text) {
    if (text.empty()) return false;
    if (text == Action::kTrue) return true;
    return !(text == "false" || text == " false " || text == "0" || text == "never");
}

std::string LogicalResult::ToKeyword() const { return value_ ? "true" : "false"; }

// Either result reads back through TextIsTrue as the same truth value.
std::string LogicalResult::ToString() const { return value_ ? Action::kTrue : Action::kFalse; }

}  // namespace plx
