/*
 * Builds drawing contexts over a painter or an image, and keeps state saves and ownership paired.
 * Both For functions return an object even on failure: a QuartzDC made without a graphics context.
 * StDrawingState matches one Save with one Restore over its lifetime. StDC keeps a plain pointer
 * beside the owning one, so a copy can share the context without deleting it.
 */
#include "drawing/paint/DC.h"

#include <QImage>
#include <QPainter>

#include "drawing/paint/QuartzDC.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"

namespace plx {

DC::~DC() = default;

std::unique_ptr<DC> DC::For(QPainter* painter) {
    platform::AssertMainThread();
    if (!painter || !painter->isActive()) {
        platform::Log::Write("DC: no CGContextRef NO");
        return std::make_unique<QuartzDC>();
    }
    return std::make_unique<QuartzDC>(std::make_unique<platform::GraphicsContext>(painter));
}

std::unique_ptr<DC> DC::For(QImage* image) {
    platform::AssertMainThread();
    if (image && !image->isNull()) {
        auto cg = std::make_unique<platform::GraphicsContext>(static_cast<QPaintDevice*>(image));
        if (cg->Painter()) return std::make_unique<QuartzDC>(std::move(cg));
    }
    platform::Log::Write("DC: no CGContextRef");
    return std::make_unique<QuartzDC>();
}

std::unique_ptr<QImage> DC::CreateImage() const { return nullptr; }

StDrawingState::StDrawingState(DC* dc) : dc_(dc) {
    if (dc_) dc_->Save();
}

StDrawingState::~StDrawingState() {
    if (dc_) dc_->Restore();
}

void StDrawingState::Reset() {
    if (!dc_) return;
    // Restoring drops what was changed since the save; saving again leaves one save open for the
    // destructor's Restore to match.
    dc_->Restore();
    dc_->Save();
}

StDC::StDC(std::unique_ptr<DC> dc) : dc_(dc.get()), owned_(std::move(dc)) {}

StDC::~StDC() = default;

StDC& StDC::operator=(std::unique_ptr<DC> dc) {
    if (dc.get() == dc_) return *this;
    dc_ = dc.get();
    owned_ = std::move(dc);
    return *this;
}

}  // namespace plx
