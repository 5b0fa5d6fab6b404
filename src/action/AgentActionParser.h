#pragma once

// Recognises one statement of an action text and builds it.

#include <memory>
#include <string>

namespace plx {

class AAToken;

class AgentActionParser {
public:
    // The statement, or null when the text fits no form.
    // STAND-IN: replaced by AgentActionParser's statement forms; answers no statement.
    static std::unique_ptr<AAToken> Parse(std::string const& text);
};

}  // namespace plx
