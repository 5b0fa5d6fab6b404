/*
 * Forwards drawing state to a platform::GraphicsContext and skips the call when there is none.
 * Font name, text size, stroke colour and Y offset are plain members here: setting them does not
 * reach the graphics context, and Restore does not bring back their earlier values.
 */
#include "drawing/paint/QuartzDC.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

#include "drawing/paint/QtGeometry.h"
#include "platform/core/Log.h"

namespace plx {

QuartzDC::QuartzDC() = default;

QuartzDC::QuartzDC(platform::GraphicsContext* cg) : cg_(cg) {}

// owned_ is declared before cg_ and so is already filled when cg_ reads it; swapping the members
// would break this.
QuartzDC::QuartzDC(std::unique_ptr<platform::GraphicsContext> cg)
    : owned_(std::move(cg)), cg_(owned_.get()) {}

QuartzDC::~QuartzDC() = default;

void QuartzDC::Save() {
    ++sSave;
    if (cg_) cg_->SaveGState();
}

void QuartzDC::Restore() {
    // The count is tested as it was before lowering: after one Save it is 1 and passes, with none
    // it is 0 and is logged.
    int before = sSave--;
    if (before <= 0) platform::Log::Write("DC: Restore without matching Save");
    if (cg_) cg_->RestoreGState();
}

void QuartzDC::Flush() {
    if (cg_) cg_->Flush();
}

void QuartzDC::PenSize(double width) {
    if (cg_) cg_->SetLineWidth(std::max(width, 0.0));
}

// The strength comes from `opacity` alone, as the colour's own alpha is not read: 0.6 gives about
// 0.2.
void QuartzDC::Shadow(double dx, double dy, double blur, PColor const& colour, double opacity) {
    if (!cg_) return;
    // A third of the opacity asked for: full-strength shadows look heavy.
    QColor shadow = QColor::fromRgbF(float(colour.Red() / 65536.0), float(colour.Green() / 65536.0),
                                     float(colour.Blue() / 65536.0),
                                     float(std::clamp(opacity * 0.333, 0.0, 1.0)));
    cg_->SetShadow(QPointF(dx, dy), blur, shadow);
}

void QuartzDC::NoShadow() {
    if (cg_) cg_->SetShadow(QPointF(0, 0), 0, QColor(0, 0, 0, 0));
}

void QuartzDC::SetFont(std::string const& name, double size) {
    fontName_ = name;
    textSize_ = size;
}

void QuartzDC::Opacity(double alpha) {
    if (cg_) cg_->SetAlpha(alpha);
}

void QuartzDC::Antialias(Antialiasing antialiasing) {
    if (cg_) cg_->SetShouldAntialias(antialiasing);
}

void QuartzDC::Dash(double length) {
    if (cg_) cg_->SetLineDash(length);
}

void QuartzDC::Dash(double phase, std::vector<double> const& pattern) {
    if (cg_) cg_->SetLineDash(phase, pattern);
}

void QuartzDC::MiterLimit(double limit) {
    if (cg_) cg_->SetMiterLimit(limit);
}

void QuartzDC::LineCap(platform::LineCap cap) {
    if (cg_) cg_->SetLineCap(cap);
}

void QuartzDC::BlendMode(platform::BlendMode mode) {
    if (cg_) cg_->SetBlendMode(mode);
}

// Moves the origin to the Y offset, then turns the y axis over: with an offset of 100, y 30 lands
// at 70. Scaling first would put it at -130. The offset must be set beforehand, and the change
// lasts until the caller restores the state.
void QuartzDC::ForTextBox() {
    if (!cg_) return;
    cg_->TranslateCTM(0, yOffset_);
    cg_->ScaleCTM(1, -1);
}

void QuartzDC::Translate(SPoint const& by) {
    if (cg_) cg_->TranslateCTM(by.x, by.y);
}

void QuartzDC::TextDrawingMode(platform::TextDrawingMode mode) {
    if (cg_) cg_->SetTextDrawingMode(mode);
}

std::unique_ptr<QImage> QuartzDC::CreateImage() const {
    if (!cg_) return nullptr;
    // A device that is not a QImage gives null. The copy is deep, so later drawing does not alter
    // it.
    auto* image = dynamic_cast<QImage*>(cg_->Device());
    if (!image) return nullptr;
    return std::make_unique<QImage>(image->copy());
}

}  // namespace plx
