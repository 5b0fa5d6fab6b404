#pragma once

// Reads numbers, characters and words from typed text the way a C++ input stream does in the
// "C" locale, without its locale: each read first skips ASCII blanks; a read that finds nothing
// fits puts the stream into a failed state, after which every read fails. Failed reads answer 0,
// the character 0 or an empty word. Used where typed amounts and times are read item by item.

#include <cstdint>
#include <string>
#include <string_view>

namespace plx {

class TextStream {
public:
    explicit TextStream(std::string_view text) : text_(text) {}

    // A whole number with an optional sign; saturates (and fails) when out of range.
    std::int64_t ReadInteger(std::int64_t min = INT64_MIN, std::int64_t max = INT64_MAX);
    int ReadInt() { return static_cast<int>(ReadInteger(INT32_MIN, INT32_MAX)); }
    // One character after blanks; 0 at the end.
    char ReadChar();
    // One character without skipping blanks; 0 at the end.
    char ReadRawChar();
    // The next character without consuming it (no blanks skipped); 0 at the end or when failed.
    char Peek() const;
    // Steps back over the character read last.
    void PutBack();
    // A run of non-blank characters after blanks; empty at the end.
    std::string ReadWord();

    bool Failed() const { return failed_; }
    // Where the next read starts, counted in bytes from the start of the text.
    std::size_t Position() const { return pos_; }

private:
    void SkipBlanks();

    std::string_view text_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

}  // namespace plx
