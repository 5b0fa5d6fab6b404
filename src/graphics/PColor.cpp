#include "graphics/PColor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Ascii.h"
#include "platform/core/NumberText.h"

namespace plx {

namespace {

constexpr PColor kGrays[20] = {
    PColor(0xffff, 0xffff, 0xffff), PColor(0xeeee, 0xeeee, 0xeeee), PColor(0xdddd, 0xdddd, 0xdddd),
    PColor(0xcccc, 0xcccc, 0xcccc), PColor(0xbbbb, 0xbbbb, 0xbbbb), PColor(0xaaaa, 0xaaaa, 0xaaaa),
    PColor(0x9999, 0x9999, 0x9999), PColor(0x8888, 0x8888, 0x8888), PColor(0x7777, 0x7777, 0x7777),
    PColor(0x6666, 0x6666, 0x6666), PColor(0x5555, 0x5555, 0x5555), PColor(0x4444, 0x4444, 0x4444),
    PColor(0x2222, 0x2222, 0x2222), PColor(0x0000, 0x0000, 0x0000), PColor(0x3333, 0x3333, 0x3333),
    PColor(0x1111, 0x1111, 0x1111), PColor(0xcccc, 0xcccc, 0xffff), PColor(0x9999, 0x9999, 0xffff),
    PColor(0x6666, 0x6666, 0xcccc), PColor(0x3333, 0x3333, 0x9999),
};

// Compared exactly and case-sensitively with the first word of a colour name.
constexpr std::string_view kModifierWords[] = {"lightest", "lighter", "light",  "dark",   "darker",
                                               "darkest",  "muted",   "warmer", "cooler", "pale"};

// A channel from a component that should lie in 0 to 1; anything outside is kept to the ends.
uint16_t ChannelFromComponent(double c) {
    double v = std::round(c * 65535);
    if (!(v > 0)) return 0;
    return v >= 65535 ? 65535 : uint16_t(v);
}

// A channel from a product that should lie in 0 to 65535, truncated and kept to the ends.
uint16_t ChannelFromProduct(double v) {
    if (!(v > 0)) return 0;
    return v >= 65535 ? 65535 : uint16_t(v);
}

// Reads the characters after "#" one at a time, skipping blanks, the way a stream of characters
// is read: once the text runs out, a read leaves its target as it was.
class HexDigitReader {
public:
    explicit HexDigitReader(std::string_view text) : text_(text) {}
    void Read(char& c) {
        while (pos_ < text_.size() && ascii::IsSpace(text_[pos_])) ++pos_;
        if (pos_ < text_.size()) c = text_[pos_++];
    }

private:
    std::string_view text_;
    size_t pos_ = 1;  // the "#" has been read
};

// Reads "a, b, c" as numbers with one separator character after each of the first two, the way
// a number stream is read: blanks before each item are skipped, and once an item cannot be read
// it and everything after it count as 0.
class ArgumentReader {
public:
    explicit ArgumentReader(std::string_view text) : text_(text) {}

    double Number() {
        if (failed_) return 0;
        size_t used = 0;
        double v = number_text::ParseDoublePrefix(text_.substr(pos_), &used);
        if (used == 0) failed_ = true;
        pos_ += used;
        return v;
    }

    long long WholeNumber() {
        if (failed_) return 0;
        size_t i = SkipBlanks();
        bool negative = false;
        if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) negative = text_[i++] == '-';
        size_t digits = i;
        long long v = 0;
        for (; i < text_.size() && ascii::IsDigit(text_[i]); ++i)
            v = std::min(v * 10 + (text_[i] - '0'), (long long)std::numeric_limits<int>::max());
        if (i == digits) {
            failed_ = true;
            return 0;
        }
        pos_ = i;
        return negative ? -v : v;
    }

    void Separator() {
        if (failed_) return;
        size_t i = SkipBlanks();
        if (i >= text_.size()) {
            failed_ = true;
            return;
        }
        pos_ = i + 1;
    }

private:
    size_t SkipBlanks() const {
        size_t i = pos_;
        while (i < text_.size() && ascii::IsSpace(text_[i])) ++i;
        return i;
    }

    std::string_view text_;
    size_t pos_ = 0;
    bool failed_ = false;
};

// The whole number n as a channel: n times 256, kept to 16 bits (so 255 gives 65280).
uint16_t ChannelFromByteForm(long long n) { return uint16_t((unsigned long long)n * 256u); }

// Two lowercase hex digits with a leading zero.
void AppendHexByte(std::string& text, unsigned byte) {
    static constexpr char kDigits[] = "0123456789abcdef";
    text += kDigits[(byte >> 4) & 0xf];
    text += kDigits[byte & 0xf];
}

double FiniteOrZero(double v) { return std::isfinite(v) ? v : 0; }

}  // namespace

PColor::PColor(std::string_view text) : PColor(BadColor()) { FromString(text, *this); }

PColor PColor::FromRGB(unsigned r, unsigned g, unsigned b) {
    return PColor(r * 257u, g * 257u, b * 257u);
}

PColor PColor::Gray(int n) { return n >= 0 && n < 20 ? kGrays[n] : kGrays[0]; }

int PColor::hexval(char c1, char c2) {
    int v = 0;
    for (char c : {c1, c2}) {
        int d = c == '\0' ? -1 : ascii::HexValue(c);
        if (d < 0) break;
        v = v * 16 + d;
    }
    return v;
}

bool PColor::FromString(std::string_view text, PColor& out) {
    if (text.empty()) return false;
    if (text == "transparent") {
        out = ClearColor();
        return true;
    }
    if (text[0] == '#') {
        HexDigitReader reader(text);
        uint16_t channels[3];
        if (text.size() == 4) {
            // "#f80": each digit stands for a byte written twice.
            char c = '#';
            for (uint16_t& channel : channels) {
                reader.Read(c);
                channel = uint16_t(hexval(c, c) * 256);
            }
        } else {
            // A short text repeats its last digits; a place never filled holds nothing.
            char c1 = '#', c2 = '\0';
            for (uint16_t& channel : channels) {
                reader.Read(c1);
                reader.Read(c2);
                channel = uint16_t(hexval(c1, c2) * 257);
            }
        }
        out = PColor(channels[0], channels[1], channels[2]);
        return true;
    }
    std::string_view head = text.substr(0, 4);
    if (head == "HSV(" || head == "hsv(") {
        ArgumentReader args(text.substr(4));
        double h = args.Number();
        args.Separator();
        double s = args.Number();
        args.Separator();
        double v = args.Number();
        out = HSV(h, s, v);
        return true;
    }
    if (head == "RGB(" || head == "rgb(") {
        ArgumentReader args(text.substr(4));
        long long r = args.WholeNumber();
        args.Separator();
        long long g = args.WholeNumber();
        args.Separator();
        long long b = args.WholeNumber();
        out = PColor(ChannelFromByteForm(r), ChannelFromByteForm(g), ChannelFromByteForm(b));
        return true;
    }
    return false;
}

bool PColor::FromRGBAString(std::string_view text, PColor& out) {
    if (text.size() != 9 || text[0] != '#') return FromString(text, out);
    HexDigitReader reader(text);
    int bytes[4];
    char c1 = '#', c2 = '\0';
    for (int& byte : bytes) {
        reader.Read(c1);
        reader.Read(c2);
        byte = hexval(c1, c2);
    }
    out = PColor(unsigned(bytes[0] * 257), unsigned(bytes[1] * 257), unsigned(bytes[2] * 257),
                 (bytes[3] * 257) / 65535.0);
    return true;
}

std::string PColor::ToString(RGBColor const& rgb) {
    std::string text = "#";
    for (uint16_t channel : {rgb.red, rgb.green, rgb.blue}) AppendHexByte(text, channel >> 8);
    return text;
}

std::string PColor::ToRGBAString() const {
    double scaled = std::floor(alpha_ * 256);
    std::string text = AsString();
    AppendHexByte(text, scaled > 0 ? unsigned(std::min(scaled, 255.0)) : 0);
    return text;
}

void PColor::ToHSV(double& h, double& s, double& v) const {
    double r = rgb_.red / 65535.0, g = rgb_.green / 65535.0, b = rgb_.blue / 65535.0;
    double maxc = std::max({r, g, b});
    if (maxc == 0) {
        h = -1;
        s = 0;
        v = 0;
        return;
    }
    double delta = maxc - std::min({r, g, b});
    double saturation = delta / maxc;
    if (delta == 0) delta = 0.01;  // greys get hue 0
    if (r == maxc)
        h = (g - b) / delta;
    else if (g != maxc)
        h = (r - g) / delta + 4;
    else
        h = (b - r) / delta + 2;
    h *= 60;
    if (h < 0) h += 360;
    s = saturation * 100;
    v = maxc * 100;
}

PColor PColor::HSV(double h, double s, double v) {
    h = std::fmod(FiniteOrZero(h), 360);
    if (h < 0) h += 360;
    double const S = std::clamp(FiniteOrZero(s), 0.0, 100.0) / 100;
    double const V = std::max(FiniteOrZero(v), 0.0) / 100;
    if (S == 0) {
        uint16_t grey = ChannelFromComponent(V);
        return PColor(grey, grey, grey);
    }
    // The fraction and the three derived components are kept in single precision; hue 360 (or
    // anything that rounds to it) is red, as 0 is.
    double const sector = h / 60;
    int const i = int(std::floor(sector));
    float const f = float(sector - i);
    float const p = float(V * (1 - S));
    float const q = float(V * (1 - S * f));
    float const t = float(V * (1 - S * (1 - f)));
    double r, g, b;
    switch (i % 6) {
        case 0:
            r = V, g = t, b = p;
            break;
        case 1:
            r = q, g = V, b = p;
            break;
        case 2:
            r = p, g = V, b = t;
            break;
        case 3:
            r = p, g = q, b = V;
            break;
        case 4:
            r = t, g = p, b = V;
            break;
        default:
            r = V, g = p, b = q;
            break;
    }
    // A value above 100 percent keeps the hue and saturation at full brightness.
    double const m = std::max({r, g, b, 1.0});
    return PColor(ChannelFromComponent(r / m), ChannelFromComponent(g / m),
                  ChannelFromComponent(b / m));
}

double PColor::Brightness() const {
    double h, s, v;
    ToHSV(h, s, v);
    return v;
}

double PColor::Saturation() const {
    double h, s, v;
    ToHSV(h, s, v);
    return s;
}

double PColor::Luma() const {
    double r = rgb_.red / 65535.0, g = rgb_.green / 65535.0, b = rgb_.blue / 65535.0;
    return std::sqrt(0.299 * r * r + 0.587 * g * g + 0.114 * b * b);
}

PColor PColor::ChooseContrastingBlackOrWhite() const { return Luma() > 0.55 ? Black() : White(); }

PColor PColor::Darken() const { return PColor(rgb_.red >> 1, rgb_.green >> 1, rgb_.blue >> 1); }

PColor PColor::Fade(double f) const {
    return PColor(ChannelFromProduct(rgb_.red * f), ChannelFromProduct(rgb_.green * f),
                  ChannelFromProduct(rgb_.blue * f));
}

PColor PColor::Mix(PColor const& other, double t) const {
    auto mix = [t](uint16_t mine, uint16_t theirs) {
        return ChannelFromProduct(theirs * (1 - t) + mine * t);
    };
    return PColor(mix(rgb_.red, other.rgb_.red), mix(rgb_.green, other.rgb_.green),
                  mix(rgb_.blue, other.rgb_.blue));
}

PColor PColor::Darker(double k) const {
    double h, s, v;
    ToHSV(h, s, v);
    double const f = 1 + k / 2;
    PColor c = HSV(h, 100 - (100 - s) / f, v / f);
    c.SetAlpha(alpha_);
    return c;
}

PColor PColor::Lighter(double k) const {
    double h, s, v;
    ToHSV(h, s, v);
    double const f = 1 + k / 4;
    PColor c = HSV(h, s / f, 100 - (100 - v) / f);
    c.SetAlpha(alpha_);
    return c;
}

PColor PColor::Desaturate() const {
    double h, s, v;
    ToHSV(h, s, v);
    return HSV(h, s * 0.25, v);
}

PColor PColor::Warmer() const {
    double h, s, v;
    ToHSV(h, s, v);
    h -= 10;
    if (h < 0) h += 360;
    return HSV(h, s, v);
}

PColor PColor::Cooler() const {
    double h, s, v;
    ToHSV(h, s, v);
    return HSV(h + 10, s, v);
}

PColor PColor::Modify(std::string_view word) const {
    if (word == "dark") return Darker(1);
    if (word == "darker") return Darker(2);
    if (word == "darkest") return Darker(3);
    if (word == "light") return Lighter(1);
    if (word == "lighter") return Lighter(2);
    if (word == "lightest") return Lighter(3);
    if (word == "muted") return Desaturate();
    if (word == "warmer") return Warmer();
    if (word == "cooler") return Cooler();
    if (word == "pale") {
        // The same pale as the document's colour table: bright and nearly grey.
        double h, s, v;
        ToHSV(h, s, v);
        return HSV(h, std::min(s, 10.0), v < 90 ? 90 : (v + 100) / 2);
    }
    return *this;
}

namespace {

// The first blank-separated word of name, and where it starts.
std::string_view FirstWord(std::string_view name, size_t* start) {
    size_t i = 0;
    while (i < name.size() && ascii::IsSpace(name[i])) ++i;
    size_t end = i;
    while (end < name.size() && !ascii::IsSpace(name[end])) ++end;
    if (start) *start = i;
    return name.substr(i, end - i);
}

}  // namespace

std::string PColor::Modifier(std::string_view name) {
    std::string_view word = FirstWord(name, nullptr);
    for (std::string_view m : kModifierWords)
        if (word == m) return std::string(m);
    return {};
}

std::string PColor::BaseColor(std::string_view name) {
    size_t start = 0;
    std::string_view word = FirstWord(name, &start);
    if (Modifier(word).empty()) return std::string(name);
    return std::string(ascii::TrimBlanks(name.substr(start + word.size())));
}

std::array<float, 4> PColor::AsATSURGBAlphaColor() const {
    return {float(rgb_.red / 65535.0), float(rgb_.green / 65535.0), float(rgb_.blue / 65535.0),
            float(alpha_)};
}

}  // namespace plx
