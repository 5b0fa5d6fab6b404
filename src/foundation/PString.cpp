/*
 * Keeps one byte string in two fixed buffers, c_ ending in a zero byte and p_ starting with its
 * length. A change is made in one buffer and then carried to the other: text assignment writes c_
 * and calls rebuildPascal(), while length-prefixed input, truncation and the menu clean-up write
 * p_ and call rebuildC(). Sizes come from p_ but comparisons use c_, so bytes behind an embedded
 * zero count towards the size and not towards equality.
 */
#include "foundation/PString.h"

#include <algorithm>
#include <cstring>

namespace plx {

namespace {
// The most a single length byte can express; with that byte, or with the terminating zero, it
// fills a 256-byte buffer exactly.
constexpr size_t kMaxBytes = 255;
}

PString::PString() {
    c_[0] = 0;
    p_[0] = 0;
}

PString::PString(const char* text, int max) {
    assign(text);
    if (max >= 1) Truncate(max);
}

PString::PString(const std::string& text, int max) {
    assign(text.c_str());
    if (max >= 1) Truncate(max);
}

PString::PString(const unsigned char* pascal, int max) {
    assignPascal(pascal);
    if (max >= 1) Truncate(max);
}

PString::PString(const PString& other) {
    std::memcpy(c_, other.c_, sizeof c_);
    std::memcpy(p_, other.p_, sizeof p_);
}

PString::~PString() = default;

PString& PString::operator=(const PString& other) {
    if (this != &other) {
        std::memcpy(c_, other.c_, sizeof c_);
        std::memcpy(p_, other.p_, sizeof p_);
    }
    return *this;
}

PString& PString::operator=(const char* text) {
    assign(text);
    return *this;
}

PString& PString::operator=(const std::string& text) {
    assign(text.c_str());
    return *this;
}

PString& PString::operator=(const unsigned char* pascal) {
    assignPascal(pascal);
    return *this;
}

bool PString::operator==(const PString& other) const { return std::strcmp(c_, other.c_) == 0; }
bool PString::operator==(const char* text) const { return std::strcmp(c_, text ? text : "") == 0; }
bool PString::operator==(const unsigned char* pascal) const { return *this == PString(pascal); }
bool PString::operator!=(const PString& other) const { return !(*this == other); }
bool PString::operator!=(const char* text) const { return !(*this == text); }
bool PString::operator!=(const unsigned char* pascal) const { return !(*this == pascal); }

const unsigned char* PString::CtoPstr() {
    rebuildPascal();
    return p_;
}

const char* PString::PtoCstr() {
    rebuildC();
    return c_;
}

const unsigned char* PString::p_str() const { return p_; }
const char* PString::c_str() const { return c_; }
bool PString::empty() const { return p_[0] == 0; }
int PString::size() const { return p_[0]; }
int PString::length() const { return p_[0]; }

void PString::Truncate(int n) {
    n = std::clamp(n, 1, 256);
    // n includes the length byte: Truncate(5) cuts "abcdef" to "abcd", and 256 never cuts
    // anything.
    if (p_[0] >= n) {
        p_[0] = static_cast<unsigned char>(n - 1);
        rebuildC();
    }
}

void PString::RemoveSpecialMenuCharacters() {
    if (p_[0] == 0) {
        assign("...");
        return;
    }
    if (p_[1] == '-') p_[1] = ' ';
    // Runs over the length-prefixed form, so bytes behind an embedded zero are replaced as well.
    for (int i = 1; i <= p_[0]; ++i) {
        switch (p_[i]) {
            case '!':
            case '(':
            case '/':
            case ';':
            case '<':
            case '^':
            case '\r':
                p_[i] = ' ';
                break;
            default:
                break;
        }
    }
    rebuildC();
}

void PString::CopyTo(unsigned char* destination, int size) {
    if (size > 0) Truncate(size);
    // The extra byte is the length. With size 0 or less nothing is cut first, so the destination
    // may have to take 256 bytes.
    std::memcpy(destination, p_, size_t(p_[0]) + 1);
}

void PString::assign(const char* text) {
    if (text == nullptr) text = "";
    // The bound stops the scan after 255 bytes, so longer text is cut there without being read to
    // its end.
    assignBytes(text, strnlen(text, kMaxBytes));
}

void PString::assignBytes(const char* bytes, size_t count) {
    count = std::min(count, kMaxBytes);
    std::memcpy(c_, bytes, count);
    c_[count] = 0;
    rebuildPascal();
}

void PString::assignPascal(const unsigned char* pascal) {
    if (pascal == nullptr) {
        p_[0] = 0;
    } else {
        // A length byte is at most 255, so the copy takes at most 256 bytes and cannot overrun p_.
        std::memcpy(p_, pascal, size_t(pascal[0]) + 1);
    }
    rebuildC();
}

void PString::rebuildPascal() {
    size_t n = strnlen(c_, kMaxBytes);
    p_[0] = static_cast<unsigned char>(n);
    std::memcpy(p_ + 1, c_, n);
}

void PString::rebuildC() {
    // A zero byte inside the length-prefixed form ends the zero-terminated one early; the
    // length-prefixed form stays as it is.
    std::memcpy(c_, p_ + 1, p_[0]);
    c_[p_[0]] = 0;
}

}  // namespace plx
