/*
 * Checks a quad tree against slower but plainer ways to the same answer. The generic tree is first
 * given hand-picked IndexBox rectangles, then random ones: its queries are compared with a linear
 * scan, and a bulk-built tree is compared node by node with one filled by Add. The note tests do
 * the same with a map, which is filled first and then indexed from its children, and compare the
 * answers as lists of names. Random data come from fixed seeds, so a failing run can be repeated
 * with the same input.
 */
#include "mapview/PlxNodeQuadTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "mapview/EdgeMatcher.h"
#include "model/MapFixture.h"
#include "model/NodeFacade.h"
#include "model/NodePosition.h"

namespace plx {
namespace {

constexpr double kIndexInf = std::numeric_limits<double>::infinity();
// Ordering comparisons with NaN are false, so a check that asks whether an edge lies beyond the
// bounds would not notice one. The tests feed it in and expect a refusal.
constexpr double kIndexNaN = std::numeric_limits<double>::quiet_NaN();

// A bare element for the generic tree.
struct IndexBox {
    SRect rect;
    // The loops here number boxes in the order they are made, so the id tells which of several
    // identical boxes came first.
    int id = 0;
    SRect Rect() const { return rect; }
};

using BoxTree = PlxQuadTree<IndexBox>;

// Keeps the order of the notes, so comparing two name lists also checks the order in which an
// index answered. Tests that compare with a scan in child order sort both lists first.
std::vector<std::string> IndexNames(NodeVector const& notes) {
    std::vector<std::string> names;
    for (Node* note : notes) names.push_back(NodeFacade(note).Name());
    return names;
}

// Null becomes "none", so two indexes that both find no neighbour compare equal, and a null
// against a note shows up as a readable mismatch.
std::string IndexNameOf(Node const* note) { return note ? NodeFacade(note).Name() : "none"; }

// --- The generic tree: splitting, straddling, refusals ---

TEST(PlxQuadTreeTest, TheSixthElementInOneQuadrantSplitsTheNode) {
    BoxTree tree(SRect(0, 0, 100, 100));
    // The boxes run down the diagonal from (0, 0)-(1, 1) to (4, 4)-(5, 5), well inside the
    // quadrant (0, 0)-(50, 50), so they all compete for the same child.
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(tree.Add(IndexBox{SRect(i, i, i + 1, i + 1), i}));
    EXPECT_EQ(tree.ChildAt(0), nullptr) << "five elements fit without a split";
    EXPECT_TRUE(tree.Add(IndexBox{SRect(10, 10, 11, 11), 5}));
    // Count covers a node's own elements, TotalCount the whole subtree. A split does not hand
    // everything down: id 0 remains at the root and ids 1 to 5 go to child 0, which gives 1 + 5 =
    // 6.
    EXPECT_EQ(tree.Count(), 1u);
    EXPECT_EQ(tree.begin()->id, 0) << "the first element stays in the node";
    ASSERT_NE(tree.ChildAt(0), nullptr);
    EXPECT_EQ(tree.ChildAt(0)->Count(), 5u);
    EXPECT_EQ(tree.ChildAt(0)->Bounds(), SRect(0, 0, 50, 50));
    // Children are numbered clockwise from the top left, with y growing downwards: 1 is top right,
    // 2 bottom right, 3 bottom left. Index 4 is past the last child and answers null.
    EXPECT_EQ(tree.ChildAt(1)->Bounds(), SRect(50, 0, 100, 50));
    EXPECT_EQ(tree.ChildAt(2)->Bounds(), SRect(50, 50, 100, 100));
    EXPECT_EQ(tree.ChildAt(3)->Bounds(), SRect(0, 50, 50, 100));
    EXPECT_EQ(tree.ChildAt(4), nullptr);
    EXPECT_EQ(tree.TotalCount(), 6u);
}

// The sixth element splits the root, but the box from x 40 to 60 crosses the dividing line at x =
// 50 and fits no quadrant, so it joins id 0 at the root and Count is 2. A query must therefore
// look at a node's own elements as well as at the child under the point: (45, 15) lies in quadrant
// 0 and (55, 15) in quadrant 1, and both must find id 99.
TEST(PlxQuadTreeTest, AnElementAcrossTheMiddleStaysInTheParentAndIsFoundFromEitherSide) {
    BoxTree tree(SRect(0, 0, 100, 100));
    for (int i = 0; i < 5; ++i) tree.Add(IndexBox{SRect(i, i, i + 1, i + 1), i});
    tree.Add(IndexBox{SRect(40, 10, 60, 20), 99});
    ASSERT_NE(tree.ChildAt(0), nullptr);
    EXPECT_EQ(tree.Count(), 2u);
    ASSERT_NE(tree.ElementAt(SPoint(45, 15)), nullptr);
    EXPECT_EQ(tree.ElementAt(SPoint(45, 15))->id, 99);
    EXPECT_EQ(tree.ElementAt(SPoint(55, 15))->id, 99);
    // This rectangle lies wholly in quadrant 1 and shares just the corner (58, 18)-(60, 20) with
    // the straddling box.
    EXPECT_TRUE(tree.Overlaps(SRect(58, 18, 70, 30)));
}

struct RefusedIndexCase {
    std::string name;
    SRect rect;
};

// GoogleTest prints a parameter with this operator, so a failure shows the case's name instead of
// its raw bytes.
std::ostream& operator<<(std::ostream& out, RefusedIndexCase const& c) { return out << c.name; }

class RefusedElementTest : public ::testing::TestWithParam<RefusedIndexCase> {};

// A refusal must be reported and leave nothing behind. The point (99, 99) lies inside the
// SticksOut rectangle, so a box indexed anyway, or clipped to the bounds, would be hit there.
TEST_P(RefusedElementTest, IsNotIndexedAndNeverFound) {
    BoxTree tree(SRect(0, 0, 100, 100));
    EXPECT_FALSE(tree.Add(IndexBox{GetParam().rect, 1}));
    EXPECT_EQ(tree.TotalCount(), 0u);
    EXPECT_FALSE(tree.HitBy(SPoint(99, 99)));
    EXPECT_FALSE(tree.Overlaps(SRect(0, 0, 100, 100)));
}

// Non-finite rectangles are refused even where the bounds would seem to hold them.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedElementTest,
    ::testing::Values(RefusedIndexCase{"SticksOut", SRect(90, 90, 110, 100)},
                      RefusedIndexCase{"NegativeSize", SRect(50, 50, 40, 60)},
                      RefusedIndexCase{"NaNLeft", SRect(kIndexNaN, 10, 20, 20)},
                      RefusedIndexCase{"InfiniteRight", SRect(10, 10, kIndexInf, 20)}),
    [](auto const& info) { return info.param.name; });

TEST(PlxQuadTreeTest, ChildAtIsNullOnATreeThatHasNotSplit) {
    BoxTree tree(SRect(0, 0, 10, 10));
    tree.Add(IndexBox{SRect(1, 1, 2, 2), 1});
    // Indexes 4 and 5 are past the four quadrants and must answer null like the others.
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(tree.ChildAt(i), nullptr);
}

// Departure from unbounded splitting: many elements at one spot stay in a shallow tree.
TEST(PlxQuadTreeTest, ManyElementsAtOneSpotKeepTheTreeShallow) {
    // A point, a speck and a unit square. Without a limit the halving of a side of 1e6 would go
    // deep: the unit square still fits a quadrant after 19 halvings (side about 1.9) and no longer
    // after 20 (about 0.95). The point has no size, so size alone would never stop the descent.
    for (SRect spot : {SRect(3, 3, 3, 3), SRect(0, 0, 1e-9, 1e-9), SRect(0, 0, 1, 1)}) {
        BoxTree tree(SRect(0, 0, 1e6, 1e6));
        // ASSERT stops at the first refusal, where EXPECT could print up to 5000 messages.
        for (int i = 0; i < 5000; ++i) ASSERT_TRUE(tree.Add(IndexBox{spot, i}));
        EXPECT_EQ(tree.TotalCount(), 5000u);
        int depth = 0;
        // The spots lie at or next to the root's top left corner, so the descent starts in child
        // 0. The walk ends at the first node without such a child, and depth keeps the last value
        // seen.
        for (BoxTree const* node = &tree; node; node = node->ChildAt(0)) depth = node->Depth();
        EXPECT_LE(depth, BoxTree::kMaxDepth);
        ASSERT_NE(tree.ElementAt(spot.TopLeft()), nullptr);
        // All 5000 boxes share this corner, so each is a candidate, and the first one added must
        // be the answer.
        EXPECT_EQ(tree.ElementAt(spot.TopLeft())->id, 0);
    }
}

// --- Queries against a brute-force scan ---

struct RandomIndexFrames {
    // In the order made, refused boxes included, with each id equal to its position in the vector.
    std::vector<IndexBox> boxes;
    SRect bounds;
};

// Mixes ordinary boxes with awkward ones. Corners lie between -50 and 50 and sizes are below 8, so
// an ordinary box ends below 58 and fits the bounds of -60 to 60. The special draw runs from 0 to
// 19, which gives each awkward case a chance of 1 in 20. With the same seed, a smaller count
// yields the first boxes of a larger one.
RandomIndexFrames MakeIndexFrames(unsigned seed, int count) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> place(-50, 50);
    std::uniform_real_distribution<double> size(0, 8);
    std::uniform_int_distribution<int> special(0, 19);
    RandomIndexFrames frames;
    frames.bounds = SRect(-60, -60, 60, 60);
    for (int i = 0; i < count; ++i) {
        double x = place(random);
        double y = place(random);
        double w = size(random);
        double h = size(random);
        switch (special(random)) {
            case 0:
                // Having no width is no reason for refusal: the tree takes boxes without area.
                w = 0;
                break;
            case 1:
                // The right edge becomes NaN as well, since it is computed as x + w.
                x = kIndexNaN;
                break;
            case 2:
                // Puts the bottom edge 1 above the top.
                h = -1;
                break;
            case 3:
                x = 1e9;
                break;  // outside the root
            case 4:
                x = 2;
                y = 2;
                w = 1;
                h = 1;
                break;  // a crowded spot
            default:
                break;
        }
        frames.boxes.push_back(IndexBox{SRect(x, y, x + w, y + h), i});
    }
    return frames;
}

class QuadTreeOracleTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(QuadTreeOracleTest, QueriesEqualABruteForceScan) {
    RandomIndexFrames frames = MakeIndexFrames(GetParam(), 400);
    BoxTree tree(frames.bounds);
    // What the tree should hold: the boxes that are finite and within the bounds. The scans below
    // run over this list in id order.
    std::vector<IndexBox> indexed;
    for (IndexBox const& box : frames.boxes) {
        bool const fits = IsFiniteRect(box.rect) && frames.bounds.Contains(box.rect);
        EXPECT_EQ(tree.Add(box), fits) << box.id;
        if (fits) indexed.push_back(box);
    }
    EXPECT_EQ(tree.TotalCount(), indexed.size());
    // A seed of its own keeps the queries from repeating the draws that placed the boxes. Points
    // from -65 to 65 can fall outside the root, which ends at 60.
    std::mt19937 random(GetParam() + 1000);
    std::uniform_real_distribution<double> place(-65, 65);
    std::uniform_real_distribution<double> size(0, 20);
    for (int q = 0; q < 300; ++q) {
        SPoint const p(place(random), place(random));
        bool hit = false;
        for (IndexBox const& box : indexed) hit = hit || box.rect.HitBy(p);
        // Boxes may overlap and the tree need not pick the one the scan met first. So the test
        // asks that something is found exactly when something is there, and that the point really
        // hits it.
        IndexBox const* found = tree.ElementAt(p);
        EXPECT_EQ(found != nullptr, hit);
        if (found) {
            EXPECT_TRUE(found->rect.HitBy(p));
        }

        double const x = place(random);
        double const y = place(random);
        SRect const r(x, y, x + size(random), y + size(random));
        std::vector<int> expected;
        for (IndexBox const& box : indexed) {
            if (box.rect.Overlaps(r)) expected.push_back(box.id);
        }
        std::vector<int> got;
        tree.ForEachOverlapping(r, [&](IndexBox const& box) { got.push_back(box.id); });
        // The tree visits elements node by node, not by id. The expected list is already
        // ascending, so sorting this one is enough; a box visited twice would leave a duplicate
        // and fail the comparison.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected);
        EXPECT_EQ(tree.Overlaps(r), !expected.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, QuadTreeOracleTest, ::testing::Values(1u, 2u, 3u, 17u, 2026u));

// Two trees alike node for node: the same bounds, depth and elements in the same order, and
// children alike.
void ExpectSameTree(BoxTree const* bulk, BoxTree const* inserted, std::string const& where) {
    // A fatal assertion leaves just this call, so the caller still goes on to the other quadrants.
    // Past this line both pointers are null or neither is, which is why one null test is enough.
    ASSERT_EQ(bulk == nullptr, inserted == nullptr) << where;
    if (!bulk) return;
    EXPECT_EQ(bulk->Bounds(), inserted->Bounds()) << where;
    EXPECT_EQ(bulk->Depth(), inserted->Depth()) << where;
    std::vector<int> bulkIds;
    std::vector<int> insertedIds;
    for (IndexBox const& box : *bulk) bulkIds.push_back(box.id);
    for (IndexBox const& box : *inserted) insertedIds.push_back(box.id);
    // Compared unsorted, because the stored order counts. When the ids differ, the children of
    // this node are not visited.
    ASSERT_EQ(bulkIds, insertedIds) << where;
    // The path grows with each level, so a failure at "count 40/0/2" is in quadrant 2 of quadrant
    // 0.
    for (std::size_t i = 0; i < 4; ++i)
        ExpectSameTree(bulk->ChildAt(i), inserted->ChildAt(i), where + "/" + std::to_string(i));
}

class BulkBuildTest : public ::testing::TestWithParam<unsigned> {};

// Built from all the rectangles at once or one by one, the tree is the same: crowded spots,
// straddlers, refused and non-finite rectangles included.
TEST_P(BulkBuildTest, MakesTheTreeThatAddingOneByOneMakes) {
    // A node holds five elements in one quadrant and splits on the sixth, so 5, 6 and 7 stand on
    // either side of that step, while 0 and 1 cover a build with next to nothing to place. These
    // are boxes offered; refused ones make the tree smaller.
    for (int count : {0, 1, 5, 6, 7, 40, 400}) {
        RandomIndexFrames frames = MakeIndexFrames(GetParam(), count);
        std::vector<SRect> rects;
        // The two lists run in step: rects[i] must be the rectangle of boxes[i].
        for (IndexBox const& box : frames.boxes) rects.push_back(box.rect);
        BoxTree inserted(frames.bounds);
        std::size_t added = 0;
        for (IndexBox const& box : frames.boxes) added += inserted.Add(box) ? 1 : 0;
        BoxTree bulk(frames.bounds);
        // The result counts the elements accepted, not those offered.
        EXPECT_EQ(bulk.AddAllAt(frames.boxes, rects), added);
        EXPECT_EQ(bulk.TotalCount(), inserted.TotalCount());
        ExpectSameTree(&bulk, &inserted, "count " + std::to_string(count));
    }
}

// Many at one spot in a node too small to split any further stay together, as they do added
// one by one.
TEST(BulkBuildTest, ATreeFullAtOneSpotIsTheSame) {
    std::vector<IndexBox> boxes;
    std::vector<SRect> rects;
    for (int i = 0; i < 300; ++i) {
        boxes.push_back(IndexBox{SRect(0, 0, 1e-9, 1e-9), i});
        rects.push_back(boxes.back().rect);
    }
    BoxTree inserted(SRect(0, 0, 1, 1));
    for (IndexBox const& box : boxes) inserted.Add(box);
    BoxTree bulk(SRect(0, 0, 1, 1));
    EXPECT_EQ(bulk.AddAllAt(boxes, rects), boxes.size());
    ExpectSameTree(&bulk, &inserted, "spot");
}

// A tree that holds elements already takes more one by one, as Add would.
TEST(BulkBuildTest, ATreeThatHoldsElementsAddsTheRestInTurn) {
    RandomIndexFrames frames = MakeIndexFrames(5, 200);
    std::vector<SRect> rects;
    for (IndexBox const& box : frames.boxes) rects.push_back(box.rect);
    BoxTree inserted(frames.bounds);
    BoxTree bulk(frames.bounds);
    // Both trees take the first 50 through Add, so the second one is no longer empty when AddAllAt
    // is called.
    for (std::size_t i = 0; i < 50; ++i) {
        inserted.Add(frames.boxes[i]);
        bulk.Add(frames.boxes[i]);
    }
    for (std::size_t i = 50; i < frames.boxes.size(); ++i) inserted.Add(frames.boxes[i]);
    // Both spans are cut at 50, which keeps each box beside its own rectangle.
    bulk.AddAllAt(std::span(frames.boxes).subspan(50), std::span(rects).subspan(50));
    ExpectSameTree(&bulk, &inserted, "grown");
}

INSTANTIATE_TEST_SUITE_P(Seeds, BulkBuildTest, ::testing::Values(1u, 2u, 3u, 17u, 2026u));

// --- The note index ---

class PlxNodeQuadTreeTest : public test::MapFixture {
protected:
    // Builds a fresh index from the map's children as they are at the call, so notes must be
    // placed first. A second call destroys the earlier index and leaves the reference to it
    // dangling.
    PlxNodeQuadTree& Index() {
        tree = std::make_unique<PlxNodeQuadTree>();
        tree->AddChildrenOfNode(map);
        return *tree;
    }
    std::unique_ptr<PlxNodeQuadTree> tree;
};

// The note at (0, 0) ends at x = 2 and the adornment spans (-3, 1)-(-1, 3), which unite to (-3,
// 0)-(2, 3). Had the separator at (20, 20) counted, the bounds would reach past 20. The note with
// a NaN position is left out too, so four notes give a total of 2.
TEST_F(PlxNodeQuadTreeTest, IndexesTheChildrenButNotSeparatorsAndTakesTheirUnionAsBounds) {
    At("a", 0, 0);
    Node* separator = At("sep", 20, 20);
    separator->SetBoolean("Separator", true);
    Adorn("adorn", -3, 1, 2, 2);
    At("odd", kIndexNaN, 0);
    PlxNodeQuadTree& index = Index();
    EXPECT_EQ(index.IndexedParent(), map);
    EXPECT_EQ(index.TotalCount(), 2u);
    EXPECT_EQ(index.Bounds(), SRect(-3, 0, 2, 3));
    EXPECT_TRUE(index.NodesThatOverlap(SRect(19, 19, 30, 30)).empty());
    EXPECT_EQ(IndexNames(index.NodesThatOverlap(SRect(-10, -10, 10, 10))),
              (std::vector<std::string>{"a", "adorn"}));
}

// NodesWithin asks two things: the rectangle must overlap the square of side d centred on p, and
// the centre must be closer to p than d. At d = 1.5 the square reaches x = 1.75 and b starts at
// 1.5, so b passes the first and fails the second.
TEST_F(PlxNodeQuadTreeTest, ANoteOverlapsItselfAndNotesWithinMeasureFromTheCentre) {
    Node* a = At("a", 0, 0, 2, 2);  // centre (1, 1)
    At("b", 1.5, 0, 2, 2);          // centre (2.5, 1)
    PlxNodeQuadTree& index = Index();
    EXPECT_EQ(IndexNames(index.NodesThatOverlapNote(a)), (std::vector<std::string>{"a", "b"}));
    // d = 3 round p = (1, 1): square (-0.5, -0.5)-(2.5, 2.5).
    EXPECT_EQ(IndexNames(index.NodesWithin(3, SPoint(1, 1))), (std::vector<std::string>{"a", "b"}));
    // The centre of a has the same x as p; such a note is answered on the left and not on the
    // right.
    EXPECT_EQ(IndexNames(index.NodesWithinToLeftOf(3, SPoint(1, 1))),
              (std::vector<std::string>{"a"}));
    EXPECT_EQ(IndexNames(index.NodesWithinToRightOf(3, SPoint(1, 1))),
              (std::vector<std::string>{"b"}));
    // Centres 1.5 from p are dropped at d = 1.5: strictly closer only.
    EXPECT_EQ(IndexNames(index.NodesWithin(1.5, SPoint(1, 1))), (std::vector<std::string>{"a"}));
}

// A note whose centre is within d of p but whose rectangle misses the square of side d.
TEST_F(PlxNodeQuadTreeTest, ACentreWithinReachIsNotEnoughWhenTheRectangleMissesTheSquare) {
    At("thin", 0, 0, 10, 0.1);  // centre (5, 0.05), spans x 0–10
    At("other", 20, 20);
    PlxNodeQuadTree& index = Index();
    // p = (5, 0.85), d = 1: the centre lies 0.8 d away; the square spans y 0.35–1.35.
    EXPECT_TRUE(index.NodesWithin(1, SPoint(5, 0.85)).empty());
    // From y = 0.55 the square spans y 0.05 to 1.05 and meets the rectangle, which ends at 0.1.
    // The centre is 0.5 away.
    EXPECT_EQ(IndexNames(index.NodesWithin(1, SPoint(5, 0.55))),
              (std::vector<std::string>{"thin"}));
}

TEST_F(PlxNodeQuadTreeTest, IndexQueriesEqualAScanOfTheNotesOnRandomMaps) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(-30, 30);
    std::uniform_real_distribution<double> size(0.2, 5);
    for (int i = 0; i < 300; ++i)
        At("n" + std::to_string(i), place(random), place(random), size(random), size(random));
    PlxNodeQuadTree& index = Index();
    std::vector<Node*> all;
    for (Node* child = map->Son(); child; child = child->Brother()) all.push_back(child);
    for (int q = 0; q < 200; ++q) {
        double const x = place(random);
        double const y = place(random);
        SRect const r(x, y, x + size(random) * 2, y + size(random) * 2);
        std::vector<std::string> expected;
        for (Node* note : all) {
            if (NodePosition(note).MapRect().Overlaps(r)) expected.push_back(IndexNameOf(note));
        }
        // The index need not answer in child order, so both lists are sorted by name before they
        // are compared.
        std::vector<std::string> got = IndexNames(index.NodesThatOverlap(r));
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected);
    }
}

// Notes moved one at a time and indexed again where they are answer as a new index would; a
// note moved out of the bounds cannot be, and is found nowhere until the index is built anew.
TEST_F(PlxNodeQuadTreeTest, MovedNotesAreFoundWhereTheyAreNow) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> place(-30, 30);
    for (int i = 0; i < 200; ++i) At("n" + std::to_string(i), place(random), place(random), 2, 2);
    PlxNodeQuadTree& index = Index();
    std::vector<Node*> all;
    for (Node* child = map->Son(); child; child = child->Brother()) all.push_back(child);
    for (int step = 0; step < 100; ++step) {
        // 7 shares no factor with the 200 notes, so the 100 steps move 100 different ones: step 29
        // gives 203 % 200 = 3.
        Node* note = all[std::size_t(step) * 7 % all.size()];
        // The draw already stays within -30 and 30, so in effect the clamp lowers values above 27:
        // 29.4 becomes 27, and the right edge of a note 2 wide lands at 29.
        NodeFacade(note).SetDouble("Xpos", std::clamp(place(random), -30.0, 27.0));
        NodeFacade(note).SetDouble("Ypos", std::clamp(place(random), -30.0, 27.0));
        // The attributes are set first, because MoveNode is given just the note and has to take
        // the new place from it.
        ASSERT_TRUE(index.MoveNode(note));
    }
    for (int q = 0; q < 100; ++q) {
        double const x = place(random);
        double const y = place(random);
        SRect const r(x, y, x + 6, y + 6);
        std::vector<std::string> expected;
        for (Node* note : all)
            if (NodePosition(note).MapRect().Overlaps(r)) expected.push_back(IndexNameOf(note));
        std::vector<std::string> got = IndexNames(index.NodesThatOverlap(r));
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected);
    }
    // The moves must neither lose a note nor leave a second entry behind.
    EXPECT_EQ(index.TotalCount(), all.size());

    NodeFacade(all[0]).SetDouble("Xpos", 500);
    // The bounds were fixed when the index was built, and 500 is beyond them. The old entry must
    // go all the same, so the query over everything finds one note fewer.
    EXPECT_FALSE(index.MoveNode(all[0]));
    EXPECT_TRUE(index.NodesThatOverlap(SRect(-1000, -1000, 1000, 1000)).size() == all.size() - 1);
}

// The index of a map built from all its children at once answers as one that indexes them one
// by one in child order: the same notes in the same order, the same nearest neighbours.
struct IndexQueryCase {
    std::string name;
    SRect rect;
};

std::ostream& operator<<(std::ostream& out, IndexQueryCase const& c) { return out << c.name; }

class BulkIndexTest : public test::MapFixture,
                      public ::testing::WithParamInterface<IndexQueryCase> {
protected:
    // The bulk index is built first because the other one takes its bounds. With different bounds
    // the two could split along different lines and answer in another order.
    void SetUp() override {
        MapFixture::SetUp();
        std::mt19937 random(23);
        std::uniform_real_distribution<double> place(-30, 30);
        std::uniform_real_distribution<double> size(0.2, 5);
        for (int i = 0; i < 300; ++i)
            At("n" + std::to_string(i), place(random), place(random), size(random), size(random));
        // A crowded spot, a note across the middle, an adornment, one that is never indexed.
        for (int i = 0; i < 20; ++i) At("spot" + std::to_string(i), 2, 2, 1, 1);
        At("wide", -30, -0.5, 60, 1);
        Adorn("adorn", -10, -10, 4, 4);
        At("odd", kIndexNaN, 0);
        bulk.AddChildrenOfNode(map);
        oneByOne = std::make_unique<PlxNodeQuadTree>(bulk.Bounds());
        // Every child is handed over, the one at NaN too; AddNode has to leave it out by itself
        // for the totals to agree.
        for (Node* child = map->Son(); child; child = child->Brother()) oneByOne->AddNode(child);
    }
    PlxNodeQuadTree bulk;
    std::unique_ptr<PlxNodeQuadTree> oneByOne;
};

TEST_P(BulkIndexTest, AnswersAsAnIndexBuiltOneNoteAtATime) {
    SRect const rect = GetParam().rect;
    EXPECT_EQ(bulk.TotalCount(), oneByOne->TotalCount());
    NodeVector const found = bulk.NodesThatOverlap(rect);
    // Not sorted, since the two indexes must agree on the order as well.
    EXPECT_EQ(IndexNames(found), IndexNames(oneByOne->NodesThatOverlap(rect)));
    SPoint const centre = rect.Center();
    // For TheCrowdedSpot the centre is (2.55, 2.55) and the reach 0.1. The twenty notes there have
    // their centres at (2.5, 2.5), about 0.07 away, so they are close enough to be answered.
    double const reach = std::max(rect.Width(), rect.Height());
    EXPECT_EQ(IndexNames(bulk.NodesWithin(reach, centre)),
              IndexNames(oneByOne->NodesWithin(reach, centre)));
    using Query = Node* (PlxNodeQuadTree::*)(Node const*) const;
    // Member pointers let one loop put all five neighbour queries to both indexes. Notes found by
    // the rectangle are the ones asked about, so the case outside the bounds makes no neighbour
    // query.
    for (Query query :
         {&PlxNodeQuadTree::NodeWithTopEdgeNearestTo, &PlxNodeQuadTree::NodeWithLeftEdgeNearestTo,
          &PlxNodeQuadTree::NodeWithHorizontalCenterNearestTo, &PlxNodeQuadTree::NodeToRightOf,
          &PlxNodeQuadTree::NodeBelow}) {
        for (Node* note : found)
            EXPECT_EQ(IndexNameOf((bulk.*query)(note)), IndexNameOf(((*oneByOne).*query)(note)))
                << IndexNameOf(note);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Queries, BulkIndexTest,
    ::testing::Values(IndexQueryCase{"Everything", SRect(-100, -100, 100, 100)},
                      IndexQueryCase{"ACorner", SRect(-30, -30, -20, -20)},
                      IndexQueryCase{"AcrossTheMiddle", SRect(-1, -1, 1, 1)},
                      IndexQueryCase{"TheCrowdedSpot", SRect(2.5, 2.5, 2.6, 2.6)},
                      IndexQueryCase{"AThinStrip", SRect(-40, 10, 40, 10.01)},
                      IndexQueryCase{"TheAdornment", SRect(-9, -9, -8, -8)},
                      IndexQueryCase{"OutsideTheBounds", SRect(200, 200, 300, 300)}),
    [](auto const& info) { return info.param.name; });

}  // namespace
}  // namespace plx
