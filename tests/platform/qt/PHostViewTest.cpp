#include "platform/qt/PHostView.h"

#include <gtest/gtest.h>

#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include <memory>
#include <string>
#include <vector>

#include "platform/qt/ViewTestKit.h"
#include "support/CaseName.h"

namespace plx::platform {
namespace {

using test::operator<<;

// A host that writes down what reaches it and the menus it would show.
class RecordingHost : public PHostView {
public:
    using PHostView::PHostView;
    kit::EventLog* log = nullptr;
    std::vector<QMenu*> shownMenus;

    void MouseDown(PEvent const& e) override { Note(e); }
    void MouseDragged(PEvent const& e) override { Note(e); }
    void MouseUp(PEvent const& e) override { Note(e); }
    void RightMouseDown(PEvent const& e) override { Note(e); }
    void ScrollWheel(PEvent const& e) override { Note(e); }

protected:
    void PopUpMenu(QMenu& menu, QPoint const&) override { shownMenus.push_back(&menu); }

private:
    void Note(PEvent const& e) {
        if (log)
            log->Add(std::string("host ") + kit::Kind(e.Type()) + " " +
                     kit::Point(ConvertFromWindow(e.LocationInWindow())));
    }
};

// Two overlapping items on a host: "back" (claims its whole frame) and, in front, "item", whose
// body is inset by a margin of 20 that it does not claim. Frames are fractional.
class RoutingTest : public ::testing::Test {
protected:
    RoutingTest() : input(shown.window) {
        shown.host->log = &log;
        back = new kit::RecordingView("back", QRectF(50.5, 50.25, 150, 100), log);
        item = new kit::RecordingView("item", QRectF(100.5, 80.25, 200, 150), log);
        item->body = QRectF(20, 20, 160, 110);
        shown.host->AddSubview(std::unique_ptr<QWidget>(back));
        shown.host->AddSubview(std::unique_ptr<QWidget>(item));
    }

    kit::EventLog log;
    kit::HostWindow<RecordingHost> shown;
    kit::WindowInput input;
    kit::RecordingView* back = nullptr;
    kit::RecordingView* item = nullptr;
};

struct RouteRow {
    char const* label;
    bool locked;
    QPointF at;
    char const* expected;
};

// Qt hands widgets whole pixels, so the window points are whole; the frames are not.
RouteRow const kRouteRows[] = {
    {"body_of_the_front_item", false, {151, 131}, "item down 50.5,50.75 | item up 50.5,50.75"},
    {"margin_falls_to_the_item_beneath",
     false,
     {111, 91},
     "back down 60.5,40.75 | back up 60.5,40.75"},
    {"margin_over_nothing_falls_to_the_host",
     false,
     {290, 100},
     "host down 290,100 | host up 290,100"},
    {"empty_host", false, {10, 10}, "host down 10,10 | host up 10,10"},
    {"locked_body_falls_through", true, {151, 131}, "back down 100.5,80.75 | back up 100.5,80.75"},
    {"locked_items_widget_is_its_own",
     true,
     {126, 106},
     "item down 25.5,25.75 | item up 25.5,25.75"},
    {"right_of_the_body_edge", false, {121, 101}, "item down 20.5,20.75 | item up 20.5,20.75"},
    {"left_of_the_body_edge", false, {120, 101}, "back down 69.5,50.75 | back up 69.5,50.75"},
};

class ClickRoutingTest : public RoutingTest, public ::testing::WithParamInterface<RouteRow> {};

TEST_P(ClickRoutingTest, ClicksGoToWhatClaimsThePoint) {
    RouteRow const& row = GetParam();
    item->locked = row.locked;
    item->lockWidget = QRectF(20, 20, 10, 10);
    input.Click(row.at);
    EXPECT_EQ(log.Joined(), row.expected);
    EXPECT_EQ(shown.host->PressedView(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rows, ClickRoutingTest, ::testing::ValuesIn(kRouteRows), test::CaseName());

TEST_F(RoutingTest, DragsStayWithThePressedViewWhereverThePointerGoes) {
    input.Press(QPointF(151, 131));
    EXPECT_EQ(shown.host->PressedView(), item);
    input.Move(QPointF(111, 91));   // over the item's margin, above "back"
    input.Move(QPointF(61, 61));    // over "back" only
    input.Move(QPointF(-30, 500));  // out of the window
    input.Release(QPointF(-30, 500));
    EXPECT_EQ(log.Joined(),
              "item down 50.5,50.75 | item dragged 10.5,10.75 | item dragged -39.5,-19.25 | "
              "item dragged -130.5,419.75 | item up -130.5,419.75");
    EXPECT_EQ(shown.host->PressedView(), nullptr);

    // The next press is routed afresh.
    log.Clear();
    input.Click(QPointF(61, 61));
    EXPECT_EQ(log.Joined(), "back down 10.5,10.75 | back up 10.5,10.75");
}

TEST_F(RoutingTest, ASecondButtonDuringADragGoesToThePressedView) {
    input.Press(QPointF(151, 131));
    input.Press(QPointF(61, 61), Qt::RightButton);
    input.Move(QPointF(62, 61));
    input.Release(QPointF(62, 61), Qt::RightButton);
    input.Release(QPointF(62, 61));
    EXPECT_EQ(log.Joined(),
              "item down 50.5,50.75 | item rdown -39.5,-19.25 | item dragged -38.5,-19.25 | "
              "item rup -38.5,-19.25 | item up -38.5,-19.25");
}

TEST_F(RoutingTest, RightDragsStayToo) {
    input.Press(QPointF(61, 61), Qt::RightButton);
    input.Move(QPointF(151, 131));
    input.Release(QPointF(151, 131), Qt::RightButton);
    EXPECT_EQ(log.Joined(),
              "back rdown 10.5,10.75 | back rdragged 100.5,80.75 | back rup 100.5,80.75");
}

TEST_F(RoutingTest, AViewRemovedDuringItsDragGetsNothingMoreOnceGone) {
    input.Press(QPointF(151, 131));
    std::unique_ptr<QWidget> removed = item->RemoveFromSuperview();
    removed.reset();
    item = nullptr;
    input.Move(QPointF(61, 61));
    input.Release(QPointF(61, 61));
    EXPECT_EQ(log.Joined(), "item down 50.5,50.75");
    log.Clear();
    input.Click(QPointF(61, 61));
    EXPECT_EQ(log.Joined(), "back down 10.5,10.75 | back up 10.5,10.75");
}

TEST_F(RoutingTest, UnclaimedEventsTravelTheResponderChainNotQtsParents) {
    // item -> controller -> host; "back" is item's Qt sibling and never hears of it.
    kit::RecordingResponder controller("controller", log);
    item->passOn = true;
    item->SetNextResponder(&controller);
    input.Click(QPointF(151, 131));
    EXPECT_EQ(log.Joined(),
              "item down 50.5,50.75 | controller down | item up 50.5,50.75 | controller up");

    // A view inside the item passes to the item, then along the item's chain.
    log.Clear();
    auto* inner = new kit::RecordingView("inner", QRectF(40, 40, 20, 20), log);
    inner->passOn = true;
    item->AddSubview(std::unique_ptr<QWidget>(inner));
    input.Press(QPointF(151, 131));
    EXPECT_EQ(log.Joined(), "inner down 10.5,10.75 | item down 50.5,50.75 | controller down");
    input.Release(QPointF(151, 131));
}

TEST_F(RoutingTest, WidgetsThatAreNotViewsTakeTheirOwnClicks) {
    auto* field = new QLineEdit;
    item->AddSubview(std::unique_ptr<QWidget>(field));
    item->SetSubviewFrame(*field, QRectF(20, 20, 100, 24));
    ASSERT_TRUE(kit::Activate(shown.window));
    input.Click(QPointF(131, 111));
    EXPECT_EQ(log.Joined(), "");
    EXPECT_TRUE(field->hasFocus());
    input.Key(Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(field->text(), QStringLiteral("x"));
}

TEST_F(RoutingTest, ALeftClickMakesAWillingViewFirstResponder) {
    ASSERT_TRUE(kit::Activate(shown.window));
    item->acceptsFirstResponder = true;
    input.Click(QPointF(61, 61), Qt::LeftButton);
    EXPECT_EQ(Responder::FirstResponder(&shown.window), nullptr);
    input.Click(QPointF(151, 131), Qt::RightButton);
    EXPECT_EQ(Responder::FirstResponder(&shown.window), nullptr);
    input.Click(QPointF(151, 131));
    EXPECT_EQ(Responder::FirstResponder(&shown.window), item);
    EXPECT_TRUE(item->hasFocus());
    // Keys go to it, and what it passes on goes up its chain.
    log.Clear();
    item->passOn = true;
    input.Key(Qt::Key_Q, QStringLiteral("q"));
    EXPECT_EQ(log.Joined(), "item key q");
    // A click on a view that does not accept leaves the first responder alone.
    input.Click(QPointF(61, 61));
    EXPECT_EQ(Responder::FirstResponder(&shown.window), item);
}

TEST_F(RoutingTest, ScrollingGoesToTheViewUnderThePointer) {
    input.Wheel(QPointF(151, 131), QPoint(0, 120));
    input.Wheel(QPointF(111, 91), QPoint(0, 120));
    input.Wheel(QPointF(300, 20), QPoint(0, 120));
    EXPECT_EQ(log.Joined(), "item scroll 50.5,50.75 | back scroll 60.5,40.75 | host scroll 300,20");
}

TEST_F(RoutingTest, ContextMenusComeFromTheChainOfTheViewUnderThePointer) {
    auto backMenu = std::make_unique<QMenu>();
    QMenu* backMenuSeen = backMenu.get();
    QAction* handled = backMenu->addAction(QStringLiteral("Handled"));
    Responder::SetActionName(*handled, "zoomIn:");
    QAction* unhandled = backMenu->addAction(QStringLiteral("Unhandled"));
    Responder::SetActionName(*unhandled, "nobodyDoes:");
    QAction* plain = backMenu->addAction(QStringLiteral("Plain"));
    back->SetMenu(std::move(backMenu));
    back->SetAction("zoomIn:", [](QObject*) {});

    // The item has no menu; the point is on its margin, so the chain starts at "back".
    input.Click(QPointF(111, 91), Qt::RightButton);
    ASSERT_EQ(shown.host->shownMenus.size(), 1u);
    EXPECT_EQ(shown.host->shownMenus[0], backMenuSeen);
    EXPECT_TRUE(handled->isEnabled());
    EXPECT_FALSE(unhandled->isEnabled());
    EXPECT_TRUE(plain->isEnabled());

    // On the item's body: the item has none, and its chain (item, host) has none either.
    input.Click(QPointF(151, 131), Qt::RightButton);
    EXPECT_EQ(shown.host->shownMenus.size(), 1u);

    // With a view inside "back" that has no menu, its superview's comes up.
    auto* inner = new kit::RecordingView("inner", QRectF(0, 0, 20, 20), log);
    back->AddSubview(std::unique_ptr<QWidget>(inner));
    input.Click(QPointF(56, 56), Qt::RightButton);
    ASSERT_EQ(shown.host->shownMenus.size(), 2u);
    EXPECT_EQ(shown.host->shownMenus[1], backMenuSeen);
}

// Drops: a view registered for the dragged type is offered the drag; a moved-out-of destination
// hears that it was left.
class DropView : public kit::RecordingView {
public:
    using RecordingView::RecordingView;
    DragOperation answer = DragOperation::Copy;
    bool perform = true;
    std::vector<std::string> calls;
    std::string dropped;

    DragOperation DraggingEntered(PDragInfo const& info) override {
        calls.push_back("entered " + kit::Point(ConvertFromWindow(info.LocationInWindow())));
        return answer;
    }
    DragOperation DraggingUpdated(PDragInfo const& info) override {
        calls.push_back("updated");
        return PView::DraggingUpdated(info);
    }
    void DraggingExited(PDragInfo const* info) override {
        calls.push_back(info ? "exited" : "exited-window");
    }
    bool PerformDragOperation(PDragInfo const& info) override {
        calls.push_back("perform");
        dropped = info.Pasteboard().text().toStdString();
        return perform;
    }
    void ConcludeDragOperation(PDragInfo const&) override { calls.push_back("conclude"); }
};

class DropTest : public ::testing::Test {
protected:
    DropTest() : input(shown.window) {
        data.setText(QStringLiteral("dropped text"));
        under = new DropView("under", QRectF(0, 0, 200, 300), log);
        under->RegisterForDraggedTypes({QStringLiteral("text/plain")});
        over = new DropView("over", QRectF(100.5, 0, 200, 300), log);
        over->RegisterForDraggedTypes(
            {QStringLiteral("text/uri-list"), QStringLiteral("text/plain")});
        over->body = QRectF(20, 0, 160, 300);
        shown.host->AddSubview(std::unique_ptr<QWidget>(under));
        shown.host->AddSubview(std::unique_ptr<QWidget>(over));
    }

    Qt::DropAction Enter(QPointF at) {
        QDragEnterEvent event(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                              {});
        input.Send(event);
        return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
    }
    Qt::DropAction MoveTo(QPointF at) {
        QDragMoveEvent event(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                             {});
        input.Send(event);
        return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
    }
    Qt::DropAction Drop(QPointF at) {
        QDropEvent event(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
        input.Send(event);
        return event.isAccepted() ? event.dropAction() : Qt::IgnoreAction;
    }

    QMimeData data;
    kit::EventLog log;
    kit::HostWindow<> shown;
    kit::WindowInput input;
    DropView* under = nullptr;
    DropView* over = nullptr;
};

std::string Calls(DropView const& view) {
    std::string all;
    for (std::string const& c : view.calls) all += (all.empty() ? "" : ", ") + c;
    return all;
}

TEST_F(DropTest, TheRegisteredViewUnderThePointerTakesTheDrop) {
    EXPECT_EQ(Enter(QPointF(151, 10)), Qt::CopyAction);
    EXPECT_EQ(MoveTo(QPointF(161, 20)), Qt::CopyAction);
    EXPECT_EQ(Drop(QPointF(161, 20)), Qt::CopyAction);
    EXPECT_EQ(Calls(*over), "entered 50.5,10, updated, perform, conclude");
    EXPECT_EQ(over->dropped, "dropped text");
    EXPECT_EQ(Calls(*under), "");
}

TEST_F(DropTest, MovingOntoAnotherDestinationLeavesTheFirst) {
    Enter(QPointF(151, 10));
    // The front view's margin is not claimed: the view beneath is the destination there.
    under->answer = DragOperation::Move;
    EXPECT_EQ(MoveTo(QPointF(111, 10)), Qt::MoveAction);
    EXPECT_EQ(Drop(QPointF(111, 10)), Qt::MoveAction);
    EXPECT_EQ(Calls(*over), "entered 50.5,10, exited");
    EXPECT_EQ(Calls(*under), "entered 111,10, perform, conclude");
}

TEST_F(DropTest, TypesNobodyRegisteredFindNoDestination) {
    QMimeData image;
    image.setImageData(QImage(1, 1, QImage::Format_ARGB32));
    QDragEnterEvent enter(QPoint(151, 10), Qt::CopyAction, &image, Qt::LeftButton, {});
    input.Send(enter);
    QDropEvent drop(QPointF(151, 10), Qt::CopyAction, &image, Qt::LeftButton, {});
    input.Send(drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(Calls(*over), "");
    EXPECT_EQ(Calls(*under), "");
}

TEST_F(DropTest, ARefusedOrFailedDropIsNotAccepted) {
    over->answer = DragOperation::None;
    EXPECT_EQ(Enter(QPointF(151, 10)), Qt::IgnoreAction);
    EXPECT_EQ(Drop(QPointF(151, 10)), Qt::IgnoreAction);
    EXPECT_EQ(Calls(*over), "entered 50.5,10, exited");

    over->calls.clear();
    over->answer = DragOperation::Copy;
    over->perform = false;
    Enter(QPointF(151, 10));
    EXPECT_EQ(Drop(QPointF(151, 10)), Qt::IgnoreAction);
    EXPECT_EQ(Calls(*over), "entered 50.5,10, perform");
}

TEST_F(DropTest, LeavingTheWindowTellsTheDestination) {
    Enter(QPointF(151, 10));
    QDragLeaveEvent leave;
    input.Send(leave);
    EXPECT_EQ(Calls(*over), "entered 50.5,10, exited-window");
}

// Tracking areas and cursor rectangles.
class AreaView : public kit::RecordingView {
public:
    using RecordingView::RecordingView;
    std::vector<std::pair<QRectF, Qt::CursorShape>> cursors;
    int cursorResets = 0;
    int trackingUpdates = 0;

    void ResetCursorRects() override {
        ++cursorResets;
        for (auto const& [rect, shape] : cursors) AddCursorRect(rect, QCursor(shape));
    }
    void UpdateTrackingAreas() override { ++trackingUpdates; }
};

class RegistryTest : public ::testing::Test {
protected:
    RegistryTest() : input(shown.window), otherInput(other) {
        back = new AreaView("back", QRectF(50, 50, 150, 100), log);
        front = new AreaView("front", QRectF(100.5, 80, 150, 100), log);
        shown.host->AddSubview(std::unique_ptr<QWidget>(back));
        shown.host->AddSubview(std::unique_ptr<QWidget>(front));
        other.resize(50, 50);
        other.show();
    }

    Qt::CursorShape CursorAt(QPointF at) {
        input.Move(at);
        return shown.host->testAttribute(Qt::WA_SetCursor) ? shown.host->cursor().shape()
                                                           : Qt::BlankCursor;
    }

    kit::EventLog log;
    kit::HostWindow<> shown;
    QWidget other;
    kit::WindowInput input;
    kit::WindowInput otherInput;
    AreaView* back = nullptr;
    AreaView* front = nullptr;
};

TEST_F(RegistryTest, EnterAndExitWhileTheWindowIsActive) {
    ASSERT_TRUE(kit::Activate(shown.window));
    int area =
        front->AddTrackingArea(QRectF(10, 10, 20, 20), TrackingOptions::MouseEnteredAndExited |
                                                           TrackingOptions::ActiveInKeyWindow);
    input.Move(QPointF(106, 85));  // in the view, outside the area
    input.Move(QPointF(116, 95));  // in
    input.Move(QPointF(121, 96));  // still in
    input.Move(QPointF(131, 95));  // out (right edge excluded: 30.5)
    EXPECT_EQ(log.Joined(), "front entered 15.5,15 | front exited 30.5,15");
    ASSERT_EQ(front->events.size(), 2u);
    EXPECT_EQ(front->events[0].TrackingArea(), area);
    EXPECT_EQ(front->events[0].Type(), EventType::MouseEntered);
}

TEST_F(RegistryTest, AnInactiveWindowTracksOnlyAreasActiveAlways) {
    front->AddTrackingArea(QRectF(10, 10, 20, 20), TrackingOptions::MouseEnteredAndExited);
    back->AddTrackingArea(QRectF(0, 0, 150, 100),
                          TrackingOptions::MouseEnteredAndExited | TrackingOptions::ActiveAlways);
    ASSERT_TRUE(kit::Activate(other));
    input.Move(QPointF(116, 95));
    EXPECT_EQ(log.Joined(), "back entered 66,45");

    // Becoming active while the pointer is inside enters; ceasing to be active exits.
    log.Clear();
    ASSERT_TRUE(kit::Activate(shown.window));
    EXPECT_EQ(log.Joined(), "front entered 15.5,15");
    log.Clear();
    ASSERT_TRUE(kit::Activate(other));
    EXPECT_EQ(log.Joined(), "front exited 15.5,15");
}

TEST_F(RegistryTest, LeavingTheHostExitsEveryArea) {
    ASSERT_TRUE(kit::Activate(shown.window));
    front->AddTrackingArea(QRectF(10, 10, 20, 20), TrackingOptions::MouseEnteredAndExited);
    input.Move(QPointF(116, 95));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(shown.host, &leave);
    EXPECT_EQ(log.Joined(), "front entered 15.5,15 | front exited 15.5,15");
}

TEST_F(RegistryTest, DuringADragOnlyAreasEnabledForDragsChange) {
    ASSERT_TRUE(kit::Activate(shown.window));
    front->AddTrackingArea(QRectF(10, 10, 20, 20), TrackingOptions::MouseEnteredAndExited);
    back->AddTrackingArea(QRectF(0, 0, 40, 100), TrackingOptions::MouseEnteredAndExited |
                                                     TrackingOptions::EnabledDuringMouseDrag);
    input.Move(QPointF(60, 60));  // into back's area
    input.Press(QPointF(60, 60));
    input.Move(QPointF(61, 60));
    input.Move(QPointF(116, 95));  // out of back's, into front's
    EXPECT_EQ(log.Joined(),
              "back entered 10,10 | back down 10,10 | back dragged 11,10 | back dragged 66,45 | "
              "back exited 66,45");
    log.Clear();
    input.Release(QPointF(116, 95));
    EXPECT_EQ(log.Joined(), "back up 66,45 | front entered 15.5,15");
}

TEST_F(RegistryTest, MovesAreReportedToAreasThatAskForThem) {
    ASSERT_TRUE(kit::Activate(shown.window));
    front->AddTrackingArea(QRectF(10, 10, 20, 20), TrackingOptions::MouseMoved);
    input.Move(QPointF(106, 85));
    input.Move(QPointF(116, 95));
    input.Move(QPointF(117, 95));
    EXPECT_EQ(log.Joined(), "front moved 15.5,15 | front moved 16.5,15");
}

TEST_F(RegistryTest, AreasAreRebuiltAfterTheViewMoved) {
    ASSERT_TRUE(kit::Activate(shown.window));
    input.Move(QPointF(10, 10));
    int before = front->trackingUpdates;
    input.Move(QPointF(11, 10));
    EXPECT_EQ(front->trackingUpdates, before);
    front->SetFrameOrigin(QPointF(101, 80));
    input.Move(QPointF(12, 10));
    EXPECT_EQ(front->trackingUpdates, before + 1);
}

TEST_F(RegistryTest, TheFrontMostCursorRectangleWins) {
    back->cursors = {{QRectF(0, 0, 150, 100), Qt::CrossCursor}};
    // Within one view the one added last wins: the handle over the body.
    front->cursors = {{QRectF(0, 0, 150, 100), Qt::PointingHandCursor},
                      {QRectF(0, 0, 10, 10), Qt::SizeFDiagCursor}};
    EXPECT_EQ(CursorAt(QPointF(60, 60)), Qt::CrossCursor);
    EXPECT_EQ(CursorAt(QPointF(121, 100)), Qt::PointingHandCursor);
    EXPECT_EQ(CursorAt(QPointF(106, 85)), Qt::SizeFDiagCursor);
    EXPECT_EQ(CursorAt(QPointF(10, 10)), Qt::BlankCursor);  // none: the default

    // Restacked, the other view's rectangle is in front.
    shown.host->SetSubviews({front, back});
    EXPECT_EQ(CursorAt(QPointF(121, 100)), Qt::CrossCursor);
    // A hidden view adds none.
    back->hide();
    EXPECT_EQ(CursorAt(QPointF(121, 101)), Qt::PointingHandCursor);
}

TEST_F(RegistryTest, CursorRectanglesAreAskedForAgainOnlyWhenInvalid) {
    front->cursors = {{QRectF(0, 0, 150, 100), Qt::PointingHandCursor}};
    EXPECT_EQ(CursorAt(QPointF(121, 100)), Qt::PointingHandCursor);
    int resets = front->cursorResets;
    CursorAt(QPointF(122, 100));
    EXPECT_EQ(front->cursorResets, resets);

    front->cursors = {{QRectF(0, 0, 150, 100), Qt::IBeamCursor}};
    front->InvalidateCursorRects();
    // The host looks again without waiting for a move (only what was posted: the window system's
    // own pointer would move the pointer elsewhere).
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(front->cursorResets, resets + 1);
    EXPECT_EQ(shown.host->cursor().shape(), Qt::IBeamCursor);
}

// A scroll installs and recycles many views under a pointer that stays where it is: only the
// views under it are asked, until it moves.
TEST_F(RegistryTest, ViewsChangedUnderAStillPointerAreAskedOnlyWhereItIs) {
    front->cursors = {{QRectF(0, 0, 150, 100), Qt::PointingHandCursor}};
    back->cursors = {{QRectF(0, 0, 150, 100), Qt::CrossCursor}};
    EXPECT_EQ(CursorAt(QPointF(220, 170)), Qt::PointingHandCursor);  // front's alone
    int const frontAsked = front->cursorResets;
    int const backAsked = back->cursorResets;

    front->cursors = {{QRectF(0, 0, 150, 100), Qt::IBeamCursor}};
    front->InvalidateCursorRects();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(shown.host->cursor().shape(), Qt::IBeamCursor);
    EXPECT_EQ(front->cursorResets, frontAsked + 1);
    EXPECT_EQ(back->cursorResets, backAsked) << "nothing of it is under the pointer";

    // Moved, the pointer may meet any view: all are asked again, once.
    EXPECT_EQ(CursorAt(QPointF(60, 60)), Qt::CrossCursor);
    EXPECT_EQ(back->cursorResets, backAsked + 1);
    EXPECT_EQ(CursorAt(QPointF(221, 170)), Qt::IBeamCursor);
    EXPECT_EQ(back->cursorResets, backAsked + 1);
    EXPECT_EQ(front->cursorResets, frontAsked + 2);
}

TEST_F(RegistryTest, CursorRectanglesAreClippedToTheirViews) {
    front->cursors = {{QRectF(-50, 0, 400, 100), Qt::PointingHandCursor}};
    EXPECT_EQ(CursorAt(QPointF(80, 100)), Qt::BlankCursor);
    EXPECT_EQ(CursorAt(QPointF(101, 100)), Qt::PointingHandCursor);
}

// As a map's host is: larger than what its window shows, scrolled by moving it.
TEST_F(RegistryTest, CursorRectanglesAreGivenOnlyWhereTheHostIsShown) {
    shown.host->SetFrame(QRectF(0, 0, 1000, 800));
    auto* far = new AreaView("far", QRectF(600, 500, 100, 80), log);
    far->cursors = {{QRectF(0, 0, 100, 80), Qt::IBeamCursor}};
    shown.host->AddSubview(std::unique_ptr<QWidget>(far));
    front->cursors = {{QRectF(0, 0, 150, 100), Qt::PointingHandCursor}};
    EXPECT_EQ(CursorAt(QPointF(121, 100)), Qt::PointingHandCursor);
    EXPECT_EQ(far->cursorResets, 0) << "nothing of it is shown";
    // The window grows over it, the host unchanged: its rectangle is asked for at the next look.
    shown.window.resize(1000, 800);
    QCoreApplication::processEvents();
    EXPECT_EQ(CursorAt(QPointF(650, 540)), Qt::IBeamCursor);
    EXPECT_EQ(far->cursorResets, 1);
    // Scrolled as a scroll view scrolls its widget, by moving it.
    shown.window.resize(400, 300);
    shown.host->move(-550, -450);
    QCoreApplication::processEvents();
    EXPECT_EQ(CursorAt(QPointF(100, 90)), Qt::IBeamCursor);
    EXPECT_EQ(CursorAt(QPointF(30, 30)), Qt::BlankCursor);
}

// Views within views, each scrolled by its bounds and placed at fractions of a pixel: a view's
// rectangle holds to its edges, also when only the views at a still pointer are asked.
TEST_F(RegistryTest, NestedScrolledViewsGiveTheirRectanglesToTheirEdges) {
    shown.host->SetBoundsOrigin(QPointF(20.25, 10.5));
    auto* box = new AreaView("box", QRectF(80.5, 60.25, 200, 120), log);
    shown.host->AddSubview(std::unique_ptr<QWidget>(box));
    box->SetBoundsOrigin(QPointF(-5.5, 3.75));
    auto* inner = new AreaView("inner", QRectF(10.75, 20.5, 40, 30), log);
    box->AddSubview(std::unique_ptr<QWidget>(inner));
    back->cursors = {{QRectF(0, 0, 150, 100), Qt::CrossCursor}};
    struct Probe {
        QPointF inInner;
        bool inside;
    };
    for (Probe const& probe : {Probe{{0.25, 0.25}, true}, Probe{{39.75, 29.75}, true},
                               Probe{{0.25, 29.75}, true}, Probe{{20, 15}, true},
                               Probe{{-0.75, 10}, false}, Probe{{40.25, 10}, false}}) {
        SCOPED_TRACE(testing::Message() << probe.inInner.x() << "," << probe.inInner.y());
        inner->cursors = {{QRectF(0, 0, 40, 30), Qt::IBeamCursor}};
        inner->InvalidateCursorRects();
        QPointF const at = inner->ConvertToWindow(probe.inInner);
        // Looked at afresh when the pointer moves, and only at the pointer when a view changes
        // under it.
        EXPECT_EQ(CursorAt(at), probe.inside ? Qt::IBeamCursor : Qt::CrossCursor);
        inner->cursors = {{QRectF(0, 0, 40, 30), Qt::PointingHandCursor}};
        inner->InvalidateCursorRects();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(shown.host->cursor().shape(),
                  probe.inside ? Qt::PointingHandCursor : Qt::CrossCursor);
    }
}

TEST_F(RegistryTest, ADragKeepsTheCursorItStartedWith) {
    front->cursors = {{QRectF(0, 0, 10, 10), Qt::SizeFDiagCursor}};
    back->cursors = {{QRectF(0, 0, 150, 100), Qt::CrossCursor}};
    EXPECT_EQ(CursorAt(QPointF(106, 85)), Qt::SizeFDiagCursor);
    input.Press(QPointF(106, 85));
    EXPECT_EQ(CursorAt(QPointF(60, 60)), Qt::SizeFDiagCursor);
    input.Release(QPointF(60, 60));
    EXPECT_EQ(shown.host->cursor().shape(), Qt::CrossCursor);
}

}  // namespace
}  // namespace plx::platform
