/*
 * Paints one drawing pass of a timeline's backdrop from a copied set of values, through whatever
 * DC was last set. The order matters: the tinted areas go down first, then the bands, whose blend
 * modes act on those tinted pixels. DrawBackgroundLayer runs both steps inside an offscreen image
 * and lays the result over the real context. Grid lines, marker lines and highlighted labels are
 * separate calls on the same DC and frame, so both must be set beforehand.
 */
#include "views/timeline/PlxTimelineScribe.h"

#include <QImage>
#include <QPaintDevice>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <utility>

#include "drawing/layout/LayoutInfo.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/SLineDrawing.h"
#include "drawing/paint/SRectDrawing.h"
#include "graphics/PStyle.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

// The opacity of the out-of-range area, of the dated span's tint and of a marker line.
constexpr double kOutOfRangeOpacity = 0.5;
constexpr double kBackgroundOpacity = 0.25;
constexpr double kMarkerAlpha = 0.3;
// The grid lines are the no-date colour darkened by half.
constexpr double kGridDarkening = 0.5;
// A layer larger than this many pixels is not made: the pass paints in place instead.
constexpr double kMostLayerPixels = 64.0 * 1024 * 1024;

}  // namespace

PlxTimelineScribe::PlxTimelineScribe(TimelineScribeValues values, BandMaker bands)
    : values_(std::move(values)), bands_(std::move(bands)) {}

PlxTimelineScribe::~PlxTimelineScribe() = default;

// With xStart 100, width 800 and margin 20 the span runs from 100 to 940, as the margin counts
// once at each end. The top is 0 rather than the frame's top.
SRect PlxTimelineScribe::Bounds() const {
    return SRect(values_.xStart, 0, values_.xStart + values_.width + 2 * values_.margin,
                 frame_.Bottom());
}

// Both comparisons are strict: a text size of exactly 16 gives 28, and exactly 8 gives 20.
double PlxTimelineScribe::LabelSize() const {
    if (values_.textSize > 16) return 36;
    if (values_.textSize > 8) return 28;
    return 20;
}

std::unique_ptr<PStyle> PlxTimelineScribe::CreateLabelStyle(PColor const& colour) const {
    return PStyle::CreateStyleFor(values_.fontName, LabelSize(), colour, TextTraits{},
                                  Alignment::Left, 0);
}

void PlxTimelineScribe::DrawNoDate() {
    SRect const r(values_.xNoDate, 0, values_.xOutOfRange, frame_.Bottom());
    paint::Fill(dc_, r, kNoDateColor);
    std::unique_ptr<PStyle> style = CreateLabelStyle(kNoDateColor);
    style->SetAlignment(Alignment::Center);
    if (r.Width() > 0) paint::DrawLineP(dc_, r, kNoDate, Alignment::Center, style.get());
}

void PlxTimelineScribe::DrawOutOfRange() {
    SRect const r(values_.xOutOfRange, 0, values_.xStart, frame_.Bottom());
    paint::Fill(dc_, r, kOutOfRangeColor, kOutOfRangeOpacity);
    std::unique_ptr<PStyle> style = CreateLabelStyle(kOutOfRangeColor);
    style->SetAlignment(Alignment::Center);
    if (r.Width() > 0) paint::DrawLineP(dc_, r, kOutOfRange, Alignment::Center, style.get());
}

void PlxTimelineScribe::DrawBackground() {
    platform::AssertMainThread();
    DrawNoDate();
    DrawOutOfRange();
    paint::Fill(dc_, Bounds(), values_.background, kBackgroundOpacity);
}

// The bands' source-in fill takes its coverage from pixels already there, so the whole pass is
// built on a transparent image first. The layer covers just the visible part of the frame, at
// device resolution, to keep it small and sharp.
void PlxTimelineScribe::DrawBackgroundLayer(PColor const& bandColour) {
    platform::AssertMainThread();
    platform::GraphicsContext* cg = dc_ ? dc_->GetCG() : nullptr;
    std::optional<QRectF> const visible = cg ? cg->VisibleRect() : std::nullopt;
    QRectF const frame(frame_.Left(), frame_.Top(), frame_.Width(), frame_.Height());
    QRectF const area = visible ? visible->intersected(frame) : QRectF();
    QTransform const& ctm = cg ? cg->CTM() : QTransform();
    // The length of the transformed x unit vector, so a rotation does not alter it. A zoom of 1.5
    // on a display with a pixel ratio of 2 gives 3, and a 400 by 300 area then needs 1200 by 900
    // pixels.
    double scale = std::hypot(ctm.m11(), ctm.m12());
    if (QPaintDevice* device = cg ? cg->Device() : nullptr) scale *= device->devicePixelRatioF();
    if (!std::isfinite(scale) || scale <= 0) scale = 1;
    double const pixels = area.width() * scale * area.height() * scale;
    // Written as a negated comparison so that a NaN pixel count also takes the in-place path. The
    // limit is 67,108,864 pixels, which at four bytes each is 256 MB.
    if (!visible || !(pixels <= kMostLayerPixels)) {
        // Nothing to paint into (a recording context), or too large a layer: in place.
        DrawBackground();
        DrawBands(bandColour);
        return;
    }
    if (area.isEmpty()) return;
    QImage layer(int(std::ceil(area.width() * scale)), int(std::ceil(area.height() * scale)),
                 QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        std::unique_ptr<DC> layerDC = DC::For(&layer);
        if (platform::GraphicsContext* inner = layerDC->GetCG()) {
            // Maps the area's top left corner to pixel 0, 0, so the drawing methods keep using
            // view coordinates. At scale 2, a point 10 to the right of the area's left edge lands
            // on pixel 20.
            inner->ScaleCTM(scale, scale);
            inner->TranslateCTM(-area.left(), -area.top());
        }
        // The drawing methods paint through dc_, so it points at the layer for their duration. It
        // must be put back before layerDC is destroyed at the end of this block, and before
        // DrawImage paints into the outer context.
        DC* const outer = std::exchange(dc_, layerDC.get());
        DrawBackground();
        DrawBands(bandColour);
        dc_ = outer;
    }
    paint::DrawImage(dc_, SRect(area.left(), area.top(), area.right(), area.bottom()), layer);
}

int PlxTimelineScribe::NumberOfBands() const { return static_cast<int>(values_.bandEnds.size()); }

// Without a band maker the result has the index but empty rectangles and label. Otherwise the
// maker's own index is overwritten by the one asked for, because DrawBand picks the colour by its
// parity.
TimelineScribeBand PlxTimelineScribe::BandInfo(int index) const {
    SFont font(values_.fontName);
    font.SetSize(static_cast<float>(LabelSize()));
    if (!bands_) return TimelineScribeBand{index, {}, {}, {}};
    TimelineScribeBand band = bands_(index, Bounds(), font);
    band.index = index;
    return band;
}

void PlxTimelineScribe::DrawBands(PColor const& colour) {
    for (int i = 0; i < NumberOfBands(); ++i) DrawBandWithIndex(i, colour);
}

void PlxTimelineScribe::DrawBandWithIndex(int index, PColor const& colour) {
    DrawBand(BandInfo(index), colour);
}

// Source-in keeps the coverage already painted and replaces its colour: over a background tint of
// 0.25 alpha, an opaque band colour comes out at 0.25. Copy mode then makes the label's pixels
// replace the band's instead of blending with them. The saved state restores the blend mode on
// return.
void PlxTimelineScribe::DrawBand(TimelineScribeBand const& band, PColor const& colour) {
    if (!dc_) return;
    StDrawingState saved(dc_);
    dc_->BlendMode(platform::BlendMode::SourceIn);
    bool const odd = band.index % 2 != 0;
    paint::Fill(dc_, band.rect, odd ? colour.Mix(values_.timeline, 0.5) : colour);
    dc_->BlendMode(platform::BlendMode::Copy);
    std::unique_ptr<PStyle> style = CreateLabelStyle(values_.bandLabel);
    paint::DrawLineP(dc_, band.labelRect, band.label, Alignment::Left, style.get());
}

// Five bands darken by 0.15, six or more by 0.05.
PColor PlxTimelineScribe::BandLabelColor(PColor const& colour, int index) const {
    double const d = NumberOfBands() < kManyBands ? kLabelDarkening : kManyBandsLabelDarkening;
    bool const odd = index % 2 != 0;
    return (odd ? colour.Mix(values_.timeline, 0.5) : colour).Darker(d);
}

void PlxTimelineScribe::DrawGrid() {
    if (!dc_) return;
    StDrawingState saved(dc_);
    paint::Stroke(dc_, kNoDateColor.Darker(kGridDarkening));
    SRect const bounds = Bounds();
    for (double x : values_.gridPositions) paint::Draw(dc_, x, bounds.Top(), x, bounds.Bottom());
}

// Notes left of the dated span get no line, nor do hidden or invalid records. The colour's own
// alpha is replaced, not multiplied. An x position of 120.7 is cut to 120, and the view margin of
// 8 puts the line at 128.
void PlxTimelineScribe::DrawTimelineMarker(LayoutInfo const* record) {
    if (!dc_ || !record || !record->IsValid() || !record->Visible()) return;
    if (record->XPos() < values_.xStart) return;
    if (!record->GetBoolean("TimelineMarker") && !record->IsSelected()) return;
    StDrawingState saved(dc_);
    PColor colour = record->GetColor("Color2");
    colour.SetAlpha(kMarkerAlpha);
    paint::Stroke(dc_, colour);
    // The record's bounds are the item's own: the line starts that far down the view.
    double const x = std::trunc(double(record->XPos())) + ViewMargin();
    paint::Draw(dc_, x, record->Bounds().Bottom() + 1, x, Bounds().Bottom());
}

// Asks the band maker again, so the text lands on the rectangle the band pass used as long as the
// values and frame are unchanged.
void PlxTimelineScribe::WriteLabel(int index, PColor const& colour) {
    if (index < 0 || !dc_) return;
    TimelineScribeBand const band = BandInfo(index);
    std::unique_ptr<PStyle> style = CreateLabelStyle(colour);
    paint::DrawLineP(dc_, band.labelRect, band.label, Alignment::Left, style.get());
}

void PlxTimelineScribe::HighlightBand(int index) { WriteLabel(index, PColor::BrightRed()); }

void PlxTimelineScribe::UnHighlightBand(int index) {
    WriteLabel(index, BandLabelColor(values_.timeline, index));
}

}  // namespace plx
