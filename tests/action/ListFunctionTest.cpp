/*
 * Evaluates list functions on literal lists and on the fruit notes of a container: sorting,
 * removing duplicates, intersecting, picking by index or key, counting, and finding the largest
 * and smallest item. Most checks are pairs of expression and expected text run by one
 * parameterized test. The remaining tests ask for result types, use the lookup table directly, and
 * build the functions without a list.
 */
#include <gtest/gtest.h>

#include <string>

#include "ExpressionTestSupport.h"
#include "action/AASetFun.h"
#include "action/PlxLookupTable.h"
#include "foundation/DateSettings.h"

namespace plx {
namespace {

struct ListCase {
    std::string expression;
    std::string value;
};

// GoogleTest finds this overload by its name and prints the expression for a failing case, instead
// of the raw bytes of the struct.
void PrintTo(ListCase const& c, std::ostream* out) { *out << c.expression; }

// Fruit notes with numbers, dates and names that differ in case; the expression is evaluated for
// the container, whose MyList holds a list.
class ListFunctionValue : public test::ExpressionDocument,
                          public ::testing::WithParamInterface<ListCase> {
protected:
    void SetUp() override {
        ExpressionDocument::SetUp();
        basket = Make("Basket");
        basket->Set("MyList", "pear;apple;fig");
        Fruit("pear", "3", "2024-03-01");
        Fruit("apple", "1", "2024-01-01");
        Fruit("fig", "2", "2023-12-31");
        Fruit("Kiwi", "2", "2024-02-01");
    }
    void Fruit(std::string const& name, std::string const& number, std::string const& date) {
        Node* fruit = Make(name, basket);
        fruit->Set("MyNumber", number);
        fruit->Set("MyDate", date);
    }
    // Fixes the time zone and locale, so that the date cases do not depend on the machine running
    // them.
    test::DateSettings settings{"UTC", "en_US"};
    Node* basket = nullptr;
};

TEST_P(ListFunctionValue, Is) {
    EXPECT_EQ(Evaluate(GetParam().expression, basket), GetParam().value);
}

// Plain sort puts capitals first, as in C;a;b, and isort ignores case. For nsort a text that is no
// number counts as zero, which places x between -1.5 and 2. With an argument, items are looked up
// as notes and ordered by that value: apple has 1, fig 2 and pear 3.
INSTANTIATE_TEST_SUITE_P(
    Sorts, ListFunctionValue,
    ::testing::Values(ListCase{"\"b;a;C\".sort", "C;a;b"}, ListCase{"\"b;a;C\".isort", "a;b;C"},
                      ListCase{"\"b;a;C\".sort()", "C;a;b"},
                      ListCase{"\"10;9;100\".nsort", "9;10;100"},
                      ListCase{"\"x;-1.5;2\".nsort", "-1.5;x;2"},
                      // Read as doubles: these two differ below the precision of a float.
                      ListCase{"\"0.100000002;0.100000001\".nsort", "0.100000001;0.100000002"},
                      ListCase{"$MyList.sort($MyNumber)", "apple;fig;pear"},
                      ListCase{"$MyList.sort($MyDate)", "fig;apple;pear"},
                      ListCase{"$MyList.sort($Name)", "apple;fig;pear"},
                      ListCase{"\"pear;Kiwi;apple\".isort($Name)", "apple;Kiwi;pear"},
                      ListCase{"\"pear;Kiwi;apple\".nsort($MyNumber)", "apple;Kiwi;pear"},
                      // Equal values keep the items' order.
                      ListCase{"\"Kiwi;fig;apple\".nsort($MyNumber)", "apple;Kiwi;fig"},
                      ListCase{"\"fig;Kiwi;apple\".nsort($MyNumber)", "apple;fig;Kiwi"},
                      // Items that name no note come last, by their own text.
                      ListCase{"\"zed;pear;alpha;apple\".sort($MyNumber)", "apple;pear;alpha;zed"},
                      ListCase{"\"zed;alpha\".sort($MyNumber)", "alpha;zed"}));

// An intersection keeps the order of the list it is called on, so c;a still gives a;c. Negative
// indexes count from the end: -1 is c, and -4 falls before the start and gives empty text. For
// keyed items, alternatives separated by a bar share one value, a repeated key takes its last
// value, and an item with two colons does not answer to its key.
INSTANTIATE_TEST_SUITE_P(
    Items, ListFunctionValue,
    ::testing::Values(ListCase{"\"a;b;a;c;b\".unique", "a;b;c"}, ListCase{"\"A;a\".unique", "A;a"},
                      ListCase{"\"a;b;c\".intersect(\"c;a\")", "a;c"},
                      ListCase{"\"a;b;c\".intersect(\"x\")", ""}, ListCase{"\"a;b;c\".at(0)", "a"},
                      ListCase{"\"a;b;c\".at(\"-1\")", "c"}, ListCase{"\"a;b;c\".at(3)", ""},
                      ListCase{"\"a;b;c\".at(\"-4\")", ""}, ListCase{"\"a;b;c\".at(\" 1 \")", "b"},
                      ListCase{"\"a;b;c\".at(\"\")", ""},
                      ListCase{"\"red:stop;amber|yellow:wait;default:go\".at(amber)", "wait"},
                      ListCase{"\"red:stop;amber|yellow:wait;default:go\".at(yellow)", "wait"},
                      ListCase{"\"red:stop;amber|yellow:wait;default:go\".at(blue)", "go"},
                      ListCase{"\"red:stop;amber:wait\".at(blue)", ""},
                      ListCase{"\"a:b:c;d:e\".at(a)", ""},
                      ListCase{"\"k:one;k:two\".at(k)", "two"}));

INSTANTIATE_TEST_SUITE_P(
    CountMaxMin, ListFunctionValue,
    ::testing::Values(ListCase{"count(\"a;;b\")", "2"}, ListCase{"\"a;b;c\".count", "3"},
                      ListCase{"count($MyList)", "3"}, ListCase{"max(\"10;9;100\")", "100"},
                      ListCase{"min(\"10;9;100\")", "9"}, ListCase{"max(\"10;9;x\")", "x"},
                      ListCase{"max(\"\")", "0"}, ListCase{"min(\"3;1.0;1\")", "1.0"},
                      ListCase{"max(\" 2; 10\")", "10"}, ListCase{"\"-3;-20\".max", "-3"},
                      ListCase{"\"-3;-20\".min", "-20"},
                      ListCase{"max(\"3/1/2024 10:00;12/31/2023 09:00;never\")", "3/1/2024 10:00"},
                      ListCase{"min(\"3/1/2024 10:00;12/31/2023 09:00\")", "12/31/2023 09:00"}));

// The type follows the items: 2 for numbers, 5 for dates and -1 for a mixture, with an empty list
// answering 2 like numbers.
TEST_F(ListFunctionValue, MaxAndMinAnswerTheKindOfTheirItems) {
    MatchList context;
    auto kind = [&](std::string const& text) {
        auto tree = AgentActionExpressionParser::Parse(text, false);
        return tree->ResultType(basket, context);
    };
    EXPECT_EQ(kind("max(\"1;2.5;-3\")"), 2);
    EXPECT_EQ(kind("min(\"never;3/1/2024 10:00\")"), 5);
    EXPECT_EQ(kind("\"a;1\".max"), -1);
    EXPECT_EQ(kind("max(\"\")"), 2);
    EXPECT_EQ(kind("count(\"a\")"), 2);
    EXPECT_EQ(kind("\"a;b\".sort"), 10);
    EXPECT_EQ(kind("\"a;b\".intersect(a)"), 8);
}

// Keys are case-sensitive, so Red misses and takes the default. An empty table has no default
// entry, and asking it for the word default gives empty text.
TEST(ListFunctionTest, LookupTableFallsBackToItsDefault) {
    PlxLookupTable table("red:stop;amber|yellow:wait;default:go");
    EXPECT_EQ(table.Lookup("red"), "stop");
    EXPECT_EQ(table.Lookup("yellow"), "wait");
    EXPECT_EQ(table.Lookup("Red"), "go");
    PlxLookupTable copy(table);
    EXPECT_EQ(copy.Lookup("amber"), "wait");
    EXPECT_EQ(PlxLookupTable("").Lookup("default"), "");
}

// A missing list differs from an empty one: max("") answers 0, but max built on a null list
// answers empty text.
TEST(ListFunctionTest, WithoutAListCountIsZeroAndMaxEmpty) {
    MatchList context;
    EXPECT_EQ(AACount(nullptr).Value(nullptr, context), "0");
    EXPECT_EQ(AAMax(nullptr).Value(nullptr, context), "");
    EXPECT_EQ(AAMin(nullptr).Value(nullptr, context), "");
}

}  // namespace
}  // namespace plx
