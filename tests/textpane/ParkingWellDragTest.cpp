// Dragging a parked link out of its well onto a note, a click on the well explaining it, the
// well emptied when its source note has gone, and the help's destination field.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "../mapdraw/LinkWidgetFixture.h"
#include "mapview/WebLinkPopover.h"
#include "model/Link.h"
#include "model/LinkRecord.h"
#include "model/NodeDeleter.h"
#include "model/NodeLinks.h"
#include "support/PixelCompare.h"
#include "textpane/PlxParkingSpaceHelp.h"
#include "textpane/PlxParkingSpaceView.h"
#include "textpane/WebLinkController.h"
#include "windows/coordinator/PlxMapCoordinatorTracking.h"

namespace plx {
namespace {

using platform::EventType;

// Puts a parking well in the same window as the map and joins it to the coordinator's tracking.
// The tests fill the well, send it mouse events, and then look at the links of the source note,
// the well's state and what it still holds.
class ParkingWellDragTest : public linkwidgetkit::LinkWidgetFixture {
protected:
    void SetUp() override {
        LinkWidgetFixture::SetUp();
        window->resize(520, 320);
        well = new PlxParkingSpaceView(window.get());
        well->move(450, 250);
        window->show();
        // A drag out of the well works through the coordinator's tracking, which also holds the
        // rubber band, so the two are joined before a test sends events.
        well->ForCoordinator(coordinator->Tracking());
    }
    void TearDown() override {
        // A popover left open by a test is closed, and its pending events run, before the base
        // takes the map away.
        if (WebLinkController* open = WebLinkController::Current()) open->View()->window()->close();
        QCoreApplication::processEvents();
        LinkWidgetFixture::TearDown();
    }
    // The well takes ownership of the record. A start of -1 with length 0 parks the note without
    // selected text.
    void ParkFrom(Node* source, int start, int length) {
        auto record = std::make_unique<LinkRecord>(source);
        record->sourceStart = start;
        record->sourceLength = length;
        well->Hold(std::move(record));
    }
    // In the well's own coordinates, unlike the point given to DragOut, which is in the map's; the
    // first argument of Event says which widget a point belongs to.
    QPointF WellMiddle() const { return QPointF(12, 12); }
    // Presses in the well, drags to the map point and releases there.
    void DragOut(QPointF to) {
        well->MouseDown(Event(well, EventType::LeftMouseDown, WellMiddle()));
        // The point is on the map, but the well still gets the event, as the widget where the
        // button went down receives the whole drag.
        well->MouseDragged(Event(map, EventType::LeftMouseDragged, to));
        well->MouseUp(Event(map, EventType::LeftMouseUp, to));
    }
    // A press and release on the same spot with no drag between, which the well treats as a
    // request for help and not as a link.
    void Click() {
        well->MouseDown(Event(well, EventType::LeftMouseDown, WellMiddle()));
        EXPECT_EQ(well->State(), WellState::kPressed);
        well->MouseUp(Event(well, EventType::LeftMouseUp, WellMiddle()));
    }
    // Counts from the note each time, so a link made or missing since the last call shows at once.
    std::size_t LinksOut(Node* note) { return NodeLinks(note).OutboundLinks().size(); }

    PlxParkingSpaceView* well = nullptr;  // owned by the window
};

// The point (350, 60) lies on the second note. No popover is provided here, so the release makes
// the link at once, with the parked text range carried over.
TEST_F(ParkingWellDragTest, ADragOntoANoteMakesTheParkedTextLink) {
    ParkFrom(child, 2, 3);
    DragOut(QPointF(350, 60));
    ASSERT_EQ(LinksOut(child), 1u);
    Link* link = NodeLinks(child).OutboundLinks().at(0);
    EXPECT_EQ(link->DestNode(), second);
    EXPECT_EQ(link->GetSourceStart(), 2);
    EXPECT_EQ(undo.UndoActionName(), "Create Link");
    ASSERT_NE(well->Parked(), nullptr) << "the parked link can be used again";
    EXPECT_EQ(well->State(), WellState::kIdle);
}

// The released drag lives on in the popover until the user confirms the link there.
TEST_F(ParkingWellDragTest, ThePopoverKeepsTheReleasedDragUntilDone) {
    // Providing the popover changes what the release does: the link now waits for Done.
    WebLinkController::Provide(test::PlxMapTestApi(*map).Services());
    ParkFrom(child, 0, 4);
    DragOut(QPointF(350, 60));
    WebLinkController* popover = WebLinkController::Current();
    ASSERT_NE(popover, nullptr);
    EXPECT_EQ(LinksOut(child), 0u) << "nothing is made before Done";
    popover->Done();
    ASSERT_EQ(LinksOut(child), 1u);
    EXPECT_EQ(NodeLinks(child).OutboundLinks().at(0)->DestNode(), second);
    EXPECT_EQ(undo.UndoActionName(), "Create Link");
}

// No note lies at (300, 250), so the drag ends without a destination.
TEST_F(ParkingWellDragTest, AReleaseOverEmptySpaceMakesNothingAndKeepsTheLink) {
    ParkFrom(child, 0, 4);
    DragOut(QPointF(300, 250));
    EXPECT_EQ(LinksOut(child), 0u);
    EXPECT_NE(well->Parked(), nullptr);
}

TEST_F(ParkingWellDragTest, AnEmptyWellDragsNothing) {
    DragOut(QPointF(350, 60));
    IRubberBand* band = coordinator->Tracking()->RubberBand();
    // Either there is no rubber band at all or it has no source; the null test must come first.
    EXPECT_TRUE(band == nullptr || band->LinkSource() == nullptr);
    EXPECT_EQ(LinksOut(child), 0u);
}

// A full well must also show the destination field in its help, and an empty one must hide it.
struct ClickCase {
    bool full;
    char const* contents;
};

class WellClick : public ParkingWellDragTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(WellClick, ExplainsTheWellAndMakesNoLink) {
    if (GetParam().full) ParkFrom(child, -1, 0);
    Click();
    ASSERT_NE(well->Help(), nullptr);
    EXPECT_TRUE(well->Help()->IsShown());
    EXPECT_EQ(well->Help()->Contents(), GetParam().contents);
    // Asks whether the field would show if the help's view did, so the answer does not depend on
    // the window really being on screen.
    EXPECT_EQ(well->Help()->Destination()->isVisibleTo(well->Help()->View()), GetParam().full);
    EXPECT_EQ(LinksOut(child), 0u);
    EXPECT_EQ(well->State(), WellState::kIdle);
}

INSTANTIATE_TEST_SUITE_P(Wells, WellClick,
                         ::testing::Values(ClickCase{false, ""},
                                           ClickCase{true, "link from: child"}));

// A parked link whose note was deleted would otherwise drag a link from a note that is gone.
TEST_F(ParkingWellDragTest, AWellWhoseSourceWasDeletedEmptiesAtTheNextPress) {
    ParkFrom(other, 0, 2);
    NodeDeleter(other).Delete();
    // The fixture's pointer is cleared with the note, so nothing later reaches the deleted one.
    other = nullptr;
    // The check belongs to the press, before any drag can begin: the well lets go of its record
    // here, and the release that follows must cope with an empty well.
    well->MouseDown(Event(well, EventType::LeftMouseDown, WellMiddle()));
    EXPECT_EQ(well->Parked(), nullptr);
    well->MouseUp(Event(well, EventType::LeftMouseUp, WellMiddle()));
}

// The record is a local here, so the well cannot take it over as Hold does. The name survives
// parking while the address is dropped.
TEST_F(ParkingWellDragTest, ParkingKeepsNoAddressAndExplainsTheWell) {
    LinkRecord record(child);
    record.url = "http://example.org";
    record.name = "agrees";
    well->Park(&record);
    ASSERT_NE(well->Parked(), nullptr);
    EXPECT_EQ(well->Parked()->url, "");
    EXPECT_EQ(well->Parked()->name, "agrees");
    ASSERT_NE(well->Help(), nullptr);
    EXPECT_TRUE(well->Help()->IsShown());
}

// A start below -1 means that nothing is parked; begins is only the opening of the expected text.
struct ExplanationCase {
    int start;
    int length;
    char const* begins;
};

class TextWellExplanation : public ParkingWellDragTest,
                            public ::testing::WithParamInterface<ExplanationCase> {};

TEST_P(TextWellExplanation, FollowsWhatTheWellHolds) {
    well->BeTextParkingSpace();
    if (GetParam().start >= -1) ParkFrom(child, GetParam().start, GetParam().length);
    well->ShowPopup();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test, and the help may go on after it.
    EXPECT_EQ(well->Help()->HelpText().rfind(GetParam().begins, 0), 0u) << well->Help()->HelpText();
}

// The length decides whether text counts as selected: start 0 with length 0 reads like the whole
// note, while start 3 with length 4 mentions the text. The full stop after "note" keeps the two
// openings apart.
INSTANTIATE_TEST_SUITE_P(
    Contents, TextWellExplanation,
    ::testing::Values(ExplanationCase{-2, 0, "The parking space is empty."},
                      ExplanationCase{-1, 0, "The parking space contains the selected note. "},
                      ExplanationCase{0, 0, "The parking space contains the selected note. "},
                      ExplanationCase{3, 4,
                                      "The parking space contains the selected note and "
                                      "selected text."}));

struct DestinationCase {
    char const* typed;
    bool found;
};

class HelpDestination : public ParkingWellDragTest,
                        public ::testing::WithParamInterface<DestinationCase> {};

// The field's text is read as a plain path or name: an expression is never evaluated.
TEST_P(HelpDestination, NamesANoteByPathOrNameOnly) {
    ParkFrom(child, 0, 3);
    well->ShowPopup();
    PlxParkingSpaceHelp& help = *well->Help();
    help.Destination()->setText(GetParam().typed);
    // Qt sends textEdited only for the user's typing and not for setText, so the signal is sent by
    // hand.
    emit help.Destination()->textEdited(help.Destination()->text());
    EXPECT_EQ(help.ChosenDestination() != nullptr, GetParam().found);
    EXPECT_EQ(help.LinkButton()->isEnabled(), GetParam().found);
}

// The expression contains the name of a real note, so finding nothing shows that it was not
// evaluated.
INSTANTIATE_TEST_SUITE_P(Typed, HelpDestination,
                         ::testing::Values(DestinationCase{"second", true},
                                           DestinationCase{"/container/second", true},
                                           DestinationCase{"nothing", false},
                                           DestinationCase{"$Name(\"second\")", false},
                                           DestinationCase{"", false}));

TEST_F(ParkingWellDragTest, LinkFromTheHelpLeavesTheWellFull) {
    ParkFrom(child, 0, 3);
    well->ShowPopup();
    PlxParkingSpaceHelp& help = *well->Help();
    help.Destination()->setText("second");
    // Called without the textEdited signal, so the destination has to come from the field as it
    // stands.
    help.LinkTo();
    ASSERT_EQ(LinksOut(child), 1u);
    EXPECT_EQ(NodeLinks(child).OutboundLinks().at(0)->DestNode(), second);
    ASSERT_NE(well->Parked(), nullptr);
    // The parked record must stay without a destination, or the next link from this well would
    // start with an old one.
    EXPECT_EQ(well->Parked()->DestNode(), nullptr) << "the help's copy took the destination";
}

// Empty, full, full with a text link, and a link dragged over it, side by side.
TEST_F(ParkingWellDragTest, WellsLookAsTheyShould) {
    QWidget row;
    row.resize(4 * 30, 30);
    PlxParkingSpaceView* wells[4];
    for (int i = 0; i < 4; ++i) {
        wells[i] = new PlxParkingSpaceView(&row);
        // Cells are 30 points wide with a margin of 3, so the wells start at x 3, 33, 63 and 93.
        // The row owns them as their parent.
        wells[i]->move(3 + 30 * i, 3);
    }
    wells[1]->Hold(std::make_unique<LinkRecord>(child));
    auto text = std::make_unique<LinkRecord>(child);
    text->sourceStart = 0;
    text->sourceLength = 4;
    wells[2]->Hold(std::move(text));
    // The point is (105, 15), 12 points into the fourth well each way, so only that well shows a
    // link over it.
    wells[3]->TrackLink(SPoint(3 + 90 + 12, 3 + 12), nullptr);
    row.show();
    QCoreApplication::processEvents();
    // Checked before the picture, so a well that missed the link is reported as such and not just
    // as a difference in pixels.
    ASSERT_EQ(wells[3]->State(), WellState::kDropTarget);
    test::ExpectLooksLike(row.grab().toImage(), test::FixturePicture("textpane", "wells"));
}

}  // namespace
}  // namespace plx
