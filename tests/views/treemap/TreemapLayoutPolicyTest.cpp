/*
 * Checks where the treemap places notes, what a click hits and which notes are left out. Lay
 * builds a host of a given size and runs Prepare and Layout; the tests then read frames and
 * weights from the host's infos. Some tests call TreemapPartition directly on the same host,
 * reusing the weights that Lay left there. Fixed examples pin down exact frames, while random
 * trees check the general rules and compare two ways of summing weights that must give the same
 * layout.
 */
#include "views/treemap/TreemapLayoutPolicy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "drawing/layout/LayoutInfo.h"
#include "model/Node.h"
#include "model/NodeFacade.h"
#include "support/DocumentFixture.h"
#include "support/HeadlessMapHost.h"
#include "views/treemap/TreemapPartition.h"
#include "views/treemap/TreemapSurveyor.h"

namespace plx {
namespace {

// Writes a rectangle as "left top widthxheight" for comparing with plain text. Values within 1e-9
// of a whole number are rounded to it, so 99.9999999999 reads "100". Zeros at the end are cut, so
// 37.5 reads "37.5" and not "37.500000".
std::string Frame(SRect const& r) {
    auto n = [](double v) {
        if (std::abs(v - std::round(v)) < 1e-9) v = std::round(v);
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s;
    };
    return n(r.Left()) + " " + n(r.Top()) + " " + n(r.Width()) + "x" + n(r.Height());
}

// A treemap of the shown container `top` laid out in a port of the given size.
class TreemapLayoutTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        test::DocumentFixture::SetUp();
        top = Make("top");
    }
    // A child of the parent weighing `weight` under the expression "$Width".
    Node* Weighing(std::string const& name, double weight, Node* parent) {
        Node* note = Make(name, parent);
        NodeFacade(note).SetDouble("Width", weight);
        return note;
    }
    // Sets the weight expression on each call, so leaving it out clears an earlier one. Prepare
    // comes before Layout, since the notes have to be weighed before they can be placed. Infos
    // taken from an earlier host must be fetched again.
    void Lay(double width, double height, std::string const& expression = {}) {
        host = std::make_unique<test::HeadlessMapHost>(32, 0, SRect(0, 0, width, height));
        host->parent = top;
        policy.SetWeightExpression(expression);
        policy.Prepare(host.get(), host.get(), top);
        policy.Layout(host.get(), host.get(), top);
    }
    LayoutInfo* Info(Node const* note) { return host->InfoFor(note); }
    std::string FrameOf(Node const* note) { return Frame(Info(note)->Frame()); }

    Node* top = nullptr;
    std::unique_ptr<test::HeadlessMapHost> host;
    TreemapLayoutPolicy policy;
};

// The frame comes from the port, not from the notes, so it is there even with nothing inside, and
// the weight stays at 0 instead of becoming undefined.
TEST_F(TreemapLayoutTest, AChildlessContainerHasItsFrameButNoWeight) {
    Lay(300, 200);
    EXPECT_EQ(FrameOf(top), "0 0 300x200");
    EXPECT_EQ(Info(top)->TreemapWeight(), 0.0);
}

TEST_F(TreemapLayoutTest, OneChildFillsItsParentsInnerRectangle) {
    Node* only = Make("only", top);
    Lay(300, 200);
    EXPECT_EQ(Info(top)->TreemapWeight(), 1.0);
    // Inset by 4, less the 12-point title strip.
    EXPECT_EQ(FrameOf(only), "4 16 292x180");
    EXPECT_EQ(Info(only)->TreemapWeight(), 1.0);
}

// One expected frame per weight, in the same order. The frames start at 4, 16, the corner of the
// inner rectangle, and not at 0, 0.
struct ShapeCase {
    std::string name;
    double width, height;  // of the inner rectangle
    std::vector<double> weights;
    std::vector<std::string> frames;
};

class TreemapShapeTest : public TreemapLayoutTest,
                         public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(TreemapShapeTest, PlacesSiblingsByWeight) {
    ShapeCase const& c = GetParam();
    std::vector<Node*> notes;
    for (std::size_t i = 0; i < c.weights.size(); ++i)
        notes.push_back(Weighing("n" + std::to_string(i), c.weights[i], top));
    // The port is larger than the inner rectangle by 4 on each side and by the 12-point title
    // strip: 8 in width and 20 in height. The case's own numbers are therefore exactly the area
    // that the notes share.
    Lay(c.width + 8, c.height + 20, "$Width");
    for (std::size_t i = 0; i < notes.size(); ++i)
        EXPECT_EQ(FrameOf(notes[i]), c.frames[i]) << "note " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TreemapShapeTest,
    ::testing::Values(
        // Two equal notes: side by side in a square, stacked when taller than wide.
        ShapeCase{"TwoInASquare", 200, 200, {1, 1}, {"4 16 100x200", "104 16 100x200"}},
        ShapeCase{"TwoTall", 100, 200, {1, 1}, {"4 16 100x100", "4 116 100x100"}},
        // 1, 2, 1: three columns in a wide area, three bands once the height is at least a
        // 1.6th of the width.
        ShapeCase{"OneTwoOneWide",
                  300,
                  100,
                  {1, 2, 1},
                  {"4 16 75x100", "79 16 150x100", "229 16 75x100"}},
        ShapeCase{
            "OneTwoOneBands", 150, 100, {1, 2, 1}, {"4 16 150x25", "4 41 150x50", "4 91 150x25"}},
        // A negative weight counts as 0: the note gets no area, its siblings share it all.
        ShapeCase{"Negative", 200, 200, {1, -3}, {"4 16 200x200", "204 16 0x0"}},
        // Every note of a strip weighs 0: empty rectangles at its origin, nothing undefined.
        ShapeCase{"ZeroStrip", 300, 100, {0, 0, 0}, {"4 16 0x0", "4 16 0x0", "4 16 0x0"}},
        ShapeCase{"ZeroPivot",
                  300,
                  100,
                  {1, 0, 0, 0},
                  {"4 16 300x100", "304 16 0x0", "304 16 0x0", "304 16 0x0"}}),
    [](auto const& info) { return info.param.name; });

// The index is (n - 1) / 2 in whole numbers, so an even count takes the earlier of its two middle
// notes: 4 notes give 1 and 6 give 2.
TEST(TreemapPartitionTest, ThePivotIsTheMiddleNoteRoundedDown) {
    std::vector<std::pair<int, int>> const cases{{1, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {6, 2}};
    for (auto [n, pivot] : cases) EXPECT_EQ(TreemapPartition::IndexOfPivot(n), pivot) << n;
}

// The inner rectangle is 600 by 200, wide enough for the strips to lie side by side, so the order
// of the notes can be read from their left and right edges.
TEST_F(TreemapLayoutTest, WithFourOrMoreTheNotesBeforeThePivotTakeTheFirstStrip) {
    std::vector<Node*> notes;
    for (int i = 0; i < 7; ++i) notes.push_back(Make("n" + std::to_string(i), top));
    Lay(608, 220);
    // Three notes before the pivot (7 - 1) / 2 lie left of it; the rest follow in order.
    double const pivotLeft = Info(notes[3])->Frame().Left();
    for (int i = 0; i < 3; ++i) EXPECT_LE(Info(notes[i])->Frame().Right(), pivotLeft + 1e-9);
    // Notes after the pivot may share its strip, below it, so their left edge may equal the
    // pivot's and need not lie beyond it.
    for (int i = 4; i < 7; ++i) EXPECT_GE(Info(notes[i])->Frame().Left(), pivotLeft - 1e-9);
    // The pivot heads its strip.
    EXPECT_EQ(Info(notes[3])->Frame().Top(), 16);
}

// The parameters are the container's width and height, and whether its child should then be shown.
class TooSmallTest : public TreemapLayoutTest,
                     public ::testing::WithParamInterface<std::tuple<double, double, bool>> {};

TEST_P(TooSmallTest, AContainerEightWideOrTwentyHighShowsNoChildren) {
    auto [width, height, shown] = GetParam();
    Node* box = Make("box", top);
    Node* inside = Make("inside", box);
    Lay(400, 300);
    LayoutInfo* child = Info(inside);
    // Lay has already placed the child in a large port. Both marks are cleared first, so whatever
    // is found afterwards must come from the RecordFrame call below.
    child->SetInUse(false);
    child->SetFrame(SRect());
    TreemapPartition(*host).RecordFrame(box, SRect(0, 0, width, height));
    EXPECT_EQ(child->InUse(), shown);
    EXPECT_EQ(!child->Frame().IsEmpty(), shown);
}

// The inset takes 8 from each direction and the title strip 12 more from the height, so 8 wide or
// 20 high leaves nothing. At 9 by 21 a single point remains each way, and that is enough to show
// the child.
INSTANTIATE_TEST_SUITE_P(Sizes, TooSmallTest,
                         ::testing::Values(std::make_tuple(8.0, 100.0, false),
                                           std::make_tuple(100.0, 20.0, false),
                                           std::make_tuple(9.0, 21.0, true)));

TEST_F(TreemapLayoutTest, AHitInAGrandchildAnswersTheGrandchild) {
    Node* box = Make("box", top);
    Node* inner = Make("inner", box);
    Node* grandchild = Make("grandchild", inner);
    Lay(400, 300);
    // The centre also lies inside the frames of inner, box and top, so the search has to go on
    // down to the deepest note there instead of stopping at the first match.
    SPoint const inside = Info(grandchild)->Frame().Center();
    EXPECT_EQ(policy.NodeHitBy(top, inside), grandchild);
    // In the box's title strip: the box itself.
    SRect const boxFrame = Info(box)->Frame();
    // Two points in from the corner is still within the 4-point inset, which no child covers, so
    // the box answers for itself.
    EXPECT_EQ(policy.NodeHitBy(top, SPoint(boxFrame.Left() + 2, boxFrame.Top() + 2)), box);
    EXPECT_EQ(policy.NodeHitBy(top, SPoint(-5, -5)), nullptr);
}

TEST_F(TreemapLayoutTest, ExpandingAndCollapsingChangeNothing) {
    Node* box = Make("box", top);
    Make("inside", box);
    Lay(400, 300);
    std::string const before = FrameOf(box);
    // All five commands are run in turn, and the box must remain expanded. Laying out again
    // afterwards shows that none of them left something behind that changes the frames.
    NodeVector const notes{box};
    policy.Collapse(host.get(), host.get(), notes);
    policy.ToggleExpand(host.get(), host.get(), notes);
    policy.CollapseAll(host.get(), host.get(), top);
    policy.Expand(host.get(), host.get(), notes);
    policy.ExpandAll(host.get(), host.get(), top);
    EXPECT_TRUE(Info(box)->Expanded());
    policy.Prepare(host.get(), host.get(), top);
    policy.Layout(host.get(), host.get(), top);
    EXPECT_EQ(FrameOf(box), before);
}

TEST_F(TreemapLayoutTest, HiddenNotesAreNeitherWeighedNorPlaced) {
    Node* kept = Make("kept", top);
    Node* gone = Make("gone", top);
    gone->Hide(true);
    Lay(300, 200);
    EXPECT_EQ(FrameOf(kept), "4 16 292x180");
    // Either outcome will do: a hidden note's info may be invalid, or valid but not in use.
    // Validity is asked first, so InUse counts only for a valid info.
    EXPECT_FALSE(Info(gone)->IsValid() && Info(gone)->InUse());
    // The point lies in the middle of the port, where the hidden note would have had a share of
    // the area.
    EXPECT_EQ(policy.NodeHitBy(top, SPoint(150, 100)), kept);
}

TEST_F(TreemapLayoutTest, ACloneKeepsTheWeightExpressionOnly) {
    policy.SetWeightExpression("$Width*2");
    auto copy = policy.Clone();
    EXPECT_EQ(copy->WeightExpression(), "$Width*2");
    // The indent is the 4-point inset that the expected frames in these tests are built on.
    EXPECT_EQ(copy->TreemapIndent(), 4.0);
}

TEST_F(TreemapLayoutTest, WeightsThatAreNotFiniteCountAsNothing) {
    Node* a = Make("a", top);
    Node* b = Make("b", top);
    NodeFacade(a).Set("Text", "x");
    // A division by zero and a huge number: neither makes a frame that is not finite.
    policy.SetWeightExpression("if($Name==\"a\"){1/0}else{1e308*10}");
    // Lay sets the expression itself, so it is handed the one just set; its default would replace
    // that with an empty one. 1e308 * 10 is beyond what a double can hold and becomes infinite,
    // while the other note divides by zero.
    Lay(300, 200, policy.WeightExpression());
    for (Node* note : {a, b}) {
        SRect const r = Info(note)->Frame();
        EXPECT_TRUE(std::isfinite(r.Left()) && std::isfinite(r.Width()) && std::isfinite(r.Top()) &&
                    std::isfinite(r.Height()));
    }
}

// On random trees and weights the ordered-treemap invariants hold: siblings keep their order,
// each child's area is its share of the inner rectangle, and the children tile that rectangle
// without overlapping.
TEST_F(TreemapLayoutTest, RandomTreesKeepOrderProportionAndTiling) {
    // The fixed seed gives the same sequence of random numbers on each run, so a failure in a
    // given round can be repeated.
    std::mt19937 random(58);
    for (int round = 0; round < 30; ++round) {
        top = Make("top " + std::to_string(round));
        std::vector<Node*> containers{top};
        int const count = 2 + int(random() % 30);
        for (int i = 0; i < count; ++i) {
            // The parent is drawn from all containers so far, and about one note in four becomes
            // one itself, so the trees differ in both depth and breadth. Weights run from 0 to 49,
            // which lets notes without any area occur.
            Node* parent = containers[random() % containers.size()];
            Node* note = Weighing("n", double(random() % 50), parent);
            if (random() % 4 == 0) containers.push_back(note);
        }
        Lay(200 + random() % 800, 200 + random() % 600, "$Width");
        for (Node* container : containers) {
            LayoutInfo* info = Info(container);
            NodeVector const kids = TreemapSurveyor::Kids(container);
            SRect const frame = info->Frame();
            // Containers that show no children are passed over, by the same limits of 8 and 20
            // that the partition uses; the frames of their children would say nothing about
            // tiling.
            if (kids.empty() || !info->InUse() || frame.Width() <= 8 || frame.Height() <= 20)
                continue;
            SRect inner = frame;
            inner.Inset(4, 4);
            inner.SetTop(inner.Top() + 12);
            double const area = inner.Width() * inner.Height();
            double covered = 0;
            for (std::size_t i = 0; i < kids.size(); ++i) {
                SRect const r = Info(kids[i])->Frame();
                double const share = Info(kids[i])->TreemapWeight();
                // After the layout a note's weight is its share among its siblings: a share of 0.2
                // in an inner rectangle of 100 by 50 must cover 1000. The tolerance grows with the
                // area.
                EXPECT_NEAR(r.Width() * r.Height(), share * area, 1e-6 * area + 1e-6);
                EXPECT_GE(r.Left(), inner.Left() - 1e-6);
                EXPECT_GE(r.Top(), inner.Top() - 1e-6);
                EXPECT_LE(r.Right(), inner.Right() + 1e-6);
                EXPECT_LE(r.Bottom(), inner.Bottom() + 1e-6);
                covered += r.Width() * r.Height();
                for (std::size_t j = i + 1; j < kids.size(); ++j) {
                    SRect const other = Info(kids[j])->Frame();
                    // The width that both rectangles have in common, negative when they lie apart.
                    // They overlap only if the common width and height both exceed the tolerance,
                    // so neighbours may touch along an edge.
                    double const w =
                        std::min(r.Right(), other.Right()) - std::max(r.Left(), other.Left());
                    double const h =
                        std::min(r.Bottom(), other.Bottom()) - std::max(r.Top(), other.Top());
                    EXPECT_FALSE(w > 1e-6 && h > 1e-6) << "overlap in round " << round;
                    // Order: a later sibling never lies wholly left of and above an earlier one.
                    EXPECT_FALSE(other.Right() <= r.Left() - 1e-6 &&
                                 other.Bottom() <= r.Top() - 1e-6);
                }
            }
            // If all siblings weigh 0 they cover nothing, and only then may the inner rectangle
            // stay empty. In every other case the areas must add up to the whole, which together
            // with the overlap check means there are no gaps.
            double total = 0;
            for (Node* kid : kids) total += Info(kid)->TreemapWeight();
            if (total > 0) EXPECT_NEAR(covered, area, 1e-6 * area);
        }
    }
}

// The running sums place every note where adding each strip's weights again for every trial
// places it: on long lists (many trials each), equal weights (every note weighing 1, where the
// shapes of successive trials come closest) and mixed ones, down nested containers.
struct WeighingCase {
    std::string name;
    int count;
    std::function<double(std::mt19937&)> weight;
};

class TreemapWeighingTest : public TreemapLayoutTest,
                            public ::testing::WithParamInterface<WeighingCase> {};

TEST_P(TreemapWeighingTest, RunningSumsPlaceNotesAsAddingEachTrialDoes) {
    WeighingCase const& c = GetParam();
    std::mt19937 random(63);
    for (int round = 0; round < 12; ++round) {
        top = Make("top " + std::to_string(round));
        std::vector<Node*> notes;
        std::vector<Node*> containers{top};
        for (int i = 0; i < c.count; ++i) {
            // The first half goes straight under the top, so that one list is long: at least 200
            // siblings for a count of 400. The rest is spread over whatever containers exist by
            // then.
            Node* parent = i < c.count / 2 ? top : containers[random() % containers.size()];
            notes.push_back(Weighing("n", c.weight(random), parent));
            if (random() % 8 == 0) containers.push_back(notes.back());
        }
        double const width = 300 + random() % 1500;
        double const height = 200 + random() % 1000;
        Lay(width, height, "$Width");
        // The same rectangle as the port given to Lay, so both runs partition the whole area from
        // the top down.
        SRect const rect(0, 0, width, height);
        // Both runs write into the infos of the same host, so the frames are copied out before the
        // next run overwrites them. The weights are those Lay stored, which makes the way of
        // summing the only difference between the runs.
        auto framesBy = [&](TreemapPartition::Weighing weighing) {
            TreemapPartition partition(*host);
            partition.SetWeighing(weighing);
            partition.RecordFrame(top, rect);
            std::vector<SRect> frames;
            for (Node* note : notes) frames.push_back(Info(note)->Frame());
            return frames;
        };
        std::vector<SRect> const plain = framesBy(TreemapPartition::Weighing::kAddedEachTrial);
        std::vector<SRect> const summed = framesBy(TreemapPartition::Weighing::kRunningSums);
        // The two ways add in a different order and so round differently; the allowance grows with
        // the port, and for 1000 by 500 it is 1.5e-6.
        double const near = 1e-9 * (width + height);
        for (std::size_t i = 0; i < notes.size(); ++i) {
            EXPECT_NEAR(summed[i].Left(), plain[i].Left(), near) << round << " note " << i;
            EXPECT_NEAR(summed[i].Top(), plain[i].Top(), near) << round << " note " << i;
            EXPECT_NEAR(summed[i].Right(), plain[i].Right(), near) << round << " note " << i;
            EXPECT_NEAR(summed[i].Bottom(), plain[i].Bottom(), near) << round << " note " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Weights, TreemapWeighingTest,
    ::testing::Values(
        WeighingCase{"Equal", 400, [](std::mt19937&) { return 1.0; }},
        WeighingCase{"WholeWithZeros", 400,
                     [](std::mt19937& random) { return double(random() % 12); }},
        WeighingCase{"Spread", 300,
                     [](std::mt19937& random) {
                         // Multiplies 1 to 1000 by a power of two from -20 to 19, so weights range
                         // from about 1e-6 to about 5e8. Sums over such unequal numbers are where
                         // rounding would be most likely to part the two ways.
                         return std::ldexp(double(random() % 1000 + 1), int(random() % 40) - 20);
                     }},
        WeighingCase{"Few", 5, [](std::mt19937& random) { return double(random() % 4); }}),
    [](auto const& info) { return info.param.name; });

}  // namespace
}  // namespace plx
