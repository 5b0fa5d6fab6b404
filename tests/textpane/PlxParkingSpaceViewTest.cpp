// The link parking well: it lights up under a dragged link's end, holds a link dropped on it,
// and stays in the corner of the map's visible area.

#include "textpane/PlxParkingSpaceView.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>

#include "mapview/PlxMap.h"
#include "model/Hypertext.h"
#include "model/LinkRecord.h"
#include "model/Node.h"
#include "support/WidgetApplication.h"
#include "windows/coordinator/PlxMapCoordinator.h"
#include "windows/coordinator/PlxMapCoordinatorTracking.h"

namespace plx {
namespace {

// A pane with a map in it, moved and scrolled so that map points are not the pane's, and the
// well in the pane's bottom-left corner.
class ParkingSpaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        pane.resize(400, 300);
        map = new PlxMap(QRectF(20, 10, 360, 280), &pane);
        map->SetBoundsOrigin(QPointF(100, 50));
        space = new PlxParkingSpaceView(&pane);
        space->move(10, 260);
        note = Node::Create("note", document->GetRoot(), nullptr, 0, 0, false);
        pane.show();
    }
    // The middle of the well, and a point beside it, in the map's coordinates.
    SPoint Inside() const { return SPoint(10 + 12 - 20 + 100, 260 + 12 - 10 + 50); }
    SPoint Beside() const { return Inside() + SPoint(40, 0); }

    // Made before the widgets.
    QApplication& application = test::WidgetApplication();
    QWidget pane;
    PlxMap* map = nullptr;
    PlxParkingSpaceView* space = nullptr;
    std::unique_ptr<Hypertext> document = std::make_unique<Hypertext>();
    Node* note = nullptr;
};

TEST_F(ParkingSpaceTest, ItIsHitWherePointsOfTheMapFallOnIt) {
    EXPECT_TRUE(space->HitBy(Inside(), map));
    EXPECT_FALSE(space->HitBy(Beside(), map));
    EXPECT_FALSE(space->HitBy(Inside() - SPoint(100, 50), map)) << "the map's scroll counts";
    space->hide();
    EXPECT_FALSE(space->HitBy(Inside(), map)) << "a hidden well takes nothing";
}

// Departure: the light also goes out when the drag moves off the well again, so it never shows
// a drop there while the pointer is elsewhere.
TEST_F(ParkingSpaceTest, ItLightsUpOnlyWhileTheDragIsOverIt) {
    space->TrackLink(Beside(), map);
    EXPECT_FALSE(space->IsHighlighted());
    space->TrackLink(Inside(), map);
    EXPECT_TRUE(space->IsHighlighted());
    space->TrackLink(Beside(), map);
    EXPECT_FALSE(space->IsHighlighted());
    space->TrackLink(Inside(), map);
    space->ParkLinkAnchor(LinkAnchor::AnchorFor(note, TextRange{}), Beside(), map);
    EXPECT_FALSE(space->IsHighlighted()) << "the drop puts the light out";
    EXPECT_EQ(space->Parked(), nullptr);
}

TEST_F(ParkingSpaceTest, ADropOnItHoldsALinkFromTheAnchor) {
    space->TrackLink(Inside(), map);
    space->ParkLinkAnchor(LinkAnchor::AnchorFor(note, TextRange{7, 3}), Inside(), map);
    EXPECT_FALSE(space->IsHighlighted());
    ASSERT_NE(space->Parked(), nullptr);
    EXPECT_EQ(space->Parked()->SourceNode(), note);
    EXPECT_EQ(space->Parked()->DestNode(), nullptr);
    EXPECT_EQ(space->Parked()->sourceStart, 7);
    EXPECT_EQ(space->Parked()->sourceLength, 3);
}

// Departure: an empty range (a link dragged from the note's widget, not from its text) parks as
// a link from the whole note, the way such a link is made directly, not as one anchored at the
// text's start.
TEST_F(ParkingSpaceTest, AnEmptyRangeParksALinkFromTheWholeNote) {
    space->ParkLinkAnchor(LinkAnchor::AnchorFor(note, TextRange{}), Inside(), map);
    ASSERT_NE(space->Parked(), nullptr);
    EXPECT_EQ(space->Parked()->sourceStart, -1);
    EXPECT_EQ(space->Parked()->sourceLength, 0);
    EXPECT_FALSE(space->Parked()->IsTextLink());
}

// Departure: an anchor without a source note parks nothing; such a link could never be made.
TEST_F(ParkingSpaceTest, AnAnchorWithoutANoteParksNothing) {
    space->ParkLinkAnchor(LinkAnchor::AnchorFor(note, TextRange{1, 1}), Inside(), map);
    space->ParkLinkAnchor(LinkAnchor::AnchorFor(nullptr, TextRange{2, 2}), Inside(), map);
    ASSERT_NE(space->Parked(), nullptr);
    EXPECT_EQ(space->Parked()->SourceNode(), note) << "the earlier link stays";
}

TEST_F(ParkingSpaceTest, ParkingARecordHoldsACopyOfIt) {
    auto record = std::make_unique<LinkRecord>(note);
    record->name = "see also";
    space->Park(record.get());
    record.reset();
    ASSERT_NE(space->Parked(), nullptr);
    EXPECT_EQ(space->Parked()->name, "see also");
    EXPECT_EQ(space->Parked()->SourceNode(), note);
    space->Park(nullptr);
    ASSERT_NE(space->Parked(), nullptr) << "nothing to park leaves the link held";
}

// The well outlives the window's coordinator (its widget goes after the coordinator's
// helpers): it must not answer a tracking part that has gone.
TEST_F(ParkingSpaceTest, ItForgetsTheTrackingPartWithItsCoordinator) {
    auto coordinator = std::make_unique<PlxMapCoordinator>();
    space->ForCoordinator(coordinator->Tracking());
    EXPECT_EQ(space->Tracking(), coordinator->Tracking());
    coordinator.reset();
    EXPECT_EQ(space->Tracking(), nullptr);
}

TEST_F(ParkingSpaceTest, ItStaysInTheBottomLeftCornerOfTheAreaAsItResizes) {
    auto* area = new QWidget(&pane);
    auto* inner = new QWidget(area);
    area->setGeometry(30, 20, 300, 200);
    inner->setGeometry(0, 0, 280, 180);
    area->show();
    space->StayInCornerOf(inner);
    int const side = PlxParkingSpaceView::kSide;
    int const inset = PlxParkingSpaceView::kInset;
    EXPECT_EQ(space->geometry(), QRect(30 + inset, 20 + 180 - inset - side, side, side));
    inner->resize(280, 150);
    EXPECT_EQ(space->geometry().bottom() + 1, 20 + 150 - inset);
    // The area may go first; the well then has nothing to follow or to let go of.
    delete area;
    space->StayInCornerOf(nullptr);
}

}  // namespace
}  // namespace plx
