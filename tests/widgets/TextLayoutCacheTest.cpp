#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QImage>
#include <QTextLayout>

#include "drawing/paint/PlatformFont.h"
#include "support/WidgetApplication.h"
#include "widgets/PlxTextField.h"
#include "widgets/TextLayoutCache.h"

namespace plx {
namespace {

QImage Painted(PlxTextField& field) {
    QImage image(field.Bounds().size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    field.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

std::unique_ptr<PlxTextField> FieldShowing(std::string const& text, double width = 90) {
    auto field = std::make_unique<PlxTextField>(QRectF(0, 0, width, 40));
    field->SetFont(PlatformFont::Make("Liberation Sans", 14, false, false));
    field->SetTextColor(PColor(0, 0, 65535));
    field->SetText(text);
    return field;
}

std::shared_ptr<LaidOutText> Inputs(QString const& text, double width) {
    auto made = std::make_shared<LaidOutText>();
    made->text = text;
    made->font = PlatformFont::Make("Liberation Sans", 14, false, false)->font;
    made->width = width;
    return made;
}

// Fields sharing a cache paint what a field of their own paints; a text laid out by one field is
// the layout another field with the same text, font and size paints, and any other text, width
// or font gets a layout of its own.
TEST(TextLayoutCacheTest, FieldsSharingLaidOutTextsPaintWhatTheyPaintAlone) {
    test::WidgetApplication();
    auto const cache = std::make_shared<TextLayoutCache>();
    std::string const text = "Several words that wrap";
    QImage const alone = Painted(*FieldShowing(text));

    auto first = FieldShowing(text);
    first->SetLayoutCache(cache);
    EXPECT_EQ(Painted(*first), alone);
    ASSERT_EQ(cache->Size(), 1u);

    auto second = FieldShowing(text);
    second->SetLayoutCache(cache);
    EXPECT_EQ(Painted(*second), alone);
    EXPECT_EQ(cache->Size(), 1u) << "found, not laid out again";

    second->SetText("Another name");
    EXPECT_EQ(Painted(*second), Painted(*FieldShowing("Another name")));
    EXPECT_EQ(cache->Size(), 2u);
    auto narrow = FieldShowing(text, 60);
    narrow->SetLayoutCache(cache);
    EXPECT_EQ(Painted(*narrow), Painted(*FieldShowing(text, 60)));
    auto bold = FieldShowing(text);
    bold->SetFont(PlatformFont::Make("Liberation Sans", 14, true, false));
    bold->SetLayoutCache(cache);
    Painted(*bold);
    EXPECT_EQ(cache->Size(), 4u) << "another width and another font are laid out afresh";
    // The first field still paints its own text, whatever the others did since.
    EXPECT_EQ(Painted(*first), alone);
}

// Text being typed is laid out at every key: none of it goes into the cache.
TEST(TextLayoutCacheTest, AFieldBeingEditedKeepsNothing) {
    test::WidgetApplication();
    auto const cache = std::make_shared<TextLayoutCache>();
    auto field = FieldShowing("Name");
    field->SetEditable(true);
    field->SetLayoutCache(cache);
    field->BecomeFirstResponder();
    Painted(*field);
    field->SetText("Name, typed on");
    Painted(*field);
    EXPECT_EQ(cache->Size(), 0u);
    field->ResignFirstResponder();
    field->SetText("Name, done");
    Painted(*field);
    EXPECT_EQ(cache->Size(), 1u) << "once the edit is over, a new text is kept";
}

// Past its capacity the cache lets go of the layout used least recently; a layout a field still
// paints stays whole.
TEST(TextLayoutCacheTest, TheLayoutUsedLeastRecentlyGoesFirst) {
    test::WidgetApplication();
    TextLayoutCache cache(2);
    std::shared_ptr<LaidOutText> const a = Inputs("a", 50), b = Inputs("b", 50), c = Inputs("c", 50);
    a->layout = std::make_unique<QTextLayout>(a->text);
    cache.Keep(a);
    cache.Keep(b);
    EXPECT_EQ(cache.Find(*Inputs("a", 50)), a);  // a is now the more recent
    cache.Keep(c);
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(cache.Find(*Inputs("b", 50)), nullptr);
    EXPECT_EQ(cache.Find(*Inputs("a", 50)), a);
    EXPECT_EQ(cache.Find(*Inputs("c", 50)), c);
    EXPECT_EQ(cache.Find(*Inputs("a", 51)), nullptr);

    auto const again = Inputs("c", 50);
    cache.Keep(again);  // in place of the one kept for the same inputs
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(cache.Find(*Inputs("c", 50)), again);
    cache.Keep(Inputs("d", 50));
    cache.Keep(Inputs("e", 50));
    EXPECT_EQ(cache.Find(*Inputs("a", 50)), nullptr);
    EXPECT_EQ(a->layout->text(), QStringLiteral("a")) << "held by its user, still whole";
}

}  // namespace
}  // namespace plx
