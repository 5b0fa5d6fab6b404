/*
 * Feeds short JSON texts through string streams and checks the kind, text and number of the token
 * that comes back. Failures are tokens too, with the message as their Value(), so the same string
 * comparison covers good and bad input. Two tables of rows cover single values through one
 * parameterised test, and the plain tests then go into arrays and objects by index and key. The
 * messages are compared whole, including the trailing space that some of them carry.
 */
#include "foundation/JsonParser.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace plx {
namespace {

// Stream and parser are locals that are gone when the caller looks at the token, so a token must
// hold its own data and never point back into either.
JsonToken Read(const std::string& text) {
    std::istringstream in(text);
    return JsonParser(in).Parse();
}

// The texts are std::string, not char pointers, so that a row can expect a NUL inside a value, as
// unicodeNul does with its explicit length of 3.
struct ValueCase {
    const char* name;
    std::string json;
    std::string kind;
    std::string value;  // Value() of the token (the message for errors)
};
// GoogleTest prints a failing row through this operator; without it the row would show as the raw
// bytes of the struct.
std::ostream& operator<<(std::ostream& os, const ValueCase& c) { return os << c.name; }

class JsonValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(JsonValueTest, ReadsOneValue) {
    JsonToken t = Read(GetParam().json);
    EXPECT_EQ(t.Kind(), GetParam().kind);
    EXPECT_EQ(t.Value(), GetParam().value);
}

// Bytes that cannot begin a value are skipped, so "x, 42" gives 42, while "nope" begins like null
// and is reported as a bad word. Input with nothing but skipped bytes ends like empty input. A
// number's Value() keeps its spelling: 1.5e3, not 1500.
INSTANTIATE_TEST_SUITE_P(
    Scalars, JsonValueTest,
    ::testing::Values(ValueCase{"skipsJunk", "x, 42", "number", "42"},
                      ValueCase{"nothing", "  ,:] ", "error", "Unexpected end of data"},
                      ValueCase{"empty", "", "error", "Unexpected end of data"},
                      ValueCase{"exponent", "1.5e3", "number", "1.5e3"},
                      ValueCase{"null", "null", "null", "null"},
                      ValueCase{"true", " true", "true", "true"},
                      ValueCase{"false", "false", "false", "false"},
                      ValueCase{"nope", "nope", "error", "nope: syntax error"},
                      ValueCase{"shortWord", "tr", "error", "tr: syntax error"},
                      ValueCase{"unterminated", "\"abc", "error", "error: unterminated string"}));

// The rows are escaped twice, for C++ and for JSON: the backslash row is a\\nb in JSON and gives a
// backslash and an n, not a line feed. For the pair d83d de00 the code point is 0x10000 + (0x3d <<
// 10) + 0x200 = 0x1f600, four bytes in UTF-8, and half a pair gives U+FFFD. Some expected strings
// are split because a C++ hex escape would take a following b or A as another digit.
INSTANTIATE_TEST_SUITE_P(
    Strings, JsonValueTest,
    ::testing::Values(ValueCase{"plain", "\"abc\"", "string", "abc"},
                      ValueCase{"eAcute", "\"\\u00e9\"", "string", "\xC3\xA9"},
                      ValueCase{"tabNewline", "\"a\\tb\\nc\\r\"", "string", "a\tb\nc\r"},
                      ValueCase{"slash", "\"a\\/b\"", "string", "a/b"},
                      ValueCase{"quote", "\"a\\\"b\"", "string", "a\"b"},
                      ValueCase{"backslash", "\"a\\\\nb\"", "string", "a\\nb"},
                      ValueCase{"unicodeBackslash", "\"\\u005Cn\"", "string", "\\n"},
                      // Sound readings of escapes that the reader once got wrong.
                      ValueCase{"backspaceFormFeed", "\"\\b\\f\"", "string", "\b\f"},
                      ValueCase{"surrogatePair", "\"\\ud83d\\ude00\"", "string",
                                "\xF0\x9F\x98\x80"},
                      ValueCase{"loneHigh", "\"a\\ud83db\"", "string",
                                "a\xEF\xBF\xBD"
                                "b"},
                      ValueCase{"loneLow", "\"\\ude00\"", "string", "\xEF\xBF\xBD"},
                      ValueCase{"highThenOther", "\"\\ud83d\\u0041\"", "string",
                                "\xEF\xBF\xBD"
                                "A"},
                      ValueCase{"highAtEnd", "\"\\ud83d\"", "string", "\xEF\xBF\xBD"},
                      // Fewer than four digits is a broken escape, not the code unit of the
                      // digits there are (which for none would be NUL).
                      ValueCase{"shortUnicode", "\"\\u41\"", "string", "\xEF\xBF\xBD"},
                      ValueCase{"badUnicode", "\"a\\uZZb\"", "string",
                                "a\xEF\xBF\xBD"
                                "ZZb"},
                      ValueCase{"unicodeAtEnd", "\"\\u", "error", "error: unterminated string"},
                      ValueCase{"unicodeNul", "\"a\\u0000b\"", "string", std::string("a\0b", 3)},
                      ValueCase{"utf8Passes", "\"\xE2\x82\xAC\"", "string", "\xE2\x82\xAC"}));

TEST(JsonParserTest, NumbersCarryTextAndValue) {
    JsonToken t = Read("1.5e3");
    EXPECT_TRUE(t.IsNumber());
    EXPECT_DOUBLE_EQ(t.AsNumber(), 1500);
    EXPECT_DOUBLE_EQ(Read("-0.25,").AsNumber(), -0.25);
    // Only the leading number counts, and a minus with no digits is 0. Below, a string of digits
    // converts as well, but the word true does not become 1.
    EXPECT_DOUBLE_EQ(Read("1-2").AsNumber(), 1);
    EXPECT_DOUBLE_EQ(Read("-").AsNumber(), 0);
    EXPECT_DOUBLE_EQ(Read("\"12\"").AsNumber(), 12);
    EXPECT_DOUBLE_EQ(Read("true").AsNumber(), 0);
}

// Parsing stops right after the closing bracket and leaves even the space, so a caller can go on
// reading its own data from the same stream.
TEST(JsonParserTest, LeavesWhatFollowsInTheStream) {
    std::istringstream in("[1] tail");
    JsonParser p(in);
    EXPECT_TRUE(p.Parse().IsArray());
    EXPECT_EQ(p.Rest(), " tail");
}

TEST(JsonParserTest, ReadsArrays) {
    // The comma before the closing bracket adds no fifth element.
    JsonToken a = Read("[1, \"two\", [3], {\"k\": null},]");
    ASSERT_TRUE(a.IsArray());
    ASSERT_EQ(a.Length(), 4);
    EXPECT_DOUBLE_EQ(a[0].AsNumber(), 1);
    EXPECT_EQ(a[1].Value(), "two");
    EXPECT_EQ(a[2].Length(), 1);
    EXPECT_EQ(a[3].Get("k").Kind(), "null");
    // A bad index, or an index into something that is no array, gives an error token, so a chain
    // of lookups can go on and be checked at its end.
    EXPECT_EQ(a[-1].Value(), "array bounds error");
    EXPECT_EQ(a[4].Value(), "array bounds error");
    EXPECT_EQ(Read("[]").Length(), 0);
    EXPECT_TRUE(Read("[]").empty());
    EXPECT_EQ(Read("{}")[0].Value(), "not an array");
}

TEST(JsonParserTest, ArrayErrors) {
    EXPECT_EQ(Read("[1 2]").Value(), "missing comma in array");
    // Input that ends early gives the same message as two values without a comma, even where the
    // comma is there.
    EXPECT_EQ(Read("[1,").Value(), "missing comma in array");
    EXPECT_EQ(Read("[").Value(), "missing comma in array");
    // An error inside an element is kept as that element.
    JsonToken a = Read("[nope, 1]");
    ASSERT_TRUE(a.IsArray());
    EXPECT_TRUE(a[0].IsError());
    EXPECT_DOUBLE_EQ(a[1].AsNumber(), 1);
}

TEST(JsonParserTest, ReadsObjects) {
    // Objects are read leniently: the comma after 1 may be missing, the bare 7 becomes the key
    // "7", and of the two values for "a" the later one, 2, wins.
    JsonToken o = Read("{\"a\": 1 \"b\": \"x\", \"a\": 2, 7: true}");
    ASSERT_TRUE(o.IsObject());
    EXPECT_DOUBLE_EQ(o.Get("a").AsNumber(), 2);
    EXPECT_EQ(o.Get("b").Value(), "x");
    EXPECT_EQ(o.Get("7").Kind(), "true");
    EXPECT_TRUE(o.Has("b"));
    EXPECT_FALSE(o.Has("c"));
    EXPECT_EQ(o.Get("c").Value(), "no such field");
    JsonToken fallback = o.Get("c", "dflt");
    EXPECT_TRUE(fallback.IsString());
    EXPECT_EQ(fallback.Value(), "dflt");
    EXPECT_EQ(Read("[1]").Get("a").Value(), "not an object");
    // The fallback stands in for a missing field only; asking something that is no object still
    // gives the error.
    EXPECT_EQ(Read("[1]").Get("a", "x").Value(), "not an object");
    EXPECT_FALSE(Read("[1]").Has("a"));
}

TEST(JsonParserTest, ObjectErrors) {
    EXPECT_EQ(Read("{\"a\" 1}").Value(), "expected \":\" ");
    EXPECT_EQ(Read("{\"a\"").Value(), "expected \":\" ");
    EXPECT_EQ(Read("{").Value(), "expected \":\" ");
    EXPECT_EQ(Read("{\"a\": 1").Value(), "unclosed object: expected \"}\" ");
}

TEST(JsonParserTest, AsSetJoinsArrayValues) {
    EXPECT_EQ(Read("[\"a\", \"b\"]").AsSet(), "a;b");
    EXPECT_EQ(Read("{\"a\": \"b\"}").AsSet(), "");
}

// Exactly kMaxDepth levels are accepted. Beyond the limit the outermost token itself is the error,
// unlike a bad word in an element, which leaves the array around it intact.
TEST(JsonParserTest, RefusesNestingTooDeep) {
    std::string deep(JsonParser::kMaxDepth + 50, '[');
    JsonToken t = Read(deep + std::string(JsonParser::kMaxDepth + 50, ']'));
    EXPECT_TRUE(t.IsError());
    std::string fine(JsonParser::kMaxDepth, '[');
    EXPECT_TRUE(Read(fine + std::string(JsonParser::kMaxDepth, ']')).IsArray());
}

TEST(JsonTokenTest, DefaultIsAnEmptyError) {
    JsonToken t;
    EXPECT_TRUE(t.IsError());
    EXPECT_EQ(t.Value(), "");
    JsonToken copy = Read("{\"a\": [1, 2]}");
    // The copy is taken before its source is overwritten, so the nested array must survive without
    // the token it was copied from.
    JsonToken deep = copy;
    copy = JsonToken();
    EXPECT_EQ(deep.Get("a").Length(), 2);
}

}  // namespace
}  // namespace plx
