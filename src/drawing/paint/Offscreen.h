#pragma once

// A pixel buffer the size of a rectangle (whole pixels, truncated), with a graphics context that
// draws into it. A width or height of 0 or less, or a buffer too large to make, gives neither
// buffer nor context: drawing into it then draws nothing.

#include <QImage>

#include <memory>

#include "graphics/SRect.h"

namespace plx {

class DC;

namespace platform {
class GraphicsContext;
}

class Offscreen {
public:
    // Larger buffers are not made (1 GiB of pixels).
    static constexpr long long kMaxBytes = 1LL << 30;

    explicit Offscreen(SRect const& area);
    virtual ~Offscreen();
    Offscreen(Offscreen const&) = delete;
    Offscreen& operator=(Offscreen const&) = delete;

    SRect const& Area() const { return area_; }
    bool HasBuffer() const { return !pixels_.isNull(); }
    // The pixels, premultiplied ARGB; a null image without a buffer.
    QImage const& Image() const { return pixels_; }
    // The bitmap context, or none.
    platform::GraphicsContext* GetCG() const { return cg_.get(); }
    // A drawing context over the bitmap context, owned by the caller, which must not outlive
    // the offscreen. Without a buffer it draws nothing.
    std::unique_ptr<DC> CreateDC() const;
    // Ends drawing (the context goes), so the pixels can be read or copied as they are.
    void Finish();

private:
    QImage pixels_;
    SRect area_;
    std::unique_ptr<platform::GraphicsContext> cg_;
};

}  // namespace plx
