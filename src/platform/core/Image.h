#pragma once

// A picture as a note keeps it: its encoded bytes (PNG or JPEG, as they came) and its size in
// pixels. Bytes whose header is no PNG or JPEG (or asks for more than 2^26 pixels) give
// "no image" (IsEmpty). PNGData gives the picture as PNG bytes, for files that store pictures
// as PNG.
//
// Making an image reads only its header: a picture is decoded where its pixels are needed (the
// map decodes what it draws, drawing/paint/PictureCache.h), and damage past the header shows
// there, as a picture that is not drawn. Decoding runs when PNG bytes are asked of a JPEG and
// for RGBAData and TIFFData. An Image is a plain value, safe to copy and to use from any thread;
// its copies share its bytes (SharedData).

#include <cstdint>
#include <memory>
#include <string>

namespace plx::platform {

class Image {
public:
    enum class Format { kNone, kPNG, kJPEG };

    Image() = default;
    // The bytes when they read as a PNG or JPEG picture; "no image" otherwise.
    static Image FromData(std::string bytes);

    bool IsEmpty() const { return format_ == Format::kNone; }
    Format GetFormat() const { return format_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    std::string const& Data() const;
    // The bytes, shared by every copy of this picture and never changed: what keeps a decoded
    // picture apart from another (null for "no image").
    std::shared_ptr<std::string const> const& SharedData() const { return data_; }
    // The picture as PNG: a PNG's own bytes, a JPEG decoded and encoded again. Empty for "no
    // image" or when encoding fails.
    std::string PNGData() const;

    // The picture as TIFF with LZW compression, for text attachments that keep pictures as
    // TIFF. Empty for "no image" or when encoding fails.
    std::string TIFFData() const;
    // Its RGBA pixels, four bytes each, row by row; empty for "no image" or damaged bytes.
    std::string RGBAData() const;

    // RGBA pixels, four bytes each, row by row, encoded as PNG; empty when the sizes disagree.
    static std::string EncodePNG(std::string const& rgba, int32_t width, int32_t height);
    // The same as TIFF, LZW-compressed, with an unassociated alpha channel.
    static std::string EncodeTIFF(std::string const& rgba, int32_t width, int32_t height);

    bool operator==(Image const& other) const { return Data() == other.Data(); }

private:
    std::shared_ptr<std::string const> data_;
    Format format_ = Format::kNone;
    int32_t width_ = 0;
    int32_t height_ = 0;
};

}  // namespace plx::platform
