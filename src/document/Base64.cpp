/*
 * Turns bytes into Base64 text and back. Both Encode forms share EncodeText, which works on groups
 * of three bytes, while Decode feeds a fresh Base64Decoder one character at a time and takes its
 * result at the end.
 */
#include "document/Base64.h"

#include <array>
#include <utility>

namespace plx {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Built at compile time, so that decoders on several threads never race to fill it.
constexpr std::array<int32_t, 256> MakeDecodeTable() {
    std::array<int32_t, 256> table{};
    // Zero is the class of "A", so entries left at zero would make stray characters decode as that
    // letter.
    for (auto& entry : table) entry = -2;
    for (int32_t i = 0; i < 64; ++i) {
        auto c = static_cast<unsigned char>(kAlphabet[i]);
        table[c] = i;
        table[c | 0x80] = i;
    }
    table['='] = -1;
    table['=' | 0x80] = -1;
    return table;
}

constexpr std::array<int32_t, 256> kDecodeTable = MakeDecodeTable();

constexpr char kLineEnd = '\r';
constexpr int kGroupsPerLine = 19;  // 76 characters

}  // namespace

int32_t Base64Decoder::Class(unsigned char c) { return kDecodeTable[c]; }

void Base64Decoder::Add(unsigned char c) {
    // Set for skipped characters too, so LastType can report a "=" that added no bits.
    lastType_ = Class(c);
    if (lastType_ < 0) return;
    // For "TWFu", T (19) and W (22) make 19 * 64 + 22 = 1238 in 12 bits; shifting out the 4
    // pending bits gives 77, "M". Bits already given out stay above the pending ones, where the
    // mask hides them until they shift away.
    accumulator_ = (accumulator_ << bitsPerCharacter_) | uint32_t(lastType_);
    pendingBits_ += bitsPerCharacter_;
    while (pendingBits_ >= 8) {
        pendingBits_ -= 8;
        result_ += static_cast<char>((accumulator_ >> pendingBits_) & 0xFF);
    }
}

namespace {

std::string EncodeText(const void* data, size_t length) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::string text;
    // Four characters for three bytes, a line end for each 57 bytes (19 groups of 3), and 8 to
    // cover the last padded group and the closing line end.
    text.reserve(length / 3 * 4 + length / 57 + 8);
    int groups = 0;
    size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        uint32_t n = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
        text += kAlphabet[n >> 18];
        text += kAlphabet[(n >> 12) & 63];
        text += kAlphabet[(n >> 6) & 63];
        text += kAlphabet[n & 63];
        if (++groups == kGroupsPerLine) {
            text += kLineEnd;
            groups = 0;
        }
    }
    // The loop leaves 0, 1 or 2 bytes. A lone "M" (77) gives 19 and 16, hence "TQ=="; "Ma" gives
    // "TWE=".
    if (length - i == 1) {
        uint32_t n = uint32_t(bytes[i]) << 16;
        text += kAlphabet[n >> 18];
        text += kAlphabet[(n >> 12) & 63];
        text += "==";
    } else if (length - i == 2) {
        uint32_t n = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8;
        text += kAlphabet[n >> 18];
        text += kAlphabet[(n >> 12) & 63];
        text += kAlphabet[(n >> 6) & 63];
        text += '=';
    }
    // Added even after a full line: 57 bytes end in two line ends, one from the loop and this one.
    text += kLineEnd;
    return text;
}

}  // namespace

void Base64::Encode(std::ostream& out, const void* bytes, size_t length) {
    out << EncodeText(bytes, length);
}

std::string Base64::Encode(std::string_view bytes) {
    return EncodeText(bytes.data(), bytes.size());
}

std::string Base64::Decode(std::string_view text) {
    Base64Decoder decoder;
    for (char c : text) decoder.Add(static_cast<unsigned char>(c));
    return decoder.TakeResult();
}

}  // namespace plx
