/*
 * Tests two helpers that adjust a note while it is dragged or resized: one moves it onto a circle
 * around an oval note, the other sets its height from its width. The fixture places notes by their
 * centres and gives each one attributes and a layout frame that agree. Each test then builds a
 * helper on the shared guides, hands it the dragged note with SetDragging, and only then asks it
 * to snap, resize or draw. Snapping is judged by the position returned, resizing by the note's
 * Height attribute, and drawing by the calls a recording context collected.
 */
#include "mapinteraction/RadiusKibbitzer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/Prefs.h"
#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/RecordingDC.h"
#include "mapview/MapTestKit.h"
#include "mapview/PlxMapGeometry.h"
#include "mapview/PlxMapGuides.h"
#include "model/Hypertext.h"

namespace plx {
namespace {

// Notes of a shown container laid out at scale 32 from their attributes.
class RingFixture : public mapkit::MapFixture {
protected:
    void SetUp() override {
        mapkit::MapFixture::SetUp();
        Show(container);
        // The container already holds this note, so it is moved far from the origin, where the
        // tests place theirs, to keep it from acting as a neighbour.
        child->SetDouble("Xpos", 500);
        child->SetDouble("Ypos", 500);
        guides = std::make_unique<PlxMapGuides>(*map);
        guides->SetEnabled(true);
    }
    void TearDown() override {
        // The guides were built on the map, so they go before the base fixture is torn down.
        guides.reset();
        mapkit::MapFixture::TearDown();
    }
    // A note centred on (cx, cy).
    LayoutInfo* Centred(std::string const& name, double cx, double cy, double w = 2, double h = 1,
                        std::string const& shape = "") {
        // Xpos and Ypos give the top left corner, so half the size is taken off the centre: a 2 by
        // 1 note centred on (0, 4.1) is made at (-1, 3.6).
        Node* note = Make(name, container, cx - w / 2, cy - h / 2);
        note->SetDouble("Width", w);
        note->SetDouble("Height", h);
        if (!shape.empty()) note->Set("Shape", shape);
        LayoutInfo* info = Record(note, true);
        PlxMapGeometry* geometry = &map->Geometry();
        SRect frame(geometry->ScreenPointFor(SPoint(cx - w / 2, cy - h / 2)),
                    geometry->ScreenPointFor(SPoint(cx + w / 2, cy + h / 2)));
        frame.Inflate(info->Margin() / 2, info->Margin() / 2);
        info->SetFrame(frame);
        map->DidUpdateLayout();
        return info;
    }
    // Snapping takes and returns top left corners in view coordinates, while the cases are written
    // in map units.
    SPoint View(double x, double y) const { return map->Geometry().ScreenPointFor(SPoint(x, y)); }

    std::unique_ptr<PlxMapGuides> guides;
};

TEST_F(RingFixture, TheDraggedNoteSnapsOntoTheRingThroughAnotherNote) {
    // The spoke lies 4 units from the hub, which makes a ring of radius 4. The dragged centre, at
    // distance 4.1, is pulled straight in to (0, 4), so the corner goes from (-1, 3.6) to (-1,
    // 3.5).
    LayoutInfo* oval = Centred("hub", 0, 0, 2, 2, "oval");
    Centred("spoke", 4, 0);
    LayoutInfo* dragged = Centred("d", 0, 4.1);
    RadiusKibbitzer kibbitzer(guides.get());
    kibbitzer.SetDragging(dragged);
    SPoint const snapped = kibbitzer.SnapPositionFor(View(-1, 3.6));
    EXPECT_EQ(kibbitzer.Circle(), oval);
    // The radius is in map units, not in view coordinates.
    EXPECT_DOUBLE_EQ(kibbitzer.Radius(), 4.0);
    SPoint const expected = View(-1, 3.5);  // centre (0, 4)
    EXPECT_NEAR(snapped.x, expected.x, 1e-9);
    EXPECT_NEAR(snapped.y, expected.y, 1e-9);
    RecordingDC dc;
    kibbitzer.Draw(&dc);
    EXPECT_FALSE(dc.Calls().empty());
}

struct RingMissCase {
    std::string name;
    std::string shape;
    bool spoke;
    double dragY;
};

std::ostream& operator<<(std::ostream& out, RingMissCase const& c) { return out << c.name; }

class RingMissTest : public RingFixture, public ::testing::WithParamInterface<RingMissCase> {};

TEST_P(RingMissTest, FindsNoRing) {
    Centred("hub", 0, 0, 2, 2, GetParam().shape);
    if (GetParam().spoke) Centred("spoke", 4, 0);
    LayoutInfo* dragged = Centred("d", 0, GetParam().dragY);
    RadiusKibbitzer kibbitzer(guides.get());
    kibbitzer.SetDragging(dragged);
    SPoint const proposed = View(-1, GetParam().dragY - 0.5);
    EXPECT_EQ(kibbitzer.SnapPositionFor(proposed), proposed);
}

// Each case breaks one condition of the snap: the shape name is matched with its case, a second
// note must supply the radius, 4.5 is too far from a ring of 4, and a centre at distance 0 is
// further still.
INSTANTIATE_TEST_SUITE_P(Cases, RingMissTest,
                         ::testing::Values(RingMissCase{"CapitalOvalIsNoCircle", "Oval", true, 4.1},
                                           RingMissCase{"AloneBesideAnOval", "oval", false, 4.1},
                                           RingMissCase{"OffTheRing", "oval", true, 4.5},
                                           RingMissCase{"CoincidingCentres", "oval", true, 0}),
                         [](auto const& info) { return info.param.name; });

// Departure: a dragged note centred on the oval's centre, with a ring found, keeps its position.
TEST_F(RingFixture, CoincidingCentresWithARingAtZeroDistanceKeepThePosition) {
    Centred("hub", 0, 0, 2, 2, "oval");
    // The twin gives a ring of radius 0.1, as near to the dragged centre as in the 4.1 case that
    // snaps. Here, though, the two centres coincide, so there is no direction in which to move the
    // note out to the ring.
    Centred("twin", 0, 0.1);
    LayoutInfo* dragged = Centred("d", 0, 0);
    RadiusKibbitzer kibbitzer(guides.get());
    kibbitzer.SetDragging(dragged);
    SPoint const proposed = View(-1, -0.5);
    EXPECT_EQ(kibbitzer.SnapPositionFor(proposed), proposed);
}

// --- Aspect ratios ---

struct RatioCase {
    std::string name;
    double width, height;
    double square, golden;  // the height after each kibbitzer's resize
};

std::ostream& operator<<(std::ostream& out, RatioCase const& c) { return out << c.name; }

class AspectRatioTest : public RingFixture, public ::testing::WithParamInterface<RatioCase> {};

TEST_P(AspectRatioTest, MakesTheProportionExactWithinTenPercent) {
    RatioCase const& c = GetParam();
    LayoutInfo* dragged = Centred("d", 0, 0, c.width, c.height);
    AspectRatioKibbitzer square(guides.get(), AspectRatioKibbitzer::kSquare);
    square.SetDragging(dragged);
    square.ResizeBottom();
    EXPECT_DOUBLE_EQ(dragged->GetDouble("Height"), c.square);
    EXPECT_EQ(dragged->GetDouble("Width"), c.width);
    // The square pass may have changed the height (100 becomes 95 in the first case), so it is put
    // back for the golden pass to start from the case's own numbers.
    dragged->SetDouble("Height", c.height);
    AspectRatioKibbitzer golden(guides.get(), AspectRatioKibbitzer::kGolden);
    golden.SetDragging(dragged);
    golden.ResizeLeft();
    EXPECT_DOUBLE_EQ(dragged->GetDouble("Height"), c.golden);
    SPoint const proposed(3, 4);
    // Aspect ratio helpers act on size only; a proposed position comes back as it was.
    EXPECT_EQ(golden.SnapPositionFor(proposed), proposed);
}

// The width is kept and the height gives way. With width 100, a height of 62 is within a tenth of
// the golden 61.80 and becomes it, 105 becomes 100 for the square, and 111 is over the limit and
// stays. A zero width leaves the height alone.
INSTANTIATE_TEST_SUITE_P(Cases, AspectRatioTest,
                         ::testing::Values(RatioCase{"NearlySquare", 95, 100, 95, 100},
                                           RatioCase{"NearlyGolden", 100, 62, 62,
                                                     61.80469715698392},
                                           RatioCase{"Neither", 100, 80, 80, 80},
                                           RatioCase{"FivePercentOver", 100, 105, 100, 105},
                                           RatioCase{"ElevenPercentOver", 100, 111, 111, 111},
                                           RatioCase{"NoWidth", 0, 5, 5, 5}),
                         [](auto const& info) { return info.param.name; });

// Departure: with the setting off the aspect ratios change nothing either.
TEST_F(RingFixture, WithTheSettingOffAResizeNeverChangesTheHeight) {
    // The guides themselves stay enabled from SetUp, so the preference alone must stop the resize.
    // The size is the one that otherwise goes from 100 to 95.
    doc->GetPreferences()->fUsingGuides = 0;
    LayoutInfo* dragged = Centred("d", 0, 0, 95, 100);
    AspectRatioKibbitzer square(guides.get(), AspectRatioKibbitzer::kSquare);
    square.SetDragging(dragged);
    square.ResizeRight();
    square.Resize(dragged);
    EXPECT_EQ(dragged->GetDouble("Height"), 100.0);
}

TEST_F(RingFixture, TheLabelAndCornerMarksAreDrawnOnlyNearTheProportion) {
    // For width 10 the golden height is about 6.18, so 6.2 is near enough to be marked, while the
    // 9 set later is not.
    LayoutInfo* dragged = Centred("d", 0, 0, 10, 6.2);
    AspectRatioKibbitzer golden(guides.get(), AspectRatioKibbitzer::kGolden);
    golden.SetTitle("golden ratio");
    golden.SetDragging(dragged);
    RecordingDC dc;
    golden.Draw(&dc);
    bool labelled = false;
    int lines = 0;
    for (std::string const& call : dc.Calls()) {
        labelled = labelled || call.find("golden ratio") != std::string::npos;
        // Searching backwards from position 0 can match only at the start, so this counts calls
        // that begin with LineTo.
        lines += call.rfind("LineTo ", 0) == 0 ? 1 : 0;
    }
    EXPECT_TRUE(labelled);
    EXPECT_EQ(lines, 8);
    // The helper is not told of the new height, so Draw has to judge the proportion afresh on each
    // call.
    dragged->SetDouble("Height", 9);
    // Without this the lines of the first drawing would still be in the record and fail the check
    // below.
    dc.Clear();
    golden.Draw(&dc);
    for (std::string const& call : dc.Calls())
        EXPECT_EQ(call.rfind("LineTo ", 0), std::string::npos);
}

}  // namespace
}  // namespace plx
