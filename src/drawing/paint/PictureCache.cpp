#include "drawing/paint/PictureCache.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <algorithm>

#include "platform/core/Image.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"

namespace plx {

PictureCache::PictureCache(int allocationLimitMB) : limitMB_(allocationLimitMB) {}

PictureCache& PictureCache::Shared() {
    static PictureCache* cache = new PictureCache;  // never destroyed: painting may run at exit
    return *cache;
}

QImage const* PictureCache::Scaled(platform::Image const& picture, QSize pixels) {
    platform::AssertMainThread();
    std::shared_ptr<std::string const> const& bytes = picture.SharedData();
    if (!bytes || picture.IsEmpty()) return nullptr;
    // Never larger than the picture itself: the painter enlarges.
    QSize const own(picture.Width(), picture.Height());
    if (pixels.isEmpty() || pixels.width() > own.width() || pixels.height() > own.height())
        pixels = own;
    for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        std::shared_ptr<std::string const> const source = it->source.lock();
        if (source != bytes || it->size != pixels) continue;
        kept_.splice(kept_.begin(), kept_, it);
        return kept_.front().image.isNull() ? nullptr : &kept_.front().image;
    }
    // Forget pictures no note holds any more, and the least recently drawn.
    kept_.remove_if([](Entry const& entry) { return entry.source.expired(); });
    while (kept_.size() >= kKept) kept_.pop_back();

    Entry entry{bytes, pixels, QImage()};
    QByteArray const data = QByteArray::fromRawData(bytes->data(), qsizetype(bytes->size()));
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(limitMB_);
    // A JPEG decodes straight at the smaller size. A PNG is decoded whole and then scaled: asked
    // for a smaller size, Qt's decoder would check the limit against that size and still decode
    // the whole picture.
    bool const scalesAsItDecodes = picture.GetFormat() == platform::Image::Format::kJPEG;
    if (scalesAsItDecodes) reader.setScaledSize(pixels);
    ++decodes_;
    bool const read = reader.read(&entry.image);
    if (read && !scalesAsItDecodes && entry.image.size() != pixels)
        entry.image = entry.image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!read) {
        entry.image = QImage();
        platform::Log::Write(platform::Log::Level::Warning,
                             "Pictures: not drawn, a picture of " + std::to_string(own.width()) +
                                 " by " + std::to_string(own.height()) +
                                 " pixels could not be decoded within " + std::to_string(limitMB_) +
                                 " MB: " + reader.errorString().toStdString());
    }
    kept_.push_front(std::move(entry));
    return kept_.front().image.isNull() ? nullptr : &kept_.front().image;
}

}  // namespace plx
