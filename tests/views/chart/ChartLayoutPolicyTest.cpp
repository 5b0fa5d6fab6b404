#include "views/chart/ChartLayoutPolicy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "drawing/layout/LayoutInfo.h"
#include "model/Adornment.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "model/NodeVector.h"
#include "support/DocumentFixture.h"
#include "support/ExpandingMapHost.h"
#include "support/FixedFontPolicy.h"

namespace plx {
namespace {

class FixedFontChart : public test::FixedFontPolicy<ChartLayoutPolicy> {
public:
    using ChartLayoutPolicy::AdjustMargins;
};

class ChartHost : public test::ExpandingMapHost {
public:
    ChartHost() : ExpandingMapHost(32, 0, SRect(0, 0, 800, 600)) {}
};

class ChartLayoutTest : public test::DocumentFixture {
protected:
    void Pass(Node* parent) {
        host.parent = parent;
        policy.Prepare(&host, &host, parent);
        policy.Layout(&host, &host, parent);
        policy.Finish(&host, &host, parent);
    }
    LayoutInfo* Info(Node const* note) { return host.InfoFor(note); }
    SRect Frame(Node const* note) { return Info(note)->Frame(); }

    // A container with two children, the first of which holds one note, all open.
    struct Tree {
        Node *box, *first, *grandchild, *second;
    };
    Tree MakeTree() {
        Tree tree;
        tree.box = Make("box");
        tree.first = Make("first", tree.box);
        tree.grandchild = Make("grandchild", tree.first);
        tree.second = Make("second", tree.box);
        host.expanded = {tree.first};
        return tree;
    }

    ChartHost host;
    FixedFontChart policy;
};

// Boxes 220 wide; one line of 14 makes a box 18 high (14 + 0.5 + 14 / 4, rounded).
TEST_F(ChartLayoutTest, ChildrenStandOneColumnRightBelowTheirParentInOutlineOrder) {
    Tree const t = MakeTree();
    Pass(t.box);
    EXPECT_EQ(Frame(t.box), SRect(10, 10, 230, 28));
    EXPECT_EQ(Frame(t.first), SRect(240, 28, 460, 46));
    EXPECT_EQ(Frame(t.grandchild), SRect(470, 46, 690, 64));
    EXPECT_EQ(Frame(t.second), SRect(240, 64, 460, 82));
    EXPECT_EQ(Info(t.grandchild)->XPos(), 2);
    EXPECT_TRUE(Info(t.box)->Expanded());
}

TEST_F(ChartLayoutTest, ACollapsedContainerHidesItsDescendantsButKeepsTheirRecords) {
    Tree const t = MakeTree();
    host.expanded.clear();
    Node* deeper = Make("deeper", t.grandchild);
    Pass(t.box);
    EXPECT_FALSE(Info(t.first)->Expanded());
    for (Node const* hidden : {t.grandchild, deeper}) {
        EXPECT_FALSE(Info(hidden)->Visible());
        EXPECT_TRUE(Info(hidden)->InUse());
    }
    // The second child follows the first directly.
    EXPECT_EQ(Frame(t.second).Top(), Frame(t.first).Bottom());

    Info(t.first)->SetExpanded(true);
    Pass(t.box);
    EXPECT_TRUE(Info(t.grandchild)->Visible());
    EXPECT_FALSE(Info(deeper)->Visible());
    EXPECT_EQ(Frame(t.second).Top(), Frame(t.grandchild).Bottom());
}

TEST_F(ChartLayoutTest, TheRootHasNoBoxAndTheTopLevelNotesShareTheFirstColumn) {
    Node* a = Make("a");
    Node* inside = Make("inside", a);
    Node* b = Make("b");
    host.expanded = {a};
    Pass(root);
    EXPECT_FALSE(Info(root)->Visible());
    EXPECT_TRUE(Info(root)->Expanded());
    EXPECT_EQ(Frame(a), SRect(10, 10, 230, 28));
    EXPECT_EQ(Frame(inside), SRect(240, 28, 460, 46));
    EXPECT_EQ(Frame(b), SRect(10, 46, 230, 64));
    EXPECT_EQ(Info(b)->XPos(), 0);
}

// Deliberately only the shown container and what it holds: its siblings keep no boxes from an
// earlier chart of their parent, because they are not part of this chart.
TEST_F(ChartLayoutTest, TheShownContainersSiblingsGetNoBoxes) {
    Tree const t = MakeTree();
    Node* sibling = Make("sibling");
    Pass(root);
    ASSERT_TRUE(Info(sibling)->Visible());
    // The host marks every record unused before a pass; what the pass leaves unused goes.
    host.map.Apply([](LayoutInfo* info) { info->SetInUse(false); });
    Pass(t.box);
    EXPECT_FALSE(Info(sibling)->InUse());
    EXPECT_EQ(Frame(t.box), SRect(10, 10, 230, 28));
}

TEST_F(ChartLayoutTest, SeparatorsAdornmentsAndHiddenNotesGetNoBoxes) {
    Node* box = Make("box");
    Node* a = Make("a", box);
    Node* line = Make("", box);
    NodeFacade(line).SetBoolean("Separator", true);
    Node* ornament = Adornment::Create(box, nullptr, 0, 0, false);
    ASSERT_TRUE(NodeFacade(ornament).IsAdornment());
    Node* gone = Make("gone", box);
    Node* inside = Make("inside", gone);
    host.expanded = {gone};
    Node* b = Make("b", box);
    Pass(box);
    EXPECT_FALSE(host.map.Has(line));
    EXPECT_FALSE(host.map.Has(ornament));
    EXPECT_EQ(Frame(gone).Top(), Frame(a).Bottom());
    ASSERT_TRUE(Info(gone)->Visible());

    // Deleted but kept for undo: no box, nor for what it holds, and the next sibling takes its
    // place.
    ASSERT_TRUE(Info(inside)->Visible());
    EXPECT_EQ(Frame(b).Top(), Frame(inside).Bottom());
    gone->Hide(true);
    Pass(box);
    EXPECT_FALSE(Info(gone)->IsValid());
    EXPECT_EQ(Frame(b).Top(), Frame(a).Bottom());
}

TEST_F(ChartLayoutTest, ATitleWrapsInTheBoxLessTheWidgetsRoom) {
    EXPECT_EQ(policy.TitleRect(LayoutInfo::NullObject(), SRect(10, 0, 230, 20)),
              SRect(10, 0, 185, 20));
    Node* a = Make(std::string(60, 'x'));
    Pass(root);
    // 175 points: 29 characters a line, three lines of 14 (42 + 0.5, rounded).
    EXPECT_EQ(Frame(a).Height(), 43);
    EXPECT_EQ(Info(a)->TitleHeight(), 43);
}

// Text size 77 (700%): the box, 220 wide, is no wider than 3 x 77 + 45, so the title is one line
// of the font's height plus 1 and is not wrapped.
TEST_F(ChartLayoutTest, ATitleTooNarrowToWrapIsOneLine) {
    Node* a = Make("abc");
    NodeFacade(a).SetDouble("OutlineTextSize", 700);
    Pass(root);
    LayoutInfo* info = Info(a);
    EXPECT_EQ(info->TextSize(), 77);
    info->SetTitleHeight(0);
    EXPECT_EQ(policy.TitleRect(info, SRect(10, 0, 230, 79)), SRect(10, 0, 230, 81));
    EXPECT_EQ(info->TitleHeight(), 81);
    // 80 + 0.5, rounded.
    EXPECT_EQ(Frame(a).Height(), 81);
}

TEST_F(ChartLayoutTest, AOneLineTitleRecordsItsWidthForTheLeader) {
    Node* a = Make("abc");
    Node* b = Make(std::string(60, 'x'));
    Pass(root);
    EXPECT_GE(Info(a)->TitleTextWidth(), 18);
    EXPECT_EQ(Info(b)->TitleTextWidth(), 0);
}

struct MarginCase {
    std::string name;
    SRect box, port, expected;
};

class ChartMarginTest : public ChartLayoutTest, public ::testing::WithParamInterface<MarginCase> {};

TEST_P(ChartMarginTest, SizesTheViewForItsContent) {
    EXPECT_EQ(policy.AdjustMargins(GetParam().box, GetParam().port), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Views, ChartMarginTest,
    ::testing::Values(
        // Smaller than the visible area: the visible size less 21 down and 1 across.
        MarginCase{"Smaller", SRect(10, 10, 230, 100), SRect(0, 0, 800, 600),
                   SRect(0, 0, 799, 579)},
        // Taller: 10 around the content, 20 more at the bottom; narrower, the visible width.
        MarginCase{"Taller", SRect(10, 10, 230, 1000), SRect(0, 0, 800, 600),
                   SRect(0, 0, 799, 1030)},
        // Wider and shorter: 10 around it across, the visible height less 21 down.
        MarginCase{"Wider", SRect(10, 10, 1000, 100), SRect(0, 0, 800, 600),
                   SRect(0, 0, 1010, 579)}),
    [](auto const& info) { return info.param.name; });

TEST_F(ChartLayoutTest, SpacingSetsTheRowGapOnly) {
    policy.SetSpacing(5, 8);
    EXPECT_EQ(policy.RowGap(), 8);
    EXPECT_EQ(policy.ColumnGap(), 10);
    EXPECT_EQ(policy.ColumnWidth(), 220);
    Tree const t = MakeTree();
    Pass(t.box);
    EXPECT_EQ(Frame(t.first), SRect(240, 36, 460, 54));
    EXPECT_EQ(Frame(t.grandchild), SRect(470, 62, 690, 80));
    EXPECT_EQ(Frame(t.second), SRect(240, 88, 460, 106));
    // A copy keeps it.
    auto copy = policy.Clone();
    EXPECT_EQ(dynamic_cast<ChartLayoutPolicy&>(*copy).RowGap(), 8);
}

TEST_F(ChartLayoutTest, SelectAllTakesEveryShownBox) {
    Tree const t = MakeTree();
    host.expanded.clear();
    Make("elsewhere");
    Pass(t.box);
    policy.SelectAll();
    EXPECT_EQ(host.selection, (NodeVector{t.box, t.first, t.second}));
}

}  // namespace
}  // namespace plx
