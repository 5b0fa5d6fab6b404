#include "widgets/PlxTextField.h"

#include <QPainter>

#include "drawing/paint/PlatformFont.h"
#include "drawing/paint/QtGeometry.h"

namespace plx {

PlxTextField::PlxTextField(QRectF const& frame, QWidget* parent) : platform::PView(frame, parent) {}

PlxTextField::~PlxTextField() = default;

void PlxTextField::SetText(std::string const& text) {
    if (text == text_) return;
    text_ = text;
    update();
}

void PlxTextField::SetTextColor(PColor const& color) {
    color_ = color;
    update();
}

void PlxTextField::SetFont(std::shared_ptr<PlatformFont const> font) {
    font_ = std::move(font);
    update();
}

void PlxTextField::SetAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    update();
}

void PlxTextField::SetDrawsBackground(bool draws) {
    drawsBackground_ = draws;
    update();
}

void PlxTextField::SetBackgroundColor(PColor const& color) {
    background_ = color;
    update();
}

void PlxTextField::SetStruckThrough(bool struck) {
    struck_ = struck;
    update();
}

void PlxTextField::SetUnderlined(bool underlined) {
    underlined_ = underlined;
    update();
}

bool PlxTextField::BecomeFirstResponder() {
    editing_ = editable_;
    return true;
}

bool PlxTextField::ResignFirstResponder() {
    editing_ = false;
    return true;
}

void PlxTextField::Draw(QPainter& painter, QRectF const&) {
    QRectF const bounds = Bounds();
    if (drawsBackground_) painter.fillRect(bounds, ToQColor(background_));
    if (text_.empty() || color_.Alpha() <= 0) return;
    QFont font = font_ ? font_->font : painter.font();
    font.setStrikeOut(struck_);
    font.setUnderline(underlined_);
    painter.setFont(font);
    painter.setPen(ToQColor(color_));
    Qt::Alignment align = Qt::AlignVCenter;
    switch (alignment_) {
        case TextAlignment::kLeft:
            align |= Qt::AlignLeft;
            break;
        case TextAlignment::kCenter:
            align |= Qt::AlignHCenter;
            break;
        case TextAlignment::kRight:
            align |= Qt::AlignRight;
            break;
    }
    painter.drawText(bounds, static_cast<int>(align) | Qt::TextSingleLine,
                     QString::fromStdString(text_));
}

}  // namespace plx
