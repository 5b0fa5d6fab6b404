#include "widgets/PlxTextField.h"

#include <QPainter>

#include <utility>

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

void PlxTextField::SetLineSpacing(double spacing, std::optional<double> maximumLineHeight) {
    lineSpacing_ = spacing;
    maximumLineHeight_ = maximumLineHeight;
}

void PlxTextField::MouseDown(platform::PEvent const& event) {
    if (editing_) return;
    PView::MouseDown(event);
}

bool PlxTextField::BecomeFirstResponder() {
    editing_ = editable_;
    wholeSelected_ = editing_ && !text_.empty();
    update();
    return true;
}

bool PlxTextField::ResignFirstResponder() {
    editing_ = false;
    wholeSelected_ = false;
    update();
    return true;
}

std::optional<FieldCommand> PlxTextField::CommandFor(int key, platform::ModifierFlags modifiers) {
    switch (key) {
        case Qt::Key_Tab:
            return platform::Has(modifiers, platform::ModifierFlags::Shift)
                       ? FieldCommand::kInsertBacktab
                       : FieldCommand::kInsertTab;
        case Qt::Key_Backtab:
            return FieldCommand::kInsertBacktab;
        case Qt::Key_Backspace:
            return FieldCommand::kDeleteBackward;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return FieldCommand::kInsertNewline;
        case Qt::Key_Escape:
            return FieldCommand::kCancelOperation;
        default:
            return std::nullopt;
    }
}

Consumed PlxTextField::DoCommand(FieldCommand command) {
    if (delegate_ && delegate_->DoCommand(*this, command)) return Consumed::kYes;
    if (command == FieldCommand::kInsertNewline && action_) {
        // A copy: the action may replace the field's action, or end its editing.
        Action action = action_;
        action(*this);
        return Consumed::kYes;
    }
    bool const whole = std::exchange(wholeSelected_, false);
    if (command != FieldCommand::kDeleteBackward) return Consumed::kNo;
    if (whole) {
        SetText("");
    } else if (!text_.empty()) {
        // The last code point goes, with the continuation bytes of its UTF-8 form.
        std::size_t end = text_.size() - 1;
        while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
        SetText(text_.substr(0, end));
    }
    return Consumed::kYes;
}

void PlxTextField::KeyDown(platform::PEvent const& event) {
    if (!editing_) {
        PView::KeyDown(event);
        return;
    }
    if (std::optional<FieldCommand> command = CommandFor(event.KeyCode(), event.Modifiers())) {
        if (DoCommand(*command) == Consumed::kNo) PView::KeyDown(event);
        return;
    }
    std::string const& typed = event.Characters();
    bool const shortcut = platform::Has(event.Modifiers(), platform::ModifierFlags::Command) ||
                          platform::Has(event.Modifiers(), platform::ModifierFlags::Control);
    // Control characters (and shortcuts) are not text.
    if (typed.empty() || shortcut || static_cast<unsigned char>(typed[0]) < 0x20 ||
        typed[0] == 0x7F) {
        PView::KeyDown(event);
        return;
    }
    SetText(std::exchange(wholeSelected_, false) ? typed : text_ + typed);
}

void PlxTextField::Draw(QPainter& painter, QRectF const&) {
    QRectF const bounds = Bounds();
    if (drawsBackground_) painter.fillRect(bounds, ToQColor(background_));
    if (editing_ && wholeSelected_) {
        QColor highlight = palette().color(QPalette::Highlight);
        highlight.setAlphaF(0.35);
        painter.fillRect(bounds, highlight);
    }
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
