#include "action/LogicalResult.h"

#include "action/Action.h"

namespace plx {

LogicalResult::LogicalResult(std::string const& text) {
    if (text.empty()) {
        value_ = false;
    } else if (text == Action::kTrue) {
        value_ = true;
    } else {
        value_ = !(text == "false" || text == " false " || text == "0" || text == "never");
    }
}

std::string LogicalResult::ToKeyword() const { return value_ ? "true" : "false"; }

std::string LogicalResult::ToString() const { return value_ ? Action::kTrue : Action::kFalse; }

}  // namespace plx
