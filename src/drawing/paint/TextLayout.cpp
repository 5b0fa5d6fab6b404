/*
 * Lays a text out once, in the constructor, and answers measuring and drawing questions from the
 * result. ForLayout turns paragraph ends into line separators so that a single QTextLayout holds
 * every paragraph. The engine decides where lines break, while the baselines are reckoned here
 * from the font's metrics and kept in lines_. The size queries read only those records; TextLine
 * and LineText go back to the engine through Line::index.
 */
#include "drawing/paint/TextLayout.h"

#include <QTextOption>

#include <algorithm>

#include "drawing/paint/PlatformFont.h"

namespace plx {

namespace {

// The text with every paragraph end ("\n", "\r", "\r\n", U+2029) made a forced line break
// for the layout engine; starts receives where each paragraph after the first begins.
QString ForLayout(QString const& text, std::vector<qsizetype>& starts) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c != u'\n' && c != u'\r' && c != QChar::ParagraphSeparator) {
            out.append(c);
            continue;
        }
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        out.append(QChar::LineSeparator);
        // Positions count in the output, not the input, because "\r\n" shrinks to one unit:
        // "a\r\nb" records 2, not 3.
        starts.push_back(out.size());
    }
    return out;
}

}  // namespace

TextLayout::TextLayout(QString const& text, PlatformFont const& font, TextBox const& box) {
    // This leaves layout_ null and lines_ empty, so TextLine and LineText may be called only with
    // an index that Lines() has.
    if (text.isEmpty() || box.maxLines <= 0) return;
    QFontMetricsF const& metrics = font.metrics;
    double ascent = metrics.ascent();
    double descent = metrics.descent();
    double leading = std::max(metrics.leading(), 0.0);
    double step = (ascent + descent + leading) * box.lineHeightMultiple;

    std::vector<qsizetype> paragraphStarts;
    layout_ = std::make_unique<QTextLayout>(ForLayout(text, paragraphStarts), font.font,
                                            PlatformFont::PointDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout_->setTextOption(option);
    layout_->setCacheEnabled(true);
    layout_->beginLayout();
    double baseline = ascent;
    int paragraph = 0;
    auto nextStart = paragraphStarts.begin();
    while (int(lines_.size()) < box.maxLines) {
        QTextLine line = layout_->createLine();
        if (!line.isValid()) break;
        // One step per line is enough, because each separator forces a new line and even an empty
        // paragraph gets its own.
        if (nextStart != paragraphStarts.end() && line.textStart() >= *nextStart) {
            ++nextStart;
            ++paragraph;
            if (!lines_.empty()) baseline += box.paragraphSpacing;
        }
        // The tolerance keeps rounding from dropping a line that just fits. Leading is left out of
        // the test but counted in usedHeight_: with ascent 10, descent 3 and leading 1, a box 13
        // high takes one line and the used height is 14.
        if (baseline + descent > box.height + 1e-6) break;
        line.setLineWidth(box.width);
        double width = line.naturalTextWidth();
        double x = 0;
        if (box.alignment == Alignment::Center)
            x = (box.width - width) / 2;
        else if (box.alignment == Alignment::Right)
            x = box.width - width;
        // Glyphs come out relative to the start of the baseline; Line says where that lies.
        line.setPosition(QPointF(0, -line.ascent()));
        lines_.push_back(
            Line{QPointF(x, baseline), width, ascent, descent, paragraph, line.lineNumber()});
        usedHeight_ = baseline + descent + leading;
        baseline += step;
    }
    layout_->endLayout();
}

TextLayout::~TextLayout() = default;

bool TextLayout::Overflows(double width, double height) const {
    constexpr double kSlack = 1e-6;
    for (Line const& line : lines_) {
        if (line.origin.x() < -kSlack || line.origin.x() + line.width > width + kSlack ||
            line.origin.y() + line.descent > height + kSlack)
            return true;
    }
    return false;
}

double TextLayout::UsedWidth() const {
    double widest = 0;
    for (Line const& line : lines_) widest = std::max(widest, line.width);
    return widest;
}

QTextLine TextLayout::TextLine(int i) const { return layout_->lineAt(lines_[size_t(i)].index); }

QString TextLayout::LineText(int i) const {
    QTextLine line = TextLine(i);
    QString text = layout_->text().mid(line.textStart(), line.textLength());
    // A line that ends its paragraph can carry the separator from ForLayout, which is no part of
    // the caller's text.
    if (text.endsWith(QChar::LineSeparator)) text.chop(1);
    return text;
}

}  // namespace plx
