/*
 * Checks how text is cut into lists at a separator and how those lists are then edited, searched
 * and joined. A table of texts goes through both ArgList and ActionList, built with the same
 * separator and empty-item flag, so one row shows whether the two agree. The remaining tests build
 * small lists and follow them through single calls, including positions outside the list.
 */
#include "foundation/ArgList.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/ActionList.h"
#include "foundation/ArgListParser.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::operator<<;
using Items = std::vector<std::string>;

struct SplitCase {
    const char* name;
    std::string text;
    char separator;
    bool allowEmpty;
    Items args;     // as an ArgList splits it
    Items actions;  // as an ActionList splits it
};

class SplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTest, SplitsAtTheSeparator) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(ArgList(c.text, c.separator, c.allowEmpty).GetList(), c.args);
    EXPECT_EQ(ActionList(c.text, c.separator, c.allowEmpty).GetList(), c.actions);
}

// The two expected lists part only in rows with braces: ActionList holds "if(x){a;b}" together and
// turns "\{" into "{", while ArgList cuts inside braces and keeps that backslash. Quotes and
// parentheses shield the separator in both. An apostrophe opens a quote at the start of an item
// but not inside "it's". An unclosed quote is closed with its text kept; an unclosed parenthesis
// loses its contents, so "f(a;b" becomes "f()".
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTest,
    ::testing::Values(
        SplitCase{"plain", "a;b;c", ';', false, {"a", "b", "c"}, {"a", "b", "c"}},
        SplitCase{"trimmed",
                  " a ;\xC2\xA0"
                  "b\xC2\xA0; c",
                  ';',
                  false,
                  {"a", "b", "c"},
                  {"a", "b", "c"}},
        SplitCase{"emptyDropped", "a;;b", ';', false, {"a", "b"}, {"a", "b"}},
        SplitCase{"emptyKept", "a;;b", ';', true, {"a", "", "b"}, {"a", "", "b"}},
        SplitCase{"emptyEnds", ";a;", ';', true, {"", "a", ""}, {"", "a", ""}},
        SplitCase{"emptyText", "", ';', true, {}, {}},
        SplitCase{"quotedSeparator", "\"a;b\";c", ';', false, {"\"a;b\"", "c"}, {"\"a;b\"", "c"}},
        SplitCase{"escapedSeparator", "a\\;b;c", ';', false, {"a;b", "c"}, {"a;b", "c"}},
        SplitCase{"backslashN", "a\\nb", ';', false, {"a\\nb"}, {"a\\nb"}},
        SplitCase{"parenGroup", "f(a;b);c", ';', false, {"f(a;b)", "c"}, {"f(a;b)", "c"}},
        SplitCase{
            "braceGroup", "if(x){a;b};c", ';', false, {"if(x){a", "b}", "c"}, {"if(x){a;b}", "c"}},
        SplitCase{"escapedBrace", "a\\{b", ';', false, {"a\\{b"}, {"a{b"}},
        SplitCase{"possessive", "it's;b", ';', false, {"it's", "b"}, {"it's", "b"}},
        SplitCase{"apostropheQuote", "'a;b';c", ';', false, {"'a;b'", "c"}, {"'a;b'", "c"}},
        SplitCase{"otherSeparator", "a|b c|d", '|', false, {"a", "b c", "d"}, {"a", "b c", "d"}},
        SplitCase{"unclosedQuote", "\"a;b", ';', false, {"\"a;b\""}, {"\"a;b\""}},
        SplitCase{"unclosedParen", "f(a;b", ';', false, {"f()"}, {"f()"}},
        SplitCase{"unclosedBrace", "{a;b", ';', false, {"{a", "b"}, {"{}"}},
        // Bytes that are not UTF-8 are kept as their Mac Roman reading.
        SplitCase{
            "macRoman", "caf\x8E;b", ';', false, {"caf\xC3\xA9", "b"}, {"caf\xC3\xA9", "b"}}));

// The constructor gives no items for empty text even with the flag set (row emptyText), while Add
// gives one, so the two are not interchangeable.
TEST(ArgListTest, AddingEmptyTextWithEmptiesAllowedAddsOneEmptyItem) {
    ArgList list(true);
    list.Add("", ';');
    EXPECT_EQ(list.GetList(), Items{""});
}

// Token supplies the missing closing quote itself, so the recorded error is what tells the caller
// that the text was incomplete.
TEST(ArgListTest, ParserRecordsUnterminatedQuote) {
    std::istringstream in("\"abc");
    ArgListParser p(in, ';');
    EXPECT_EQ(p.Token(), "\"abc\"");
    EXPECT_EQ(p.GetError(), "unterminated expression: expected \"");
}

TEST(ArgListTest, AtAnswersEmptyOutsideTheList) {
    ArgList list("a;b");
    EXPECT_EQ(list.at(0), "a");
    EXPECT_EQ(list.at(-1), "");
    EXPECT_EQ(list.at(list.size()), "");
}

// A separator is written only once some text has been joined: "" and "a" give "a", not ";a", while
// an empty item in the middle keeps its place.
TEST(ArgListTest, ToStringSkipsLeadingEmptyItems) {
    ArgList list(true);
    list.push_back("");
    list.push_back("a");
    EXPECT_EQ(list.ToString(";"), "a");
    ArgList middle(true);
    middle.push_back("a");
    middle.push_back("");
    middle.push_back("b");
    EXPECT_EQ(middle.ToString(";"), "a;;b");
    EXPECT_EQ(middle.ToString(", "), "a, , b");
}

// RemoveOne takes out the first match and Remove with a text takes out all of them: a,b,a,c
// becomes b,a,c, then a,b,a,c after Insert, then b,c. Remove with a number goes by position. A Set
// outside the list throws and leaves the items as they were.
TEST(ArgListTest, EditsItems) {
    ArgList list("a;b;a;c");
    EXPECT_EQ(list.IndexOf("c"), 3);
    EXPECT_EQ(list.IndexOf("x"), -1);
    list.RemoveOne("a");
    EXPECT_EQ(list.GetList(), (Items{"b", "a", "c"}));
    list.Insert(0, "a");
    list.Remove("a");
    EXPECT_EQ(list.GetList(), (Items{"b", "c"}));
    list.Set(1, "d");
    list.Remove(0);
    EXPECT_EQ(list.GetList(), Items{"d"});
    EXPECT_THROW(list.Set(5, "x"), std::out_of_range);
    EXPECT_THROW(list.Set(-1, "x"), std::out_of_range);
    EXPECT_EQ(list.GetList(), Items{"d"});
}

TEST(ArgListTest, ToggleSplitsAbsentText) {
    ArgList list("a");
    list.Toggle("b;c");
    EXPECT_EQ(list.GetList(), (Items{"a", "b", "c"}));
    list.Toggle("b");
    EXPECT_EQ(list.GetList(), (Items{"a", "c"}));
}

TEST(ArgListTest, ComparesCaseInsensitively) {
    ArgList list("Alpha;\xC3\x89t\xC3\xA9");
    EXPECT_TRUE(list.HasCaseInsensitive("ALPHA"));
    EXPECT_EQ(list.IndexOfCaseInsensitive("\xC3\xA9T\xC3\x89"), 1);
    EXPECT_FALSE(list.Has("alpha"));
}

// Leading blanks and anything after the number are ignored, and text without a number counts as 0.
// Unlike at, a position past the end throws.
TEST(ArgListTest, GetNumReadsLeadingNumber) {
    ArgList list("3.5;  12abc;abc;-2e1");
    EXPECT_DOUBLE_EQ(list.GetNum(0), 3.5);
    EXPECT_DOUBLE_EQ(list.GetNum(1), 12);
    EXPECT_DOUBLE_EQ(list.GetNum(2), 0);
    EXPECT_DOUBLE_EQ(list.GetNum(3), -20);
    EXPECT_THROW(list.GetNum(4), std::out_of_range);
}

// Had the copy lost the flag, "a;;b" would add two items instead of three.
TEST(ArgListTest, CopiesKeepTheEmptyFlag) {
    ArgList list(true);
    ArgList copy = list;
    copy.Add("a;;b");
    EXPECT_EQ(copy.size(), 3);
    std::string joined;
    copy.Apply([&](const std::string& item) { joined += "[" + item + "]"; });
    EXPECT_EQ(joined, "[a][][b]");
}

}  // namespace
}  // namespace plx
