/*
 * Checks the reading of bytes, quotes and delimiters from a stream, and the static helpers that
 * clean up whole strings. Parser works on the caller's stream, so several tests read one piece and
 * then ask Rest() what is left, to show exactly how far the reading went. A missing delimiter is
 * recorded as an error that OK() and GetError() report, except by GetQuote. The helpers each have
 * a fixture and a table of rows, and QuoteParser's rows at the end also check the remaining input
 * and the error.
 */
#include "foundation/Parser.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "foundation/QuoteParser.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::operator<<;

TEST(ParserTest, ReadCollapsesDoubledBackslashOnly) {
    // The stream holds two backslashes, x, a backslash, y and a backslash. Only the pair is read
    // as one byte; the backslash before y comes through by itself, with y next.
    std::istringstream in("\\\\x\\y\\");
    Parser p(in);
    char c = 0;
    ASSERT_TRUE(p.Read(&c));
    EXPECT_EQ(c, '\\');
    ASSERT_TRUE(p.Read(&c));
    EXPECT_EQ(c, 'x');
    ASSERT_TRUE(p.Read(&c));
    EXPECT_EQ(c, '\\');
    ASSERT_TRUE(p.Read(&c));
    EXPECT_EQ(c, 'y');
    // A backslash that ends the input is still read.
    ASSERT_TRUE(p.Read(&c));
    EXPECT_EQ(c, '\\');
    EXPECT_FALSE(p.Read(&c));
}

TEST(ParserTest, ConstructionStopsSkippingWhiteSpace) {
    std::istringstream in(" a");
    // Constructing the parser changes the stream itself: with the default flags, the extraction
    // below would skip the space and give a.
    Parser p(in);
    char c = 0;
    in >> c;
    EXPECT_EQ(c, ' ');
}

TEST(ParserTest, MunchConsumesThroughTheByteOrRecordsError) {
    std::istringstream in("ab)cd");
    Parser p(in);
    EXPECT_TRUE(p.Munch(')'));
    EXPECT_TRUE(p.OK());
    EXPECT_EQ(p.Rest(), "cd");

    std::istringstream none("abc");
    Parser q(none);
    // The search for a byte that is not there uses up all the input, so nothing can be read again
    // after the failure.
    EXPECT_FALSE(q.Munch(')'));
    EXPECT_FALSE(q.OK());
    EXPECT_EQ(q.GetError(), "unterminated expression: expected )");
    EXPECT_EQ(q.Rest(), "");
}

TEST(ParserTest, PeeksWithoutConsuming) {
    std::istringstream in(".5-");
    Parser p(in);
    // A point counts as the start of a number, but a minus sign does not, as the check before the
    // last read shows.
    EXPECT_TRUE(p.NextCharIsNumeric());
    EXPECT_TRUE(p.NextCharIs('.'));
    char c;
    p.ReadRaw(&c);
    EXPECT_TRUE(p.NextCharIsNumeric());
    p.ReadRaw(&c);
    EXPECT_FALSE(p.NextCharIsNumeric());
    EXPECT_FALSE(p.NextCharIsSpace());
    p.ReadRaw(&c);
    // At the end of the input each peek answers false, whatever byte it asks about.
    EXPECT_FALSE(p.NextCharIsNumeric());
    EXPECT_FALSE(p.NextCharIs('-'));
    EXPECT_FALSE(p.good());

    std::istringstream blank("\t");
    EXPECT_TRUE(Parser(blank).NextCharIsSpace());
}

TEST(ParserTest, GetQuoteReadsQuotedTextAndForgetsItsError) {
    std::istringstream in("a \"\"b\" rest");
    Parser p(in);
    // The doubled quote stands for one quote and does not end the text.
    EXPECT_EQ(p.GetQuote('"'), "a \"b");
    EXPECT_EQ(p.Rest(), " rest");
    std::istringstream open("never closed");
    Parser q(open);
    EXPECT_EQ(q.GetQuote('"'), "never closed");
    // Unclosed text is returned as if it were complete, and OK() cannot tell the difference;
    // QuoteParser reports the same input as an error.
    EXPECT_TRUE(q.OK());
}

struct TextCase {
    const char* name;
    std::string in;
    std::string out;
};

// GoogleTest runs each test of a fixture with all the rows given to that fixture, so every helper
// needs a fixture of its own, although they share the row type.
class StripTest : public ::testing::TestWithParam<TextCase> {};
TEST_P(StripTest, RemovesTheByte) { EXPECT_EQ(Parser::Strip(GetParam().in, ','), GetParam().out); }
INSTANTIATE_TEST_SUITE_P(Cases, StripTest,
                         ::testing::Values(TextCase{"thousands", "1,234,567", "1234567"},
                                           TextCase{"leading", ",5", "5"},
                                           TextCase{"empty", "", ""}));

// A line feed goes even without a carriage return before it, so the empty line before c
// disappears.
TEST(ParserTest, CRLFRemovesLineFeedsOnly) { EXPECT_EQ(Parser::CRLF("a\r\nb\r\n\nc"), "a\rb\rc"); }

class TrimTest : public ::testing::TestWithParam<TextCase> {};
TEST_P(TrimTest, TrimsUnicodeWhiteSpace) { EXPECT_EQ(Parser::Trim(GetParam().in), GetParam().out); }
// The blanks include the no-break space, the ideographic space, the line separator and NEL, all
// longer than one byte in UTF-8. The result is UTF-8 even if the input was not: the Mac Roman byte
// 8E comes back as the two bytes C3 A9. The last row is split because a C++ hex escape would take
// the a as another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrimTest,
    ::testing::Values(TextCase{"spaces", "  word  \n", "word"}, TextCase{"inner", " a b ", "a b"},
                      TextCase{"onlyBlanks", " \t\r\n ", ""}, TextCase{"empty", "", ""},
                      TextCase{"nbsp", "\xC2\xA0x\xC2\xA0", "x"},
                      TextCase{"ideographic", "\xE3\x80\x80x\xE2\x80\xA8", "x"},
                      TextCase{"nel", "\xC2\x85x", "x"},
                      TextCase{"nonBlankUnicode", "\xC3\xA9 ", "\xC3\xA9"},
                      // Bytes that are not UTF-8 are read as Mac Roman, never replaced.
                      TextCase{"macRoman", " caf\x8E ", "caf\xC3\xA9"},
                      // 0xCA is the Mac Roman no-break space.
                      TextCase{"macRomanBlank",
                               "\xCA"
                               "a\xCA",
                               "a"}));

class TrimQuotesTest : public ::testing::TestWithParam<TextCase> {};
TEST_P(TrimQuotesTest, DropsMatchingOuterQuotes) {
    EXPECT_EQ(Parser::TrimQuotes(GetParam().in), GetParam().out);
}
// Both ends must be the same quote, or the text stays whole. A lone quote is its own match and
// leaves nothing.
INSTANTIATE_TEST_SUITE_P(Cases, TrimQuotesTest,
                         ::testing::Values(TextCase{"double", "\"word\"", "word"},
                                           TextCase{"single", "'word'", "word"},
                                           TextCase{"mixed", "'word\"", "'word\""},
                                           TextCase{"oneEnd", "\"word", "\"word"},
                                           TextCase{"lone", "\"", ""}, TextCase{"empty", "", ""},
                                           TextCase{"pair", "''", ""}));

class TrimParensTest : public ::testing::TestWithParam<TextCase> {};
TEST_P(TrimParensTest, ReadsTheLeadingGroup) {
    EXPECT_EQ(Parser::TrimParens(GetParam().in), GetParam().out);
}
// Parentheses are counted, so the one after b closes only the inner group and the one after c ends
// the result. Those inside quotes do not count. The first byte is dropped whatever it is, as xab)
// shows, and a group that never closes gives empty text.
INSTANTIATE_TEST_SUITE_P(Cases, TrimParensTest,
                         ::testing::Values(TextCase{"nested", "(a(b)c)^ more", "a(b)c"},
                                           TextCase{"unclosed", "(abc", ""},
                                           TextCase{"noOpening", "xab)", "ab"},
                                           TextCase{"quoted", "(\")\")", "\")\""}));

class EscapeCharactersTest : public ::testing::TestWithParam<TextCase> {};
TEST_P(EscapeCharactersTest, ExpandsTabAndNewline) {
    EXPECT_EQ(Parser::EscapeCharacters(GetParam().in), GetParam().out);
}
// A doubled backslash is passed over as a pair and stays doubled, so its second half does not join
// the n to make a line feed.
INSTANTIATE_TEST_SUITE_P(Cases, EscapeCharactersTest,
                         ::testing::Values(TextCase{"tab", "a\\tb", "a\tb"},
                                           TextCase{"newline", "a\\nb", "a\nb"},
                                           TextCase{"other", "a\\qb", "a\\qb"},
                                           TextCase{"backslashes", "\\\\n", "\\\\n"},
                                           TextCase{"trailing", "a\\", "a\\"}));

// The input starts just after the opening quote, which the caller has already read.
struct QuoteCase {
    const char* name;
    char quote;
    std::string in;
    std::string token;
    std::string rest;
    bool ok;
};

class QuoteParserTest : public ::testing::TestWithParam<QuoteCase> {};
TEST_P(QuoteParserTest, ReadsToTheClosingQuote) {
    const QuoteCase& c = GetParam();
    std::istringstream in(c.in);
    QuoteParser p(in, c.quote);
    EXPECT_EQ(p.Token(), c.token);
    EXPECT_EQ(p.OK(), c.ok);
    if (!c.ok) {
        EXPECT_EQ(p.GetError(), std::string("unterminated expression: expected ") + c.quote);
    }
    EXPECT_EQ(p.Rest(), c.rest);
}
// The closing quote can stand in the text doubled or after a backslash. An unknown escape such as
// \q keeps its backslash, and so does one that ends the input. Without a closing quote the token
// still holds what was read, so only OK() tells it from a complete one.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuoteParserTest,
    ::testing::Values(QuoteCase{"simple", '"', "abc\" rest", "abc", " rest", true},
                      QuoteCase{"doubled", '"', "a\"\"b\"", "a\"b", "", true},
                      QuoteCase{"escapedQuotes", '"', "\\\"\\'\"", "\"'", "", true},
                      QuoteCase{"escapedOwnQuote", '\'', "it\\'s'", "it's", "", true},
                      QuoteCase{"controlEscapes", '"', "\\n\\r\\t\"", "\n\r\t", "", true},
                      QuoteCase{"otherEscape", '"', "\\q\"", "\\q", "", true},
                      QuoteCase{"unterminated", '"', "abc", "abc", "", false},
                      QuoteCase{"trailingBackslash", '"', "ab\\", "ab\\", "", false},
                      QuoteCase{"otherQuoteIsPlain", '\'', "say \"hi\"'", "say \"hi\"", "", true}));

}  // namespace
}  // namespace plx
