/*
 * Turns the text of one expression token into the element that parses it, and gives elements the
 * helpers with which they make nodes. The static Create compares the whole text first and looks at
 * the first character after that. The chosen element then builds its part of the tree through the
 * protected-style helpers, which hand codes, operands and literals to Action. ParseGroup goes back
 * to the parser for an argument list in parentheses.
 */
#include "action/ExpressionElement.h"

#include "action/AAValue.h"
#include "action/Action.h"
#include "action/ActionCatalogue.h"
#include "action/AgentActionExpressionParser.h"
#include "action/ExpressionToken.h"
#include "action/FunctionElements.h"
#include "action/NodeCode.h"
#include "action/OperatorElements.h"
#include "action/TermElements.h"
#include "foundation/Parser.h"

namespace plx {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Null means that the text is no operator, and Create goes on. "!", "~" and "-" are missing
// because Create has taken them before it asks here.
std::unique_ptr<ExpressionElement> OperatorFor(std::string const& text) {
    if (text == ",") return std::make_unique<CommaFunction>();
    if (text == "+") return std::make_unique<AdditionOperator>();
    if (text == "*") return std::make_unique<MultiplicationOperator>();
    if (text == "/") return std::make_unique<DivisionOperator>();
    if (text == "|") return std::make_unique<OrOperator>();
    if (text == "&") return std::make_unique<AndOperator>();
    if (text == "<") return std::make_unique<LessOperator>();
    if (text == "<=") return std::make_unique<LessEqualOperator>();
    if (text == ">") return std::make_unique<GreaterOperator>();
    if (text == ">=") return std::make_unique<GreaterEqualOperator>();
    if (text == "=" || text == "==") return std::make_unique<EqualOperator>();
    if (text == "!=") return std::make_unique<NotEqualOperator>();
    return nullptr;
}

}  // namespace

ExpressionElement::~ExpressionElement() = default;

std::unique_ptr<ExpressionElement> ExpressionElement::Create(std::string const& text) {
    // No quote character goes with an empty text, hence the '\0'.
    if (text.empty()) return std::make_unique<StringElement>(std::string(), '\0');
    if (text == "!" || text == "~") return std::make_unique<NotFunction>(text);
    // Matches the sign alone; a text such as "-5" goes on to the tests below.
    if (text == "-") return std::make_unique<NegateFunction>(text);
    // Looked up by the whole text, before the first character is considered, so a name in the
    // catalogue wins over the later forms.
    if (catalogue::FunctionRow const* row = catalogue::FindFunction(text))
        return std::make_unique<UnaryFunction>(row);
    if (std::unique_ptr<ExpressionElement> op = OperatorFor(text)) return op;
    char const first = text[0];
    // A lone "$", quote or "(" has nothing behind it to parse; it falls through and ends as a
    // MysteryElement.
    if (text.size() >= 2) {
        // Must come before the attribute test, which would take "$1" too. One digit after the "$"
        // decides it.
        if (first == '$' && IsDigit(text[1])) return std::make_unique<MatchElement>(text);
        if (first == '$') return std::make_unique<AttributeElement>(text);
        // The opening quote goes along beside the trimmed text, so the element can still tell
        // which kind it was.
        if (first == '"' || first == '\'')
            return std::make_unique<StringElement>(Parser::TrimQuotes(text), first);
        if (first == '(') return std::make_unique<ParentheticalElement>(Parser::TrimParens(text));
    }
    if (first == '^') return std::make_unique<ExportTemplateElement>();
    if (first == '`') return std::make_unique<ShellElement>();
    if (first != '.') return std::make_unique<MysteryElement>(text);
    std::string const name = text.substr(1);
    // ".5" is a number and keeps its dot in a MysteryElement, while ".sort" becomes a DotElement
    // named "sort".
    if (ExpressionToken::IsNumber(name)) return std::make_unique<MysteryElement>(text);
    return std::make_unique<DotElement>(name);
}

// Makes a plain base element, so a subclass must override this for its copies to keep their kind.
std::unique_ptr<ExpressionElement> ExpressionElement::Clone() const {
    return std::make_unique<ExpressionElement>();
}

// Null stands for no node. Subclasses that can begin a value override this one, and a caller
// holding a base element must expect null.
std::unique_ptr<AAValue> ExpressionElement::Parse(AgentActionExpressionParser&) { return nullptr; }

std::unique_ptr<AAValue> ExpressionElement::Parse2(AgentActionExpressionParser&, AAValue*) {
    return nullptr;
}

// The message travels inside a node, so an error can take a value's place in the tree where null
// would lose the text.
std::unique_ptr<AAValue> ExpressionElement::Invalid(std::string const& message) const {
    return CreateLiteral(node::kInvalid, ExpressionToken(message));
}

std::unique_ptr<AAValue> ExpressionElement::StringConstant(std::string const& text) const {
    return CreateLiteral(node::kString, ExpressionToken(text));
}

std::unique_ptr<AAValue> ExpressionElement::StringConstant(ExpressionToken const& token) const {
    return CreateLiteral(node::kString, token);
}

// Takes over the argument. The overloads differ in their operands: one value, two values, or two
// values with a case flag.
std::unique_ptr<AAValue> ExpressionElement::Create(int code,
                                                   std::unique_ptr<AAValue> argument) const {
    return Action::CreateExpression(code, std::move(argument));
}

std::unique_ptr<AAValue> ExpressionElement::Create(int code, std::unique_ptr<AAValue> left,
                                                   std::unique_ptr<AAValue> right) const {
    return Action::CreateBinaryOperator(code, std::move(left), std::move(right));
}

std::unique_ptr<AAValue> ExpressionElement::Create(int code, std::unique_ptr<AAValue> left,
                                                   std::unique_ptr<AAValue> right,
                                                   bool caseSensitive) const {
    return Action::CreateBinaryOperatorWithFlag(code, std::move(left), std::move(right),
                                                caseSensitive);
}

std::unique_ptr<AAValue> ExpressionElement::CreateLiteral(int code,
                                                          ExpressionToken const& token) const {
    return Action::CreateLiteral(code, token);
}

// A text in place of an operand makes a literal node of the given code.
std::unique_ptr<AAValue> ExpressionElement::Create(int code, std::string const& text) const {
    return CreateLiteral(code, ExpressionToken(text));
}

std::unique_ptr<AAValue> ExpressionElement::ParseGroup(AgentActionExpressionParser& parser) {
    // Without a "(" nothing is read from the parser, and a default-value literal marks the absent
    // group.
    if (!parser.NextCharIs('('))
        return Action::CreateLiteral(node::kDefaultValue, ExpressionToken());
    std::string const group = parser.Token();
    // Cuts off the outer parentheses: "(a,b)" has size 5, so 3 characters from position 1 give
    // "a,b", and "()" gives the empty text. The size test keeps the subtraction from wrapping
    // round.
    std::string const inner = group.size() >= 2 ? group.substr(1, group.size() - 2) : "";
    // The inner text is parsed with the same case setting as the expression around it.
    return parser.ParseNested(inner, parser.CaseSensitive());
}

}  // namespace plx
