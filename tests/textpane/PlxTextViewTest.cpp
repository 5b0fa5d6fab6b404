// The note text view: which stored form is shown, what the note's settings make of the display,
// the keys it hands on, and when its text-did-change goes out.

#include "textpane/PlxTextView.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

#include <vector>

#include "drawing/paint/QtGeometry.h"
#include "model/Link.h"
#include "model/NodeFacade.h"
#include "model/NodeLinks.h"
#include "model/NodeSettings.h"
#include "model/NodeText.h"
#include "platform/core/RtfWriter.h"
#include "platform/core/RtfdArchive.h"
#include "support/CaseName.h"
#include "support/DocumentFixture.h"
#include "support/WidgetApplication.h"
#include "textpane/PlxSpelling.h"
#include "textpane/PlxTextViewHighlighting.h"
#include "textpane/PlxTextViewLinks.h"

namespace plx {
namespace {

using test::operator<<;

// Checks a note text view by its loaded text, selection, marks and the calls its owner gets. The
// owner here records those calls in order. Text and settings are written to the note first and
// reach the view through Show; the static LoadedText and DefaultParagraphStyle work from the note
// alone and need no view. Misspellings, search matches and the underline of shown links are laid
// over the text, so tests compare the text itself to prove that marking did not alter it.
class Owner : public TextViewOwner {
public:
    Node* Viewing() const override { return note; }
    void MoveUp() override { moves.push_back("up"); }
    void MoveDown() override { moves.push_back("down"); }
    void FollowLink(Node* destination) override { followed.push_back(destination); }
    void EditWillBegin(platform::AttributedString const& before, std::string const& name) override {
        // Joins the text before the edit with the entry's name, as in "abc|Typing", so one string
        // tells both what undo would go back to and how the entry is called.
        entries.push_back(before.String() + "|" + name);
    }
    Node* note = nullptr;
    std::vector<std::string> moves;
    std::vector<std::string> entries;
    std::vector<Node*> followed;
};

class TextViewTest : public test::DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        test::WidgetApplication();
        note = Make("note");
        owner.note = note;
        view = std::make_unique<PlxTextView>();
        view->SetOwner(&owner);
        // Counts every notice, which lets a test prove that loading sends none as well as that
        // typing sends one.
        view->OnTextDidChange([this] { ++changes; });
        view->resize(300, 200);
    }
    void TearDown() override {
        // The view goes before the document whose note it shows.
        view.reset();
        DocumentFixture::TearDown();
    }
    // Run again after a change to the note's settings, it brings the view up to date with them.
    void Show() {
        view->PrepareTextPane(note);
        view->LoadText(note);
    }
    // "see other now" with "other" a text link to a new note "other", shown and marked.
    Node* ShowLinkToOther() {
        Node* other = Make("other");
        NodeText(note).SetText("see other now");
        // "see " takes positions 0 to 3, so the anchor starts at 4 and is 5 long. The tests below
        // click at 6, inside it, and at 9, just past it.
        NodeLinks(note).CreateLink(note, other)->BeTextLink(4, 5, -1, 0);
        Show();
        // Comes after Show because the marks are set on the loaded text; loading afterwards would
        // replace what they stand on.
        view->AddLinksFor(note);
        return other;
    }
    std::vector<double> Stops() {
        std::vector<double> out;
        for (auto const& stop : PlxTextView::DefaultParagraphStyle(note).tabStops)
            out.push_back(stop.location);
        return out;
    }

    Node* note = nullptr;
    Owner owner;
    std::unique_ptr<PlxTextView> view;
    int changes = 0;
};

TEST_F(TextViewTest, RtfdIsShownOverRtfOverPlainText) {
    // Each text names the form it is stored in, so the string that comes back tells which one was
    // read.
    NodeText text(note);
    text.SetText("plain");
    EXPECT_EQ(PlxTextView::LoadedText(note).String(), "plain");
    text.SetRTF(platform::RtfWriter::Write(platform::AttributedString("from rtf")));
    EXPECT_EQ(PlxTextView::LoadedText(note).String(), "from rtf");
    text.SetRTFD(platform::RtfdArchive::Write(platform::AttributedString("from rtfd")));
    EXPECT_EQ(PlxTextView::LoadedText(note).String(), "from rtfd");
}

// An RTFD that does not read falls through to the RTF beneath it.
TEST_F(TextViewTest, AnUnreadableRtfdFallsThroughToTheRtf) {
    NodeText text(note);
    text.SetRTF(platform::RtfWriter::Write(platform::AttributedString("from rtf")));
    // The blank after \x1a also ends the hex escape: the "d" of the next word is a hex digit and
    // would otherwise be read as part of it.
    text.SetRTFD(std::string("PLXRTFD\x1a damaged"));
    EXPECT_EQ(PlxTextView::LoadedText(note).String(), "from rtf");
}

TEST_F(TextViewTest, PlainTextIsShownInTheNotesFontWithTheRightMargin) {
    NodeFacade(note).SetString("TextFont", "Georgia");
    NodeFacade(note).SetLong("TextFontSize", 17);
    NodeText(note).SetText("one\ntwo");
    platform::AttributedString const shown = PlxTextView::LoadedText(note);
    // Position 5 is in the second line, which starts at 4. Plain text has no font of its own, so
    // the note's settings must reach every paragraph, and the margin is checked in both.
    EXPECT_EQ(shown.AttributesAt(5).fontName, "Georgia");
    EXPECT_EQ(shown.AttributesAt(5).fontSize, 17);
    EXPECT_EQ(shown.AttributesAt(0).paragraph.tailIndent, PlxTextView::kTailIndent);
    EXPECT_EQ(shown.AttributesAt(5).paragraph.tailIndent, PlxTextView::kTailIndent);
}

TEST_F(TextViewTest, AnEmptyTextShowsNothing) {
    Show();
    EXPECT_EQ(view->All().length, 0u);
    EXPECT_TRUE(view->Text().Empty());
}

struct TabsCase {
    char const* label;
    char const* tabs;
    std::vector<double> stops;
};

class TabsTest : public TextViewTest, public ::testing::WithParamInterface<TabsCase> {};

// Locations are in points, 72 to the inch, and each number adds to the stop before it.
TEST_P(TabsTest, StopsAreInchesFromTheStopBefore) {
    NodeFacade(note).SetString("Tabs", GetParam().tabs);
    EXPECT_EQ(Stops(), GetParam().stops);
}

// In the first row 0.5 gives 36 and 1 gives 36 + 72 = 108. The empty field adds no stop, while the
// word counts as 0 and repeats 108. The semicolon at the end of the last row likewise adds none,
// leaving four stops 18 points apart.
TabsCase const kTabs[] = {
    {"NumbersEmptyAndWord", "0.5;1;;abc", {36, 108, 108}},
    {"EmptyGivesNone", "", {}},
    {"TheDefault", "0.25;0.25;0.25;0.25;", {18, 36, 54, 72}},
};
INSTANTIATE_TEST_SUITE_P(Rows, TabsTest, ::testing::ValuesIn(kTabs), test::CaseName());

struct SpacingCase {
    char const* label;
    double lineSpacing;
    double expected;
};

class LineSpacingTest : public TextViewTest, public ::testing::WithParamInterface<SpacingCase> {};

TEST_P(LineSpacingTest, IsTheShareAboveOneOfTheFontSize) {
    // The extra spacing is a share of the font size, so the size is fixed to make the expected
    // points hold.
    NodeFacade(note).SetLong("TextFontSize", 12);
    NodeFacade(note).SetDouble("LineSpacing", GetParam().lineSpacing);
    EXPECT_EQ(PlxTextView::DefaultParagraphStyle(note).lineSpacing, GetParam().expected);
    // The loaded text must carry the same spacing as the style computed from the note.
    NodeText(note).SetText("spaced");
    EXPECT_EQ(PlxTextView::LoadedText(note).AttributesAt(0).paragraph.lineSpacing,
              GetParam().expected);
}

// The setting is a percentage: 200 is one font size more than single, so 12 points. 50 would come
// to -6 and is held at 0.
SpacingCase const kSpacings[] = {
    {"HalfIsNoneNotNegative", 50, 0},
    {"Single", 100, 0},
    {"DoubleAddsTheFontSize", 200, 12},
};
INSTANTIATE_TEST_SUITE_P(Rows, LineSpacingTest, ::testing::ValuesIn(kSpacings), test::CaseName());

TEST_F(TextViewTest, TheLeftMarginSetsTheInset) {
    NodeFacade(note).SetDouble("LeftMargin", 0);
    Show();
    EXPECT_EQ(view->Inset(), std::make_pair(0.0, 20.0));
    NodeFacade(note).SetDouble("LeftMargin", 2);
    // The new margin needs another Show to take effect. Only the horizontal inset changes, from 0
    // to 24 for a margin of 2; the vertical one stays at 20.
    Show();
    EXPECT_EQ(view->Inset(), std::make_pair(24.0, 20.0));
}

TEST_F(TextViewTest, SpellingFollowsNoSpelling) {
    Show();
    EXPECT_TRUE(view->SpellChecking());
    NodeFacade(note).SetBoolean("NoSpelling", true);
    // The note's setting is negative, so true turns checking off. The view learns of it through
    // this call, without loading the text again.
    view->UpdateSpelling(note);
    EXPECT_FALSE(view->SpellChecking());
}

TEST_F(TextViewTest, ControlAltDownMovesTheMapsSelectionAndLeavesTheText) {
    NodeText(note).SetText("abc");
    Show();
    // The caret stands inside the text so that a key which got through to the editor could be seen
    // in the selection or the text.
    view->RestoreSelection({1, 0});
    QTest::keyClick(view.get(), Qt::Key_Down, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(view.get(), Qt::Key_Up, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(owner.moves, (std::vector<std::string>{"down", "up"}));
    EXPECT_EQ(view->Text().String(), "abc");
    EXPECT_EQ(view->SelectionRange(), (platform::TextRange{1, 0}));
}

TEST_F(TextViewTest, LoadsSendNoTextDidChangeAndTypingDoes) {
    NodeText(note).SetText("abc");
    Show();
    view->RestoreSelection({1, 2});
    // Clearing and loading again count as loads too, so the counter must still be 0 after both.
    view->Clear();
    Show();
    EXPECT_EQ(changes, 0);
    view->RestoreSelection({3, 0});
    QTest::keyClicks(view.get(), "de");
    // One notice for each key typed.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(view->Text().String(), "abcde");
}

TEST_F(TextViewTest, TypingIsOneEntryUntilTheSelectionMoves) {
    NodeText(note).SetText("abc");
    Show();
    view->RestoreSelection({3, 0});
    QTest::keyClicks(view.get(), "de");
    QTest::keyClick(view.get(), Qt::Key_Backspace);
    // Backspace joins the run of typing: the text goes from "abc" to "abcde" and back to "abcd"
    // under a single entry, whose text is the one before the first key.
    EXPECT_EQ(owner.entries, std::vector<std::string>{"abc|Typing"});
    QTest::keyClick(view.get(), Qt::Key_Left);  // moves the selection: no entry of its own
    QTest::keyClicks(view.get(), "x");
    // The arrow ended the first run, so the next letter opens a new entry that starts from "abcd".
    EXPECT_EQ(owner.entries, (std::vector<std::string>{"abc|Typing", "abcd|Typing"}));
}

TEST_F(TextViewTest, RestoringASelectionKeepsWhatLiesWithinTheText) {
    NodeText(note).SetText("short");
    Show();
    // The text has 5 characters. A selection from 3 to 13 is cut at the end and keeps 2; one that
    // starts at 9, past the end, becomes a caret at 5.
    view->RestoreSelection({3, 10});
    EXPECT_EQ(view->SelectionRange(), (platform::TextRange{3, 2}));
    view->RestoreSelection({9, 4});
    EXPECT_EQ(view->SelectionRange(), (platform::TextRange{5, 0}));
}

TEST_F(TextViewTest, UndoKeysAreLeftToTheWindow) {
    Show();
    // Qt sends this event before it looks for a shortcut: a widget that accepts it keeps the key
    // for itself. An event starts out accepted, so the false below means the view turned undo
    // down, leaving it to the window's shortcut.
    QKeyEvent undo(QEvent::ShortcutOverride, Qt::Key_Z, Qt::ControlModifier);
    QKeyEvent copy(QEvent::ShortcutOverride, Qt::Key_C, Qt::ControlModifier);
    QCoreApplication::sendEvent(view.get(), &undo);
    QCoreApplication::sendEvent(view.get(), &copy);
    EXPECT_FALSE(undo.isAccepted());
    EXPECT_TRUE(copy.isAccepted()) << "copying stays the view's own";
}

TEST_F(TextViewTest, AMisspeltWordIsMarkedOverTheTextOnlyWhileSpellingIsOn) {
    NodeText(note).SetText("a speling mistake");
    Show();
    view->show();
    PlxTextViewHighlighting& marks = view->Highlighting();
    // Brings the marks up to date at once, so the test need not wait for the view to do so in its
    // own time.
    marks.Refresh();
    // Without a dictionary there would be nothing to judge the words by, so the test stops here
    // with the reason.
    ASSERT_TRUE(PlxSpelling::Shared().HasDictionary()) << "scripts/deps installs hunspell-en-us";
    // "speling" starts after "a " at 2 and is 7 letters long; the other two words pass.
    EXPECT_EQ(marks.Misspelt(), (std::vector<platform::TextRange>{{2, 7}}));
    EXPECT_EQ(view->extraSelections().size(), 1);
    EXPECT_TRUE(view->Text() == PlxTextView::LoadedText(note)) << "the mark is not in the text";
    NodeFacade(note).SetBoolean("NoSpelling", true);
    view->UpdateSpelling(note);
    // UpdateSpelling alone has to clear the marks already drawn; no further Refresh is called.
    EXPECT_TRUE(marks.Misspelt().empty());
    EXPECT_TRUE(view->extraSelections().isEmpty());
}

struct FindCase {
    char const* label;
    char const* text;
    char const* pattern;
    std::vector<platform::TextRange> found;
};

// Searching works on a plain string, so these rows need neither a document nor a view.
class FindTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindTest, MatchesAreFoundWithoutRegardToCase) {
    EXPECT_EQ(
        PlxTextViewHighlighting::Find(platform::Utf8ToUtf16(GetParam().text), GetParam().pattern),
        GetParam().found);
}

// A pattern is taken as an expression first, so the dot in "a.c" also matches the "b" of "abc". A
// lone parenthesis is no valid expression and is searched for literally, found at 1 and 9. "x*"
// matches "abc" only with empty matches, and those are dropped.
FindCase const kFinds[] = {
    {"Word", "Cat and cat", "cat", {{0, 3}, {8, 3}}},
    {"Expression", "a.c abc", "a.c", {{0, 3}, {4, 3}}},
    {"BrokenExpressionIsPlainText", "f(x) and (", "(", {{1, 1}, {9, 1}}},
    {"EmptyMatchesMarkNothing", "abc", "x*", {}},
    {"Nothing", "abc", "", {}},
};
INSTANTIATE_TEST_SUITE_P(Rows, FindTest, ::testing::ValuesIn(kFinds), test::CaseName());

TEST_F(TextViewTest, SearchMarksGoWithTheNextKeyAndAreNeverStored) {
    NodeText(note).SetText("find the word");
    Show();
    view->HighlightText("word");
    // "find the " is 9 characters long, so the match starts at 9.
    EXPECT_EQ(view->Highlighting().Matches(), (std::vector<platform::TextRange>{{9, 4}}));
    EXPECT_TRUE(view->Text() == PlxTextView::LoadedText(note));
    EXPECT_EQ(changes, 0) << "marks are no edit";
    // An arrow key edits nothing, yet it is enough to clear the marks.
    QTest::keyClick(view.get(), Qt::Key_Right);
    EXPECT_TRUE(view->Highlighting().Matches().empty());
}

// A click on a text link: followed unless Alt alone is held or Alt was down when the modifiers
// last changed (the follow flag).
struct LinkClickCase {
    char const* name;
    Qt::KeyboardModifiers modifiers;
    bool followFlag;
    bool followed;
};

class LinkClickTest : public TextViewTest, public ::testing::WithParamInterface<LinkClickCase> {
protected:
    void SetUp() override {
        // The base makes the note and the view that the link is then put into.
        TextViewTest::SetUp();
        other = ShowLinkToOther();
    }
    Node* other = nullptr;
};

TEST_P(LinkClickTest, FollowsByModifiersAndTheFollowFlag) {
    PlxTextViewLinks& links = view->Links();
    // Set directly instead of through FlagsChanged, so that the flag and the click's modifiers can
    // be combined freely.
    links.SetFollowLinksWhenClicked(GetParam().followFlag);
    // True in every row, even where nothing is followed: a click on a link is used up and does not
    // go on to the text.
    EXPECT_TRUE(links.ClickedOnLink(6, GetParam().modifiers)) << "the click is the link's";
    std::vector<Node*> const expected =
        GetParam().followed ? std::vector<Node*>{other} : std::vector<Node*>{};
    EXPECT_EQ(owner.followed, expected);
}

constexpr auto kCtrl = Qt::ControlModifier;
constexpr auto kAlt = Qt::AltModifier;
// Alt blocks a click only when held alone, so Ctrl with Alt still follows. With the flag off, no
// combination does.
INSTANTIATE_TEST_SUITE_P(
    Rows, LinkClickTest,
    ::testing::Values(LinkClickCase{"Plain", Qt::NoModifier, true, true},
                      LinkClickCase{"Ctrl", kCtrl, true, true},
                      LinkClickCase{"Shift", Qt::ShiftModifier, true, true},
                      LinkClickCase{"AltAlone", kAlt, true, false},
                      LinkClickCase{"CtrlAlt", kCtrl | kAlt, true, true},
                      LinkClickCase{"PlainNotFollowing", Qt::NoModifier, false, false},
                      LinkClickCase{"CtrlNotFollowing", kCtrl, false, false},
                      LinkClickCase{"CtrlAltNotFollowing", kCtrl | kAlt, false, false}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(TextViewTest, AMouseClickOnALinkFollowsItAndADragDoesNot) {
    Node* other = ShowLinkToOther();
    view->show();
    QTextCursor at(view->document());
    at.setPosition(6);
    // The caret at 6 stands between two letters of "other"; two pixels to the right is a point on
    // the letter after it, clearly within the link.
    QPoint const onLink = view->cursorRect(at).center() + QPoint(2, 0);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, onLink);
    // Letting go 40 pixels away makes this a drag, although the press was on the link.
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, onLink + QPoint(40, 0));
    EXPECT_TRUE(owner.followed.empty()) << "a drag selects";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, onLink);
    EXPECT_EQ(owner.followed, std::vector<Node*>{other});
}

// Marking again clears the old marks first: each cleared run merges with its neighbours.
TEST_F(TextViewTest, MarkingLinksAgainLeavesOneRunPerLink) {
    ShowLinkToOther();
    // "see other " is 10 characters long, so the second link covers "now" at 10 to 12, with one
    // unlinked blank between the two.
    NodeLinks(note).CreateLink(note, Make("now"))->BeTextLink(10, 3, -1, 0);
    view->AddLinksFor(note);
    view->AddLinksFor(note);
    std::vector<PlxTextViewLinks::Run> const runs = view->Links().Runs();
    // ShowLinkToOther marked the text once already, so this follows a third marking. The count is
    // asserted because the lines below index into the runs.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].range.location, 4u);
    EXPECT_EQ(runs[0].range.length, 5u);
    EXPECT_EQ(runs[1].range.location, 10u);
    EXPECT_EQ(runs[1].range.length, 3u);
    view->Links().RemoveMarks();
    EXPECT_TRUE(view->Links().Runs().empty());
}

TEST_F(TextViewTest, AClickBesideALinkIsTheTexts) {
    ShowLinkToOther();
    EXPECT_FALSE(view->Links().ClickedOnLink(1, Qt::NoModifier));
    // The anchor covers 4 to 8 and its end is not part of it. False leaves the click to the text
    // view.
    EXPECT_FALSE(view->Links().ClickedOnLink(9, Qt::NoModifier)) << "just past the anchor";
    EXPECT_TRUE(owner.followed.empty());
}

TEST_F(TextViewTest, ModifiersShowLinksAndSetTheFollowFlag) {
    Show();
    PlxTextViewLinks& links = view->Links();
    // Links are shown only with Ctrl and Alt together, while the follow flag is off whenever Alt
    // is down. Ctrl alone therefore hides the links and allows following; Alt alone hides them and
    // does not.
    links.FlagsChanged(Qt::ControlModifier | Qt::AltModifier);
    EXPECT_TRUE(links.ShowingLinks());
    EXPECT_FALSE(links.FollowLinksWhenClicked());
    links.FlagsChanged(Qt::ControlModifier);
    EXPECT_FALSE(links.ShowingLinks());
    EXPECT_TRUE(links.FollowLinksWhenClicked());
    links.FlagsChanged(Qt::AltModifier);
    EXPECT_FALSE(links.ShowingLinks());
    EXPECT_FALSE(links.FollowLinksWhenClicked());
}

// The look of linked text: the link colour only when the document always shows links, the
// underline only while they are shown and the document frames them.
struct LinkLookCase {
    char const* name;
    bool alwaysShow;
    bool frames;
    bool shown;
    bool coloured;
    bool underlined;
};

class LinkLookTest : public TextViewTest, public ::testing::WithParamInterface<LinkLookCase> {};

TEST_P(LinkLookTest, ColourAndUnderlineFollowTheSettings) {
    NodeSettings settings(note);
    settings.AlwaysShowTextLinks(GetParam().alwaysShow ? 1 : 0);
    settings.TextLinkFrames(GetParam().frames ? 1 : 0);
    Show();
    // Comes after Show, so that the state is set on the view as loaded for this note.
    if (GetParam().shown) view->Links().ShowLinks();
    QTextCharFormat const look = view->Links().Look();
    // Without the link colour the property must be missing altogether, not set to some default, so
    // that the text's own colour shows through.
    EXPECT_EQ(look.hasProperty(QTextFormat::ForegroundBrush), GetParam().coloured);
    if (GetParam().coloured)
        EXPECT_EQ(look.foreground().color(), ToQColor(settings.TextLinkColor()));
    EXPECT_EQ(look.fontUnderline(), GetParam().underlined);
}

// Colour and underline are independent: AlwaysShown has the first without the second,
// ShownFramedTextColour the second without the first.
INSTANTIATE_TEST_SUITE_P(
    Rows, LinkLookTest,
    ::testing::Values(LinkLookCase{"AlwaysShown", true, true, false, true, false},
                      LinkLookCase{"TextColour", false, true, false, false, false},
                      LinkLookCase{"ShownFramed", true, true, true, true, true},
                      LinkLookCase{"ShownFramedTextColour", false, true, true, false, true},
                      LinkLookCase{"ShownUnframed", true, false, true, true, false}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(TextViewTest, ShownLinksAreDrawnOverTheTextAndNeverStored) {
    // The underline appears only in a document that frames its links, so this is switched on
    // before they are shown.
    NodeSettings(note).TextLinkFrames(1);
    ShowLinkToOther();
    view->Links().FlagsChanged(Qt::ControlModifier | Qt::AltModifier);
    bool underlined = false;
    // The view's list can hold other marks too, so the link's is looked for by its range. The end,
    // 9, is the position after the last letter.
    for (QTextEdit::ExtraSelection const& mark : view->extraSelections())
        if (mark.format.fontUnderline() && mark.cursor.selectionStart() == 4 &&
            mark.cursor.selectionEnd() == 9)
            underlined = true;
    EXPECT_TRUE(underlined);
    // The character itself must have no underline, or the mark would be stored with the note's
    // text.
    EXPECT_EQ(view->Text().AttributesAt(4).underline, platform::UnderlineStyle::None)
        << "an overlay, not the text's";
    // Letting go of the keys hides the links, and no mark left in the list may still carry the
    // underline.
    view->Links().FlagsChanged(Qt::NoModifier);
    for (QTextEdit::ExtraSelection const& mark : view->extraSelections())
        EXPECT_FALSE(mark.format.fontUnderline());
}

}  // namespace
}  // namespace plx
