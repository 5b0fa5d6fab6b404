/*
 * Builds expression nodes by code. Literals, pattern tests, attribute references and conditionals
 * are made directly here, while the codes for one or two operands are looked up in the catalogue,
 * whose row supplies the builder. Each operation settles whether it serves the code before it
 * moves an operand. Operands arrive by value, so a null answer also frees them and the caller
 * cannot try again with the same ones.
 */
#include "action/AAValueFactory.h"

#include "action/AAAttributeValue.h"
#include "action/AADefaultValue.h"
#include "action/AAIfExpression.h"
#include "action/AAInvalid.h"
#include "action/AAMatchValue.h"
#include "action/AARegexValue.h"
#include "action/AAStringValue.h"
#include "action/AATemplateValue.h"
#include "action/ActionCatalogue.h"
#include "action/ExpressionToken.h"
#include "action/NodeCode.h"

namespace plx {

using catalogue::Family;
using catalogue::NodeRow;

// Codes whose nodes need more than one token, such as kRegex or kAttributeReference, end in the
// default branch and give null here.
std::unique_ptr<AAValue> AAValueFactory::Create(int code, ExpressionToken const& token) {
    switch (code) {
        case node::kInvalid:
            return std::make_unique<AAInvalid>(token.AsString());
        case node::kString:
            return std::make_unique<AAStringValue>(token);
        case node::kNumber:
            return std::make_unique<AANumber>(token);
        case node::kBoolean:
            return std::make_unique<AABoolean>(token);
        case node::kTemplate:
            return std::make_unique<AATemplateValue>(token);
        case node::kDefaultValue:
            return std::make_unique<AADefaultValue>(token);
        case node::kMatchValue:
            return std::make_unique<AAMatchValue>(token);
        default:
            return nullptr;
    }
}

// A quote of 0 builds the same bare word as the overload without a quote. Other literal codes are
// refused: kNumber gives null here, though the token overload builds it.
std::unique_ptr<AAValue> AAValueFactory::Create(int code, ExpressionToken const& token,
                                                char quote) {
    if (code != node::kString) return nullptr;
    if (quote == 0) return std::make_unique<AAStringValue>(token);
    return std::make_unique<AAQuotedStringValue>(token, quote);
}

std::unique_ptr<AAValue> AAValueFactory::CreateRegex(int code, std::string const& attribute,
                                                     std::string const& pattern,
                                                     bool caseSensitive) {
    if (code != node::kRegex) return nullptr;
    return AARegexValue::Create(attribute, pattern, caseSensitive);
}

// The name is handed on as a token, the path only as its text.
std::unique_ptr<AAValue> AAValueFactory::Create(int code, ExpressionToken const& name,
                                                ExpressionToken const& path) {
    if (code != node::kAttributeReference) return nullptr;
    return std::make_unique<AAAttributeValue>(name, path.AsString());
}

// The operands are not tested, so a null branch reaches the conditional node as null.
std::unique_ptr<AAValue> AAValueFactory::Create(int code, std::unique_ptr<AAValue> condition,
                                                std::unique_ptr<AAValue> thenValue,
                                                std::unique_ptr<AAValue> elseValue) {
    if (code != node::kIf) return nullptr;
    return std::make_unique<AAIfExpression>(std::move(condition), std::move(thenValue),
                                            std::move(elseValue));
}

// The family is part of the key, because a code can occur in more than one: 20 with one operand is
// sought in kOneOperand, with two in kTwoOperands. A row without a builder of this shape counts as
// not found.
std::unique_ptr<AAValue> AAValueFactory::Create(int code, std::unique_ptr<AAValue> argument) {
    NodeRow const* row = catalogue::FindNode(Family::kOneOperand, code);
    if (!row || !row->one) return nullptr;
    return row->one(std::move(argument));
}

std::unique_ptr<AAValue> AAValueFactory::Create(int code, std::unique_ptr<AAValue> left,
                                                std::unique_ptr<AAValue> right) {
    NodeRow const* row = catalogue::FindNode(Family::kTwoOperands, code);
    if (!row || !row->two) return nullptr;
    return row->two(std::move(left), std::move(right));
}

// Codes that take the case flag have a family of their own, so 118 is found here but gives null
// without the flag, and 112 the reverse.
std::unique_ptr<AAValue> AAValueFactory::Create(int code, std::unique_ptr<AAValue> left,
                                                std::unique_ptr<AAValue> right,
                                                bool caseSensitive) {
    NodeRow const* row = catalogue::FindNode(Family::kTwoOperandsWithFlag, code);
    if (!row || !row->flag) return nullptr;
    return row->flag(std::move(left), std::move(right), caseSensitive);
}

}  // namespace plx
