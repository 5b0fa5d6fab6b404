/*
 * Checks the geometry of notes on a map: touching, overlap, hits, map order, the search for a free
 * place, and moves between containers. The fixture's At and Adorn put notes into map unless
 * another container is given, 2 by 1 unless a size is given; a NodePosition around one note then
 * answers or acts. Several searches leave half a unit between notes, so a note 2 wide at x 0 leads
 * to 2.5. Infinite, NaN and huge numbers go through the same searches to show that they end. Moves
 * are checked by the resulting tree, the recorded changes and the OnAdd actions that ran.
 */
#include "model/NodePosition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "action/Agent.h"
#include "model/AliasNode.h"
#include "model/ChangeFacet.h"
#include "model/MapFixture.h"
#include "platform/core/Log.h"
#include "support/RecordingActionLanguage.h"

namespace plx {
namespace {

using test::MapFixture;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

SPoint PointOf(Node const* note) { return NodePosition(note).GetPosition(); }

class NodePositionTest : public MapFixture {};

// --- Touching, overlapping and hits ---

struct TouchCase {
    std::string name;
    double x, y;  // the other note, 2 by 1 like the first one at (0, 0)
    bool touching;
};

std::ostream& operator<<(std::ostream& out, TouchCase const& c) { return out << c.name; }

class TouchTest : public MapFixture, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchTest, EdgesWithinAnEighthTouch) {
    Node* a = At("a", 0, 0);
    Node* b = At("b", GetParam().x, GetParam().y);
    // Asked from both sides, since touching has to be symmetric.
    EXPECT_EQ(NodePosition(a).IsTouching(b), GetParam().touching);
    EXPECT_EQ(NodePosition(b).IsTouching(a), GetParam().touching);
}

// The first note ends at x 2. A start at 2.1 leaves a gap of 0.1, within the eighth of 0.125,
// while 2.15 leaves 0.15 and is too far. At x 1 the notes overlap, but the facing edges are a
// whole unit apart, so overlapping does not count as touching.
INSTANTIATE_TEST_SUITE_P(Cases, TouchTest,
                         ::testing::Values(TouchCase{"GapOfATenth", 2.1, 0, true},
                                           TouchCase{"GapOfFifteenHundredths", 2.15, 0, false},
                                           TouchCase{"EdgeToEdge", 2, 0, true},
                                           TouchCase{"StackedEdgeToEdge", 0, 1, true},
                                           TouchCase{"CornerToCorner", 2, 1, true},
                                           TouchCase{"OverlappingWithoutNearEdges", 1, 0, false},
                                           TouchCase{"FarApart", 10, 0, false}),
                         [](auto const& info) { return info.param.name; });

TEST_F(NodePositionTest, AdornmentsTouchNothing) {
    Node* a = At("a", 0, 0);
    // Placed edge to edge with the note, where a second note would touch it.
    Node* adornment = Adorn("ad", 2, 0, 2, 1);
    EXPECT_FALSE(NodePosition(a).IsTouching(adornment));
    EXPECT_FALSE(NodePosition(adornment).IsTouching(a));
}

TEST_F(NodePositionTest, NotesEdgeToEdgeDoNotOverlap) {
    Node* a = At("a", 0, 0);
    Node* b = At("b", 2, 0);
    EXPECT_FALSE(NodePosition(a).OverlapsSiblings());
    // The first note ends at 2, so 0.1 of it is now covered. The tolerance used for touching does
    // not apply to overlap.
    b->SetDouble("Xpos", 1.9);
    EXPECT_TRUE(NodePosition(a).OverlapsSiblings());
}

TEST_F(NodePositionTest, AdornmentsAndSeparatorsAreNoObstacle) {
    Node* a = At("a", 0, 0);
    Adorn("ad", 0, 0, 5, 5);
    Node* separator = At("sep", 1, 0);
    // By its place at x 1 the separator lies across the first note; only this flag keeps it from
    // counting.
    separator->SetBoolean("Separator", true);
    EXPECT_FALSE(NodePosition(a).OverlapsSiblings());
}

struct HitCase {
    double x, y;
    bool hit;
};

class HitTest : public MapFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, EdgesAndCornersHit) {
    // Covers x 1 to 3 and y 1 to 2. All four borders belong to the note, and the misses in the
    // table lie a hundredth outside each side.
    Node* a = At("a", 1, 1, 2, 1);
    EXPECT_EQ(NodePosition(a).HitBy({GetParam().x, GetParam().y}), GetParam().hit);
}

INSTANTIATE_TEST_SUITE_P(Cases, HitTest,
                         ::testing::Values(HitCase{1, 1, true}, HitCase{3, 2, true},
                                           HitCase{1, 2, true}, HitCase{2, 1.5, true},
                                           HitCase{3.01, 1.5, false}, HitCase{2, 0.99, false},
                                           HitCase{0.99, 1, false}, HitCase{2, 2.01, false}));

// --- Map order ---

TEST_F(NodePositionTest, ComparePositionGoesByYThenX) {
    NodePosition a(At("a", 5, 5));
    // The answer places the given point relative to the note: 1 when it comes after, -1 when it
    // comes before, 0 when it is the same.
    EXPECT_EQ(a.ComparePosition(5, 5), 0);
    EXPECT_EQ(a.ComparePosition(-100, 6), 1) << "a larger y comes after, whatever x";
    EXPECT_EQ(a.ComparePosition(100, 4), -1);
    EXPECT_EQ(a.ComparePosition(6, 5), 1);
    EXPECT_EQ(a.ComparePosition(4, 5), -1);
    // With a point, an equal position counts as before. With another note the order is strict, as
    // the next test shows.
    EXPECT_TRUE(a.IsBefore(5, 5));
    EXPECT_FALSE(a.IsBefore(4, 5));
}

TEST_F(NodePositionTest, EqualPositionsGoByIdentityLowerFirst) {
    Node* a = At("a", 1, 1);
    Node* b = At("b", 1, 1);
    // Which of the two got the lower identity is not known beforehand, so it is looked up.
    Node* lower = a->GetID().Compare(b->GetID()) < 0 ? a : b;
    Node* higher = lower == a ? b : a;
    EXPECT_TRUE(NodePosition(lower).IsBefore(higher));
    EXPECT_FALSE(NodePosition(higher).IsBefore(lower));
    EXPECT_FALSE(NodePosition(a).IsBefore(a)) << "a strict order";
    // A larger y puts it after the others despite its smaller x; identity matters only between
    // equal positions.
    Node* c = At("c", 0, 2);
    EXPECT_TRUE(NodePosition(a).IsBefore(c));
    EXPECT_FALSE(NodePosition(c).IsBefore(a));
}

TEST_F(NodePositionTest, PreceedsInMapFollowsMapOrder) {
    Node* first = At("first", 0, 0);
    Node* second = At("second", 5, 0);
    Node* third = At("third", 0, 3);
    // Lives in the root, so for the map it is a newcomer and the given point decides.
    Node* moving = At("moving", 0, 0, 2, 1, root);
    NodePosition container(map);
    // The point (3, 0) lies after first at x 0 and before second at x 5 in the same row.
    EXPECT_EQ(container.PreceedsInMap(moving, 3, 0), first);
    EXPECT_EQ(container.PreceedsInMap(moving, 0, 10), third);
    EXPECT_EQ(container.PreceedsInMap(moving, -1, -1), nullptr);
    // For a note already in the container the point is ignored and the elder brother is the
    // answer, or null for the first child.
    EXPECT_EQ(container.PreceedsInMap(second, -50, -50), first) << "a child keeps its place";
    EXPECT_EQ(container.PreceedsInMap(first, 99, 99), nullptr);
}

TEST_F(NodePositionTest, SiblingOrderBoundsAndSiblingAt) {
    At("a", 1, 2);
    Node* b = At("b", -3, 5);
    Node* c = At("c", 4, -1, 3, 1);
    // Counted from one in sibling order. By map order this note would be the first, since its y is
    // the smallest.
    EXPECT_EQ(NodePosition(c).SiblingOrder(), 3u);
    double minX, minY, maxX, maxY;
    NodePosition(map).GetMapBounds(minX, minY, maxX, maxY);
    // The bounds span the positions only: the note at x 4 is 3 wide, yet the largest x is 4, not
    // 7.
    EXPECT_EQ(std::vector<double>({minX, minY, maxX, maxY}), std::vector<double>({-3, -1, 4, 5}));
    NodePosition(b).GetMapBounds(minX, minY, maxX, maxY);
    // A note without children gets zeros in all four.
    EXPECT_EQ(std::vector<double>({minX, minY, maxX, maxY}), std::vector<double>({0, 0, 0, 0}));
    // The rectangle runs from corner (5, -1) to corner (6, 0), inside the note that covers x 4 to
    // 7.
    EXPECT_EQ(NodePosition(b).SiblingAt(SRect(5, -1, 6, 0)), c);
    EXPECT_EQ(NodePosition(b).SiblingAt(SRect(20, 20, 21, 21)), nullptr);
}

// --- Placement ---

TEST_F(NodePositionTest, ChoosePositionStepsRightUntilFree) {
    Node* note = At("note", 0, 0);
    At("s", 0, 0);
    At("t", 2.5, 0, 3, 1);
    NodePosition(note).ChoosePosition();
    // The siblings cover 0 to 2 and 2.5 to 5.5. The gap between them is too narrow for a note 2
    // wide, so the search accepts a place only beyond 5.5.
    EXPECT_DOUBLE_EQ(note->GetDouble("Xpos"), 6);
}

TEST_F(NodePositionTest, ChoosePositionNearSkipsTakenSpots) {
    Node* note = At("note", 0, 0);
    At("s", 2.5, 0);
    At("t", 3, 0.5);
    double x = 0, y = 0;
    NodePosition(note).ChoosePositionNear(x, y);
    // The spots run diagonally by half a unit: (2.5, 0) and (3, 0.5) are taken, (3.5, 1) is not.
    // It still overlaps the second sibling, so what counts here is a note standing on the very
    // spot.
    EXPECT_EQ(SPoint(x, y), SPoint(3.5, 1));
    EXPECT_EQ(PointOf(note), SPoint(0, 0)) << "only computes";
}

TEST_F(NodePositionTest, AvoidCollisionGoesRightOfWhatItHits) {
    At("k1", 0, 0);
    At("k2", 2.5, 0);
    Node* note = At("note", 0, 0, 2, 1, root);
    SPoint p(0, 0);
    NodePosition(note).AvoidCollision(map, p);
    // From 0 the point goes to 2.5, half a unit right of k1, meets k2 there and goes on to 4.5
    // plus 0.5.
    EXPECT_EQ(p, SPoint(5, 0));
    SPoint unchanged(1, 1);
    // Without a container there is nothing to avoid, and the point stays as given.
    NodePosition(note).AvoidCollision(nullptr, unchanged);
    EXPECT_EQ(unchanged, SPoint(1, 1));
}

TEST_F(NodePositionTest, AvoidCollisionStartsARowBelowARowWiderThan100) {
    // Makes 45 notes from x 0 to 110 with gaps of only half a unit, so nothing 2 wide fits before
    // the row has passed 100.
    for (int i = 0; i <= 44; ++i) At("k" + std::to_string(i), 2.5 * i, 0);
    At("low", 50, 7, 2, 3);
    Node* note = At("note", 0, 0, 2, 1, root);
    SPoint p(0, 0);
    NodePosition(note).AvoidCollision(map, p);
    // The note low starts at y 7 and is 3 high, which gives 10 with no further gap.
    EXPECT_EQ(p, SPoint(0, 10)) << "below the lowest note, at the original x";
}

TEST_F(NodePositionTest, AvoidCollisionLeavesThePointWhenAChildIsHidden) {
    At("k", 0, 0);
    Node* note = At("note", 0, 0, 2, 1, root);
    // The container is hidden, not k itself. The point then stays, although k stands exactly on
    // it.
    map->Hide();
    SPoint p(0, 0);
    NodePosition(note).AvoidCollision(map, p);
    EXPECT_EQ(p, SPoint(0, 0));
}

TEST_F(NodePositionTest, InAnAgentTheOtherAliasesOfTheOriginalAreNoObstacle) {
    Node* agent = Agent::Create("agent", root, nullptr, 0, 0, false);
    Node* original = At("original", 0, 0, 2, 1, root);
    Node* other = At("other", 0, 0, 2, 1, root);
    // Stands on the very point asked for, but shares its original with the alias being placed, so
    // it does not block.
    Node* first = AliasNode::CreateFor(original, agent, nullptr, 0, 0, false);
    Node* second = AliasNode::CreateFor(original, agent, first, 10, 10, false);
    SPoint p(0, 0);
    NodePosition(second).AvoidCollision(agent, p);
    EXPECT_EQ(p, SPoint(0, 0));
    AliasNode::CreateFor(other, agent, second, 0, 0, false);
    NodePosition(second).AvoidCollision(agent, p);
    // The alias of the other note covers 0 to 2, and half a unit more gives 2.5.
    EXPECT_EQ(p, SPoint(2.5, 0)) << "an alias of another note still counts";
}

TEST_F(NodePositionTest, FindAPlaceNearItsNeighbours) {
    Node* note = At("note", 1, 1, 2, 1, root);
    NodePosition position(note);
    SPoint p(9, 9);
    // With neither neighbour the answer is the origin, whatever the point held before.
    position.FindAPlaceNear(nullptr, nullptr, p);
    EXPECT_EQ(p, SPoint(0, 0));

    Node* younger = At("younger", 10, 4);
    position.FindAPlaceNear(nullptr, younger, p);
    // The younger's x 10, less the note's width of 2 and the gap of 0.5.
    EXPECT_EQ(p, SPoint(7.5, 4)) << "just left of the younger";

    Node* elder = At("elder", 3, 2);
    position.FindAPlaceNear(elder, nullptr, p);
    // The elder's x 3, plus its width of 2 and the gap of 0.5.
    EXPECT_EQ(p, SPoint(5.5, 2)) << "just right of the elder";

    position.FindAPlaceNear(elder, younger, p);
    // The mean of the two positions, (3, 2) and (10, 4), without regard to their sizes.
    EXPECT_EQ(p, SPoint(6.5, 3)) << "midway";
    // The same two notes with their roles exchanged: no midpoint is taken, and the place is 10
    // plus 2 plus 0.5 in the elder's row.
    position.FindAPlaceNear(younger, elder, p);
    EXPECT_EQ(p, SPoint(12.5, 4)) << "right of the elder when the younger lies left of it";
}

TEST_F(NodePositionTest, FindAPlaceNearStartsANewRowAtTheRightEnd) {
    At("left", 0, 0);
    Node* elder = At("elder", 30, 4);
    Node* note = At("note", 1, 1, 2, 1, root);
    SPoint p;
    NodePosition(note).FindAPlaceNear(elder, nullptr, p);
    // The x is that of the sibling at 0, and the y is the elder's 4 plus 1.5.
    EXPECT_EQ(p, SPoint(0, 5.5)) << "at the leftmost sibling's x, below the lowest position";
}

TEST_F(NodePositionTest, CalculateMapPosition) {
    Node* elder = At("elder", 0, 0);
    Node* inside = At("inside", 9, 9);
    Node* outside = At("outside", 1, 1, 2, 1, root);
    SPoint p(7, 7);
    NodePosition(inside).CalculateMapPosition(map, elder, nullptr, p);
    EXPECT_EQ(p, SPoint(7, 7)) << "a move within the container keeps the given point";
    // The given point is kept only beside a neighbour. With none, even a note already in the
    // container goes to the origin.
    NodePosition(inside).CalculateMapPosition(map, nullptr, nullptr, p);
    EXPECT_EQ(p, SPoint(0, 0));
    SPoint q(7, 7);
    NodePosition(outside).CalculateMapPosition(map, elder, nullptr, q);
    // Coming from the root, the note is placed beside its elder and the given point is
    // overwritten.
    EXPECT_EQ(q, SPoint(2.5, 0));
}

TEST_F(NodePositionTest, NearbyPlaceRightOfTheNoteOrBeyondWhatIsThere) {
    Node* note = At("note", 0, 0);
    EXPECT_EQ(NodePosition(note).NearbyPlace(), SPoint(2.5, 0));
    At("s", 2.5, 0);
    EXPECT_EQ(NodePosition(note).NearbyPlace(), SPoint(5, 0));
}

TEST_F(NodePositionTest, NearbyPlaceTriesNineRowsBelowTheNote) {
    Node* note = At("note", 0, 0);
    // Blocks the place at the note's right, so the rows below have to be tried.
    At("row", 2.5, 0, 20, 1);
    for (int k = 1; k <= 7; ++k) At("row" + std::to_string(k), 0, 1.5 * k, 20, 1);
    // Rows are 1.5 apart and seven of them are blocked, so the eighth lies at y 12.
    EXPECT_EQ(NodePosition(note).NearbyPlace(), SPoint(0, 12)) << "the row k = 8";
    At("row8", 0, 12, 20, 1);
    // Once the rows are used up the search gives back the note's own position, even though that
    // spot is taken.
    EXPECT_EQ(NodePosition(note).NearbyPlace(), SPoint(0, 0)) << "the row k = 9 is not tried";
}

// --- Numbers beyond placing: every search ends, just right of the rightmost sibling ---

struct HostileCase {
    std::string name;
    std::function<Node*(MapFixture&)> setUp;  // answers the note to place
    // The search to run; it answers the place found, whether or not it moves the note.
    std::function<SPoint(Node*)> place;
    SPoint expected;
};

std::ostream& operator<<(std::ostream& out, HostileCase const& c) { return out << c.name; }

// The using lines make the fixture's helpers public, so that the free function Put can call them
// from the table.
class HostileNumbersTest : public MapFixture, public ::testing::WithParamInterface<HostileCase> {
public:
    using MapFixture::Adorn;
    using MapFixture::At;
    Node* Map() const { return map; }
};

// This search moves the note itself, so the result is read back from it.
SPoint ChooseIt(Node* note) {
    NodePosition(note).ChoosePosition();
    return PointOf(note);
}

// This one leaves the note alone and answers through its two arguments.
SPoint ChooseNear(Node* note) {
    double x = 0, y = 0;
    NodePosition(note).ChoosePositionNear(x, y);
    return {x, y};
}

SPoint Nearby(Node* note) { return NodePosition(note).NearbyPlace(); }

// Starts from the note's own place among its own siblings, so the note must not count as an
// obstacle to itself.
SPoint AvoidInMap(Node* note) {
    SPoint p = PointOf(note);
    NodePosition(note).AvoidCollision(note->Father(), p);
    return p;
}

TEST_P(HostileNumbersTest, PlacementEnds) {
    // The table's functions take the base type, because the case struct is declared before this
    // fixture.
    auto& fixture = static_cast<MapFixture&>(*this);
    Node* note = GetParam().setUp(fixture);
    SPoint const found = GetParam().place(note);
    EXPECT_EQ(found, GetParam().expected);
}

Node* Put(MapFixture& f, std::string const& name, double x, double y, double w, double h) {
    // The cast back is valid only because the fixture passed in by PlacementEnds really is a
    // HostileNumbersTest.
    return static_cast<HostileNumbersTest&>(f).At(name, x, y, w, h);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileNumbersTest,
    ::testing::Values(HostileCase{"ChooseBesideAnInfinitelyWideSibling",
                                  [](MapFixture& f) {
                                      Node* note = Put(f, "note", 0, 0, 2, 1);
                                      // Stepping right never gets past this sibling. The answer is
                                      // taken from the finite one instead: 3 plus 2 plus 0.5.
                                      Put(f, "wide", -1, 0, kInfinity, 1);
                                      Put(f, "t", 3, 0, 2, 1);
                                      return note;
                                  },
                                  ChooseIt, SPoint(5.5, 0)},
                      HostileCase{"ChooseAtHugeCoordinates",
                                  [](MapFixture& f) {
                                      // Neighbouring doubles are 16 apart at this size, so adding
                                      // 2.5 changes nothing and steps make no headway. The
                                      // expected sum rounds back to 1e17 as well.
                                      Node* note = Put(f, "note", 1e17, 0, 2, 1);
                                      Put(f, "s", 1e17, 0, 2, 1);
                                      return note;
                                  },
                                  ChooseIt, SPoint(1e17 + 2 + 0.5, 0)},
                      HostileCase{"ChooseBesideANaNWidth",
                                  [](MapFixture& f) {
                                      Node* note = Put(f, "note", 0, 0, 2, 1);
                                      // Comparisons with NaN are false, so this sibling overlaps
                                      // nothing and the note stays.
                                      Put(f, "s", 0, 0, kNaN, 1);
                                      return note;
                                  },
                                  ChooseIt, SPoint(0, 0)},
                      HostileCase{"ChooseJumpsAcrossAHugeSibling",
                                  [](MapFixture& f) {
                                      Node* note = Put(f, "note", 0, 0, 2, 1);
                                      // Small steps would need far too many turns to cross this
                                      // width, so the search has to jump to the right edge. Edge
                                      // to edge is no overlap, hence exactly 1e12 without a gap.
                                      Put(f, "s", 0, 0, 1e12, 1);
                                      return note;
                                  },
                                  ChooseIt, SPoint(1e12, 0)},
                      HostileCase{"NearAtHugeCoordinates",
                                  [](MapFixture& f) {
                                      // With no width and a gap lost to rounding, the spot to try
                                      // is the note's own. The place beside the other sibling is
                                      // the answer: 0 plus 2 plus 0.5.
                                      Node* note = Put(f, "note", 1e17, 0, 0, 1);
                                      Put(f, "s", 0, 0, 2, 1);
                                      return note;
                                  },
                                  ChooseNear, SPoint(2.5, 0)},
                      HostileCase{
                          "NearAtInfinity",
                          [](MapFixture& f) { return Put(f, "note", kInfinity, kInfinity, 1, 1); },
                          ChooseNear, SPoint(kInfinity, kInfinity)},
                      HostileCase{"NearbyAtHugeCoordinates",
                                  [](MapFixture& f) {
                                      Node* note = Put(f, "note", 1e17, 0, 2, 1);
                                      Put(f, "s", 1e17, 0, 2, 1);
                                      return note;
                                  },
                                  Nearby, SPoint(1e17 + 2 + 0.5, 0)},
                      HostileCase{"AvoidAnInfinitelyWideChild",
                                  [](MapFixture& f) {
                                      // No place to the right can be free, so a new row starts at
                                      // the bottom of the child, y 0 plus its height of 1.
                                      Put(f, "wide", 0, 0, kInfinity, 1);
                                      return Put(f, "note", 0, 0, 2, 1);
                                  },
                                  AvoidInMap, SPoint(0, 1)},
                      HostileCase{"AvoidANaNChild",
                                  [](MapFixture& f) {
                                      // An x of NaN collides with nothing, so the starting point
                                      // is kept.
                                      Put(f, "nan", kNaN, 0, 2, 1);
                                      return Put(f, "note", 0, 0, 2, 1);
                                  },
                                  AvoidInMap, SPoint(0, 0)},
                      HostileCase{"AvoidAtHugeCoordinates",
                                  [](MapFixture& f) {
                                      // The place to its right rounds to the same x, so the point
                                      // cannot move and the search has to stop there.
                                      Put(f, "s", 1e17, 0, 2, 1);
                                      return Put(f, "note", 1e17, 0, 2, 1);
                                  },
                                  AvoidInMap, SPoint(1e17, 0)}),
    [](auto const& info) { return info.param.name; });

// --- Moving ---

TEST_F(NodePositionTest, AnElderFromAnotherContainerIsLoggedAndDropped) {
    Node* first = At("first", 0, 0);
    Node* other = At("other", 0, 0, 2, 1, root);
    // A child of the other note, hence no possible elder within the map.
    Node* foreign = At("foreign", 0, 0, 2, 1, other);
    Node* note = At("N", 0, 0, 2, 1, root);
    platform::Log::Capture log;
    NodePosition(note).DoMoveToInternal(map, foreign, 1, 1);
    EXPECT_TRUE(log.Contains("Invalid elder moving N"));
    // Without an elder the note becomes the first child. The move itself still takes place, at the
    // given point.
    EXPECT_EQ(map->Son(), note);
    EXPECT_EQ(note->Brother(), first);
    EXPECT_EQ(PointOf(note), SPoint(1, 1));
}

TEST_F(NodePositionTest, AMoveThatChangesNothingRecordsNothing) {
    Node* elder = At("elder", 0, 0);
    Node* note = At("note", 3, 3);
    TakeChanges();
    // Container, elder and point are all what they were already.
    NodePosition(note).DoMoveToInternal(map, elder, 3, 3);
    EXPECT_TRUE(TakeChanges().empty());
}

TEST_F(NodePositionTest, AMoveToAnotherContainerReportsBothContainers) {
    Node* note = At("note", 0, 0, 2, 1, root);
    TakeChanges();
    NodePosition(note).DoMoveToInternal(map, nullptr, 0, 0);
    std::map<Node const*, ChangeFacet> facets;
    // Joined per note, because a note can appear in more than one entry.
    for (auto const& entry : TakeChanges()) facets[entry.note] |= entry.facets;
    EXPECT_EQ(facets,
              (std::map<Node const*, ChangeFacet>{
                  {root, kChangedChildren}, {map, kChangedChildren}, {note, kChangedNode}}));
    EXPECT_EQ(note->Father(), map);
}

TEST_F(NodePositionTest, AMoveWithinTheContainerReportsTheNewOrder) {
    Node* a = At("a", 0, 0);
    Node* b = At("b", 5, 0);
    TakeChanges();
    // The point is the one the note already has, so only the order of the siblings changes.
    NodePosition(a).DoMoveToInternal(map, b, 0, 0);
    std::map<Node const*, ChangeFacet> facets;
    for (auto const& entry : TakeChanges()) facets[entry.note] |= entry.facets;
    EXPECT_EQ(facets,
              (std::map<Node const*, ChangeFacet>{{map, kChangedChildren}, {a, kChangedNode}}));
    // With b as its elder, the note that was first now comes second.
    EXPECT_EQ(map->Son(), b);
}

TEST_F(NodePositionTest, AMoveToAnotherDocumentTakesTheNoteAlong) {
    auto other = std::make_unique<Hypertext>();
    Node* note = At("note", 0, 0);
    Node* son = At("son", 0, 0, 2, 1, note);
    NodePosition(note).DoMoveToInternal(other->GetRoot(), nullptr, 4, 5);
    EXPECT_EQ(note->GetHypertext(), other.get());
    // The whole subtree changes document, not just the note that is moved.
    EXPECT_EQ(son->GetHypertext(), other.get());
    EXPECT_TRUE(other->HasNode(note));
    EXPECT_FALSE(doc->HasNode(note));
    EXPECT_EQ(other->GetRoot()->Son(), note);
    EXPECT_EQ(map->Son(), nullptr);
}

TEST_F(NodePositionTest, ANoteNeverMovesIntoItself) {
    Node* note = At("note", 0, 0);
    Node* son = At("son", 0, 0, 2, 1, note);
    // A note placed under its own descendant would cut a loop off from the tree, so both calls
    // must leave it unchanged.
    NodePosition(note).DoMoveToInternal(son, nullptr, 0, 0);
    NodePosition(note).DoMoveToInternal(note, nullptr, 0, 0);
    EXPECT_EQ(note->Father(), map);
    EXPECT_EQ(son->Father(), note);
}

TEST_F(NodePositionTest, AMoveRunsTheContainersActionThenOnlyTheNewAdornments) {
    test::RecordingActionLanguage language;
    map->Set("OnAdd", "container");
    Node* low = Adorn("low", 0, 0, 10, 10);
    Node* high = Adorn("high", 0, 0, 10, 10);
    // Covers x 20 to 30, away from where the note lands first.
    Node* far = Adorn("far", 20, 0, 10, 10);
    low->Set("OnAdd", "low");
    high->Set("OnAdd", "high");
    far->Set("OnAdd", "far");
    Node* note = At("N", 0, 0, 2, 1, root);
    NodePosition(note).DoMoveToInternal(map, nullptr, 1, 1);
    // The container's action comes first, then those of the adornments under the note, with the
    // later made one ahead.
    EXPECT_EQ(test::RecordingActionLanguage::Lines(),
              (std::vector<std::string>{"container@N", "high@N on high", "low@N on low"}));

    test::RecordingActionLanguage::Clear();
    // Has to come before the move: it notes that low and high already lie under the note.
    NodePosition(note).RememberOldAdornments();
    // Now covers x 5 to 15, so at x 6 the note lies on all three adornments and only this one is
    // new.
    far->SetDouble("Xpos", 5);
    NodePosition(note).DoMoveToInternal(map, nullptr, 6, 1);
    EXPECT_EQ(test::RecordingActionLanguage::Lines(), std::vector<std::string>{"far@N on far"})
        << "no container action within the container; the adornments it lay on stay quiet";
}

TEST_F(NodePositionTest, MoveToMovesCopiesOrAliasesAndLandsAfterTheOldParent) {
    Node* note = At("note", 0, 0, 2, 1, map);
    // A younger sibling of the map, so that a place just after the map differs from the last
    // place.
    Node* later = At("later", 9, 9, 2, 1, root);
    (void)later;
    NodePosition(note).MoveTo(root, 4, 4, NodePosition::Drop::kMove, NodeVector());
    EXPECT_EQ(note->Father(), root);
    EXPECT_EQ(note->ElderBrother(), map) << "just after its old parent";
    EXPECT_EQ(PointOf(note), SPoint(4, 4));

    NodePosition(note).MoveTo(map, 1, 1, NodePosition::Drop::kAlias, NodeVector());
    NodePosition(note).MoveTo(map, 1, 1, NodePosition::Drop::kCopy, NodeVector());
    EXPECT_EQ(note->Father(), root) << "copying and aliasing leave the note where it is";
    ASSERT_EQ(map->ChildCount(), 2u) << "an alias and a copy, dropped into the map";
    // True when exactly one of the two is an alias; their order is left open.
    EXPECT_NE(map->Son()->IsAlias(), map->Son()->Brother()->IsAlias());
    // Both lie exactly on the drop point, one on top of the other: a drop is not shifted to avoid
    // a collision.
    EXPECT_EQ(PointOf(map->Son()), SPoint(1, 1));
    EXPECT_EQ(PointOf(map->Son()->Brother()), SPoint(1, 1));
}

TEST_F(NodePositionTest, MakingANoteRunsItsActionsOnlyWhenAsked) {
    test::RecordingActionLanguage language;
    map->Set("OnAdd", "container");
    Adorn("ad", 0, 0, 10, 10)->Set("OnAdd", "adornment");
    // The last argument decides whether actions run. The point (1, 1) lies on the adornment, so
    // both actions would otherwise be due.
    Node::Create("quiet", map, map->YoungestSon(), 1, 1, false);
    EXPECT_TRUE(test::RecordingActionLanguage::Lines().empty());
    Node::Create("started", map, map->YoungestSon(), 1, 1, true);
    EXPECT_EQ(test::RecordingActionLanguage::Lines(),
              (std::vector<std::string>{"container@started", "adornment@started on ad"}));
}

}  // namespace
}  // namespace plx
