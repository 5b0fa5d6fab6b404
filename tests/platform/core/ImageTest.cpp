/*
 * Makes small PNG and JPEG pictures in memory and checks what Image reads from them: format, size,
 * bytes and pixels. PNGs come from Image's own encoder over Pixels, JPEGs straight from libjpeg
 * through EncodeJPEG. Damaged and cut-off copies show which faults are met when the image is made
 * and which only at decoding.
 */
#include "platform/core/Image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <jpeglib.h>

namespace plx::platform {
namespace {

// Four bytes per pixel in RGBA order. Red grows by 40 and wraps at 256, so pixel 7 has 280 - 256 =
// 24.
std::string Pixels(int width, int height) {
    std::string rgba;
    for (int i = 0; i < width * height; ++i)
        rgba += std::string{char(i * 40), char(200), char(10), char(255)};
    return rgba;
}

std::string EncodeJPEG(int width, int height) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that has to be set first.
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::string row(size_t(width) * 3, char(120));
    while (info.next_scanline < info.image_height) {
        JSAMPROW line = reinterpret_cast<JSAMPROW>(row.data());
        // Writing a row advances next_scanline, which ends the loop; the same grey row serves for
        // the whole height.
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    // libjpeg allocated the buffer and leaves it to the caller, so the bytes are copied out before
    // it is freed.
    std::string out(reinterpret_cast<char*>(buffer), size);
    jpeg_destroy_compress(&info);
    free(buffer);
    return out;
}

TEST(ImageTest, APNGKeepsItsBytesAndSize) {
    std::string png = Image::EncodePNG(Pixels(3, 2), 3, 2);
    ASSERT_FALSE(png.empty());
    Image image = Image::FromData(png);
    EXPECT_EQ(image.GetFormat(), Image::Format::kPNG);
    EXPECT_EQ(image.Width(), 3);
    EXPECT_EQ(image.Height(), 2);
    EXPECT_EQ(image.PNGData(), png);
}

TEST(ImageTest, AJPEGIsReadAndGivenAsPNG) {
    Image image = Image::FromData(EncodeJPEG(5, 4));
    EXPECT_EQ(image.GetFormat(), Image::Format::kJPEG);
    EXPECT_EQ(image.Width(), 5);
    EXPECT_EQ(image.Height(), 4);
    Image png = Image::FromData(image.PNGData());
    EXPECT_EQ(png.GetFormat(), Image::Format::kPNG);
    EXPECT_EQ(png.Width(), 5);
}

// Departure: a picture is made from its header alone, and damage past the header shows only where
// its pixels are decoded, because decoding every picture whole while a document opens made sixteen
// pictures of 8192 by 8192 pixels take most of half a minute. Copies share the bytes.
TEST(ImageTest, APictureIsMadeFromItsHeaderAndDamageShowsWhereItIsDecoded) {
    std::string png = Image::EncodePNG(Pixels(30, 20), 30, 20);
    // Inverting the bits is certain to change the byte, and the middle lies well past the header.
    png[png.size() / 2] = char(~png[png.size() / 2]);
    Image const image = Image::FromData(png);
    ASSERT_FALSE(image.IsEmpty());
    EXPECT_EQ(image.Width(), 30);
    EXPECT_EQ(image.Height(), 20);
    EXPECT_TRUE(image.RGBAData().empty());
    Image const copy = image;  // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_EQ(copy.SharedData(), image.SharedData());
    EXPECT_EQ(copy, image);
    EXPECT_EQ(Image().SharedData(), nullptr);
}

TEST(ImageTest, BytesThatAreNoPictureGiveNoImage) {
    std::string png = Image::EncodePNG(Pixels(3, 2), 3, 2);
    // Twenty bytes end the PNG right after its width, before the height; thirty bytes end the JPEG
    // before the segment that holds its size.
    for (std::string bytes : {std::string(), std::string("not a picture"), png.substr(0, 20),
                              EncodeJPEG(4, 4).substr(0, 30)}) {
        Image image = Image::FromData(bytes);
        EXPECT_TRUE(image.IsEmpty());
        EXPECT_TRUE(image.PNGData().empty());
    }
    // Three bytes are too few: 3 by 2 pixels need 24.
    EXPECT_TRUE(Image::EncodePNG("abc", 3, 2).empty());
}

}  // namespace
}  // namespace plx::platform
