#pragma once

// A book number read from text: the digits and X of the text (at most 13 of them) recognised as
// a ten- or thirteen-digit ISBN whose check digit is right. Either form is answered, converted
// from the other when needed; the empty text when the text was no valid ISBN, or when a
// thirteen-digit number outside the 978 range has no ten-digit form.
//
// STAND-IN: replaced by ISBN

#include <string>
#include <string_view>

namespace plx {

class ISBN {
public:
    explicit ISBN(std::string_view text);

    std::string Isbn10() const;
    std::string Isbn13() const;
    bool IsValid() const { return !digits_.empty(); }

    // The check character of the first nine digits of a ten-digit form ("0"…"9" or "X").
    static char Check10(std::string_view nineDigits);
    // The check digit of the first twelve digits of a thirteen-digit form.
    static char Check13(std::string_view twelveDigits);

private:
    std::string digits_;  // the number as read, ten or thirteen characters; empty when invalid
};

}  // namespace plx
