/*
 * Checks when a blurred shadow is drawn from a layer the thread has kept and when a new one has to
 * be made. A test paints a scene into its own image through a graphics context, then reads how
 * many layers the thread's store has made and reused. Some tests compare pixels too, so a wrong
 * layer shows even when the counts agree. The counts are exact totals, so the fixture clears the
 * store around each test.
 */
#include "platform/qt/ShadowLayers.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <string>

#include "platform/qt/GraphicsContext.h"
#include "support/GuiApplication.h"

namespace plx::platform {
namespace {

// A filled rectangle casting a shadow, as the map's interiors cast theirs.
struct Scene {
    QPointF origin{20, 20};
    double scale = 1;
    QRectF rect{0, 0, 60, 14};
    QColor fill = Qt::black;
    QPointF offset{0, -6};
    double blur = 12;
    QColor shadow{0, 0, 0, 85};
};

QImage Paint(Scene const& scene) {
    QImage image(120, 70, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    GraphicsContext cg(&image);
    // Translating before scaling keeps the origin in image pixels: at scale 2 the rectangle still
    // starts at (20, 20), not (40, 40).
    cg.TranslateCTM(scene.origin.x(), scene.origin.y());
    cg.ScaleCTM(scene.scale, scene.scale);
    cg.SetShadow(scene.offset, scene.blur, scene.shadow);
    cg.SetFillColor(scene.fill);
    cg.FillRect(scene.rect);
    return image;
}

struct Change {
    std::string name;
    std::function<void(Scene&)> apply;
};

// The TEST_F cases share this fixture but carry no parameter, so only TEST_P bodies may call
// GetParam().
class ShadowLayersTest : public ::testing::TestWithParam<Change> {
protected:
    void SetUp() override {
        test::GuiApplication();
        ShadowLayers::ForThisThread().Clear();
    }
    void TearDown() override { ShadowLayers::ForThisThread().Clear(); }
};

TEST_F(ShadowLayersTest, TheSameShadowAgainIsDrawnFromTheKeptLayerPixelForPixel) {
    ShadowLayers& layers = ShadowLayers::ForThisThread();
    Scene scene;
    QImage const fresh = Paint(scene);
    EXPECT_EQ(layers.Made(), 1);
    // Elsewhere by whole pixels: the same layer.
    Scene moved = scene;
    moved.origin += QPointF(7, 3);
    QImage const again = Paint(moved);
    EXPECT_EQ(layers.Made(), 1);
    EXPECT_EQ(layers.Reused(), 1);
    // The second picture is the first moved by (7, 3), so the loops stop 7 columns and 3 rows
    // early: x = 112 already reads column 119 of 120.
    for (int y = 0; y + 3 < fresh.height(); ++y)
        for (int x = 0; x + 7 < fresh.width(); ++x)
            ASSERT_EQ(again.pixel(x + 7, y + 3), fresh.pixel(x, y)) << x << "," << y;
}

// Whatever decides the layer's pixels makes another layer, drawn as a fresh one would be.
TEST_P(ShadowLayersTest, AShadowThatDiffersIsNotTakenFromTheKeptLayer) {
    ShadowLayers& layers = ShadowLayers::ForThisThread();
    Scene scene;
    Paint(scene);
    Scene changed = scene;
    GetParam().apply(changed);
    QImage const afterKept = Paint(changed);
    EXPECT_EQ(layers.Reused(), 0);
    // Without this the next paint could reuse the layer just made, and the comparison would prove
    // nothing.
    layers.Clear();
    QImage const fresh = Paint(changed);
    EXPECT_EQ(afterKept, fresh);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ShadowLayersTest,
    ::testing::Values(Change{"Colour", [](Scene& s) { s.shadow = QColor(255, 0, 0, 85); }},
                      Change{"Blur", [](Scene& s) { s.blur = 6; }},
                      Change{"HalfAPixelOver", [](Scene& s) { s.origin += QPointF(0.5, 0); }},
                      Change{"FillAlpha", [](Scene& s) { s.fill = QColor(0, 0, 0, 128); }},
                      Change{"Size", [](Scene& s) { s.rect.setWidth(61); }},
                      Change{"ScaledToTheSameSize",
                             [](Scene& s) {
                                 // The same pixels covered by a rectangle half the size, scaled
                                 // twice.
                                 s.rect = QRectF(0, 0, 30, 7);
                                 // 30 by 7 doubled is the default 60 by 14, so matching size in
                                 // pixels must not be enough to pick a kept layer.
                                 s.scale = 2;
                             }}),
    [](::testing::TestParamInfo<Change> const& info) { return info.param.name; });

TEST_F(ShadowLayersTest, OnlyTheNewestLayersAreKept) {
    ShadowLayers& layers = ShadowLayers::ForThisThread();
    Scene scene;
    // Runs once more than the store holds, with widths 40, 41 and so on, so the layer for width 40
    // is the one pushed out.
    for (int i = 0; i <= ShadowLayers::kKeptLayers; ++i) {
        scene.rect.setWidth(40 + i);
        Paint(scene);
    }
    EXPECT_EQ(layers.Made(), ShadowLayers::kKeptLayers + 1);
    // The newest is kept, the oldest made room for it.
    Paint(scene);
    EXPECT_EQ(layers.Reused(), 1);
    scene.rect.setWidth(40);
    Paint(scene);
    EXPECT_EQ(layers.Made(), ShadowLayers::kKeptLayers + 2);
}

TEST_F(ShadowLayersTest, ShadowsLargerThanAKeptLayerAreMadeEachTime) {
    ShadowLayers& layers = ShadowLayers::ForThisThread();
    QImage image(1200, 400, QImage::Format_ARGB32_Premultiplied);
    for (int round = 0; round < 2; ++round) {
        image.fill(Qt::white);
        GraphicsContext cg(&image);
        cg.SetShadow({0, 4}, 8, QColor(0, 0, 0, 85));
        cg.FillRect({10, 10, 1100, 300});
    }
    // Both rounds draw the same shadow, so a kept layer would have given one made and one reused.
    EXPECT_EQ(layers.Made(), 2);
    EXPECT_EQ(layers.Reused(), 0);
    // Beneath the rectangle, where only the shadow falls.
    EXPECT_LT(qRed(image.pixel(600, 313)), 255);
}

}  // namespace
}  // namespace plx::platform
