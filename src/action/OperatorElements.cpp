/*
 * Turns the tokens that follow a term into nodes. Infix and dot operators return a node whose
 * first operand is still empty, to be filled when the parser composes the tree; the comma returns
 * no node and continues the argument chain instead. A dot operator's catalogue row decides how
 * much text it reads as its argument.
 */
#include "action/OperatorElements.h"

#include "action/AAValue.h"
#include "action/ActionCatalogue.h"
#include "action/AgentActionExpressionParser.h"
#include "action/NodeCode.h"

namespace plx {

std::unique_ptr<AAValue> OperatorElement::Parse2(AgentActionExpressionParser& parser, AAValue*) {
    // Only one term is read as the right operand: in a + b * c, the plus takes b, and priority
    // settles the rest.
    return Create(Code(), nullptr, parser.Create(parser.Token()));
}

std::unique_ptr<ExpressionElement> CommaFunction::Clone() const {
    return std::make_unique<CommaFunction>();
}

std::unique_ptr<AAValue> CommaFunction::Parse2(AgentActionExpressionParser& parser, AAValue*) {
    // The parser has already attached what follows, so null leaves nothing to compose.
    parser.ContinueChain();
    return nullptr;
}

std::unique_ptr<ExpressionElement> DotElement::Clone() const {
    return std::make_unique<DotElement>(name_);
}

std::unique_ptr<AAValue> DotElement::Arguments(AgentActionExpressionParser& parser) {
    return ParseGroup(parser);
}

void DotElement::IgnoreArgument(AgentActionExpressionParser& parser) {
    if (parser.NextCharIs('(')) parser.Token();
}

std::unique_ptr<AAValue> DotElement::Parse2(AgentActionExpressionParser& parser, AAValue*) {
    // The receiver is left empty here: composing the node by priority gives it its operand.
    catalogue::DotRow const* row = catalogue::FindDot(name_);
    // No group is read for an unknown name: .foo gives the constant foo and leaves a following
    // parenthesis to the parser.
    if (!row) return StringConstant(name_);
    // The range test takes in every code from kDotBeginsWith to kDotFind, so a code numbered
    // between them is also built with the case flag.
    bool const flagged = row->code == node::kDotContains ||
                         (row->code >= node::kDotBeginsWith && row->code <= node::kDotFind);
    switch (row->argument) {
        case catalogue::DotArgument::kNextTerm: {
            std::unique_ptr<AAValue> term = parser.Create(parser.Token());
            if (flagged) return Create(row->code, nullptr, std::move(term), row->caseSensitive);
            return Create(row->code, nullptr, std::move(term));
        }
        case catalogue::DotArgument::kExpression: {
            std::unique_ptr<AAValue> argument = Arguments(parser);
            if (flagged) return Create(row->code, nullptr, std::move(argument), row->caseSensitive);
            return Create(row->code, nullptr, std::move(argument));
        }
        // The group is consumed although unused, so that parsing resumes after it.
        case catalogue::DotArgument::kIgnoredGroup:
            IgnoreArgument(parser);
            return Create(row->code, std::unique_ptr<AAValue>());
        case catalogue::DotArgument::kNone:
            return Create(row->code, std::unique_ptr<AAValue>());
    }
    return nullptr;
}

}  // namespace plx
