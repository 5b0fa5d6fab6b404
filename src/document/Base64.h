#pragma once

// Base64 text of byte data (pictures and styled text in the document file), standard alphabet
// of RFC 4648 with "=" padding. Encoded text carries a carriage return after every 76
// characters and one at the end, also for empty data. Decoding is lenient: line ends, blanks,
// padding and stray characters are skipped, and bits left over at the end are dropped, so any
// text decodes to something and nothing fails.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

namespace plx {

// The state of one decoding: bits gathered but not yet given out as bytes.
class Base64Decoder {
public:
    // Class of the character: 0 to 63 for the alphabet, -1 for "=", -2 for anything else.
    // Bit 7 of the character is ignored.
    static int32_t Class(unsigned char c);

    void Add(unsigned char c);
    int32_t LastType() const { return lastType_; }
    const std::string& Result() const { return result_; }
    std::string TakeResult() { return std::move(result_); }

private:
    int32_t lastType_ = 0;
    uint32_t accumulator_ = 0;
    uint16_t pendingBits_ = 0;
    uint16_t bitsPerCharacter_ = 6;
    std::string result_;
};

class Base64 {
public:
    static void Encode(std::ostream& out, const void* bytes, size_t length);
    static std::string Encode(std::string_view bytes);
    static std::string Decode(std::string_view text);
};

}  // namespace plx
