/*
 * Paints a sample of one scheme in layers, each over the last: background, swatches, text box,
 * sample text, frame. paintEvent wraps the widget's painter in a DC and hands it to drawRect,
 * which asks the scheme for its values on each paint and keeps none of them. LayOut does the
 * geometry without drawing, and its text box depends on how many swatches came before it.
 */
#include "app/PlxColorSchemeView.h"

#include <QPainter>

#include "app/PlxColorScheme.h"
#include "drawing/paint/DC.h"
#include "drawing/paint/PlatformFont.h"
#include "drawing/paint/SRectDrawing.h"
#include "platform/qt/GraphicsContext.h"

namespace plx {

namespace {

constexpr char kDefaultFont[] = "HelveticaNeue";
constexpr double kDefaultSize = 16;
constexpr char kTextBoxColor[] = "warm gray dark";
constexpr int kFrameGray = 8;

// PColor's channels already have 16 bits, but its alpha is a fraction, so 0.5 becomes 32767.
QColor ToQColor(PColor const& color) {
    return QColor::fromRgba64(color.Red(), color.Green(), color.Blue(),
                              static_cast<quint16>(color.Alpha() * 65535));
}

}  // namespace

// Squares are 16 wide and step by 18, leaving gaps of 2. In bounds 100 wide from 0 they start at
// 0, 18, 36, 54 and 72; the next would end at 106, so it wraps to the left edge, 18 lower. The
// text box hangs from the place after the last swatch: four colours put its top at 32, five at 50,
// since that place has wrapped by then.
PlxColorSchemeView::Layout PlxColorSchemeView::LayOut(SRect const& bounds, std::size_t colors) {
    Layout layout;
    SRect square(bounds.Left(), bounds.Top(), bounds.Left() + kSwatch, bounds.Top() + kSwatch);
    for (std::size_t i = 0; i < colors; ++i) {
        layout.swatches.push_back(square);
        square = SRect(square.Left() + kSwatchStep, square.Top(), square.Right() + kSwatchStep,
                       square.Bottom());
        if (square.Right() > bounds.Right())
            square = SRect(bounds.Left(), square.Top() + kSwatchStep, bounds.Left() + kSwatch,
                           square.Bottom() + kSwatchStep);
    }
    layout.textBox = SRect(bounds.Left() + kInset, square.Bottom() + kInset,
                           bounds.Right() - kInset, bounds.Bottom() - kInset);
    layout.text = SRect(layout.textBox.Left() + kInset, layout.textBox.Top() + 4,
                        layout.textBox.Right() - kInset, layout.textBox.Bottom() - 4);
    return layout;
}

PlxColorSchemeView::PlxColorSchemeView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PlxColorSchemeView"));
}

PlxColorSchemeView::~PlxColorSchemeView() = default;

// Compares pointers, so setting the same scheme object again does not repaint.
void PlxColorSchemeView::setScheme(std::shared_ptr<PlxColorScheme> scheme) {
    if (scheme == scheme_) return;
    scheme_ = std::move(scheme);
    update();
}

std::string PlxColorSchemeView::SampleFont() const {
    std::string const font = scheme_ ? scheme_->findString("mapfont") : std::string();
    return font.empty() ? kDefaultFont : font;
}

// findNumber gives 0 for a missing or unreadable size, so zero and negative sizes take the
// default.
double PlxColorSchemeView::SampleSize() const {
    double const size = scheme_ ? scheme_->findNumber("mapfontsize") : 0;
    return size > 0 ? size : kDefaultSize;
}

// Needs a scheme; drawRect checks for one before calling this or drawSwatches.
void PlxColorSchemeView::drawBackground(DC* dc, SRect const& bounds) {
    PColor const first = scheme_->findColor("mapbackgroundcolor", PColor::White());
    PColor const second = scheme_->findColor("mapbackgroundcolor2", PColor::White());
    // A pattern no fill knows paints as plain.
    if (!paint::GradientFill(dc, bounds, scheme_->findString("mapbackgroundpattern"), first,
                             second))
        paint::GradientFill(dc, bounds, "plain", first, second);
}

// Collects the colours first because the layout needs their count. Returns the text box, not a
// swatch.
SRect PlxColorSchemeView::drawSwatches(DC* dc, SRect const& bounds) {
    std::vector<PColor> colors;
    scheme_->eachColor([&colors](PColor const& color) { colors.push_back(color); });
    Layout const layout = LayOut(bounds, colors.size());
    for (std::size_t i = 0; i < colors.size(); ++i) paint::Fill(dc, layout.swatches[i], colors[i]);
    return layout.textBox;
}

void PlxColorSchemeView::drawRect(DC* dc, SRect const& bounds) {
    if (!scheme_) return;
    drawBackground(dc, bounds);
    SRect const box = drawSwatches(dc, bounds);
    PColor const boxColor = scheme_->colorNamed(kTextBoxColor);
    paint::Fill(dc, box, boxColor);
    // The same insets as LayOut's `text`, worked out again because drawSwatches hands back only
    // the box; the two must change together.
    SRect const text(box.Left() + kInset, box.Top() + 4, box.Right() - kInset, box.Bottom() - 4);
    if (platform::GraphicsContext* cg = dc->GetCG(); cg && cg->Painter()) {
        QPainter& painter = *cg->Painter();
        painter.save();
        QFont font = PlatformFont::Make(SampleFont(), SampleSize(), false, false)->font;
        // Sets the size in whole pixels, dropping any fraction: 14.5 draws at 14.
        font.setPixelSize(static_cast<int>(SampleSize()));
        painter.setFont(font);
        painter.setPen(ToQColor(boxColor.ChooseContrastingBlackOrWhite()));
        painter.drawText(
            QRectF(text.Left(), text.Top(), text.Right() - text.Left(), text.Bottom() - text.Top()),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QString::fromUtf8(kSampleText));
        painter.restore();
    }
    // Drawn last because the background and the first swatch reach the edge of the bounds and
    // would cover the frame.
    dc->SetStroke(PColor::Gray(kFrameGray));
    paint::Frame(dc, bounds);
}

void PlxColorSchemeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    std::unique_ptr<DC> dc = DC::For(&painter);
    drawRect(dc.get(), SRect(0, 0, width(), height()));
}

}  // namespace plx
