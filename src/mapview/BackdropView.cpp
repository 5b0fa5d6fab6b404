/*
 * Paints the backdrop from a picture that is rendered only when a drawing needs it. Set stores the
 * container's settings and drops the picture; the next DrawInto has CacheImage render it again
 * from colours, pattern, fill and opacity, then copies it and lays shadow and message on top. The
 * fill object and the picture replace each other: making a fill drops the picture, and rendering
 * the picture uses up the fill, whose name stays behind to make the next one.
 */
#include "mapview/BackdropView.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "graphics/PStyle.h"
#include "graphics/SFont.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/Fill.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/QtGeometry.h"
#include "drawing/paint/SFontMeasure.h"
#include "drawing/paint/SLineDrawing.h"
#include "drawing/paint/SRectDrawing.h"
#include "model/NodeLook.h"
#include "platform/core/Log.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

constexpr double kMessageInset = 20.0;
constexpr double kMessageDrop = 18.0;
constexpr int kShadowGray = 8;
constexpr double kShadowBlur = 10.0;
constexpr char const* kTextFont = "HelveticaNeue";
constexpr double kTextSize = 18.0;
constexpr double kTextOpacity = 0.5;
// The magnifier before the message is drawn, not typed: no installed face has U+1F50E. Its lens
// and handle, as shares of the text size; a space's width lies between it and the message.
constexpr double kLensDiameter = 0.55;
constexpr double kLensLine = 0.1;
constexpr double kHandleLength = 0.3;
constexpr double kHandleLine = 0.16;
constexpr double kMagnifierGap = 0.3;

}  // namespace

BackdropView::BackdropView(QRectF const& frame, QWidget* parent) : PView(frame, parent) {
    // Qt does not erase the widget before a paint, so the drawing has to cover the whole bounds
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Defined here because the header only declares Fill, and deleting the held fill needs the
// complete type.
BackdropView::~BackdropView() = default;

void BackdropView::Set(Node* container) {
    platform::AssertMainThread();
    if (!container) return;
    NodeLook const look(container);
    SetColor(look.GetColor("MapBackgroundColor"));
    SetColor2(look.GetColor("MapBackgroundColor2"));
    SetPattern(look.GetString("MapBackgroundPattern"));
    SetFill(look.GetString("MapBackgroundFill"));
    SetFillOpacity(look.GetDouble("MapBackgroundFillOpacity"));
    SetUseShadow(look.GetBoolean("MapBackgroundShadow"));
    if (dontDraw_) return;
    // Colours, pattern and opacity are baked into the picture and their setters leave it in place,
    // so it is dropped here after all of them are stored.
    image_ = QImage();
    SetNeedsDisplay();
}

void BackdropView::SetColor(PColor const& colour) {
    color_ = colour;
    SetNeedsDisplay();
}

void BackdropView::SetColor2(PColor const& colour) {
    color2_ = colour;
    SetNeedsDisplay();
}

void BackdropView::SetFill(std::string const& name) {
    // After a rendering the fill is gone but the picture stands for it, so the same name is
    // ignored. With neither of them the fill is made even for an unchanged name.
    if (name != fillName_ || (image_.isNull() && !fill_)) DoSetFill(name);
}

void BackdropView::DoSetFill(std::string const& name) {
    fillName_ = name;
    // A fill still held has not been rendered yet, so there is no picture to drop and the fill can
    // be used as it is.
    if (fill_ && fill_->Name() == name) return;
    SetNeedsDisplay();
    fill_ = std::make_unique<Fill>(name);
    image_ = QImage();
}

void BackdropView::SetMessage(std::string const& message) {
    msg_ = message;
    SetNeedsDisplay();
}

void BackdropView::FrameDidChange(QRectF const& oldFrame) {
    PView::FrameDidChange(oldFrame);
    // A mere move keeps the picture. After a rendering no fill is held, so passing the old name
    // makes a new fill and drops the picture of the old size.
    if (oldFrame.size() != Frame().size()) DoSetFill(fillName_);
}

QImage const& BackdropView::CacheImage() {
    if (!image_.isNull()) return image_;
    QSize const size = Bounds().size().toSize();
    if (size.isEmpty()) return image_;
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    {
        // The block ends the context before the picture it draws into is moved to image_.
        std::unique_ptr<DC> owned = DC::For(&picture);
        DC* dc = owned.get();
        SRect const bounds(0, 0, size.width(), size.height());
        // A new QImage holds undefined pixels; white also lies beneath colours that are partly
        // transparent.
        paint::Fill(dc, bounds, PColor::White());
        paint::GradientFill(dc, bounds, pattern_, color_, color2_);
        // Set after the gradient, so that only the fill is drawn at this opacity.
        dc->Opacity(fillOpacity_);
        if (!fill_) DoSetFill(fillName_);
        if (fill_) fill_->Draw(dc, bounds);
    }
    ++renders_;
    image_ = std::move(picture);
    // The next rendering makes its fill anew from the name.
    fill_.reset();
    return image_;
}

void BackdropView::Draw(QPainter& painter, QRectF const& dirtyRect) {
    StDC dc(DC::For(&painter));
    DrawInto(dc, ToSRect(dirtyRect));
}

void BackdropView::DrawInto(DC* dc, SRect const& dirty) {
    platform::AssertMainThread();
    if (dontDraw_ || dirty.IsEmpty()) return;
    QImage const& cached = CacheImage();
    if (cached.isNull())
        platform::Log::Write("no background image");
    else
        paint::DrawImage(dc, ToSRect(Bounds()), cached);
    // A view too narrow for the message gets no shadow either.
    if (MessageArea().IsEmpty()) return;
    DrawShadow(dc);
    DrawMessage(dc);
}

SRect BackdropView::MessageArea() const {
    SRect area = ToSRect(Bounds());
    // A view 180 wide has a right half of 90, and insets of 20 on both sides leave 50, which just
    // passes; at 179 only 49.5 is left and the area is empty.
    area.SetLeft(area.Left() + area.Width() * 0.5);
    area.Inset(kMessageInset, kMessageInset);
    if (area.Width() < kMinimumMessageWidth) return SRect();
    return area;
}

void BackdropView::DrawShadow(DC* dc) {
    if (!dc || !useShadow_ || !hasFocus_) return;
    StDrawingState state(dc);
    SRect const b = ToSRect(Bounds());
    double const L = b.Left(), T = b.Top(), R = b.Right(), B = b.Bottom();
    dc->Shadow(5, -5, kShadowBlur, PColor::Gray(kShadowGray), 1.0);
    // The strips lie outside the bounds, so only their shadows reach into the view. The vertical
    // offset changes sign for the bottom strip, which lies on the opposite side.
    paint::Paint(dc, SRect(L, T - 10, R, T));
    paint::Paint(dc, SRect(L - 10, T - 10, L, B + 10));
    dc->Shadow(5, 5, kShadowBlur, PColor::Gray(kShadowGray), 1.0);
    paint::Paint(dc, SRect(L, B, R, B + 20));
}

void BackdropView::DrawMessage(DC* dc) {
    if (msg_.empty()) return;
    SRect area = MessageArea();
    if (area.IsEmpty()) return;
    area.Offset(0, kMessageDrop);
    DrawText(dc, msg_, area);
    // Left of the message's first line, which ends at the area's right edge.
    SFont const font(kTextFont, static_cast<float>(kTextSize));
    // Capped at the area's width, so that a message too long for one line puts the magnifier just
    // left of the area.
    double const width = std::min(paint::Width(font, msg_, area), area.Width());
    double const line = paint::LineHeight(font);
    // With the area ending at 380 and a message 100 wide, the box ends at 380 - 100 - 5.4 = 274.6
    // and starts 18 before that. Vertically it is centred on the first line.
    double const right = area.Right() - width - kMagnifierGap * kTextSize;
    DrawMagnifier(dc, SRect(right - kTextSize, area.Top() + (line - kTextSize) / 2, right,
                            area.Top() + (line + kTextSize) / 2));
}

void BackdropView::DrawMagnifier(DC* dc, SRect const& box) {
    StDrawingState state(dc);
    paint::Stroke(dc, TextColour());
    dc->LineCap(platform::LineCap::Round);
    double const size = box.Width();
    double const d = kLensDiameter * size;
    SRect const lens(box.Left(), box.Top(), box.Left() + d, box.Top() + d);
    dc->PenSize(kLensLine * size);
    paint::FrameOval(dc, lens);
    // The handle leaves the lens at its lower right, at 45 degrees.
    double const r = d / 2, along = r * std::sqrt(0.5), handle = kHandleLength * size;
    SPoint const from(lens.Left() + r + along, lens.Top() + r + along);
    dc->PenSize(kHandleLine * size);
    paint::Draw(dc, from, SPoint(from.x + handle, from.y + handle));
}

PColor BackdropView::TextColour() {
    PColor colour = PColor::Black();
    colour.SetAlpha(kTextOpacity);
    return colour;
}

std::unique_ptr<PStyle> BackdropView::CreateTextStyle() {
    return PStyle::CreateStyleFor(kTextFont, kTextSize, TextColour(), TextTraits{},
                                  Alignment::Right, 0);
}

void BackdropView::DrawText(DC* dc, std::string const& text, SRect const& r) {
    std::unique_ptr<PStyle> style = CreateTextStyle();
    paint::DrawP(dc, r, text, Alignment::Right, style.get());
}

}  // namespace plx
