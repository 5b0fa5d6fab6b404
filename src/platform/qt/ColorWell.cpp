/*
 * Draws a colour swatch that opens one shared colour dialog when clicked, and carries the colour
 * picked there back. A left press makes the panel remember the well as its opener and show the
 * well's colour. Each later change in the dialog returns through Pick and TakeColor into the
 * well's model, then goes out as the well's action. A pick reaches only the well that opened the
 * dialog last.
 */
#include "platform/qt/ColorWell.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "platform/core/MainQueue.h"

namespace plx::platform {

namespace {

QColor ToQColor(WellColor const& color) {
    QColor shown = QColor::fromRgba64(color.red, color.green, color.blue, 65535);
    // NaN would pass through the clamp, so a non-finite alpha counts as opaque; 1.7 becomes 1.0.
    double const alpha = std::isfinite(color.alpha) ? std::clamp(color.alpha, 0.0, 1.0) : 1.0;
    shown.setAlphaF(float(alpha));
    return shown;
}

WellColor FromQColor(QColor const& color) {
    QRgba64 const rgba = color.rgba64();
    return WellColor{rgba.red(), rgba.green(), rgba.blue(), color.alphaF()};
}

}  // namespace

ColorWell::ColorWell(QWidget* parent) : QWidget(parent) {
    AssertMainThread();
    setFocusPolicy(Qt::StrongFocus);
    model_.SetChangeHandler([this] { Follow(); });
    Follow();
}

ColorWell::~ColorWell() {
    model_.SetChangeHandler(nullptr);
    // Another well may have opened the panel since; its link must stay.
    if (ColorPanel::Shared().Opener() == this) ColorPanel::Shared().ClearOpener();
}

void ColorWell::Follow() {
    setToolTip(QString::fromStdString(model_.ToolTip()));
    setEnabled(model_.IsEnabled());
    update();
}

void ColorWell::Activate() {
    if (!model_.IsEnabled()) return;
    ColorPanel::Shared().OpenFor(*this);
}

void ColorWell::TakeColor(WellColor const& color) {
    // Set before the action goes out, so a receiver that reads the model finds the new colour.
    model_.SetColor(color);
    Responder::SendAction(action_, target_.Get(), *this, this);
}

void ColorWell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRectF const frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QRectF const swatch = frame.adjusted(3, 3, -3, -3);
    // Transparency shows as a white and grey check under the colour.
    painter.fillRect(swatch, Qt::white);
    // Odd rows start one square in: row 0 paints columns 0, 2, 4 and row 1 paints 1, 3, 5. The
    // intersection trims squares at the edges.
    for (int y = 0; y * 6 < swatch.height(); ++y)
        for (int x = y % 2; x * 6 < swatch.width(); x += 2)
            painter.fillRect(
                QRectF(swatch.left() + x * 6, swatch.top() + y * 6, 6, 6).intersected(swatch),
                QColor(204, 204, 204));
    painter.fillRect(swatch, ToQColor(model_.Color()));
    painter.setPen(isEnabled() ? QColor(128, 128, 128) : QColor(200, 200, 200));
    painter.drawRect(frame);
}

void ColorWell::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) Activate();
    event->accept();
}

ColorPanel& ColorPanel::Shared() {
    AssertMainThread();
    // Never deleted, so the dialog is not destroyed during static destruction, after the
    // application object may have gone.
    static ColorPanel* const panel = new ColorPanel;
    return *panel;
}

QColorDialog& ColorPanel::Dialog() {
    if (!dialog_) {
        dialog_ = std::make_unique<QColorDialog>();
        dialog_->setOption(QColorDialog::ShowAlphaChannel);
        dialog_->setOption(QColorDialog::NoButtons);
        QObject::connect(dialog_.get(), &QColorDialog::currentColorChanged, dialog_.get(),
                         [this](QColor const& color) {
                             if (!showing_) Pick(FromQColor(color));
                         });
    }
    return *dialog_;
}

void ColorPanel::OpenFor(ColorWell& well) {
    opener_ = &well;
    color_ = well.Model().Color();
    QColorDialog& dialog = Dialog();
    // Setting the colour emits currentColorChanged at once; without the flag, merely opening the
    // panel would send the well's action.
    showing_ = true;
    dialog.setCurrentColor(ToQColor(color_));
    showing_ = false;
    dialog.show();
    dialog.raise();
}

void ColorPanel::Pick(WellColor const& color) {
    color_ = color;
    if (ColorWell* well = opener_.Get()) well->TakeColor(color);
}

bool ColorPanel::IsShown() const { return dialog_ && dialog_->isVisible(); }

void ColorPanel::Close() {
    if (dialog_) dialog_->hide();
}

}  // namespace plx::platform
