/*
 * Checks where the map's drawing policy puts the parts of a note, how high its title bar and how
 * round its corners are, and what the automatic sizing writes back. A test sets a note's
 * attributes, sized in units of 32 points, and records a body rectangle for it in points; then it
 * asks the policy, or a painter from MapScribe::Create, about that record. Attributes and
 * rectangle are set separately, so a test has to keep them in step itself unless it wants them to
 * differ. Title questions also write into the record, which makes their order matter. The sizing
 * calls change the note's attributes and answer whether they did.
 */
#include "mapdraw/MapDrawingPolicy.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "drawing/paint/Fill.h"
#include "mapdraw/MapDrawKit.h"
#include "mapdraw/MapScribe.h"
#include "model/Adornment.h"
#include "model/NodeFacade.h"

namespace plx {
namespace {

using drawkit::DrawFixture;

// kSmallAdornment is made just like kAdornment; only the narrower body that the area test records
// for it sets the two apart.
enum class Kind { kPlain, kContainer, kAgent, kAdornment, kSmallAdornment, kSeparator };

// Body R = (64, 64, 264, 164): 200 by 100 points, border 2, title bar 32 high.
struct AreaCase {
    char const* name;
    Kind kind;
    bool selected;
    // Takes the policy and the record, so that one test body can put any of the area questions.
    std::function<SRect(MapDrawingPolicy const&, LayoutInfo const*)> ask;
    // In the same coordinates as the recorded body, not relative to its corner.
    SRect expected;
};

// GoogleTest finds this through the type's namespace and prints the case's name when a check
// fails, instead of the bytes of the struct.
std::ostream& operator<<(std::ostream& out, AreaCase const& c) { return out << c.name; }

// Makes a note of each kind.
class KindFixture : public DrawFixture {
protected:
    // Makes the note only; the caller still has to record a body for it. The sizes 6.25 by 3.125
    // units come to 200 by 100 points at 32 points a unit, which matches the body the tests
    // record.
    Node* MakeKind(Kind kind) {
        switch (kind) {
            case Kind::kPlain:
                return Note("plain");
            case Kind::kContainer: {
                // The child is what turns a plain note into a container, with its title in a band
                // across the top.
                Node* box = Note("box");
                Make("child", box);
                return box;
            }
            case Kind::kAgent:
                return AgentNote("agent");
            case Kind::kAdornment:
            case Kind::kSmallAdornment: {
                Node* a = Adornment::Create(root, nullptr, 0, 0, false);
                Set(a, "Width", "6.25");
                Set(a, "Height", "3.125");
                return a;
            }
            case Kind::kSeparator: {
                Node* s = Note("separator");
                Set(s, "Separator", "true");
                return s;
            }
        }
        // Reached only by a value outside the enumeration; the tests assert on null before they
        // use the note.
        return nullptr;
    }
};

class MapAreaTest : public KindFixture, public ::testing::WithParamInterface<AreaCase> {};

// Sets border 2 on a note of the case's kind, records its body and compares one area exactly. The
// expected rectangles in the table hold only for this border and this body, so a change to either
// means working the table out again.
TEST_P(MapAreaTest, EveryAreaLiesWhereTheKindPutsIt) {
    AreaCase const& c = GetParam();
    Node* note = MakeKind(c.kind);
    ASSERT_NE(note, nullptr);
    Set(note, "Border", "2");
    if (c.selected) Select(note);
    SRect body(64, 64, 264, 164);
    // 30 points wide, less than the 32 an adornment's badge or lock takes, so neither finds room.
    if (c.kind == Kind::kSmallAdornment) body = SRect(64, 64, 94, 164);
    LayoutInfo* info = Record(note, body);
    // Inside a container a frame has no item-view margin, so it can be small.
    if (c.kind == Kind::kSmallAdornment) info->SetFrame(body);
    EXPECT_EQ(c.ask(policy, info), c.expected);
}

using P = MapDrawingPolicy const&;
using I = LayoutInfo const*;
// Two different answers stand for no area: some questions give -1 in each place, others zeros. The
// table compares exactly, so it also fixes which question gives which.
SRect const kNone(-1, -1, -1, -1);
SRect const kZero(0, 0, 0, 0);
// Handed over as the body argument on purpose: the expected areas lie around the recorded body, so
// a painter that measured from this one-point square would fail.
SRect const kAny(0, 0, 1, 1);

auto TitleBar = [](P p, I i) { return p.TitleBarRect(i, kAny); };
auto Title = [](P p, I i) { return p.TitleRect(i, kAny); };
auto Body = [](P p, I i) { return p.BodyRect(i, kAny); };
auto Badge = [](P p, I i) { return p.BadgeRect(i, kAny); };
auto Prototype = [](P p, I i) { return p.PrototypeRect(i, kAny); };
auto Lock = [](P p, I i) { return p.GetLockWidgetRect(i, kAny); };
auto Sticky = [](P p, I i) { return p.GetStickyWidgetRect(i, kAny); };
auto Grid = [](P p, I i) { return p.GetGridWidgetRect(i, kAny); };
auto Link = [](P p, I i) { return p.LinkWidgetRect(i, kAny); };
auto Adjust = [](P p, I i) { return p.TitleBarAdjustRect(i, kAny); };
auto Leaf = [](P p, I i) { return p.GetLeafWidgetRect(i, kAny); };
auto LeafShapeWidget = [](P p, I i) { return p.GetLeafShapeWidgetRect(i, kAny); };
// Captures the handle's number by value, because the inner function is called long after Handle
// has returned.
auto Handle = [](int n) { return [n](P p, I i) { return p.ResizeHandleRect(i, n); }; };

// Most numbers follow from the body (64, 64, 264, 164). The plain badge is 16 square and lies 2,
// the border, inside the top right corner: 264 - 2 = 262, 262 - 16 = 246. The container's band
// ends at 64 + 32 = 96 and its height handle reaches 4 to either side, 92 to 100. A selected
// adornment's lock stands 2 below its 32-point badge, at 100 to 132; another widget of that size
// would end at 166, past the body's 164, hence no sticky or grid widget. Handle 2 is centred on
// 164, so it spans 159 to 169.
INSTANTIATE_TEST_SUITE_P(
    Areas, MapAreaTest,
    ::testing::Values(
        // Plain notes: the title bar is the body inside half the border.
        AreaCase{"plain title bar", Kind::kPlain, false, TitleBar, SRect(65, 65, 263, 163)},
        AreaCase{"plain title", Kind::kPlain, false, Title, SRect(65, 65, 263, 163)},
        AreaCase{"plain body", Kind::kPlain, false, Body, SRect(64, 163, 264, 164)},
        AreaCase{"plain badge", Kind::kPlain, false, Badge, SRect(246, 66, 262, 82)},
        AreaCase{"no tab unselected", Kind::kPlain, false, Prototype, kNone},
        AreaCase{"tab selected", Kind::kPlain, true, Prototype, SRect(168, 164, 264, 177)},
        AreaCase{"no lock on a plain note", Kind::kPlain, true, Lock, kZero},
        AreaCase{"no link widget unselected", Kind::kPlain, false, Link, kNone},
        AreaCase{"link widget below handle 6", Kind::kPlain, true, Link, SRect(154, 174, 174, 194)},
        AreaCase{"no height handle on a plain note", Kind::kPlain, false, Adjust, kZero},
        AreaCase{"no leaf widget on a rectangle", Kind::kPlain, true, Leaf, kZero},
        // Containers: a band across the top.
        AreaCase{"container title bar", Kind::kContainer, false, TitleBar, SRect(64, 64, 264, 96)},
        AreaCase{"container body", Kind::kContainer, false, Body, SRect(64, 96, 264, 164)},
        AreaCase{"container height handle", Kind::kContainer, false, Adjust,
                 SRect(64, 92, 264, 100)},
        AreaCase{"container tab clear of the corner", Kind::kContainer, true, Prototype,
                 SRect(152, 164, 248, 177)},
        // Agents: the band at the bottom, the badge at its right end.
        AreaCase{"agent title bar", Kind::kAgent, false, TitleBar, SRect(65, 132, 263, 164)},
        AreaCase{"agent title", Kind::kAgent, false, Title, SRect(64, 132, 264, 164)},
        AreaCase{"agent body", Kind::kAgent, false, Body, SRect(64, 64, 264, 132)},
        AreaCase{"agent badge", Kind::kAgent, false, Badge, SRect(247, 132, 263, 148)},
        AreaCase{"agent height handle", Kind::kAgent, false, Adjust, SRect(65, 128, 263, 136)},
        // Adornments: the title bar starts 10 down; widgets stack under the badge.
        AreaCase{"adornment title bar", Kind::kAdornment, false, TitleBar, SRect(64, 74, 264, 164)},
        AreaCase{"adornment badge", Kind::kAdornment, false, Badge, SRect(230, 66, 262, 98)},
        AreaCase{"adornment lock unselected", Kind::kAdornment, false, Lock,
                 SRect(230, 66, 262, 98)},
        AreaCase{"adornment lock", Kind::kAdornment, true, Lock, SRect(230, 100, 262, 132)},
        AreaCase{"adornment sticky too low", Kind::kAdornment, true, Sticky, kNone},
        AreaCase{"adornment grid too low", Kind::kAdornment, true, Grid, kNone},
        AreaCase{"small adornment badge", Kind::kSmallAdornment, true, Badge, kNone},
        AreaCase{"small adornment lock", Kind::kSmallAdornment, true, Lock, kNone},
        // Separators answer their defaults, the body included.
        AreaCase{"separator body", Kind::kSeparator, true, Body, kZero},
        AreaCase{"separator title", Kind::kSeparator, true, Title, kZero},
        AreaCase{"separator leaf", Kind::kSeparator, true, Leaf, SRect(0, 0, 6, 6)},
        AreaCase{"separator leaf shape", Kind::kSeparator, true, LeafShapeWidget,
                 SRect(0, 0, 6, 6)},
        // Handles lie outside the body inset by 1, 10 deep.
        AreaCase{"handle 0", Kind::kPlain, true, Handle(0), SRect(65, 65, 263, 163)},
        AreaCase{"handle 1", Kind::kPlain, true, Handle(1), SRect(55, 55, 65, 65)},
        AreaCase{"handle 2", Kind::kPlain, true, Handle(2), SRect(159, 55, 169, 65)},
        AreaCase{"handle 3", Kind::kPlain, true, Handle(3), SRect(263, 55, 273, 65)},
        AreaCase{"handle 4", Kind::kPlain, true, Handle(4), SRect(263, 109, 273, 119)},
        AreaCase{"handle 5", Kind::kPlain, true, Handle(5), SRect(263, 163, 273, 173)},
        AreaCase{"handle 6", Kind::kPlain, true, Handle(6), SRect(159, 163, 169, 173)},
        AreaCase{"handle 7", Kind::kPlain, true, Handle(7), SRect(55, 163, 65, 173)},
        AreaCase{"handle 8", Kind::kPlain, true, Handle(8), SRect(55, 109, 65, 119)},
        AreaCase{"handle 9", Kind::kPlain, true, Handle(9), kZero},
        AreaCase{"handle -1", Kind::kPlain, true, Handle(-1), kZero}));

// ---- Title areas from one painter ------------------------------------------------------------

// The name field's areas, asked of one painter, are what the separate questions answered: the
// drawing area (the title inside the border, short of any badge), the title rectangle the record
// holds right after it, the title bar, and what the record holds once all are asked.
struct FieldAreasCase {
    char const* name;
    Kind kind;
    char const* shape;  // the note's "Shape", or none
    // With a badge the drawing area has to stop 2 points left of it.
    bool badge;
};

std::ostream& operator<<(std::ostream& out, FieldAreasCase const& c) { return out << c.name; }

class TitleFieldAreasTest : public KindFixture,
                            public ::testing::WithParamInterface<FieldAreasCase> {};

// Collects the answers one question at a time, then asks for the drawing area alone, then for
// everything in one call, and expects the same rectangles and the same title rectangle left in the
// record each time.
TEST_P(TitleFieldAreasTest, OnePainterAnswersWhatTheSeparateQuestionsDid) {
    FieldAreasCase const& c = GetParam();
    Node* note = MakeKind(c.kind);
    ASSERT_NE(note, nullptr);
    Set(note, "Border", "3");
    if (*c.shape) Set(note, "Shape", c.shape);
    if (c.badge) Set(note, "Badge", "star");
    LayoutInfo* info = Record(note, SRect(64, 64, 264, 164));
    // A rectangle no question would give; it shows whether a call really wrote the record's title
    // or left an old one standing.
    SRect const unset(-7, -7, -7, -7);

    // The questions as they were asked one painter each.
    info->TitleRect(unset);
    // The qualified name calls the base class's version even though the policy overrides it. The
    // badge is then cut off by hand, so the override is measured against an independent result.
    SRect drawing = policy.DrawingPolicy::TitleDrawingRect(info, kAny);
    // A badge starting at 246, for example, ends the drawing area at 244.
    if (info->HasBadge()) drawing.SetRight(policy.BadgeRect(info, kAny).Left() - 2);
    // Has to be read before the title bar is asked for, since that question may write the record's
    // title again; the value after it is kept apart as held.
    SRect const recorded = info->TitleRect();
    SRect const bar = policy.TitleBarRect(info, kAny);
    SRect const held = info->TitleRect();

    // Wiped again, or the title left by the first round would satisfy the check below.
    info->TitleRect(unset);
    EXPECT_EQ(policy.TitleDrawingRect(info, kAny), drawing);
    EXPECT_EQ(info->TitleRect(), recorded);

    info->TitleRect(unset);
    DrawingPolicy::TitleFieldAreas const areas = policy.TitleAreasForField(info, kAny);
    EXPECT_EQ(areas.drawing, drawing);
    EXPECT_EQ(areas.recorded, recorded);
    EXPECT_EQ(areas.bar, bar);
    // The combined call must leave the record as the last separate question did, not as the
    // drawing question did; later readers of the record see this value.
    EXPECT_EQ(info->TitleRect(), held);
}

// The shapes and kinds place the title and badge differently, and each is paired with a badge
// where that changes the drawing area. No rectangles are listed, because the separate questions
// supply the expected values.
INSTANTIATE_TEST_SUITE_P(
    FieldAreas, TitleFieldAreasTest,
    ::testing::Values(FieldAreasCase{"plain", Kind::kPlain, "", false},
                      FieldAreasCase{"plain with badge", Kind::kPlain, "", true},
                      FieldAreasCase{"oval", Kind::kPlain, "oval", false},
                      FieldAreasCase{"oval with badge", Kind::kPlain, "oval", true},
                      FieldAreasCase{"tag with badge", Kind::kPlain, "tag", true},
                      FieldAreasCase{"container", Kind::kContainer, "", false},
                      FieldAreasCase{"container with badge", Kind::kContainer, "", true},
                      // An agent's title spans its bar's border: its bar is asked afresh.
                      FieldAreasCase{"agent", Kind::kAgent, "", false},
                      FieldAreasCase{"agent with badge", Kind::kAgent, "", true},
                      FieldAreasCase{"adornment", Kind::kAdornment, "", false},
                      FieldAreasCase{"adornment with badge", Kind::kAdornment, "", true},
                      FieldAreasCase{"small adornment", Kind::kSmallAdornment, "", true},
                      FieldAreasCase{"separator", Kind::kSeparator, "", false},
                      FieldAreasCase{"separator with badge", Kind::kSeparator, "", true}));

TEST_F(DrawFixture, ANoteThatCannotLinkHasNoLinkWidget) {
    // Plain adornments take no links.
    Node* adornment = Adornment::Create(root, nullptr, 0, 0, false);
    // Selected, so that a missing widget can't be put down to the selection: a selected plain note
    // does get one.
    Select(adornment);
    LayoutInfo* board = Record(adornment);
    ASSERT_FALSE(board->CanLink());
    EXPECT_EQ(policy.LinkWidgetRect(board, kAny), kNone);
}

TEST_F(DrawFixture, ALowAgentBarHasNoBadge) {
    Node* agent = AgentNote("agent");
    // 0.4 times 32 is 12.8, less than the 16 points an agent's badge is high. The recorded body
    // stays 100 high, so the limit comes from the attribute and not from the rectangle.
    Set(agent, "Height", "0.4");  // a title bar of 12.8 points
    LayoutInfo* info = Record(agent);
    EXPECT_TRUE(policy.BadgeRect(info, kAny).IsEmpty());
}

// With these three values the widgets fall wholly outside the body: a 6-point square centred on
// (282, 142) to its right, a 12-point square centred on (90, 175) below it, and a 16 by 12
// rectangle centred on (82, 50) above it.
TEST_F(DrawFixture, LeafWidgetsFollowBendBaseAndTip) {
    Node* leaf = Note("leaf");
    Set(leaf, "Shape", "leaf");
    Set(leaf, "Bend", "0.5");
    Set(leaf, "Base", "0.5");
    Set(leaf, "Tip", "0.25");
    LayoutInfo* info = Record(leaf);
    EXPECT_EQ(policy.GetLeafWidgetRect(info, kAny), SRect(279, 139, 285, 145));
    EXPECT_EQ(policy.GetLeafShapeWidgetRect(info, kAny), SRect(84, 169, 96, 181));
    EXPECT_EQ(policy.GetLeafDirectionWidgetRect(info, kAny), SRect(74, 44, 90, 56));
}

// ---- Title bar height and radii ------------------------------------------------------------

struct BarCase {
    char const* name;
    // Attribute text in units, while bodyHeight and expected are in points.
    char const* titleHeight;
    char const* height;
    // The interior scale divides the bar's height only for a note drawn inside a container.
    bool inside;
    char const* interiorScale;
    // The recorded body's height, which may differ from what the height attribute would give.
    double bodyHeight;
    double expected;
};

std::ostream& operator<<(std::ostream& out, BarCase const& c) { return out << c.name; }

class TitleBarHeightTest : public DrawFixture, public ::testing::WithParamInterface<BarCase> {};

// The bar is asked of the painter itself, as the policy's title bar rectangle would add the body's
// position. The box has a child so that it is drawn as a container.
TEST_P(TitleBarHeightTest, TheBarIsTheTitleHeightUnlessTheTextNeedsMore) {
    BarCase const& c = GetParam();
    policy.SetTextSize(12);  // text 12 + 8 = 20 points
    Node* box = Note("box");
    Make("child", box);
    Set(box, "TitleHeight", c.titleHeight);
    Set(box, "Height", c.height);
    Set(box, "InteriorScale", c.interiorScale);
    LayoutInfo* info = Record(box, SRect(64, 64, 264, 64 + c.bodyHeight));
    info->SetInside(c.inside);
    LayoutMap map;
    EXPECT_NEAR(MapScribe::Create(&policy, info, map)->TitleBarHeight(), c.expected, 1e-9);
}

// A title height of 1 gives 32 points. With 0 the bar is a quarter of the body, 100 / 4 = 25, but
// for a body of 60 that is 15 and the text's 20 wins. 0.25 gives 8, again raised to 20. In a body
// only 20 high the text would fill everything, so the answer falls to a quarter, 5. Inside a
// container 2 units are 64, halved by the scale to 32; scales of 0 and -1 leave 1 unit at 32.
INSTANTIATE_TEST_SUITE_P(
    Bars, TitleBarHeightTest,
    ::testing::Values(BarCase{"one unit", "1", "3.125", false, "1", 100, 32},
                      BarCase{"none: a quarter of the body", "0", "3.125", false, "1", 100, 25},
                      BarCase{"none: the text when larger", "0", "3.125", false, "1", 60, 20},
                      BarCase{"too low for the text", "0.25", "3.125", false, "1", 100, 20},
                      BarCase{"the text too tall for the body", "0.25", "3.125", false, "1", 20, 5},
                      BarCase{"inside, halved", "2", "3.125", true, "2", 100, 32},
                      BarCase{"inside, scale 0 divides nothing", "1", "3.125", true, "0", 100, 32},
                      BarCase{"inside, scale below 0 counts as 1", "1", "3.125", true, "-1", 100,
                              32}));

// 200 / 8 would be 25 and is held to 16, while 64 / 8 gives 8. Inside a container the interior
// scale of 2 halves that to 4.
TEST_F(DrawFixture, ThePaintersRadiusIsAnEighthOfTheWidthAtMostSixteen) {
    Node* box = Note("box");
    Make("child", box);
    LayoutMap map;
    EXPECT_EQ(MapScribe::Create(&policy, Record(box), map)->Radius(), 16.0);
    EXPECT_EQ(MapScribe::Create(&policy, Record(box, SRect(0, 0, 64, 40)), map)->Radius(), 8.0);
    Set(box, "InteriorScale", "2");
    LayoutInfo* inside = Record(box, SRect(0, 0, 64, 40));
    inside->SetInside(true);
    EXPECT_EQ(MapScribe::Create(&policy, inside, map)->Radius(), 4.0);
}

// Not the painter's radius: this one uses the frame, 200 + 2 * 64 = 328 points wide, and the
// note's width in units. 328 / 6.25 * 0.25 is 13.12. A width of 0 can't divide, so it counts as
// one unit and the answer is 82.
TEST_F(DrawFixture, ThePolicysRadiusIsAQuarterUnitOfTheFrame) {
    Node* note = Note("note");
    LayoutInfo* info = Record(note, SRect(0, 0, 200, 100));  // frame 328 wide
    EXPECT_DOUBLE_EQ(policy.Radius(info), 328 / 6.25 * 0.25);
    Set(note, "Width", "0");
    EXPECT_DOUBLE_EQ(policy.Radius(info), 328 * 0.25);
}

// ---- Auto-size -----------------------------------------------------------------------------

TEST_F(DrawFixture, ExpandVerticalLeavesATallNoteButCachesItsTitleHeight) {
    Node* note = Note("note");
    Set(note, "Height", "10");
    LayoutInfo* info = Record(note, SRect(64, 64, 264, 384));
    EXPECT_FALSE(policy.ExpandVertical(info));
    EXPECT_EQ(NodeFacade(note).GetDouble("Height"), 10.0);
    EXPECT_GT(info->TitleHeight(), 8.0);
}

// The body is 64 points wide and about 6 high, far too low for the wrapped title. Only the height
// may be written; the width has to come back unchanged.
TEST_F(DrawFixture, ExpandVerticalGrowsAShortNote) {
    Node* note = Make("a rather long title that needs several lines in a narrow note");
    Set(note, "Width", "2");
    Set(note, "Height", "0.2");
    LayoutInfo* info = Record(note, SRect(64, 64, 128, 70));
    EXPECT_TRUE(policy.ExpandVertical(info));
    EXPECT_GT(NodeFacade(note).GetDouble("Height"), 0.2);
    EXPECT_EQ(NodeFacade(note).GetDouble("Width"), 2.0);
}

TEST_F(DrawFixture, ExpandHorizontalAppliesToContainersToo) {
    Node* box = Make("a container with a long name indeed");
    Make("child", box);
    Set(box, "Width", "0.5");
    Set(box, "Height", "2");
    LayoutInfo* info = Record(box, SRect(64, 64, 80, 128));
    // Widening succeeds on a container 16 points wide, while ExpandVertical answers false for the
    // same record, so one answer says nothing about the other.
    EXPECT_TRUE(policy.ExpandHorizontal(info));
    EXPECT_GT(NodeFacade(box).GetDouble("Width"), 0.5);
    EXPECT_FALSE(policy.ExpandVertical(info));
}

// Each step grows the note by a tenth: 150, 165, 181.5, 199.65, then 219.615. The limit is tested
// between steps, so the last one may overshoot, but as it starts below 200 it ends below 220. The
// 400 letters in a note 0.32 points high keep the title from fitting earlier.
TEST_F(DrawFixture, ExpandProportionatelyStopsAtTwoHundredUnits) {
    Node* note = Make(std::string(400, 'w'));
    Set(note, "Width", "150");
    Set(note, "Height", "0.01");
    LayoutInfo* info = Record(note, SRect(64, 64, 64 + 150 * 32, 64.32));
    EXPECT_TRUE(policy.ExpandProportionately(info));
    double const w = NodeFacade(note).GetDouble("Width");
    EXPECT_GE(w, 200.0);
    EXPECT_LT(w, 200.0 * 1.1);
}

// Departure: a note without a width or height would grow by a tenth of nothing for ever.
TEST_F(DrawFixture, ExpandProportionatelyRefusesANoteWithoutSize) {
    for (char const* zero : {"Width", "Height"}) {
        // Both sizes start out as usable values and only the named one is zeroed, so each is shown
        // to be refused by itself, with the attribute left at 0.
        Node* note = Note(zero);
        Set(note, zero, "0");
        EXPECT_FALSE(policy.ExpandProportionately(Record(note))) << zero;
        EXPECT_EQ(NodeFacade(note).GetDouble(zero), 0.0);
    }
}

// The attribute holds a percentage of the policy's text size, whereas the limits of 4 and 144 are
// points, so the test converts first: 50 percent of a size of 12 would be 6 points. The room is
// 128 by 32 points, which is why a result of 40 or more would be too large.
TEST_F(DrawFixture, ShrinkToFitProbesBetweenFourAndOneHundredFortyFourPoints) {
    Node* note = Make("a title");
    Set(note, "Width", "4");
    Set(note, "Height", "1");
    LayoutInfo* info = Record(note, SRect(64, 64, 192, 96));
    EXPECT_TRUE(policy.ShrinkToFit(info));
    double const percent = NodeFacade(note).GetDouble("MapTextSize");
    double const points = percent * policy.TextSize() / 100;
    EXPECT_GE(points, 4.0);
    EXPECT_LE(points, 144.0);
    // The title then fits the room, or the probe ended within a tenth of a point of it.
    EXPECT_LT(points, 40.0);
}

// Departure: no auto-size divides by a zero base size or scale.
TEST_F(DrawFixture, AutoSizeRefusesZeroSizesAndScales) {
    Node* note = Make("a title");
    LayoutInfo* info = Record(note);
    policy.SetTextSize(0);
    EXPECT_FALSE(policy.ShrinkToFit(info));
    // A usable text size again, so that the refusals below come from the scale alone. The height
    // of 0.01 gives both calls a reason to grow the note.
    policy.SetTextSize(11);
    host->scale = 0;
    Set(note, "Height", "0.01");
    EXPECT_FALSE(policy.ExpandVertical(info));
    EXPECT_FALSE(policy.ExpandProportionately(info));
}

// A record marked as inside a container, the null object and a null pointer are each answered with
// false, so callers needn't test for them first.
TEST_F(DrawFixture, AutoSizeRefusesNotesInsideContainersAndInvalidRecords) {
    Node* note = Make("a title");
    LayoutInfo* info = Record(note);
    info->SetInside(true);
    EXPECT_FALSE(policy.ExpandHorizontal(info));
    EXPECT_FALSE(policy.ShrinkToFit(info));
    EXPECT_FALSE(policy.ExpandVertical(LayoutInfo::NullObject()));
    EXPECT_FALSE(policy.ExpandHorizontal(nullptr));
}

// The opacity goes back to the class's constant, whereas the fill looked up before cloning is
// still there in the copy. The check is on the count only; it doesn't settle whether the two
// policies share one collection.
TEST_F(DrawFixture, AClonedPolicyStartsAfreshButKeepsItsFills) {
    policy.SetNeighborhoodOpacity(0.5);
    policy.GetFills()->Get("paper");
    std::unique_ptr<DrawingPolicy> copy = policy.Clone();
    EXPECT_EQ(copy->NeighborhoodOpacity(), MapDrawingPolicy::kNeighborhoodOpacity);
    EXPECT_EQ(copy->GetFills()->size(), 1u);
    EXPECT_TRUE(copy->IsMap());
    EXPECT_EQ(copy->BackgroundPart(), 13);
}

TEST_F(DrawFixture, EveryDrawStoresWhetherItsWindowIsTheKeyOne) {
    LayoutInfo* info = Record(Note("keyed"));
    RecordingDC dc;
    // True, false and true again, so that a flag set only once, or only ever switched one way,
    // would be caught.
    for (bool const key : {true, false, true}) {
        policy.SetDC(&dc);
        policy.Draw(info, info->BodyRect(), host->map, false, key);
        EXPECT_EQ(policy.IsKeyWindow(), key);
    }
}

// A map view that counts the requests to edit its background.
class BackgroundHost : public layoutkit::FakeHost {
public:
    using FakeHost::FakeHost;
    void EditBackground(VaskelTab*) override { ++edits; }
    int edits = 0;
};

// The policy passes the request on to the map view, once for each call. Without a view it does
// nothing, so the count stays at 1.
TEST_F(DrawFixture, TheMapsSettingsAreItsBackgrounds) {
    BackgroundHost view(log);
    policy.EditSettings(nullptr, &view);
    EXPECT_EQ(view.edits, 1);
    policy.EditSettings(nullptr, nullptr);
    EXPECT_EQ(view.edits, 1);
}

}  // namespace
}  // namespace plx
