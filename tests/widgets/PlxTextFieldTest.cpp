#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPainter>

#include "drawing/paint/PlatformFont.h"
#include "drawing/paint/ShownText.h"
#include "platform/qt/PView.h"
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

// --- The clip a field draws within. ---

// A view that paints its field, as a map's item view paints its names, over a white ground; it
// notes what it was asked to paint.
class FieldHolder : public platform::PView {
public:
    explicit FieldHolder(QRectF const& frame) : platform::PView(frame) {
        field = new PlxTextField(QRectF(10.25, 6.5, 82, 16), this);
        field->SetFont(PlatformFont::Make("Liberation Sans", 12, false, false));
        field->SetTextColor(PColor(0, 0, 30000));
        field->SetEditable(true);
        field->SetText("Note 41 jig");
    }
    QImage Rendered() {
        QImage image(Frame().size().toSize(), QImage::Format_ARGB32_Premultiplied);
        render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
    PlxTextField* field = nullptr;  // a Qt child
    std::vector<QRectF> dirty;

protected:
    void Draw(QPainter& painter, QRectF const& dirtyRect) override {
        dirty.push_back(dirtyRect);
        painter.fillRect(Bounds(), Qt::white);
        field->DrawInSuperview(painter);
    }
};

// A field its superview paints draws what it would draw itself, at a place off the pixel grid;
// it is a widget only while edited, and shows or hides as asked all the same.
TEST(PlxTextFieldTest, AFieldItsSuperviewPaintsDrawsAsItselfAndIsAWidgetOnlyWhileEdited) {
    test::WidgetApplication();
    FieldHolder holder(QRectF(0, 0, 120, 30));
    PlxTextField& field = *holder.field;
    field.show();
    QImage const itself = holder.Rendered();
    QImage blank(itself.size(), itself.format());
    blank.fill(Qt::white);
    ASSERT_NE(itself, blank);

    field.SetPainting(PlxTextField::Painting::kBySuperviewUnlessEdited);
    EXPECT_TRUE(field.IsShown());
    EXPECT_TRUE(field.isHidden());
    EXPECT_EQ(holder.Rendered(), itself);

    field.BecomeFirstResponder();
    EXPECT_FALSE(field.isHidden()) << "edited, it takes the keys and presses as a widget";
    field.ResignFirstResponder();
    EXPECT_TRUE(field.isHidden());
    EXPECT_EQ(holder.Rendered(), itself);

    field.hide();
    EXPECT_FALSE(field.IsShown());
    EXPECT_EQ(holder.Rendered(), blank);
    field.show();
    EXPECT_TRUE(field.IsShown());
    EXPECT_TRUE(field.isHidden());
    EXPECT_EQ(holder.Rendered(), itself);
}

// What changes a field its superview paints has the superview paint the field's place again, the
// place it left as well as the one it moved to.
TEST(PlxTextFieldTest, AChangedFieldHasItsSuperviewRepaintItsPlace) {
    test::WidgetApplication();
    FieldHolder holder(QRectF(0, 0, 200, 60));
    PlxTextField& field = *holder.field;
    field.SetPainting(PlxTextField::Painting::kBySuperviewUnlessEdited);
    holder.show();
    QCoreApplication::processEvents();
    auto paintedAfter = [&](auto change) {
        holder.dirty.clear();
        change();
        QCoreApplication::processEvents();
        QRectF painted;
        for (QRectF const& r : holder.dirty) painted |= r;
        return painted;
    };
    QRectF const place = field.Frame();
    EXPECT_TRUE(paintedAfter([&] { field.SetText("renamed"); }).contains(place));
    EXPECT_TRUE(paintedAfter([&] { field.SetTextColor(PColor::Black()); }).contains(place));
    QRectF const moved(100.5, 30, 82, 16);
    QRectF const both = paintedAfter([&] { field.SetFrame(moved); });
    EXPECT_TRUE(both.contains(place));
    EXPECT_TRUE(both.contains(moved));
    EXPECT_TRUE(paintedAfter([&] { field.hide(); }).contains(moved));
    EXPECT_TRUE(paintedAfter([&] { field.SetText("hidden"); }).isEmpty());
}

// A look taken from one field and shown by another draws the same there, and a field being
// edited keeps what is typed.
TEST(PlxTextFieldTest, ALookTakenFromOneFieldShowsTheSameInAnother) {
    test::WidgetApplication();
    FieldHolder from(QRectF(0, 0, 120, 30));
    from.field->SetPainting(PlxTextField::Painting::kBySuperviewUnlessEdited);
    from.field->SetFrame(QRectF(4.5, 3.25, 100, 20));
    from.field->SetAlignment(TextAlignment::kRight);
    from.field->SetUnderlined(true);
    from.field->SetBackgroundColor(PColor(60000, 60000, 0));
    from.field->SetDrawsBackground(true);
    FieldHolder to(QRectF(0, 0, 120, 30));
    to.field->SetPainting(PlxTextField::Painting::kBySuperviewUnlessEdited);
    to.field->SetText("another");
    to.field->hide();
    ASSERT_NE(to.Rendered(), from.Rendered());

    to.field->ShowLook(from.field->TakeLook());
    EXPECT_EQ(to.field->Text(), "Note 41 jig");
    EXPECT_EQ(to.field->Frame(), from.field->Frame());
    EXPECT_TRUE(to.field->IsShown());
    EXPECT_EQ(to.Rendered(), from.Rendered());

    to.field->BecomeFirstResponder();
    to.field->ShowLook(PlxTextField::Look{});
    EXPECT_EQ(to.field->Text(), "Note 41 jig");
    to.field->ResignFirstResponder();
}

// A field whose drawing a test calls directly, with a painter of its choosing.
class DrawnField : public PlxTextField {
public:
    using PlxTextField::PlxTextField;
    using PlxTextField::Draw;
};

struct ClipCase {
    char const* name;
    char const* text;
    double width, height;  // of the field, in points
    int margin;  // device pixels the device's clip reaches beyond the field's, each side (or short)
};

// Every case is drawn at these fractions of a pixel off the device's grid and at these scales.
double const kOffsets[] = {0, 0.1015625, 0.25, 0.4999999, 0.5, 0.75, 0.9};
double const kScales[] = {1, 0.75, 1.5, 2};

class ClipTest : public ::testing::TestWithParam<ClipCase> {};

// A field leaves out its own clip when the device's clip already lies within it; what it draws
// is the same, pixel for pixel, as when it clips: the same field drawn through a painter that
// has a clip of its own (the whole image, changing nothing) always clips.
TEST_P(ClipTest, LeavingOutAClipTheDeviceMakesDrawsTheSame) {
    test::WidgetApplication();
    ClipCase const& c = GetParam();
    enum class Editing { kNo, kCaret, kSelection };
    struct Look {
        char const* font;
        double size;
        bool bold, italic, underlined, struck;
        PColor colour;
        TextAlignment alignment;
        Editing editing;
    };
    Look const looks[] = {
        {"Liberation Sans", 12, false, false, false, false, PColor::White(), TextAlignment::kLeft,
         Editing::kNo},
        {"Liberation Sans", 17, true, false, false, true, PColor(0, 0, 65535, 0.5),
         TextAlignment::kCenter, Editing::kNo},
        {"Liberation Serif", 9, false, true, true, false, PColor(65535, 0, 0, 0.8),
         TextAlignment::kRight, Editing::kNo},
        {"Liberation Sans", 14, false, false, false, false, PColor::Black(), TextAlignment::kRight,
         Editing::kCaret},
        {"Liberation Sans", 14, false, false, false, false, PColor::Black(), TextAlignment::kLeft,
         Editing::kSelection},
    };
    int cut = 0;
    for (Look const& look : looks) {
        DrawnField field(QRectF(0, 0, c.width, c.height));
        field.SetFont(PlatformFont::Make(look.font, look.size, look.bold, look.italic));
        field.SetTextColor(look.colour);
        field.SetAlignment(look.alignment);
        field.SetUnderlined(look.underlined);
        field.SetStruckThrough(look.struck);
        field.SetText(c.text);
        if (look.editing != Editing::kNo) {
            field.SetEditable(true);
            field.BecomeFirstResponder();
            if (look.editing == Editing::kSelection) field.SelectAll();
        }
        for (double scale : kScales) {
            for (double offset : kOffsets) {
                QTransform const place = QTransform::fromScale(scale, scale) *
                                         QTransform::fromTranslate(7 + offset, 5 + offset * 0.7);
                QRectF const device = place.mapRect(QRectF(0, 0, c.width, c.height));
                QRect const clip = QRect(QPoint(qRound(device.left()), qRound(device.top())),
                                         QPoint(qRound(device.right()) - 1,
                                                qRound(device.bottom()) - 1))
                                       .adjusted(-c.margin, -c.margin, c.margin, c.margin);
                auto draw = [&](bool ownClip) {
                    QImage image(int(device.right()) + 40, int(device.bottom()) + 40,
                                 QImage::Format_ARGB32_Premultiplied);
                    image.fill(QColor(40, 80, 160));
                    // As a widget's painting is clipped to the widget.
                    image.paintEngine()->setSystemClip(QRegion(clip));
                    QPainter painter(&image);
                    if (ownClip) painter.setClipRect(image.rect());
                    painter.setTransform(place);
                    field.Draw(painter, QRectF());
                    painter.end();
                    return image;
                };
                QImage const plain = draw(false);
                QImage const clipped = draw(true);
                ASSERT_EQ(plain, clipped) << look.font << " " << look.size << " at scale " << scale
                                          << " offset " << offset;
                // The device's clip holds: nothing is drawn outside it.
                QImage outside = plain;
                QPainter blank(&outside);
                blank.fillRect(clip, QColor(40, 80, 160));
                blank.end();
                QImage untouched(outside.size(), outside.format());
                untouched.fill(QColor(40, 80, 160));
                EXPECT_EQ(outside, untouched);
                // What the field's clip cuts away, beyond its bounds, shows when the device's clip
                // reaches further.
                if (c.margin > 0) {
                    QImage inner = plain;
                    QPainter within(&inner);
                    QRect const bounds = clip.adjusted(c.margin, c.margin, -c.margin, -c.margin);
                    within.fillRect(bounds, QColor(40, 80, 160));
                    within.end();
                    if (inner != untouched) ++cut;
                }
            }
        }
    }
    if (c.margin > 0) EXPECT_EQ(cut, 0) << "the field's clip keeps its text within its bounds";
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ClipTest,
    ::testing::Values(
        ClipCase{"ANameAtTheEdges", "Note 41", 82, 13.7969, 0},
        ClipCase{"AccentsAndDescenders", "\xc3\x85ngstr\xc3\xb6m jig", 82, 13.7969, 0},
        ClipCase{"OverflowingWord", "Antidisestablishmentarianism", 40, 12, 0},
        ClipCase{"OverflowingLines", "Pack the bags and leave early today", 60, 20, 0},
        ClipCase{"PartlyShown", "Antidisestablishmentarianism jig", 40, 20, -3},
        ClipCase{"OverflowingWithARoomyDevice", "Antidisestablishmentarianism jig", 40, 12, 3},
        ClipCase{"TallLinesWithARoomyDevice", "Pack the bags and leave early today", 60, 20, 1},
        // Lines within the field need no clip of their own: nothing is drawn beyond them.
        ClipCase{"AccentsWithARoomyDevice", "\xc3\x85ngstr\xc3\xb6m jig", 82, 16, 3}),
    [](auto const& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace plx
