/*
 * Walks once through the text with one position and one failure flag that stays set. Each reader
 * checks the flag first, and the skipping ones pass over blanks before they look for their item.
 * The text is held as a view, so the caller's buffer must outlive the stream.
 */
#include "foundation/TextStream.h"

#include "platform/core/Ascii.h"

namespace plx {

void TextStream::SkipBlanks() {
    while (pos_ < text_.size() && ascii::IsSpace(text_[pos_])) ++pos_;
}

std::int64_t TextStream::ReadInteger(std::int64_t min, std::int64_t max) {
    if (failed_) return 0;
    SkipBlanks();
    std::size_t p = pos_;
    bool negative = false;
    if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) negative = text_[p++] == '-';
    // A lone sign fails with the position still in front of it, because only the local p has
    // moved.
    if (p >= text_.size() || !ascii::IsDigit(text_[p])) {
        failed_ = true;
        return 0;
    }
    // Accumulate toward the sign so that the most negative value fits.
    std::int64_t value = 0;
    bool overflow = false;
    for (; p < text_.size() && ascii::IsDigit(text_[p]); ++p) {
        int digit = text_[p] - '0';
        // Digits after an overflow are still consumed, so the next read starts behind the whole
        // number.
        if (overflow) continue;
        if (negative) {
            // Tested before multiplying: with min -2147483648 and value -214748364, digit 8 gives
            // the limit -214748364 and fits, digit 9 gives -214748363 and overflows.
            if (value < (min + digit) / 10)
                overflow = true;
            else
                value = value * 10 - digit;
        } else {
            if (value > (max - digit) / 10)
                overflow = true;
            else
                value = value * 10 + digit;
        }
    }
    pos_ = p;
    if (overflow) {
        failed_ = true;
        return negative ? min : max;
    }
    return value;
}

char TextStream::ReadChar() {
    if (failed_) return 0;
    SkipBlanks();
    return ReadRawChar();
}

char TextStream::ReadRawChar() {
    if (failed_) return 0;
    if (pos_ >= text_.size()) {
        failed_ = true;
        return 0;
    }
    return text_[pos_++];
}

char TextStream::Peek() const {
    if (failed_ || pos_ >= text_.size()) return 0;
    return text_[pos_];
}

void TextStream::PutBack() {
    if (!failed_ && pos_ > 0) --pos_;
}

std::string TextStream::ReadWord() {
    if (failed_) return {};
    SkipBlanks();
    std::size_t start = pos_;
    while (pos_ < text_.size() && !ascii::IsSpace(text_[pos_])) ++pos_;
    if (start == pos_) {
        failed_ = true;
        return {};
    }
    return std::string(text_.substr(start, pos_ - start));
}

}  // namespace plx
