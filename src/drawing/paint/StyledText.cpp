/*
 * Draws attributed text by cutting it into paragraphs, turning the attribute runs that overlap
 * each paragraph into Qt formats, and letting a QTextLayout break the paragraph into lines.
 * DrawStyled carries one running height, top, through the paragraphs and stops once it reaches the
 * rectangle's height. Within a paragraph the lines are first created and measured, and drawn only
 * after the layout is closed. Runs, paragraphs and Qt's positions share one unit, UTF-16, so they
 * are compared without conversion.
 */
#include "drawing/paint/StyledText.h"

#include <QTextCharFormat>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <utility>
#include <vector>

#include "drawing/paint/DC.h"
#include "drawing/paint/PlatformFont.h"
#include "drawing/paint/PlxFontCache.h"
#include "drawing/paint/QtGeometry.h"
#include "drawing/paint/SRectDrawing.h"
#include "platform/core/AttributedString.h"
#include "platform/qt/GraphicsContext.h"

namespace plx::paint {

namespace {

bool IsParagraphEnd(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2029; }

// One paragraph of the text: where it starts and ends (its break excluded) in the text's units.
struct Paragraph {
    size_t start = 0;
    size_t end = 0;
};

// Each break closes a paragraph, so there is one paragraph more than there are breaks: an empty
// text gives a single empty one, and "a\r\nb" gives {0, 1} and {3, 4}.
std::vector<Paragraph> Paragraphs(std::u16string const& text) {
    std::vector<Paragraph> paragraphs;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!IsParagraphEnd(text[i])) continue;
        paragraphs.push_back({start, i});
        // Without this skip the "\n" of a "\r\n" would close an extra, empty paragraph.
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    paragraphs.push_back({start, text.size()});
    return paragraphs;
}

// Reads defaults.font unchecked, so the caller must have made sure it is set. Colours go into the
// format only where the run has them, which leaves other runs to the colour passed along when the
// line is drawn.
QTextCharFormat FormatOf(platform::TextAttributes const& a, StyledTextDefaults const& defaults) {
    PlatformFont const& fallback = *defaults.font;
    std::string const name = a.fontName.empty() ? fallback.face.family : a.fontName;
    double const size = a.fontSize > 0 ? a.fontSize : fallback.font.pointSizeF();
    QTextCharFormat format;
    format.setFont(PlxFontCache::Shared().Get(name, size, a.bold, a.italic)->font);
    if (a.underline != platform::UnderlineStyle::None) format.setFontUnderline(true);
    if (a.strikethrough) format.setFontStrikeOut(true);
    if (a.hasForeground)
        format.setForeground(QColor::fromRgbF(float(a.foreground.Red()), float(a.foreground.Green()),
                                              float(a.foreground.Blue()),
                                              float(a.foreground.Alpha())));
    if (a.hasBackground)
        format.setBackground(QColor::fromRgbF(float(a.background.Red()), float(a.background.Green()),
                                              float(a.background.Blue()),
                                              float(a.background.Alpha())));
    return format;
}

Qt::Alignment AlignmentOf(platform::TextAlignment alignment) {
    switch (alignment) {
        case platform::TextAlignment::Right:
            return Qt::AlignRight;
        case platform::TextAlignment::Center:
            return Qt::AlignHCenter;
        case platform::TextAlignment::Justified:
            return Qt::AlignJustify;
        default:
            return Qt::AlignLeft;
    }
}

}  // namespace

int DrawStyled(DC* dc, SRect const& rect, platform::AttributedString const& text,
               StyledTextDefaults const& defaults) {
    platform::GraphicsContext* cg = dc ? dc->GetCG() : nullptr;
    // The negated comparisons also turn away a width or height that is NaN, which a plain "less
    // than" test would let through.
    if (!cg || !defaults.font || text.Empty() || !(rect.Width() >= 1) || !(rect.Height() > 0))
        return 0;
    StDrawingState state(dc);
    Clip(dc, rect);
    std::u16string const& units = text.Utf16();
    double const width = rect.Width();
    double top = 0;
    int drawn = 0;
    for (Paragraph const& paragraph : Paragraphs(units)) {
        if (top >= rect.Height()) break;
        // Alignment and spacing come from the paragraph's first unit, so later runs cannot change
        // them. After a trailing break the start equals the text's length, and that position is
        // asked for too.
        platform::TextAttributes const& first = text.AttributesAt(paragraph.start);
        size_t const length = paragraph.end - paragraph.start;
        QString const shown = QString::fromUtf16(units.data() + paragraph.start, qsizetype(length));
        QList<QTextLayout::FormatRange> formats;
        for (auto const& run : text.Runs()) {
            // Cuts the run to the paragraph and counts from the paragraph's start: a run over 3 to
            // 10 in a paragraph over 5 to 20 becomes a format at 0 of length 5.
            size_t const from = std::max(run.range.location, paragraph.start);
            size_t const to = std::min(run.range.End(), paragraph.end);
            if (from >= to) continue;
            formats.append({int(from - paragraph.start), int(to - from),
                            FormatOf(run.attributes, defaults)});
        }
        // An empty paragraph still takes a line of its font.
        QFont const font = formats.isEmpty() ? FormatOf(first, defaults).font()
                                             : formats.front().format.font();
        QTextLayout layout(shown, font, PlatformFont::PointDevice());
        layout.setFormats(formats);
        QTextOption option(AlignmentOf(first.paragraph.alignment));
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setUseDesignMetrics(true);
        layout.setTextOption(option);
        layout.beginLayout();
        // Each line with where its baseline starts, from the rectangle's top left.
        std::vector<std::pair<QTextLine, QPointF>> lines;
        while (top < rect.Height()) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            // The width must be set before the ascent and natural width are read, since setting it
            // is what fills the line with text.
            line.setLineWidth(width);
            // Glyphs come out relative to the start of the baseline.
            line.setPosition(QPointF(0, -line.ascent()));
            // With a width of 200 and text 150 wide, right alignment starts at 50 and centred at
            // 25; left and justified lines start at 0.
            double const slack = width - line.naturalTextWidth();
            double const x = option.alignment() & Qt::AlignRight     ? slack
                             : option.alignment() & Qt::AlignHCenter ? slack / 2
                                                                     : 0;
            lines.emplace_back(line, QPointF(x, top + line.ascent()));
            // Negative leading counts as none, so it cannot pull lines together: ascent 10,
            // descent 3, leading -1 and line spacing 2 move top by 15.
            top += line.ascent() + line.descent() + std::max(line.leading(), 0.0) +
                   first.paragraph.lineSpacing;
        }
        layout.endLayout();
        // The lines refer to layout's own data, so they have to be drawn while it is alive.
        for (auto const& [line, origin] : lines) {
            QString const part = shown.mid(line.textStart(), line.textLength());
            cg->ShowTextLine(line, ToQPointF(rect.TopLeft()) + origin, defaults.colour, part);
            ++drawn;
        }
        top += first.paragraph.paragraphSpacing;
    }
    return drawn;
}

}  // namespace plx::paint
