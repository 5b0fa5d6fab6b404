/*
 * Exercises the kibbitzers, which line a dragged note up with its neighbours: a test lays notes
 * out at chosen map positions, hands one record to a kibbitzer with SetDragging, then asks for a
 * snapped position, a resize or a drawing. Note positions are in map units and snapped positions
 * in view coordinates, 32 view points to the unit in these fixtures. The neighbours must be laid
 * out before SetDragging, so that the records and the index it can draw on are current.
 * SnapPositionFor answers a point and is checked against it, while the resize calls write the
 * note's own attributes. Drawing is checked through the calls a recording context has kept.
 */
#include "mapinteraction/Kibbitzer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "document/Prefs.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/RecordingDC.h"
#include "mapinteraction/AdornmentSpacingKibbitzer.h"
#include "mapinteraction/EdgeKibbitzer.h"
#include "mapinteraction/IntervalKibbitzer.h"
#include "mapinteraction/SpacingKibbitzer.h"
#include "mapview/MapTestKit.h"
#include "mapview/PlxMapGeometry.h"
#include "mapview/PlxMapGuides.h"
#include "model/Adornment.h"
#include "model/Hypertext.h"

namespace plx {
namespace {

// A record whose scale the test chooses.
class ScaledInfo : public LayoutInfo {
public:
    // The scale answered is independent of the map and of the record's frame, so a case can ask
    // for a scale the shared map does not have, zero included.
    ScaledInfo(Node const* note, float scale) : LayoutInfo(note), scale_(scale) {}
    float Scale() const override { return scale_; }

private:
    float scale_;
};

// The straight segments drawn, "x1 y1 - x2 y2", in order.
std::vector<std::string> Segments(RecordingDC const& dc) {
    std::vector<std::string> segments;
    std::string from;
    for (std::string const& call : dc.Calls()) {
        if (call.rfind("MoveTo ", 0) == 0) from = call.substr(7);
        if (call.rfind("LineTo ", 0) == 0) {
            segments.push_back(from + " - " + call.substr(7));
            // The end of one segment is the start of the next, so a chain of LineTo calls after a
            // single MoveTo still gives a segment for each line.
            from = call.substr(7);
        }
    }
    return segments;
}

// Notes of a shown container laid out at the map's scale (32): a record's body frame is the
// note's map rectangle in view coordinates.
class KibbitzerFixture : public mapkit::MapFixture {
protected:
    // The guides are built on the map, so the base fixture has to be set up first. They are
    // switched on here, and a case that wants them off must do so itself.
    void SetUp() override {
        mapkit::MapFixture::SetUp();
        Show(container);
        // The shared fixture's child stays out of every neighbourhood the cases build.
        child->SetDouble("Xpos", 500);
        child->SetDouble("Ypos", 500);
        guides = std::make_unique<PlxMapGuides>(*map);
        guides->SetEnabled(true);
    }
    void TearDown() override {
        // The guides were built from *map, so they go before the base fixture takes the map down.
        guides.reset();
        mapkit::MapFixture::TearDown();
    }
    // Only creates the note and its size. It has no usable frame for a kibbitzer until it is
    // passed to Laid. The default size is 2 by 1 map units.
    Node* Note(std::string const& name, double x, double y, double w = 2, double h = 1) {
        Node* note = Make(name, container, x, y);
        note->SetDouble("Width", w);
        note->SetDouble("Height", h);
        return note;
    }
    // Lays the note out from its attributes and rebuilds the index.
    LayoutInfo* Laid(Node* note) {
        // The order matters: the record needs its frame before DidUpdateLayout runs, because the
        // index is rebuilt from the frames as they stand then. Notes laid out earlier stay
        // indexed, so a test can build up a row one note at a time.
        LayoutInfo* info = Record(note, true);
        Relay(info);
        map->DidUpdateLayout();
        return info;
    }
    // The record's frame brought up to date from the note's attributes.
    void Relay(LayoutInfo* info) {
        // Updates the frame alone, and leaves the index as it was; Laid adds that step.
        PlxMapGeometry* geometry = &map->Geometry();
        // Both corners go through the geometry, so position and size get the same scale. At 32, a
        // note 2 by 1 units large becomes 64 by 32 points before the margin is added.
        SPoint const topLeft =
            geometry->ScreenPointFor(SPoint(info->GetDouble("Xpos"), info->GetDouble("Ypos")));
        SPoint const botRight =
            geometry->ScreenPointFor(SPoint(info->GetDouble("Xpos") + info->GetDouble("Width"),
                                            info->GetDouble("Ypos") + info->GetDouble("Height")));
        SRect frame(topLeft, botRight);
        // The frame is larger than the body by half the margin on each side. Without this the body
        // frame would come out smaller than the note's map rectangle, and the edges the cases
        // compare would be off by the margin.
        frame.Inflate(info->Margin() / 2, info->Margin() / 2);
        info->SetFrame(frame);
    }
    // Turns a map position into the view coordinates that SnapPositionFor takes and answers, so
    // expectations can be written in map units.
    SPoint View(double x, double y) const { return map->Geometry().ScreenPointFor(SPoint(x, y)); }

    std::unique_ptr<PlxMapGuides> guides;
};

// --- The base ---

struct SnapCase {
    std::string name;
    // When false the record is never handed to the kibbitzer, and the scale of the case has no
    // effect.
    bool dragged;
    float scale;
    double snap;
};

std::ostream& operator<<(std::ostream& out, SnapCase const& c) { return out << c.name; }

class SnapDistanceTest : public KibbitzerFixture, public ::testing::WithParamInterface<SnapCase> {};

// The distance is 10 divided by the scale: 10 / 32 = 0.3125, 10 / 64 = 0.15625 and 10 / 16 =
// 0.625. Zooming in therefore shortens the reach in map units while it stays the same on screen.
// Without a dragged record, or with a scale of 0, the standard 32 is used, which also avoids a
// division by zero.
TEST_P(SnapDistanceTest, IsTenPointsInMapUnits) {
    Kibbitzer kibbitzer(guides.get());
    ScaledInfo info(child, GetParam().scale);
    // NoDraggedRecord has a scale of 64 but skips this call, so its 0.3125 shows that the standard
    // scale was used and not the record's.
    if (GetParam().dragged) kibbitzer.SetDragging(&info);
    EXPECT_DOUBLE_EQ(kibbitzer.SnapDistance(), GetParam().snap);
}

INSTANTIATE_TEST_SUITE_P(Cases, SnapDistanceTest,
                         ::testing::Values(SnapCase{"NoDraggedRecord", false, 64, 0.3125},
                                           SnapCase{"Scale32", true, 32, 0.3125},
                                           SnapCase{"Scale64", true, 64, 0.15625},
                                           SnapCase{"Scale16", true, 16, 0.625},
                                           SnapCase{"ScaleZero", true, 0, 0.3125}),
                         [](auto const& info) { return info.param.name; });

// With neither record set the answer is 32. A target alone is enough to replace it, with no
// dragged record needed.
TEST_F(KibbitzerFixture, ScaleWithoutRecordsIsTheStandardOne) {
    Kibbitzer kibbitzer(guides.get());
    EXPECT_EQ(kibbitzer.Scale(), 32.0);
    ScaledInfo target(child, 20);
    kibbitzer.SetTarget(&target);
    EXPECT_EQ(kibbitzer.Scale(), 20.0);
}

TEST_F(KibbitzerFixture, AnInvalidTargetOrDisabledGuidesMeanNoTarget) {
    Kibbitzer kibbitzer(guides.get());
    LayoutInfo* dragged = Laid(Note("d", 0, 0));
    LayoutInfo* target = Laid(Note("t", 3, 0));
    kibbitzer.SetDragging(dragged);
    kibbitzer.SetTarget(target);
    EXPECT_TRUE(kibbitzer.HasTarget());
    kibbitzer.SetTarget(LayoutInfo::NullObject());
    EXPECT_FALSE(kibbitzer.HasTarget());
    kibbitzer.SetTarget(target);
    // The target set just before is still a valid record, so the false answer comes from the
    // guides: HasTarget looks at their state when asked, not only when the target was set.
    guides->SetEnabled(false);
    EXPECT_FALSE(kibbitzer.HasTarget());
}

// A dragged record is set but no other case note is near it. The list has to be completely empty,
// so not even a save and restore of the graphics state may be recorded.
TEST_F(KibbitzerFixture, DrawingWithoutATargetLeavesTheContextUntouched) {
    LeftKibbitzer kibbitzer(guides.get());
    kibbitzer.SetDragging(Laid(Note("d", 0, 0)));
    RecordingDC dc;
    kibbitzer.Draw(&dc);
    EXPECT_TRUE(dc.Calls().empty());
}

// Each shape is a shaft followed by two barbs at either end, 7 points along the shaft and 3.5 to
// each side. On the arrows the barbs run back over the shaft: from y 100 to 107 and from 140 to
// 133. On the contact bars they run outward past the ends: from y 0 to -7 and from 20 to 27. The
// expected lists fix the order of the strokes as well.
TEST_F(KibbitzerFixture, ArrowsAndContactBarsAreFiveStrokes) {
    Kibbitzer kibbitzer(guides.get());
    RecordingDC dc;
    kibbitzer.VerticalArrow(&dc, 50, 100, 140);
    EXPECT_EQ(Segments(dc),
              (std::vector<std::string>{"50 100 - 50 140", "50 100 - 53.5 107", "50 100 - 46.5 107",
                                        "50 140 - 46.5 133", "50 140 - 53.5 133"}));
    dc.Clear();
    // The fixed coordinate comes first and the range after it, here y 10 and then x from 0 to 40;
    // VerticalArrow likewise takes its x before the two y values.
    kibbitzer.HorizontalArrow(&dc, 10, 0, 40);
    EXPECT_EQ(Segments(dc),
              (std::vector<std::string>{"0 10 - 40 10", "0 10 - 7 6.5", "0 10 - 7 13.5",
                                        "40 10 - 33 6.5", "40 10 - 33 13.5"}));
    dc.Clear();
    kibbitzer.VerticalContactBar(&dc, SPoint(5, 0), SPoint(5, 20));
    EXPECT_EQ(Segments(dc), (std::vector<std::string>{"5 0 - 5 20", "5 0 - 1.5 -7", "5 0 - 8.5 -7",
                                                      "5 20 - 1.5 27", "5 20 - 8.5 27"}));
    dc.Clear();
    kibbitzer.HorizontalContactBar(&dc, SPoint(0, 5), SPoint(20, 5));
    EXPECT_EQ(Segments(dc), (std::vector<std::string>{"0 5 - 20 5", "0 5 - -7 1.5", "0 5 - -7 8.5",
                                                      "20 5 - 27 1.5", "20 5 - 27 8.5"}));
}

// The delta is added to the stored size, so 4 and -1.5 give 2.5, and a delta of 0 leaves the
// height at 3.
TEST_F(KibbitzerFixture, IncreasingASizeWritesEvenNothingAndShrinksOnANegativeDelta) {
    Kibbitzer kibbitzer(guides.get());
    LayoutInfo* info = Laid(Note("d", 0, 0, 4, 3));
    kibbitzer.IncreaseWidthOf(info, -1.5);
    EXPECT_EQ(info->GetDouble("Width"), 2.5);
    kibbitzer.IncreaseHeightOf(info, 0);
    EXPECT_EQ(info->GetDouble("Height"), 3.0);
}

// --- Snapping a drag: the kinds at scale 32 ---

struct DragCase {
    std::string name;
    // One of the names MakeKind knows.
    std::string kind;
    SRect neighbour;  // map units
    SRect dragged;    // map units
    bool snaps;
    // Read only when snaps is true; the cases that must not snap fill in zeros.
    double x, y;     // the snapped position, map units
    // Left out, it has no width and the test lays out no second note. The interval and "between"
    // cases need one, because their relation spans three notes.
    SRect second{};  // a second neighbour, when it has a size
};

std::ostream& operator<<(std::ostream& out, DragCase const& c) { return out << c.name; }

// An unknown name gives null, so a misspelt kind has to be caught by the caller, as the drag test
// does before it uses the result.
std::unique_ptr<Kibbitzer> MakeKind(std::string const& kind, PlxMapGuides* guides) {
    if (kind == "top") return std::make_unique<TopKibbitzer>(guides);
    if (kind == "bottom") return std::make_unique<BottomKibbitzer>(guides);
    if (kind == "left") return std::make_unique<LeftKibbitzer>(guides);
    if (kind == "right") return std::make_unique<RightKibbitzer>(guides);
    if (kind == "hcentre") return std::make_unique<HorizontalCenterKibbitzer>(guides);
    if (kind == "vcentre") return std::make_unique<VerticalCenterKibbitzer>(guides);
    if (kind == "leftSpacing") return std::make_unique<LeftSpacingKibbitzer>(guides);
    if (kind == "rightSpacing") return std::make_unique<RightSpacingKibbitzer>(guides);
    if (kind == "topSpacing") return std::make_unique<TopSpacingKibbitzer>(guides);
    if (kind == "bottomSpacing") return std::make_unique<BottomSpacingKibbitzer>(guides);
    if (kind == "leftTouching") return std::make_unique<LeftTouchingKibbitzer>(guides);
    if (kind == "rightTouching") return std::make_unique<RightTouchingKibbitzer>(guides);
    if (kind == "topTouching") return std::make_unique<TopTouchingKibbitzer>(guides);
    if (kind == "bottomTouching") return std::make_unique<BottomTouchingKibbitzer>(guides);
    if (kind == "leftInterval") return std::make_unique<LeftIntervalKibbitzer>(guides);
    if (kind == "rightInterval") return std::make_unique<RightIntervalKibbitzer>(guides);
    if (kind == "topInterval") return std::make_unique<TopIntervalKibbitzer>(guides);
    if (kind == "bottomInterval") return std::make_unique<BottomIntervalKibbitzer>(guides);
    if (kind == "between") return std::make_unique<HorizontalSpacingKibbitzer>(guides);
    if (kind == "leftMidpoint") return std::make_unique<LeftMidpointSpacingKibbitzer>(guides);
    if (kind == "rightMidpoint") return std::make_unique<RightMidpointSpacingKibbitzer>(guides);
    return nullptr;
}

class DragSnapTest : public KibbitzerFixture, public ::testing::WithParamInterface<DragCase> {};

// Works for each kind in the same way: lay out the neighbours and then the dragged note, propose
// the place where that note already is, and compare the answer. A snap has to report
// "snapPosition" exactly once to the debug block, and a refused snap has to report nothing.
TEST_P(DragSnapTest, ProposesThePositionThatMakesTheRelationExact) {
    DragCase const& c = GetParam();
    if (c.second.Width() > 0) {
        Laid(Note("second", c.second.Left(), c.second.Top(), c.second.Width(), c.second.Height()));
    }
    Laid(Note("n", c.neighbour.Left(), c.neighbour.Top(), c.neighbour.Width(),
              c.neighbour.Height()));
    LayoutInfo* dragged =
        Laid(Note("d", c.dragged.Left(), c.dragged.Top(), c.dragged.Width(), c.dragged.Height()));
    std::unique_ptr<Kibbitzer> kibbitzer = MakeKind(c.kind, guides.get());
    ASSERT_NE(kibbitzer, nullptr);
    kibbitzer->SetDragging(dragged);
    std::vector<std::string> messages;
    kibbitzer->SetDebugBlock(
        [&](Kibbitzer*, std::string const& text) { messages.push_back(text); });
    // The proposal is the top left corner of the note's map rectangle, not of its frame, which is
    // larger by the margin.
    SPoint const proposed = View(c.dragged.Left(), c.dragged.Top());
    SPoint const snapped = kibbitzer->SnapPositionFor(proposed);
    if (c.snaps) {
        SPoint const expected = View(c.x, c.y);
        // A snapped point has been computed through the scale and may differ by rounding. A
        // refused one must come back exactly as proposed, hence the plain equality in the other
        // branch.
        EXPECT_NEAR(snapped.x, expected.x, 1e-9);
        EXPECT_NEAR(snapped.y, expected.y, 1e-9);
        EXPECT_EQ(messages, std::vector<std::string>{"snapPosition"});
    } else {
        EXPECT_EQ(snapped, proposed);
        EXPECT_TRUE(messages.empty());
    }
}

// The reach is 0.3125, so a top edge 0.2 away snaps and one 0.4 away does not. Edge kinds move the
// whole note: a right edge at 1.9 goes to 2, which takes the left from -1.1 to -1. Spacing kinds
// aim at a gap of 0.5, so a gap of 0.7 closes and one of 0.9 stays. Interval kinds repeat the gap
// between the other two notes: 2.2 becomes 2, but 2.5 is too far off. Midpoint kinds put an edge
// on the neighbour's centre, here 2.2 onto 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, DragSnapTest,
    ::testing::Values(
        DragCase{"TopEdge", "top", SRect(0, 0, 2, 1), SRect(4, 0.2, 6, 1.2), true, 4, 0},
        DragCase{"TopEdgeOutOfReach", "top", SRect(0, 0, 2, 1), SRect(4, 0.4, 6, 1.4), false, 0, 0},
        DragCase{"BottomEdge", "bottom", SRect(0, 0, 2, 2), SRect(4, 0.8, 6, 1.8), true, 4, 1},
        DragCase{"LeftEdge", "left", SRect(0, 0, 2, 1), SRect(0.25, 3, 3, 4), true, 0, 3},
        DragCase{"RightEdge", "right", SRect(0, 0, 2, 1), SRect(-1.1, 3, 1.9, 4), true, -1, 3},
        DragCase{"HorizontalCentre", "hcentre", SRect(0, 0, 2, 1), SRect(0.2, 3, 2.2, 4), true, 0,
                 3},
        // The vertical centre kibbitzer lines centres up in y, not in x.
        DragCase{"VerticalCentreInY", "vcentre", SRect(0, 0, 2, 2), SRect(4, 0.6, 6, 1.6), true, 4,
                 0.5},
        DragCase{"VerticalCentreIgnoresX", "vcentre", SRect(0, 0, 2, 2), SRect(0.1, 4, 2.1, 5),
                 false, 0, 0},
        DragCase{"LeftSpacingAt07", "leftSpacing", SRect(0, 0, 2, 1), SRect(2.7, 0, 4.7, 1), true,
                 2.5, 0},
        DragCase{"LeftSpacingAt09", "leftSpacing", SRect(0, 0, 2, 1), SRect(2.9, 0, 4.9, 1), false,
                 0, 0},
        DragCase{"RightSpacing", "rightSpacing", SRect(5, 0, 7, 1), SRect(2.2, 0, 4.2, 1), true,
                 2.5, 0},
        DragCase{"TopSpacing", "topSpacing", SRect(0, 0, 2, 1), SRect(0.5, 1.7, 2.5, 2.7), true,
                 0.5, 1.5},
        DragCase{"BottomSpacing", "bottomSpacing", SRect(0, 3, 2, 4), SRect(0.5, 1.3, 2.5, 2.3),
                 true, 0.5, 1.5},
        DragCase{"LeftTouchingOverlap", "leftTouching", SRect(0, 0, 2, 1), SRect(1.8, 0, 3.8, 1),
                 true, 2, 0},
        DragCase{"RightTouching", "rightTouching", SRect(5, 0, 7, 1), SRect(3.1, 0, 4.9, 1), true,
                 3.2, 0},
        DragCase{"TopTouching", "topTouching", SRect(0, 0, 2, 1), SRect(0, 1.2, 2, 2.2), true, 0,
                 1},
        DragCase{"BottomTouching", "bottomTouching", SRect(0, 3, 2, 4), SRect(0, 1.9, 2, 2.9), true,
                 0, 2},
        // Rows of three: the first interval (between "second" and "n") is 2.0.
        DragCase{"LeftInterval2And22", "leftInterval", SRect(4, 0, 6, 1), SRect(8.2, 0, 10.2, 1),
                 true, 8, 0, SRect(0, 0, 2, 1)},
        DragCase{"LeftInterval2And25", "leftInterval", SRect(4, 0, 6, 1), SRect(8.5, 0, 10.5, 1),
                 false, 0, 0, SRect(0, 0, 2, 1)},
        DragCase{"RightInterval", "rightInterval", SRect(4, 0, 6, 1), SRect(-0.1, 0, 1.9, 1), true,
                 0, 0, SRect(8, 0, 10, 1)},
        DragCase{"TopInterval", "topInterval", SRect(0, 3, 2, 4), SRect(0, 5.9, 2, 6.9), true, 0, 6,
                 SRect(0, 0, 2, 1)},
        DragCase{"BottomInterval", "bottomInterval", SRect(0, 3, 2, 4), SRect(0, 0.1, 2, 1.1), true,
                 0, 0, SRect(0, 6, 2, 7)},
        // Gaps 1.0 and 1.2 between "n" on the left and "second" on the right: both become 1.1.
        DragCase{"BetweenTwo", "between", SRect(0, 0, 2, 1), SRect(3, 0, 5, 1), true, 3.1, 0,
                 SRect(6.2, 0, 8.2, 1)},
        DragCase{"BetweenTwoTooUneven", "between", SRect(0, 0, 2, 1), SRect(3, 0, 5, 1), false, 0,
                 0, SRect(6.5, 0, 8.5, 1)},
        DragCase{"LeftEdgeOnTheMidpointBelow", "leftMidpoint", SRect(0, 2, 4, 3),
                 SRect(2.2, 0, 4.2, 1.5), true, 2, 0},
        DragCase{"RightEdgeOnTheMidpointAbove", "rightMidpoint", SRect(2, 0, 6, 1),
                 SRect(1.9, 1.5, 3.9, 2.5), true, 2, 1.5}),
    [](auto const& info) { return info.param.name; });

TEST_F(KibbitzerFixture, AnAdornmentTitleOf18PointsKeepsTheNoteOneAndAHalfUnitsDown) {
    Node* adornment = Adornment::Create(container, container->YoungestSon(), 0, 0, false);
    adornment->SetDouble("Width", 10);
    adornment->SetDouble("Height", 10);
    LayoutInfo* band = Laid(adornment);
    // Set on the record after the layout. The assertion after it guards the premise, since the
    // expected title height is worked out from 18.
    band->SetTextSize(18);
    ASSERT_EQ(band->TextSize(), 18.0);
    LayoutInfo* dragged = Laid(Note("d", 3, 1.6));
    TopAdornmentSpacingKibbitzer top(guides.get());
    top.SetDragging(dragged);
    EXPECT_NEAR(top.SnapPositionFor(View(3, 1.6)).y, View(3, 1.5).y, 1e-9)
        << "(18 + 14) / 32 below the top, plus the spacing";
    // The position without the spacing: (18 + 14) / 32 = 1.0. Adding 0.5 gives the 1.5 that the
    // snap above arrived at.
    EXPECT_DOUBLE_EQ(top.TargetPosition(band), 1.0);
    LeftAdornmentSpacingKibbitzer left(guides.get());
    LayoutInfo* near = Laid(Note("near", 0.6, 5));
    left.SetDragging(near);
    EXPECT_NEAR(left.SnapPositionFor(View(0.6, 5)).x, View(0.5, 5).x, 1e-9);
    BottomAdornmentSpacingKibbitzer bottom(guides.get());
    LayoutInfo* low = Laid(Note("low", 4, 8.4));
    bottom.SetDragging(low);
    EXPECT_NEAR(bottom.SnapPositionFor(View(4, 8.4)).y, View(4, 8.5).y, 1e-9);
}

// The fixture has enabled the guides, so the preference alone must be enough to stop both the snap
// and the drawing. The tops are only 0.1 apart, well within reach, so distance cannot be the
// reason.
TEST_F(KibbitzerFixture, WithTheSettingOffNothingSnaps) {
    doc->GetPreferences()->fUsingGuides = 0;
    Laid(Note("n", 0, 0));
    LayoutInfo* dragged = Laid(Note("d", 4, 0.1));
    TopKibbitzer kibbitzer(guides.get());
    kibbitzer.SetDragging(dragged);
    SPoint const proposed = View(4, 0.1);
    EXPECT_EQ(kibbitzer.SnapPositionFor(proposed), proposed);
    RecordingDC dc;
    kibbitzer.Draw(&dc);
    EXPECT_TRUE(dc.Calls().empty());
}

TEST_F(KibbitzerFixture, AGuideIsDrawnInTheGuideColourInsideASavedState) {
    Laid(Note("n", 0, 0));
    LayoutInfo* dragged = Laid(Note("d", 2.7, 0));
    LeftSpacingKibbitzer kibbitzer(guides.get());
    kibbitzer.SetDragging(dragged);
    RecordingDC dc;
    // Drawn without a call to SnapPositionFor first: setting the dragged record is all the
    // preparation that Draw needs here.
    kibbitzer.Draw(&dc);
    ASSERT_FALSE(dc.Calls().empty());
    EXPECT_EQ(dc.Calls().front(), "SaveGState");
    EXPECT_EQ(dc.Calls().back(), "RestoreGState");
    std::vector<std::string> const segments = Segments(dc);
    // An assertion, because the first segment is read by index below. Five segments are one arrow,
    // a shaft and four barbs.
    ASSERT_EQ(segments.size(), 5u);
    // At a quarter of the way down the dragged note, from the neighbour's right edge to the
    // spacing (the dragged note lies farther).
    SPoint const from = View(2, 0.25);
    // The arrow ends at the ideal gap of 0.5 from the neighbour, not at the note's present edge at
    // 2.7. At 32 points to the unit the shaft is 16 points long.
    SPoint const to = View(2.5, 0.25);
    EXPECT_EQ(segments[0], std::to_string(static_cast<int>(from.x)) + " " +
                               std::to_string(static_cast<int>(from.y)) + " - " +
                               std::to_string(static_cast<int>(to.x)) + " " +
                               std::to_string(static_cast<int>(to.y)));
}

// --- Resizing ---

TEST_F(KibbitzerFixture, ALeftEdgeResizeKeepsTheRightEdge) {
    Laid(Note("n", 0, 0));
    LayoutInfo* dragged = Laid(Note("d", 0.2, 3, 3, 1));
    LeftKibbitzer kibbitzer(guides.get());
    kibbitzer.SetDragging(dragged);
    kibbitzer.ResizeLeft();
    EXPECT_NEAR(dragged->GetDouble("Xpos"), 0.0, 1e-12);
    EXPECT_NEAR(dragged->GetDouble("Width"), 3.2, 1e-12);
    kibbitzer.ResizeRight();  // a left kibbitzer has nothing to do with the right edge
    EXPECT_NEAR(dragged->GetDouble("Width"), 3.2, 1e-12);
}

// The bottom edge is at 0.5 + 1.3 = 1.8 and the neighbour's at 2, so the height becomes 1.5. The
// top is compared exactly, because this resize has no reason to move it.
TEST_F(KibbitzerFixture, ABottomEdgeResizeChangesOnlyTheHeight) {
    Laid(Note("n", 0, 0, 2, 2));
    LayoutInfo* dragged = Laid(Note("d", 4, 0.5, 2, 1.3));
    BottomKibbitzer kibbitzer(guides.get());
    kibbitzer.SetDragging(dragged);
    kibbitzer.ResizeBottom();
    EXPECT_EQ(dragged->GetDouble("Ypos"), 0.5);
    EXPECT_NEAR(dragged->GetDouble("Height"), 1.5, 1e-12);
}

// The gap of 0.7 becomes 0.5 by moving the left edge from 2.7 to 2.5. The width takes up the
// difference, from 2 to 2.2, and the right edge stays at 4.7.
TEST_F(KibbitzerFixture, SpacingResizesMoveTheFacingEdge) {
    Laid(Note("n", 0, 0));
    LayoutInfo* dragged = Laid(Note("d", 2.7, 0, 2, 1));
    LeftSpacingKibbitzer kibbitzer(guides.get());
    kibbitzer.SetDragging(dragged);
    kibbitzer.ResizeLeft();
    EXPECT_NEAR(dragged->GetDouble("Xpos"), 2.5, 1e-12);
    EXPECT_NEAR(dragged->GetDouble("Width"), 2.2, 1e-12);
}

// The centres are at 1 and 1.1, close enough for a drag to snap, yet none of the four resizes may
// act on it. The exact comparisons hold because the attributes are not written with a new value.
TEST_F(KibbitzerFixture, ACentreKibbitzerNeverChangesAResizedNote) {
    Laid(Note("n", 0, 0));
    LayoutInfo* dragged = Laid(Note("d", 0.1, 3, 2, 1));
    HorizontalCenterKibbitzer kibbitzer(guides.get());
    kibbitzer.SetDragging(dragged);
    kibbitzer.ResizeLeft();
    kibbitzer.ResizeRight();
    kibbitzer.ResizeTop();
    kibbitzer.ResizeBottom();
    EXPECT_EQ(dragged->GetDouble("Xpos"), 0.1);
    EXPECT_EQ(dragged->GetDouble("Width"), 2.0);
}

// Departure: no snap writes or answers a value that is not finite; a scale of 0 snaps nothing.
TEST_F(KibbitzerFixture, AScaleOfZeroOrFramesThatAreNotFiniteChangeNothing) {
    Node* neighbour = Note("n", 0, 0);
    Laid(neighbour);
    Node* note = Note("d", 0.2, 3, 3, 1);
    Laid(note);
    // A second record for the same note, given the frame of the one the map holds. Only its scale
    // differs, so a changed result can be put down to the zero. SnapDistance still answers 0.3125
    // for such a scale, so the distance alone does not rule a snap out.
    ScaledInfo flat(note, 0);
    flat.SetFrame(map->InfoFor(note)->Frame());
    for (std::string kind : {"left", "leftSpacing", "top", "vcentre"}) {
        std::unique_ptr<Kibbitzer> kibbitzer = MakeKind(kind, guides.get());
        kibbitzer->SetDragging(&flat);
        // Any finite point will do: the proposal has to come back unchanged, whatever it is.
        SPoint const proposed(7, 9);
        EXPECT_EQ(kibbitzer->SnapPositionFor(proposed), proposed) << kind;
        kibbitzer->ResizeLeft();
        kibbitzer->ResizeTop();
        // Read from the note and not from the record, because a resize would have written its
        // result there.
        EXPECT_EQ(note->GetDouble("Xpos"), 0.2) << kind;
        EXPECT_EQ(note->GetDouble("Width"), 3.0) << kind;
    }
    LayoutInfo* target = map->InfoFor(neighbour);
    // Spoils the neighbour's left edge on the record itself, without another layout, after the
    // index was built from a good frame.
    target->SetFrame(SRect(std::numeric_limits<double>::quiet_NaN(), 0, 10, 10));
    LeftKibbitzer left(guides.get());
    // This is the map's own record with its normal scale, so the frame of the neighbour is now the
    // only value that is not finite.
    left.SetDragging(map->InfoFor(note));
    SPoint const proposed(7, 9);
    EXPECT_EQ(left.SnapPositionFor(proposed), proposed);
    left.ResizeLeft();
    // A NaN written once would stay in the note's attributes, so what is asked of the resize here
    // is only that the stored values remain finite.
    EXPECT_TRUE(std::isfinite(note->GetDouble("Xpos")));
    EXPECT_TRUE(std::isfinite(note->GetDouble("Width")));
}

}  // namespace
}  // namespace plx
