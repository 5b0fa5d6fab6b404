#pragma once

// Notes' pictures as the map draws them: each decoded once, under an allocation limit, and
// scaled once to the size it is drawn at, never larger than it is; later paints of the same
// picture at the same size take the kept result. A picture whose pixels would need more memory
// than the limit to decode, or that does not decode, is not drawn, and one line of the log says
// so. The most recently drawn are kept.
//
// Pictures are told apart by their bytes (platform::Image::SharedData): a picture the note no
// longer holds is not mistaken for a new one.
//
// Main thread only.

#include <QImage>
#include <QSize>

#include <cstddef>
#include <list>
#include <memory>
#include <string>

namespace plx {

namespace platform {
class Image;
}

class PictureCache {
public:
    // Qt's own default: a picture of 8192 by 4096 pixels decodes, one of 8192 by 8192 does not.
    static constexpr int kAllocationLimitMB = 128;
    static constexpr std::size_t kKept = 64;

    explicit PictureCache(int allocationLimitMB = kAllocationLimitMB);

    // The one the map draws with.
    static PictureCache& Shared();

    // The picture at `pixels` (the caller keeps its proportions), or at its own size when that
    // is smaller; null when it cannot be drawn. Valid until the next call.
    QImage const* Scaled(platform::Image const& picture, QSize pixels);

    // How many times a picture was decoded.
    std::size_t Decodes() const { return decodes_; }

private:
    struct Entry {
        std::weak_ptr<std::string const> source;
        QSize size;
        QImage image;  // null: it could not be drawn
    };

    int limitMB_;
    std::list<Entry> kept_;  // most recently drawn first
    std::size_t decodes_ = 0;
};

}  // namespace plx
