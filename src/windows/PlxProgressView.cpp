/*
 * Draws a strip from a title and a ratio. Set() and UsingHypertext() store the state and ask for a
 * repaint, and Draw() reads it later.
 */
#include "windows/PlxProgressView.h"

#include <QPainter>

#include <cmath>
#include <memory>

#include "graphics/PColor.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/Gradient.h"
#include "drawing/paint/PlatformFont.h"
#include "drawing/paint/QtGeometry.h"

namespace plx {

namespace {
constexpr char kProgressTitleFont[] = "HelveticaNeue";
constexpr double kProgressTitleSize = 11;
constexpr int kProgressTitleGray = 8;
constexpr int kProgressFrameGray = 4;
}  // namespace

PlxProgressView::PlxProgressView(QRectF const& frame, QWidget* parent) : PView(frame, parent) {}

void PlxProgressView::UsingHypertext(Hypertext* hypertext) {
    // Only the address is compared; the hypertext is not otherwise used here.
    if (hypertext == hypertext_) return;
    hypertext_ = hypertext;
    current_.clear();
    value_ = 0;
    SetNeedsDisplay();
}

void PlxProgressView::Set(std::string const& title, double ratio) {
    if (title != kKeepTitle) current_ = title;
    // A ratio that is no number draws no marker rather than one somewhere off the strip.
    value_ = std::isfinite(ratio) ? ratio : 0;
    SetNeedsDisplay();
}

// A value of 0.25 in bounds 200 wide starting at 0 puts the marker at 50.
double PlxProgressView::MarkerX() const { return Bounds().left() + value_ * Bounds().width(); }

void PlxProgressView::Draw(QPainter& painter, QRectF const&) {
    QRectF const bounds = Bounds();
    if (std::unique_ptr<DC> dc = DC::For(&painter)) Gradient::ForControl(dc.get(), ToSRect(bounds));
    if (!current_.empty()) {
        auto font = PlatformFont::Make(kProgressTitleFont, kProgressTitleSize, false, false);
        // Keeps the title's font and pen from reaching the later drawing.
        painter.save();
        if (font) painter.setFont(font->font);
        painter.setPen(ToQColor(PColor::Gray(kProgressTitleGray)));
        painter.drawText(bounds.adjusted(kTitleInsetX, kTitleInsetY, -kTitleInsetX, -kTitleInsetY),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         QString::fromStdString(current_));
        painter.restore();
    }
    double const x = MarkerX();
    // Drawn after the title, so it lies over the text; the flat cap ends the line exactly at the
    // top and bottom edges.
    painter.setPen(QPen(ToQColor(PColor::GuideColor()), kMarkerWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(x, bounds.top()), QPointF(x, bounds.bottom()));
    painter.setPen(QPen(ToQColor(PColor::Gray(kProgressFrameGray)), 1));
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on its path, so the half-unit inset keeps the frame inside: with a left
    // edge at 0 the line runs at 0.5 and covers 0 to 1.
    painter.drawRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace plx
