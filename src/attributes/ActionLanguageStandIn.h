#pragma once

// STAND-IN: replaced by the statement parser (AgentActionParser). Until statements parse, callers
// that need an action to do something install a compiler (and, if they wish, an expression parser)
// here; Action::Create and Action::ParseExpression answer what it makes while one is installed.

#include <functional>
#include <memory>
#include <string>

#include "action/AAValue.h"
#include "action/Action.h"

namespace plx {

class ActionLanguageStandIn {
public:
    // Each answers a new object the caller owns, or null. May throw.
    using Compiler = std::function<Action*(std::string const&)>;
    using ExpressionParser = std::function<AAValue*(std::string const&)>;
    // Empty functions uninstall. Not synchronised: install before values compile.
    static void Install(Compiler compiler, ExpressionParser parser);

    // With a compiler installed: its action for the text in out, and true. False otherwise.
    static bool Compile(std::string const& text, std::unique_ptr<Action>& out);
    // With a parser installed: its tree for the text in out, and true. False otherwise.
    static bool ParseInstalled(std::string const& text, std::unique_ptr<AAValue>& out);
};

}  // namespace plx
