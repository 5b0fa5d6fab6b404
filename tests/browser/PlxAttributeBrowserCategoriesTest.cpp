/*
 * Checks how the notes of a container are picked, grouped and summarised for the browser's table.
 * Each test makes notes, browses by an attribute and compares the rows as texts, where a group row
 * starts with "# " and the rows after it are its notes. Text, set, date and number attributes each
 * group in their own way, so each has its own section. The last tests use the group type and its
 * name comparator directly, without a document.
 */
#include "browser/PlxAttributeBrowserCategories.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/BrowserFixture.h"
#include "foundation/STime.h"
#include "model/NodeMaker.h"
#include "platform/core/Log.h"
#include "../foundation/DateSettings.h"

namespace plx {
namespace {

using Rows = std::vector<std::string>;

class GroupingTest : public test::BrowserFixture {};

// --- Picking ---

TEST_F(GroupingTest, AnEmptyContainerHasNoRows) {
    // Kind groups by text and Score by number ranges, so both ways of grouping meet an empty list.
    Browse("Kind");
    EXPECT_EQ(model->Rows(), 0);
    Browse("Score");
    EXPECT_EQ(model->Categories().CategoryCount(), 0);
}

TEST_F(GroupingTest, TheQueryPicksAndAdornmentsNeverShow) {
    Number("low", 1);
    Number("high", 5);
    Node* inner = Number("inner", 7);
    // A note inside another note is picked too, so the search goes below the container's direct
    // children.
    NodeFacade(Make("deep", inner)).SetDouble("Score", 9);
    NodeMaker(doc.get()).MakeAdornment("band", box, box->YoungestSon());
    Browse("Kind", false, "$Score>2");
    // Scores 5, 7 and 9 pass the query and 1 does not. None of the notes has a Kind, so they share
    // the group with the empty name.
    EXPECT_EQ(RowTexts(), (Rows{"# ", "deep", "high", "inner"}));
    Browse("Kind");
    EXPECT_EQ(RowTexts(), (Rows{"# ", "deep", "high", "inner", "low"}));
}

TEST_F(GroupingTest, AliasesShowOnlyUnderAnAgent) {
    Node* original = Note("original", "Kind", "x");
    NodeMaker maker(doc.get());
    maker.MakeAlias(original, box, box->YoungestSon());
    Browse("Kind");
    EXPECT_EQ(RowTexts(), (Rows{"# x", "original"}));

    Node* agent = maker.MakeAgent("agent", root, root->YoungestSon());
    maker.MakeAlias(original, agent, nullptr);
    state.SetParent(agent);
    // An empty container setting falls back to the shown note, which is now the agent.
    state.SetBrowserSetting(BrowserText::kContainer, "");
    Browse("Kind");
    EXPECT_EQ(RowTexts(), (Rows{"# x", "original"}));
    // The names are equal, so this check is what proves that the row holds the alias and not its
    // original.
    EXPECT_NE(model->NodeForRow(1), original);
}

// --- Values and sets ---

TEST_F(GroupingTest, RunsOfEqualValuesFollowTheDirection) {
    Note("b1", "Kind", "beta");
    Note("a1", "Kind", "alpha");
    Note("n");
    Note("a2", "Kind", "alpha");
    Browse("Kind");
    // The comparator puts empty values after the others.
    EXPECT_EQ(RowTexts(), (Rows{"# alpha", "a1", "a2", "# beta", "b1", "# ", "n"}));
    Browse("Kind", true);
    // Only the order of the groups is reversed: a1 still stands before a2 inside its group.
    EXPECT_EQ(RowTexts(), (Rows{"# ", "n", "# beta", "b1", "# alpha", "a1", "a2"}));
}

// A note appears once under each different item, so "a;a" gives one row. Groups are ordered by
// bytes, which puts the empty name first and "B" before "a". Plain text values differ here, as
// their empty group comes last when ascending.
TEST_F(GroupingTest, SetItemsEachMakeAGroup) {
    Note("both", "Topics", "a;b");
    Note("twice", "Topics", "a;a");
    Note("upper", "Topics", "B");
    Note("none");
    Browse("Topics");
    EXPECT_EQ(RowTexts(),
              (Rows{"# ", "none", "# B", "upper", "# a", "both", "twice", "# b", "both"}));
    Browse("Topics", true);
    EXPECT_EQ(RowTexts(),
              (Rows{"# b", "both", "# a", "both", "twice", "# B", "upper", "# ", "none"}));
}

TEST_F(GroupingTest, ANoteInTwoGroupsAnswersItsFirstRow) {
    Node* both = Note("both", "Topics", "a;b");
    Browse("Topics");
    // The rows are group a, the note, group b, the note, so the note stands at 1 and 3 and the
    // lower row is returned. The node count is therefore a count of rows, 2 for this one note.
    EXPECT_EQ(model->RowForNode(both), 1);
    EXPECT_EQ(model->NodeForRow(3), both);
    EXPECT_EQ(model->Categories().NodeCount(), 2);
    EXPECT_EQ(model->RowForNode(box), -1);
}

TEST_F(GroupingTest, RowsOutsideTheTableAnswerNeutrally) {
    Note("n", "Color", "red");
    Browse("Kind");
    // The table has a group row 0 and a note row 1, so 2 is the first row past the end. Rows
    // outside count as group rows, which means that code asking IsGroupRow first will not expect a
    // note there.
    for (long row : {-1L, 2L, 99L}) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(model->IsGroupRow(row));
        EXPECT_EQ(model->NodeForRow(row), nullptr);
        EXPECT_EQ(model->TextForRow(row), "");
        EXPECT_EQ(model->TextForRow(row, "Color"), "");
        EXPECT_FALSE(model->BooleanForRow(row, "Checked"));
        EXPECT_EQ(model->ColorForRow(row, "Color"), PColor());
        EXPECT_FALSE(model->StrikeThroughForRow(row));
        EXPECT_TRUE(model->Categories().CategoryForRow(row).empty());
    }
    EXPECT_EQ(model->TextForRow(1, ""), "");
}

// --- Days ---

TEST_F(GroupingTest, NotesOnTwoDaysMakeTwoGroupsLabelledByTheirDates) {
    // The labels and the limits of a day depend on locale and time zone, so both are fixed for the
    // test.
    test::DateSettings settings("America/New_York", "en_US");
    Note("april", "Due", STime(4, 1, 2024, 9, 0, 0).AsString());
    Note("march", "Due", STime(3, 1, 2024, 9, 0, 0).AsString());
    Note("march late", "Due", STime(3, 1, 2024, 22, 0, 0).AsString());
    Browse("Due");
    // The notes of 9:00 and 22:00 on the same day share a group, as the time of day plays no part.
    EXPECT_EQ(RowTexts(), (Rows{"# 3/1/24", "march", "march late", "# 4/1/24", "april"}));
    Browse("Due", true);
    EXPECT_EQ(RowTexts()[0], "# 4/1/24");
}

// --- Numbers ---

struct RangeCase {
    char const* name;
    std::vector<double> values;
    bool descending;
    Rows rows;
};

class NumericRangeTest : public test::BrowserFixture,
                         public ::testing::WithParamInterface<RangeCase> {};

TEST_P(NumericRangeTest, GroupsIntoRanges) {
    int i = 0;
    // Notes are named by their position in the list, so n2 in the expected rows is the third value
    // given.
    for (double v : GetParam().values) Number("n" + std::to_string(i++), v);
    Browse("Score", GetParam().descending);
    EXPECT_EQ(RowTexts(), GetParam().rows);
    // Every picked note has exactly one row.
    EXPECT_EQ(model->Categories().NodeCount(), static_cast<long>(GetParam().values.size()));
}

// The span of the finite values is cut into ten steps, and empty ranges keep their row. From 0 to
// 10 the step is 1, and the maximum joins the last range although upper bounds are otherwise
// excluded. From 0 to 1 the step is 0.1, and ten additions of it in floating point end just below
// 1, so the value 1 needs an eleventh range. Equal values have no span and get one range 0.1 wide.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumericRangeTest,
    ::testing::Values(
        RangeCase{"TenRanges", {10, 0, 5}, false,
                  {"# 0 - 1", "n1", "# 1 - 2", "# 2 - 3", "# 3 - 4", "# 4 - 5", "n2", "# 5 - 6",
                   "# 6 - 7", "# 7 - 8", "# 8 - 9", "# 9 - 10", "n0"}},
        RangeCase{"Descending", {0, 5, 10, 9.5}, true,
                  {"# 9 - 10", "n3", "n2", "# 8 - 9", "# 7 - 8", "# 6 - 7", "# 5 - 6", "# 4 - 5",
                   "n1", "# 3 - 4", "# 2 - 3", "# 1 - 2", "# 0 - 1", "n0"}},
        RangeCase{"AllEqual", {3, 3}, false, {"# 3 - 3.1", "n0", "n1"}},
        RangeCase{"EleventhRange", {0, 0.25, 1}, false,
                  {"# 0 - 0.1", "n0", "# 0.1 - 0.2", "# 0.2 - 0.3", "n1", "# 0.3 - 0.4",
                   "# 0.4 - 0.5", "# 0.5 - 0.6", "# 0.6 - 0.7", "# 0.7 - 0.8", "# 0.8 - 0.9",
                   "# 0.9 - 1", "# 1 - 1.1", "n2"}},
        RangeCase{"LargeNumbers", {10000, 22500}, false,
                  {"# 1e+04 - 1.125e+04", "n0", "# 1.125e+04 - 1.25e+04", "# 1.25e+04 - 1.375e+04",
                   "# 1.375e+04 - 1.5e+04", "# 1.5e+04 - 1.625e+04", "# 1.625e+04 - 1.75e+04",
                   "# 1.75e+04 - 1.875e+04", "# 1.875e+04 - 2e+04", "# 2e+04 - 2.125e+04",
                   "# 2.125e+04 - 2.25e+04", "n1"}},
        // Deliberately ends: the step no longer raises the bound, so the rest stays in the
        // range at hand instead of adding ranges for ever.
        RangeCase{"StepBelowPrecision", {1e20, 1e20 + 65536}, false, {"# 1e+20 - 1e+20", "n0", "n1"}},
        // Deliberately: values that are no finite number go into the last range, and the
        // bounds come from the finite ones.
        RangeCase{"NonFiniteLast", {test::BrowserFixture::NaN(), 0, test::BrowserFixture::Inf(), 10}, false,
                  {"# 0 - 1", "n1", "# 1 - 2", "# 2 - 3", "# 3 - 4", "# 4 - 5", "# 5 - 6",
                   "# 6 - 7", "# 7 - 8", "# 8 - 9", "# 9 - 10", "n3", "n0", "n2"}},
        RangeCase{"OnlyNonFinite", {test::BrowserFixture::NaN(), -test::BrowserFixture::Inf()}, false, {"# -inf - -inf", "n0", "n1"}}),
    [](auto const& info) { return std::string(info.param.name); });

// --- Summaries ---

struct SummaryCase {
    char const* method;
    char const* filled;  // the group of 1, 2 and 4
    char const* empty;   // an empty range
};

class SummaryTest : public test::BrowserFixture, public ::testing::WithParamInterface<SummaryCase> {};

TEST_P(SummaryTest, SummarisesEachGroup) {
    // Grouped by Score (1, 2, 4 in the first range, 100 in the last), summarising Width.
    for (double v : {1.0, 2.0, 4.0}) NodeFacade(Number("n", v)).SetDouble("Width", v);
    // The far score makes each range 9.9 wide, so 1, 2 and 4 all fall between 1 and 10.9. They
    // take rows 1 to 3, which puts the next group, an empty one, at row 4.
    NodeFacade(Number("far", 100)).SetDouble("Width", 7);
    state.SetBrowserSetting(BrowserText::kSummaryMethod, GetParam().method);
    state.SetBrowserSetting(BrowserText::kSummaryAttribute, "Width");
    Browse("Score");
    EXPECT_EQ(model->GroupInfoForRow(0), GetParam().filled);
    ASSERT_TRUE(model->IsGroupRow(4));
    EXPECT_EQ(model->GroupInfoForRow(4), GetParam().empty);
}

// The mean of 1, 2 and 4 is 7 / 3, shown as 2.33. Without notes a count or total is still zero,
// but a mean, minimum or maximum has no value and shows "n/a". Method names are matched by exact
// case, so "count" gives nothing.
INSTANTIATE_TEST_SUITE_P(Methods, SummaryTest,
                         ::testing::Values(SummaryCase{"Mean", "2.33", "n/a"},
                                           SummaryCase{"Count", "3", "0"},
                                           SummaryCase{"Total", "7.00", "0.00"},
                                           SummaryCase{"Minimum", "1.00", "n/a"},
                                           SummaryCase{"Maximum", "4.00", "n/a"},
                                           SummaryCase{"", "", ""}, SummaryCase{"count", "", ""}),
                         [](auto const& info) {
                             // GoogleTest does not accept an empty name for a test, so the empty
                             // method is given a word.
                             std::string name = info.param.method;
                             return name.empty() ? std::string("Empty") : name + "_";
                         });

// --- The groups themselves ---

TEST(CategoryTest, ANamedGroupKeepsItsNameAndLogsTheAttempt) {
    platform::Log::Capture log;
    Category category;
    category.SetValue("a");
    // Setting the same value again is not a renaming and logs nothing.
    category.SetValue("a");
    EXPECT_FALSE(log.Contains("Renaming"));
    category.SetValue("b");
    EXPECT_EQ(category.Value(), "a");
    EXPECT_TRUE(log.Contains("Renaming category a to b"));
}

TEST(CategoryTest, RangesIncludeTheirLowerBoundOnly) {
    Category range;
    range.SetRange(10000, 22500);
    EXPECT_EQ(range.RangeString(), "1e+04 - 2.25e+04");
    EXPECT_TRUE(range.InRange(10000));
    EXPECT_FALSE(range.InRange(22500));
    // Bounds given in reverse keep their order in the label, and the lesser one still counts as
    // inside.
    range.SetRange(12.5, 0);
    EXPECT_EQ(range.RangeString(), "12.5 - 0");
    EXPECT_TRUE(range.InRange(0));
}

TEST(CategoryTest, NamesOrderAsUnsignedBytesPrefixFirst) {
    CategoryNameComparator const up(false);
    CategoryNameComparator const down(true);
    // The accented letter starts with byte 195, which sorts after "a" (97) only when bytes are
    // unsigned. As a signed char it would be negative and come first.
    Category const a("a", {}), ab("ab", {}), upper("B", {}), accent("\xC3\xA9", {});
    EXPECT_TRUE(up(upper, a));
    EXPECT_TRUE(up(a, ab));
    EXPECT_TRUE(up(ab, accent));
    // A strict ordering must call no name less than itself, or sorted containers and std::sort
    // would misbehave.
    EXPECT_FALSE(up(a, a));
    EXPECT_TRUE(down(ab, a));
    EXPECT_TRUE(down(accent, upper));
}

}  // namespace
}  // namespace plx
