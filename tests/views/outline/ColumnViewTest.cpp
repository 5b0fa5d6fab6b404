/*
 * Exercises the cell that shows one attribute of a note in an outline row, from plain number and
 * date formatting through editing, undo and lifetime. Most fixture tests fill a cell from a note
 * through a LayoutInfo, act on it by click, text or commit, and then read the note and the undo
 * count. Later tests let the record find its cells by column number, and let the drawing policy
 * make, reuse and drop them as its column layout changes. The region code is shared static state,
 * so the fixtures that set it also put it back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "attributes/AttributeInfo.h"
#include "drawing/layout/ColumnLayout.h"
#include "drawing/layout/LayoutInfo.h"
#include "foundation/DateTranslator.h"
#include "foundation/STime.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/PView.h"
#include "platform/qt/Responder.h"
#include "support/DocumentFixture.h"
#include "support/WidgetApplication.h"
#include "views/outline/ColumnView.h"
#include "views/outline/QelvoOutlineDrawingPolicy.h"

namespace plx {
namespace {

struct NumberRow {
    char const* format;
    char const* shown;
};

class ColumnNumberTest : public ::testing::TestWithParam<NumberRow> {
protected:
    void SetUp() override {
        region_ = DateTranslator::GetRegionCode();
        DateTranslator::SetRegionCode("en_US");
    }
    // A region code that was empty at the start is put back as "0" instead of as an empty string.
    void TearDown() override { DateTranslator::SetRegionCode(region_.empty() ? "0" : region_); }
    std::string region_;
};

TEST_P(ColumnNumberTest, FormatsInTheUsersLocale) {
    EXPECT_EQ(ColumnView::FormatNumeric(1234.56, GetParam().format), GetParam().shown);
}

// Traced with 1234.56: "0" rounds up to 1,235 and "3x" reads the leading 3 and pads to 1,234.560.
// An empty or blank format means one decimal, while text without a leading number counts as 0. A
// space before the number is skipped, and a negative count gives no decimals.
INSTANTIATE_TEST_SUITE_P(Formats, ColumnNumberTest,
                         ::testing::Values(NumberRow{"2", "1,234.56"}, NumberRow{"0", "1,235"},
                                           NumberRow{"", "1,234.6"}, NumberRow{"  ", "1,234.6"},
                                           NumberRow{"abc", "1,235"}, NumberRow{"3x", "1,234.560"},
                                           NumberRow{" 1", "1,234.6"}, NumberRow{"-3", "1,235"}));

// Departure: a format asking for more than 20 decimals or fewer than none gets 20 or none, so no
// count reaches the formatter unchecked.
TEST(ColumnDecimalsTest, KeptWithinZeroToTwenty) {
    // Too many digits for a 64-bit integer, so the parse has to end at the limit and not wrap
    // round to some other count.
    EXPECT_EQ(ColumnView::DecimalsOf("99999999999999999999999"), ColumnView::kMaxDecimals);
    EXPECT_EQ(ColumnView::DecimalsOf("21"), ColumnView::kMaxDecimals);
    EXPECT_EQ(ColumnView::DecimalsOf("20"), 20);
    EXPECT_EQ(ColumnView::DecimalsOf("-1"), 0);
    // The number has to lead: a digit after other text is not looked for, so this gives 0 and not
    // 2.
    EXPECT_EQ(ColumnView::DecimalsOf("x2"), 0);
}

TEST(ColumnDateTest, TheDefaultFormatReadsAsTheLocalesShortDate) {
    STime const when(3L, 5L, 2024L, 14L, 30L, 0L);
    // A column given no format carries "2", which suits numbers. For a date that "2" is read as
    // "l", while the other formats tried here reach AsExportString unchanged.
    EXPECT_EQ(ColumnView::FormatDate(when, "2"), when.AsExportString("l"));
    EXPECT_EQ(ColumnView::FormatDate(when, "L"), when.AsExportString("L"));
    EXPECT_EQ(ColumnView::FormatDate(when, "y"), when.AsExportString("y"));
}

class ColumnViewTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        // Qt allows no widget before its application object exists, so this comes ahead of the
        // window and the cell made below.
        test::WidgetApplication();
        DocumentFixture::SetUp();
        region_ = DateTranslator::GetRegionCode();
        DateTranslator::SetRegionCode("en_US");
        AttributeInfo info(doc.get());
        info.CreateBasicAttribute("Cost", "User", true, AttributeType::kNumber);
        info.CreateBasicAttribute("Done", "User", true, AttributeType::kBoolean);
        info.CreateBasicAttribute("Tint", "User", true, AttributeType::kColor);
        info.CreateBasicAttribute("Tags", "User", true, AttributeType::kSet);
        // The third argument decides whether a cell may edit the attribute: only Fixed passes
        // false, and its cell refuses edits below.
        info.CreateBasicAttribute("Fixed", "User", false, AttributeType::kString);
        info.CreateBasicAttribute("Remark", "User", true, AttributeType::kString);
        note = Make("Row");
        note->SetDouble("Cost", 1234.56);
        note->Set("Tags", "a;b");
        note->Set("Fixed", "kept");
        window = std::make_unique<platform::PView>(QRectF(0, 0, 400, 40));
        cell = MakeCell(1);
        // Ends whatever group the setup left open, so a test's first edit does not join it.
        undo.CloseGroup();
    }
    void TearDown() override {
        // The window owns the cells, so they are destroyed here, while the document with the note
        // they show is still there.
        window.reset();
        DateTranslator::SetRegionCode(region_.empty() ? "0" : region_);
        DocumentFixture::TearDown();
    }
    // Ownership passes to the window, so the returned pointer is good only until the window is
    // reset. Cells stand side by side: column 1 covers x from 100 to 200, column 2 from 200 to
    // 300.
    ColumnView* MakeCell(int column) {
        auto owned = std::make_unique<ColumnView>(QRectF(100.0 * column, 0, 100, 20));
        ColumnView* made = owned.get();
        made->SetColumn(column);
        made->SetUndoManager(&undo);
        window->AddSubview(std::move(owned));
        return made;
    }
    void Fill(ColumnView* view, std::string const& attribute, std::string const& format = "2") {
        // This record ends with the call, yet the tests go on using the cell. ForNode must
        // therefore take what it needs now and not rely on the record later.
        LayoutInfo info(note);
        view->ForNode(&info, PColor::Black(), attribute, format);
    }

    std::string region_;
    Node* note = nullptr;
    // Declared before the window, so it outlives the cells that were handed its address.
    platform::UndoManager undo;
    std::unique_ptr<platform::PView> window;
    ColumnView* cell = nullptr;
};

struct ShownRow {
    char const* attribute;
    char const* text;  // null: the cell is hidden
    // Not looked at for a hidden cell, because the test returns before that check.
    bool editable;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ColumnViewShowsTest : public ColumnViewTest,
                            public ::testing::WithParamInterface<ShownRow> {};

TEST_P(ColumnViewShowsTest, ShowsWhatTheTypeGives) {
    Fill(cell, GetParam().attribute);
    if (!GetParam().text) {
        EXPECT_TRUE(cell->isHidden());
        EXPECT_EQ(cell->Text(), "");
        return;
    }
    EXPECT_FALSE(cell->isHidden());
    EXPECT_EQ(cell->Text(), GetParam().text);
    EXPECT_EQ(cell->IsEditable(), GetParam().editable);
    EXPECT_FALSE(cell->DrawsBackground());
}

// Cost uses Fill's default of two decimals, and Tags shows its stored text. The boolean and colour
// cells stay hidden because the drawing policy paints those columns itself, though a boolean's
// cell still answers clicks.
INSTANTIATE_TEST_SUITE_P(Types, ColumnViewShowsTest,
                         ::testing::Values(ShownRow{"Cost", "1,234.56", true},
                                           ShownRow{"Tags", "a;b", true},
                                           ShownRow{"Fixed", "kept", false},
                                           ShownRow{"Done", nullptr, false},
                                           ShownRow{"Tint", nullptr, false}));

TEST_F(ColumnViewTest, ASeparatorShowsNoCell) {
    note->SetBoolean("Separator", true);
    Fill(cell, "Cost");
    EXPECT_TRUE(cell->isHidden());
    // A boolean's hidden cell can still toggle its note; a separator's cell lets go of the note
    // altogether.
    EXPECT_EQ(cell->GetNode(), nullptr);
}

TEST_F(ColumnViewTest, ABooleanIsToggledAsOneStepAndUndone) {
    Fill(cell, "Done");
    // False means that no text editing began, not that the click failed: the value has changed by
    // the time DoClick returns.
    EXPECT_FALSE(cell->DoClick());
    EXPECT_TRUE(note->GetBoolean("Done"));
    undo.CloseGroup();
    EXPECT_EQ(undo.UndoCount(), 1u);
    undo.Undo();
    EXPECT_FALSE(note->GetBoolean("Done"));
}

TEST_F(ColumnViewTest, ACommittedTextIsOneStep) {
    Fill(cell, "Remark");
    // True means the cell is now being edited, in contrast to the boolean's click.
    ASSERT_TRUE(cell->DoClick());
    cell->SetText("new");
    cell->Commit();
    EXPECT_EQ(note->GetString("Remark"), "new");
    // Committing the same text again files nothing more.
    cell->Commit();
    undo.CloseGroup();
    EXPECT_EQ(undo.UndoCount(), 1u);
    // Remark was never set in the setup, so undoing the step leads back to an empty string.
    undo.Undo();
    EXPECT_EQ(note->GetString("Remark"), "");
}

// A value longer than its cell marks where it goes on until the cell is edited, which shows all
// of it.
TEST_F(ColumnViewTest, ALongValueEndsInAnEllipsisUntilEdited) {
    // At 29 characters this is too long for a cell 100 wide and 20 high, which is what forces the
    // ellipsis.
    std::string const remark = "Pack the bags and leave early";
    note->Set("Remark", remark);
    Fill(cell, "Remark");
    QStringList const shown = cell->LaidOutLines();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.front().endsWith(QString::fromUtf8("\u2026"))) << shown.front().toStdString();
    ASSERT_TRUE(cell->DoClick());
    // The edited text may wrap over several lines. Joining them with nothing in between must give
    // the exact value, so a line break may not swallow the space it falls on.
    EXPECT_EQ(cell->LaidOutLines().join(QString()).toStdString(), remark);
    cell->Commit();
    EXPECT_EQ(note->GetString("Remark"), remark) << "the ellipsis is never written back";
}

TEST_F(ColumnViewTest, AReadOnlyCellDoesNotEdit) {
    Fill(cell, "Fixed");
    EXPECT_FALSE(cell->DoClick());
    // Sets the text without a click having started an edit, so Commit itself has to refuse the
    // write.
    cell->SetText("changed");
    cell->Commit();
    EXPECT_EQ(note->GetString("Fixed"), "kept");
}

// A cell whose note has gone (deleted and kept for undo, or its row recycled) neither reads nor
// writes it.
TEST_F(ColumnViewTest, ANoteThatIsGoneIsNotTouched) {
    Node* kept = note;
    note = Make("Doomed");
    Fill(cell, "Done");
    // Deleted: hidden and out of the tree, as the delete step keeps it for undo.
    std::unique_ptr<Node> doomed(note);
    // The unique_ptr above holds the note until the test ends, so its values can still be read
    // after the click and the late commit.
    note->Hide();
    EXPECT_FALSE(cell->DoClick());
    EXPECT_FALSE(note->GetBoolean("Done"));
    cell->SetText("late");
    cell->Commit();

    // Fill shows whatever this member points to, so it goes back to the live note for the recycled
    // case.
    note = kept;
    Fill(cell, "Remark");
    cell->SetText("late");
    // Clearing between the typed text and the commit stands for the row being recycled: the text
    // then has no note to go to.
    cell->Clear();
    cell->Commit();
    EXPECT_FALSE(cell->DoClick());
    EXPECT_EQ(note->GetString("Remark"), "");
    EXPECT_EQ(undo.UndoCount(), 0u);
}

// The record keeps its cells through handles: recycling the row clears the cell, and a handle
// whose item view has gone does nothing.
TEST_F(ColumnViewTest, TheRecordsHandleOutlivesTheItemView) {
    LayoutInfo info(note);
    // Make puts the cell in the window and files it with the record under column 1. The record
    // hands out a handle, not this pointer.
    ColumnView* made = ColumnView::Make(&info, 1, window.get());
    ASSERT_NE(made, nullptr);
    made->ForNode(&info, PColor::Black(), "Done", "2");
    IColumnView* handle = info.GetColumnView(1);
    ASSERT_NE(handle, nullptr);
    EXPECT_FALSE(handle->DoClick());
    EXPECT_TRUE(note->GetBoolean("Done"));
    info.DeleteColumnViews();
    EXPECT_EQ(info.GetColumnView(1), nullptr);

    made = ColumnView::Make(&info, 1, window.get());
    made->ForNode(&info, PColor::Black(), "Done", "2");
    // The cell dies with its window, so "made" may not be used from here on; only the handle may.
    window.reset();
    handle = info.GetColumnView(1);
    ASSERT_NE(handle, nullptr);
    EXPECT_FALSE(handle->DoClick());
    handle->RemoveFromSuperview();
    // The first click set Done to true. Had the dead handle's click got through, it would have
    // toggled it back to false.
    EXPECT_TRUE(note->GetBoolean("Done"));
}

TEST_F(ColumnViewTest, TabCommitsAndMovesAlongTheRow) {
    ColumnView* second = MakeCell(2);
    // One call links both ways: the backtab below returns from the second cell to this one.
    cell->SetNextCell(second);
    Fill(cell, "Remark");
    Fill(second, "Tags");
    // The first responder is asked for by top-level widget, which QWidget::window() gives.
    QWidget* shown = window->window();
    ASSERT_TRUE(cell->DoClick());
    cell->SetText("typed");
    EXPECT_EQ(cell->DoCommand(FieldCommand::kInsertTab), Consumed::kYes);
    // Tab writes the typed text before the focus moves, so no separate Commit is needed.
    EXPECT_EQ(note->GetString("Remark"), "typed");
    EXPECT_EQ(platform::Responder::FirstResponder(shown), second);
    EXPECT_TRUE(second->IsEditing());

    EXPECT_EQ(second->DoCommand(FieldCommand::kInsertBacktab), Consumed::kYes);
    EXPECT_EQ(platform::Responder::FirstResponder(shown), cell);
    // Past the end of the row editing ends.
    EXPECT_EQ(cell->DoCommand(FieldCommand::kInsertBacktab), Consumed::kYes);
    EXPECT_FALSE(cell->IsEditing());
}

// The outline's drawing policy gives a row one cell per attribute column, in its column's
// rectangle, keeps the same cells while the row is adjusted again, and lets those of columns that
// went go with them.
TEST_F(ColumnViewTest, ThePolicyGivesARowOneCellPerColumn) {
    QelvoOutlineDrawingPolicy policy;
    // The entry "_" is the title's column, number 0, so Cost, Done and Remark are columns 1 to 3
    // and nothing answers to 4.
    policy.UseColumnLayout(std::make_unique<ColumnLayout>("_(200);Cost(100;2);Done;Remark(120)"));
    policy.WillDraw(SRect(0, 0, 600, 400));
    LayoutInfo info(note);
    info.SetTextSize(14);
    info.SetFrame(SRect(10, 0, 590, 20));
    info.BodyRect(SRect(10, 0, 590, 20));
    policy.AdjustColumns(&info, window.get());

    ColumnView* cost = ColumnView::Of(info.GetColumnView(1));
    ColumnView* done = ColumnView::Of(info.GetColumnView(2));
    ColumnView* remark = ColumnView::Of(info.GetColumnView(3));
    ASSERT_TRUE(cost && done && remark);
    EXPECT_EQ(info.GetColumnView(4), nullptr);
    EXPECT_EQ(cost->Superview(), window.get());
    EXPECT_EQ(cost->Text(), "1,234.56");
    EXPECT_FALSE(cost->isHidden());
    EXPECT_TRUE(done->isHidden());
    EXPECT_EQ(remark->Column(), 3);
    EXPECT_EQ(remark->Attribute(), "Remark");
    SRect expected = policy.ColumnRect(&info, info.BodyRect(), 1);
    // The cell sits inside its column, 6 in from each side and 1 from top and bottom: a column of
    // 100 by 20 leaves a cell of 88 by 18.
    expected.Inset(6, 1);
    EXPECT_EQ(cost->Frame(), QRectF(expected.Left(), expected.Top(), expected.Width(),
                                    expected.Height()));

    // A click on the boolean's cell, as "nextColumn:" and a click in the row give, toggles it.
    EXPECT_FALSE(info.GetColumnView(2)->DoClick());
    EXPECT_TRUE(note->GetBoolean("Done"));

    note->SetDouble("Cost", 2);
    policy.AdjustColumns(&info, window.get());
    // The same pointer with new text shows that the cell was filled again, not replaced, so an
    // edit or focus in it need not be lost.
    EXPECT_EQ(ColumnView::Of(info.GetColumnView(1)), cost);
    EXPECT_EQ(cost->Text(), "2.00");

    policy.UseColumnLayout(std::make_unique<ColumnLayout>("_(200);Cost(100;2)"));
    policy.AdjustColumns(&info, window.get());
    EXPECT_EQ(ColumnView::Of(info.GetColumnView(1)), cost);
    EXPECT_EQ(info.GetColumnView(2), nullptr);

    // Columns hidden: the row keeps no cells.
    policy.UseColumnLayout(std::make_unique<ColumnLayout>(""));
    policy.AdjustColumns(&info, window.get());
    EXPECT_EQ(info.GetColumnView(1), nullptr);
}

// A record whose cells another item view held gets new ones in the view it is adjusted in.
TEST_F(ColumnViewTest, ARowMovedToAnotherViewGetsNewCells) {
    QelvoOutlineDrawingPolicy policy;
    policy.UseColumnLayout(std::make_unique<ColumnLayout>("_(200);Cost;Remark"));
    LayoutInfo info(note);
    info.BodyRect(SRect(10, 0, 590, 20));
    auto other = std::make_unique<platform::PView>(QRectF(0, 0, 400, 40));
    policy.AdjustColumns(&info, other.get());
    ASSERT_NE(ColumnView::Of(info.GetColumnView(2)), nullptr);
    // Destroys the first cells while the record still has entries for them. The next adjustment
    // must notice this and not reuse them.
    other.reset();
    policy.AdjustColumns(&info, window.get());
    ColumnView* first = ColumnView::Of(info.GetColumnView(1));
    ColumnView* second = ColumnView::Of(info.GetColumnView(2));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Superview(), window.get());
    EXPECT_EQ(second->Superview(), window.get());
    EXPECT_EQ(info.GetColumnView(3), nullptr);
}

}  // namespace
}  // namespace plx
