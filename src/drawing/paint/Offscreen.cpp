/*
 * Allocates a transparent image and opens a graphics context on it, undoing both if painting
 * cannot start, so that a buffer and a context are first present or absent together.
 */
#include "drawing/paint/Offscreen.h"

#include <cmath>

#include "drawing/paint/PlatformFont.h"
#include "drawing/paint/QuartzDC.h"
#include "platform/qt/GraphicsContext.h"

namespace plx {

Offscreen::Offscreen(SRect const& area) : area_(area) {
    // A size of 10.9 x 0.5 truncates to 10 x 0 and gets no buffer; 16384 x 16384 takes exactly
    // kMaxBytes and is still allowed.
    double w = std::trunc(area.Width());
    double h = std::trunc(area.Height());
    // Checked in doubles first: a huge or non-finite size must not reach an integer.
    if (!(w >= 1 && h >= 1) || w * h * 4 > double(kMaxBytes)) return;
    pixels_ = QImage(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
    if (pixels_.isNull()) return;
    pixels_.fill(Qt::transparent);
    pixels_.setDotsPerMeterX(PlatformFont::kPointDotsPerMeter);
    pixels_.setDotsPerMeterY(PlatformFont::kPointDotsPerMeter);
    cg_ = std::make_unique<platform::GraphicsContext>(static_cast<QPaintDevice*>(&pixels_));
    if (!cg_->Painter()) {
        cg_.reset();
        pixels_ = QImage();
    }
}

Offscreen::~Offscreen() = default;

std::unique_ptr<DC> Offscreen::CreateDC() const { return std::make_unique<QuartzDC>(cg_.get()); }

void Offscreen::Finish() { cg_.reset(); }

}  // namespace plx
