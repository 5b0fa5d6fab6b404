#pragma once

// The front door of the action language. An expression is evaluated for one note and yields text;
// an action (statements separated by semicolons) is applied to one note and changes it. Action is
// at once the compiled action and the static entry points that turn text into evaluable objects.
//
// Compiled actions and expression trees belong to whoever asked for them. Nothing here takes a
// lock or throws: an expression that does not parse evaluates to "syntax error: " and its text.
// A compiled tree caches while it is evaluated, so one tree is evaluated by one thread at a time;
// parsing and evaluating a private tree touch no shared state.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plx {

class AAToken;
class AAValue;
class ExpressionToken;
class MatchList;
class Node;

class Action : public std::enable_shared_from_this<Action> {
public:
    // The language's truth texts.
    static constexpr char const* kTrue = "true";
    static constexpr char const* kFalse = "";

    Action() = default;
    Action(Action const&) = delete;
    Action& operator=(Action const&) = delete;
    virtual ~Action();

    // Runs the action on the note; the base does nothing.
    virtual void Apply(Node* note, MatchList& context);
    // Applying it can change nothing (the action of the empty text), so callers may leave it out.
    virtual bool DoesNothing() const { return false; }
    virtual bool IsValid(Node const* note) const;
    // Its owner (the value that compiled it) has let it go: a run in progress ends after the
    // statement that is running, as when a rule replaces its own text.
    virtual void Discarded();

    // --- Texts ---
    // A compiled action, never null: a NoAction for the empty text, else an AgentAction (unless a
    // test has installed its own compiler, below).
    static std::unique_ptr<Action> Create(std::string const& text);
    // The tree of an expression, or null when nothing in the text builds a node. The flag is the
    // case sensitivity of the pattern tests the parser builds.
    static std::unique_ptr<AAValue> Parse(std::string const& text, bool caseSensitive);
    static std::unique_ptr<AAValue> ParseExpression(std::string const& text, bool caseSensitive);
    // The expression's value for the note; "syntax error: " and the text when it does not parse.
    // Parses anew on every call. Nested inside too many other evaluations, the empty text.
    static std::string Evaluate(Node* note, std::string const& text, MatchList& context,
                                bool caseSensitive);
    // The same with a fresh MatchList, case-sensitive.
    static std::string Evaluate(Node* note, std::string const& text);
    // The same for an expression already parsed from the text (null when it did not parse).
    static std::string Evaluate(Node* note, AAValue* parsed, std::string const& text,
                                MatchList& context);
    // For callers that hold the note read-only: evaluation itself may change notes (functions
    // with effects), as for any note.
    static std::string Evaluate(Node const* note, std::string const& text, MatchList& context,
                                bool caseSensitive);
    // Compiles the action text, applies it to the note and discards it.
    static void Do(Node* note, MatchList& context, std::string const& text);
    static void Do(Node* note, std::string const& text);

    // --- Nodes for the parsers: each forwards to AAValueFactory; null for an unknown code ---
    static std::unique_ptr<AAValue> CreateExpression(int code, std::unique_ptr<AAValue> argument);
    static std::unique_ptr<AAValue> CreateTemplate(int code, ExpressionToken const& token);
    static std::unique_ptr<AAValue> CreateLiteral(int code, ExpressionToken const& token);
    static std::unique_ptr<AAValue> CreateQuotedString(int code, ExpressionToken const& token,
                                                       char quote);
    static std::unique_ptr<AAValue> CreateBinaryOperator(int code, std::unique_ptr<AAValue> left,
                                                         std::unique_ptr<AAValue> right);
    static std::unique_ptr<AAValue> CreateBinaryOperatorWithFlag(int code,
                                                                 std::unique_ptr<AAValue> left,
                                                                 std::unique_ptr<AAValue> right,
                                                                 bool flag);
    static std::unique_ptr<AAValue> Create(int code, std::unique_ptr<AAValue> first,
                                           std::unique_ptr<AAValue> second,
                                           std::unique_ptr<AAValue> third);
    static std::unique_ptr<AAValue> CreateAttributeReference(int code, std::string const& name,
                                                             std::string const& path);
    static std::unique_ptr<AAValue> CreateRegex(int code, std::string const& attribute,
                                                std::string const& pattern, bool caseSensitive);

    // --- Statements for the statement parser ---
    static std::unique_ptr<AAToken> CreateAssign(std::string const& target,
                                                 std::string const& expression);
    static std::unique_ptr<AAToken> CreateOrAssign(std::string const& target,
                                                   std::string const& expression);
    static std::unique_ptr<AAToken> CreateAndAssign(std::string const& target,
                                                    std::string const& expression);
    static std::unique_ptr<AAToken> CreateVar(std::string const& declarations);
    static std::unique_ptr<AAToken> CreateIf(std::string const& condition,
                                             std::string const& thenActions,
                                             std::string const& elseActions);
    static std::unique_ptr<AAToken> CreateEach(std::unique_ptr<AAValue> list,
                                               std::string const& variable,
                                               std::unique_ptr<Action> body);
    static std::unique_ptr<AAToken> CreateExpressionEvaluator(std::unique_ptr<AAValue> expression);

    // Completion candidates: the function names that contain the text, and the dot forms (the
    // text up to its first "." followed by each dot name that contains the rest).
    static std::vector<std::string> OperatorsStartingWith(std::string const& prefix);
    static std::vector<std::string> DotOperatorsStartingWith(std::string const& prefix);
    // The dot names that contain the prefix, each appended to lead.
    static std::vector<std::string> DotOperatorsStartingWith(std::string const& lead,
                                                             std::string const& prefix);

    // --- Test seam ---
    // Tests that need texts to compile to actions or trees of their own install a compiler, an
    // expression parser or both: while one is installed, Create or ParseExpression answers what it
    // makes for every text (null included; it may throw, as a caller must survive). Empty
    // functions uninstall. Not synchronised: install before anything compiles, uninstall after.
    using Compiler = std::function<std::unique_ptr<Action>(std::string const&)>;
    using ExpressionParser = std::function<std::unique_ptr<AAValue>(std::string const&)>;
    static void InstallLanguage(Compiler compiler, ExpressionParser parser);
};

// The compiled form of the empty action text: does nothing and is not valid.
class NoAction : public Action {
public:
    void Apply(Node* note, MatchList& context) override;
    bool DoesNothing() const override { return true; }
    bool IsValid(Node const* note) const override;
};

}  // namespace plx
