#pragma once

// Helpers for the expression tests: a tree written as an S-expression, the tokens of a text, and
// a document with a few notes to evaluate for.
//
// Tree text: an operator or function is "(name operands...)" with its display name; a group is
// "(() inner)"; a bare word, number or boolean is its text; a quoted text keeps its quotes; a
// reference is $Name or $Name(path); a pattern test is Name(pattern); the empty expression is <>;
// an invalid node is {message}; a missing node is null. A node with further nodes after it on
// its argument chain is written [first second ...] where it stands as an operand; a function
// lists its whole argument chain. The second operand that some one-operand nodes keep beside
// their chain follows a colon.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "action/AAAttributeValue.h"
#include "action/AABinaryOperator.h"
#include "action/AADefaultValue.h"
#include "action/AAIfExpression.h"
#include "action/AAIndirect.h"
#include "action/AAInvalid.h"
#include "action/AARegexValue.h"
#include "action/AASetFun.h"
#include "action/AAShellValue.h"
#include "action/AAStringValue.h"
#include "action/AAUnaryOperator.h"
#include "action/AAValue.h"
#include "action/Action.h"
#include "action/AgentActionExpressionParser.h"
#include "action/ExpressionToken.h"
#include "action/MatchList.h"
#include "model/ChangeRecorder.h"
#include "model/Hypertext.h"
#include "model/Node.h"
#include "platform/core/MainQueue.h"
#include "support/DocumentFixture.h"

namespace plx::test {

std::string TreeText(AAValue const* node);

inline std::string ChainText(AAValue const* node) {
    if (!node || !node->GetNextArgument()) return TreeText(node);
    std::string text = "[";
    for (AAValue const* item = node; item; item = item->GetNextArgument()) {
        if (item != node) text += " ";
        text += TreeText(item);
    }
    return text + "]";
}

inline std::string TreeText(AAValue const* node) {
    if (!node) return "null";
    if (auto const* invalid = dynamic_cast<AAInvalid const*>(node))
        return "{" + invalid->Error() + "}";
    if (dynamic_cast<AADefaultValue const*>(node)) return "<>";
    if (auto const* test = dynamic_cast<AARegexValue const*>(node))
        return test->Text() + "(" + test->Pattern() + ")";
    if (auto const* quoted = dynamic_cast<AAQuotedStringValue const*>(node))
        return quoted->GetQuote() + quoted->Text() + quoted->GetQuote();
    if (auto const* reference = dynamic_cast<AAAttributeValue const*>(node))
        return "$" + reference->Name() +
               (reference->Path().empty() ? "" : "(" + reference->Path() + ")");
    if (auto const* conditional = dynamic_cast<AAIfExpression const*>(node))
        return "(if " + ChainText(conditional->Condition()) + " " + ChainText(conditional->Then()) +
               " " + ChainText(conditional->Else()) + ")";
    if (auto const* binary = dynamic_cast<AABinaryOperator const*>(node))
        return "(" + binary->Token() + " " + ChainText(binary->Left()) + " " +
               ChainText(binary->Right()) + ")";
    if (auto const* unary = dynamic_cast<AAUnaryOperator const*>(node)) {
        std::string text = "(" + unary->Token();
        if (!unary->GetArgument()) text += " null";
        for (AAValue const* item = unary->GetArgument(); item; item = item->GetNextArgument())
            text += " " + TreeText(item);
        if (auto const* speak = dynamic_cast<AASpeak const*>(node); speak && speak->OwnVoice())
            text += " : " + ChainText(speak->OwnVoice());
        if (auto const* shell = dynamic_cast<AAShellValue const*>(node); shell && shell->Input())
            text += " : " + ChainText(shell->Input());
        if (auto const* listFunction = dynamic_cast<AASetFun const*>(node);
            listFunction && listFunction->Second())
            text += " : " + ChainText(listFunction->Second());
        return text + ")";
    }
    return node->Token();
}

inline std::string ParsedText(std::string const& text, bool caseSensitive = false) {
    std::unique_ptr<AAValue> tree = AgentActionExpressionParser::Parse(text, caseSensitive);
    return ChainText(tree.get());
}

// Every token of the text, and the error the tokeniser recorded.
struct Tokens {
    std::vector<std::string> tokens;
    std::string error;
};

inline Tokens TokensOf(std::string const& text) {
    std::istringstream stream(text);
    AgentActionExpressionParser parser(stream, false);
    Tokens result;
    for (std::string token = parser.Token(); !token.empty(); token = parser.Token())
        result.tokens.push_back(token);
    result.error = parser.GetError();
    return result;
}

// A document with the built-in attributes, and notes made as the reader makes them.
class ExpressionDocument : public DocumentFixture {
protected:
    // The text's value for the note with a fresh match list.
    std::string Evaluate(std::string const& text, Node* note) {
        MatchList context;
        return Action::Evaluate(note, text, context, false);
    }
};

// The document with a container "box" holding the notes a, b and c.
class BoxDocument : public ExpressionDocument {
protected:
    void SetUp() override {
        ExpressionDocument::SetUp();
        box = Make("box");
        a = Make("a", box);
        b = Make("b", box);
        c = Make("c", box);
    }

    Node* box = nullptr;
    Node* a = nullptr;
    Node* b = nullptr;
    Node* c = nullptr;
};

}  // namespace plx::test
