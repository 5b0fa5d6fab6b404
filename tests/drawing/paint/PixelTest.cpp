// What is painted, compared with pictures checked in under tests/fixtures/drawing: a change in
// how shapes, gradients or text come out shows here (support/PixelCompare.h says how closely).
//
// To take new pictures after an intended change: PLX_UPDATE_PIXELS=1 plx_drawing_paint_tests
// --gtest_filter='Pixel*', then look at them before committing.

#include <gtest/gtest.h>

#include <QImage>

#include <functional>
#include <numbers>

#include "graphics/PColor.h"
#include "graphics/PStyle.h"
#include "graphics/SLine.h"
#include "graphics/SRect.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/Offscreen.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/PText.h"
#include "drawing/paint/SLineDrawing.h"
#include "drawing/paint/SRectDrawing.h"
#include "drawing/paint/SShape.h"
#include "support/GuiApplication.h"
#include "support/PixelCompare.h"

namespace plx {
namespace {

// Paints on a white ground of w by h and returns the finished image. The white goes down before
// the callback runs, so translucent edges and shadows blend with a known colour.
QImage Render(int w, int h, std::function<void(DC*)> const& paint) {
    Offscreen offscreen(SRect(0, 0, w, h));
    {
        // The inner block ends the life of the drawing context before Finish is called; the image
        // is read only after that.
        std::unique_ptr<DC> dc = offscreen.CreateDC();
        paint::Fill(dc.get(), SRect(0, 0, w, h), PColor::White());
        paint(dc.get());
    }
    offscreen.Finish();
    // One fixed pixel format keeps the comparison independent of the format Offscreen paints in.
    return offscreen.Image().convertToFormat(QImage::Format_ARGB32);
}

// The name picks the picture in the drawing fixtures, so each test needs a name of its own.
void ExpectLooksLike(QImage const& painted, std::string const& name) {
    test::ExpectLooksLike(painted, test::FixturePicture("drawing", name));
}

class PixelTest : public ::testing::Test {
protected:
    void SetUp() override { plx::test::GuiApplication(); }
};

TEST_F(PixelTest, Shapes) {
    QImage painted = Render(320, 160, [](DC* dc) {
        paint::Fill(dc, PColor::Gray(16));
        paint::Stroke(dc, PColor::Gray(19));
        // The pen and both colours hold for all the shapes that follow, so moving this line
        // changes most of the picture.
        dc->PenSize(2);
        paint::PaintRounded(dc, SRect(10, 10, 90, 60), 8);
        paint::FrameRounded(dc, SRect(10, 10, 90, 60), 8);
        paint::PaintOval(dc, SRect(110, 10, 190, 60));
        paint::FrameOval(dc, SRect(110, 10, 190, 60));
        paint::PaintDiamond(dc, SRect(210, 10, 310, 60));
        paint::FrameLeftTag(dc, SRect(10, 90, 90, 140));
        for (char const* name : {"cloud", "bubble"}) {
            // The two shapes share the lower row with the tag: the cloud takes x 110 to 190, the
            // bubble 210 to 310.
            SRect r = name[0] == 'c' ? SRect(110, 80, 190, 150) : SRect(210, 80, 310, 150);
            std::unique_ptr<SShape> shape = SShape::Create(name, r);
            shape->Fill(dc);
            shape->Frame(dc);
        }
        // Set after the shapes, so their outlines stay solid and the red line is drawn with it. At
        // y = 75 that line runs between the upper row, which ends at 60, and the lower one, which
        // starts at 80.
        dc->Dash(4);
        paint::Draw(dc, SLine(10, 75, 310, 75), PColor::BrightRed(), 1);
    });
    ExpectLooksLike(painted, "shapes");
}

TEST_F(PixelTest, FillKinds) {
    QImage painted = Render(300, 120, [](DC* dc) {
        PColor light = PColor::Yellow();
        PColor dark = PColor::BrightBlue();
        int x = 0;
        // Each kind gets a column 40 wide, 50 apart: the first covers x 5 to 45, the sixth 255 to
        // 295, which just fits the width of 300.
        for (char const* kind : {"solid", "lines", "gradient", "radial", "diagonal", "cylinder"}) {
            paint::GradientFill(dc, SRect(x + 5, 5, x + 45, 115), kind, light, dark);
            x += 50;
        }
        // Lies over the first column, the solid one, where no gradient hides the edges.
        paint::Bevel(dc, SRect(5, 5, 45, 115), PColor::Gray(6), 2);
    });
    ExpectLooksLike(painted, "fills");
}

TEST_F(PixelTest, ShadowsUnderShapes) {
    QImage painted = Render(120, 80, [](DC* dc) {
        StDrawingState state(dc);
        // The shadow has to be set before the fill that casts it. The rectangle leaves 30 points
        // free on the right and 25 below, so the shadow is not cut off by the picture's edge.
        dc->Shadow(4, 4, 6, PColor::Black(), 1);
        paint::Fill(dc, SRect(20, 15, 90, 55), PColor::BrightGreen());
    });
    ExpectLooksLike(painted, "shadow");
}

TEST_F(PixelTest, TextBlock) {
    QImage painted = Render(240, 140, [](DC* dc) {
        // The first sentence is longer than the 220 points of the box and has to wrap; the newline
        // then starts a paragraph, which the spacing of 2 sets apart.
        auto body =
            PStyle::CreateStyleFor("Lucida Grande", 13, PColor::Black(), {}, Alignment::Left, 2);
        PText(
            "Notes keep their text in a box; long lines wrap at word boundaries.\nA new "
            "paragraph starts lower.")
            .Draw(dc, Alignment::Left, *body, SRect(10, 10, 230, 100));
        auto title = PStyle::CreateStyleFor("HelveticaNeue-Bold", 16, PColor::SketchColor(),
                                            {.strike = true}, Alignment::Center, 0);
        // The title's box starts at 105, below the body's end at 100, so the two blocks cannot
        // overlap.
        PText("Struck title").Draw(dc, Alignment::Center, *title, SRect(10, 105, 230, 135));
    });
    ExpectLooksLike(painted, "text");
}

}  // namespace
}  // namespace plx
