/*
 * Turns text into actions and expression trees and runs them. Create and ParseExpression are the
 * two points where text is compiled: each asks the installed replacement first and otherwise uses
 * the built-in language. The Evaluate and Do overloads build on these two, so an installed
 * language reaches them as well. The remaining functions pass the parsers' requests on to the node
 * factory, the statement classes or the completion lists.
 */
#include "action/Action.h"

#include "action/AAAssign.h"
#include "action/AAEach.h"
#include "action/AAExpressionToken.h"
#include "action/AAIf.h"
#include "action/AAValue.h"
#include "action/AAValueFactory.h"
#include "action/AAVars.h"
#include "action/AgentAction.h"
#include "action/AgentActionExpressionParser.h"
#include "action/AgentActionParser.h"
#include "action/EvaluationNesting.h"
#include "action/ExpressionToken.h"
#include "action/MatchList.h"

namespace plx {
namespace {

// A static inside a function is constructed on first use, so it is ready even for a call made
// while other globals are being initialised. The reference lets InstallLanguage assign to it.
Action::Compiler& InstalledCompiler() {
    static Action::Compiler compiler;
    return compiler;
}

Action::ExpressionParser& InstalledParser() {
    static Action::ExpressionParser parser;
    return parser;
}

}  // namespace

// Both are replaced on every call: installing only a parser also removes a compiler installed
// earlier.
void Action::InstallLanguage(Compiler compiler, ExpressionParser parser) {
    InstalledCompiler() = std::move(compiler);
    InstalledParser() = std::move(parser);
}

Action::~Action() = default;

void Action::Apply(Node*, MatchList&) {}

bool Action::IsValid(Node const*) const { return true; }

void Action::Discarded() {}

// The installed compiler is asked before the test for empty text, so it receives the empty text
// too and may answer something other than a NoAction.
std::unique_ptr<Action> Action::Create(std::string const& text) {
    if (Compiler const& compile = InstalledCompiler()) return compile(text);
    if (text.empty()) return std::make_unique<NoAction>();
    return std::make_unique<AgentAction>(text);
}

std::unique_ptr<AAValue> Action::Parse(std::string const& text, bool caseSensitive) {
    return ParseExpression(text, caseSensitive);
}

// An installed parser is given the text alone; the case flag then has no effect.
std::unique_ptr<AAValue> Action::ParseExpression(std::string const& text, bool caseSensitive) {
    if (ExpressionParser const& parse = InstalledParser()) return parse(text);
    return AgentActionExpressionParser::Parse(text, caseSensitive);
}

// The tree is a temporary that lives until the whole return expression is finished, so the raw
// pointer stays good throughout the inner call and the tree is freed after the value has been
// computed.
std::string Action::Evaluate(Node* note, std::string const& text, MatchList& context,
                             bool caseSensitive) {
    return Evaluate(note, ParseExpression(text, caseSensitive).get(), text, context);
}

// The nesting object has to stay in scope until Value returns, since evaluations started from
// inside this one are what the depth test is about. Depth is tested before the null tree, so at
// too great a depth even an expression that did not parse yields the empty text and not the syntax
// error.
std::string Action::Evaluate(Node* note, AAValue* parsed, std::string const& text,
                             MatchList& context) {
    EvaluationNesting nesting;
    if (nesting.TooDeep()) return {};
    if (!parsed) return "syntax error: " + text;
    return parsed->Value(note, context);
}

// The cast selects the overload for a changeable note; without it the call would come back to this
// function without end. If evaluation does change the note, that is defined behaviour only for an
// object that was not itself created const.
std::string Action::Evaluate(Node const* note, std::string const& text, MatchList& context,
                             bool caseSensitive) {
    return Evaluate(const_cast<Node*>(note), text, context, caseSensitive);
}

// The MatchList is local, so nothing bound during the evaluation outlives the call.
std::string Action::Evaluate(Node* note, std::string const& text) {
    MatchList context;
    return Evaluate(note, text, context, true);
}

// Moving the unique_ptr into a shared_ptr is also what makes shared_from_this usable on the
// action; under unique ownership alone that call would fail. The local pointer keeps the action
// alive at least until Apply returns.
void Action::Do(Node* note, MatchList& context, std::string const& text) {
    // Shared, so that the run can hold its action while it runs.
    std::shared_ptr<Action> action = Create(text);
    // Null is possible only from an installed compiler.
    if (action) action->Apply(note, context);
}

void Action::Do(Node* note, std::string const& text) {
    MatchList context;
    Do(note, context, text);
}

std::unique_ptr<AAValue> Action::CreateExpression(int code, std::unique_ptr<AAValue> argument) {
    return AAValueFactory::Create(code, std::move(argument));
}

// Reaches the same factory operation as CreateLiteral, so either accepts any of the literal codes.
std::unique_ptr<AAValue> Action::CreateTemplate(int code, ExpressionToken const& token) {
    return AAValueFactory::Create(code, token);
}

std::unique_ptr<AAValue> Action::CreateLiteral(int code, ExpressionToken const& token) {
    return AAValueFactory::Create(code, token);
}

std::unique_ptr<AAValue> Action::CreateQuotedString(int code, ExpressionToken const& token,
                                                    char quote) {
    return AAValueFactory::Create(code, token, quote);
}

// The operands are given up whatever the outcome: when the code is unknown they are freed and null
// comes back.
std::unique_ptr<AAValue> Action::CreateBinaryOperator(int code, std::unique_ptr<AAValue> left,
                                                      std::unique_ptr<AAValue> right) {
    return AAValueFactory::Create(code, std::move(left), std::move(right));
}

std::unique_ptr<AAValue> Action::CreateBinaryOperatorWithFlag(int code,
                                                              std::unique_ptr<AAValue> left,
                                                              std::unique_ptr<AAValue> right,
                                                              bool flag) {
    return AAValueFactory::Create(code, std::move(left), std::move(right), flag);
}

// The order is condition, then value, else value, and the conditional's code is the only one
// served.
std::unique_ptr<AAValue> Action::Create(int code, std::unique_ptr<AAValue> first,
                                        std::unique_ptr<AAValue> second,
                                        std::unique_ptr<AAValue> third) {
    return AAValueFactory::Create(code, std::move(first), std::move(second), std::move(third));
}

// Both tokens are temporaries that end with this call, so the node must take what it needs from
// them while it is being constructed.
std::unique_ptr<AAValue> Action::CreateAttributeReference(int code, std::string const& name,
                                                          std::string const& path) {
    return AAValueFactory::Create(code, ExpressionToken(name), ExpressionToken(path));
}

std::unique_ptr<AAValue> Action::CreateRegex(int code, std::string const& attribute,
                                             std::string const& pattern, bool caseSensitive) {
    return AAValueFactory::CreateRegex(code, attribute, pattern, caseSensitive);
}

// Both sides are handed over as text, as in the other assignments, and not as parsed trees.
std::unique_ptr<AAToken> Action::CreateAssign(std::string const& target,
                                              std::string const& expression) {
    return std::make_unique<AAAssign>(target, expression);
}

std::unique_ptr<AAToken> Action::CreateOrAssign(std::string const& target,
                                                std::string const& expression) {
    return std::make_unique<AAOrAssign>(target, expression);
}

std::unique_ptr<AAToken> Action::CreateAndAssign(std::string const& target,
                                                 std::string const& expression) {
    return std::make_unique<AAAndAssign>(target, expression);
}

std::unique_ptr<AAToken> Action::CreateVar(std::string const& declarations) {
    return std::make_unique<AAVars>(declarations);
}

std::unique_ptr<AAToken> Action::CreateIf(std::string const& condition,
                                          std::string const& thenActions,
                                          std::string const& elseActions) {
    return std::make_unique<AAIf>(condition, thenActions, elseActions);
}

// Unlike CreateIf, which takes texts, this takes a list already parsed and a body already
// compiled, and the statement becomes the owner of both.
std::unique_ptr<AAToken> Action::CreateEach(std::unique_ptr<AAValue> list,
                                            std::string const& variable,
                                            std::unique_ptr<Action> body) {
    return std::make_unique<AAEach>(std::move(list), variable, std::move(body));
}

std::unique_ptr<AAToken> Action::CreateExpressionEvaluator(std::unique_ptr<AAValue> expression) {
    return std::make_unique<AAExpressionToken>(std::move(expression));
}

std::vector<std::string> Action::OperatorsStartingWith(std::string const& prefix) {
    return AgentActionParser::OperatorsStartingWith(prefix);
}

std::vector<std::string> Action::DotOperatorsStartingWith(std::string const& prefix) {
    return AgentActionParser::DotOperatorsStartingWith(prefix);
}

// Searches with nothing in front of the dot, so each candidate begins with "."; that character is
// dropped before lead is put in front. Lead must therefore bring its own dot: with "$Name." a
// candidate ".words" becomes "$Name.words".
std::vector<std::string> Action::DotOperatorsStartingWith(std::string const& lead,
                                                          std::string const& prefix) {
    std::vector<std::string> names;
    for (std::string const& name : DotOperatorsStartingWith("." + prefix))
        names.push_back(lead + name.substr(1));
    return names;
}

void NoAction::Apply(Node*, MatchList&) {}

// Differs from the base, which answers true, so a validity test tells the empty action from a
// plain Action.
bool NoAction::IsValid(Node const*) const { return false; }

}  // namespace plx
