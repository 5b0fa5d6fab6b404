// The small tokenisers share one table: each case names the tokeniser, its input, the token it
// must answer, what it must leave in the stream and the error it must record.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "foundation/BraceParser.h"
#include "foundation/DotParser.h"
#include "foundation/EntityParser.h"
#include "foundation/LineParser.h"
#include "foundation/NumberParser.h"
#include "foundation/ParenParser.h"
#include "foundation/TSVQuoteParser.h"

namespace plx {
namespace {

// ParenPreserving is not a tokeniser of its own: it runs ParenParser with one option switched on,
// so that both settings can share the table.
enum class Kind { Paren, ParenPreserving, Brace, Dot, TSVQuote, Line, Entity, Number };

// The switch has no default, which lets the compiler warn when a new Kind is missing here. The
// names become part of the test names, where GoogleTest accepts letters, digits and underscores,
// so the "?" fallback must not reach a suite.
const char* Name(Kind k) {
    switch (k) {
        case Kind::Paren:
            return "Paren";
        case Kind::ParenPreserving:
            return "ParenPreserving";
        case Kind::Brace:
            return "Brace";
        case Kind::Dot:
            return "Dot";
        case Kind::TSVQuote:
            return "TSVQuote";
        case Kind::Line:
            return "Line";
        case Kind::Entity:
            return "Entity";
        case Kind::Number:
            return "Number";
    }
    return "?";
}

// The error defaults to empty, so a row that leaves it out demands that none is recorded.
struct TokenCase {
    Kind kind;
    const char* name;
    std::string in;
    std::string token;
    std::string rest;
    std::string error = "";
};
std::ostream& operator<<(std::ostream& os, const TokenCase& c) {
    return os << Name(c.kind) << "_" << c.name;
}

// P appears just in the type of the setup function, so callers name the parser explicitly. The
// setup runs after construction and before the first read, since an option set later would come
// too late for this token.
template <typename P>
void Check(const TokenCase& c, std::function<void(P&)> setUp = nullptr) {
    std::istringstream in(c.in);
    P parser(in);
    if (setUp) setUp(parser);
    // Token() has to run first: the error and the rest describe the state it leaves behind.
    EXPECT_EQ(parser.Token(), c.token);
    EXPECT_EQ(parser.GetError(), c.error);
    EXPECT_EQ(parser.Rest(), c.rest);
}

class StreamTokenizerTest : public ::testing::TestWithParam<TokenCase> {};

// Each branch picks the parser type at compile time from a run-time kind, so a new Kind needs a
// branch here as well as a name above; without one its cases would pass without checking anything.
TEST_P(StreamTokenizerTest, ReadsOneToken) {
    const TokenCase& c = GetParam();
    switch (c.kind) {
        case Kind::Paren:
            return Check<ParenParser>(c);
        case Kind::ParenPreserving:
            // The lambda converts to std::function because ParenParser is spelled out; the
            // compiler could not deduce P from a lambda.
            return Check<ParenParser>(
                c, [](ParenParser& p) { p.PreserveClosingTokenDelimiter(true); });
        case Kind::Brace:
            return Check<BraceParser>(c);
        case Kind::Dot:
            return Check<DotParser>(c);
        case Kind::TSVQuote:
            return Check<TSVQuoteParser>(c);
        case Kind::Line:
            return Check<LineParser>(c);
        case Kind::Entity:
            return Check<EntityParser>(c);
        case Kind::Number:
            return Check<NumberParser>(c);
    }
}

// The outer pair is taken off and inner pairs stay. A caret right after the closing parenthesis is
// eaten unless the option keeps it. Quoted or escaped parentheses do not close the group, and the
// backslash stays in the token. The apostrophe in "it's" opens no quote, or it would hide the
// closing parenthesis. Unclosed input is used up and gives an empty token with an error.
INSTANTIATE_TEST_SUITE_P(
    Paren, StreamTokenizerTest,
    ::testing::Values(TokenCase{Kind::Paren, "nestedEatsCaret", "(a(b)c)^more", "a(b)c", "more"},
                      TokenCase{Kind::ParenPreserving, "keepsCaret", "(a(b)c)^more", "a(b)c",
                                "^more"},
                      TokenCase{Kind::Paren, "quotedParen", "(\"a)b\")x", "\"a)b\"", "x"},
                      TokenCase{Kind::Paren, "escapedParen", "(a\\)b)x", "a\\)b", "x"},
                      TokenCase{Kind::Paren, "apostropheQuote", "('a)b')", "'a)b'", ""},
                      TokenCase{Kind::Paren, "possessive", "(it's)x", "it's", "x"},
                      TokenCase{Kind::Paren, "unclosed", "(abc", "", "", "unclosed parenthesis"},
                      TokenCase{Kind::Paren, "empty", "()", "", ""}),
    [](const auto& info) { return std::string(Name(info.param.kind)) + "_" + info.param.name; });

// Unlike the parenthesis reader, this one trims blanks inside the braces and drops the backslash
// of an escaped brace. In the unclosed case the inner pair is balanced, but the outer one is still
// open when the input ends.
INSTANTIATE_TEST_SUITE_P(
    Brace, StreamTokenizerTest,
    ::testing::Values(TokenCase{Kind::Brace, "trimmed", "{  a;b  }x", "a;b", "x"},
                      TokenCase{Kind::Brace, "nested", "{a{b}c}", "a{b}c", ""},
                      TokenCase{Kind::Brace, "escapedBrace", "{a\\}b}", "a}b", ""},
                      TokenCase{Kind::Brace, "quotedBrace", "{\"}\"}", "\"}\"", ""},
                      TokenCase{Kind::Brace, "unclosed", "{a{b}", "", "", "unclosed brace"}),
    [](const auto& info) { return std::string(Name(info.param.kind)) + "_" + info.param.name; });

// A name has at most four parts, so the fifth stays in the stream with its period. A plus or an
// opening parenthesis ends the name and is left for the next reader, while a space is eaten.
// Quotes protect such characters and stay in the token; a backslash protects one and is dropped.
INSTANTIATE_TEST_SUITE_P(
    Dot, StreamTokenizerTest,
    ::testing::Values(TokenCase{Kind::Dot, "fourPartsAtMost", "a.b.c.d.e", "a.b.c.d", ".e"},
                      TokenCase{Kind::Dot, "beforePlus", "name+1", "name", "+1"},
                      TokenCase{Kind::Dot, "beforeParen", "f(x)", "f", "(x)"},
                      TokenCase{Kind::Dot, "eatsSpace", "name more", "name", "more"},
                      TokenCase{Kind::Dot, "quoted", "\"a.b+c\".d", "\"a.b+c\".d", ""},
                      TokenCase{Kind::Dot, "escaped", "a\\+b", "a+b", ""},
                      TokenCase{Kind::Dot, "literalApostrophe", "a\\'b's", "a'b's", ""},
                      TokenCase{Kind::Dot, "quotedApostrophe", "'x+y'.z", "'x+y'.z", ""}),
    [](const auto& info) { return std::string(Name(info.param.kind)) + "_" + info.param.name; });

// The inputs start after the opening quote. A doubled quote stands for one and a single quote ends
// the field, leaving the tab unread. A backslash has no special meaning, so the quote after it
// still ends the field. Without an end quote the text is returned along with the error.
INSTANTIATE_TEST_SUITE_P(
    TSVQuote, StreamTokenizerTest,
    ::testing::Values(TokenCase{Kind::TSVQuote, "doubled", "a\"\"b\"\tc", "a\"b", "\tc"},
                      TokenCase{Kind::TSVQuote, "backslashPlain", "a\\\"b", "a\\", "b"},
                      TokenCase{Kind::TSVQuote, "unterminated", "abc", "abc", "",
                                "unterminated expression: expected \""}),
    [](const auto& info) { return std::string(Name(info.param.kind)) + "_" + info.param.name; });

// Either a carriage return or a line feed ends a line by itself, so CRLF leaves its line feed
// behind. A quoted or escaped line end belongs to the line, and the quotes and the backslash are
// dropped. A backslash at the end of the input has nothing to escape and is kept; an unclosed
// quote records no error.
INSTANTIATE_TEST_SUITE_P(
    Line, StreamTokenizerTest,
    ::testing::Values(TokenCase{Kind::Line, "crlf", "one\r\ntwo", "one", "\ntwo"},
                      TokenCase{Kind::Line, "quotedLineEnd", "a\"b\nc\"d\ne", "ab\ncd", "e"},
                      TokenCase{Kind::Line, "escapedLineEnd", "a\\\nb\nc", "a\nb", "c"},
                      TokenCase{Kind::Line, "trailingBackslash", "ab\\", "ab\\", ""},
                      TokenCase{Kind::Line, "lastLine", "end", "end", ""},
                      TokenCase{Kind::Line, "unclosedQuote", "a'bc", "abc", ""}),
    [](const auto& info) { return std::string(Name(info.param.kind)) + "_" + info.param.name; });

// The token is the whole input with numeric references replaced: 233 is U+00E9, two bytes in
// UTF-8. Named references stay as written, for "&amp;" is not decoded here. Zero, surrogates and
// numbers beyond Unicode give U+FFFD, so the output stays valid UTF-8. The last number also
// exceeds 32 bits, which a plain accumulation could wrap into a valid character.
INSTANTIATE_TEST_SUITE_P(
    Entity, StreamTokenizerTest,
    ::testing::Values(TokenCase{Kind::Entity, "decimal", "x&#65;y", "xAy", ""},
                      TokenCase{Kind::Entity, "named", "a&amp;b", "a&amp;b", ""},
                      TokenCase{Kind::Entity, "bareAmpersand", "a & b", "a & b", ""},
                      TokenCase{Kind::Entity, "empty", "a&;b", "ab", ""},
                      TokenCase{Kind::Entity, "atEnd", "a&", "a", ""},
                      // Numeric references give their character in UTF-8.
                      TokenCase{Kind::Entity, "decimalAccent", "&#233;", "\xC3\xA9", ""},
                      TokenCase{Kind::Entity, "hex", "&#x20AC;", "\xE2\x82\xAC", ""},
                      TokenCase{Kind::Entity, "hexUpper", "&#X1F600;", "\xF0\x9F\x98\x80", ""},
                      TokenCase{Kind::Entity, "noDigits", "&#;", "&#;", ""},
                      TokenCase{Kind::Entity, "zero", "&#0;", "\xEF\xBF\xBD", ""},
                      TokenCase{Kind::Entity, "surrogate", "&#xD800;", "\xEF\xBF\xBD", ""},
                      TokenCase{Kind::Entity, "tooLarge", "&#99999999999;", "\xEF\xBF\xBD", ""}),
    [](const auto& info) { return std::string(Name(info.param.kind)) + "_" + info.param.name; });

// A second period is eaten and recorded as an error, but the number read so far is still returned.
// A minus sign is not part of a number: the token is empty, no error is set and the input stays
// unread, so the caller has to handle signs.
INSTANTIATE_TEST_SUITE_P(
    Number, StreamTokenizerTest,
    ::testing::Values(TokenCase{Kind::Number, "secondPeriod", "3.14.15", "3.14", "15",
                                "unexpected decimal"},
                      TokenCase{Kind::Number, "minus", "-5", "", "-5"},
                      TokenCase{Kind::Number, "stopsAtLetter", "12ab", "12", "ab"},
                      TokenCase{Kind::Number, "leadingPeriod", ".5", ".5", ""}),
    [](const auto& info) { return std::string(Name(info.param.kind)) + "_" + info.param.name; });

// Reads several tokens from one parser to show what the line feed left by the "crlf" case leads
// to: the next call finds it at once and returns an empty line. Callers reading CRLF text have to
// expect these extra lines.
TEST(LineParserTest, CrLfGivesAnEmptyLineBetween) {
    std::istringstream in("first\r\nsecond");
    LineParser p(in);
    EXPECT_EQ(p.Token(), "first");
    EXPECT_EQ(p.Token(), "");
    EXPECT_EQ(p.Token(), "second");
}

}  // namespace
}  // namespace plx
