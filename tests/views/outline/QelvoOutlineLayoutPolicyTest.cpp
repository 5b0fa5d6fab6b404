/*
 * Runs an outline layout policy over small note trees and checks which rows show, where their
 * frames lie and how titles wrap. A test builds notes under the root or another container, then
 * Pass sends that container through Prepare, Layout and Finish, with one host filling both host
 * arguments. The host keeps layout records between passes, so a test can change a record or the
 * port and pass again to see the difference. The policy subclass fixes the line height and can log
 * view changes by note name, which lets frames and calls be compared exactly.
 */
#include "views/outline/QelvoOutlineLayoutPolicy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drawing/layout/ColumnLayout.h"
#include "drawing/layout/LayoutInfo.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "support/DocumentFixture.h"
#include "support/ExpandingMapHost.h"
#include "support/FixedFontPolicy.h"

namespace plx {
namespace {

// Fixed line heights; widths are the real fonts'.
class FixedFontOutline : public test::FixedLinePolicy<QelvoOutlineLayoutPolicy> {
public:
    // Null means nothing is recorded. The vector belongs to the test and has to outlive the passes
    // that write to it.
    std::vector<std::string>* log = nullptr;

    using QelvoOutlineLayoutPolicy::Indent;
    using QelvoOutlineLayoutPolicy::RowCount;

protected:
    // These three replace the base versions without calling them, so a row's appearance or removal
    // leaves no trace here but a log line.
    void Present(LayoutInfo* info) override { Note("present", info); }
    void FadeIn(LayoutInfo const* info) const override { Note("fade in", info); }
    void Remove(LayoutInfo* info) override { Note("remove", info); }

private:
    void Note(std::string const& what, LayoutInfo const* info) const {
        if (log) log->push_back(what + " " + info->Name());
    }
};

class OutlineHost : public test::ExpandingMapHost {
public:
    explicit OutlineHost(double width) : ExpandingMapHost(32, 0, SRect(0, 0, width, 400)) {}
};

class OutlineLayoutTest : public test::DocumentFixture {
protected:
    void Pass(Node* container) {
        // SelectAll takes no container and goes by the host's parent, so this has to match the
        // container being laid out.
        host.parent = container;
        policy.Prepare(&host, &host, container);
        policy.Layout(&host, &host, container);
        policy.Finish(&host, &host, container);
    }
    LayoutInfo* Info(Node const* note) { return host.InfoFor(note); }
    SRect Frame(Node const* note) { return Info(note)->Frame(); }
    // A chain of notes, each the only child of the one before, all open.
    std::vector<Node*> Chain(int length) {
        std::vector<Node*> chain;
        Node* parent = root;
        for (int i = 0; i < length; ++i) {
            parent = Make("n" + std::to_string(i), parent);
            chain.push_back(parent);
            // Listed before the first pass, because a note not listed starts closed and would hide
            // the rest of the chain.
            host.expanded.push_back(parent);
        }
        return chain;
    }

    OutlineHost host{300};
    FixedFontOutline policy;
};

TEST_F(OutlineLayoutTest, TheRootHasNoRowAndItsChildrenStartAtTwelve) {
    Node* a = Make("a");
    Node* b = Make("b");
    Pass(root);
    EXPECT_FALSE(Info(root)->Visible());
    EXPECT_TRUE(Info(root)->Expanded());
    EXPECT_EQ(policy.RowCount(), 2);
    EXPECT_EQ(policy.Indent(), 22);  // twice the text size of 11
    // One line of 14: 14 + 0.5 + 14 / 4, rounded.
    EXPECT_EQ(Frame(a), SRect(10, 12, 290, 30));
    // Two points separate the rows: 12 + 18 + 2 = 32. Both sides stay 10 points inside the port of
    // 300.
    EXPECT_EQ(Frame(b), SRect(10, 32, 290, 50));
    EXPECT_EQ(Info(b)->YPos(), 1);
    EXPECT_EQ(Info(b)->XPos(), 0);
}

TEST_F(OutlineLayoutTest, AnotherContainerIsRowZeroAndOpenWithItsChildrenBelow) {
    Node* box = Make("box");
    Node* inside = Make("inside", box);
    Make("outside");
    Pass(box);
    EXPECT_TRUE(Info(box)->Visible());
    EXPECT_TRUE(Info(box)->Expanded());
    EXPECT_EQ(Info(box)->YPos(), 0);
    EXPECT_EQ(Info(inside)->XPos(), 1);
    // The container takes level 0 as a row, so its child is indented one step: 10 + 22. A child of
    // the root, which has no row, sits at level 0 instead.
    EXPECT_EQ(Frame(inside).Left(), 32);
    EXPECT_EQ(policy.RowCount(), 2);
}

TEST_F(OutlineLayoutTest, ACollapsedNoteHidesItsRowsAndTheNextFollowsDirectly) {
    std::vector<std::string> log;
    policy.log = &log;
    Node* open = Make("open");
    Node* child = Make("child", open);
    Node* next = Make("next");
    Pass(root);
    EXPECT_FALSE(Info(child)->Visible());
    EXPECT_EQ(Frame(next).Top(), 32);
    // A new record starts visible: its row is put in place, the closed child's taken away.
    EXPECT_EQ(log, (std::vector<std::string>{"present open", "remove child", "present next"}));

    // Opened: the child fades in between, the others move.
    log.clear();
    // The record is the one kept from the first pass; the second must honour its new state and not
    // start afresh.
    Info(open)->SetExpanded(true);
    Pass(root);
    EXPECT_EQ(Frame(child).Top(), 32);
    EXPECT_EQ(Frame(next).Top(), 52);
    EXPECT_EQ(log, (std::vector<std::string>{"present open", "fade in child", "present next"}));

    // Closed again: its view goes.
    log.clear();
    Info(open)->SetExpanded(false);
    Pass(root);
    EXPECT_EQ(log, (std::vector<std::string>{"present open", "remove child", "present next"}));
}

TEST_F(OutlineLayoutTest, TheViewStatesOpenNotesStartOpen) {
    Node* open = Make("open");
    Node* child = Make("child", open);
    // Nothing calls SetExpanded in this test, so the open state has to come from the host when the
    // record is first made.
    host.expanded.push_back(open);
    Pass(root);
    EXPECT_TRUE(Info(child)->Visible());
}

struct TextSizeCase {
    std::string name;
    double percent;  // the note's OutlineTextSize; NaN leaves it unset
    double textSize;
};

class OutlineTextSizeTest : public OutlineLayoutTest,
                            public ::testing::WithParamInterface<TextSizeCase> {};

TEST_P(OutlineTextSizeTest, GivesTheStartingHeight) {
    Node* a = Make("a");
    // NaN compares unequal even to itself, so a plain comparison with NAN would set the attribute
    // in the Unset case too.
    if (!std::isnan(GetParam().percent))
        NodeFacade(a).SetDouble("OutlineTextSize", GetParam().percent);
    Pass(root);
    EXPECT_EQ(Info(a)->TextSize(), GetParam().textSize);
}

INSTANTIATE_TEST_SUITE_P(Sizes, OutlineTextSizeTest,
                         ::testing::Values(TextSizeCase{"Unset", NAN, 11},
                                           TextSizeCase{"Zero", 0, 11},
                                           TextSizeCase{"Double", 200, 22},
                                           // 5.5 points is raised to 6, and the row to 8.
                                           TextSizeCase{"Half", 50, 8}),
                         [](auto const& info) { return info.param.name; });

TEST_F(OutlineLayoutTest, DeepRowsNarrowUntilFiftyPointsPastTheirIndent) {
    std::vector<Node*> chain = Chain(13);
    Pass(root);
    EXPECT_EQ(Frame(chain[4]).Left(), 10 + 88);
    // At depth 4 the row runs from 98 to 290. At depth 12 the same rule would leave 290 - 274 = 16
    // points, so the width becomes the indent plus 50, 264 + 50 = 314, and the row runs past the
    // port.
    EXPECT_EQ(Frame(chain[4]).Width(), 192);
    EXPECT_EQ(Frame(chain[12]).Left(), 10 + 264);
    EXPECT_EQ(Frame(chain[12]).Width(), 314);
}

TEST_F(OutlineLayoutTest, ALongTitleWrapsButNotWhenTooNarrowToMeasure) {
    Node* a = Make(std::string(60, 'x'));
    Pass(root);
    // 280 - 4 - 78 = 198 points: 33 characters a line, two lines of 14 (28 + 0.5, rounded).
    EXPECT_EQ(Frame(a).Height(), 29);

    // A fresh host and policy, so nothing measured at 300 wide carries over. The row is 100 - 20 =
    // 80 points wide, less 4 for the title.
    OutlineHost narrow(100);
    narrow.parent = root;
    FixedFontOutline other;
    other.Prepare(&narrow, &narrow, root);
    other.Layout(&narrow, &narrow, root);
    // 76 points is not more than 78 + 3 x 11: one line.
    EXPECT_EQ(narrow.InfoFor(a)->Frame().Height(), 18);
}

TEST_F(OutlineLayoutTest, ASeparatorStartsTallerAndMeasuresInHalfItsWidth) {
    Node* line = Make(std::string(60, 'x'));
    NodeFacade(line).SetBoolean("Separator", true);
    Pass(root);
    // Half of 280 is 140, so the right edge moves to 150 and the other three edges stay.
    EXPECT_EQ(policy.TitleRect(Info(line), SRect(10, 0, 290, 20)), SRect(10, 0, 150, 20));
    EXPECT_EQ(Info(line)->TextSize(), 11);
    // No inset: 276 / 2 = 138 points, 23 characters a line: three lines of 14.
    EXPECT_EQ(Frame(line).Height(), 43);
}

// A note deleted but kept for undo is no row; the rows after it are prepared and placed.
TEST_F(OutlineLayoutTest, AHiddenNoteIsNoRowAndItsLaterSiblingsAre) {
    Node* a = Make("a");
    Node* gone = Make("gone");
    Node* c = Make("c");
    Pass(root);
    // The note must have been a shown row first, or the second pass would not prove that hiding
    // takes one away.
    ASSERT_TRUE(Info(gone)->Visible());
    gone->Hide(true);
    ASSERT_TRUE(NodeFacade(gone).IsHidden());
    // Widening the port moves the right edges from 290 to 390, so a frame left over from the first
    // pass would fail below.
    host.port = SRect(0, 0, 400, 400);
    Pass(root);
    EXPECT_TRUE(Info(c)->Visible());
    EXPECT_EQ(Info(c)->YPos(), 1);
    EXPECT_EQ(Frame(c), SRect(10, 32, 390, 50));
    EXPECT_EQ(policy.RowCount(), 2);
    EXPECT_EQ(Frame(a).Width(), 380);
}

TEST_F(OutlineLayoutTest, SelectAllTakesEveryShownRowOfTheContainer) {
    Node* box = Make("box");
    Node* open = Make("open", box);
    Node* shut = Make("shut", box);
    Make("hidden row", shut);
    Make("elsewhere");
    Pass(box);
    policy.SelectAll();
    // The container comes first, then its rows from the top. The closed note is taken but its
    // child is not.
    EXPECT_EQ(host.selection, (NodeVector{box, open, shut}));

    // Without a parent there is no container to take rows from, and the selection must be left as
    // it was, not cleared.
    host.parent = nullptr;
    host.selection = {open};
    policy.SelectAll();
    EXPECT_EQ(host.selection, NodeVector{open});
}

TEST_F(OutlineLayoutTest, ColumnsNarrowTheMeasuredTitleAndAreCopied) {
    Node* a = Make(std::string(60, 'x'));
    ColumnLayout columns("_(300);Checked");
    policy.WithColumnLayout(&columns);
    EXPECT_TRUE(policy.HasColumns());
    // The "_" entry is not counted; Checked is the one column.
    EXPECT_EQ(policy.ColumnCount(), 1);
    Pass(root);
    // The title ends at the name column, 300 - 0: 290 - 4 - 78 = 208 points, 34 a line.
    EXPECT_EQ(Frame(a).Height(), 29);
    auto copy = policy.Clone();
    // The clone was taken before this column is added, so its count of 1 shows that it does not
    // share this ColumnLayout.
    columns.AddColumn("Other", 1);
    EXPECT_EQ(copy->ColumnCount(), 1);
    policy.WithColumnLayout(nullptr);
    EXPECT_FALSE(policy.HasColumns());
}

}  // namespace
}  // namespace plx
