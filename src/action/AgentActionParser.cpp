/*
 * Splits a statement into tokens and picks the builder for it. Parse sets a parser of its own over
 * the text and reads the first token, which decides the form: each loop, if, var, or else whatever
 * operator follows it. The pieces then go to Action as text or as parsed values. Token and the
 * sub-parsers it starts work on one stream, so tokens must be taken in the order they stand.
 * Statements inside statements are parsed on the same thread, so the nesting is counted per thread
 * and not in the parser. The completion lists are separate from the parsing.
 */
#include "action/AgentActionParser.h"

#include <sstream>

#include "action/AAToken.h"
#include "action/AAValue.h"
#include "action/Action.h"
#include "foundation/BraceParser.h"
#include "foundation/ParenParser.h"
#include "foundation/QuoteParser.h"

namespace plx {
namespace {

// Takes an int so that the result of peek can be tested as it comes; the end of the stream matches
// none of these.
bool IsActionBlank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Compared with the int from peek before the cast to char; after the cast, the byte 0xFF could
// pass for the end.
constexpr int kEnd = std::char_traits<char>::eof();

// How deeply statements are being parsed inside one another on this thread.
thread_local int statementDepth = 0;

// Counts its own statement before TooDeep is asked: the outermost sees 1, the hundredth sees 100
// and still runs, the next sees 101 and is refused. A copy would count down without having counted
// up, so copying is off.
class StatementDepth {
public:
    StatementDepth() { ++statementDepth; }
    ~StatementDepth() { --statementDepth; }
    StatementDepth(StatementDepth const&) = delete;
    StatementDepth& operator=(StatementDepth const&) = delete;
    bool TooDeep() const { return statementDepth > AgentActionParser::kMaxNesting; }
};

// Finds the part anywhere in a name, minding case, and puts the lead before each hit. Hits keep
// the order of the list.
std::vector<std::string> Containing(std::vector<std::string> const& names, std::string const& part,
                                    std::string const& lead = {}) {
    std::vector<std::string> found;
    if (part.empty()) return found;  // no name contains the empty text
    for (std::string const& name : names)
        if (name.find(part) != std::string::npos) found.push_back(lead + name);
    return found;
}

}  // namespace

AgentActionParser::AgentActionParser(std::istream& stream) : Parser(stream) {}

bool AgentActionParser::IsOperator() const {
    return NextCharIs('=') || NextCharIs('|') || NextCharIs('&');
}

bool AgentActionParser::IsQuotedString() const { return NextCharIs('"'); }

void AgentActionParser::SkipBlanks() {
    while (IsActionBlank(stream_.peek())) stream_.get();
}

std::string AgentActionParser::Token() {
    SkipBlanks();
    // The first character after the blanks picks the reader, which carries on with the same
    // stream.
    if (IsOperator()) {
        AgentActionOperatorParser op(stream_);
        return op.Token();
    }
    if (IsQuotedString()) {
        stream_.get();
        QuoteParser quoted(stream_, '"');
        return quoted.Token();
    }
    if (NextCharIs('{')) {
        // The brace stays on the stream for BraceParser, unlike the quote above, which is taken
        // off before QuoteParser starts.
        BraceParser group(stream_);
        return Trim(group.Token());
    }
    if (NextCharIs('(')) {
        ParenParser group(stream_);
        // The parentheses are put back, so an if condition reaches Action as "(a)", while a brace
        // group comes without its braces.
        return "(" + group.Token() + ")";
    }
    std::string token;
    for (;;) {
        int const next = stream_.peek();
        if (next == kEnd || !stream_.good()) break;
        char const c = static_cast<char>(next);
        // Left unread, so that the next call to Token starts at this character.
        if (c == '=' || c == '{') break;
        if (c == '&' || c == '|') {
            // Looks one character ahead. In "a|b|=c" the first "|" is followed by "b" and stays in
            // the token; the second begins "|=" and ends it, which gives "a|b". At the end of the
            // text peek sets the end flag, and unget clears it again, so a last "&" or "|" is
            // still read.
            stream_.get();
            bool const assignment = stream_.peek() == '=';
            stream_.unget();
            if (assignment) break;
            stream_.get();
            token += c;
            continue;
        }
        // A group is taken whole, so that a "=" or "{" inside it does not end the token:
        // "$A(find($B=1))=2" gives "$A(find($B=1))".
        if (c == '(') {
            ParenParser group(stream_);
            token += "(" + group.Token() + ")";
            continue;
        }
        char read = 0;
        if (!Read(&read)) break;
        if (read == '\\') {
            // A lone backslash keeps the character after it as it is; a doubled one reads as one
            // backslash and does the same.
            char escaped = 0;
            if (ReadRaw(&escaped)) token += escaped;
            continue;
        }
        token += read;
        // Tests the whole token so far, so a keyword counts only at its start. "else{" is not
        // returned here but stops at the brace on the next turn, with the same result.
        if (token == "if" || token == "var" || token == "else") {
            // A keyword only when it stands alone: ifCount and variance are names.
            int const after = stream_.peek();
            if (after == kEnd || after == '(' || IsActionBlank(after)) return token;
        }
    }
    return Trim(token);
}

std::string AgentActionOperatorParser::Token() {
    while (IsActionBlank(stream_.peek())) stream_.get();
    char c = 0;
    if (!ReadRaw(&c)) return {};
    if (c == '=') return "=";
    if ((c == '&' || c == '|') && stream_.peek() == '=') {
        stream_.get();
        return std::string(1, c) + "=";
    }
    return {};
}

std::unique_ptr<AAToken> AgentActionParser::Parse(std::string const& text) {
    // Must stand until the return: statements parsed by the calls below are counted on top of this
    // one.
    StatementDepth depth;
    if (depth.TooDeep()) return nullptr;
    std::istringstream stream(text);
    AgentActionParser parser(stream);
    std::string const first = parser.Token();

    if (size_t const dot = first.find(".each("); dot != std::string::npos) {
        // ".each(" is 6 characters long. In "$Links.each(x)" the dot is at 6, open is 12 and the
        // size 14, which leaves one character, "x". The size test keeps the subtraction from
        // wrapping round when nothing follows the "(".
        size_t const open = dot + 6;
        std::string const list = first.substr(0, dot);
        std::string variable =
            first.size() > open ? first.substr(open, first.size() - open - 1) : std::string();
        // Token gives the body without its braces, ready for Action::Create.
        std::string const body = parser.Token();
        return Action::CreateEach(Action::ParseExpression(list, false), Trim(variable),
                                  Action::Create(body));
    }
    if (first == "if") {
        std::string const condition = parser.Token();
        std::string const thenPart = parser.Token();
        // Decides how the statement ends: nothing here leaves elsePart empty, "else" brings one
        // more token, and other text makes the whole statement null.
        std::string const third = parser.Token();
        std::string elsePart;
        if (third == "else")
            elsePart = parser.Token();
        else if (!third.empty())
            return nullptr;
        return Action::CreateIf(condition, thenPart, elsePart);
    }
    if (first == "var") return Action::CreateVar(parser.Token());

    std::string const op = parser.Token();
    if (op.empty()) {
        // With nothing after it, the first token has to be a call, and a "(" is taken as the sign
        // of one. A bare name gives null.
        if (first.find('(') == std::string::npos) return nullptr;
        std::unique_ptr<AAValue> call = Action::ParseExpression(first, false);
        if (!call) return nullptr;
        return Action::CreateExpressionEvaluator(std::move(call));
    }
    std::string value = Trim(parser.Rest());
    // The first character is enough to tell "=", "&=" and "|=" apart.
    switch (op[0]) {
        case '&':
            return Action::CreateAndAssign(first, value);
        case '|':
            return Action::CreateOrAssign(first, value);
        // For "a == b" the operator token is the first "=" and the value is "= b", cut here to
        // "b".
        case '=':
            // "==" at statement level assigns, as "=" does.
            if (!value.empty() && value[0] == '=') value = Trim(value.substr(1));
            return Action::CreateAssign(first, value);
        // With "abc".size the first token is abc and op is .size, so the expression is joined
        // again from the pieces.
        default: {
            // A statement that began with a quoted text: the quotes go back around it.
            std::unique_ptr<AAValue> node =
                Action::ParseExpression("\"" + first + "\"" + op + value, false);
            if (!node) return nullptr;
            return Action::CreateExpressionEvaluator(std::move(node));
        }
    }
}

// Built once, on the first call, and handed out by reference. Its order is also the order of the
// hits in OperatorsStartingWith.
std::vector<std::string> const& AgentActionParser::Operators() {
    static std::vector<std::string> const names = {
        "log",
        "sqrt",
        "abs",
        "cos",
        "sin",
        "tan",
        "atan",
        "degrees",
        "pow",
        "exp",
        "radians",
        "round",
        "floor",
        "ceil",
        "rand",
        "mod",
        "rgb",
        "brightness",
        "saturation",
        "hue",
        "date",
        "list",
        "day",
        "minute",
        "second",
        "hour",
        "month",
        "year",
        "days",
        "minutes",
        "hours",
        "months",
        "years",
        "seconds",
        "time",
        "collect",
        "find",
        "collect_if",
        "links",
        "count",
        "max",
        "min",
        "sum",
        "sum_if",
        "avg",
        "avg_if",
        "every",
        "any",
        "format",
        "do",
        "runCommand",
        "exportedString",
        "urlEncode",
        "attributeEncode",
        "jsonEncode",
        "escapeHTML",
        "locale",
        "utf8",
        "idEncode",
        "lastWord",
        "firstWord",
        "uppercase",
        "lowercase",
        "capitalize",
        "speak",
        "play",
        "substr",
        "eval",
        "values",
        "action",
        "if",
        "descendedFrom",
        "inside",
        "contains",
        "first",
        "last",
        "linkedTo",
        "linkedFrom",
        "linkTo",
        "linkToOriginal",
        "unlinkTo",
        "linkFrom",
        "linkFromOriginal",
        "unlinkFrom",
        "indented",
        "similarTo",
        "word",
        "between",
        "distance",
        "notify",
        "twitter",
        "interval",
        "guard",
        "visited",
        "unvisited",
        "inheritsFrom",
    };
    return names;
}

std::vector<std::string> const& AgentActionParser::DotOperators() {
    static std::vector<std::string> const names = {
        "contains",   "icontains",  "format",     "toNumber",   "size",    "empty",
        "substr",     "tr",         "replace",    "split",      "at",      "intersect",
        "sort",       "isort",      "nsort",      "unique",     "reverse", "paragraphs",
        "words",      "lowercase",  "uppercase",  "capitalize", "speak",   "play",
        "json",       "year",       "month",      "day",        "hour",    "minute",
        "second",     "weekday",    "red",        "blue",       "green",   "hue",
        "saturation", "brightness", "precision",  "isbn10",     "isbn13",  "min",
        "max",        "count",      "beginsWith", "endsWith",   "find",    "countOccurrencesOf",
    };
    return names;
}

std::vector<std::string> AgentActionParser::OperatorsStartingWith(std::string const& text) {
    return Containing(Operators(), text);
}

std::vector<std::string> AgentActionParser::DotOperatorsStartingWith(std::string const& text) {
    // For "$Name.so" the part is "so" and the lead "$Name.", which gives "$Name.sort",
    // "$Name.isort", "$Name.nsort" and "$Name.json". After a second dot nothing matches, as no
    // name in the list holds a dot.
    size_t const dot = text.find('.');
    if (dot == std::string::npos || text.find('(') != std::string::npos) return {};
    return Containing(DotOperators(), text.substr(dot + 1), text.substr(0, dot + 1));
}

}  // namespace plx
