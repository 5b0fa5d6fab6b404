#include "mapview/BackdropView.h"

#include <QPainter>

#include "drawing/PStyle.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/Fill.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/QtGeometry.h"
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
constexpr double kTextSize = 18.0;
constexpr double kTextOpacity = 0.5;
// U+1F50E and a space before the message.
constexpr char const* kMagnifier = "\xF0\x9F\x94\x8E ";

}  // namespace

BackdropView::BackdropView(QRectF const& frame, QWidget* parent) : PView(frame, parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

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
    if (name != fillName_ || (image_.isNull() && !fill_)) DoSetFill(name);
}

void BackdropView::DoSetFill(std::string const& name) {
    fillName_ = name;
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
    if (oldFrame.size() != Frame().size()) DoSetFill(fillName_);
}

QImage const& BackdropView::CacheImage() {
    if (!image_.isNull()) return image_;
    QSize const size = Bounds().size().toSize();
    if (size.isEmpty()) return image_;
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    {
        std::unique_ptr<DC> owned = DC::For(&picture);
        DC* dc = owned.get();
        SRect const bounds(0, 0, size.width(), size.height());
        paint::Fill(dc, bounds, PColor::White());
        paint::GradientFill(dc, bounds, pattern_, color_, color2_);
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
    if (MessageArea().IsEmpty()) return;
    DrawShadow(dc);
    DrawMessage(dc);
}

SRect BackdropView::MessageArea() const {
    SRect area = ToSRect(Bounds());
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
    DrawText(dc, kMagnifier + msg_, area);
}

std::unique_ptr<PStyle> BackdropView::CreateTextStyle() {
    PColor colour = PColor::Black();
    colour.SetAlpha(kTextOpacity);
    return PStyle::CreateStyleFor("HelveticaNeue", kTextSize, colour, TextTraits{},
                                  Alignment::Right, 0);
}

void BackdropView::DrawText(DC* dc, std::string const& text, SRect const& r) {
    std::unique_ptr<PStyle> style = CreateTextStyle();
    paint::DrawP(dc, r, text, Alignment::Right, style.get());
}

}  // namespace plx
