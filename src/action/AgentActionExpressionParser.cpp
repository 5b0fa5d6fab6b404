/*
 * Builds an expression tree by operator precedence while reading its text once from a stream.
 * Parse calls ParseOne for each comma-separated part; ParseOne takes pieces of text from Token,
 * has ExpressionToken make nodes of them and gives operator nodes to Compose, which places them in
 * current_. ExpressionToken is handed the parser itself, so building a node may advance the same
 * stream and change the same error and depth. A group or argument is read by a second parser on
 * its own stream, which shares only the operator count.
 */
#include "action/AgentActionExpressionParser.h"

#include <sstream>

#include "action/AAValue.h"
#include "action/Action.h"
#include "action/ExpressionToken.h"
#include "action/NodeCode.h"
#include "foundation/BraceParser.h"
#include "foundation/ParenParser.h"
#include "foundation/QuoteParser.h"

namespace plx {
namespace {

// Takes an int so that the end-of-file value from peek() fits; it matches no blank, which ends the
// loop in SkipBlanks.
bool IsExpressionBlank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsExpressionDigit(char c) { return c >= '0' && c <= '9'; }

bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Counts one level of nesting for as long as it lives.
class NestingScope {
public:
    explicit NestingScope(int& depth) : depth_(depth) { ++depth_; }
    ~NestingScope() { --depth_; }
    NestingScope(NestingScope const&) = delete;
    NestingScope& operator=(NestingScope const&) = delete;

private:
    int& depth_;
};

}  // namespace

AgentActionExpressionParser::AgentActionExpressionParser(std::istream& stream, bool caseSensitive,
                                                         int depth)
    : Parser(stream), caseSensitive_(caseSensitive), depth_(depth) {}

std::unique_ptr<AAValue> AgentActionExpressionParser::Parse(std::string const& text,
                                                            bool caseSensitive) {
    std::istringstream stream(text);
    AgentActionExpressionParser parser(stream, caseSensitive);
    return parser.Parse();
}

std::unique_ptr<AAValue> AgentActionExpressionParser::Invalid(std::string const& message) {
    return Action::CreateLiteral(node::kInvalid, ExpressionToken(message));
}

void AgentActionExpressionParser::SkipBlanks() {
    while (IsExpressionBlank(stream_.peek())) stream_.get();
}

// The first character picks the kind of token. A parenthesised or quoted token keeps its
// delimiters, so later steps can tell it from plain words; a brace group comes back without them.
std::string AgentActionExpressionParser::Token() {
    SkipBlanks();
    int const first = stream_.peek();
    if (first == std::char_traits<char>::eof()) return {};
    char const c = static_cast<char>(first);
    if (c == '^' || c == '`') {
        stream_.get();
        return std::string(1, c);
    }
    if (c == '(') {
        ParenParser group(stream_);
        std::string const inner = group.Token();
        if (!group.OK()) Error(group.GetError());
        return "(" + inner + ")";
    }
    if (c == '{') {
        BraceParser group(stream_);
        std::string inner = group.Token();
        if (!group.OK()) Error(group.GetError());
        return inner;
    }
    if (c == '"' || c == '\'') {
        stream_.get();
        QuoteParser quoted(stream_, c);
        std::string const text = quoted.Token();
        if (!quoted.OK()) Error(quoted.GetError());
        return c + text + c;
    }
    if (ExpressionToken::IsOperator(c)) {
        stream_.get();
        std::string token(1, c);
        // Only these four join with a following '=', giving "!=", "<=", "==" and ">=".
        if ((c == '!' || c == '<' || c == '=' || c == '>') && stream_.peek() == '=') {
            stream_.get();
            token += '=';
        }
        return token;
    }
    // A run of ordinary characters, blanks inside it included.
    std::string token;
    bool digitsOnly = true;
    for (;;) {
        int const next = stream_.peek();
        if (next == std::char_traits<char>::eof()) break;
        char const d = static_cast<char>(next);
        if (ExpressionToken::IsOperator(d) || d == '(' || d == '{') break;
        // A semicolon ends the run but stays part of the token.
        if (d == ';') {
            stream_.get();
            token += d;
            break;
        }
        // The backslash is dropped and the next character is taken as it is, so an escaped
        // operator, bracket or dot does not end the token.
        if (d == '\\') {
            char backslash = 0;
            Read(&backslash);
            char escaped = 0;
            if (Read(&escaped)) token += escaped;
            continue;
        }
        if (d == '.') {
            // "3.14" stays whole because a digit follows the dot; "3.name" stops after "3", and
            // ".name" keeps its leading dot because the token is still empty.
            stream_.get();
            // A dot after a word, or between a number and a name, starts the next token.
            if (!digitsOnly || (!token.empty() && IsLetter(stream_.peek()))) {
                stream_.unget();
                break;
            }
            token += d;
            continue;
        }
        stream_.get();
        token += d;
        if (!IsExpressionDigit(d)) digitsOnly = false;
    }
    return Trim(token);
}

std::unique_ptr<AAValue> AgentActionExpressionParser::Parse() {
    std::unique_ptr<AAValue> first = ParseOne();
    AAValue* tail = first.get();
    // After a comma, the rest of the text is parsed afresh (case-insensitively) and hangs after
    // the tree so far; a loop rather than nested parsers, so that long lists need no stack.
    while (chainFollows_) {
        // Cleared before parsing, since the next part may end in a comma and set it again. The
        // error goes too, so that a fault in one argument does not spoil the next.
        chainFollows_ = false;
        error_.clear();
        caseSensitive_ = false;
        std::unique_ptr<AAValue> item = ParseOne();
        if (!item) continue;
        AAValue* const root = item.get();
        if (tail)
            tail->SetNext(std::move(item));
        else
            first = std::move(item);
        // The raw pointer stays valid after the move because the chain now owns the node. For
        // "a,b,c", b hangs on a, then c on b.
        tail = root;
    }
    return first;
}

// An empty first token gives the default-value literal, so empty text still yields a node.
std::unique_ptr<AAValue> AgentActionExpressionParser::ParseOne() {
    current_.reset();
    ExpressionToken token(Token());
    if (token.empty()) return Action::CreateLiteral(node::kDefaultValue, token);
    if (token.CanBeParsed()) current_ = token.Parse(this);
    // A leading operator that cannot start a term joins the term after it ("+5").
    if (!current_ && token.IsOperator()) token = token + Token();
    if (!current_) current_ = Create(token);
    while (!stream_.fail()) {
        ExpressionToken next(Token());
        if (next.empty()) break;
        if (next.IsBinaryOperator()) {
            // A comma chains an argument rather than adding a level to the tree.
            if (next.AsString() != "," && ++*allOperators_ > kMaxOperators) {
                // The 1001st operator replaces the whole tree so far, and the failed stream state
                // stops further reading.
                current_ = Invalid(kTooDeep);
                stream_.setstate(std::ios_base::eofbit | std::ios_base::failbit);
                break;
            }
            // The tree is only lent here; ownership changes hands in Compose. A null answer ends
            // the expression with the tree as it stands.
            std::unique_ptr<AAValue> node = next.Parse2(this, current_.get());
            if (!node) break;
            Compose(std::move(node));
        } else if (!next.StartsWith('.')) {
            break;  // a token that can neither continue nor end the expression
        }
    }
    // The explicit move is needed for a member, and it leaves current_ null, so
    // AtStartOfExpression is true again.
    return std::move(current_);
}

std::unique_ptr<AAValue> AgentActionExpressionParser::Create(std::string const& text) {
    return Create(ExpressionToken(text));
}

std::unique_ptr<AAValue> AgentActionExpressionParser::Create(ExpressionToken const& token) {
    if (depth_ >= kMaxNesting) return Invalid(kTooDeep);
    // Building the term may come back into Create on this parser; the scope counts each such level
    // and gives it back on every return path.
    NestingScope scope(depth_);
    if (!OK()) return Invalid("syntax error: " + GetError());
    if (token.empty()) return Invalid("syntax error");
    if (token.CanBeParsed()) return token.Parse(this);
    if (token.IsNumber()) return Action::CreateLiteral(node::kNumber, token);
    if (token.IsBoolean()) return Action::CreateLiteral(node::kBoolean, token);
    return Action::CreateLiteral(node::kString, token);
}

// If '*' ranks above '+', "1 + 2 * 3" descends to '+', whose right operand 2 becomes the left of
// '*', and '*' takes its place. A further "+ 4" meets a root of equal priority and takes the whole
// tree as its left operand. A node that answers itself from Right() is a closed term and is never
// entered.
void AgentActionExpressionParser::Compose(std::unique_ptr<AAValue> next) {
    if (!next) return;
    if (!current_) {
        current_ = std::move(next);
        return;
    }
    int const priority = next->Priority();
    AAValue* spine = current_.get();
    if (spine->Priority() >= priority || spine->Right() == spine) {
        next->SetLeft(std::move(current_));
        current_ = std::move(next);
        return;
    }
    for (;;) {
        AAValue* const right = spine->Right();
        if (!right || right == spine || right->Right() == right || right->Priority() >= priority)
            break;
        spine = right;
    }
    // The old right operand must be taken out before SetRight puts the new node in its place.
    next->SetLeft(spine->TakeRight());
    spine->SetRight(std::move(next));
}

// Token answers the group with its parentheses, so a second ParenParser strips them: "(a, b)"
// gives "a, b". An empty answer means either no group or an empty one.
std::string AgentActionExpressionParser::GetArguments() {
    if (!good()) return {};
    SkipBlanks();
    if (!NextCharIs('(')) return {};
    std::istringstream group(Token());
    ParenParser paren(group);
    std::string inner = paren.Token();
    if (!paren.OK()) Error("unterminated argument list");
    return inner;
}

std::unique_ptr<AAValue> AgentActionExpressionParser::ParseNested(std::string const& text,
                                                                  bool caseSensitive) {
    if (depth_ + 1 >= kMaxNesting) return Invalid(kTooDeep);
    std::istringstream stream(text);
    AgentActionExpressionParser nested(stream, caseSensitive, depth_ + 1);
    // Points at the outermost parser's counter, so splitting an expression into groups does not
    // raise the operator limit.
    nested.allOperators_ = allOperators_;
    return nested.Parse();
}

AgentActionExpressionParser::Mark AgentActionExpressionParser::Here() {
    std::ios_base::iostate const state = stream_.rdstate();
    // tellg() reports failure on a stream in a failed state, so the flags are cleared for the call
    // and then put back.
    stream_.clear();
    Mark mark{stream_.tellg(), state, error_};
    stream_.clear(state);
    return mark;
}

// The flags are cleared first because seekg() does not move a failed stream. Operators counted
// since the mark stay counted.
void AgentActionExpressionParser::Return(Mark const& mark) {
    stream_.clear();
    stream_.seekg(mark.position);
    stream_.clear(mark.state);
    error_ = mark.error;
}

}  // namespace plx
