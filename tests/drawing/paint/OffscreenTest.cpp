/*
 * Checks which areas get an offscreen buffer and how drawing reaches it. Callers draw through a
 * context from CreateDC, let it go, call Finish and then read the image.
 */
#include "drawing/paint/Offscreen.h"

#include <gtest/gtest.h>

#include <limits>

#include "drawing/paint/DC.h"
#include "drawing/paint/SRectDrawing.h"
#include "support/GuiApplication.h"

namespace plx {
namespace {

class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override { plx::test::GuiApplication(); }
};

TEST_F(OffscreenTest, SizesThatMakeNoBufferDrawNothing) {
    double const huge = 1e6;
    double const nan = std::numeric_limits<double>::quiet_NaN();
    // A width of 0.9 holds no whole pixel, and a million by a million would need 10^12 of them.
    // Sizes that are negative, NaN or infinite get no buffer either.
    for (SRect area : {SRect(0, 0, 0, 10), SRect(0, 0, 10, 0), SRect(0, 0, -5, 10),
                       SRect(0, 0, 0.9, 10), SRect(0, 0, huge, huge), SRect(0, 0, nan, 10),
                       SRect(0, 0, std::numeric_limits<double>::infinity(), 10)}) {
        Offscreen offscreen(area);
        EXPECT_FALSE(offscreen.HasBuffer()) << area.DebugString();
        EXPECT_EQ(offscreen.GetCG(), nullptr);
        std::unique_ptr<DC> dc = offscreen.CreateDC();
        EXPECT_EQ(dc->GetCG(), nullptr);
        paint::Fill(dc.get(), SRect(0, 0, 5, 5), PColor::Black());  // nothing happens
    }
}

TEST_F(OffscreenTest, BufferIsTheAreaInWholePixelsAndStartsClear) {
    Offscreen offscreen(SRect(10, 10, 30.7, 25.2));
    ASSERT_TRUE(offscreen.HasBuffer());
    // Fractions are cut off: 20.7 by 15.2 becomes 20 by 15.
    EXPECT_EQ(offscreen.Image().size(), QSize(20, 15));
    EXPECT_EQ(offscreen.Image().pixelColor(3, 3).alpha(), 0);
    {
        std::unique_ptr<DC> dc = offscreen.CreateDC();
        // Coordinates start at the buffer's own corner, not at the area's origin of 10, 10.
        paint::Fill(dc.get(), SRect(0, 0, 4, 4), PColor::BrightBlue());
    }
    offscreen.Finish();
    EXPECT_EQ(offscreen.Image().pixelColor(1, 1), QColor(0x30, 0x30, 0xff));
}

}  // namespace
}  // namespace plx
