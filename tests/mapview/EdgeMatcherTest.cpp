/*
 * Checks the matchers that measure how far a rectangle is from lining up with a reference note,
 * and the quad tree queries that use such distances to find the nearest note. A table pairs each
 * query with its matcher under a short name, and most tests pick from it or walk through it.
 * Matchers are tested alone first, then queries on small layouts, then each query against a plain
 * scan of random notes. An index is filled from the map after the notes are placed, so notes added
 * later need a new index.
 */
#include "mapview/EdgeMatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "mapview/PlxNodeQuadTree.h"
#include "model/MapFixture.h"
#include "model/NodeFacade.h"
#include "model/NodePosition.h"

namespace plx {
namespace {

using EdgeQuery = Node* (PlxNodeQuadTree::*)(Node const*) const;

// Ties a query on the index to the matcher that measures the same thing, so that the scan below
// can judge the query by that matcher's distances.
struct NamedEdgeQuery {
    char const* name;
    EdgeQuery query;
    // A factory and not a matcher, because a matcher is bound to one reference note when it is
    // constructed.
    std::function<std::unique_ptr<EdgeMatcher>(Node const*)> matcher;
};

// Wraps the constructor of M in a function, since a constructor's address cannot be taken. The
// unique_ptr to M converts to one to EdgeMatcher on return.
template <class M>
std::function<std::unique_ptr<EdgeMatcher>(Node const*)> MakeMatcher() {
    return [](Node const* note) { return std::make_unique<M>(note); };
}

// Built once, on first use. The names are the keys used by the case tables below, so renaming one
// here means renaming it there.
std::vector<NamedEdgeQuery> const& AllEdgeQueries() {
    static std::vector<NamedEdgeQuery> const queries = {
        {"top", &PlxNodeQuadTree::NodeWithTopEdgeNearestTo, MakeMatcher<TopEdgeMatcher>()},
        {"bottom", &PlxNodeQuadTree::NodeWithBottomEdgeNearestTo, MakeMatcher<BottomEdgeMatcher>()},
        {"left", &PlxNodeQuadTree::NodeWithLeftEdgeNearestTo, MakeMatcher<LeftEdgeMatcher>()},
        {"right", &PlxNodeQuadTree::NodeWithRightEdgeNearestTo, MakeMatcher<RightEdgeMatcher>()},
        {"xcentre", &PlxNodeQuadTree::NodeWithHorizontalCenterNearestTo,
         MakeMatcher<XCenterMatcher>()},
        {"ycentre", &PlxNodeQuadTree::NodeWithVerticalCenterNearestTo,
         MakeMatcher<YCenterMatcher>()},
        {"toLeft", &PlxNodeQuadTree::NodeToLeftOf, MakeMatcher<LeftSpacingEdgeMatcher>()},
        {"toRight", &PlxNodeQuadTree::NodeToRightOf, MakeMatcher<RightSpacingEdgeMatcher>()},
        {"below", &PlxNodeQuadTree::NodeBelow, MakeMatcher<BottomSpacingEdgeMatcher>()},
        {"above", &PlxNodeQuadTree::NodeAbove, MakeMatcher<TopSpacingEdgeMatcher>()},
    };
    return queries;
}

EdgeQuery EdgeQueryNamed(std::string const& name) {
    for (NamedEdgeQuery const& q : AllEdgeQueries()) {
        if (name == q.name) return q.query;
    }
    // A null member pointer cannot be called, so a case has to use a name from the table.
    return nullptr;
}

// --- What each matcher measures: reference (0, 0) 2 by 1 ---

struct EdgeMeasureCase {
    std::string name;
    std::string matcher;
    SRect candidate;
    double distance;
};

// Lets GoogleTest print the name of a failing case instead of the bytes of the struct.
std::ostream& operator<<(std::ostream& out, EdgeMeasureCase const& c) { return out << c.name; }

class MeasureTest : public test::MapFixture,
                    public ::testing::WithParamInterface<EdgeMeasureCase> {};

TEST_P(MeasureTest, MeasuresItsDistance) {
    // The reference spans 0 to 2 across and 0 to 1 down, while candidates are given as left, top,
    // right, bottom. Larger y is lower on the map.
    Node* reference = At("ref", 0, 0, 2, 1);
    for (NamedEdgeQuery const& q : AllEdgeQueries()) {
        if (GetParam().matcher != q.name) continue;
        EXPECT_DOUBLE_EQ(q.matcher(reference)->DistanceTo(GetParam().candidate),
                         GetParam().distance);
        return;
    }
    // Reached only if no entry has the name, since a match returns from inside the loop. A
    // misspelt matcher therefore fails instead of passing unmeasured.
    FAIL() << "no matcher " << GetParam().matcher;
}

// Edges and centres compare like with like: XCentre has (0 + 3) / 2 = 1.5 against 1, so 0.5.
// Spacing is the gap between facing edges: Below is 1.5 - 1 = 0.5. Above and below also need the
// horizontal spans to meet, where touching counts: a left edge of 2 is measured, 2.01 gives kFar.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeasureTest,
    ::testing::Values(
        EdgeMeasureCase{"Top", "top", SRect(7, 0.5, 8, 3), 0.5},
        EdgeMeasureCase{"Bottom", "bottom", SRect(7, -1, 8, 1.25), 0.25},
        EdgeMeasureCase{"Left", "left", SRect(-0.75, 9, 1, 10), 0.75},
        EdgeMeasureCase{"Right", "right", SRect(0, 9, 2.5, 10), 0.5},
        EdgeMeasureCase{"XCentre", "xcentre", SRect(0, 5, 3, 6), 0.5},
        EdgeMeasureCase{"YCentre", "ycentre", SRect(5, 0, 6, 2), 0.5},
        EdgeMeasureCase{"GapOnTheLeftWhateverTheHeight", "toLeft", SRect(-3, 40, -0.5, 41), 0.5},
        EdgeMeasureCase{"GapOnTheRight", "toRight", SRect(2.25, 0, 3, 1), 0.25},
        EdgeMeasureCase{"BelowOverlappingHorizontally", "below", SRect(1, 1.5, 4, 2), 0.5},
        EdgeMeasureCase{"BelowTouchingCorner", "below", SRect(2, 1.5, 4, 2), 0.5},
        EdgeMeasureCase{"BelowButWhollyRight", "below", SRect(2.01, 1.5, 4, 2), EdgeMatcher::kFar},
        EdgeMeasureCase{"AboveButWhollyLeft", "above", SRect(-3, -2, -0.01, -0.1),
                        EdgeMatcher::kFar},
        EdgeMeasureCase{"Above", "above", SRect(-3, -2, 0, -0.25), 0.25}),
    [](auto const& info) { return info.param.name; });

// The base class gives kFar, which means no match, and does so even without a reference note.
TEST(EdgeMatcherBaseTest, MeasuresNothing) {
    EdgeMatcher matcher(nullptr);
    EXPECT_EQ(matcher.DistanceTo(SRect(0, 0, 1, 1)), EdgeMatcher::kFar);
}

// --- The queries over the index: reference "ref" at (0, 0), 2 by 1 ---

struct EdgeQueryCase {
    std::string name;
    std::string query;
    std::vector<SRect> others;  // named o0, o1, ...
    // Name of the note found, or "none" when the query returns null.
    std::string expected;
};

std::ostream& operator<<(std::ostream& out, EdgeQueryCase const& c) { return out << c.name; }

class NearestEdgeQueryTest : public test::MapFixture,
                             public ::testing::WithParamInterface<EdgeQueryCase> {};

TEST_P(NearestEdgeQueryTest, FindsTheNearestUnderTheTolerance) {
    Node* reference = At("ref", 0, 0, 2, 1);
    int i = 0;
    for (SRect const& r : GetParam().others) {
        // At takes a position and a size, so the edges of the rectangle are converted here.
        At("o" + std::to_string(i++), r.Left(), r.Top(), r.Width(), r.Height());
    }
    PlxNodeQuadTree index;
    index.AddChildrenOfNode(map);
    // The reference is in the index as well, at distance 0 from itself. The cases expecting "none"
    // show that it is not its own answer.
    Node* found = (index.*EdgeQueryNamed(GetParam().query))(reference);
    EXPECT_EQ(found ? NodeFacade(found).Name() : "none", GetParam().expected);
}

// The tolerance is exclusive: 0.1 is found, 0.15625 is not. That number is exact in binary, so
// rounding does not blur the limit. Alignment alone is not enough, as a note must also reach the
// search area around the reference: with its right edge at 2, a left edge of 6.5 is within reach
// and 7.5 is not. Equal distances, such as 0.1 and -0.1, go to the note added first.
INSTANTIATE_TEST_SUITE_P(
    Cases, NearestEdgeQueryTest,
    ::testing::Values(
        EdgeQueryCase{"ATenthAwayIsFound", "top", {SRect(4, 0.1, 5, 1)}, "o0"},
        EdgeQueryCase{"TheToleranceItselfIsNot", "top", {SRect(4, 0.15625, 5, 1)}, "none"},
        EdgeQueryCase{"TheCloserWins", "left", {SRect(0.1, 3, 1, 4), SRect(0.05, 4, 1, 5)}, "o1"},
        EdgeQueryCase{
            "TiesKeepTheEarlierFound", "left", {SRect(0.1, 3, 1, 4), SRect(-0.1, 3, 1, 4)}, "o0"},
        EdgeQueryCase{"ExactlyAlignedBeatsNearlyAligned",
                      "right",
                      {SRect(1, 3, 2.1, 4), SRect(1, -3, 2, -2)},
                      "o1"},
        EdgeQueryCase{"BeyondTheSearchAreaNeverACandidate", "top", {SRect(7.5, 0, 9, 1)}, "none"},
        EdgeQueryCase{"JustInsideTheSearchArea", "top", {SRect(6.5, 0, 9, 1)}, "o0"},
        EdgeQueryCase{"WhollyRightIsNeverBelow", "below", {SRect(2.5, 1.05, 4, 2)}, "none"},
        EdgeQueryCase{"WhollyRightIsNeverAbove", "above", {SRect(2.5, -1, 4, -0.05)}, "none"},
        EdgeQueryCase{"BelowOverlapping", "below", {SRect(1.5, 1.05, 4, 2)}, "o0"},
        EdgeQueryCase{"LeftGapWithoutVerticalOverlap", "toLeft", {SRect(-3, 3, -0.05, 4)}, "o0"},
        EdgeQueryCase{"RightGap", "toRight", {SRect(2.1, -3, 3, 0.5)}, "o0"},
        EdgeQueryCase{"VerticalCentre", "ycentre", {SRect(4, 0, 5, 1.1)}, "o0"},
        EdgeQueryCase{"HorizontalCentre", "xcentre", {SRect(0.5, 3, 1.6, 4)}, "o0"}),
    [](auto const& info) { return info.param.name; });

class AdornmentQueryTest : public test::MapFixture {};

TEST_F(AdornmentQueryTest, AdornmentsMatchOnlyAdornmentsAndNotesOnlyNotes) {
    Node* note = At("note", 0, 0, 2, 1);
    // Misses the note's top by 0.05, inside the tolerance, just as "band" misses the adornment's
    // top below.
    At("other", 4, 0.05, 2, 1);
    Node* adornment = Adorn("adornment", 0, 3, 2, 1);
    Adorn("band", 4, 3.05, 2, 1);
    At("near", 4, 3, 2, 1);  // exactly aligned with the adornment but no adornment
    PlxNodeQuadTree index;
    index.AddChildrenOfNode(map);
    EXPECT_EQ(NodeFacade(index.NodeWithTopEdgeNearestTo(note)).Name(), "other");
    EXPECT_EQ(NodeFacade(index.NodeWithTopEdgeNearestTo(adornment)).Name(), "band");
    // Far from the earlier notes, so the only neighbour in reach is "beside". It is perfectly
    // aligned but is no adornment, hence the null answer.
    Node* lone = Adorn("lone", 30, 30, 1, 1);
    At("beside", 32, 30, 1, 1);
    PlxNodeQuadTree again;
    again.AddChildrenOfNode(map);
    EXPECT_EQ(again.NodeWithTopEdgeNearestTo(lone), nullptr);
}

TEST_F(AdornmentQueryTest, ManyNotesAtOneSpotAnswerTheFirst) {
    Node* reference = At("ref", 0, 0, 2, 1);
    // 200 equal rectangles cannot be separated by dividing the area further, so the index must
    // cope with all of them in one place. Each is 0.1 away, and the tie goes to the first.
    for (int i = 0; i < 200; ++i) At("same" + std::to_string(i), 3, 0.1, 1, 1);
    PlxNodeQuadTree index;
    index.AddChildrenOfNode(map);
    EXPECT_EQ(NodeFacade(index.NodeWithTopEdgeNearestTo(reference)).Name(), "same0");
}

// Each query agrees, in distance, with an exhaustive search under the same tolerance and area.
class NearestEdgeOracleTest : public test::MapFixture,
                              public ::testing::WithParamInterface<unsigned> {};

// Places 120 notes and, for each note, query and tolerance, works out the best distance by a plain
// loop: 120 * 10 * 2 = 2400 comparisons per seed.
TEST_P(NearestEdgeOracleTest, EveryQueryAgreesWithAScanOfAllNotes) {
    // The seed is the test parameter, so a failing layout can be produced again.
    std::mt19937 random(GetParam());
    std::uniform_real_distribution<double> place(-12, 12);
    std::uniform_real_distribution<double> size(0.25, 4);
    std::uniform_int_distribution<int> snapped(0, 3);
    std::vector<Node*> notes;
    std::vector<SRect> rects;
    for (int i = 0; i < 120; ++i) {
        // Some notes on a grid of halves so that exact ties happen.
        double x = place(random), y = place(random);
        // About one note in four is snapped, both coordinates together: 3.3 becomes round(6.6) / 2
        // = 3.5.
        if (snapped(random) == 0) x = std::round(x * 2) / 2, y = std::round(y * 2) / 2;
        notes.push_back(At("n" + std::to_string(i), x, y, size(random), size(random)));
        // Read back from the note, so that the scan measures the stored rectangle and not the
        // numbers it was made from.
        rects.push_back(NodePosition(notes.back()).MapRect());
    }
    PlxNodeQuadTree index;
    index.AddChildrenOfNode(map);
    for (double tolerance : {0.15625, 1.0}) {
        index.SetMinimumDistance(tolerance);
        for (std::size_t r = 0; r < notes.size(); ++r) {
            SRect area = rects[r];
            area.Inflate(PlxNodeQuadTree::kSearchMargin, PlxNodeQuadTree::kSearchMargin);
            for (NamedEdgeQuery const& q : AllEdgeQueries()) {
                std::unique_ptr<EdgeMatcher> matcher = q.matcher(notes[r]);
                // Starting at the tolerance means that best drops below it only if some note
                // qualifies, which gives the same exclusive limit as the query.
                double best = tolerance;
                for (std::size_t o = 0; o < notes.size(); ++o) {
                    // Applies the rules of the index: the reference is skipped, and a note must
                    // overlap the reference's rectangle grown by kSearchMargin.
                    if (o == r || !rects[o].Overlaps(area)) continue;
                    best = std::min(best, matcher->DistanceTo(rects[o]));
                }
                Node* found = (index.*q.query)(notes[r]);
                if (best < tolerance) {
                    // Stops the test here, because the next line measures the note that was found.
                    ASSERT_NE(found, nullptr) << q.name;
                    // Compares distances and not notes, since with ties several notes are equally
                    // right. Exact equality holds because one matcher measures both sides.
                    EXPECT_EQ(matcher->Distance(found), best) << q.name;
                } else {
                    EXPECT_EQ(found, nullptr) << q.name;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, NearestEdgeOracleTest, ::testing::Values(5u, 11u));

}  // namespace
}  // namespace plx
