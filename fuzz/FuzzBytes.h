#pragma once

// The fuzzers' reading of their input as a stream of bytes and of numbers for positions and
// sizes: mostly small steps of a grid near the origin, sometimes the numbers documents should not
// hold but may (not a number, infinities, huge, tiny and negative, any bit pattern), and of texts:
// any bytes, or words a reader knows. Past the end of the input every byte reads as 0.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace plx::fuzz {

class FuzzBytes {
public:
    FuzzBytes(uint8_t const* data, size_t size) : data_(data), size_(size) {}

    // Every byte has been read.
    bool Empty() const { return at_ >= size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

    // One number in 24 is awkward; the rest are multiples of `step` within 64 steps of 0.
    double Number(double step) {
        uint8_t const kind = Byte();
        switch (kind % 24) {
            case 0:
                return std::numeric_limits<double>::quiet_NaN();
            case 1:
                return std::numeric_limits<double>::infinity();
            case 2:
                return -std::numeric_limits<double>::infinity();
            case 3:
                return 1e300;
            case 4:
                return kind % 2 ? -1e300 : -1e-300;
            case 5: {
                double raw = 0;
                for (size_t i = 0; i < sizeof raw; ++i) {
                    uint8_t const b = Byte();
                    std::memcpy(reinterpret_cast<char*>(&raw) + i, &b, 1);
                }
                return raw;
            }
            default:
                return (static_cast<int>(Byte()) - 64) * step;
        }
    }

    // Up to `most` bytes, any at all: invalid UTF-8 included.
    std::string Text(int most) {
        std::string text;
        for (int n = Byte() % (most + 1); n > 0; --n) text += char(Byte());
        return text;
    }
    // One of the words; one time in 16 any text of up to 24 bytes instead.
    std::string OneOf(std::vector<char const*> const& words) {
        uint8_t const pick = Byte();
        if (pick >= 240 || words.empty()) return Text(24);
        return words[pick % words.size()];
    }
    // One item of a fixed table.
    template <class T, size_t N>
    T const& Pick(T const (&items)[N]) {
        return items[Byte() % N];
    }

private:
    uint8_t const* data_;
    size_t size_;
    size_t at_ = 0;
};

}  // namespace plx::fuzz
