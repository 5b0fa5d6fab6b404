// The text view's formatting commands: what each does to the text (read back through the text
// bridge, not pixels), that each is one undo entry, what a view without a note does, which menu
// items they enable, pastes large and small, and printing handed on to the window.

#include "textpane/PlxTextViewCommands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextBlockFormat>
#include <QTextCursor>

#include <string>
#include <vector>

#include "model/NodeFacade.h"
#include "model/NodeText.h"
#include "platform/core/RtfWriter.h"
#include "platform/qt/TextDocumentBridge.h"
#include "support/CaseName.h"
#include "support/DocumentFixture.h"
#include "support/WidgetApplication.h"
#include "textpane/PlxTextView.h"

namespace plx {
namespace {

using test::operator<<;

// Performs formatting commands by their action names on a real text view and reads the attributes
// back by character position. Show writes styled text into the note as RTF and loads it into the
// view; the selection is set after that, then the command runs. The owner tells the view which
// note is being viewed and collects the name of each undo entry announced through EditWillBegin,
// while a counter takes the text-did-change calls. Together they show whether a command changed
// anything and how many entries it made.
class CommandsOwner : public TextViewOwner {
public:
    Node* Viewing() const override { return note; }
    void EditWillBegin(platform::AttributedString const&, std::string const& name) override {
        entries.push_back(name);
    }
    Node* note = nullptr;
    std::vector<std::string> entries;
};

class TextViewCommands : public test::DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        // The application must exist before the view, which is a widget.
        test::WidgetApplication();
        note = Make("note");
        owner.note = note;
        view = std::make_unique<PlxTextView>();
        view->SetOwner(&owner);
        view->OnTextDidChange([this] { ++changes; });
        view->resize(400, 300);
    }
    void TearDown() override {
        // The view was given a note of the fixture's document, so it goes before the base takes
        // the fixture down.
        view.reset();
        DocumentFixture::TearDown();
    }
    // Stores first and loads second, so the view starts from what the note holds, as it would in
    // use. Anything typed or selected before is replaced.
    void Show(platform::AttributedString const& text) {
        NodeText(note).SetRTF(platform::RtfWriter::Write(text));
        view->PrepareTextPane(note);
        view->LoadText(note);
    }
    void Show(std::string const& text) { Show(platform::AttributedString(text, Font(16))); }
    static platform::TextAttributes Font(double size) {
        platform::TextAttributes font;
        font.fontName = "Helvetica";
        font.fontSize = size;
        return font;
    }
    bool Perform(std::string const& command) { return view->TryToPerform(command, nullptr); }
    // Reads the view's live text, not the stored note, so a command's effect is visible without
    // saving. Positions count from 0.
    platform::TextAttributes At(size_t position) const {
        return view->Text().AttributesAt(position);
    }

    Node* note = nullptr;
    CommandsOwner owner;
    std::unique_ptr<PlxTextView> view;
    int changes = 0;
};

TEST_F(TextViewCommands, StrikeThroughTogglesFromTheFirstSelectedCharacter) {
    Show("hello world");
    // A selection is a start and a length: {0, 5} covers positions 0 to 4, and the blank at 5 must
    // stay as it was.
    view->RestoreSelection({0, 5});
    ASSERT_TRUE(Perform("strikeThrough:"));
    EXPECT_TRUE(At(0).strikethrough);
    EXPECT_TRUE(At(4).strikethrough);
    EXPECT_FALSE(At(5).strikethrough);
    EXPECT_GT(changes, 0);
    // The first selected character is struck by now, so the same command takes the line away
    // again, with an undo entry of its own.
    Perform("strikeThrough:");
    EXPECT_FALSE(At(0).strikethrough);
    EXPECT_EQ(owner.entries, (std::vector<std::string>{"Strike Through", "Strike Through"}));
}

TEST_F(TextViewCommands, StrikeThroughWithoutASelectionStrikesWhatIsTypedNext) {
    Show("hello");
    view->RestoreSelection({5, 0});
    Perform("strikeThrough:");
    // With nothing selected only the format for the next typing changes. The text does not, so
    // there is neither an undo entry nor a change notice.
    EXPECT_TRUE(owner.entries.empty());
    EXPECT_EQ(changes, 0);
    // The inserted character lands at 5 and takes the pending format; the "o" at 4 before it keeps
    // its own.
    view->Commands().Insert("!");
    EXPECT_TRUE(At(5).strikethrough);
    EXPECT_FALSE(At(4).strikethrough);
}

// Indents are in points. The first line's is measured from the margin, not from the paragraph's
// head indent, so both must move for the paragraph to keep its shape.
struct IndentCase {
    char const* label;
    double head;
    double firstLine;
    std::vector<char const*> commands;
    double headAfter;
    double firstLineAfter;
};

// Takes its parameter through WithParamInterface because the fixture is already a gtest test;
// TestWithParam would bring in that base a second time.
class TextViewIndent : public TextViewCommands, public ::testing::WithParamInterface<IndentCase> {};

TEST_P(TextViewIndent, MovesEveryTouchedParagraphByOneStep) {
    IndentCase const& c = GetParam();
    platform::TextAttributes style = Font(16);
    style.paragraph.headIndent = c.head;
    style.paragraph.firstLineHeadIndent = c.firstLine;
    // The paragraphs start at 0, 4 and 8, which are the positions read back below. The third has
    // no indent to begin with.
    platform::AttributedString text("one\ntwo\n", style);
    text.Append("three", Font(16));
    Show(text);
    // From inside the first paragraph to the start of the second: both are moved.
    view->RestoreSelection({1, 4});
    for (char const* command : c.commands) Perform(command);
    for (size_t at : {0, 4}) {
        EXPECT_DOUBLE_EQ(At(at).paragraph.headIndent, c.headAfter) << at;
        EXPECT_DOUBLE_EQ(At(at).paragraph.firstLineHeadIndent, c.firstLineAfter) << at;
    }
    EXPECT_DOUBLE_EQ(At(8).paragraph.headIndent, 0) << "the third is not touched";
    // Each command makes one entry, however many paragraphs it moves.
    EXPECT_EQ(owner.entries.size(), c.commands.size());
}

// A step is 36 points and the result never drops below 0: 20 - 36 would be -16 and becomes 0. A
// hanging 72 and 36 goes to 36 and 0, still 36 apart. Where nothing is cut off, the steps undo
// each other: 10 and 30 become 46 and 66, then 10 and 30 again.
IndentCase const kIndents[] = {
    {"indent_from_zero", 0, 0, {"indentSelectedNotes:"}, 36, 36},
    {"outdent_20_stops_at_0", 20, 20, {"outdentSelectedNotes:"}, 0, 0},
    {"outdent_keeps_a_hanging_first_line", 72, 36, {"outdentSelectedNotes:"}, 36, 0},
    {"indent_then_outdent", 10, 30, {"indentSelectedNotes:", "outdentSelectedNotes:"}, 10, 30},
};
INSTANTIATE_TEST_SUITE_P(Rows, TextViewIndent, ::testing::ValuesIn(kIndents), test::CaseName());

TEST_F(TextViewCommands, MagnifyThenShrinkGivesTheSizesBack) {
    platform::AttributedString text("small", Font(12));
    text.Append(" large", Font(32));
    Show(text);
    // Covers positions 2 to 7, so it takes in the end of the 12 point run and the start of the 32
    // point run, which begins at 5. Each run is scaled from its own size.
    view->RestoreSelection({2, 6});
    Perform("magnify:");
    EXPECT_DOUBLE_EQ(At(0).fontSize, 12);
    // The sizes grow by an eighth: 12 to 13.5 and 32 to 36. Shrinking has to divide by the same
    // 1.125 to get back to 32; taking an eighth off 36 would give 31.5.
    EXPECT_DOUBLE_EQ(At(2).fontSize, 13.5);
    EXPECT_DOUBLE_EQ(At(6).fontSize, 36);
    EXPECT_DOUBLE_EQ(At(8).fontSize, 32) << "after the selection";
    Perform("shrink:");
    EXPECT_DOUBLE_EQ(At(2).fontSize, 12);
    EXPECT_DOUBLE_EQ(At(6).fontSize, 32);
    EXPECT_EQ(owner.entries, (std::vector<std::string>{"Magnify", "Shrink"}));
}

TEST_F(TextViewCommands, MagnifyAtTheEndOfTheTextDoesNothing) {
    Show("text");
    // No character follows the caret here, so there is no size to change, and no undo entry may be
    // announced for it.
    view->RestoreSelection({4, 0});
    Perform("magnify:");
    EXPECT_DOUBLE_EQ(At(0).fontSize, 16);
    EXPECT_TRUE(owner.entries.empty());
}

TEST_F(TextViewCommands, ColoursAreTheFixedOnesToTheChannel) {
    Show("colour");
    view->RestoreSelection({0, 3});
    Perform("greenText:");
    ASSERT_TRUE(At(0).hasForeground);
    // Channels run from 0 to 65535 and are compared exactly, so any rounding on the way through
    // the document would show.
    EXPECT_EQ(At(0).foreground, (platform::TextColor{12288, 49152, 8192, 65535}));
    EXPECT_FALSE(At(3).hasForeground);
    Perform("blueHighlight:");
    ASSERT_TRUE(At(0).hasBackground);
    EXPECT_EQ(At(0).background.blue, 65535);
    // Half of 65535 is 32767.5, so the alpha may come out one step to either side.
    EXPECT_NEAR(At(0).background.alpha, 32768, 1);
}

TEST_F(TextViewCommands, AViewWithoutANoteChangesNothing) {
    view->Clear();
    // Gives the view text that belongs to no note, so that a command which wrongly went ahead
    // would leave a trace.
    view->setPlainText(QStringLiteral("not a note"));
    view->setReadOnly(true);
    view->RestoreSelection({0, 3});
    // Called on the commands object itself, not by action name, so it is the commands that must
    // hold back. The owner still reports a note; the view is the one without.
    view->Commands().Indent();
    view->Commands().Magnify();
    view->Commands().StrikeThrough();
    EXPECT_DOUBLE_EQ(At(0).paragraph.headIndent, 0);
    EXPECT_FALSE(At(0).strikethrough);
    EXPECT_TRUE(owner.entries.empty());
}

// Departure: the paragraphs get the note's default style with its right margin rather than none,
// which would lose the margin every note's text keeps.
TEST_F(TextViewCommands, StandardFontTakesColoursAndIndentsAway) {
    // Differs from the default style in everything checked below: font, size, colour and indent.
    platform::TextAttributes odd = Font(30);
    odd.fontName = "Courier";
    odd.SetForeground(platform::TextColor::FromRgb8(200, 0, 0));
    odd.paragraph.headIndent = 50;
    Show(platform::AttributedString("odd text", odd));
    view->RestoreSelection({0, 8});
    Perform("standardFont:");
    platform::TextAttributes const after = At(0);
    // Compared with the note's own settings, not with fixed values, since those are where the
    // standard font comes from.
    EXPECT_EQ(after.fontName, NodeText(note).TextFont());
    EXPECT_DOUBLE_EQ(after.fontSize, double(NodeText(note).TextFontSize()));
    EXPECT_FALSE(after.hasForeground);
    EXPECT_DOUBLE_EQ(after.paragraph.headIndent, 0);
}

// The selection flag counts only in rows with a note; without one the view is cleared and there is
// nothing to select.
struct ValidationCase {
    char const* label;
    char const* command;
    bool selection;
    bool note;
    bool enabled;
};

class TextViewValidation : public TextViewCommands,
                           public ::testing::WithParamInterface<ValidationCase> {};

TEST_P(TextViewValidation, EnablesTheItem) {
    ValidationCase const& c = GetParam();
    if (c.note) {
        Show("some text");
        view->RestoreSelection({0, c.selection ? 4u : 0u});
    } else {
        view->Clear();
    }
    QAction item;
    platform::Responder::SetActionName(item, c.command);
    EXPECT_EQ(view->ValidateMenuItem(item), c.enabled);
}

// The two web link rows differ in the selection alone, which shows that it is what decides.
ValidationCase const kValidations[] = {
    {"strike_through_always", "strikeThrough:", false, true, true},
    {"red_text_without_a_note", "redText:", false, false, true},
    {"web_link_needs_a_selection", "webLink:", false, true, false},
    {"web_link_with_a_selection", "webLink:", true, true, true},
    {"shrink_with_a_note", "shrink:", true, true, true},
    {"date_always", "insertShortDate:", false, true, true},
};
INSTANTIATE_TEST_SUITE_P(Rows, TextViewValidation, ::testing::ValuesIn(kValidations),
                         test::CaseName());

struct PasteCase {
    char const* label;
    size_t length;
};

class TextViewPaste : public TextViewCommands, public ::testing::WithParamInterface<PasteCase> {};

// Departure: the right margin goes on the pasted paragraphs whatever their size, rather than on
// the whole text after pastes of up to 16383 characters only: it costs what the paste costs.
TEST_P(TextViewPaste, IsOneEntryAndEndsAtTheRightMargin) {
    Show("ab");
    view->RestoreSelection({1, 0});
    std::string pasted(GetParam().length, 'x');
    // Breaks the text into lines of 79 letters and a newline. A hundred characters give one break,
    // at 79; twenty thousand end in a newline, at 19999.
    for (size_t i = 79; i < pasted.size(); i += 80) pasted[i] = '\n';
    platform::TextAttributes bold = Font(14);
    bold.bold = true;
    auto* data = new QMimeData;
    // RTF is the only form on offer, so the attributes can come from nowhere else.
    data->setData(QStringLiteral("text/rtf"), QByteArray::fromStdString(platform::RtfWriter::Write(
                                                  platform::AttributedString(pasted, bold))));
    // The clipboard takes ownership of the data, so the test must not delete it.
    QApplication::clipboard()->setMimeData(data);
    ASSERT_TRUE(Perform("paste:"));
    platform::AttributedString const text = view->Text();
    // The paste lands between "a" and "b", at positions 1 up to its own length. Two more than the
    // pasted size means that no character was lost or added.
    ASSERT_EQ(text.Length(), 2 + pasted.size());
    EXPECT_TRUE(text.AttributesAt(1).bold);
    EXPECT_TRUE(text.AttributesAt(pasted.size()).bold);
    EXPECT_DOUBLE_EQ(text.AttributesAt(pasted.size()).paragraph.tailIndent,
                     PlxTextView::kTailIndent);
    EXPECT_EQ(owner.entries, std::vector<std::string>{"Paste"});
}

// One size on each side of the 16383 characters named above; both must end the same way.
PasteCase const kPastes[] = {{"hundred", 100}, {"twenty_thousand", 20000}};
INSTANTIATE_TEST_SUITE_P(Rows, TextViewPaste, ::testing::ValuesIn(kPastes), test::CaseName());

// Departure: the view is neither resized nor reloaded around the print (Qt lays the text out at
// the page's width itself), so typing not yet stored is never replaced by the stored text.
TEST_F(TextViewCommands, PrintingPutsTheMarginBackAndHandsOnToTheWindow) {
    Show("to print");
    // A paragraph that lost the margin (Qt's own paste).
    QTextCursor cursor(view->document());
    QTextBlockFormat format;
    format.setRightMargin(0);
    // Both are cleared, Qt's block margin and the property that carries the tail indent, because
    // the tail indent read back below comes through the bridge.
    format.setProperty(platform::TextDocumentBridge::kTailIndent, 0.0);
    // Goes straight to the document, past the view's commands, so nothing puts the margin back
    // before printing.
    cursor.setBlockFormat(format);
    platform::Responder window;
    int printed = 0;
    window.SetAction("printDocument:", [&](QObject*) { ++printed; });
    view->SetNextResponder(&window);
    ASSERT_TRUE(Perform("printDocument:"));
    EXPECT_EQ(printed, 1);
    EXPECT_DOUBLE_EQ(At(0).paragraph.tailIndent, PlxTextView::kTailIndent);
    // The window is a local and is destroyed before the view, so the view must let go of it first.
    view->SetNextResponder(nullptr);
}

TEST_F(TextViewCommands, PrintingWithoutANoteIsNotTheViewsToAnswer) {
    view->Clear();
    // The owner's note is separate from what the view shows, so both are taken away.
    owner.note = nullptr;
    platform::Responder window;
    int printed = 0;
    window.SetAction("printDocument:", [&](QObject*) { ++printed; });
    view->SetNextResponder(&window);
    // Asks only who would answer: the view passes, the next responder is found, and the count
    // below shows that looking does not run the action.
    EXPECT_EQ(view->TargetForAction("printDocument:"), &window);
    EXPECT_EQ(printed, 0);
    view->SetNextResponder(nullptr);
}

}  // namespace
}  // namespace plx
