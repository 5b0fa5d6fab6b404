#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <QFontMetricsF>
#include <QImage>
#include <QKeyEvent>

#include "drawing/paint/PlatformFont.h"
#include "drawing/paint/ShownText.h"
#include "support/WidgetApplication.h"
#include "widgets/PlxTextField.h"

namespace plx {
namespace {

TEST(PlxTextFieldTest, TheCaretTakesTheTextColourOnlyWhileEditing) {
    test::WidgetApplication();
    PlxTextField field(QRectF(0, 0, 80, 16));
    field.SetEditable(true);
    field.SetTextColor(PColor::White());
    EXPECT_EQ(field.CaretColor(), PColor::Black());
    field.BecomeFirstResponder();
    EXPECT_EQ(field.CaretColor(), PColor::White());
    field.ResignFirstResponder();
    EXPECT_EQ(field.CaretColor(), PColor::Black());

    field.SetEditable(false);  // a field that is not edited keeps a black caret
    field.BecomeFirstResponder();
    EXPECT_EQ(field.CaretColor(), PColor::Black());
}

// Departure: of a very long text a field lays out only the start, ending in an ellipsis, because
// breaking an unbroken word of 200,000 letters into lines on every paint held the window for
// most of a minute. The text itself stays whole, and editing at its end still draws the caret.
TEST(PlxTextFieldTest, OfAVeryLongWordOnlyTheStartIsLaidOut) {
    test::WidgetApplication();
    PlxTextField field(QRectF(0, 0, 120, 40));
    std::string const word(200000, 'a');
    field.SetText(word);
    EXPECT_EQ(field.Text(), word);
    QString const shown = field.ShownText();
    EXPECT_EQ(shown.size(), qsizetype(paint::kLongestShownText) + 1);
    EXPECT_TRUE(shown.endsWith(QString::fromUtf8(paint::kEllipsis)));
    field.SetEditable(true);
    field.BecomeFirstResponder();
    field.SelectAll();
    QImage image(120, 40, QImage::Format_ARGB32_Premultiplied);
    field.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    field.SetText("short");
    EXPECT_EQ(field.ShownText(), QStringLiteral("short"));
}

TEST(PlxTextFieldTest, PaintsItsBackgroundOnlyWhenAskedAndTextInItsColour) {
    test::WidgetApplication();
    PlxTextField field(QRectF(0, 0, 60, 20));
    field.SetFont(PlatformFont::Make("Liberation Sans", 14, true, false));
    field.SetText("MMMM");
    field.SetTextColor(PColor(65535, 0, 0));
    auto render = [&] {
        QImage image(60, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::blue);
        field.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        int red = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 60; ++x)
                if (qRed(image.pixel(x, y)) > 200 && qBlue(image.pixel(x, y)) < 60) ++red;
        return std::pair{qBlue(image.pixel(59, 0)), red};
    };
    auto [corner, red] = render();
    EXPECT_EQ(corner, 255);  // no background: the blue shows
    EXPECT_GT(red, 20);
    field.SetDrawsBackground(true);
    field.SetBackgroundColor(PColor::White());
    EXPECT_EQ(qBlue(QColor(Qt::white).rgb()), render().first);
    field.SetTextColor(PColor(65535, 0, 0, 0.0));  // invisible text
    EXPECT_EQ(render().second, 0);
}


// Keys reach the field as they come from Qt.
void Press(PlxTextField& field, int key, QString const& text = QString(),
           Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    field.KeyDown(platform::PEvent::FromKey(event, field));
}

struct EditCase {
    char const* name;
    std::vector<std::pair<int, char const*>> keys;  // key and the text it types
    Qt::KeyboardModifiers modifiers;                // held for every key
    char const* text;                               // the field's text afterwards
    std::size_t selectionStart, selectionEnd;       // bytes
};

class EditTest : public ::testing::TestWithParam<EditCase> {};

// Editing starts on "Grüße" (the ü and ß two bytes each) with everything selected.
TEST_P(EditTest, KeysEditAtTheCaret) {
    test::WidgetApplication();
    EditCase const& c = GetParam();
    PlxTextField field(QRectF(0, 0, 120, 20));
    field.SetEditable(true);
    field.SetText("Grüße");
    field.BecomeFirstResponder();
    for (auto const& [key, text] : c.keys) Press(field, key, QString::fromUtf8(text), c.modifiers);
    EXPECT_EQ(field.Text(), c.text);
    EXPECT_EQ(field.SelectionStart(), c.selectionStart);
    EXPECT_EQ(field.SelectionEnd(), c.selectionEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EditTest,
    ::testing::Values(
        EditCase{"TypingReplacesTheWholeText", {{Qt::Key_B, "b"}, {Qt::Key_E, "e"}}, {}, "be", 2, 2},
        EditCase{"BackspaceFirstDeletesTheSelection", {{Qt::Key_Backspace, ""}}, {}, "", 0, 0},
        EditCase{"LeftCollapsesToTheStart", {{Qt::Key_Left, ""}, {Qt::Key_X, "x"}}, {}, "xGrüße", 1, 1},
        EditCase{"RightCollapsesToTheEnd", {{Qt::Key_Right, ""}, {Qt::Key_X, "x"}}, {}, "Grüßex", 8, 8},
        EditCase{"BackspaceTakesAWholeCharacter",
                 {{Qt::Key_End, ""}, {Qt::Key_Left, ""}, {Qt::Key_Backspace, ""}}, {}, "Grüe", 4, 4},
        EditCase{"DeleteTakesTheCharacterAfter",
                 {{Qt::Key_Home, ""}, {Qt::Key_Right, ""}, {Qt::Key_Right, ""}, {Qt::Key_Delete, ""}},
                 {}, "Grße", 2, 2},
        EditCase{"TypingInTheMiddle",
                 {{Qt::Key_Home, ""}, {Qt::Key_Right, ""}, {Qt::Key_Right, ""}, {Qt::Key_Right, ""},
                  {Qt::Key_Minus, "-"}},
                 {}, "Grü-ße", 5, 5},
        EditCase{"ShiftMovesTheCaretEndOfTheSelection",
                 {{Qt::Key_Left, ""}, {Qt::Key_Left, ""}},
                 Qt::ShiftModifier, "Grüße", 0, 4},
        EditCase{"TheCaretStopsAtBothEnds",
                 {{Qt::Key_Home, ""}, {Qt::Key_Left, ""}, {Qt::Key_Backspace, ""}}, {}, "Grüße", 0, 0}),
    [](auto const& info) { return std::string(info.param.name); });

TEST(PlxTextFieldTest, AFieldNotBeingEditedLeavesItsKeysAndKeepsNoSelection) {
    test::WidgetApplication();
    PlxTextField field(QRectF(0, 0, 120, 20));
    field.SetEditable(true);
    field.SetText("Name");
    Press(field, Qt::Key_X, "x");
    EXPECT_EQ(field.Text(), "Name");
    field.BecomeFirstResponder();
    field.ResignFirstResponder();
    EXPECT_EQ(field.SelectionStart(), field.SelectionEnd()) << "ending the edit drops the selection";
}

// A name longer than the field is wide wraps onto a second line when the field is tall enough.
TEST(PlxTextFieldTest, ALongNameWrapsOntoTheLinesTheFieldHolds) {
    test::WidgetApplication();
    PlxTextField field(QRectF(0, 0, 90, 60));
    field.SetFont(PlatformFont::Make("Liberation Sans", 14, false, false));
    field.SetTextColor(PColor(65535, 0, 0));
    auto inked = [&](int top, int bottom) {
        QImage image(90, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        field.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        int red = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 90; ++x)
                if (qRed(image.pixel(x, y)) > 150 && qGreen(image.pixel(x, y)) < 100) ++red;
        return red;
    };
    field.SetText("Short");
    int const oneLineTop = inked(0, 20), oneLineBottom = inked(40, 60);
    EXPECT_EQ(oneLineTop, 0) << "one line sits in the middle";
    EXPECT_EQ(oneLineBottom, 0);
    field.SetText("Several words that wrap");
    EXPECT_GT(inked(0, 20), 0) << "the first line lies above where one line would";
    EXPECT_GT(inked(40, 60), 0) << "the second below it";
}

// --- Marking text a field cannot show. ---

QString const kEllipsis = QString::fromUtf8("\u2026");

// The lines a field 100 points wide and `height` high lays out for `text`, truncating or not.
QStringList LinesOf(std::string const& text, double height, bool truncates) {
    PlxTextField field(QRectF(0, 0, 100, height));
    field.SetFont(PlatformFont::Make("Liberation Sans", 14, false, false));
    field.SetTruncatesLastLine(truncates);
    field.SetText(text);
    return field.LaidOutLines();
}

struct TruncationCase {
    char const* name;
    char const* text;
    double height;     // of a field 100 points wide, in a font whose lines are about 16 high
    int wholeLines;    // the lines the whole text takes
};

class TruncationTest : public ::testing::TestWithParam<TruncationCase> {};

// A text that overflows shows the lines the field holds, the last one ending in an ellipsis
// where the text goes on; the lines before it break where they always do.
TEST_P(TruncationTest, TheLastLineShownEndsInAnEllipsis) {
    test::WidgetApplication();
    TruncationCase const& c = GetParam();
    QString const text = QString::fromUtf8(c.text);
    QStringList const whole = LinesOf(c.text, 1000, false);
    ASSERT_EQ(whole.size(), c.wholeLines) << whole.join('|').toStdString();
    QStringList const held = LinesOf(c.text, c.height, false);
    EXPECT_EQ(held, whole) << "a field that does not truncate lays out everything, as on the map";

    QStringList const shown = LinesOf(c.text, c.height, true);
    int const fits = std::max(1, static_cast<int>(c.height / 16.1));
    if (fits >= c.wholeLines) {
        EXPECT_EQ(shown, whole) << "a text that fits is left alone";
        return;
    }
    ASSERT_EQ(shown.size(), fits) << shown.join('|').toStdString();
    for (int i = 0; i + 1 < fits; ++i) EXPECT_EQ(shown[i], whole[i]);
    QString const last = shown.back();
    EXPECT_TRUE(last.endsWith(kEllipsis)) << last.toStdString();
    QFontMetricsF const metrics(PlatformFont::Make("Liberation Sans", 14, false, false)->font,
                                PlatformFont::PointDevice());
    EXPECT_LE(metrics.horizontalAdvance(last), 100.0) << "the last line stays within the field";
    QString const kept = shown.join(QString()).chopped(1);
    EXPECT_TRUE(text.startsWith(kept)) << kept.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TruncationTest,
    ::testing::Values(
        TruncationCase{"Fits", "Pack the bags", 34, 1},
        TruncationCase{"FitsOnTwoLines", "Pack the bags and leave", 34, 2},
        TruncationCase{"OverflowsByAWord", "Pack the bags and leave early today", 34, 3},
        TruncationCase{"OneLongWord", "Antidisestablishmentarianism", 18, 2},
        TruncationCase{"ShorterThanALine", "Pack the bags and leave", 10, 2}),
    [](auto const& info) { return std::string(info.param.name); });

// Editing lays out the whole text, so what is typed shows; ending the edit truncates again.
TEST(PlxTextFieldTest, EditingShowsTheWholeText) {
    test::WidgetApplication();
    PlxTextField field(QRectF(0, 0, 100, 18));
    field.SetFont(PlatformFont::Make("Liberation Sans", 14, false, false));
    field.SetTruncatesLastLine(true);
    field.SetEditable(true);
    field.SetText("Pack the bags and leave");
    ASSERT_EQ(field.LaidOutLines().size(), 1);
    EXPECT_TRUE(field.LaidOutLines().back().endsWith(kEllipsis));
    field.BecomeFirstResponder();
    EXPECT_EQ(field.LaidOutLines().join(QString()), QStringLiteral("Pack the bags and leave"));
    field.ResignFirstResponder();
    EXPECT_EQ(field.LaidOutLines().size(), 1);
    EXPECT_TRUE(field.LaidOutLines().back().endsWith(kEllipsis));
}

}  // namespace
}  // namespace plx
