#pragma once

// A bitmap image of the application's resources ("locked.png", the outline's triangles, ...),
// read on first use, kept decoded and drawn into rectangles. PNGBadge finds its file by badge
// name in the badge folders instead.
//
// A file that is missing, or that cannot be decoded, is not looked at again on every draw: it is
// looked for again once kRetryInterval has passed since the last look (a badge added while the
// program runs then shows up), and a file that could not be decoded is read again only once it
// has changed. A file replaced after it was read keeps showing the old picture.
//
// Main thread only.

#include <QImage>

#include <memory>
#include <string>

#include "graphics/SRect.h"
#include "foundation/SFile.h"
#include "foundation/STime.h"
#include "platform/core/Clock.h"

namespace plx {

class DC;

class PNGImage {
public:
    static constexpr double kRetryInterval = 5.0;  // seconds
    static constexpr int kThumbnailSize = 16;

    // How the image meets what is painted: over it, or erasing it where the image is opaque.
    enum class Compositing { Over, KnockOut };

    explicit PNGImage(std::string name);
    virtual ~PNGImage();
    PNGImage(PNGImage const&) = delete;
    PNGImage& operator=(PNGImage const&) = delete;

    std::string const& Name() const { return name_; }
    // The whole image scaled into the rectangle (no aspect correction), upright, at full
    // opacity; nothing for an empty rectangle or without an image.
    void Draw(DC* dc, SRect const& rect) { Draw(dc, rect, Compositing::Over); }
    virtual void Draw(DC* dc, SRect const& rect, Compositing compositing);
    // Whether the file exists, asked anew on every call.
    virtual bool IsValid() const;
    // A copy of the image at 16 x 16, owned by the caller; none without an image.
    virtual std::unique_ptr<QImage> CreateThumbnail();
    // The decoded image, or none.
    virtual QImage const* Image();
    virtual SFile GetFile() const;

private:
    enum class State { NotLoaded, Loaded, Missing, Unreadable };

    std::string name_;
    std::unique_ptr<QImage> image_;
    State state_ = State::NotLoaded;
    platform::Clock::TimePoint lookedAt_{};
    // What the unreadable file was like when it was read.
    STime unreadableModified_;
    std::int64_t unreadableSize_ = -1;
};

// A badge image found by name: the user's badge folder and its sub-folders first, then the
// built-in ones. Names come from documents: a name that would climb out of the badge folders
// finds nothing.
class PNGBadge : public PNGImage {
public:
    using PNGImage::PNGImage;

    // The one badge of the name for the whole process, made on first request. Names are
    // compared byte for byte (case matters).
    static PNGBadge* Get(std::string const& name);

    SFile GetFile() const override;
};

}  // namespace plx
