// The pane's small helpers: our own quote and dash substitution and the note's `SmartQuotes`
// that switches it, the valet that fades the text out below 200 points and back in, and the
// ruler with the caret paragraph's indents and tabs.

#include <gtest/gtest.h>

#include <QAction>
#include <QFocusEvent>
#include <QLayout>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>

#include "model/NodeFacade.h"
#include "model/NodeText.h"
#include "platform/core/AttributedString.h"
#include "platform/core/RtfWriter.h"
#include "platform/core/UndoManager.h"
#include "platform/qt/AnimationContext.h"
#include "platform/qt/Responder.h"
#include "support/CaseName.h"
#include "support/DocumentFixture.h"
#include "support/WidgetApplication.h"
#include "textpane/PlxTextFieldWithBlackInsertionPoint.h"
#include "textpane/PlxTextPaneSmartQuotes.h"
#include "textpane/PlxTextPaneValet.h"
#include "textpane/PlxTextRuler.h"
#include "textpane/TextPaneController.h"
#include "textpane/TextPaneFixture.h"

namespace plx {
namespace {

using test::operator<<;

// Runs the quote substitution on its own, then drives a whole pane through the calls that reach
// its helpers: UpdateFor, TryToPerform, ValidateMenuItem and SplitViewDidResize. Results are read
// back from the text view, the menu item or the ruler. The pane tests share one note; its settings
// are written before UpdateFor, which carries them to the view. The animation switch is global to
// the process, so a test that changes it relies on TearDown to turn it on again.
struct QuoteCase {
    char const* label;
    char16_t const* before;
    char16_t typed;
    bool dashes;
    char16_t const* text;  // null: typed as it is
    size_t replaced;
};

class SmartSubstitution : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(SmartSubstitution, ByWhatStandsBefore) {
    QuoteCase const& c = GetParam();
    // The third argument stays true in every row and only the fourth varies: with it false, a
    // second hyphen after "a-" is left alone.
    auto const got = PlxTextPaneSmartQuotes::Substitute(c.before, c.typed, true, c.dashes);
    // A row without a text expects an empty optional; the early return keeps the lines below from
    // reading a value that is not there.
    if (!c.text) {
        EXPECT_FALSE(got.has_value());
        return;
    }
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(got->text == std::u16string(c.text));
    EXPECT_EQ(got->replaced, c.replaced);
}

// The last number counts the characters before the caret that the new text takes the place of. A
// hyphen typed after "a-" gives the dash with 1 replaced, so the text becomes "a" and a dash;
// quotes replace nothing. The character before decides the direction: start, blank or parenthesis
// opens, a letter closes, and an apostrophe is the closing single quote.
QuoteCase const kQuotes[] = {
    {"double_at_the_start_opens", u"", u'"', true, u"\u201C", 0},
    {"double_after_a_blank_opens", u"say ", u'"', true, u"\u201C", 0},
    {"double_after_a_word_closes", u"say \u201Chi", u'"', true, u"\u201D", 0},
    {"single_after_a_parenthesis_opens", u"(", u'\'', true, u"\u2018", 0},
    {"apostrophe_in_a_word", u"don", u'\'', true, u"\u2019", 0},
    {"second_hyphen_is_a_dash", u"a-", u'-', true, u"\u2014", 1},
    {"one_hyphen_stays", u"a", u'-', true, nullptr, 0},
    {"no_dashes_when_off", u"a-", u'-', false, nullptr, 0},
    {"letters_stay", u"a", u'b', true, nullptr, 0},
};
INSTANTIATE_TEST_SUITE_P(Rows, SmartSubstitution, ::testing::ValuesIn(kQuotes), test::CaseName());

class PaneHelpers : public test::TextPaneFixture {
protected:
    void SetUp() override {
        TextPaneFixture::SetUp();
        note = Make("Quoted");
        NodeText(note).SetText("text");
    }
    // The switch is static, so the Off set by the opacity test would otherwise carry over into
    // whatever test runs next.
    void TearDown() override {
        platform::AnimationContext::SetAnimations(platform::Animations::On);
        TextPaneFixture::TearDown();
    }
    // Puts an empty selection after the last character and sends real key events, so substitution
    // runs as it does for a user. It returns the whole text, not just what was typed: a second
    // call adds to the first one's result.
    std::string TypeAtEnd(char const* keys) {
        Text().RestoreSelection({Text().All().length, 0});
        QTest::keyClicks(&Text(), keys);
        return Text().Text().String();
    }
    // The command has to be on the item first, since validation is given nothing but the item.
    // Validation also writes the check mark and the title into it, which is why callers pass their
    // own item and look at it afterwards.
    bool Validate(char const* command, QAction& item) {
        platform::Responder::SetActionName(item, command);
        return pane->ValidateMenuItem(item);
    }

    Node* note = nullptr;
};

TEST_F(PaneHelpers, SmartQuotesFollowTheNote) {
    NodeFacade(note).SetBoolean("SmartQuotes", true);
    pane->UpdateFor({note});
    EXPECT_TRUE(Text().QuoteSubstitution());
    // The quote after the blank opens, the first hyphen stays, the second turns the pair into one
    // dash, and the quote after "b" closes.
    EXPECT_EQ(TypeAtEnd(" \"a--b\""), "text \u201Ca\u2014b\u201D");
    QAction item;
    EXPECT_TRUE(Validate("smartQuotes:", item));
    EXPECT_TRUE(item.isChecked());

    // The menu command flips the note's setting and the view's at once.
    ASSERT_TRUE(pane->TryToPerform("smartQuotes:", nullptr));
    EXPECT_FALSE(NodeFacade(note).GetBoolean("SmartQuotes"));
    EXPECT_FALSE(Text().QuoteSubstitution());
    EXPECT_FALSE(Text().DashSubstitution());
    Validate("smartQuotes:", item);
    EXPECT_FALSE(item.isChecked());
    // Switching off affects only new typing: the curly quotes and the dash entered earlier stay as
    // they are.
    EXPECT_EQ(TypeAtEnd(" \"x\""), "text \u201Ca\u2014b\u201D \"x\"");
}

TEST_F(PaneHelpers, ATemplateNeverGetsSmartQuotes) {
    NodeFacade(note).SetBoolean("SmartQuotes", true);
    // Being a template wins over the SmartQuotes set just above, so the quotes around ^title^
    // reach the text straight.
    NodeFacade(note).SetBoolean("IsTemplate", true);
    pane->UpdateFor({note});
    EXPECT_FALSE(Text().QuoteSubstitution());
    EXPECT_EQ(TypeAtEnd("\"^title^\""), "text\"^title^\"");
}

TEST_F(PaneHelpers, NoNoteNoSmartQuotesAndTheItemIsOff) {
    pane->UpdateFor({});
    EXPECT_FALSE(Text().QuoteSubstitution());
    QAction item;
    EXPECT_FALSE(Validate("smartQuotes:", item));
    EXPECT_FALSE(item.isChecked());
}

// Departure: the width is the area's that holds the text view, since a hidden view is no longer
// laid out and would never grow back past 200.
TEST_F(PaneHelpers, TheValetFadesOutBelow200AndBackInAbove) {
    // The fade has to take time here, because the test resizes the pane while it is still running.
    platform::AnimationContext::SetAnimations(platform::Animations::On);
    pane->UpdateFor({note});
    PlxTextPaneValet& valet = pane->Valet();
    QWidget* area = Text().parentWidget();
    ASSERT_NE(area, nullptr);

    // The area's width is what counts, so the layout is brought up to date by hand before the pane
    // is told of the resize; otherwise the valet could still see the old width.
    pane->View()->resize(150, 400);
    QCoreApplication::sendPostedEvents();
    pane->View()->layout()->activate();
    pane->SplitViewDidResize();
    EXPECT_TRUE(valet.IsTooSmall());
    EXPECT_TRUE(valet.Animating());
    EXPECT_EQ(Text().graphicsEffect(), nullptr) << "the view fades in its own painting";
    // Resizes while the fade runs are not looked at.
    pane->View()->resize(250, 400);
    pane->View()->layout()->activate();
    pane->SplitViewDidResize();
    EXPECT_TRUE(valet.IsTooSmall());
    // Runs the event loop until the fade ends, for at most three seconds, instead of sleeping a
    // fixed time. The view is hidden by then, with its opacity at 0.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !valet.Animating(); }, 3000));
    EXPECT_TRUE(Text().isHidden());
    EXPECT_EQ(Text().TextAlpha(), 0.0);

    // The next resize at 250 brings the text back.
    pane->SplitViewDidResize();
    EXPECT_FALSE(valet.IsTooSmall());
    // The view is shown as soon as the fade in starts, not at its end, or there would be nothing
    // to see fading.
    EXPECT_FALSE(Text().isHidden());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !valet.Animating(); }, 3000));
    EXPECT_FALSE(Text().isHidden());
    EXPECT_EQ(Text().graphicsEffect(), nullptr);
    EXPECT_EQ(Text().TextAlpha(), 1.0);
}

// The text is drawn at the fade's opacity by the view itself: nothing at 0, lighter half way.
TEST_F(PaneHelpers, TheTextViewPaintsItsTextAtTheFadesOpacity) {
    platform::AnimationContext::SetAnimations(platform::Animations::Off);
    NodeText(note).SetText("WWWWWWWW MMMMMMMM WWWWWWWW");
    pane->UpdateFor({note});
    QWidget* area = Text().viewport();
    // Sets the opacity, renders the viewport and returns its smallest grey value, where 0 is black
    // and 255 white. One dark pixel is enough to lower it.
    auto darkest = [&](double alpha) {
        Text().TextFade().Set(alpha);
        QImage const picture = area->grab().toImage();
        int dark = 255;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                dark = std::min(dark, qGray(picture.pixel(x, y)));
        return dark;
    };
    int const none = darkest(0.0);
    int const half = darkest(0.5);
    int const full = darkest(1.0);
    EXPECT_GT(none, 200) << "fully faded, only the background shows";
    EXPECT_LT(full, 100);
    // Half way must differ from both ends by more than 40 greys: with 0 for full and 255 for none,
    // a value near 128 passes.
    EXPECT_GT(half, full + 40);
    EXPECT_LT(half, none - 40);
    EXPECT_EQ(Text().graphicsEffect(), nullptr);
}

TEST_F(PaneHelpers, TheRulerShowsTheCaretParagraphsIndentsAndTabs) {
    platform::TextAttributes plain;
    platform::TextAttributes indented;
    // The two indents differ so that a mix-up of first line and rest would show.
    indented.paragraph.headIndent = 36;
    indented.paragraph.firstLineHeadIndent = 72;
    indented.paragraph.tabStops = {{100}, {200}};
    platform::AttributedString text("first\n", plain);
    text.Append("second", indented);
    NodeText(note).SetRTF(platform::RtfWriter::Write(text));
    pane->UpdateFor({note});

    QAction item;
    EXPECT_TRUE(Validate("toggleRuler:", item));
    EXPECT_EQ(item.text().toStdString(), "Show Ruler");
    ASSERT_TRUE(pane->TryToPerform("toggleRuler:", nullptr));
    EXPECT_TRUE(pane->RulerIsVisible());
    Validate("toggleRuler:", item);
    EXPECT_EQ(item.text().toStdString(), "Hide Ruler");

    // "first" and its newline take positions 0 to 5, so 8 lies in "second" and 1, used further
    // down, in the plain paragraph.
    Text().RestoreSelection({8, 0});
    PlxTextRuler::Marks const marks = pane->Ruler()->Current();
    EXPECT_DOUBLE_EQ(marks.headIndent, 36);
    EXPECT_DOUBLE_EQ(marks.firstLineHeadIndent, 72);
    // Neither style sets a tail indent; the text gets this right margin on being loaded.
    EXPECT_DOUBLE_EQ(marks.tailIndent, PlxTextView::kTailIndent);
    EXPECT_EQ(marks.tabStops, (std::vector<double>{100, 200}));
    Text().RestoreSelection({1, 0});
    EXPECT_DOUBLE_EQ(pane->Ruler()->Current().headIndent, 0);
}

// Whatever colour the style gives the field's text, its caret is black once it has the focus.
TEST(TextFieldWithBlackInsertionPoint, TheCaretTurnsBlackWithTheFocus) {
    // A widget cannot be made before the application exists, and this test has no fixture to see
    // to it.
    test::WidgetApplication();
    PlxTextFieldWithBlackInsertionPoint field;
    QPalette light = field.palette();
    light.setColor(QPalette::Active, QPalette::Text, QColor(200, 200, 200));
    field.setPalette(light);
    EXPECT_NE(field.InsertionPointColor(), QColor(Qt::black));
    QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
    // Sending the event directly spares the test a shown, active window, which real focus would
    // need.
    QCoreApplication::sendEvent(&field, &focus);
    EXPECT_EQ(field.InsertionPointColor(), QColor(Qt::black));
}

}  // namespace
}  // namespace plx
