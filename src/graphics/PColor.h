#pragma once

// The colour value of the whole program: three 16-bit channels (0 to 65535) and an opacity from 0
// to 1. 8-bit values become channels by multiplying by 257.
//
// Reads the literal colour texts that documents and settings store ("transparent", "#" with hex
// digits, "rgb(" and "hsv(" forms), writes "#rrggbb", derives lighter, darker, muted, warmer and
// cooler variants through hue, saturation and value, and picks black or white text for a
// background. Colour names are not resolved here: the document's colour table does that, and uses
// the modifier words and arithmetic below.
//
// Making a colour the stroke or fill of a drawing context belongs to the drawing framework of the
// interface (paint::Stroke and paint::Fill in drawing/paint/PColorDrawing.h); the conversions to
// and from Qt colours are in drawing/paint/QtGeometry.h.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace plx {

struct RGBColor {
    uint16_t red = 0;
    uint16_t green = 0;
    uint16_t blue = 0;
    friend bool operator==(RGBColor const&, RGBColor const&) = default;
};

class PColor {
public:
    // Opaque black.
    constexpr PColor() = default;
    // The low 16 bits of each number.
    constexpr PColor(unsigned r, unsigned g, unsigned b, double alpha = 1.0)
        : rgb_{uint16_t(r), uint16_t(g), uint16_t(b)}, alpha_(alpha) {}
    constexpr PColor(RGBColor const& rgb) : rgb_(rgb) {}
    // The literal colour of the text, or BadColor when the text is none (colour names included).
    explicit PColor(std::string_view text);

    // Replaces the channels and makes the colour opaque.
    PColor& operator=(RGBColor const& rgb) {
        rgb_ = rgb;
        alpha_ = 1;
        return *this;
    }

    uint16_t Red() const { return rgb_.red; }
    uint16_t Green() const { return rgb_.green; }
    uint16_t Blue() const { return rgb_.blue; }
    double Alpha() const { return alpha_; }
    void SetAlpha(double a) { alpha_ = a; }
    operator RGBColor const&() const { return rgb_; }
    operator RGBColor&() { return rgb_; }

    // Channels and opacity exactly equal.
    bool operator==(PColor const& c) const { return rgb_ == c.rgb_ && alpha_ == c.alpha_; }
    bool operator!=(PColor const& c) const { return !(*this == c); }

    // From 8-bit values, opaque.
    static PColor FromRGB(unsigned r, unsigned g, unsigned b);
    static constexpr RGBColor RGB(unsigned r, unsigned g, unsigned b) {
        return RGBColor{uint16_t(r), uint16_t(g), uint16_t(b)};
    }

    static constexpr PColor Black() { return PColor(0, 0, 0); }
    static constexpr PColor White() { return PColor(65535, 65535, 65535); }
    static constexpr PColor BrightRed() { return PColor(65535, 0, 0); }
    static constexpr PColor TrackingColor() { return BrightRed(); }
    static constexpr PColor Yellow() { return PColor(65535, 65535, 0); }
    static constexpr PColor BrightBlue() { return PColor(12288, 12288, 65535); }
    static constexpr PColor BrightGreen() { return PColor(12288, 49152, 8192); }
    static constexpr PColor GuideColor() { return PColor(0, 36864, 36864); }
    static constexpr PColor WarmGray() { return PColor(36864, 32768, 32768); }
    static constexpr PColor SketchColor() { return PColor(49152, 20480, 0); }
    static constexpr PColor DebugColor() { return PColor(13107, 26214, 65535); }
    // The colour that stands for a text that names no colour (#dc490b).
    static constexpr PColor BadColor() { return PColor(56524, 18841, 2816); }
    // White at opacity 0.01: nearly, not wholly, transparent.
    static constexpr PColor ClearColor() { return PColor(65535, 65535, 65535, 0.01); }
    // Entry n of a fixed table of 20 greys and blue-greys (not a ramp); entry 0, white, for an n
    // outside 0 to 19.
    static PColor Gray(int n);

    // Parses a literal colour into out and answers true; false, with out unchanged, for the empty
    // text and for anything else, colour names and other capitalisations included.
    static bool FromString(std::string_view text, PColor& out);
    // "#rrggbbaa" with the last two digits the opacity; any other text as FromString.
    static bool FromRGBAString(std::string_view text, PColor& out);
    // "#" and six lowercase hex digits, the upper byte of each channel.
    static std::string ToString(RGBColor const& rgb);
    std::string AsString() const { return ToString(rgb_); }
    // AsString followed by the opacity times 256, rounded down, as two hex digits (at most ff).
    std::string ToRGBAString() const;
    // The number written by the hex digits c1 c2, reading up to the first that is no hex digit
    // (or a zero character); 0 when c1 is none.
    static int hexval(char c1, char c2);

    // Hue in degrees (0 up to 360; -1 for black), saturation and value in percent. Greys have hue
    // 0.
    void ToHSV(double& h, double& s, double& v) const;
    // The opaque colour of a hue in degrees (brought into 0 to 360) and a saturation and value in
    // percent. Values beyond 100 percent are scaled back into range; what cannot be a colour
    // (negative, infinite, not a number) counts as 0.
    static PColor HSV(double h, double s, double v);
    double Brightness() const;
    double Saturation() const;
    // sqrt(0.299 r^2 + 0.587 g^2 + 0.114 b^2) on channels from 0 to 1.
    double Luma() const;
    // Black on a light background (luma above 0.55), else white.
    PColor ChooseContrastingBlackOrWhite() const;

    // Each channel halved; opaque.
    PColor Darken() const;
    // Each channel times f, truncated and kept between 0 and 65535; opaque.
    PColor Fade(double f) const;
    // t is the share of this colour: 1 gives this colour, 0 the other. Opaque.
    PColor Mix(PColor const& other, double t) const;
    PColor Mix(PColor const& other) const { return Mix(other, 0.5); }
    // Darker by k steps; darkening raises the saturation. Keeps the opacity.
    PColor Darker(double k) const;
    // Lighter by k steps; lightening lowers the saturation. Keeps the opacity.
    PColor Lighter(double k) const;
    // A quarter of the saturation; opaque.
    PColor Desaturate() const;
    // Hue turned 10 degrees toward red, or away from it; opaque.
    PColor Warmer() const;
    PColor Cooler() const;
    // A copy changed by a modifier word ("dark", "lighter", "muted", "pale", ...); other words
    // leave it unchanged.
    PColor Modify(std::string_view word) const;

    // The modifier word with which a colour name begins ("dark red" -> "dark"), or "".
    std::string GetColorModifier(std::string_view name) const { return Modifier(name); }
    static std::string Modifier(std::string_view name);
    // The name without its modifier word ("dark red" -> "red"); other names unchanged.
    static std::string BaseColor(std::string_view name);

    // Red, green, blue (each / 65535) and the opacity, for the interface's colour types.
    std::array<float, 4> AsATSURGBAlphaColor() const;

private:
    RGBColor rgb_;
    double alpha_ = 1.0;
};

}  // namespace plx
