// The link tracker: a drag out of a note's link widget draws the rubber band, and the release
// over another note makes the link as one "Create Link" step (the stand-in link popover confirms
// at once). Released over nothing, nothing is made and the band goes.

#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "mapdraw/LinkWidgetFixture.h"
#include "mapdraw/MapItemPartLinkWidget.h"
#include "mapdraw/PlxLinkTracker.h"
#include "mapview/IMapWindowParts.h"
#include "mapview/MapServices.h"
#include "mapview/WebLinkPopover.h"
#include "model/Link.h"
#include "model/LinkRecord.h"
#include "model/NodeLinks.h"
#include "model/NodeSelection.h"
#include "model/NodeSettings.h"
#include "windows/coordinator/PlxMapCoordinatorTracking.h"

namespace plx {
namespace linktracker {

using platform::EventType;

// The line drawn while the link is dragged: where it runs and from which note.
class BandSeen : public IRubberBand {
public:
    void SetRange(TextRange) override {}
    void SetAnchor(LinkAnchor const& anchor) override { anchor_ = anchor; }
    LinkAnchor Anchor() const override { return anchor_; }
    void TrackLinkFrom(Node* source, SLine const& line) override {
        source_ = source;
        line_ = line;
    }
    SLine Line() const override { return line_; }
    Node* LinkSource() const override { return source_; }
    void DontTrack() override { source_ = nullptr; }
    void Draw(DC*, SPoint const&) override {}

private:
    LinkAnchor anchor_;
    Node* source_ = nullptr;
    SLine line_;
};

// What the link popover was offered, instead of confirming it.
struct Offer {
    WebLinkCreatorRef creator;
    LinkRecord record;
    platform::UndoManager* undo = nullptr;
};

class LinkTrackerTest : public linkwidgetkit::LinkWidgetFixture {
protected:
    void SetUp() override {
        windowParts.rubberBand = [] { return std::make_unique<BandSeen>(); };
        LinkWidgetFixture::SetUp();
    }
    // Presses a's link widget, drags to `to` (map coordinates) and releases there.
    void DragOutOfA(QPointF to) {
        MapItemView* view = ViewOf(a);
        MapItemPartLinkWidget part(view);
        part.MouseDown(Event(view, EventType::LeftMouseDown, QPointF(175, 30)));
        part.MouseDragged(Event(map, EventType::LeftMouseDragged, to));
        part.MouseUp(Event(map, EventType::LeftMouseUp, to));
    }
    size_t LinksOut(Node* note) { return NodeLinks(note).OutboundLinks().size(); }
};

TEST_F(LinkTrackerTest, AReleaseOverAnotherNoteMakesTheLinkAsOneCreateLinkStep) {
    DragOutOfA(QPointF(350, 60));
    ASSERT_EQ(LinksOut(child), 1u);
    Link* link = NodeLinks(child).OutboundLinks().at(0);
    EXPECT_EQ(link->DestNode(), second);
    // Dragged from the widget, not from text: no span.
    EXPECT_EQ(link->GetSourceStart(), -1);
    EXPECT_EQ(undo.UndoActionName(), "Create Link");
    undo.Undo();
    EXPECT_EQ(LinksOut(child), 0u);
    EXPECT_EQ(undo.RedoActionName(), "Create Link");
    undo.Redo();
    EXPECT_EQ(LinksOut(child), 1u);
}

// The same drag as the mouse makes it, through the map's own event routing to the item's part.
TEST_F(LinkTrackerTest, AMouseDragThroughTheMapMakesTheLink) {
    // The widget is offered on a selected note only.
    NodeSelection(child).Select(true);
    MapItemView* view = ViewOf(a);
    QPoint const widget = view->ConvertToSuperview(QPointF(180, 20)).toPoint();
    QTest::mousePress(map, Qt::LeftButton, {}, widget);
    ASSERT_EQ(map->PressedView(), view);
    ASSERT_NE(dynamic_cast<MapItemPartLinkWidget*>(view->DraggedPart()), nullptr);
    for (int x : {260, 320, 360}) QTest::mouseMove(map, QPoint(x, 60));
    QTest::mouseRelease(map, Qt::LeftButton, {}, QPoint(360, 60));
    ASSERT_EQ(LinksOut(child), 1u);
    EXPECT_EQ(NodeLinks(child).OutboundLinks().at(0)->DestNode(), second);
    EXPECT_EQ(undo.UndoActionName(), "Create Link");
}

TEST_F(LinkTrackerTest, AReleaseOverNothingMakesNothingAndRemovesTheRubberBand) {
    std::vector<std::string> offered;
    test::PlxMapTestApi(*map).Services().linkPopover = [&](WebLinkCreatorRef, LinkRecord const&,
                                                           platform::UndoManager*) {
        offered.push_back("offered");
    };
    MapItemView* view = ViewOf(a);
    MapItemPartLinkWidget part(view);
    part.MouseDown(Event(view, EventType::LeftMouseDown, QPointF(175, 30)));
    part.MouseDragged(Event(map, EventType::LeftMouseDragged, QPointF(600, 400)));
    IRubberBand* band = coordinator->Tracking()->RubberBand();
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->LinkSource(), child);
    EXPECT_EQ(band->Line().EndPoint(), SPoint(600, 400));
    EXPECT_EQ(band->Anchor().Span(), TextRange{});
    part.MouseUp(Event(map, EventType::LeftMouseUp, QPointF(600, 400)));
    EXPECT_TRUE(offered.empty());
    EXPECT_EQ(LinksOut(child), 0u);
    EXPECT_FALSE(undo.CanUndo());
    EXPECT_EQ(band->LinkSource(), nullptr);
}

// Departure of a map without a popover, which confirms at once: a plain click on the widget (a
// release over the note itself) would otherwise link the note to itself with no way to cancel.
TEST_F(LinkTrackerTest, AClickOnTheWidgetMakesNoLinkToTheNoteItself) {
    DragOutOfA(QPointF(100, 60));
    EXPECT_EQ(LinksOut(child), 0u);
    EXPECT_FALSE(undo.CanUndo());
}

TEST_F(LinkTrackerTest, TheOfferCarriesTheLastLinkTypeUsedAndTheMapsUndoManager) {
    NodeSettings(child).LastPathName("agrees with");
    std::vector<Offer> offers;
    test::PlxMapTestApi(*map).Services().linkPopover =
        [&](WebLinkCreatorRef creator, LinkRecord const& record, platform::UndoManager* manager) {
            offers.push_back(Offer{creator, record, manager});
        };
    DragOutOfA(QPointF(350, 60));
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].record.SourceNode(), child);
    EXPECT_EQ(offers[0].record.DestNode(), second);
    EXPECT_EQ(offers[0].record.name, "agrees with");
    EXPECT_EQ(offers[0].record.sourceStart, -1);
    EXPECT_EQ(offers[0].undo, &undo);
    // The popover outlived the drag: its creator has gone with the tracker, and confirming
    // through it makes nothing.
    EXPECT_TRUE(offers[0].creator.expired());
    EXPECT_EQ(LinksOut(child), 0u);
}

TEST_F(LinkTrackerTest, ANullRecordOrATrackerWithoutCoordinatorMakesNothing) {
    PlxLinkTracker tracker;
    EXPECT_EQ(tracker.Sstart(), -1);
    tracker.CreateWebLink(nullptr);
    tracker.ForCoordinator(nullptr);
    tracker.SetSourceNode(child);
    tracker.CreateLinkTo(second);
    tracker.DontCreateLink();
    EXPECT_EQ(LinksOut(child), 0u);
    EXPECT_EQ(tracker.EndPositionFor(Event(map, EventType::LeftMouseUp, QPointF(5, 5))), SPoint());
}

TEST_F(LinkTrackerTest, AParkedLinksSpanReachesTheOffer) {
    std::vector<Offer> offers;
    test::PlxMapTestApi(*map).Services().linkPopover =
        [&](WebLinkCreatorRef creator, LinkRecord const& record, platform::UndoManager* manager) {
            offers.push_back(Offer{creator, record, manager});
        };
    PlxLinkTracker tracker;
    tracker.ForCoordinator(coordinator->Tracking());
    tracker.SetSourceNode(child);
    tracker.SetSstart(4);
    tracker.SetSlen(7);
    tracker.CreateLink(Event(map, EventType::LeftMouseUp, QPointF(350, 60)));
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].record.sourceStart, 4);
    EXPECT_EQ(offers[0].record.sourceLength, 7);
    // Confirmed while the tracker lives: the link is made with the span.
    ASSERT_FALSE(offers[0].creator.expired());
    offers[0].creator.lock()->CreateWebLink(&offers[0].record);
    ASSERT_EQ(LinksOut(child), 1u);
    EXPECT_EQ(NodeLinks(child).OutboundLinks().at(0)->GetSourceStart(), 4);
}

}  // namespace linktracker
}  // namespace plx
