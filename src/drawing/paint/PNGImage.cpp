/*
 * Loads pictures lazily and draws them, with a small state machine that limits how often a failing
 * file is touched. Image does the loading, and both Draw and CreateThumbnail go through it. It
 * finds the file through the virtual GetFile, so a badge changes only where the file is looked
 * for. Once loaded, the picture is returned without going back to the disk.
 */
#include "drawing/paint/PNGImage.h"

#include <map>

#include "drawing/paint/DC.h"
#include "drawing/paint/QtGeometry.h"
#include "platform/core/MainQueue.h"

namespace plx {

PNGImage::PNGImage(std::string name) : name_(std::move(name)) {}

PNGImage::~PNGImage() = default;

SFile PNGImage::GetFile() const { return SFile::ResourceFile(name_); }

bool PNGImage::IsValid() const { return GetFile().Exists(); }

QImage const* PNGImage::Image() {
    platform::AssertMainThread();
    if (state_ == State::Loaded) return image_.get();
    // After a failed look at second 10, calls before second 15 return at once; the very first call
    // skips this wait.
    if (state_ != State::NotLoaded &&
        platform::Clock::Now() < lookedAt_ + platform::Clock::Interval(kRetryInterval))
        return nullptr;
    lookedAt_ = platform::Clock::Now();
    SFile file = GetFile();
    if (!file.Exists()) {
        state_ = State::Missing;
        return nullptr;
    }
    // Taken before the data is read: if the file changes during the read, the recorded values are
    // the older ones and the next look reads it again.
    STime modified = file.Modified();
    std::int64_t size = file.FileSize();
    // Not changed since it could not be decoded: no use reading it again.
    if (state_ == State::Unreadable && modified == unreadableModified_ && size == unreadableSize_)
        return nullptr;
    auto image = std::make_unique<QImage>();
    std::optional<std::string> data = file.ReadData();
    if (!data ||
        !image->loadFromData(reinterpret_cast<uchar const*>(data->data()), int(data->size()))) {
        state_ = State::Unreadable;
        unreadableModified_ = modified;
        unreadableSize_ = size;
        return nullptr;
    }
    image_ = std::move(image);
    state_ = State::Loaded;
    return image_.get();
}

std::unique_ptr<QImage> PNGImage::CreateThumbnail() {
    QImage const* image = Image();
    if (!image) return nullptr;
    return std::make_unique<QImage>(image->scaled(kThumbnailSize, kThumbnailSize,
                                                  Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void PNGImage::Draw(DC* dc, SRect const& rect, Compositing compositing) {
    if (rect.IsEmpty()) return;
    StDrawingState state(dc);
    platform::GraphicsContext* cg = dc ? dc->GetCG() : nullptr;
    QImage const* image = Image();
    if (!cg || !image) return;
    // Overrides an opacity the caller may have set; the state guard gives it back afterwards.
    cg->SetAlpha(1.0);
    // DestinationOut ignores the image's colours and uses its alpha: opaque pixels erase what is
    // there, half-transparent ones leave half of it.
    if (compositing == Compositing::KnockOut) cg->SetBlendMode(platform::BlendMode::DestinationOut);
    cg->DrawImage(ToQRectF(rect), *image);
}

PNGBadge* PNGBadge::Get(std::string const& name) {
    platform::AssertMainThread();
    // Badges live as long as the process.
    static auto* cache = new std::map<std::string, std::unique_ptr<PNGBadge>>;
    std::unique_ptr<PNGBadge>& badge = (*cache)[name];
    if (!badge) badge = std::make_unique<PNGBadge>(name);
    return badge.get();
}

SFile PNGBadge::GetFile() const { return SFile::PNGBadge(Name()); }

}  // namespace plx
