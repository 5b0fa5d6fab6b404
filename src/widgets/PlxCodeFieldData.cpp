/*
 * Answers questions about one word inside a text, given by its position and length in UTF-16
 * units. The constructor fits the range to the text, and the other methods rely on that when they
 * slice or index it. Results for callers that work in UTF-8 go through ToUtf8.
 */
#include "widgets/PlxCodeFieldData.h"

#include <algorithm>

namespace plx {

// A range past the end is cut, not rejected: for a text of 5 units, location 3 and length 10
// become 3 and 2. substr in Word would throw for a location beyond the end.
PlxCodeFieldData::PlxCodeFieldData(std::u16string const& text, std::size_t location,
                                   std::size_t length)
    : text_(text),
      location_(std::min(location, text.size())),
      length_(std::min(length, text.size() - std::min(location, text.size()))) {}

std::u16string PlxCodeFieldData::Word() const { return text_.substr(location_, length_); }

std::string PlxCodeFieldData::ToUtf8(std::u16string const& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200
            // = 0x1F600. The low half is then skipped.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // A surrogate without its partner has no UTF-8 form, so the replacement character
            // stands in for it.
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            // Two bytes carry 5 and 6 bits: U+00E9 becomes C3 A9. The longer forms below split off
            // 6 bits at a time in the same way.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string PlxCodeFieldData::WordUtf8() const { return ToUtf8(Word()); }

// At either edge of the text a space is returned, so callers need no bounds test of their own.
char16_t PlxCodeFieldData::Previous() const { return location_ == 0 ? u' ' : text_[location_ - 1]; }

char16_t PlxCodeFieldData::Current() const {
    return location_ >= text_.size() ? u' ' : text_[location_];
}

bool PlxCodeFieldData::IsDotOperator() const { return Word().find(u'.') != std::u16string::npos; }

std::string PlxCodeFieldData::DotOperator() const {
    std::u16string const word = Word();
    std::size_t const dot = word.rfind(u'.');
    // Empty both without a dot and when the word ends in one; IsDotOperator tells the two apart.
    return dot == std::u16string::npos ? std::string() : ToUtf8(word.substr(dot + 1));
}

bool PlxCodeFieldData::Before(std::u16string const& what) const {
    // The length test comes first because the subtraction is unsigned and would wrap near the
    // start of the text.
    return location_ >= what.size() &&
           text_.compare(location_ - what.size(), what.size(), what) == 0;
}

bool PlxCodeFieldData::IsPrototypeCompare() const {
    // In "Prototype==" the word is the second "=", at 10, and the ten units before it match.
    // IsPrototypeAssignment is false there, since the nine units before it are "rototype=".
    return Current() == u'=' && Before(u"Prototype=");
}

bool PlxCodeFieldData::IsPrototypeAssignment() const {
    return Current() == u'=' && Before(u"Prototype");
}

}  // namespace plx
