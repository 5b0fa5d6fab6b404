#pragma once

// The one routine that lays text out into lines, for measuring and for drawing alike.
//
// The text is split into paragraphs at line ends ("\n", "\r", "\r\n", U+2029); each paragraph is
// broken into lines at word boundaries within the box's width (a word longer than the width is
// broken where it must). The first baseline lies one ascent below the box's top; each further
// line lies one line height (ascent + descent + leading) times the line height multiple lower,
// and paragraph spacing is added between paragraphs. Lines are placed while they fit in the
// box's height, up to a limit of lines. Positions are in points from the box's top left corner,
// y downward.

#include <QString>
#include <QTextLayout>

#include <climits>
#include <memory>
#include <vector>

#include "graphics/PStyle.h"

namespace plx {

struct PlatformFont;

struct TextBox {
    double width = 0;
    double height = 0;
    Alignment alignment = Alignment::Left;
    double lineHeightMultiple = 1;
    double paragraphSpacing = 0;
    int maxLines = INT_MAX;
};

class TextLayout {
public:
    struct Line {
        // Where the baseline begins, from the box's top left.
        QPointF origin;
        // The width of the line's text.
        double width = 0;
        double ascent = 0;
        double descent = 0;
        int paragraph = 0;
        int index = 0;  // in the layout engine's lines
    };

    TextLayout(QString const& text, PlatformFont const& font, TextBox const& box);
    ~TextLayout();
    TextLayout(TextLayout const&) = delete;
    TextLayout& operator=(TextLayout const&) = delete;

    std::vector<Line> const& Lines() const { return lines_; }
    // Whether some line reaches beyond a box of this size (its advances and its descent).
    bool Overflows(double width, double height) const;
    // The widest line; 0 without lines.
    double UsedWidth() const;
    // From the box's top to the bottom of the last line (its descent and leading included).
    double UsedHeight() const { return usedHeight_; }
    // Line i of the layout engine, placed so that it draws from the start of its baseline.
    QTextLine TextLine(int i) const;
    // The text of line i.
    QString LineText(int i) const;

private:
    std::unique_ptr<QTextLayout> layout_;
    std::vector<Line> lines_;
    double usedHeight_ = 0;
};

}  // namespace plx
