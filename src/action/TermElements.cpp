/*
 * Turns the tokens that begin a term into nodes of the expression tree. A quoted text or match
 * group needs nothing but its own text, while the other elements draw on the parser for arguments,
 * a nested group, the rest of the text or the case flag. Clone copies the unparsed text, so a copy
 * can be parsed on its own.
 */
#include "action/TermElements.h"

#include "action/AAValue.h"
#include "action/Action.h"
#include "action/AgentActionExpressionParser.h"
#include "action/ExpressionToken.h"
#include "action/NodeCode.h"

namespace plx {

std::unique_ptr<ExpressionElement> StringElement::Clone() const {
    return std::make_unique<StringElement>(text_, quote_);
}

std::unique_ptr<AAValue> StringElement::Parse(AgentActionExpressionParser&) {
    return Action::CreateQuotedString(node::kString, ExpressionToken(text_), quote_);
}

std::unique_ptr<ExpressionElement> MatchElement::Clone() const {
    return std::make_unique<MatchElement>(text_);
}

std::unique_ptr<AAValue> MatchElement::Parse(AgentActionExpressionParser&) {
    return Create(node::kMatchValue, text_);
}

std::unique_ptr<ExpressionElement> AttributeElement::Clone() const {
    return std::make_unique<AttributeElement>(text_);
}

std::unique_ptr<AAValue> AttributeElement::Parse(AgentActionExpressionParser& parser) {
    // The arguments are asked for in every case, as the designator group is optional.
    return Action::CreateAttributeReference(node::kAttributeReference, text_,
                                            parser.GetArguments());
}

std::unique_ptr<ExpressionElement> ParentheticalElement::Clone() const {
    return std::make_unique<ParentheticalElement>(inner_);
}

std::unique_ptr<AAValue> ParentheticalElement::Parse(AgentActionExpressionParser& parser) {
    return Create(node::kParenthetical, parser.ParseNested(inner_, parser.CaseSensitive()));
}

std::unique_ptr<ExpressionElement> ExportTemplateElement::Clone() const {
    return std::make_unique<ExportTemplateElement>();
}

std::unique_ptr<AAValue> ExportTemplateElement::Parse(AgentActionExpressionParser& parser) {
    // The element stores no text, so the caret is put back in front: a rest of "title^" gives the
    // code "^title^".
    std::string code(1, '^');
    code += parser.Rest();
    return Create(node::kTemplate, code);
}

std::unique_ptr<ExpressionElement> ShellElement::Clone() const {
    return std::make_unique<ShellElement>();
}

std::unique_ptr<AAValue> ShellElement::Parse(AgentActionExpressionParser& parser) {
    // Unlike an export code, which stays plain text, the command is itself built as an expression
    // by the parser.
    return Create(node::kShellValue, parser.Create(parser.Rest()));
}

std::unique_ptr<ExpressionElement> MysteryElement::Clone() const {
    return std::make_unique<MysteryElement>(text_);
}

std::unique_ptr<AAValue> MysteryElement::Parse(AgentActionExpressionParser& parser) {
    // The group is tested first, so even a word that reads as a number or boolean becomes a
    // pattern test when "(" follows. Without a group, "12" gives a number, "true" a boolean, and
    // other words a string constant.
    if (parser.NextCharIs('('))
        return Action::CreateRegex(node::kRegex, text_, parser.GetArguments(),
                                   parser.CaseSensitive());
    ExpressionToken const token(text_);
    if (token.IsNumber()) return CreateLiteral(node::kNumber, token);
    if (token.IsBoolean()) return CreateLiteral(node::kBoolean, token);
    return StringConstant(token);
}

}  // namespace plx
