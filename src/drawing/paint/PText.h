#pragma once

// Text drawn into a rectangle of a drawing context with a style: laid out into lines within the
// rectangle (or on one unwrapped line), clipped to it and drawn line by line, at most 999 lines.
// The style's alignment places the lines; the alignment argument only tells DrawLine whether
// to widen its box.
//
// A box less than 48 high is made twice as tall downward before the text is laid out, so a box
// shorter than a line still shows its first line. Text that reaches beyond the rectangle is
// clipped to it.

#include <QString>
#include <QTextLine>

#include <string>

#include "graphics/PStyle.h"
#include "graphics/SPoint.h"
#include "graphics/SRect.h"
#include "foundation/UnicodeString.h"

namespace plx {

class DC;
class TextLayout;
struct TextAttributes;

class PText {
public:
    static constexpr int kMaxLines = 999;

    PText() = default;
    explicit PText(UnicodeString text) : text_(std::move(text)) {}
    explicit PText(std::string const& utf8) : text_(utf8) {}
    virtual ~PText() = default;

    // Lays the text out within rect and draws it.
    virtual void Draw(DC* dc, Alignment alignment, PStyle const& style, SRect const& rect);
    // One line: unless the alignment is Right or Center the box is widened so the line never
    // wraps; the clip still ends it at rect's right edge.
    virtual void DrawLine(DC* dc, Alignment alignment, PStyle const& style, SRect const& rect);
    virtual void DrawCT(DC* dc, Alignment alignment, PStyle const& style, SRect const& rect);

protected:
    // Draws the laid-out lines, each at its origin from rect's top left.
    virtual void DoDraw(DC* dc, TextLayout const& layout, TextAttributes const& attributes,
                        PStyle const& style, SRect const& rect);

private:
    UnicodeString text_;
};

// One laid-out line while it is drawn.
class PTextLine {
public:
    PTextLine(DC* dc, PStyle const& style, SRect const& rect, QTextLine line, QString text,
              double width, double ascent);
    virtual ~PTextLine() = default;

    // Draws the line with its baseline starting at rect's top left + origin.
    void DoDrawLine(SPoint const& origin, QColor const& colour);
    // When the style strikes through: a line 2 points wide in the style's colour, a quarter of
    // the ascent above the baseline.
    void DoDrawStrikeout(SPoint const& origin);
    double Ascent() const { return ascent_; }
    double LineWidth() const { return width_; }

private:
    DC* dc_;
    PStyle const& style_;
    SRect rect_;
    QTextLine line_;
    QString text_;
    double width_;
    double ascent_;
};

}  // namespace plx
