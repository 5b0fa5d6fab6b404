// The controller's keys: each row of the key table reaches its command, the text pane, note
// creation or the type-ahead, or passes on; the type-ahead names a note in an empty container.

#include <gtest/gtest.h>

#include <QKeyEvent>

#include <memory>
#include <string>
#include <vector>

#include "document/Prefs.h"
#include "mapinteraction/MapKeys.h"
#include "mapinteraction/PlxMapViewController.h"
#include "mapview/MapTestKit.h"
#include "model/NodeFacade.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/PEvent.h"

namespace plx {
namespace {

using platform::ModifierFlags;

// Writes down the commands it dispatches and the focus moves it makes.
class RecordingKeyController : public PlxMapViewController {
public:
    RecordingKeyController() : PlxMapViewController(Made::kForTest) {}
    void Dispatch(std::string_view selector, QObject* sender) override {
        // The selector is logged before the base class acts on it, so the real command still runs,
        // and a command that dispatches another would leave its entry after this one.
        log.push_back(std::string(selector));
        PlxMapViewController::Dispatch(selector, sender);
    }
    // The base is not called: the request is written down under a name of its own and no text pane
    // is opened.
    void SwitchToTextPane() override { log.push_back("text pane"); }
    bool IsReader() const override { return reading; }
    std::vector<std::string> log;
    bool reading = false;
};

// Whoever follows the controller in the chain: keys passed on end here.
class ChainTail : public platform::Responder {
public:
    // The key stops here because the base is not called; the count tells a key passed on (1) from
    // one the controller kept (0).
    void KeyDown(platform::PEvent const&) override { ++keys; }
    int keys = 0;
};

// Key code and text are given apart, as Qt delivers them, so a row can pair Key_A with "A", or a
// function key with no text. The modifiers go through Qt's own flags, and FromKey reads them back
// from the event.
platform::PEvent Key(int qtKey, QString const& text, ModifierFlags modifiers, QWidget& receiver) {
    QKeyEvent event(QEvent::KeyPress, qtKey, platform::QtModifiersFrom(modifiers), text);
    return platform::PEvent::FromKey(event, receiver);
}

class MapKeyFixture : public mapkit::MapFixture {
protected:
    void SetUp() override {
        mapkit::MapFixture::SetUp();
        // The map files its undo steps in the fixture's manager, which is where the tests look for
        // "Create note".
        map->SetUndoManager(&undo);
        ours = std::make_unique<RecordingKeyController>();
        ours->SetMapView(map);
        // The tail has to follow the controller before a key is sent, or a key passed on would go
        // uncounted.
        ours->SetNextResponder(&tail);
    }
    void TearDown() override {
        // The order matters: the window goes while the controller still exists, then the
        // controller, then the filed undo actions. The queue is drained before the base tears down
        // the document's side, so that work still waiting does not run after it.
        window.reset();
        ours.reset();
        undo.RemoveAllActions();
        platform::MainQueue::Get().RunUntilIdle();
        mapkit::MapFixture::TearDown();
    }
    // Members die in reverse order, so the undo manager and the tail, declared first, outlive the
    // controller that is wired to them.
    platform::UndoManager undo;
    ChainTail tail;
    std::unique_ptr<RecordingKeyController> ours;
};

// Whether the type-ahead already holds a character when the row's key arrives. Space, Escape and
// Backspace change their meaning with it.
enum class Typing { kIdle, kActive };

// One row: the key, the state it arrives in and the single outcome expected. The name becomes part
// of the test's name, so it must be unique and made of letters, digits or underscores.
struct MapKeyCase {
    char const* name;
    int qtKey;
    char const* text;
    ModifierFlags modifiers;
    bool reading;
    // Stored in the preferences as an int16_t. In the rows, plain Enter edits the name with 0 and
    // does nothing with 1 or 2.
    int enterAction;
    Typing typing;
    // The command dispatched or "text pane"; "create", "typed", "passed" or "nothing" otherwise.
    char const* outcome;
};

class MapKeyTable : public MapKeyFixture, public ::testing::WithParamInterface<MapKeyCase> {};

TEST_P(MapKeyTable, ReachesItsRow) {
    MapKeyCase const& c = GetParam();
    Show(container);
    ours->reading = c.reading;
    doc->GetPreferences()->fEnterKeyAction = static_cast<int16_t>(c.enterAction);
    // The character goes straight to the typer, past the controller, so the log and the tail stay
    // empty before the key under test.
    if (c.typing == Typing::kActive) ours->GetTyper().KeyDown('q');
    // Read after the 'q', so that a "typed" row measures the change made by its own key and not by
    // the preparation.
    std::string const typedBefore = ours->GetTyper().StringValue();
    std::size_t const children = NodeFacade(container).ChildCount();

    ours->KeyDown(Key(c.qtKey, QString::fromUtf8(c.text), c.modifiers, *window));

    std::string const outcome = c.outcome;
    if (outcome == "create") {
        // The note exists as soon as KeyDown returns; the empty log below shows that editing its
        // name has not begun yet.
        EXPECT_EQ(NodeFacade(container).ChildCount(), children + 1);
        EXPECT_EQ(undo.UndoActionName(), "Create note");
        // The new note's name is edited once the creation's layout is done.
        EXPECT_TRUE(ours->log.empty());
        // Draining the queue is what lets the name editing start. Without it the log would still
        // be empty at the next line.
        platform::MainQueue::Get().RunUntilIdle();
        EXPECT_EQ(ours->log, std::vector<std::string>{"editName:"});
    } else if (outcome == "typed") {
        // The test asks for a change, not for a certain text: a letter adds to the string, while
        // Backspace and Escape alter the pending 'q'.
        EXPECT_NE(ours->GetTyper().StringValue(), typedBefore);
        EXPECT_TRUE(ours->log.empty());
    } else if (outcome == "passed") {
        EXPECT_EQ(tail.keys, 1);
        EXPECT_TRUE(ours->log.empty());
    } else if (outcome == "nothing") {
        // Kept but without effect: the key neither reached the tail nor dispatched a command.
        EXPECT_EQ(tail.keys, 0);
        EXPECT_TRUE(ours->log.empty());
    } else {
        // The whole log is compared, so a command sent twice, or a second one beside it, fails
        // too. "text pane" goes through here as well, since SwitchToTextPane logs those words.
        EXPECT_EQ(ours->log, std::vector<std::string>{outcome});
        EXPECT_EQ(tail.keys, 0);
    }
    // A "typed" row must not have made a note yet: the queue has not been run, and naming a note
    // waits for a pause.
    if (outcome != "create") EXPECT_EQ(NodeFacade(container).ChildCount(), children);
}

constexpr ModifierFlags kNone = ModifierFlags::None;
constexpr ModifierFlags kShift = ModifierFlags::Shift;
constexpr ModifierFlags kCtrl = ModifierFlags::Control;
constexpr ModifierFlags kAlt = ModifierFlags::Option;
constexpr ModifierFlags kCmd = ModifierFlags::Command;

// Neighbouring rows differ in one respect to pin down what decides. Key_Backtab with Shift
// outdents, but with Control and Shift it goes to the previous tab; Backspace deletes when idle,
// but edits the text once typing has begun. Return and the keypad's Enter are separate keys in Qt
// and have separate rows. The lambda at the end names each case, as in
// Rows/MapKeyTable.ReachesItsRow/ShiftTab.
INSTANTIATE_TEST_SUITE_P(
    Rows, MapKeyTable,
    ::testing::Values(
        MapKeyCase{"NoCharacters", Qt::Key_F5, "", kNone, false, 0, Typing::kIdle, "passed"},
        MapKeyCase{"ControlTab", Qt::Key_Tab, "\t", kCtrl, false, 0, Typing::kIdle, "nextTab:"},
        MapKeyCase{"ControlShiftTab", Qt::Key_Backtab, "", kCtrl | kShift, false, 0, Typing::kIdle,
                "previousTab:"},
        MapKeyCase{"OptionTab", Qt::Key_Tab, "\t", kAlt, false, 0, Typing::kIdle, "text pane"},
        MapKeyCase{"Tab", Qt::Key_Tab, "\t", kNone, false, 0, Typing::kIdle, "indentSelectedNotes:"},
        MapKeyCase{"ShiftEnd", Qt::Key_End, "", kShift, false, 0, Typing::kIdle, "moveToEnd:"},
        MapKeyCase{"ShiftHome", Qt::Key_Home, "", kShift, false, 0, Typing::kIdle, "moveToStart:"},
        MapKeyCase{"ShiftDown", Qt::Key_Down, "", kShift, false, 0, Typing::kIdle,
                "moveDownAndExtendSelection:"},
        MapKeyCase{"ShiftUp", Qt::Key_Up, "", kShift, false, 0, Typing::kIdle,
                "moveUpAndExtendSelection:"},
        MapKeyCase{"Return", Qt::Key_Return, "\r", kNone, false, 0, Typing::kIdle, "create"},
        MapKeyCase{"ReturnWhileReading", Qt::Key_Return, "\r", kNone, true, 0, Typing::kIdle,
                "navigateForward:"},
        MapKeyCase{"EnterEditsTheName", Qt::Key_Enter, "\r", kNone, false, 0, Typing::kIdle,
                "editName:"},
        MapKeyCase{"EnterForTheInspector", Qt::Key_Enter, "\r", kNone, false, 1, Typing::kIdle,
                "nothing"},
        MapKeyCase{"EnterDoingNothing", Qt::Key_Enter, "\r", kNone, false, 2, Typing::kIdle,
                "nothing"},
        MapKeyCase{"CommandEnterPassesOn", Qt::Key_Enter, "\r", kCmd, false, 0, Typing::kIdle,
                "passed"},
        MapKeyCase{"ForwardDelete", Qt::Key_Delete, "", kNone, false, 0, Typing::kIdle,
                "deleteForward:"},
        MapKeyCase{"Delete", Qt::Key_Backspace, "\x7f", kNone, false, 0, Typing::kIdle, "delete:"},
        MapKeyCase{"DeleteWhileTyping", Qt::Key_Backspace, "\x7f", kNone, false, 0, Typing::kActive,
                "typed"},
        MapKeyCase{"ShiftTab", Qt::Key_Backtab, "", kShift, false, 0, Typing::kIdle,
                "outdentSelectedNotes:"},
        MapKeyCase{"Letter", Qt::Key_A, "a", kNone, false, 0, Typing::kIdle, "typed"},
        MapKeyCase{"ShiftedLetter", Qt::Key_A, "A", kShift, false, 0, Typing::kIdle, "typed"},
        MapKeyCase{"CommandLetterPassesOn", Qt::Key_A, "a", kCmd, false, 0, Typing::kIdle, "passed"},
        MapKeyCase{"OptionLetterPassesOn", Qt::Key_A, "a", kAlt, false, 0, Typing::kIdle, "passed"},
        MapKeyCase{"SpaceAlone", Qt::Key_Space, " ", kNone, false, 0, Typing::kIdle, "text pane"},
        MapKeyCase{"SpaceWhileTyping", Qt::Key_Space, " ", kNone, false, 0, Typing::kActive, "typed"},
        MapKeyCase{"EscapeIdlePassesOn", Qt::Key_Escape, "\x1b", kNone, false, 0, Typing::kIdle,
                "passed"},
        MapKeyCase{"EscapeWhileTyping", Qt::Key_Escape, "\x1b", kNone, false, 0, Typing::kActive,
                "typed"},
        MapKeyCase{"PlainArrowIsItsCommand", Qt::Key_Up, "", kNone, false, 0, Typing::kIdle,
                   "moveUp:"},
        MapKeyCase{"PlainHomeIsItsCommand", Qt::Key_Home, "", kNone, false, 0, Typing::kIdle,
                   "moveToStart:"},
        MapKeyCase{"PlainEndIsItsCommand", Qt::Key_End, "", kNone, false, 0, Typing::kIdle,
                   "moveToEnd:"},
        MapKeyCase{"ControlHomePassesOn", Qt::Key_Home, "", kCtrl, false, 0, Typing::kIdle,
                   "passed"},
        MapKeyCase{"Punctuation", Qt::Key_Comma, ",", kNone, false, 0, Typing::kIdle, "passed"}),
    [](auto const& info) { return std::string(info.param.name); });

// An arrow that no responder takes as a key goes to the command it stands for: the map's own.
TEST_F(MapKeyFixture, AnUntakenArrowBecomesItsCommand) {
    Show(container);
    int moved = 0;
    // The tail offers the same command, so its counter staying at 0 shows that the controller
    // handled the arrow itself and did not send it down the chain.
    tail.SetAction("moveDown:", [&](QObject*) { ++moved; });
    ours->KeyDown(Key(Qt::Key_Down, "", ModifierFlags::None, *window));
    EXPECT_EQ(ours->log, std::vector<std::string>{"moveDown:"});
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(tail.keys, 0);
    // The binding is asked directly here, without a controller: a plain PageUp has a command,
    // while Control takes the arrow's command away.
    EXPECT_EQ(KeyBinding(Key(Qt::Key_PageUp, "", ModifierFlags::None, *window)), "pageUp:");
    EXPECT_EQ(KeyBinding(Key(Qt::Key_Up, "", ModifierFlags::Control, *window)), "");
}

// Typing in an empty container names a new note there; the note goes with one undo step.
TEST_F(MapKeyFixture, TypingInAnEmptyContainerNamesANote) {
    Node* empty = Make("empty");
    Show(empty);
    // The test clock is set up before the first key, so that the pause after typing is measured on
    // it and no real time has to pass.
    platform::TestClock clock;
    // Every key has the code Key_A and differs in its text alone, so the name "first" can come
    // only from the text of the events.
    for (char c : std::string("first")) ours->KeyDown(Key(Qt::Key_A, QString(QChar(c)), ModifierFlags::None, *window));
    EXPECT_EQ(NodeFacade(empty).ChildCount(), 0u) << "nothing before the pause";
    // Advancing past the pause makes the work due and running the queue carries it out; both are
    // needed before the note appears.
    clock.Advance(platform::Clock::Interval(0.8));
    platform::MainQueue::Get().RunUntilIdle();
    // An ASSERT, because the next line uses the youngest child and must not run when there is
    // none.
    ASSERT_EQ(NodeFacade(empty).ChildCount(), 1u);
    EXPECT_EQ(NodeFacade(empty->YoungestSon()).Name(), "first");
    // Closes the group that is still open for the event, so that the creation and the name stand
    // as one finished step for Undo.
    platform::UndoManager::EndEventGroups();
    EXPECT_EQ(undo.UndoActionName(), "Create note");
    undo.Undo();
    EXPECT_EQ(NodeFacade(empty).ChildCount(), 0u);
}

}  // namespace
}  // namespace plx
