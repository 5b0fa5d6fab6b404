#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mapdraw/MapDrawKit.h"
#include "mapdraw/SummaryTableModel.h"
#include "model/NodeFacade.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using drawkit::DrawFixture;
using test::operator<<;

constexpr char const* kUnmoved = "$A+'|'+$B+'|'+$C+'|'+$D";

// A container whose table has the columns A, B, C and D (headed HA to HD), and an editing model
// read from it as the editor makes one: without a style, so nothing is measured.
class SummaryEditFixture : public DrawFixture {
protected:
    Node* Box(std::string const& expression, std::string const& heading) {
        Node* box = Note("box");
        Set(box, "TableExpression", expression);
        Set(box, "TableHeading", heading);
        Make("child", box);
        return box;
    }
    SummaryTableModel& Edit(Node* box) {
        model.setNode(box);
        model.updateModel();
        return model;
    }
    static std::string Written(Node* box, char const* attribute) {
        return NodeFacade(box).GetString(attribute);
    }

    static constexpr char const* kABCD = kUnmoved;
    SummaryTableModel model;
};

struct MoveCase {
    char const* label;
    int from;
    int to;
    char const* heading;
    char const* expression;
};

class SummaryMoveTest : public SummaryEditFixture,
                        public ::testing::WithParamInterface<MoveCase> {};

// Moves that are out of range or to the same place leave both texts as they were.
TEST_P(SummaryMoveTest, AColumnMovesWithItsHeading) {
    MoveCase const& c = GetParam();
    SummaryTableModel& m = Edit(Box(kABCD, "HA|HB|HC|HD"));
    m.insertAfter(c.from, c.to);
    EXPECT_EQ(m.heading(), c.heading);
    EXPECT_EQ(m.expression(), c.expression);
    EXPECT_EQ(m.columns(), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, SummaryMoveTest,
    ::testing::Values(MoveCase{"FirstAfterThird", 0, 2, "HB|HC|HA|HD", "$B+'|'+$C+'|'+$A+'|'+$D"},
                      MoveCase{"ThirdToFirst", 2, 0, "HC|HA|HB|HD", "$C+'|'+$A+'|'+$B+'|'+$D"},
                      MoveCase{"LastToFirst", 3, 0, "HD|HA|HB|HC", "$D+'|'+$A+'|'+$B+'|'+$C"},
                      MoveCase{"FirstToLast", 0, 3, "HB|HC|HD|HA", "$B+'|'+$C+'|'+$D+'|'+$A"},
                      MoveCase{"SamePlace", 1, 1, "HA|HB|HC|HD", kUnmoved},
                      MoveCase{"NegativeFrom", -1, 2, "HA|HB|HC|HD", kUnmoved},
                      MoveCase{"NegativeTo", 2, -1, "HA|HB|HC|HD", kUnmoved},
                      MoveCase{"FromPastTheEnd", 4, 0, "HA|HB|HC|HD", kUnmoved},
                      MoveCase{"ToPastTheEnd", 0, 4, "HA|HB|HC|HD", kUnmoved}),
    test::CaseName());

// A heading list shorter than the expressions (or the reverse) is filled up with empty items
// before the move, so the move reads and writes inside both lists. Without headings only the
// expressions move.
struct UnevenCase {
    char const* label;
    char const* heading;
    char const* expression;
    int from;
    int to;
    char const* movedHeading;
    char const* movedExpression;
};

class SummaryUnevenMoveTest : public SummaryEditFixture,
                              public ::testing::WithParamInterface<UnevenCase> {};

TEST_P(SummaryUnevenMoveTest, TheShorterListIsPaddedFirst) {
    UnevenCase const& c = GetParam();
    SummaryTableModel& m = Edit(Box(c.expression, c.heading));
    m.insertAfter(c.from, c.to);
    EXPECT_EQ(m.heading(), c.movedHeading);
    EXPECT_EQ(m.expression(), c.movedExpression);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, SummaryUnevenMoveTest,
    ::testing::Values(
        UnevenCase{"FewerHeadingsLastToFirst", "H0|H1", "$A+'|'+$B+'|'+$C+'|'+$D", 3, 0, "|H0|H1|",
                   "$D+'|'+$A+'|'+$B+'|'+$C"},
        UnevenCase{"FewerHeadingsFirstToLast", "H0", "$A+'|'+$B+'|'+$C", 0, 2, "||H0",
                   "$B+'|'+$C+'|'+$A"},
        UnevenCase{"FewerExpressions", "A|B|C", "$X", 0, 2, "B|C|A", "\"\"+'|'+\"\"+'|'+$X"},
        UnevenCase{"NoHeadings", "", "$A+'|'+$B+'|'+$C", 2, 0, "", "$C+'|'+$A+'|'+$B"}),
    test::CaseName());

struct DropCase {
    char const* label;
    std::string data;
    int row;
    TableDrop drop;
    bool accepted;
    char const* expression;
};

class SummaryDropTest : public SummaryEditFixture,
                        public ::testing::WithParamInterface<DropCase> {};

// A drop between rows lies above row TO; TO comes down by one when the dragged row was above
// it, so a row dropped just above or just below itself stays where it is. A drop whose data is
// not a row's plain decimal index, or whose row is out of range, changes nothing (neither the
// model nor the note) and is refused.
TEST_P(SummaryDropTest, ADroppedRowMovesItsColumn) {
    DropCase const& c = GetParam();
    Node* box = Box(kABCD, "HA|HB|HC|HD");
    SummaryTableModel& m = Edit(box);
    EXPECT_EQ(m.acceptDrop(c.data, c.row, c.drop), c.accepted);
    EXPECT_EQ(m.expression(), c.expression);
    EXPECT_EQ(Written(box, "TableExpression"), c.expression);
    EXPECT_EQ(m.numberOfRows(), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, SummaryDropTest,
    ::testing::Values(
        DropCase{"TwoAboveOne", "2", 1, TableDrop::kAbove, true, "$A+'|'+$C+'|'+$B+'|'+$D"},
        DropCase{"OneJustAboveItself", "1", 1, TableDrop::kAbove, true, kUnmoved},
        DropCase{"OneJustBelowItself", "1", 2, TableDrop::kAbove, true, kUnmoved},
        DropCase{"FirstBelowTheLast", "0", 4, TableDrop::kAbove, true, "$B+'|'+$C+'|'+$D+'|'+$A"},
        DropCase{"FirstOnTheLast", "0", 3, TableDrop::kOn, true, "$B+'|'+$C+'|'+$D+'|'+$A"},
        DropCase{"LastOnTheFirst", "3", 0, TableDrop::kOn, true, "$D+'|'+$A+'|'+$B+'|'+$C"},
        DropCase{"NotANumber", "x", 1, TableDrop::kAbove, false, kUnmoved},
        DropCase{"Negative", "-1", 1, TableDrop::kAbove, false, kUnmoved},
        DropCase{"PlusSign", "+1", 0, TableDrop::kAbove, false, kUnmoved},
        DropCase{"Blanks", " 1", 0, TableDrop::kAbove, false, kUnmoved},
        DropCase{"TrailingBytes", std::string("1\0x", 3), 3, TableDrop::kAbove, false, kUnmoved},
        DropCase{"Empty", "", 0, TableDrop::kAbove, false, kUnmoved},
        DropCase{"NoSuchRow", "4", 0, TableDrop::kAbove, false, kUnmoved},
        DropCase{"Huge", "99999999999999999999", 0, TableDrop::kAbove, false, kUnmoved},
        DropCase{"PastTheEnd", "0", 5, TableDrop::kAbove, false, kUnmoved},
        DropCase{"OnPastTheLast", "0", 4, TableDrop::kOn, false, kUnmoved},
        DropCase{"AboveNegative", "0", -1, TableDrop::kAbove, false, kUnmoved}),
    test::CaseName());

TEST_F(SummaryEditFixture, AColumnInsertedIntoAnEmptyTableIsANewColumnWithAnEmptyExpression) {
    Node* box = Box("", "");
    SummaryTableModel& m = Edit(box);
    EXPECT_EQ(m.columns(), 0);
    EXPECT_EQ(m.numberOfRows(), 0);
    m.insertColumn(0);
    EXPECT_EQ(m.heading(), "new column");
    EXPECT_EQ(m.expression(), "\"\"");
    EXPECT_EQ(m.columns(), 1);
    EXPECT_EQ(m.expressionForColumn(0), "\"\"");
    // The model alone writes nothing.
    EXPECT_EQ(Written(box, "TableExpression"), "");
    m.updateNode();
    EXPECT_EQ(Written(box, "TableHeading"), "new column");
    EXPECT_EQ(Written(box, "TableExpression"), "\"\"");
}

TEST_F(SummaryEditFixture, ColumnsAreInsertedAtTheirPlaceAndDeletedOnlyInRange) {
    SummaryTableModel& m = Edit(Box("$A+'|'+$B", "HA|HB"));
    m.insertColumn(1);
    EXPECT_EQ(m.heading(), "HA|new column|HB");
    EXPECT_EQ(m.expression(), "$A+'|'+\"\"+'|'+$B");
    m.insertColumn(99);  // lowered to the end
    EXPECT_EQ(m.heading(), "HA|new column|HB|new column");
    EXPECT_EQ(m.columns(), 4);
    m.insertColumn(-1);
    m.deleteColumn(4);
    m.deleteColumn(-1);
    EXPECT_EQ(m.columns(), 4);
    m.deleteColumn(1);
    m.deleteColumn(2);
    EXPECT_EQ(m.heading(), "HA|HB");
    EXPECT_EQ(m.expression(), "$A+'|'+$B");
}

TEST_F(SummaryEditFixture, ADeletedColumnPastTheShorterListLeavesThatListAlone) {
    SummaryTableModel& m = Edit(Box("$A+'|'+$B+'|'+$C", "HA"));
    m.deleteColumn(2);
    EXPECT_EQ(m.heading(), "HA");
    EXPECT_EQ(m.expression(), "$A+'|'+$B");
}

TEST_F(SummaryEditFixture, ColumnExpressionsReadTwoQuotesForEmptyOrMissingColumns) {
    SummaryTableModel& m = Edit(Box("$A+'|'+$B", "One|Two|Three"));
    EXPECT_EQ(m.columns(), 3);
    EXPECT_EQ(m.expressionForColumn(-1), "");
    EXPECT_EQ(m.expressionForColumn(0), "$A");
    EXPECT_EQ(m.expressionForColumn(2), "\"\"");
    EXPECT_EQ(m.expressionForColumn(40), "\"\"");
}

TEST_F(SummaryEditFixture, HeadingsOffClearTheAttributeAndOnWritesThemBack) {
    Node* box = Box("$A+'|'+$B", "HA|HB");
    SummaryTableModel& m = Edit(box);
    m.setShowHeadings(TableHeadings::kOff);
    EXPECT_EQ(Written(box, "TableHeading"), "");
    EXPECT_EQ(Written(box, "TableExpression"), "$A+'|'+$B");
    // The texts stay in the open model.
    EXPECT_EQ(m.heading(), "HA|HB");
    m.setShowHeadings(TableHeadings::kOn);
    EXPECT_EQ(Written(box, "TableHeading"), "HA|HB");
}

TEST_F(SummaryEditFixture, AnEmptyFirstHeadingKeepsTheSecondInItsColumn) {
    Node* box = Box("$A+'|'+$B", "HA|HB");
    Edit(box).updateWithHeading("|B", "$A+'|'+$B");
    EXPECT_EQ(Written(box, "TableHeading"), "|B");
    SummaryTableModel reread;
    reread.setNode(box);
    reread.updateModel();
    EXPECT_EQ(reread.columns(), 2);
    EXPECT_EQ(reread.textForColumn(0, -1), "");
    EXPECT_EQ(reread.textForColumn(1, -1), "B");
}

TEST_F(SummaryEditFixture, EditsRebuildTheRows) {
    Node* box = Box("\"x\"", "");
    SummaryTableModel& m = Edit(box);
    ASSERT_EQ(m.rows(), 1);
    EXPECT_EQ(m.getRow(0), "x|");
    m.insertColumn(0);
    // The row is still the note's stored expression, evaluated for the child.
    EXPECT_EQ(m.rows(), 1);
    EXPECT_EQ(m.columns(), 2);
}

// The cut threshold divides the note's width by the columns, headings counted: 6 units wide with
// three headings and one expression gives 16 bytes, so 20 become 15 and the ellipsis.
TEST_F(SummaryEditFixture, CellsAreCutByTheColumnsTheHeadingsCountToo) {
    Node* box = Box("\"abcdefghijklmnopqrst\"", "One|Two|Three");
    Set(box, "Width", "6");
    SummaryTableModel& m = Edit(box);
    ASSERT_EQ(m.rows(), 1);
    EXPECT_EQ(m.getRow(0), "abcdefghijklmno\xE2\x80\xA6|");
}

TEST(SummaryTableModelDragTest, ARowTravelsAsItsDecimalIndex) {
    EXPECT_EQ(SummaryTableModel::pasteboardDataForRow(0), "0");
    EXPECT_EQ(SummaryTableModel::pasteboardDataForRow(12), "12");
    EXPECT_STREQ(SummaryTableModel::kDragFlavor, "com.morlenby.plenthorn.summaryEditorPopover");
}

}  // namespace
}  // namespace plx
