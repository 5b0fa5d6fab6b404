// A gesture that changes the selection, pressed in a real document window as the user would:
// its listeners hear one "will" and one "did", one undo step is filed (or moved, for Undo and
// Redo), and what is asked to be repainted is the notes whose look changed (and, for the
// marquee, the band it drew), nothing of the rest of the view.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "document/PlxDocument.h"
#include "drawing/layout/LayoutInfo.h"
#include "mapview/MapItemController.h"
#include "mapview/MapItemView.h"
#include "mapview/PlxMap.h"
#include "mapview/PlxMapSelector.h"
#include "model/NodeFinder.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/Responder.h"
#include "support/AppFoldersTest.h"
#include "support/PHostViewTestApi.h"
#include "support/PlxMapSelectorTestApi.h"
#include "support/WidgetApplication.h"
#include "support/WindowServices.h"
#include "windows/PlxViewManager.h"
#include "windows/PlxWindowController.h"

namespace plx {
namespace {

// Alpha, Beta and Gamma side by side on the root's map, with room around them.
constexpr char kThreeNotes[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<plenthorn version=\"2\" >\n"
    "<item ID=\"1000\" ><attribute name=\"Name\" >Gestures</attribute>\n"
    "<item ID=\"1001\" ><attribute name=\"Name\" >Alpha</attribute>"
    "<attribute name=\"Xpos\" >1</attribute><attribute name=\"Ypos\" >1</attribute>"
    "<attribute name=\"Width\" >4</attribute><attribute name=\"Height\" >3</attribute></item>\n"
    "<item ID=\"1002\" ><attribute name=\"Name\" >Beta</attribute>"
    "<attribute name=\"Xpos\" >7</attribute><attribute name=\"Ypos\" >1</attribute>"
    "<attribute name=\"Width\" >4</attribute><attribute name=\"Height\" >3</attribute></item>\n"
    "<item ID=\"1003\" ><attribute name=\"Name\" >Gamma</attribute>"
    "<attribute name=\"Xpos\" >13</attribute><attribute name=\"Ypos\" >1</attribute>"
    "<attribute name=\"Width\" >4</attribute><attribute name=\"Height\" >3</attribute></item>\n"
    "</item>\n</plenthorn>\n";

// These match the ID attributes in kThreeNotes, which is how Note() finds each note after loading.
constexpr uint32_t kAlpha = 1001;
constexpr uint32_t kBeta = 1002;
constexpr uint32_t kGamma = 1003;

// Loads the three notes from a file into a real document, shows its window, and offers gestures as
// Qt events sent to the widgets. Positions are computed from the map's current layout, so a
// gesture can only be built once the window is loaded and settled.
class GestureFixture : public test::AppFoldersTest {
protected:
    // The order matters: the file must exist before the document reads it, the document must be
    // read before it makes its window controller, and Map() gives null until there is a window. A
    // failed assertion leaves SetUp at once, so TearDown has to cope with a null window.
    void SetUp() override {
        test::AppFoldersTest::SetUp();
        test::WidgetApplication();
        test::InstallWindowServices();
        std::string const path = Make("Gestures.plx", kThreeNotes);
        document = PlxDocument::Create(test::WindowDocumentServices());
        document->SetFileType(PlxDocument::kDocumentType);
        std::string error;
        ASSERT_TRUE(document->ReadFromPath(path, PlxDocument::kDocumentType, &error)) << error;
        ASSERT_EQ(document->MakeWindowControllers(PlxDocument::Showing::kHidden), 1u);
        window = static_cast<PlxViewManager*>(document->ViewManager())->Windows().at(0);
        window->LoadWindow();
        window->show();
        Settle();
    }
    // Takes things down in roughly the reverse order of SetUp. The display watcher goes first
    // because the one the test installs refers to a vector local to the test body, which is gone
    // by now, and closing the window may ask for repaints.
    void TearDown() override {
        if (PlxMap* map = Map()) test::PHostViewTestApi(*map).WatchDisplay({});
        if (window) window->close();
        // Widgets handed to deleteLater are destroyed by this call, before the document they show
        // is released.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        document.reset();
        platform::MainQueue::Get().RunUntilIdle();
        test::ForgetWindowServices();
        test::AppFoldersTest::TearDown();
    }

public:
    // Whatever the last gesture posted (the change batch's dispatch, Qt's events) has run.
    void Settle() {
        // Qt events can put work on the main queue and that work can post Qt events, so one pass
        // could leave something behind; the second picks it up. Ending the event groups afterwards
        // keeps the undo step of the next gesture apart from this one's.
        for (int i = 0; i < 2; ++i) {
            QApplication::processEvents();
            platform::MainQueue::Get().RunUntilIdle();
        }
        platform::UndoManager::EndEventGroups();
    }
    Node* Note(uint32_t id) const { return NodeFinder(document->GetHypertext()).Find(id); }
    // The window is a QPointer, which turns null once the widget is destroyed, so this gives null
    // then instead of following a dangling pointer.
    PlxMap* Map() const { return window ? window->Map() : nullptr; }
    platform::UndoManager& Undo() const { return *document->UndoManager(); }
    NodeVector Notes(std::vector<uint32_t> const& ids) const {
        NodeVector notes;
        for (uint32_t id : ids) notes.push_back(Note(id));
        return notes;
    }
    // The note's body in the map's coordinates.
    SRect Body(uint32_t id) const { return Map()->InfoFor(Note(id))->BodyFrame(); }
    // A point 20 right of and 20 below the body's top left corner, with the corner cut to whole
    // pixels first: an edge at 32.5 gives 52.
    QPoint InNote(uint32_t id) const {
        SRect const body = Body(id);
        return QPoint(int(body.Left()) + 20, int(body.Top()) + 20);
    }
    // Empty map, below and right of every note.
    QPoint Background() const {
        // The notes share one row and Gamma ends furthest right, at 13 + 4 = 17 map units against
        // 11 for Beta and 5 for Alpha, so a point beyond Gamma's corner is clear of all three.
        SRect const body = Body(kGamma);
        return QPoint(int(body.Right()) + 60, int(body.Bottom()) + 60);
    }
    // The note's item view, in the map's coordinates.
    QRectF ItemRect(uint32_t id) const {
        // A note whose controller is not a MapItemController, or has no view, gives a null
        // rectangle. That contains no other rectangle, so it cannot excuse a repaint in the test
        // below.
        auto* controller =
            dynamic_cast<MapItemController*>(Map()->InfoFor(Note(id))->GetController().get());
        MapItemView* view = controller ? controller->MapItem() : nullptr;
        return view ? Map()->ConvertRect(view->Bounds(), view) : QRectF();
    }

    void Mouse(QEvent::Type type, QPoint const& at, Qt::KeyboardModifiers modifiers) {
        bool const up = type == QEvent::MouseButtonRelease;
        // Qt wants both the button that caused the event and the buttons held after it, so a
        // release names the left button but reports none as down.
        QMouseEvent event(type, at, Map()->mapToGlobal(at), Qt::LeftButton,
                          up ? Qt::NoButton : Qt::LeftButton, modifiers);
        event.setTimestamp(time_ += 1000);  // never a double click
        QCoreApplication::sendEvent(Map(), &event);
    }
    void Click(QPoint const& at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Mouse(QEvent::MouseButtonPress, at, modifiers);
        Mouse(QEvent::MouseButtonRelease, at, modifiers);
    }
    // The pointer stops halfway before it reaches the end, so the map sees a press, two moves and
    // a release, as in a real drag, and not a jump from press to release.
    void Drag(QPoint const& from, QPoint const& to, Qt::KeyboardModifiers modifiers) {
        Mouse(QEvent::MouseButtonPress, from, modifiers);
        QPoint const half = (from + to) / 2;
        Mouse(QEvent::MouseMove, half, modifiers);
        Mouse(QEvent::MouseMove, to, modifiers);
        Mouse(QEvent::MouseButtonRelease, to, modifiers);
    }
    // A key pressed where the keyboard is: the window's first responder.
    void Key(Qt::Key key) {
        // The key goes to whatever holds the keyboard and not straight to the map, so the arrow
        // gesture also depends on the click before it having left the focus in the right place.
        platform::Responder* first = platform::Responder::FirstResponder(window);
        QWidget* target = first ? first->ResponderWidget() : nullptr;
        // A fatal assertion only leaves this helper. The test goes on without the key and then
        // fails on its counts as well.
        ASSERT_NE(target, nullptr);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &release);
    }
    // The window's command, validated and sent as its menu item would.
    void Command(std::string_view action) {
        QAction* item = window->ActionNamed(action);
        ASSERT_NE(item, nullptr) << action;
        // Validation sets the item's enabled state for the present selection and undo stack.
        // Without it the check below would read a stale state, and trigger() on a disabled action
        // does nothing.
        platform::Responder::ValidateAction(*item, Map());
        ASSERT_TRUE(item->isEnabled()) << action;
        item->trigger();
    }
    // Settling after the click makes each selection a finished undo step of its own, which the
    // Undo and Redo rows depend on.
    void SelectOnly(uint32_t id) {
        Click(InNote(id));
        Settle();
    }

    std::shared_ptr<PlxDocument> document;
    QPointer<PlxWindowController> window;

private:
    // Milliseconds. Each event adds 1000 before it is sent, so the first carries 2000 and the
    // presses of two successive clicks lie 2000 apart.
    ulong time_ = 1000;
};

// One row of the table: how to reach the starting state, the gesture itself, and the selection,
// repaints and undo changes expected from it.
struct Gesture {
    char const* name;
    // What comes before: the state the gesture starts from, not counted.
    std::function<void(GestureFixture&)> prepare;
    std::function<void(GestureFixture&)> press;
    std::vector<uint32_t> selectedAfter;
    // The notes repainted: those selected before or after, whose mark may change.
    std::vector<uint32_t> changed;
    // Undo and redo steps added (negative: taken).
    int undoSteps;
    int redoSteps;
    // The marquee repaints its band too.
    bool band = false;
};

// GoogleTest finds this overload by argument lookup and prints the row's name in failures instead
// of the raw bytes of the struct.
void PrintTo(Gesture const& gesture, std::ostream* out) { *out << gesture.name; }

// The fixture is not itself parameterised, so the parameter interface is mixed in beside it.
class SelectionGesture : public GestureFixture, public ::testing::WithParamInterface<Gesture> {};

TEST_P(SelectionGesture, OneNoticeOneStepAndRepaintsOnlyWhatChanged) {
    Gesture const& g = GetParam();
    // The preparation is run and settled before any counter is read or the watcher installed, so
    // its own notices, steps and repaints stay out of the figures.
    g.prepare(*this);
    Settle();
    PlxMapSelector* selector = &Map()->Selector();
    ASSERT_NE(selector, nullptr);
    test::PlxMapSelectorTestApi const notices(*selector);
    // The counters are running totals, so only the difference across the gesture is meaningful.
    std::uint64_t const wills = notices.WillsSent();
    std::uint64_t const dids = notices.DidsSent();
    std::size_t const undos = Undo().UndoCount();
    std::size_t const redos = Undo().RedoCount();
    std::vector<QRectF> repainted;
    test::PHostViewTestApi(*Map()).WatchDisplay(
        [&repainted](QRectF const& rect) { repainted.push_back(rect); });

    g.press(*this);
    // The watcher stays on while the posted work runs, since repaints may be asked for there and
    // not during the press itself.
    Settle();
    test::PHostViewTestApi(*Map()).WatchDisplay({});

    // In any order: the marquee finds its notes as the map's index holds them.
    NodeVector selected = Map()->Selector().SelectedNotes();
    NodeVector expected = Notes(g.selectedAfter);
    // Both lists are sorted by pointer value. That order means nothing in itself, but it is the
    // same for both, so equal sets compare equal.
    std::sort(selected.begin(), selected.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(selected, expected);
    EXPECT_EQ(notices.WillsSent() - wills, 1u) << "will notices";
    EXPECT_EQ(notices.DidsSent() - dids, 1u) << "did notices";
    // The counts are unsigned and are cast before the subtraction, so that going from two steps to
    // one reads as -1 and not as a huge number.
    EXPECT_EQ(int(Undo().UndoCount()) - int(undos), g.undoSteps) << "undo steps";
    EXPECT_EQ(int(Undo().RedoCount()) - int(redos), g.redoSteps) << "redo steps";

    // Every request lies within a changed note's item view (or the band), and every changed
    // note is repainted.
    std::vector<QRectF> allowed;
    // The rectangles are measured after the gesture, so the comparison relies on a change of
    // selection leaving the notes where they were.
    for (uint32_t id : g.changed) allowed.push_back(ItemRect(id));
    if (g.band) {
        // The marquee is drawn up and to the left, which would give a negative width and height;
        // normalized() turns that into a proper rectangle. The band at the halfway move lies
        // inside the final one, so a single rectangle covers them all, with 3 to spare on each
        // side for its edge.
        QRectF swept = QRectF(Background(), InNote(kBeta)).normalized();
        allowed.push_back(swept.adjusted(-3, -3, 3, 3));
    }
    // A request has to fit inside one allowed rectangle. One that joins Alpha's and Beta's items
    // would also cover the gap between them, and so fails.
    for (QRectF const& rect : repainted) {
        bool const inside = std::any_of(allowed.begin(), allowed.end(),
                                        [&](QRectF const& a) { return a.contains(rect); });
        EXPECT_TRUE(inside) << "repainted " << rect.x() << "," << rect.y() << " " << rect.width()
                            << "x" << rect.height();
    }
    // Here the rectangles must be equal: a repaint of just part of a note's item does not count as
    // repainting it.
    for (uint32_t id : g.changed) {
        QRectF const item = ItemRect(id);
        EXPECT_TRUE(std::any_of(repainted.begin(), repainted.end(),
                                [&](QRectF const& rect) { return rect == item; }))
            << "note " << id << " not repainted";
    }
    // These figures are recorded in the test report and not judged. Asking twice for the same
    // rectangle counts as two requests but one distinct rectangle.
    std::set<std::tuple<double, double, double, double>> distinct;
    for (QRectF const& r : repainted) distinct.insert({r.x(), r.y(), r.width(), r.height()});
    RecordProperty("repaint_requests", int(repainted.size()));
    RecordProperty("repainted_rects", int(distinct.size()));
}

void SelectAlpha(GestureFixture& t) { t.SelectOnly(kAlpha); }

// Files two separate steps, so one undo goes back to Alpha selected and not to an empty selection.
void AlphaThenBeta(GestureFixture& t) {
    t.SelectOnly(kAlpha);
    t.SelectOnly(kBeta);
}

// The changed notes are those selected before or after the gesture. The marquee runs from below
// Gamma into Beta and stops short of Alpha, so it selects two notes but changes three, since Alpha
// loses its mark. Shift adds to the selection, so Alpha stays selected there. Undo moves one step
// to the redo side (-1, 1) and Redo moves it back (1, -1).
INSTANTIATE_TEST_SUITE_P(
    Gestures, SelectionGesture,
    ::testing::Values(Gesture{"ClickOnABody",
                              SelectAlpha,
                              [](auto& t) { t.Click(t.InNote(kBeta)); },
                              {kBeta},
                              {kAlpha, kBeta},
                              1,
                              0},
                      Gesture{"ShiftClick",
                              SelectAlpha,
                              [](auto& t) { t.Click(t.InNote(kBeta), Qt::ShiftModifier); },
                              {kAlpha, kBeta},
                              {kAlpha, kBeta},
                              1,
                              0},
                      Gesture{
                          "OptionDragMarquee",
                          SelectAlpha,
                          [](auto& t) { t.Drag(t.Background(), t.InNote(kBeta), Qt::AltModifier); },
                          {kBeta, kGamma},
                          {kAlpha, kBeta, kGamma},
                          1,
                          0,
                          true},
                      Gesture{"SelectAll",
                              SelectAlpha,
                              [](auto& t) { t.Command("selectAll:"); },
                              {kAlpha, kBeta, kGamma},
                              {kAlpha, kBeta, kGamma},
                              1,
                              0},
                      Gesture{"RightArrow",
                              SelectAlpha,
                              [](auto& t) { t.Key(Qt::Key_Right); },
                              {kBeta},
                              {kAlpha, kBeta},
                              1,
                              0},
                      Gesture{"Undo",
                              AlphaThenBeta,
                              [](auto& t) { t.Command("undo:"); },
                              {kAlpha},
                              {kAlpha, kBeta},
                              -1,
                              1},
                      Gesture{"Redo",
                              [](auto& t) {
                                  // The undo belongs to the preparation, so there is something to
                                  // redo; the test settles after it and before counting.
                                  AlphaThenBeta(t);
                                  t.Command("undo:");
                              },
                              [](auto& t) { t.Command("redo:"); },
                              {kBeta},
                              {kAlpha, kBeta},
                              1,
                              -1},
                      Gesture{"ClickOnTheBackground",
                              SelectAlpha,
                              [](auto& t) { t.Click(t.Background()); },
                              {},
                              {kAlpha},
                              1,
                              0}),
    [](auto const& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plx
