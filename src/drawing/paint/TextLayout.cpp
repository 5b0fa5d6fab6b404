#include "drawing/paint/TextLayout.h"

#include <QTextOption>

#include <algorithm>

#include "drawing/paint/PlatformFont.h"

namespace plx {

namespace {

std::vector<QString> Paragraphs(QString const& text) {
    std::vector<QString> paragraphs;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c != u'\n' && c != u'\r' && c != QChar::ParagraphSeparator) continue;
        paragraphs.push_back(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    paragraphs.push_back(text.mid(start));
    return paragraphs;
}

}  // namespace

TextLayout::TextLayout(QString const& text, PlatformFont const& font, TextBox const& box) {
    if (text.isEmpty() || box.maxLines <= 0) return;
    QFontMetricsF const& metrics = font.metrics;
    double ascent = metrics.ascent();
    double descent = metrics.descent();
    double leading = std::max(metrics.leading(), 0.0);
    double step = (ascent + descent + leading) * box.lineHeightMultiple;

    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);

    double baseline = ascent;
    bool full = false;
    int paragraph = 0;
    for (QString const& part : Paragraphs(text)) {
        auto layout = std::make_unique<QTextLayout>(part, font.font, PlatformFont::PointDevice());
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        int index = 0;
        for (;;) {
            if (int(lines_.size()) >= box.maxLines || baseline + descent > box.height + 1e-6) {
                full = true;
                break;
            }
            QTextLine line = layout->createLine();
            if (!line.isValid()) break;
            line.setLineWidth(box.width);
            double width = line.naturalTextWidth();
            double x = 0;
            if (box.alignment == Alignment::Center)
                x = (box.width - width) / 2;
            else if (box.alignment == Alignment::Right)
                x = box.width - width;
            // Glyphs come out relative to the start of the baseline; Line says where that lies.
            line.setPosition(QPointF(0, -line.ascent()));
            lines_.push_back(Line{QPointF(x, baseline), width, ascent, paragraph, index++});
            usedHeight_ = baseline + descent + leading;
            baseline += step;
        }
        layout->endLayout();
        paragraphs_.push_back(std::move(layout));
        if (full) break;
        baseline += box.paragraphSpacing;
        ++paragraph;
    }
}

TextLayout::~TextLayout() = default;

double TextLayout::UsedWidth() const {
    double widest = 0;
    for (Line const& line : lines_) widest = std::max(widest, line.width);
    return widest;
}

QTextLine TextLayout::TextLine(int i) const {
    Line const& line = lines_[size_t(i)];
    return paragraphs_[size_t(line.paragraph)]->lineAt(line.index);
}

QList<QGlyphRun> TextLayout::GlyphRuns(int i) const { return TextLine(i).glyphRuns(); }

QString TextLayout::LineText(int i) const {
    QTextLine line = TextLine(i);
    Line const& placed = lines_[size_t(i)];
    return paragraphs_[size_t(placed.paragraph)]->text().mid(line.textStart(), line.textLength());
}

}  // namespace plx
