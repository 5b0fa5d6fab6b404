/*
 * Checks how a column string such as "_(300);A(80;L)" becomes a row of columns and is written back
 * in a normal form. Index 0 is the name column, described by the "_" entry wherever that stands,
 * and the other columns count from 1 in the order of their entries. Edits such as adding, swapping
 * or deleting must reach the stored string as well as the columns, because the columns are built
 * again from it. Most tests therefore edit a layout and compare the string it writes.
 */
#include "drawing/layout/ColumnLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "drawing/layout/ColumnSpec.h"
#include "drawing/layout/LayoutInfo.h"
#include "support/CaseName.h"
#include "support/DocumentFixture.h"

namespace plx {
namespace {

using test::operator<<;

// An entry reads as attribute(width;format). Width 100 and format "2" are the defaults, and
// hasWidth tells a given width from the default one.
struct SpecCase {
    std::string name;
    std::string spec;
    std::string attribute;
    int width;
    std::string format;
    bool hasWidth;
};

class ColumnSpecTest : public ::testing::TestWithParam<SpecCase> {};

TEST_P(ColumnSpecTest, ReadsTheEntry) {
    ColumnSpec const spec(GetParam().spec);
    EXPECT_EQ(spec.Attribute(), GetParam().attribute);
    EXPECT_EQ(spec.Width(), GetParam().width);
    EXPECT_EQ(spec.Format(), GetParam().format);
    EXPECT_EQ(spec.HasWidth(), GetParam().hasWidth);
}

// The width is the number at the start of its part: "12ab" gives 12, and "abc" gives 0 yet counts
// as a given width. The format begins after the first semicolon, so later ones belong to it, and
// an empty one reads as "2". Empty parentheses leave the attribute empty too, and without a proper
// pair of parentheses the whole entry is the attribute.
INSTANTIATE_TEST_SUITE_P(
    Entries, ColumnSpecTest,
    ::testing::Values(SpecCase{"Bare", "Checked", "Checked", 100, "2", false},
                      SpecCase{"Width", "Price(120)", "Price", 120, "2", true},
                      SpecCase{"WidthAndFormat", "Due(80;L)", "Due", 80, "L", true},
                      SpecCase{"EmptyParentheses", "Price()", "", 100, "2", false},
                      SpecCase{"LettersAsWidth", "Price(abc)", "Price", 0, "2", true},
                      SpecCase{"DigitsThenLetters", "Price(12ab)", "Price", 12, "2", true},
                      SpecCase{"BlanksAndSign", "Price( +75 )", "Price", 75, "2", true},
                      SpecCase{"SemicolonInFormat", "Due(90;\"a;b\")", "Due", 90, "\"a;b\"", true},
                      SpecCase{"NoClosingParenthesis", "Price(120", "Price(120", 100, "2", false},
                      SpecCase{"ClosingBeforeOpening", "a)b(", "a)b(", 100, "2", false},
                      // Widths are kept within 0 to 10,000, so no sum of them overflows.
                      SpecCase{"NegativeWidth", "Price(-5)", "Price", 0, "2", true},
                      SpecCase{"HugeWidth", "Price(99999999999)", "Price", 10000, "2", true},
                      SpecCase{"NameColumn", "_(300;)", "_", 300, "2", true}),
    test::CaseName());

// The text a column string reads as: each column's attribute, width and format, then the count.
std::string Read(ColumnLayout const& layout) {
    std::string text;
    // Columns() leaves out the name column at index 0, so the last valid index equals the count
    // and the loop must include it.
    for (int i = 0; i <= layout.Columns(); ++i) {
        text += (i ? "|" : "") + layout.GetAttribute(i) + ":" + std::to_string(layout.GetWidth(i)) +
                ":" + layout.GetFormat(i);
    }
    return text + " #" + std::to_string(layout.Columns());
}

struct StringCase {
    std::string name;
    std::string columnString;
    std::string read;     // as Read() gives it, with a 600-point frame
    std::string written;  // ColumnString()
};

class ColumnStringTest : public ::testing::TestWithParam<StringCase> {};

// The frame has to be set before reading, since without other columns the name column takes the
// frame's width, 600 here.
TEST_P(ColumnStringTest, ReadsAndWritesBack) {
    ColumnLayout layout(GetParam().columnString);
    layout.SetFrame(SRect(0, 0, 600, 20));
    EXPECT_EQ(Read(layout), GetParam().read);
    EXPECT_EQ(layout.ColumnString(), GetParam().written);
    // What is written reads back as the same columns.
    ColumnLayout again(layout.ColumnString());
    again.SetFrame(SRect(0, 0, 600, 20));
    // Written strings are compared, not what Read gives, because the name column's format is not
    // written. For "A;B(120)" that format is empty at first, but "2" once "_(200)" has been read.
    EXPECT_EQ(again.ColumnString(), GetParam().written);
}

// With other columns but no "_" entry the name column is 200 wide. A semicolon inside parentheses
// does not end an entry. The entry name() makes a column without an attribute, which is present
// after reading but left out of the written string.
INSTANTIATE_TEST_SUITE_P(
    Strings, ColumnStringTest,
    ::testing::Values(
        // Single-column mode: the name column is the frame's width.
        StringCase{"Empty", "", ":600: #0", "_(600);"},
        StringCase{"NoNameEntry", "A;B(120)", ":200:|A:100:2|B:120:2 #2",
                   "_(200);A(100;2);B(120;2);"},
        StringCase{"NameEntryFirst", "_(300;);A(80;L)", ":300:2|A:80:L #1", "_(300);A(80;L);"},
        StringCase{"NameEntryBetween", "A;_(250);B", ":250:2|A:100:2|B:100:2 #2",
                   "_(250);A(100;2);B(100;2);"},
        StringCase{"UnnamedColumnVanishes", "_(300);name();B", ":300:2|:100:2|B:100:2 #2",
                   "_(300);B(100;2);"},
        StringCase{"SemicolonInParentheses", "A(90;\"x;y\");B", ":200:|A:90:\"x;y\"|B:100:2 #2",
                   "_(200);A(90;\"x;y\");B(100;2);"},
        StringCase{"EmptyEntriesDropped", ";;A;;", ":200:|A:100:2 #1", "_(200);A(100;2);"},
        StringCase{"SecondNameEntryOverrides", "_(300);_(400);A", ":400:2|A:100:2 #1",
                   "_(400);A(100;2);"}),
    test::CaseName());

// The name column cannot go below 200 nor the others below 50, though a column string may set a
// width as low as 0.
TEST(ColumnLayoutTest, SetWidthKeepsTheFloorsAndTheCeiling) {
    ColumnLayout layout("_(300);A;B");
    layout.SetWidth(0, 150);
    layout.SetWidth(2, 10);
    layout.SetWidth(1, 99999999);
    layout.SetWidth(3, 400);  // beyond the columns: ignored
    layout.SetWidth(-1, 400);
    EXPECT_EQ(layout.GetWidth(0), 200);
    EXPECT_EQ(layout.GetWidth(2), 50);
    EXPECT_EQ(layout.GetWidth(1), ColumnSpec::kMaxWidth);
    // This 100 is the neutral answer for an index beyond the columns, not a stored width.
    EXPECT_EQ(layout.GetWidth(3), 100);
    // The left edge is the sum of the widths before the column: 200 + 10000 = 10200. The total
    // adds the 50 of column 2.
    EXPECT_EQ(layout.GetLeft(2), 200 + ColumnSpec::kMaxWidth);
    EXPECT_EQ(layout.TotalWidth(), 200 + ColumnSpec::kMaxWidth + 50);
}

TEST(ColumnLayoutTest, GettersAnswerNeutralValuesOutOfRange) {
    ColumnLayout layout("_(300;X);A(80;L)");
    EXPECT_EQ(layout.GetAttribute(0), "");
    EXPECT_EQ(layout.GetAttribute(2), "");
    EXPECT_EQ(layout.GetFormat(0), "X");
    EXPECT_EQ(layout.GetFormat(5), "");
    EXPECT_EQ(layout.GetWidth(7), 100);
    EXPECT_EQ(layout.GetLeft(0), 0);
    EXPECT_EQ(layout.GetLeft(9), 300);  // only the columns before the last count
    // Neither call on column 0 shows in the strings below: the name column is written as "_" with
    // its width alone.
    layout.SetAttribute(0, "Z");
    layout.SetFormat(0, "Z");
    layout.SetAttribute(1, "B");
    layout.SetFormat(1, "3");
    EXPECT_EQ(layout.ColumnString(), "_(300);B(80;3);");
    EXPECT_EQ(layout.PickerString(), "B;");
    // The picker shows a column without an attribute as "Name", where ColumnString would leave it
    // out.
    EXPECT_EQ(ColumnLayout("A;name()").PickerString(), "A;Name;");
}

struct SwapCase {
    std::string name;
    std::string columnString;
    long a;
    long b;
    std::string written;
};

class ColumnSwapTest : public ::testing::TestWithParam<SwapCase> {};

// Swaps take column indices wherever the "_" entry stands, or when there is none.
TEST_P(ColumnSwapTest, ExchangesColumns) {
    ColumnLayout layout(GetParam().columnString);
    layout.Swap(GetParam().a, GetParam().b);
    EXPECT_EQ(layout.ColumnString(), GetParam().written);
}

// In "A;_(300);B" column 2 is B, although B is the third entry. A swap that involves the name
// column, or an index below 0 or beyond the last column, changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Swaps, ColumnSwapTest,
    ::testing::Values(SwapCase{"WithoutNameEntry", "A;B", 1, 2, "_(200);B(100;2);A(100;2);"},
                      SwapCase{"NameEntryBetween", "A;_(300);B", 2, 1, "_(300);B(100;2);A(100;2);"},
                      SwapCase{"NameEntryFirst", "_(300);A;B;C", 1, 3,
                               "_(300);C(100;2);B(100;2);A(100;2);"},
                      SwapCase{"NameColumnStays", "_(300);A;B", 0, 1, "_(300);A(100;2);B(100;2);"},
                      SwapCase{"Same", "A;B", 2, 2, "_(200);A(100;2);B(100;2);"},
                      SwapCase{"BeyondTheColumns", "A;B", 1, 3, "_(200);A(100;2);B(100;2);"},
                      SwapCase{"Negative", "A;B", -1, 1, "_(200);A(100;2);B(100;2);"}),
    test::CaseName());

struct AddCase {
    std::string name;
    std::string columnString;
    int position;
    std::string read;
};

class ColumnAddTest : public ::testing::TestWithParam<AddCase> {};

// The new column lands at position + 1, is 100 wide and has an empty format. The frame is set
// first because its width decides whether the name column must shrink.
TEST_P(ColumnAddTest, InsertsAfterThePosition) {
    ColumnLayout layout(GetParam().columnString);
    layout.SetFrame(SRect(0, 0, 600, 20));
    layout.AddColumn("N", GetParam().position);
    EXPECT_EQ(Read(layout), GetParam().read);
}

// RoomEnough has 200 + 100 = 300, well below 580, so the name column keeps its width. Positions
// outside the range are clamped: -3 acts as 0 and 9 as the last. IntoSingleColumn starts with a
// name column of 600 and falls to the usual 200 once another column exists.
INSTANTIATE_TEST_SUITE_P(
    Adds, ColumnAddTest,
    ::testing::Values(
        // 450 + 150 = 600 is not less than 580: the name column gives way to 600 - 150 - 100.
        AddCase{"NameColumnGivesWay", "_(450);A(150)", 1, ":350:2|A:150:2|N:100: #2"},
        // 600 - 350 - 100 is below 200: the name column stops at 200.
        AddCase{"NameColumnStopsAt200", "_(300);A(350)", 1, ":200:2|A:350:2|N:100: #2"},
        AddCase{"RoomEnough", "_(200);A", 1, ":200:2|A:100:2|N:100: #2"},
        AddCase{"First", "_(200);A", 0, ":200:2|N:100:|A:100:2 #2"},
        AddCase{"NegativeIsFirst", "A;_(200)", -3, ":200:2|N:100:|A:100:2 #2"},
        AddCase{"LargeIsLast", "A", 9, ":200:|A:100:2|N:100: #2"},
        AddCase{"IntoSingleColumn", "", 0, ":200:|N:100: #1"}),
    test::CaseName());

// Setting the frame after the addition builds the columns again from the stored string, as N's
// format turning from empty to "2" shows. The new entry must therefore stand between A and B in
// that string, even with the "_" entry between them.
TEST(ColumnLayoutTest, AddedColumnOrderSurvivesARebuild) {
    ColumnLayout layout("A;_(200);B");
    layout.AddColumn("N", 1);
    layout.SetFrame(SRect(0, 0, 800, 20));
    EXPECT_EQ(layout.ColumnString(), "_(200);A(100;2);N(100;2);B(100;2);");
}

// Here the frame is set before the addition, so no rebuild follows and the empty format can still
// be seen.
TEST(ColumnLayoutTest, EmptyFormatIsWrittenEmptyAndReadBackAsTwo) {
    ColumnLayout layout("_(300)");
    layout.SetFrame(SRect(0, 0, 800, 20));
    layout.AddColumn("Checked", layout.Columns());
    EXPECT_EQ(layout.GetFormat(1), "");
    EXPECT_EQ(layout.ColumnString(), "_(300);Checked(100;);");
    EXPECT_EQ(ColumnLayout(layout.ColumnString()).GetFormat(1), "2");
}

struct DeleteCase {
    std::string name;
    std::string columnString;
    int column;
    std::string written;
};

class ColumnDeleteTest : public ::testing::TestWithParam<DeleteCase> {};

// Initialize reads the stored string again. A column removed from the columns but not from the
// string would come back at the second check.
TEST_P(ColumnDeleteTest, RemovesTheColumnAndItsEntry) {
    ColumnLayout layout(GetParam().columnString);
    layout.DeleteColumn(GetParam().column);
    EXPECT_EQ(layout.ColumnString(), GetParam().written);
    layout.Initialize();
    EXPECT_EQ(layout.ColumnString(), GetParam().written);
}

// Column 2 of "A;_(300);B" is B, so the deletion has to skip the "_" entry when it looks for the
// matching one. Index 0 and an index past the last column leave the layout as it was.
INSTANTIATE_TEST_SUITE_P(
    Deletes, ColumnDeleteTest,
    ::testing::Values(DeleteCase{"WithoutNameEntry", "A;B;C", 2, "_(200);A(100;2);C(100;2);"},
                      DeleteCase{"NameEntryBetween", "A;_(300);B", 2, "_(300);A(100;2);"},
                      DeleteCase{"NameColumnStays", "_(300);A", 0, "_(300);A(100;2);"},
                      DeleteCase{"BeyondTheColumns", "_(300);A", 2, "_(300);A(100;2);"}),
    test::CaseName());

class ColumnLeftEdgeTest : public test::DocumentFixture {};

// With a column present, a row starting at 54.5 gives the whole number 44, a little left of the
// row. The empty string means single-column mode, where the edge is 0 whatever the row's indent.
TEST_F(ColumnLeftEdgeTest, IsTheRowsIndentBesideColumnsOnly) {
    LayoutInfo info(Make("n"));
    info.SetFrame(SRect(54.5, 0, 300, 20));
    EXPECT_EQ(ColumnLayout("A").LeftEdge(&info), 44);
    EXPECT_EQ(ColumnLayout("").LeftEdge(&info), 0);
}

}  // namespace
}  // namespace plx
