/*
 * Turns a function name or prefix operator, with the text that follows it in the parser's stream,
 * into a node. The catalogue row's style picks how the arguments are read: as bare words, as
 * nested expressions, or as a mix of the two chained together. Most styles first split the group
 * into arguments_, which later steps then consult for the number of items. Wrong usage of a
 * function that has a failure text gives an Invalid node carrying that text. The prefix operators
 * have no row and parse the next term themselves.
 */
#include "action/FunctionElements.h"

#include <sstream>

#include "action/AAValue.h"
#include "action/Action.h"
#include "action/ActionCatalogue.h"
#include "action/AgentActionExpressionParser.h"
#include "action/ExpressionToken.h"
#include "action/NodeCode.h"
#include "foundation/DotParser.h"
#include "foundation/ParenParser.h"

namespace plx {
namespace {

using catalogue::ArgumentStyle;

// Reads a group that follows directly; its inner text, or nothing.
bool ReadGroup(AgentActionExpressionParser& parser, std::string& inner) {
    // Without a group, inner keeps the value the caller gave it; ParseLinks relies on this for its
    // default.
    if (!parser.NextCharIs('(')) return false;
    ParenParser group(parser.GetStream());
    inner = group.Token();
    return true;
}

// Hangs each node after the one before it on the argument chain; nulls are passed over.
class Chain {
public:
    // The raw pointer is taken before the move, since node is empty afterwards. first_ owns the
    // head and each node is handed to its predecessor, so last_ only observes.
    void Append(std::unique_ptr<AAValue> node) {
        if (!node) return;
        AAValue* const added = node.get();
        if (last_)
            last_->SetNext(std::move(node));
        else
            first_ = std::move(node);
        last_ = added;
    }
    // Call this last: last_ still points into the chain that has been given away.
    std::unique_ptr<AAValue> Take() { return std::move(first_); }

private:
    std::unique_ptr<AAValue> first_;
    AAValue* last_ = nullptr;
};

}  // namespace

UnaryFunction::UnaryFunction(catalogue::FunctionRow const* row) : row_(row) {}

std::unique_ptr<ExpressionElement> UnaryFunction::Clone() const {
    return std::make_unique<UnaryFunction>(row_);
}

std::string_view UnaryFunction::Name() const { return row_ ? row_->element : "UnaryFunction"; }

std::unique_ptr<AAValue> UnaryFunction::ParseItem(AgentActionExpressionParser& parser,
                                                  std::string const& text) {
    return parser.ParseNested(text, false);
}

// The list is replaced on both paths, so items from an earlier parse with this element never
// linger. Whatever reads arguments_ must run after this.
void UnaryFunction::GetArguments(AgentActionExpressionParser& parser) {
    std::string inner;
    if (ReadGroup(parser, inner))
        arguments_ = ArgList(inner, ',', false);
    else
        arguments_ = ArgList(false);
}

// Items after the first are split off but not parsed: (a, b) yields the node of a alone.
std::unique_ptr<AAValue> UnaryFunction::SingleArgument(AgentActionExpressionParser& parser) {
    GetArguments(parser);
    return ParseItem(parser, arguments_.empty() ? std::string("0") : arguments_.at(0));
}

std::unique_ptr<AAValue> UnaryFunction::PathArgument(AgentActionExpressionParser& parser) {
    return StringArgument(parser);
}

std::unique_ptr<AAValue> UnaryFunction::StringArgument(AgentActionExpressionParser& parser) {
    GetArguments(parser);
    if (arguments_.empty()) return ParseItem(parser, "");
    return StringConstant(arguments_.at(0));
}

// ReadGroup's result can be ignored because inner starts empty: a missing group gives an empty
// bare word. arguments_ is not filled on this path.
std::unique_ptr<AAValue> UnaryFunction::LiteralArguments(AgentActionExpressionParser& parser) {
    std::string inner;
    ReadGroup(parser, inner);
    return StringConstant(inner);
}

std::unique_ptr<AAValue> UnaryFunction::Arguments(AgentActionExpressionParser& parser) {
    return ParseGroup(parser);
}

// Even when this returns null, arguments_ holds what was read, and the callers use its size to
// tell no item from a single one. For (child, $A, $B) the chain is the word child, then the nodes
// of $A and $B.
std::unique_ptr<AAValue> UnaryFunction::DesignatorAndArguments(
    AgentActionExpressionParser& parser) {
    GetArguments(parser);
    if (arguments_.size() < 2) return nullptr;
    Chain chain;
    chain.Append(StringConstant(arguments_.at(0)));
    for (int i = 1; i < arguments_.size(); ++i) chain.Append(ParseItem(parser, arguments_.at(i)));
    return chain.Take();
}

std::unique_ptr<AAValue> UnaryFunction::Parse(AgentActionExpressionParser& parser) {
    if (!row_) return nullptr;
    int const code = row_->code;
    switch (row_->style) {
        case ArgumentStyle::kSingle:
            return Create(code, SingleArgument(parser));
        case ArgumentStyle::kPath:
            return Create(code, PathArgument(parser));
        case ArgumentStyle::kLiteral:
            return Create(code, LiteralArguments(parser));
        case ArgumentStyle::kExpression:
            return Create(code, Arguments(parser));
        case ArgumentStyle::kDesignator:
            return ParseDesignated(parser);
        case ArgumentStyle::kEval:
            return ParseEval(parser);
        case ArgumentStyle::kExport:
            return ParseExport(parser);
        case ArgumentStyle::kShell:
            return ParseShell(parser);
        case ArgumentStyle::kIf:
            return ParseIf(parser);
        case ArgumentStyle::kFind:
            return ParseFind(parser);
        case ArgumentStyle::kValues:
            return ParseValues(parser);
        case ArgumentStyle::kLinks:
            return ParseLinks(parser);
    }
    return nullptr;
}

std::unique_ptr<AAValue> UnaryFunction::ParseDesignated(AgentActionExpressionParser& parser) {
    std::unique_ptr<AAValue> chain = DesignatorAndArguments(parser);
    // A null chain already refuses fewer than two items, whatever the row says; minimumItems
    // matters from three up, where a row asking for 3 refuses (a, b).
    if (!chain || arguments_.size() < row_->minimumItems)
        return Invalid(std::string(row_->failure));
    return Create(row_->code, std::move(chain));
}

std::unique_ptr<AAValue> UnaryFunction::ParseEval(AgentActionExpressionParser& parser) {
    std::unique_ptr<AAValue> chain = DesignatorAndArguments(parser);
    if (arguments_.empty()) return Invalid(std::string(row_->failure));
    // A single item is the expression itself, not a designator, so it is parsed here; the chain is
    // null in this case. From two items on, the first is a bare word and the chain is used.
    if (arguments_.size() == 1) return Create(row_->code, ParseItem(parser, arguments_.at(0)));
    return Create(row_->code, std::move(chain));
}

std::unique_ptr<AAValue> UnaryFunction::ParseExport(AgentActionExpressionParser& parser) {
    std::unique_ptr<AAValue> chain = DesignatorAndArguments(parser);
    if (arguments_.empty()) return Invalid(std::string(row_->failure));
    return Create(row_->code, std::move(chain));
}

std::unique_ptr<AAValue> UnaryFunction::ParseShell(AgentActionExpressionParser& parser) {
    GetArguments(parser);
    if (arguments_.empty()) return Invalid(std::string(row_->failure));
    std::unique_ptr<AAValue> command = ParseItem(parser, arguments_.at(0));
    std::unique_ptr<AAValue> input;
    if (arguments_.size() > 1) input = ParseItem(parser, arguments_.at(1));
    // The node has two sides, so a third item travels on the chain of the second: (a, b, c) gives
    // a on the left and b followed by c on the right.
    if (input && arguments_.size() > 2) input->SetNext(ParseItem(parser, arguments_.at(2)));
    return Create(row_->code, std::move(command), std::move(input));
}

std::unique_ptr<AAValue> UnaryFunction::ParseIf(AgentActionExpressionParser& parser) {
    // The parts are collected as text in the order they stand in the stream, and the condition and
    // then-part are parsed only once the search for "else" has settled where the stream goes on.
    std::string const condition = parser.Token();
    std::string const thenPart = parser.Token();
    // The token after the then-part is read in search of "else"; anything else is put back so
    // that the expression goes on after the if (if($A){1} + 2 adds 2).
    AgentActionExpressionParser::Mark const mark = parser.Here();
    std::unique_ptr<AAValue> elseValue;
    if (parser.Token() == "else")
        elseValue = ParseItem(parser, parser.Token());
    else
        parser.Return(mark);
    std::unique_ptr<AAValue> conditionValue = ParseItem(parser, condition);
    std::unique_ptr<AAValue> thenValue = ParseItem(parser, thenPart);
    // The element's own Create overloads take at most two nodes, so this goes to the factory
    // directly. Without an "else" the third node is null.
    return Action::Create(row_->code, std::move(conditionValue), std::move(thenValue),
                          std::move(elseValue));
}

std::unique_ptr<AAValue> UnaryFunction::ParseLinks(AgentActionExpressionParser& parser) {
    // Stays "this" when no group follows; a group replaces it. The dotted tail after it is
    // required, and both end up as bare words, designator first.
    std::string designator = "this";
    ReadGroup(parser, designator);
    if (!parser.NextCharIs('.')) return Invalid(std::string(row_->failure));
    DotParser tail(parser.GetStream());
    std::string const dotted = tail.Token();
    if (!tail.OK()) return Invalid(std::string(row_->failure));
    Chain chain;
    chain.Append(StringConstant(designator));
    chain.Append(StringConstant(dotted));
    return Create(row_->code, chain.Take());
}

// The condition is the whole text of the group, not split at commas here. It is placed between two
// fixed arguments, "all" and "$Path", so the node gets its chain in that order.
std::unique_ptr<AAValue> UnaryFunction::ParseFind(AgentActionExpressionParser& parser) {
    std::string condition;
    ReadGroup(parser, condition);
    Chain chain;
    chain.Append(ParseItem(parser, "all"));
    chain.Append(ParseItem(parser, condition));
    chain.Append(ParseItem(parser, "$Path"));
    return Create(row_->code, chain.Take());
}

std::unique_ptr<AAValue> UnaryFunction::ParseValues(AgentActionExpressionParser& parser) {
    GetArguments(parser);
    if (arguments_.empty()) return Invalid(std::string(row_->failure));
    // With one item the designator defaults to "all" and item 0 is the expression: ($A) gives all,
    // $A. With two, (children, $A) gives children, $A. Items past the second are ignored.
    bool const designated = arguments_.size() >= 2;
    Chain chain;
    chain.Append(StringConstant(designated ? arguments_.at(0) : std::string("all")));
    chain.Append(ParseItem(parser, arguments_.at(designated ? 1 : 0)));
    return Create(row_->code, chain.Take());
}

// --- Prefix operators ---

NegateFunction::NegateFunction(std::string text) : UnaryFunction(nullptr), text_(std::move(text)) {}

std::unique_ptr<ExpressionElement> NegateFunction::Clone() const {
    return std::make_unique<NegateFunction>(text_);
}

// When no term can be made from the next token, the operator stands for its own text as a string
// constant.
std::unique_ptr<AAValue> NegateFunction::Parse(AgentActionExpressionParser& parser) {
    std::unique_ptr<AAValue> term = parser.Create(parser.Token());
    if (!term) return StringConstant(text_);
    return Create(node::kNegate, std::move(term));
}

// The left side is not filled in here: left is only a borrowed pointer and goes unused, so the
// node starts with a null left operand and the next term on its right.
std::unique_ptr<AAValue> NegateFunction::Parse2(AgentActionExpressionParser& parser, AAValue*) {
    return Create(node::kMinus, nullptr, parser.Create(parser.Token()));
}

// Needed although it looks like the inherited one: copying a token clones its element, and
// NegateFunction's Clone would turn a not into a negation.
std::unique_ptr<ExpressionElement> NotFunction::Clone() const {
    return std::make_unique<NotFunction>(text_);
}

std::unique_ptr<AAValue> NotFunction::Parse(AgentActionExpressionParser& parser) {
    std::string term = parser.Token();
    if (parser.NextCharIs('.')) {
        std::string const dot = parser.Token();
        std::string group;
        if (parser.NextCharIs('(')) group = parser.Token();
        // The pieces are rejoined inside parentheses so that they parse as one term: "$Name",
        // ".contains" and "(x)" become "($Name.contains(x))". A second dot operator stays in the
        // stream.
        term = "(" + term + dot + group + ")";
    }
    std::unique_ptr<AAValue> node = parser.Create(term);
    if (!node) return StringConstant(text_);
    return Create(node::kNot, std::move(node));
}

}  // namespace plx
