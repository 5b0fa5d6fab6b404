#include "foundation/SetList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/JsonParser.h"

namespace plx {
namespace {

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

struct JsonCase {
    const char* name;
    std::string item;
    std::string json;
};
std::ostream& operator<<(std::ostream& os, const JsonCase& c) { return os << c.name; }

class SetListJsonTest : public ::testing::TestWithParam<JsonCase> {};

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
                         ::testing::Values(JsonCase{"quote", "say \"hi\"", "[\"say \\\"hi\\\"\"]"},
                                           JsonCase{"backslash", "a\\b", "[\"a\\\\b\"]"},
                                           JsonCase{"apostrophe", "it's", "[\"it's\"]"},
                                           JsonCase{"control", "a\tb\x01", "[\"a\\tb\\u0001\"]"},
                                           JsonCase{"slash", "a/b", "[\"a\\/b\"]"}));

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
