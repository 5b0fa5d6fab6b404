/*
 * Draws a strip over the text view with ticks and with marks for the paragraph at the caret. No
 * marks are stored: caret moves and text changes ask for a repaint, and paintEvent reads them
 * afresh through Current. view_ clears itself when the text view goes, after which the ruler
 * paints its background alone.
 */
#include "textpane/PlxTextRuler.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <QTextBlock>
#include <QTextCursor>

#include "platform/qt/TextDocumentBridge.h"
#include "textpane/PlxTextView.h"

namespace plx {

PlxTextRuler::PlxTextRuler(PlxTextView& view, QWidget* parent) : QWidget(parent), view_(&view) {
    setObjectName(QStringLiteral("textRuler"));
    setFixedHeight(kHeight);
    connect(&view, &QTextEdit::cursorPositionChanged, this, [this] { update(); });
    connect(view.document(), &QTextDocument::contentsChanged, this, [this] { update(); });
}

QSize PlxTextRuler::sizeHint() const { return QSize(200, kHeight); }

PlxTextRuler::Marks PlxTextRuler::Current() const {
    Marks marks;
    if (!view_) return marks;
    QTextBlockFormat const format = view_->textCursor().block().blockFormat();
    marks.headIndent = format.leftMargin();
    // The text indent is relative to the left margin: a margin of 36 with an indent of -18 puts
    // the first line at 18 and the rest at 36.
    marks.firstLineHeadIndent = format.leftMargin() + format.textIndent();
    // A stored tail indent wins; otherwise the right margin is made negative, so that it is
    // measured from the right edge.
    marks.tailIndent = format.hasProperty(platform::TextDocumentBridge::kTailIndent)
                           ? format.doubleProperty(platform::TextDocumentBridge::kTailIndent)
                           : -format.rightMargin();
    for (QTextOption::Tab const& tab : format.tabPositions())
        marks.tabStops.push_back(tab.position);
    return marks;
}

void PlxTextRuler::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (!view_) return;
    // The text starts at the view's inset; the ruler lies over the same column.
    double const left = view_->mapTo(this->window(), QPoint(0, 0)).x() -
                        mapTo(this->window(), QPoint(0, 0)).x() + view_->Inset().first;
    // The inset comes off both sides: a viewport 400 wide with an inset of 10 leaves 380 for the
    // text.
    double const right = left + view_->viewport()->width() - 2 * view_->Inset().first;
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
    // A tick each quarter inch, longer at each inch.
    for (int i = 0; left + i * 18.0 < width(); ++i) {
        double const x = left + i * 18.0;
        double const tall = i % 4 == 0 ? 8 : 4;
        painter.drawLine(QPointF(x, height() - tall), QPointF(x, height()));
    }
    Marks const marks = Current();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Text));
    auto triangle = [&](double x, bool down) {
        double const top = down ? 2.0 : 8.0;
        double const tip = down ? 8.0 : 2.0;
        painter.drawPolygon(QPolygonF{QPointF(x - 4, top), QPointF(x + 4, top), QPointF(x, tip)});
    };
    triangle(left + marks.firstLineHeadIndent, true);
    triangle(left + marks.headIndent, false);
    // A tail indent of -10 is drawn 10 to the left of the right edge, while a positive one is a
    // distance from the left edge.
    triangle(marks.tailIndent > 0 ? left + marks.tailIndent : right + marks.tailIndent, false);
    for (double const stop : marks.tabStops) {
        double const x = left + stop;
        // The stem and the short foot end at the same bottom edge, two above the ruler's own, and
        // form an L.
        painter.drawRect(QRectF(x - 0.5, height() - 10, 1, 8));
        painter.drawRect(QRectF(x - 0.5, height() - 3, 5, 1));
    }
}

}  // namespace plx
