#pragma once

// A one-line text field that views of notes place inside themselves (an item's name, subtitle and
// caption). It paints its own text in its colour, font and alignment, over its background when it
// draws one, struck through or underlined as asked. The caret takes the field's text colour while
// it is edited, so light text on a dark note stays readable.
//
// Main thread only.

#include <memory>
#include <string>

#include "drawing/PColor.h"
#include "platform/qt/PView.h"

namespace plx {

struct PlatformFont;

enum class TextAlignment { kLeft, kCenter, kRight };

class PlxTextField : public platform::PView {
public:
    explicit PlxTextField(QRectF const& frame = QRectF(), QWidget* parent = nullptr);
    ~PlxTextField() override;

    // UTF-8.
    std::string const& Text() const { return text_; }
    void SetText(std::string const& text);

    // The text colour; black and opaque at start. Also the caret's colour while editing.
    PColor const& Color() const { return color_; }
    void SetTextColor(PColor const& color);

    // Null: the application's default font.
    std::shared_ptr<PlatformFont const> const& Font() const { return font_; }
    void SetFont(std::shared_ptr<PlatformFont const> font);

    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment);

    bool DrawsBackground() const { return drawsBackground_; }
    void SetDrawsBackground(bool draws);
    PColor const& BackgroundColor() const { return background_; }
    void SetBackgroundColor(PColor const& color);

    bool StruckThrough() const { return struck_; }
    void SetStruckThrough(bool struck);
    bool Underlined() const { return underlined_; }
    void SetUnderlined(bool underlined);

    bool IsEditable() const { return editable_; }
    void SetEditable(bool editable) { editable_ = editable; }

    // The caret's colour: the text colour while the field is edited, else black.
    PColor CaretColor() const { return editing_ ? color_ : PColor::Black(); }
    // An editable field takes the keyboard to be edited in place.
    bool AcceptsFirstResponder() const override { return editable_; }
    bool BecomeFirstResponder() override;
    bool ResignFirstResponder() override;

protected:
    void Draw(QPainter& painter, QRectF const& dirtyRect) override;

private:
    std::string text_;
    PColor color_ = PColor::Black();
    std::shared_ptr<PlatformFont const> font_;
    TextAlignment alignment_ = TextAlignment::kLeft;
    bool drawsBackground_ = false;
    PColor background_ = PColor::White();
    bool struck_ = false;
    bool underlined_ = false;
    bool editable_ = false;
    bool editing_ = false;
};

}  // namespace plx
