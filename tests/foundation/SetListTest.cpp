#include "foundation/SetList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/JsonParser.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::operator<<;
using Items = std::vector<std::string>;

TEST(SetListTest, KeepsFirstInsertionOrderWithoutDuplicates) {
    SetList set("b;a;b");
    EXPECT_EQ(set.GetList(), (Items{"b", "a"}));
    EXPECT_EQ(set.ToString(";"), "b;a");
    EXPECT_EQ(set.ToJson(), "[\"b\",\"a\"]");
    EXPECT_EQ(SetList().ToJson(), "[]");
    EXPECT_EQ(SetList(";;").size(), 0);
}

TEST(SetListTest, QuotesItemsHoldingTheSeparator) {
    SetList set;
    set.do_insert("a;b");
    set.do_insert("c");
    EXPECT_EQ(set.ToString(";"), "\"a;b\";c");
    EXPECT_EQ(set.ToString(""), "\"a;b\"\"c\"");
    // An item that is quoted already reads back whole and is written as it is.
    SetList quoted("\"x;y\";(p;q);z");
    EXPECT_EQ(quoted.GetList(), (Items{"\"x;y\"", "(p;q)", "z"}));
    EXPECT_EQ(quoted.ToString(";"), "\"x;y\";(p;q);z");
    EXPECT_EQ(SetList(quoted.ToString(";")).GetList(), quoted.GetList());
}

struct SetJson {
    const char* name;
    std::string item;
    std::string json;
};

class SetListJsonTest : public ::testing::TestWithParam<SetJson> {};

TEST_P(SetListJsonTest, EscapesItemsAndReadsBack) {
    SetList set;
    set.do_insert(GetParam().item);
    EXPECT_EQ(set.ToJson(), GetParam().json);
    std::istringstream in(set.ToJson());
    JsonToken array = JsonParser(in).Parse();
    ASSERT_TRUE(array.IsArray());
    EXPECT_EQ(array[0].Value(), GetParam().item);
}

INSTANTIATE_TEST_SUITE_P(Cases, SetListJsonTest,
                         ::testing::Values(SetJson{"quote", "say \"hi\"", "[\"say \\\"hi\\\"\"]"},
                                           SetJson{"backslash", "a\\b", "[\"a\\\\b\"]"},
                                           SetJson{"apostrophe", "it's", "[\"it's\"]"},
                                           SetJson{"control", "a\tb\x01", "[\"a\\tb\\u0001\"]"},
                                           SetJson{"slash", "a/b", "[\"a\\/b\"]"}));

// Items holding quotes, separators or both: the written text reads back as the same items, and
// writing those again gives the same text, so a stored set no longer changes at each reading.
struct SetWriting {
    const char* name;
    Items items;
    std::string text;
    Items back;  // the items read from text
};

class SetListWritingTest : public ::testing::TestWithParam<SetWriting> {};

TEST_P(SetListWritingTest, ReadsBackAndStaysTheSame) {
    SetList set;
    for (const std::string& item : GetParam().items) set.do_insert(item);
    EXPECT_EQ(set.ToString(";"), GetParam().text);
    SetList read(GetParam().text);
    EXPECT_EQ(read.GetList(), GetParam().back);
    EXPECT_EQ(read.ToString(";"), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetListWritingTest,
    ::testing::Values(
        SetWriting{"plain", {"a", "b"}, "a;b", {"a", "b"}},
        SetWriting{"declaredNames", {"Due_2", "_x", "9"}, "Due_2;_x;9", {"Due_2", "_x", "9"}},
        SetWriting{"quotedSeparator", {"\"x;y\"", "z"}, "\"x;y\";z", {"\"x;y\"", "z"}},
        SetWriting{"quotedWord", {"say \"hi\""}, "say \"hi\"", {"say \"hi\""}},
        // Written between quotes, which then stay part of the item: it changes once, not at
        // every reading.
        SetWriting{"bareSeparator", {"a;b", "c"}, "\"a;b\";c", {"\"a;b\"", "c"}},
        SetWriting{"loneQuote", {"a\"b", "c"}, "a\\\"b;c", {"a\"b", "c"}},
        SetWriting{"quoteAndSeparator", {"a\"b;c"}, "a\\\"b\\;c", {"a\"b;c"}},
        SetWriting{"doubledQuotesAndSeparators",
                   {"\"\"'>'\t;x;y1;x\"\"", "x"},
                   "\"\"\"'>'\t;x;y1;x\"\"\";x",
                   {"\"\"'>'\t;x;y1;x\"\"", "x"}},
        SetWriting{"openParenthesis", {"f(a", "b)"}, "f\\(a;b)", {"f(a", "b)"}},
        SetWriting{"backslashPair", {"a\\n\"b;c"}, "a\\n\\\"b\\;c", {"a\\n\"b;c"}},
        // The quoted part ends in an apostrophe, doubled in the text.
        SetWriting{"apostropheQuoteEndingInApostrophe",
                   {"'\rword]]>'']]>a]]>", "x"},
                   "'\rword]]>''']]>a]]>;x",
                   {"'\rword]]>'']]>a]]>", "x"}},
        SetWriting{"leadingApostrophe", {"'it's;x'"}, "\"'it's;x'\"", {"\"'it's;x'\""}}),
    test::CaseName());

// Texts as stored files hold them: the first reading settles the text (an item written between
// quotes keeps them), later ones keep it.
class SetListStoredTextTest : public ::testing::TestWithParam<std::string> {};

TEST_P(SetListStoredTextTest, SecondReadingKeepsTheText) {
    std::string const written = SetList(GetParam()).ToString(";");
    SetList second(written);
    EXPECT_EQ(second.ToString(";"), written);
    EXPECT_EQ(SetList(second.ToString(";")).GetList(), second.GetList());
}

INSTANTIATE_TEST_SUITE_P(Texts, SetListStoredTextTest,
                         ::testing::Values("\"\"\"'>'\\t;x;y1;x\"\"\";x", "\"it\\\"s\";a",
                                           "a\\;b;\"c\"\"d;e\"", "'it''s;x';y", "(a;b;\"c\";d", "'\rword]]>'']]>a]]>;x;y0;x",
                                           "\"a;\"b\"\";\"", "\"\\\\\";\"\\\\\"\"x;y\""));

TEST(SetListTest, RemoveAndToggleTakeSplitText) {
    SetList set("a;b;c");
    set.Remove("a;c");
    EXPECT_EQ(set.GetList(), Items{"b"});
    set.Toggle("b;d;e");
    EXPECT_EQ(set.GetList(), (Items{"d", "e"}));
    EXPECT_TRUE(set.Has("d"));
    EXPECT_FALSE(set.Has("b"));
    EXPECT_EQ(set.Find("b"), set.end());
    EXPECT_EQ(*set.Find("e"), "e");
    set.Clear();
    EXPECT_TRUE(set.empty());
    EXPECT_FALSE(set.Has("d"));
}

TEST(SetListTest, IntersectionKeepsThisOrder) {
    SetList a("c;b;a");
    SetList b("a;b;x");
    EXPECT_EQ(a.Intersection(b).GetList(), (Items{"b", "a"}));
}

TEST(SetListTest, SetReplacesContents) {
    SetList set("a;b");
    set.Set("c|a", '|');
    EXPECT_EQ(set.GetList(), (Items{"c", "a"}));
}

}  // namespace
}  // namespace plx
