/*
 * Lays text out in a box and draws it line by line, with a strikeout where the style asks for one.
 * DrawLine clips and widens the box, then goes through Draw to DrawCT, which builds the attributes
 * and the layout. DoDraw wraps each laid-out line in a PTextLine, whose origin is relative to the
 * box's top left. DrawCT's saved state covers the clip, stroke colour and pen width set on the
 * way.
 */
#include "drawing/paint/PText.h"

#include "graphics/SLine.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/PColorDrawing.h"
#include "drawing/paint/PStyleText.h"
#include "drawing/paint/QtGeometry.h"
#include "drawing/paint/SLineDrawing.h"
#include "drawing/paint/SRectDrawing.h"
#include "drawing/paint/TextAttributes.h"
#include "drawing/paint/TextLayout.h"

namespace plx {

namespace {

constexpr double kShortBox = 48;
constexpr double kOneLineWidth = 999;
constexpr double kStrikeWidth = 2.0;

QString ToQString(UnicodeString const& text) {
    // The buffer need not end in a zero, so its length in UTF-16 units is passed along; fromUtf16
    // copies the text.
    icu::UnicodeString const* utf16 = text.CFString();
    if (!utf16) return {};
    return QString::fromUtf16(utf16->getBuffer(), utf16->length());
}

}  // namespace

void PText::Draw(DC* dc, Alignment alignment, PStyle const& style, SRect const& rect) {
    DrawCT(dc, alignment, style, rect);
}

void PText::DrawLine(DC* dc, Alignment alignment, PStyle const& style, SRect const& rect) {
    if (text_.empty()) return;
    StDrawingState state(dc);
    // Clips to the caller's rectangle before the box is widened. DrawCT sees only the wider box,
    // so its own overflow test would not stop the text at the original right edge.
    paint::Clip(dc, rect);
    SRect box = rect;
    // Right and Center keep the width: a line centred in a box 999 wide would land far to the
    // right of a narrow rectangle.
    if (alignment != Alignment::Right && alignment != Alignment::Center)
        box.SetWidth(kOneLineWidth);
    Draw(dc, alignment, style, box);
}

void PText::DrawCT(DC* dc, Alignment /*alignment*/, PStyle const& style, SRect const& rect) {
    if (!dc || !dc->GetCG() || text_.empty() || rect.Width() < 1) return;
    QString text = ToQString(text_);
    if (text.isEmpty()) return;
    StDrawingState state(dc);
    SRect box = rect;
    // A height of 30 becomes 60, while 48 stays 48. Only the copy grows; the overflow test and the
    // clip below still use the caller's rectangle.
    if (box.Height() < kShortBox) box.SetHeight(box.Height() * 2);
    TextAttributes attributes = paint::CoreText(style);
    TextBox frame{box.Width(),
                  box.Height(),
                  attributes.alignment,
                  attributes.lineHeightMultiple,
                  attributes.paragraphSpacing,
                  kMaxLines};
    TextLayout layout(text, *attributes.font, frame);
    // What stays inside the rectangle needs no clip (clipping costs, and most titles fit).
    if (layout.Overflows(rect.Width(), rect.Height())) paint::Clip(dc, rect);
    DoDraw(dc, layout, attributes, style, box);
}

void PText::DoDraw(DC* dc, TextLayout const& layout, TextAttributes const& attributes,
                   PStyle const& style, SRect const& rect) {
    auto const& lines = layout.Lines();
    for (int i = 0; i < int(lines.size()); ++i) {
        TextLayout::Line const& line = lines[size_t(i)];
        // Holds a reference to the style, not a copy, so it must not outlive this call.
        PTextLine drawn(dc, style, rect, layout.TextLine(i), layout.LineText(i), line.width,
                        line.ascent);
        SPoint origin = ToSPoint(line.origin);
        drawn.DoDrawLine(origin, attributes.colour);
        drawn.DoDrawStrikeout(origin);
    }
}

PTextLine::PTextLine(DC* dc, PStyle const& style, SRect const& rect, QTextLine line, QString text,
                     double width, double ascent)
    : dc_(dc),
      style_(style),
      rect_(rect),
      line_(line),
      text_(std::move(text)),
      width_(width),
      ascent_(ascent) {}

void PTextLine::DoDrawLine(SPoint const& origin, QColor const& colour) {
    platform::GraphicsContext* cg = dc_ ? dc_->GetCG() : nullptr;
    if (!cg) return;
    cg->ShowTextLine(line_, ToQPointF(rect_.TopLeft() + origin), colour, text_);
}

void PTextLine::DoDrawStrikeout(SPoint const& origin) {
    if (!style_.Strike()) return;
    // The stroke colour and pen width are not put back here; the caller must have saved the state,
    // as DrawCT does.
    paint::Stroke(dc_, style_.Color());
    if (dc_) dc_->PenSize(kStrikeWidth);
    double x = rect_.Left() + origin.x;
    // The y axis points down, so subtracting moves up: with the top at 100, a baseline at 12 and
    // an ascent of 12, the strike lies at 109.
    double y = rect_.Top() + origin.y - 0.25 * Ascent();
    // Spans the line's own width from its origin, not the whole box.
    paint::Draw(dc_, SPoint(x, y), SPoint(x + LineWidth(), y));
}

}  // namespace plx
