#pragma once

// STAND-IN for the action language, which is not built yet. Values keep compiled actions and
// parsed expressions of their text; this file declares the least of Action and AAValue that they
// need. When action/Action.h and action/AAValue.h arrive they REPLACE this file: delete it, include
// those headers in StringValue.cpp, and drop ActionLanguageStandIn::Install (the real Create and
// Parse compile for themselves; the real evaluation takes a MatchList whose context is the note's).

#include <functional>
#include <string>

namespace plx {

class Node;
class AAValue;

// A compiled action or expression; its owner deletes it through the virtual destructor.
class Action {
public:
    virtual ~Action();
    // Compiles an action text; the caller owns the result. May throw. Null while no compiler is
    // installed.
    static Action* Create(std::string const& text);
    // Parses an expression text; the caller owns the result, null when there is none. May throw.
    static AAValue* Parse(std::string const& text, bool caseSensitive);
};

// A parsed expression.
class AAValue {
public:
    virtual ~AAValue();
    // The expression's text value for the note. May throw.
    virtual std::string Value(Node const* note) const = 0;
};

// Until the action language exists, whoever provides compiling (the tests) installs it here.
class ActionLanguageStandIn {
public:
    using Compiler = std::function<Action*(std::string const&)>;
    using ExpressionParser = std::function<AAValue*(std::string const&)>;
    // Empty functions uninstall. Not synchronised: install before values compile.
    static void Install(Compiler compiler, ExpressionParser parser);
};

}  // namespace plx
