#pragma once

// A colour: the text it was made from (a literal colour such as "#ff0000", or a colour name that
// only the document's colour table resolves) and the literal colour read from it (black for a
// name). Colour values order by their texts in reverse, and a clone is a colour value again.

#include <string>

#include "attributes/Value.h"

namespace plx {

class ColorValue : public Value {
public:
    // The text is kept; the colour is what PColor::FromString reads from it, else black.
    explicit ColorValue(std::string text);
    // The text is "#rrggbb" of the colour.
    explicit ColorValue(PColor const& color);

    ValueRef Clone() const override { return ValueRef::Adopt(new ColorValue(text_, color_)); }
    std::string AsString() const override { return text_; }
    bool BorrowText(std::string_view& text) const override {
        text = text_;
        return true;
    }
    std::string AsXML() const override { return text_; }
    std::string AsShortString() const override { return text_; }
    std::string AsFormattedString(std::string const&) const override { return text_; }
    int32_t AsLong() const override { return 1; }
    uint32_t AsUnsignedLong() const override { return 1; }
    // True for a colour that is not black; a black one is false only when its text is empty,
    // "black", "Black" or "normal".
    bool AsBoolean() const override;
    PColor AsColor() const override { return color_; }
    // "#rrggbb" of the literal colour, else of the document's colour of that name (black without
    // a document, and for the empty text). The format is not used.
    std::string AsExportString(std::string const& format, Hypertext* document) const override;
    // The AsXML texts byte by byte, the sign reversed.
    int compare(Value const* other) const override;
    using Value::compare;

private:
    ColorValue(std::string text, PColor const& color) : color_(color), text_(std::move(text)) {}

    PColor const color_;
    std::string const text_;
};

}  // namespace plx
