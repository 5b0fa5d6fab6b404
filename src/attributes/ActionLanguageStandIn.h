#pragma once

// STAND-IN for the action language, which is not built yet. Values keep compiled actions and
// parsed expressions of their text; this file declares the least of Action and AAValue that they
// need. When action/Action.h and action/AAValue.h arrive they REPLACE this file: delete it, include
// those headers in StringValue.cpp, and drop ActionLanguageStandIn::Install (the real Create and
// Parse compile for themselves; the real evaluation takes a MatchList whose context is the note's).

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace plx {

class ActionContext;
class Node;
class AAValue;

// The bindings and context of one evaluation: variables bound by name, the document's evaluation
// context, the "that" note and the adornment the evaluation sees. Made on the stack for one run;
// owns none of what it points to.
class MatchList {
public:
    MatchList() = default;
    virtual ~MatchList() = default;

    virtual bool HasBinding(std::string const& name) const;
    // The bound text; "" when the name is not bound.
    virtual std::string Lookup(std::string const& name) const;
    virtual void Bind(std::string const& name, std::string const& value);

    virtual ActionContext const* CurrentContext() const { return context_; }
    virtual void CurrentContext(ActionContext const* context) { context_ = context; }
    virtual Node* CurrentThat() const { return that_; }
    virtual void CurrentThat(Node* note) { that_ = note; }
    virtual Node* CurrentAdornment() const { return adornment_; }
    virtual void CurrentAdornment(Node* adornment) { adornment_ = adornment; }

private:
    std::map<std::string, std::string> bindings_;
    ActionContext const* context_ = nullptr;
    Node* that_ = nullptr;
    Node* adornment_ = nullptr;
};

// A compiled action or expression; its owner deletes it through the virtual destructor.
class Action {
public:
    virtual ~Action();
    // Compiles an action text; the caller owns the result. May throw. Null while no compiler is
    // installed.
    static Action* Create(std::string const& text);
    // Parses an expression text; the caller owns the result, null when there is none. May throw.
    static AAValue* Parse(std::string const& text, bool caseSensitive);
    // Performs the compiled action on the note with the bindings and context of the match list.
    // Does nothing here; compilers that tests install return actions that do their own.
    virtual void Apply(Node* note, MatchList& matches);

    // The expression's value for the note as text; "syntax error: " and the expression when it
    // does not parse (or nothing can parse it yet).
    static std::string Evaluate(Node const* note, std::string const& expression, MatchList& matches,
                                bool caseSensitive);
    // Compiles the action text and applies it to the note at once; nothing when it does not
    // compile.
    static void Do(Node* note, MatchList& matches, std::string const& text);
};

// The truth of an evaluated text: false for "", "false" (any case) and "0"; true otherwise.
class LogicalResult {
public:
    explicit LogicalResult(std::string const& text);
    bool IsFalse() const { return false_; }

private:
    bool false_;
};

// A parsed expression.
class AAValue {
public:
    virtual ~AAValue();
    // The expression's text value for the note. May throw.
    virtual std::string Value(Node const* note) const = 0;
};

// The document's error reporter for automatic fetches: records each report for the document's
// error list (and for tests). Any thread.
class HypertextError {
public:
    struct Report {
        void const* document;
        std::string error;
        Node const* note;
        std::string url;
    };
    static void AddAutofetchError(void const* document, std::string const& error, Node const* note,
                                  std::string const& url);
    // The reports so far, oldest first; Clear empties the record.
    static std::vector<Report> Reports();
    static void Clear();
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
