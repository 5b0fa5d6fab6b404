#pragma once

// A book number as a user typed or pasted it: its digits and capital X (at most 13 of them),
// given in both the 10- and the 13-character ISBN form. The form is told by length alone: the
// check character of what was given is not verified, and one is computed only for the form
// derived from the other, which is kept once derived. A leading "ISBN-10" or "ISBN-13" label
// (any case, with or without a colon) is not part of the number.
//
// Made for one input and thrown away; not shared between threads.

#include <optional>
#include <string>
#include <string_view>

namespace plx {

class ISBN {
public:
    // The input's filtered characters; 10 of them are the 10-character form, 13 the 13-character
    // form, any other number leaves the ISBN invalid.
    explicit ISBN(std::string_view text);

    bool isValid() const { return data10_.has_value() || data13_.has_value(); }
    // The form asked for, derived from the other when missing; "" when invalid.
    std::string isbn10();
    std::string isbn13();
    // The digits "0" to "9" and the capital "X" of the text, in order, at most 13; a leading
    // "ISBN-10" or "ISBN-13" label is passed over first.
    static std::string stripUnwantedCharacters(std::string_view text);
    // 978 and the first nine characters, with their check digit.
    void convertToIsbn13();
    // The 4th to 12th characters, with their check character ("X" for 10).
    void convertToIsbn10();

    std::string const& rawData() const { return rawData_; }
    std::optional<std::string> const& data10() const { return data10_; }
    std::optional<std::string> const& data13() const { return data13_; }
    void setRawData(std::string data) { rawData_ = std::move(data); }
    void setData10(std::optional<std::string> data) { data10_ = std::move(data); }
    void setData13(std::optional<std::string> data) { data13_ = std::move(data); }

private:
    std::string rawData_;
    std::optional<std::string> data10_;
    std::optional<std::string> data13_;
};

}  // namespace plx
