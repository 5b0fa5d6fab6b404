#include "drawing/paint/PictureCache.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Image.h"
#include "platform/core/Log.h"
#include "support/CaseName.h"
#include "support/GuiApplication.h"

namespace plx {
namespace {

// A picture of the size in one opaque colour.
platform::Image Picture(int width, int height, char red = char(200)) {
    std::string rgba;
    rgba.reserve(size_t(width) * size_t(height) * 4);
    for (int i = 0; i < width * height; ++i)
        rgba += std::string{red, char(40), char(10), char(255)};
    return platform::Image::FromData(platform::Image::EncodePNG(rgba, width, height));
}

std::size_t Lines(platform::Log::Capture const& log, std::string const& text) {
    std::size_t count = 0;
    for (std::string const& line : log.Lines()) count += line.find(text) != line.npos;
    return count;
}

class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override { test::GuiApplication(); }
};

// A picture is decoded once for each size it is drawn at and scaled to that size, never larger
// than it is; a copy of it is the same picture, another picture is decoded anew.
TEST_F(PictureCacheTest, EachPictureIsDecodedAndScaledOncePerSize) {
    PictureCache cache;
    platform::Image const picture = Picture(200, 100);
    QImage const* drawn = cache.Scaled(picture, QSize(50, 25));
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->size(), QSize(50, 25));
    EXPECT_EQ(qRed(drawn->pixel(10, 10)), 200);
    platform::Image const copy = picture;
    for (int paint = 0; paint < 5; ++paint) ASSERT_NE(cache.Scaled(copy, QSize(50, 25)), nullptr);
    EXPECT_EQ(cache.Decodes(), 1u);
    EXPECT_EQ(cache.Scaled(picture, QSize(800, 400))->size(), QSize(200, 100)) << "never larger";
    EXPECT_EQ(cache.Decodes(), 2u);
    QImage const* other = cache.Scaled(Picture(200, 100, char(20)), QSize(50, 25));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(qRed(other->pixel(10, 10)), 20);
    EXPECT_EQ(cache.Decodes(), 3u);
}

// Departure: a picture that needs more memory to decode than the limit (Qt's own default, 128 MB,
// refuses 8192 by 8192 pixels) is not drawn, because decoding sixteen of those kept a document
// from showing for half a minute. It is tried once, and the log says so once.
TEST_F(PictureCacheTest, APictureLargerThanTheLimitIsNotDrawnAndSaysSoOnce) {
    PictureCache cache(1);  // 1 MB: 512 by 512 pixels of four bytes
    platform::Image const large = Picture(1024, 1024);
    platform::Log::Capture log;
    EXPECT_EQ(cache.Scaled(large, QSize(64, 64)), nullptr);
    EXPECT_EQ(cache.Scaled(large, QSize(64, 64)), nullptr);
    EXPECT_EQ(cache.Decodes(), 1u);
    EXPECT_EQ(Lines(log, "Pictures: not drawn"), 1u);
    EXPECT_NE(cache.Scaled(Picture(256, 256), QSize(64, 64)), nullptr);
    EXPECT_EQ(cache.Scaled(platform::Image(), QSize(64, 64)), nullptr);
}

}  // namespace
}  // namespace plx
