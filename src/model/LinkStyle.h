#pragma once

// How a link or a link type is drawn, as a word of flag bits; 0 is the normal style. Older files
// wrote the codes 1 to 4 for a few combinations: making a style from a number or copying one
// translates them; assignment keeps the word as it is.

#include <cstdint>

namespace plx {

class LinkStyle {
public:
    static constexpr uint32_t kDotted = 0x08;
    static constexpr uint32_t kDashed = 0x10;
    static constexpr uint32_t kCurved = 0x20;
    static constexpr uint32_t kLinear = 0x40;
    static constexpr uint32_t kBold = 0x80;
    static constexpr uint32_t kBroad = 0x100;

    LinkStyle() = default;
    // Not explicit: styles are made from the numbers files and menus hand over.
    LinkStyle(int word) : word_(Translate(uint32_t(word))) {}
    LinkStyle(LinkStyle const& other) : word_(Translate(other.word_)) {}
    LinkStyle& operator=(LinkStyle const& other) = default;
    virtual ~LinkStyle() = default;

    virtual uint32_t AsInt() const { return word_; }
    virtual bool IsNormal() const { return word_ == 0; }
    virtual bool operator==(LinkStyle const& other) const { return word_ == other.word_; }
    virtual bool operator==(int word) const { return word_ == uint32_t(word); }
    virtual bool IsDotted() const { return (word_ & kDotted) != 0; }
    virtual bool IsLinear() const { return (word_ & kLinear) != 0; }
    virtual bool IsCurved() const { return (word_ & kCurved) != 0; }
    virtual bool IsBold() const { return (word_ & kBold) != 0; }
    virtual bool IsDashed() const { return (word_ & kDashed) != 0; }
    virtual bool IsBroad() const { return (word_ & kBroad) != 0; }
    virtual void SetBold(bool on) { Set(on, kBold); }
    virtual void SetDotted(bool on) { Set(on, kDotted); }
    virtual void SetLinear(bool on) { Set(on, kLinear); }
    virtual void SetDashed(bool on) { Set(on, kDashed); }
    virtual void SetBroad(bool on) { Set(on, kBroad); }
    virtual void Set(bool on, uint32_t bits) {
        if (on)
            word_ |= bits;
        else
            word_ &= ~bits;
    }

    // The older codes 1 to 4 as flag words; any other word unchanged.
    static uint32_t Translate(uint32_t word);

private:
    uint32_t word_ = 0;
};

}  // namespace plx
