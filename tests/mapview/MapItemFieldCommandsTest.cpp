// The keys of an item's name field: Tab, Shift-Tab, Backspace, Return and Escape, by whether the
// map can indent, shows columns, and whether the field, the note's text and its children are
// empty. A key in a name field deletes only its own note, and only an empty one: the departure
// from running the map's delete command on the whole selection is pinned by the Backspace and
// Escape rows with text or children.

#include <gtest/gtest.h>

#include <QKeyEvent>

#include <optional>
#include <string>
#include <vector>

#include "ItemInteractionKit.h"
#include "drawing/layout/LayoutPolicy.h"
#include "model/NodeFacade.h"
#include "model/NodeText.h"
#include "platform/qt/PEvent.h"
#include "platform/qt/Responder.h"
#include "widgets/PlxTextField.h"

namespace plx {
namespace fieldcommands {

using mapkit::ItemBox;
using mapkit::ItemFixture;

enum class Key { kTab, kBacktab, kBackspace, kReturn, kEscape };
enum class Indents { kNo, kYes };
enum class Columns { kNo, kYes };
enum class Field { kEmpty, kTyped };
enum class Text { kNo, kYes };
enum class Children { kNo, kYes };

// One row of the key table: the state to build, the key to press and what must come of it. The
// name becomes part of the test's name, so it has to be unique in the table and made of letters,
// digits or underscores.
struct FieldCase {
    char const* name;
    Key key;
    Indents indents;
    Columns columns;
    Field field;
    Text text;
    Children children;
    // What happened, in order: the command layer's log, then "subtitle shown", "deleted",
    // "renamed", "editing ended".
    std::vector<std::string> effects;
    // What DoCommand answers. False does not mean that nothing happened: Tab in a map shows the
    // subtitle and still answers false.
    bool consumed;
};

class FieldCommandTest : public ItemFixture, public ::testing::WithParamInterface<FieldCase> {};

// Goes through a real QKeyEvent, so that the key code and modifiers handed to CommandFor are those
// the platform layer makes of a Qt event. Shift-Tab is sent the way Qt reports it, as Key_Backtab
// with Shift held; Tab needs no change from the initial values.
platform::PEvent KeyEvent(Key key, QWidget& receiver) {
    int code = Qt::Key_Tab;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    switch (key) {
        case Key::kTab:
            break;
        case Key::kBacktab:
            code = Qt::Key_Backtab;
            modifiers = Qt::ShiftModifier;
            break;
        case Key::kBackspace:
            code = Qt::Key_Backspace;
            break;
        case Key::kReturn:
            code = Qt::Key_Return;
            break;
        case Key::kEscape:
            code = Qt::Key_Escape;
            break;
    }
    QKeyEvent event(QEvent::KeyPress, code, modifiers);
    return platform::PEvent::FromKey(event, receiver);
}

// Builds the row's map and note, turns the key into a command, gives the command to the view and
// then gathers the traces it left. The list is put together by asking one question after another,
// not by time, so a row must name its effects in the order of the checks below.
TEST_P(FieldCommandTest, KeysOfTheNameField) {
    FieldCase const c = GetParam();
    if (c.indents == Indents::kYes) map->BeOutline();
    commands->columns = c.columns == Columns::kYes;
    // An untitled note, so that Escape may delete it.
    Node* note = Make("", container, 3, 3);
    if (c.text == Text::kYes) NodeText(note).SetText("body");
    if (c.children == Children::kYes) Make("inner", note);
    LayoutInfo* info = Place(note, ItemBox(10, 10, 80, 40));
    MapItemView* view = ViewOf(info);
    ASSERT_NE(view, nullptr);
    // Checks that the map really is of the kind the row asks for before anything is concluded from
    // the key.
    ASSERT_EQ(map->GetLayoutPolicy()->CanIndent(), c.indents == Indents::kYes);
    PlxTextField* name = view->NameField();
    // Hidden beforehand, so that a subtitle field seen afterwards can only have been shown by the
    // command.
    view->SubtitleField()->setHidden(true);
    ASSERT_TRUE(platform::Responder::MakeFirstResponder(window.get(), name));
    ASSERT_TRUE(name->IsEditing());
    // Set after editing has begun, so the text stands in the field alone and the note is still
    // untitled. "renamed" therefore shows up only when the key commits the field; Tab over typed
    // text must not report it.
    name->SetText(c.field == Field::kTyped ? "typed" : "");
    // Building the note and starting to edit may have left log entries and undo steps. The cleared
    // log and the count taken next leave only what the key does.
    commandLog.clear();
    std::size_t const steps = undo.UndoCount();

    std::optional<FieldCommand> const command = PlxTextField::CommandFor(
        KeyEvent(c.key, *name).KeyCode(), KeyEvent(c.key, *name).Modifiers());
    ASSERT_TRUE(command.has_value());
    bool const consumed = view->DoCommand(*name, *command);
    // Ends the undo group first, so that the count and the action name below are read from a
    // finished step.
    undo.CloseGroup();

    std::vector<std::string> effects = commandLog;
    if (view->SubtitleField()->IsShown()) effects.push_back("subtitle shown");
    if (NodeFacade(note).IsHidden()) effects.push_back("deleted");
    if (NodeFacade(note).Name() == "typed") effects.push_back("renamed");
    if (!name->IsEditing()) effects.push_back("editing ended");
    EXPECT_EQ(effects, c.effects);
    EXPECT_EQ(consumed, c.consumed);
    // A hidden note counts as deleted here, and its Node can still be asked afterwards. The
    // deletion must be one step of its own, so that a single Undo brings the note back.
    if (NodeFacade(note).IsHidden()) {
        EXPECT_EQ(undo.UndoCount() - steps, 1u);
        EXPECT_EQ(undo.UndoActionName(), "Delete");
        undo.Undo();
        EXPECT_FALSE(NodeFacade(note).IsHidden());
    }
}

using E = std::vector<std::string>;
// Short names for a row's five states, in the order indents, columns, field, text, children. Each
// state has an enum class of its own, so two values in the wrong places do not compile, as plain
// bools would.
constexpr auto kI = Indents::kYes;
constexpr auto kNoI = Indents::kNo;
constexpr auto kC = Columns::kYes;
constexpr auto kNoC = Columns::kNo;
constexpr auto kEmpty = Field::kEmpty;
constexpr auto kTyped = Field::kTyped;
constexpr auto kT = Text::kYes;
constexpr auto kNoT = Text::kNo;
constexpr auto kK = Children::kYes;
constexpr auto kNoK = Children::kNo;

// The Backspace rows change one condition at a time: an empty field, no text and no children
// delete the note and answer true, while typed text, a body or a child each give no effect and
// false. Columns turn Tab into a move only where the map can indent, as TabInAMapIgnoresColumns
// shows. Escape cancels and ends editing in each of its rows.
INSTANTIATE_TEST_SUITE_P(
    Table, FieldCommandTest,
    ::testing::Values(FieldCase{"TabIndents", Key::kTab, kI, kNoC, kTyped, kNoT, kNoK, E{"indent"},
                                true},
                      FieldCase{"TabWithColumnsMovesOn", Key::kTab, kI, kC, kTyped, kNoT, kNoK,
                                E{"next column"}, true},
                      FieldCase{"TabInAMapShowsTheSubtitle", Key::kTab, kNoI, kNoC, kTyped, kNoT,
                                kNoK, E{"subtitle shown"}, false},
                      FieldCase{"TabInAMapIgnoresColumns", Key::kTab, kNoI, kC, kEmpty, kNoT, kNoK,
                                E{"subtitle shown"}, false},
                      FieldCase{"BacktabOutdents", Key::kBacktab, kI, kNoC, kTyped, kNoT, kNoK,
                                E{"outdent"}, true},
                      FieldCase{"BacktabWithColumnsMovesBack", Key::kBacktab, kI, kC, kTyped, kNoT,
                                kNoK, E{"previous column"}, true},
                      FieldCase{"BacktabInAMapDoesNothing", Key::kBacktab, kNoI, kNoC, kTyped, kNoT,
                                kNoK, E{}, false},
                      FieldCase{"BackspaceInAnEmptyFieldOfAnEmptyNoteDeletesIt", Key::kBackspace,
                                kNoI, kNoC, kEmpty, kNoT, kNoK, E{"deleted"}, true},
                      FieldCase{"BackspaceInAnEmptyFieldOfAnOutlineNoteDeletesIt", Key::kBackspace,
                                kI, kC, kEmpty, kNoT, kNoK, E{"deleted"}, true},
                      FieldCase{"BackspaceOverTypedTextEdits", Key::kBackspace, kNoI, kNoC, kTyped,
                                kNoT, kNoK, E{}, false},
                      FieldCase{"BackspaceKeepsANoteWithText", Key::kBackspace, kNoI, kNoC, kEmpty,
                                kT, kNoK, E{}, false},
                      FieldCase{"BackspaceKeepsANoteWithChildren", Key::kBackspace, kNoI, kNoC,
                                kEmpty, kNoT, kK, E{}, false},
                      FieldCase{"ReturnCommitsAndEnds", Key::kReturn, kNoI, kNoC, kTyped, kNoT,
                                kNoK, E{"renamed", "editing ended"}, true},
                      FieldCase{"ReturnInTheOutlineCommitsAndEnds", Key::kReturn, kI, kC, kTyped,
                                kT, kK, E{"renamed", "editing ended"}, true},
                      FieldCase{"EscapeDeletesAnEmptyUntitledNote", Key::kEscape, kNoI, kNoC,
                                kEmpty, kNoT, kNoK, E{"cancel", "deleted", "editing ended"}, true},
                      FieldCase{"EscapeKeepsAnUntitledNoteWithText", Key::kEscape, kNoI, kNoC,
                                kEmpty, kT, kNoK, E{"cancel", "editing ended"}, true},
                      FieldCase{"EscapeKeepsAnUntitledNoteWithChildren", Key::kEscape, kNoI, kNoC,
                                kEmpty, kNoT, kK, E{"cancel", "editing ended"}, true}),
    [](auto const& info) { return std::string(info.param.name); });

}  // namespace fieldcommands
}  // namespace plx

namespace plx {
namespace fieldcommands {

// The field's own key filter: the delegate sees the command keys first; what it leaves, the field
// handles (typing, Backspace) or hands up the responder chain.
class DelegateAnswering : public ITextFieldDelegate {
public:
    // Keeps each command whatever the answer, so the list shows those the delegate claimed as well
    // as those it left to the field.
    bool DoCommand(PlxTextField&, FieldCommand command) override {
        seen.push_back(command);
        return answer;
    }
    std::vector<FieldCommand> seen;
    // True claims the command; false leaves it to the field.
    bool answer = false;
};

// Hands the press straight to KeyDown without Qt's event delivery, so whether the key is taken
// depends on the field's own state. The text is what the key would type; command keys are sent
// with none.
void Press(PlxTextField& field, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           QString const& text = QString()) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    field.KeyDown(platform::PEvent::FromKey(event, field));
}

TEST(PlxTextFieldKeys, TheDelegateSeesCommandsFirstAndTheFieldEditsWhatItLeaves) {
    // Qt widgets need an application object, so this comes before the first QWidget.
    test::WidgetApplication();
    QWidget window;
    auto* field = new PlxTextField(QRectF(0, 0, 100, 20), &window);  // a Qt child of the window
    field->SetEditable(true);
    DelegateAnswering delegate;
    field->SetDelegate(&delegate);
    // Not being edited: keys pass by.
    Press(*field, Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_EQ(field->Text(), "");
    ASSERT_TRUE(platform::Responder::MakeFirstResponder(&window, field));
    Press(*field, Qt::Key_A, Qt::NoModifier, "a");
    Press(*field, Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xE9)));
    Press(*field, Qt::Key_S, Qt::ControlModifier, "s");
    // The accented letter is one character but two bytes in UTF-8, and the Backspace below must
    // remove it whole. Control-S carries the text "s" and still must not type it.
    EXPECT_EQ(field->Text(), "a\xC3\xA9");
    Press(*field, Qt::Key_Backspace);
    EXPECT_EQ(field->Text(), "a");
    delegate.answer = true;
    // The same key as before, but now the delegate claims it, so the text has to stay.
    Press(*field, Qt::Key_Backspace);
    EXPECT_EQ(field->Text(), "a");
    Press(*field, Qt::Key_Tab);
    // Shift-Tab may come as Key_Tab with Shift or as Key_Backtab; both must give kInsertBacktab.
    Press(*field, Qt::Key_Tab, Qt::ShiftModifier);
    Press(*field, Qt::Key_Backtab, Qt::ShiftModifier);
    Press(*field, Qt::Key_Enter);
    Press(*field, Qt::Key_Escape);
    // Typed characters and Control-S are missing from this list, since only keys that stand for a
    // command reach the delegate. The first two entries are the Backspace it declined and the one
    // it claimed.
    EXPECT_EQ(delegate.seen, (std::vector<FieldCommand>{
                                 FieldCommand::kDeleteBackward, FieldCommand::kDeleteBackward,
                                 FieldCommand::kInsertTab, FieldCommand::kInsertBacktab,
                                 FieldCommand::kInsertBacktab, FieldCommand::kInsertNewline,
                                 FieldCommand::kCancelOperation}));
    // The delegate is declared after the window and so is destroyed before it, while the field
    // lives until the window deletes it. Detaching it here keeps the field from holding a pointer
    // to a dead delegate.
    field->SetDelegate(nullptr);
}

}  // namespace fieldcommands
}  // namespace plx

namespace plx {
namespace fieldactions {

using mapkit::ItemBox;
using mapkit::ItemFixture;

// The attribute is where the committed text must turn up, and the step is the name its undo action
// must carry.
struct ActionCase {
    char const* name;
    bool subtitle;  // else the caption
    char const* attribute;
    char const* step;
};

class FieldActionTest : public ItemFixture, public ::testing::WithParamInterface<ActionCase> {};

// Return in the subtitle or caption field commits it as one step and ends editing.
TEST_P(FieldActionTest, ReturnCommitsTheFieldAndEndsEditing) {
    ActionCase const c = GetParam();
    LayoutInfo* info = Place(child, ItemBox(10, 10, 300, 300));
    MapItemView* view = ViewOf(info);
    ASSERT_NE(view, nullptr);
    PlxTextField* field = c.subtitle ? view->SubtitleField() : view->CaptionField();
    field->SetEditable(true);
    ASSERT_TRUE(platform::Responder::MakeFirstResponder(window.get(), field));
    field->SetText("words");
    // The command goes to the field itself, not to the view as in the table of name keys, so the
    // way from the field to the attribute is covered too.
    EXPECT_EQ(field->DoCommand(FieldCommand::kInsertNewline), Consumed::kYes);
    undo.CloseGroup();
    EXPECT_EQ(info->GetString(c.attribute), "words");
    EXPECT_EQ(undo.UndoActionName(), c.step);
    EXPECT_FALSE(field->IsEditing());
}

INSTANTIATE_TEST_SUITE_P(
    Fields, FieldActionTest,
    ::testing::Values(ActionCase{"Subtitle", true, "Subtitle", "Change Subtitle"},
                      ActionCase{"Caption", false, "Caption", "Change Caption"}),
    [](auto const& info) { return std::string(info.param.name); });

}  // namespace fieldactions
}  // namespace plx
