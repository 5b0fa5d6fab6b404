/*
 * Recognises PNG and JPEG by their first bytes, reads the size from the header alone, and converts
 * between encoded bytes and RGBA pixels through libpng, libjpeg and libtiff. ReadPNG and ReadJPEG
 * do both jobs: a null rgba pointer stops them after the header, which is how FromData checks a
 * picture, while RGBAData passes a string to get pixels. Decoded pixels are not kept, so each
 * RGBAData or TIFFData call on a picture decodes it again.
 */
#include "platform/core/Image.h"

#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

namespace plx::platform {

namespace {

// Pictures larger than this are refused rather than decoded: a hostile file cannot ask for
// gigabytes of pixels.
constexpr int64_t kMaxPixels = int64_t(1) << 26;

bool LooksLikePNG(std::string const& bytes) {
    return bytes.size() >= 8 &&
           png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) == 0;
}

bool LooksLikeJPEG(std::string const& bytes) {
    return bytes.size() >= 3 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xD8 &&
           uint8_t(bytes[2]) == 0xFF;
}

// Reads a PNG's header, and when its RGBA pixels are asked for decodes it whole.
bool ReadPNG(std::string const& bytes, int32_t& width, int32_t& height, std::string* rgba) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    // Widened to 64 bits before multiplying: 65536 by 65536 would wrap to 0 in 32 bits and pass.
    // 8192 by 8192 is exactly 2^26 and is accepted. A refused picture still writes its size, so
    // width and height count only after true.
    if (int64_t(image.width) * int64_t(image.height) > kMaxPixels || !rgba) {
        bool const fits = int64_t(image.width) * int64_t(image.height) <= kMaxPixels;
        width = int32_t(image.width);
        height = int32_t(image.height);
        png_image_free(&image);
        return fits;
    }
    image.format = PNG_FORMAT_RGBA;
    // The format must be set first, since PNG_IMAGE_SIZE counts channels from it: 3 by 2 pixels
    // give 24 bytes.
    std::string pixels(PNG_IMAGE_SIZE(image), '\0');
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    width = int32_t(image.width);
    height = int32_t(image.height);
    if (rgba) *rgba = std::move(pixels);
    return true;
}

struct JPEGError {
    // Must stay the first member: libjpeg hands back a pointer to this manager, and JPEGFail casts
    // it to the whole JPEGError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg's own error_exit ends the process, and a replacement must not return, so this jumps back
// to the setjmp in ReadJPEG, which then answers false.
void JPEGFail(j_common_ptr info) {
    auto* error = reinterpret_cast<JPEGError*>(info->err);
    std::longjmp(error->jump, 1);
}

// Drops warnings and trace messages. Damage that libjpeg only warns about therefore does not fail
// the decoding.
void JPEGQuiet(j_common_ptr, int) {}

// Reads a JPEG's header, and when its RGBA pixels are asked for decodes it whole. The buffers are
// made before setjmp and freed on return along either path; the jump back only leaves the library's
// own calls.
bool ReadJPEG(std::string const& bytes, int32_t& width, int32_t& height, std::string* rgba) {
    jpeg_decompress_struct info;
    JPEGError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JPEGFail;
    error.manager.emit_message = JPEGQuiet;
    std::vector<unsigned char> row;
    std::string pixels;
    // Zero on the first pass, 1 when JPEGFail jumps here. It has to be set before the library
    // calls below, whose errors land here.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<unsigned char const*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
        int64_t(info.image_width) * int64_t(info.image_height) > kMaxPixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    if (!rgba) {
        width = int32_t(info.image_width);
        height = int32_t(info.image_height);
        jpeg_destroy_decompress(&info);
        return true;
    }
    // Grayscale is expanded to RGB too, so a row holds three bytes a pixel. jpeg_start_decompress
    // settles output_width, so the row is sized after it.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    row.resize(size_t(info.output_width) * 3);
    if (rgba) pixels.reserve(size_t(info.output_width) * info.output_height * 4);
    // Each read advances output_scanline by one. JPEG has no alpha, so the bytes 10 20 30 become
    // 10 20 30 FF, fully opaque.
    while (info.output_scanline < info.output_height) {
        unsigned char* line = row.data();
        jpeg_read_scanlines(&info, &line, 1);
        if (rgba)
            for (size_t x = 0; x < info.output_width; ++x) {
                pixels.append(reinterpret_cast<char const*>(&row[x * 3]), 3);
                pixels.push_back(char(0xFF));
            }
    }
    width = int32_t(info.output_width);
    height = int32_t(info.output_height);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (rgba) *rgba = std::move(pixels);
    return true;
}

// A TIFF written into memory through libtiff's client callbacks.
struct TIFFBuffer {
    std::string bytes;
    toff_t position = 0;

    static tmsize_t Read(thandle_t, void*, tmsize_t) { return 0; }
    // Overwrites at the current position and grows only when the end passes the current size,
    // because libtiff goes back to patch offsets it wrote earlier. With 100 bytes held, 4 bytes at
    // position 4 leave the size at 100; at position 98 they make it 102.
    static tmsize_t Write(thandle_t handle, void* data, tmsize_t size) {
        auto* self = static_cast<TIFFBuffer*>(handle);
        size_t const end = size_t(self->position) + size_t(size);
        if (end > self->bytes.size()) self->bytes.resize(end);
        std::memcpy(self->bytes.data() + self->position, data, size_t(size));
        self->position = end;
        return size;
    }
    static toff_t Seek(thandle_t handle, toff_t offset, int whence) {
        auto* self = static_cast<TIFFBuffer*>(handle);
        toff_t const base = whence == SEEK_CUR ? self->position
                            : whence == SEEK_END ? toff_t(self->bytes.size())
                                                 : 0;
        self->position = base + offset;
        return self->position;
    }
    static int Close(thandle_t) { return 0; }
    static toff_t Size(thandle_t handle) { return static_cast<TIFFBuffer*>(handle)->bytes.size(); }
    static int Map(thandle_t, void**, toff_t*) { return 0; }
    static void Unmap(thandle_t, void*, toff_t) {}
};

void TIFFQuiet(char const*, char const*, va_list) {}

}  // namespace

// The bytes are moved into shared storage only after a reader has accepted the header; otherwise
// the default image is returned, with size 0 by 0.
Image Image::FromData(std::string bytes) {
    Image image;
    int32_t width = 0, height = 0;
    if (LooksLikePNG(bytes) && ReadPNG(bytes, width, height, nullptr))
        image.format_ = Format::kPNG;
    else if (LooksLikeJPEG(bytes) && ReadJPEG(bytes, width, height, nullptr))
        image.format_ = Format::kJPEG;
    else
        return image;
    image.data_ = std::make_shared<std::string const>(std::move(bytes));
    image.width_ = width;
    image.height_ = height;
    return image;
}

std::string const& Image::Data() const {
    static std::string const none;
    return data_ ? *data_ : none;
}

std::string Image::PNGData() const {
    if (format_ == Format::kPNG) return Data();
    if (format_ != Format::kJPEG) return {};
    int32_t width = 0, height = 0;
    std::string rgba;
    if (!ReadJPEG(Data(), width, height, &rgba)) return {};
    return EncodePNG(rgba, width, height);
}

std::string Image::RGBAData() const {
    int32_t width = 0, height = 0;
    std::string rgba;
    if (format_ == Format::kPNG) {
        if (!ReadPNG(Data(), width, height, &rgba)) return {};
    } else if (format_ == Format::kJPEG) {
        if (!ReadJPEG(Data(), width, height, &rgba)) return {};
    }
    return rgba;
}

std::string Image::TIFFData() const {
    std::string const rgba = RGBAData();
    return rgba.empty() ? std::string() : EncodeTIFF(rgba, width_, height_);
}

std::string Image::EncodeTIFF(std::string const& rgba, int32_t width, int32_t height) {
    // 2 by 2 pixels need exactly 16 bytes. The row copies below rely on this to stay inside rgba.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) return {};
    // libtiff reports on standard error unless told otherwise.
    TIFFSetErrorHandler(TIFFQuiet);
    TIFFSetWarningHandler(TIFFQuiet);
    TIFFBuffer buffer;
    TIFF* tiff = TIFFClientOpen("image", "w", &buffer, TIFFBuffer::Read, TIFFBuffer::Write,
                                TIFFBuffer::Seek, TIFFBuffer::Close, TIFFBuffer::Size,
                                TIFFBuffer::Map, TIFFBuffer::Unmap);
    if (!tiff) return {};
    // RGB accounts for three of the four samples; the fourth is declared as alpha that is not
    // multiplied into the colours.
    uint16_t const extra[] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    // libtiff works this out from the row length, so the width, samples and bits must be set
    // before it.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    bool ok = true;
    std::vector<unsigned char> row(size_t(width) * 4);
    for (int32_t y = 0; ok && y < height; ++y) {
        // TIFFWriteScanline takes a writable buffer while rgba is const, so each row is copied
        // out.
        std::memcpy(row.data(), rgba.data() + size_t(y) * row.size(), row.size());
        ok = TIFFWriteScanline(tiff, row.data(), uint32_t(y), 0) >= 0;
    }
    // Closing flushes the last strip and writes the directory into buffer, so the bytes are taken
    // only afterwards.
    TIFFClose(tiff);
    return ok ? std::move(buffer.bytes) : std::string();
}

std::string Image::EncodePNG(std::string const& rgba, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) return {};
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // Encodes once without a buffer just to learn the size, then again below into a string of that
    // size.
    if (!png_image_write_get_memory_size(image, size, 0, rgba.data(), 0, nullptr)) return {};
    std::string out(size, '\0');
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr))
        return {};
    out.resize(size);
    return out;
}

}  // namespace plx::platform
