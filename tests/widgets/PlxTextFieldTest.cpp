#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>

#include "drawing/paint/PlatformFont.h"
#include "support/WidgetApplication.h"
#include "platform/qt/PEvent.h"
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

// Editing starts with the whole text selected: typing replaces it, Backspace empties the field;
// after that typing adds at the end.
TEST(PlxTextFieldTest, EditingStartsWithTheWholeTextSelected) {
    test::WidgetApplication();
    PlxTextField field(QRectF(0, 0, 80, 16));
    field.SetEditable(true);
    auto type = [&](int key, QString const& text) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        field.KeyDown(platform::PEvent::FromKey(event, field));
    };
    field.SetText("untitled");
    field.BecomeFirstResponder();
    EXPECT_TRUE(field.WholeTextSelected());
    type(Qt::Key_F, "F");
    type(Qt::Key_R, "r");
    EXPECT_EQ(field.Text(), "Fr");
    EXPECT_FALSE(field.WholeTextSelected());
    field.ResignFirstResponder();
    field.BecomeFirstResponder();
    type(Qt::Key_Backspace, "");
    EXPECT_EQ(field.Text(), "");
    type(Qt::Key_A, "a");
    EXPECT_EQ(field.Text(), "a");
    // An empty field has nothing to select.
    field.ResignFirstResponder();
    field.SetText("");
    field.BecomeFirstResponder();
    EXPECT_FALSE(field.WholeTextSelected());
}

}  // namespace
}  // namespace plx
