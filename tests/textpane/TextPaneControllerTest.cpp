// The text pane: what it shows for none, one and several selected notes, its key attributes,
// and typing undone and redone through the window's undo manager.

#include "textpane/TextPaneController.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLayout>
#include <QTest>

#include <chrono>

#include "model/Link.h"
#include "model/NodeFacade.h"
#include "model/NodeLinks.h"
#include "model/NodeText.h"
#include "platform/core/Clock.h"
#include "platform/core/MainQueue.h"
#include "platform/core/UndoManager.h"
#include "support/DocumentFixture.h"
#include "support/PixelCompare.h"
#include "support/WidgetApplication.h"
#include "textpane/PlxTextPaneKeyAttributes.h"
#include "textpane/PlxTextView.h"
#include "textpane/PlxTextViewHighlighting.h"
#include "textpane/PlxTextViewLinks.h"
#include "textpane/TextPaneFixture.h"
#include "textpane/TextPaneShader.h"
#include "textpane/TextPaneTitle.h"

namespace plx {
namespace {

using namespace std::chrono_literals;

// Gives the tests two notes, Alpha holding "alpha text" and Beta with no text, and drives the pane
// through UpdateFor, the view's selection and key clicks. NodeText tells what the note stores,
// Text() what the view shows and undo what was filed. Typing reaches the note later, by the
// listener's write-back, so a test reading stored text after typing first waits with Settled().
class TextPaneTest : public test::TextPaneFixture {
protected:
    void SetUp() override {
        // Must come first: the base makes the document that Make adds notes to, and the pane.
        TextPaneFixture::SetUp();
        a = Make("Alpha");
        b = Make("Beta");
        NodeText(a).SetText("alpha text");
    }
    void TypeAtEnd(char const* keys) {
        // A selection of length 0 at the text's length is a caret after the last character.
        Text().RestoreSelection({Text().All().length, 0});
        QTest::keyClicks(&Text(), keys);
        // Ends the undo group here, so keys from two calls lie in two groups and can become one
        // entry only by being merged.
        undo.CloseGroup();
    }
    // The pane as shown once its layout has taken the changes.
    QImage Picture() {
        // Delivers queued layout requests, then lays out at once; a grab before that could show
        // the old geometry.
        QCoreApplication::sendPostedEvents();
        pane->View()->layout()->activate();
        return pane->View()->grab().toImage();
    }
    bool Settled() {
        // The main queue has to run during the wait, because a write-back copies the view's text
        // on the main thread. The result is false if one is still pending after 5 seconds, hence
        // the ASSERT_TRUE around calls.
        return platform::MainQueue::Get().RunUntil(
            [&] { return pane->Listener().WriteBacks() == 0; }, 5000ms);
    }

    Node* a = nullptr;
    Node* b = nullptr;
};

TEST_F(TextPaneTest, NoSelectedNoteShowsTheOverlay) {
    pane->UpdateFor({});
    EXPECT_FALSE(pane->Shader()->isHidden());
    EXPECT_EQ(pane->Shader()->GetMessage(), "No selected note");
    EXPECT_TRUE(pane->Title()->isHidden());
    EXPECT_EQ(pane->Viewing(), nullptr);
}

TEST_F(TextPaneTest, TwoSelectedNotesEmptyTheTextAndSaySo) {
    // Alpha is shown first so that there is text to clear; otherwise a length of 0 would prove
    // nothing.
    pane->UpdateFor({a});
    pane->UpdateFor({a, b});
    EXPECT_EQ(pane->Shader()->GetMessage(), "2 selected notes");
    EXPECT_FALSE(pane->Shader()->isHidden());
    EXPECT_EQ(Text().All().length, 0u);
    EXPECT_TRUE(Text().isReadOnly());
    EXPECT_TRUE(pane->Title()->isHidden());
    EXPECT_EQ(pane->Viewing(), nullptr);
}

TEST_F(TextPaneTest, OneSelectedNoteShowsItsTitleAndText) {
    // In place before UpdateFor, so that the overlay's retry delay is counted on the clock the
    // test moves.
    platform::TestClock clock;
    pane->UpdateFor({a});
    // The overlay the empty pane began with lets the text through at once, and goes once its
    // fade-in is over.
    TextPaneShader& shader = *pane->Shader();
    EXPECT_TRUE(shader.testAttribute(Qt::WA_TransparentForMouseEvents));
    // The fade runs in real time, so this polls: 500 turns of 10 ms, about 5 seconds at most.
    for (int turns = 0; turns < 500 && shader.Animating(); ++turns) QTest::qWait(10);
    // The retry waits on the platform clock, so it is advanced by exactly that delay and the queue
    // then runs what has come due. The loop below gives the overlay real time to go.
    clock.Advance(platform::Clock::Interval(TextPaneShader::kHideRetry));
    platform::MainQueue::Get().RunUntilIdle();
    for (int turns = 0; turns < 500 && !shader.isHidden(); ++turns) QTest::qWait(10);
    EXPECT_TRUE(shader.isHidden());
    EXPECT_EQ(pane->Title()->text().toStdString(), "Alpha");
    EXPECT_EQ(Text().Text().String(), "alpha text");
    EXPECT_FALSE(Text().isReadOnly());
    EXPECT_EQ(pane->Viewing(), a);
}

TEST_F(TextPaneTest, ATitleCommittedRenamesTheNote) {
    pane->UpdateFor({a});
    pane->Title()->setText("Gamma");
    // QLineEdit's setText clears the modified flag, so it is set by hand to make the title look
    // typed. The signal below stands in for Return or loss of focus.
    pane->Title()->setModified(true);
    emit pane->Title()->editingFinished();
    EXPECT_EQ(NodeFacade(a).DisplayName(), "Gamma");
}

TEST_F(TextPaneTest, TheKeyAttributesAreTheNotesOwnList) {
    pane->UpdateFor({a});
    EXPECT_TRUE(pane->KeyAttributes()->isHidden()) << "none by default";
    NodeFacade(a).SetString("KeyAttributes", "Width;Height");
    // Going to Beta and back makes the pane show Alpha afresh with the new list; "Width;Height"
    // splits into two rows.
    pane->UpdateFor({b});
    pane->UpdateFor({a});
    EXPECT_EQ(pane->KeyAttributes()->NumberOfRows(), 2);
    EXPECT_FALSE(pane->KeyAttributes()->isHidden());
}

TEST_F(TextPaneTest, TypingIsUndoneAndRedoneAsOneEntry) {
    pane->UpdateFor({a});
    TypeAtEnd(" one");
    TypeAtEnd(" two");  // the same run: the selection did not move
    ASSERT_TRUE(Settled());
    EXPECT_EQ(NodeText(a).GetText(), "alpha text one two");
    EXPECT_EQ(undo.UndoCount(), 1u);
    EXPECT_EQ(undo.UndoActionName(), "Typing");
    undo.Undo();
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(NodeText(a).GetText(), "alpha text");
    EXPECT_EQ(Text().Text().String(), "alpha text") << "the pane shows what undo put back";
    undo.Redo();
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(NodeText(a).GetText(), "alpha text one two");
    EXPECT_EQ(Text().Text().String(), "alpha text one two");
}

// Departure: a typing entry holds its note's text, not the view's edits, so it outlives a reload
// of the view and undoes into its own note wherever the pane has moved since.
TEST_F(TextPaneTest, TypingUndoneAfterAnotherNoteIsShownGoesToItsOwnNote) {
    pane->UpdateFor({a});
    TypeAtEnd("!");
    // The "!" may not be stored yet; it goes into Alpha before the pane moves on. The undo must
    // then change Alpha alone and leave the pane on Beta.
    pane->UpdateFor({b});
    undo.Undo();
    platform::MainQueue::Get().RunUntilIdle();
    EXPECT_EQ(NodeText(a).GetText(), "alpha text");
    EXPECT_EQ(NodeText(b).GetText(), "");
    EXPECT_EQ(pane->Viewing(), b);
}

TEST_F(TextPaneTest, ShowingTheSameNoteAgainOutsideTheKeyWindowReloadsIt) {
    pane->UpdateFor({a});
    NodeText(a).SetText("changed elsewhere");
    // Alpha is already the viewed note, so a pane that skipped an unchanged selection would still
    // show "alpha text".
    pane->UpdateFor({a});
    EXPECT_EQ(Text().Text().String(), "changed elsewhere");
}

// The pixels of the spelling's red underline in the picture.
int RedPixels(QImage const& picture) {
    int red = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            QColor const pixel = picture.pixelColor(x, y);
            // Pure red (255, 0, 0) counts, while black text, white ground and a pale blend such as
            // (255, 128, 128) do not.
            if (pixel.red() > 180 && pixel.green() < 100 && pixel.blue() < 100) ++red;
        }
    return red;
}

// What a person sees: the title, two key attributes, styled text with a misspelt word, which
// is underlined in red unless the note's NoSpelling is on.
class PanePicture : public TextPaneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PanePicture, LooksAsBefore) {
    bool const noSpelling = GetParam();
    NodeFacade(a).SetString("KeyAttributes", "Width;Height");
    NodeFacade(a).SetBoolean("NoSpelling", noSpelling);
    platform::TextAttributes body;
    body.fontName = "Liberation Sans";
    body.fontSize = 13;
    platform::AttributedString text("Plain words, ", body);
    body.bold = true;
    text.Append("bold words", body);
    body.bold = false;
    // The misspelling is deliberate: without it there would be no underline to count.
    text.Append(" and a mispelt one.", body);
    NodeText(a).SetRTFD(&text);
    pane->UpdateFor({a});
    Text().Highlighting().Refresh();
    QImage const picture = Picture();
    // With NoSpelling on, a single red pixel fails this, so nothing else in the pane may be drawn
    // in such a red.
    EXPECT_EQ(RedPixels(picture) > 0, !noSpelling);
    test::ExpectLooksLike(picture,
                          test::FixturePicture("textpane", noSpelling ? "pane_no_spelling" : "pane"));
}

INSTANTIATE_TEST_SUITE_P(Spelling, PanePicture, ::testing::Bool(),
                         [](auto const& info) {
                             return std::string(info.param ? "NoSpelling" : "Spelling");
                         });

TEST_F(TextPaneTest, TwoSelectedNotesLookAsBefore) {
    pane->UpdateFor({a, b});
    // The overlay fades in on Qt's timers.
    for (int turns = 0; turns < 500 && pane->Shader()->Animating(); ++turns) QTest::qWait(10);
    // Stops here rather than compare a half-faded overlay with the stored picture.
    ASSERT_FALSE(pane->Shader()->Animating());
    test::ExpectLooksLike(Picture(), test::FixturePicture("textpane", "two_selected"));
}

// Linking the selection: the selected text is a plain path or name of a note.
struct LinkToSelectionCase {
    char const* name;
    char const* text;
    // Counted from 0: in "see /Beta now", start 4 and length 5 select "/Beta".
    size_t start;
    size_t length;
    char const* title;  // the menu item's
    bool enabled;
};

class LinkToSelectionTest : public TextPaneTest,
                            public ::testing::WithParamInterface<LinkToSelectionCase> {};

TEST_P(LinkToSelectionTest, TheMenuItemNamesTheSelectionWhenItNamesANote) {
    // These notes must exist before validation, as the item is enabled only for text that names a
    // note. Beta comes from SetUp.
    Make("A very long note name here");
    Make("$Name");
    Make("Twenty characters ok");
    NodeText(a).SetText(GetParam().text);
    pane->UpdateFor({a});
    Text().RestoreSelection({GetParam().start, GetParam().length});
    QAction item;
    platform::Responder::SetActionName(item, "linkToSelection:");
    // Validation also writes the item's title, so the text is read after it.
    EXPECT_EQ(pane->ValidateMenuItem(item), GetParam().enabled);
    EXPECT_EQ(item.text().toStdString(), GetParam().title);
}

// A title keeps up to 20 characters of the selection: the 26 of "A very long note name here" are
// cut to "A very long note nam" and an ellipsis, while exactly 20 stay whole. Text naming no note
// and an empty selection both give the general title, disabled.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkToSelectionTest,
    ::testing::Values(
        LinkToSelectionCase{"AName", "see Beta now", 4, 4, "Link to \u201cBeta\u201d", true},
        LinkToSelectionCase{"APath", "see /Beta now", 4, 5, "Link to \u201c/Beta\u201d", true},
        LinkToSelectionCase{"NoNote", "see Beta now", 0, 3, "Link to selected text", false},
        LinkToSelectionCase{"NoSelection", "see Beta now", 4, 0, "Link to selected text", false},
        // Never evaluated: "$Name" is the note of that name, not the viewed note's name.
        LinkToSelectionCase{"NotEvaluated", "$Name", 0, 5, "Link to \u201c$Name\u201d", true},
        LinkToSelectionCase{"CutAt20", "A very long note name here", 0, 26,
                            "Link to \u201cA very long note nam\u2026\u201d", true},
        LinkToSelectionCase{"TwentyKept", "Twenty characters ok", 0, 20,
                            "Link to \u201cTwenty characters ok\u201d", true}),
    [](auto const& info) { return std::string(info.param.name); });

TEST_F(TextPaneTest, LinkingTheSelectionMakesOneUndoableTextLink) {
    NodeText(a).SetText("see Beta now");
    pane->UpdateFor({a});
    // Characters 4 to 7 are "Beta"; the link's source range below must be the same 4 and 4.
    Text().RestoreSelection({4, 4});
    ASSERT_TRUE(pane->TryToPerform("linkToSelection:", nullptr));
    LinkBundle const links = NodeLinks(a).OutboundTextLinks();
    // An assertion, since at(0) needs a link to be there.
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links.at(0)->DestNode(), b);
    EXPECT_EQ(links.at(0)->GetSourceRange().start, 4);
    EXPECT_EQ(links.at(0)->GetSourceRange().length, 4);
    EXPECT_EQ(Text().Links().TextLinkCount(), 1) << "the new link is marked in the text";
    EXPECT_EQ(undo.UndoActionName(), "Create Link");
    undo.Undo();
    EXPECT_TRUE(NodeLinks(a).OutboundTextLinks().empty());
}

class FootnoteTest : public TextPaneTest, public ::testing::WithParamInterface<char const*> {};

TEST_P(FootnoteTest, TheSelectedTextBecomesALinkedNoteInOneUndoStep) {
    NodeText(a).SetText("see the details now");
    pane->UpdateFor({a});
    QAction item;
    platform::Responder::SetActionName(item, GetParam());
    // Relies on the note being shown with nothing selected.
    EXPECT_FALSE(pane->ValidateMenuItem(item)) << "nothing selected";
    // Eight characters precede "details", which is seven long and becomes the new note's name.
    Text().RestoreSelection({8, 7});
    EXPECT_TRUE(pane->ValidateMenuItem(item));
    ASSERT_TRUE(pane->TryToPerform(GetParam(), nullptr));
    LinkBundle const links = NodeLinks(a).OutboundTextLinks();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(NodeFacade(links.at(0)->DestNode()).DisplayName(), "details");
    EXPECT_EQ(Text().Links().TextLinkCount(), 1) << "the anchor is marked";
    // The latest entry bears the footnote's name, not the "Create Link" of linking to an existing
    // note.
    EXPECT_EQ(undo.UndoActionName(), "Footnote");
}

INSTANTIATE_TEST_SUITE_P(
    Commands, FootnoteTest, ::testing::Values("footnoteAsChild:", "footnoteAsSibling:"),
    [](auto const& info) {
        // Test names may not hold a colon, so the last character is dropped: "footnoteAsChild:"
        // gives "footnoteAsChild".
        return std::string(info.param).substr(0, std::string(info.param).size() - 1);
    });

}  // namespace
}  // namespace plx
