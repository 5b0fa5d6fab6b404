/*
 * Checks PColor, a colour of three 16-bit channels and a floating-point opacity, from parsing and
 * text output to HSV conversion, named colours, variants and mixing. Hue is in degrees, saturation
 * and brightness are in percent, and opacity runs from 0 to 1. Tables drive the conversions, while
 * single tests hold the limits, such as values out of range and NaN. Text output shows only the
 * upper byte of a channel, so tests that need the full 16 bits compare the channels themselves.
 */
#include "graphics/PColor.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace plx {
namespace {

using test::operator<<;

// Opacity is left out here, so a test that cares about it has to check it separately.
void ExpectChannels(PColor const& c, unsigned r, unsigned g, unsigned b) {
    EXPECT_EQ(c.Red(), r);
    EXPECT_EQ(c.Green(), g);
    EXPECT_EQ(c.Blue(), b);
}

struct ParseCase {
    const char* text;
    bool ok;
    // In rows that are expected to fail, these and alpha are placeholders that the test does not
    // read.
    unsigned r, g, b;
    double alpha;
    friend std::ostream& operator<<(std::ostream& os, ParseCase const& c) {
        return os << '"' << c.text << '"';
    }
};

class PColorParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PColorParseTest, FromString) {
    auto const& c = GetParam();
    // Starting from a colour that no row produces makes it visible whether a failed parse wrote to
    // the output.
    PColor out = PColor::Yellow();
    ASSERT_EQ(PColor::FromString(c.text, out), c.ok);
    if (!c.ok) {
        EXPECT_EQ(out, PColor::Yellow());  // left as it was
        // The constructor has no way to report failure, so it yields BadColor instead.
        EXPECT_EQ(PColor(std::string(c.text)), PColor::BadColor());
        return;
    }
    ExpectChannels(out, c.r, c.g, c.b);
    EXPECT_EQ(out.Alpha(), c.alpha);
    EXPECT_EQ(PColor(std::string(c.text)), out);
}

// A six-digit form repeats each byte, so 80 becomes 0x8080, while "#f80" doubles each digit into
// the upper byte only, so 8 becomes 0x8800. Missing hex parts repeat the last one read: "#ff80"
// has blue 0x8080. In rgb() missing parts are 0, and the low eight bits of a number go to the
// upper byte: 255 gives 0xff00, 256 gives 0 and -1 gives 0xff00. Prefixes work in all lower or all
// upper case, not mixed, and colour names such as "red" are not read here.
INSTANTIATE_TEST_SUITE_P(
    Cases, PColorParseTest,
    ::testing::Values(
        ParseCase{"#ff8000", true, 0xffff, 0x8080, 0, 1},
        ParseCase{"#FF8000", true, 0xffff, 0x8080, 0, 1},
        ParseCase{"#f80", true, 0xff00, 0x8800, 0, 1},
        ParseCase{"#ff8", true, 0xff00, 0xff00, 0x8800, 1},
        ParseCase{"# f8", true, 0xff00, 0x8800, 0x8800, 1},
        ParseCase{"# f8 0", true, 0xf8f8, 0x0808, 0x0808, 1},
        ParseCase{"#ff 80 00", true, 0xffff, 0x8080, 0, 1}, ParseCase{"#", true, 0, 0, 0, 1},
        ParseCase{"#ff", true, 0xffff, 0xffff, 0xffff, 1},
        ParseCase{"#ff80", true, 0xffff, 0x8080, 0x8080, 1},
        ParseCase{"#f", true, 0x0f0f, 0x0f0f, 0x0f0f, 1},
        ParseCase{"#ff800012", true, 0xffff, 0x8080, 0, 1}, ParseCase{"#zzzzzz", true, 0, 0, 0, 1},
        ParseCase{"#f?ffff", true, 0x0f0f, 0xffff, 0xffff, 1},
        ParseCase{"rgb(255,128,0)", true, 0xff00, 0x8000, 0, 1},
        ParseCase{"RGB(255, 128, 0)", true, 0xff00, 0x8000, 0, 1},
        ParseCase{"rgb(256,-1,1)", true, 0, 0xff00, 0x0100, 1},
        ParseCase{"rgb(12", true, 0x0c00, 0, 0, 1}, ParseCase{"rgb(x,1,2)", true, 0, 0, 0, 1},
        ParseCase{"hsv(120,100,50)", true, 0, 0x8000, 0, 1},
        ParseCase{"HSV(120, 100, 50)", true, 0, 0x8000, 0, 1},
        ParseCase{"hsv(-30,100,100)", true, 0xffff, 0, 0x8000, 1},
        // Hue is circular: 360 is red, as 0 is.
        ParseCase{"hsv(360,100,100)", true, 0xffff, 0, 0, 1},
        ParseCase{"hsv(0,0", true, 0, 0, 0, 1},
        ParseCase{"hsv(nan,inf,100)", true, 0xffff, 0xffff, 0xffff, 1},
        ParseCase{"transparent", true, 0xffff, 0xffff, 0xffff, 0.01},
        ParseCase{"", false, 0, 0, 0, 0}, ParseCase{"red", false, 0, 0, 0, 0},
        ParseCase{"Rgb(1,2,3)", false, 0, 0, 0, 0}, ParseCase{"Transparent", false, 0, 0, 0, 0},
        ParseCase{" #ff8000", false, 0, 0, 0, 0}, ParseCase{"dark red", false, 0, 0, 0, 0}));

TEST(PColorTest, TextFormsWriteTheUpperByte) {
    EXPECT_EQ(PColor(std::string("#ff8000")).AsString(), "#ff8000");
    EXPECT_EQ(PColor(std::string("#f80")).AsString(), "#ff8800");
    EXPECT_EQ(PColor().AsString(), "#000000");
    // The lower byte is dropped, not rounded: 0x12ff is written as 12.
    EXPECT_EQ(PColor::ToString(PColor::RGB(0x12ff, 0xab00, 0x0100)), "#12ab01");

    PColor half(0xffff, 0x8080, 0, 0.5);
    EXPECT_EQ(half.ToRGBAString(), "#ff800080");
    EXPECT_EQ(PColor::White().ToRGBAString(), "#ffffffff");
    // The expected digits fit opacity times 256, cut to a whole number and held at 255: 0.5 gives
    // 128, or 80, and 0.01 gives 2.56, or 02. Rounding 0.01 times 255 would give 03.
    EXPECT_EQ(PColor::ClearColor().ToRGBAString(), "#ffffff02");
    // A negative or NaN opacity is written as 00, so the text keeps its eight digits.
    EXPECT_EQ(PColor(0, 0, 0, -0.5).ToRGBAString(), "#00000000");
    EXPECT_EQ(PColor(0, 0, 0, std::numeric_limits<double>::quiet_NaN()).ToRGBAString(),
              "#00000000");
}

TEST(PColorTest, RGBAText) {
    PColor c;
    ASSERT_TRUE(PColor::FromRGBAString("#ff800080", c));
    ExpectChannels(c, 0xffff, 0x8080, 0);
    EXPECT_DOUBLE_EQ(c.Alpha(), 128.0 / 255);
    // The opacity digits 100 are hex for 256, more than 255, so the result stops at 1. Taking just
    // two of them would give 16 / 255.
    ASSERT_TRUE(PColor::FromRGBAString("#ff8000100", c));
    ExpectChannels(c, 0xffff, 0x8080, 0);
    EXPECT_EQ(c.Alpha(), 1);
    // Without opacity digits the colour is opaque, whatever c held before.
    ASSERT_TRUE(PColor::FromRGBAString("#ff8000", c));
    EXPECT_EQ(c.Alpha(), 1);
    EXPECT_FALSE(PColor::FromRGBAString("", c));
    EXPECT_FALSE(PColor::FromRGBAString("blue", c));

    PColor back;
    PColor original(0x1212, 0x3434, 0x5656, 0.5);
    ASSERT_TRUE(PColor::FromRGBAString(original.ToRGBAString(), back));
    EXPECT_EQ(back.AsString(), original.AsString());
    // The text has only 8 bits for opacity, so 0.5 comes back as 128 / 255, about 0.502, and can't
    // be compared exactly.
    EXPECT_NEAR(back.Alpha(), 0.5, 1.0 / 255);
}

// A bad second digit leaves the first to stand alone as the value, so f? is 15 and not 0xf0. A bad
// first digit gives 0 even when the second is good. The end of the text counts as a bad digit,
// which is how a lone A gives 10.
TEST(PColorTest, Hexval) {
    EXPECT_EQ(PColor::hexval('f', 'f'), 255);
    EXPECT_EQ(PColor::hexval('f', '?'), 15);
    EXPECT_EQ(PColor::hexval('z', 'z'), 0);
    EXPECT_EQ(PColor::hexval('?', 'f'), 0);
    EXPECT_EQ(PColor::hexval('A', '\0'), 10);
    EXPECT_EQ(PColor::hexval('-', 'f'), 0);
}

// Both have full white channels; equality also compares opacity, and the 0.01 of ClearColor is
// what tells them apart.
TEST(PColorTest, TransparentIsNotOpaqueWhite) {
    EXPECT_NE(PColor(std::string("transparent")), PColor::White());
    EXPECT_EQ(PColor(std::string("transparent")), PColor::ClearColor());
}

TEST(PColorTest, ConstructionAndAccess) {
    PColor c;
    EXPECT_EQ(c, PColor::Black());
    EXPECT_EQ(c.Alpha(), 1);
    ExpectChannels(PColor(0x1ffff, 2, 3), 0xffff, 2, 3);
    // FromRGB takes bytes and repeats each in both halves of the channel: 128 is 0x80 and becomes
    // 0x8080.
    ExpectChannels(PColor::FromRGB(255, 128, 0), 0xffff, 0x8080, 0);

    PColor faint(1, 2, 3, 0.25);
    // RGB() makes an opaque colour, and the assignment replaces the opacity too, so the earlier
    // 0.25 does not survive.
    faint = PColor::RGB(4, 5, 6);
    ExpectChannels(faint, 4, 5, 6);
    EXPECT_EQ(faint.Alpha(), 1);

    // The reference is to the colour's own channels, not a copy, so writing through it changes
    // faint.
    RGBColor& channels = faint;
    channels.red = 9;
    EXPECT_EQ(faint.Red(), 9);
    faint.SetAlpha(0.5);
    // The channels are equal at this point (9, 5, 6), so only the opacity makes the two differ.
    EXPECT_NE(faint, PColor(9, 5, 6));

    // The order is red, green, blue, opacity, with each channel divided by 65535.
    auto components = PColor(65535, 0, 32768, 0.5).AsATSURGBAlphaColor();
    EXPECT_FLOAT_EQ(components[0], 1);
    EXPECT_FLOAT_EQ(components[1], 0);
    EXPECT_FLOAT_EQ(components[2], 32768 / 65535.0f);
    EXPECT_FLOAT_EQ(components[3], 0.5);
}

struct NamedCase {
    // GoogleTest allows only letters, digits and underscores in a parameterised test's name, so a
    // new row needs a name in that form, as GrayMinus1 has.
    const char* name;
    PColor color;
    const char* text;
};

class PColorNamedTest : public ::testing::TestWithParam<NamedCase> {};

TEST_P(PColorNamedTest, TextForm) {
    EXPECT_EQ(GetParam().color.AsString(), GetParam().text);
    EXPECT_EQ(GetParam().color.Alpha(), 1);
}

// The Gray number picks a table entry and is no measure of brightness: 12 is #222222, 13 is black
// and 15 is lighter again. The entries shown from 16 to 19 are bluish, and numbers outside the
// table, such as 20 and -1, give white.
INSTANTIATE_TEST_SUITE_P(
    Cases, PColorNamedTest,
    ::testing::Values(NamedCase{"Black", PColor::Black(), "#000000"},
                      NamedCase{"White", PColor::White(), "#ffffff"},
                      NamedCase{"BrightRed", PColor::BrightRed(), "#ff0000"},
                      NamedCase{"TrackingColor", PColor::TrackingColor(), "#ff0000"},
                      NamedCase{"Yellow", PColor::Yellow(), "#ffff00"},
                      NamedCase{"BrightBlue", PColor::BrightBlue(), "#3030ff"},
                      NamedCase{"BrightGreen", PColor::BrightGreen(), "#30c020"},
                      NamedCase{"GuideColor", PColor::GuideColor(), "#009090"},
                      NamedCase{"WarmGray", PColor::WarmGray(), "#908080"},
                      NamedCase{"SketchColor", PColor::SketchColor(), "#c05000"},
                      NamedCase{"DebugColor", PColor::DebugColor(), "#3366ff"},
                      NamedCase{"BadColor", PColor::BadColor(), "#dc490b"},
                      NamedCase{"Gray4", PColor::Gray(4), "#bbbbbb"},
                      NamedCase{"Gray12", PColor::Gray(12), "#222222"},
                      NamedCase{"Gray13", PColor::Gray(13), "#000000"},
                      NamedCase{"Gray15", PColor::Gray(15), "#111111"},
                      NamedCase{"Gray16", PColor::Gray(16), "#ccccff"},
                      NamedCase{"Gray19", PColor::Gray(19), "#333399"},
                      NamedCase{"Gray20", PColor::Gray(20), "#ffffff"},
                      NamedCase{"GrayMinus1", PColor::Gray(-1), "#ffffff"}),
    test::CaseName());

TEST(PColorTest, GrayTableHoldsExactChannels) {
    // 48059 is 0xbbbb. The text form "#bbbbbb" would look the same for 0xbb00, so the lower byte
    // needs this check.
    ExpectChannels(PColor::Gray(4), 48059, 48059, 48059);
    ExpectChannels(PColor::Gray(18), 0x6666, 0x6666, 0xcccc);
    EXPECT_EQ(PColor::ClearColor().Alpha(), 0.01);
}

// Expected channels from Python's colorsys.hsv_to_rgb, each component times 65535 rounded.
struct HSVCase {
    // Hue in degrees, then saturation and brightness in percent. Hues below 0 or from 360 up are
    // allowed and mean further turns.
    double h, s, v;
    unsigned r, g, b;
    friend std::ostream& operator<<(std::ostream& os, HSVCase const& c) {
        return os << "hsv(" << c.h << "," << c.s << "," << c.v << ")";
    }
};

class PColorHSVTest : public ::testing::TestWithParam<HSVCase> {};

TEST_P(PColorHSVTest, MatchesAnIndependentConversion) {
    auto const& c = GetParam();
    PColor color = PColor::HSV(c.h, c.s, c.v);
    // The fraction and derived components are kept in single precision: one step either way.
    EXPECT_NEAR(color.Red(), c.r, 1);
    // EXPECT_NEAR compares as double, so a channel one below the expected value gives a difference
    // of 1 and does not wrap round as unsigned.
    EXPECT_NEAR(color.Green(), c.g, 1);
    EXPECT_NEAR(color.Blue(), c.b, 1);
    EXPECT_EQ(color.Alpha(), 1);
}

// Tracing hue 200, saturation 40, brightness 80: blue is the largest at 0.8 x 65535 = 52428, and
// red the smallest at 0.8 x 0.6 x 65535, about 31457. The hue lies a third of the way from 180 to
// 240, so green is 0.8 x (1 - 0.4 / 3) x 65535, about 45438. Hue -30 stands for 330, 370 for 10
// and 720 for 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PColorHSVTest,
    ::testing::Values(
        HSVCase{0, 100, 100, 65535, 0, 0}, HSVCase{120, 100, 50, 0, 32768, 0},
        HSVCase{200, 40, 80, 31457, 45438, 52428}, HSVCase{45, 75, 90, 58982, 47922, 14745},
        HSVCase{300, 60, 30, 19661, 7864, 19661}, HSVCase{359, 100, 100, 65535, 0, 1092},
        HSVCase{330, 50, 50, 32768, 16384, 24576}, HSVCase{210, 20, 95, 49807, 56032, 62258},
        HSVCase{90, 100, 100, 32768, 65535, 0}, HSVCase{15.5, 33.3, 66.6, 43646, 32867, 29112},
        HSVCase{-30, 100, 100, 65535, 0, 32768}, HSVCase{370, 100, 100, 65535, 10922, 0},
        HSVCase{360, 100, 100, 65535, 0, 0}, HSVCase{720, 80, 60, 39321, 7864, 7864},
        HSVCase{0, 0, 50, 32768, 32768, 32768}, HSVCase{180, 100, 0, 0, 0, 0},
        HSVCase{275, 12.5, 100, 62122, 57343, 65535}));

// Expected hue, saturation and value from Python's colorsys.rgb_to_hsv, scaled to degrees and
// percent.
struct ToHSVCase {
    unsigned r, g, b;
    double h, s, v;
    friend std::ostream& operator<<(std::ostream& os, ToHSVCase const& c) {
        return os << PColor(c.r, c.g, c.b).AsString();
    }
};

class PColorToHSVTest : public ::testing::TestWithParam<ToHSVCase> {};

// Tracing the row 1000, 2000, 500: brightness is 2000 / 65535, about 3.05 percent. Saturation is
// (2000 - 500) / 2000, or 75 percent. Green is largest, so the hue starts at 120 and moves by 60 x
// (500 - 1000) / 1500 = -20, giving 100.
TEST_P(PColorToHSVTest, MatchesAnIndependentConversion) {
    auto const& c = GetParam();
    PColor color(c.r, c.g, c.b);
    double h, s, v;
    color.ToHSV(h, s, v);
    EXPECT_NEAR(h, c.h, 1e-8);
    EXPECT_NEAR(s, c.s, 1e-8);
    EXPECT_NEAR(v, c.v, 1e-8);
    // The single getters have to give the same percentages as the full conversion.
    EXPECT_DOUBLE_EQ(color.Brightness(), v);
    EXPECT_DOUBLE_EQ(color.Saturation(), s);
    // And back again, within a step of each channel.
    PColor back = PColor::HSV(h, s, v);
    EXPECT_NEAR(back.Red(), c.r, 1);
    EXPECT_NEAR(back.Green(), c.g, 1);
    EXPECT_NEAR(back.Blue(), c.b, 1);
}

// With red largest and blue above green the raw hue is negative, and 360 is added: 65535, 0, 32768
// gives about -30.0005, hence 329.9995. White has no saturation and reports hue 0, unlike black.
INSTANTIATE_TEST_SUITE_P(
    Cases, PColorToHSVTest,
    ::testing::Values(ToHSVCase{65535, 32896, 0, 30.1176470588, 100, 100},
                      ToHSVCase{12288, 49152, 8192, 114, 83.3333333333, 75.0011444266},
                      ToHSVCase{36864, 32768, 32768, 0, 11.1111111111, 56.25085832},
                      ToHSVCase{0, 36864, 36864, 180, 100, 56.25085832},
                      ToHSVCase{13107, 26214, 65535, 225, 80, 100},
                      ToHSVCase{56524, 18841, 2816, 17.9023609146, 95.018045432, 86.2500953689},
                      ToHSVCase{30000, 40000, 50000, 210, 40, 76.2951094835},
                      ToHSVCase{65535, 0, 32768, 329.999542229, 100, 100},
                      ToHSVCase{1000, 2000, 500, 100, 75, 3.05180437934},
                      ToHSVCase{65535, 65535, 65535, 0, 0, 100},
                      ToHSVCase{40000, 10000, 40000, 300, 75, 61.0360875868}));

TEST(PColorTest, BlackHasNoHue) {
    double h, s, v;
    PColor::Black().ToHSV(h, s, v);
    // The hue of -1 marks that there is none; code that does arithmetic on a hue from ToHSV has to
    // expect it.
    EXPECT_EQ(h, -1);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(v, 0);
}

// Saturation and brightness are held between 0 and 100: 150 acts as 100, and -50 or -20 as 0. NaN
// for all three ends as black.
TEST(PColorTest, HSVKeepsOutOfRangeInputsInsideTheColourSpace) {
    ExpectChannels(PColor::HSV(0, 0, 150), 65535, 65535, 65535);
    ExpectChannels(PColor::HSV(0, 100, 150), 65535, 0, 0);
    ExpectChannels(PColor::HSV(0, 150, 100), 65535, 0, 0);
    ExpectChannels(PColor::HSV(0, -50, 100), 65535, 65535, 65535);
    ExpectChannels(PColor::HSV(120, 100, -20), 0, 0, 0);
    double nan = std::numeric_limits<double>::quiet_NaN();
    ExpectChannels(PColor::HSV(nan, nan, nan), 0, 0, 0);
    // A huge hue must not spin for ever bringing it into range.
    PColor huge = PColor::HSV(1e300, 100, 100);
    // Only the opacity is compared, because at 1e300 neighbouring doubles lie far more than 360
    // apart and no particular hue can be expected.
    EXPECT_EQ(huge.Alpha(), 1);
}

struct ModifyCase {
    const char* name;
    PColor base;
    const char* word;
    const char* text;
};

class PColorModifyTest : public ::testing::TestWithParam<ModifyCase> {};

TEST_P(PColorModifyTest, WritesTheExpectedColour) {
    auto const& c = GetParam();
    EXPECT_EQ(c.base.Modify(c.word).AsString(), c.text);
}

// The dark reds fit brightness divided by 1.5, 2 and 2.5: 255 / 1.5 = 170, or aa. The light ones
// fit saturation divided by 1.25, 1.5 and 1.75: 255 x (1 - 0.8) = 51, or 33. Warmer and cooler
// turn the hue by 10 degrees down or up, and 255 x 10 / 60 = 42.5 shows as 2a. Pale fits one tenth
// of the colour and nine tenths white. Words are matched by exact case, and an unknown one returns
// the colour unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, PColorModifyTest,
    ::testing::Values(ModifyCase{"DarkRed", PColor::BrightRed(), "dark", "#aa0000"},
                      ModifyCase{"DarkerRed", PColor::BrightRed(), "darker", "#800000"},
                      ModifyCase{"DarkestRed", PColor::BrightRed(), "darkest", "#660000"},
                      ModifyCase{"LightRed", PColor::BrightRed(), "light", "#ff3333"},
                      ModifyCase{"LighterRed", PColor::BrightRed(), "lighter", "#ff5555"},
                      ModifyCase{"LightestRed", PColor::BrightRed(), "lightest", "#ff6d6d"},
                      ModifyCase{"MutedRed", PColor::BrightRed(), "muted", "#ffbfbf"},
                      ModifyCase{"WarmerRed", PColor::BrightRed(), "warmer", "#ff002a"},
                      ModifyCase{"CoolerRed", PColor::BrightRed(), "cooler", "#ff2a00"},
                      ModifyCase{"PaleRed", PColor::BrightRed(), "pale", "#ffe6e6"},
                      ModifyCase{"PaleBlack", PColor::Black(), "pale", "#e6e6e6"},
                      ModifyCase{"PaleWhite", PColor::White(), "pale", "#ffffff"},
                      // A grey has hue 0, and darkening raises its saturation.
                      ModifyCase{"DarkWhite", PColor::White(), "dark", "#aa7171"},
                      ModifyCase{"LightBlack", PColor::Black(), "light", "#333333"},
                      ModifyCase{"MutedBlack", PColor::Black(), "muted", "#000000"},
                      ModifyCase{"UnknownWord", PColor::BrightBlue(), "navy", "#3030ff"},
                      ModifyCase{"CapitalisedWord", PColor::BrightRed(), "Dark", "#ff0000"}),
    test::CaseName());

TEST(PColorTest, CoolerOfAHueNearTheEndWrapsToRed) {
    // Hue 350 turned 10 degrees cooler reaches 360, which is red.
    EXPECT_EQ(PColor::BrightRed().Warmer().Cooler().AsString(), "#ff0000");
}

// Darker and Lighter carry the opacity over, while the other variants here return an opaque
// colour. An unknown word passed to Modify gives back the whole colour, opacity included.
TEST(PColorTest, OpacityOfVariants) {
    PColor faint(0xffff, 0, 0, 0.5);
    EXPECT_EQ(faint.Darker(1).Alpha(), 0.5);
    EXPECT_EQ(faint.Lighter(1).Alpha(), 0.5);
    EXPECT_EQ(faint.Desaturate().Alpha(), 1);
    EXPECT_EQ(faint.Warmer().Alpha(), 1);
    EXPECT_EQ(faint.Cooler().Alpha(), 1);
    EXPECT_EQ(faint.Darken().Alpha(), 1);
    EXPECT_EQ(faint.Fade(0.5).Alpha(), 1);
    EXPECT_EQ(faint.Mix(PColor::White()).Alpha(), 1);
    EXPECT_EQ(faint.Modify("unknown"), faint);
}

// The divisors seen in the variant table fit 1 + step / 2 for Darker and 1 + step / 4 for Lighter,
// which reach zero at -2 and -4. The test asks only for an opaque result, not for certain
// channels.
TEST(PColorTest, DarkerWithAStepThatWouldDivideByZeroStaysAColour) {
    PColor c = PColor::BrightRed().Darker(-2);
    EXPECT_EQ(c.Alpha(), 1);
    EXPECT_EQ(PColor::BrightRed().Lighter(-4).Alpha(), 1);
}

TEST(PColorTest, ChannelArithmetic) {
    // Each channel is halved and the remainder dropped, so 0x8001 gives 0x4000 and 1 gives 0.
    ExpectChannels(PColor(0xffff, 0x8001, 1).Darken(), 0x7fff, 0x4000, 0);
    // Fade cuts fractions off: 2001 x 0.5 = 1000.5 gives 1000. In the doubled case below, 40000
    // becomes 80000, which would wrap to 14464 in 16 bits if it were not held at 65535.
    ExpectChannels(PColor(1000, 2001, 65535).Fade(0.5), 500, 1000, 32767);
    // Fading beyond 1 stops at full brightness instead of wrapping round to dark.
    ExpectChannels(PColor(1000, 40000, 65535).Fade(2), 2000, 65535, 65535);
    // A negative factor would take the channels below zero, so they stop at 0.
    ExpectChannels(PColor(1000, 40000, 65535).Fade(-1), 0, 0, 0);
}

// The second argument is the weight of the object, not of the argument colour, and is one half
// when left out.
TEST(PColorTest, MixGivesTheShareOfThisColour) {
    PColor c(0x1000, 0x8000, 0xf000, 0.3);
    ExpectChannels(c.Mix(PColor::White(), 1), 0x1000, 0x8000, 0xf000);
    // A share of 0 gives white with its full opacity; nothing of the 0.3 in c remains.
    EXPECT_EQ(c.Mix(PColor::White(), 0), PColor::White());
    ExpectChannels(c.Mix(PColor::Black()), 0x0800, 0x4000, 0x7800);
    // The object's share is 0.25, so 0.75 of the other colour is added: 301 x 0.75 = 225.75, cut
    // to 225.
    ExpectChannels(PColor(0, 0, 0).Mix(PColor(100, 200, 301), 0.25), 75, 150, 225);
    // Shares outside 0 to 1 stay inside the channel range.
    ExpectChannels(c.Mix(PColor::Black(), 40), 65535, 65535, 65535);
    // A share of -1 would make the channels negative, and they stop at 0.
    ExpectChannels(c.Mix(PColor::Black(), -1), 0, 0, 0);
}

struct ContrastCase {
    const char* name;
    PColor background;
    // The expected values fit the square root of 0.299 red² + 0.587 green² + 0.114 blue², with
    // channels from 0 to 1. Yellow gives the root of 0.886, about 0.941, where a plain weighted
    // sum would give 0.886.
    double luma;
    bool blackText;
};

class PColorContrastTest : public ::testing::TestWithParam<ContrastCase> {};

TEST_P(PColorContrastTest, BlackOnLightWhiteOnDark) {
    auto const& c = GetParam();
    EXPECT_NEAR(c.background.Luma(), c.luma, 0.001);
    EXPECT_EQ(c.background.ChooseContrastingBlackOrWhite(),
              c.blackText ? PColor::Black() : PColor::White());
}

// The rows place the switch to black text between 0.520 and 0.585, so a middle grey at 0.502 still
// gets white.
INSTANTIATE_TEST_SUITE_P(
    Cases, PColorContrastTest,
    ::testing::Values(ContrastCase{"BrightGreen", PColor::BrightGreen(), 0.585, true},
                      ContrastCase{"WarmGray", PColor::WarmGray(), 0.520, false},
                      ContrastCase{"MidGray", PColor(0x8080, 0x8080, 0x8080), 0.502, false},
                      ContrastCase{"White", PColor::White(), 1, true},
                      ContrastCase{"Black", PColor::Black(), 0, false},
                      ContrastCase{"Yellow", PColor::Yellow(), 0.941, true},
                      ContrastCase{"BrightBlue", PColor::BrightBlue(), 0.381, false}),
    test::CaseName());

struct ModifierNameCase {
    const char* name;
    const char* modifier;
    const char* base;
    friend std::ostream& operator<<(std::ostream& os, ModifierNameCase const& c) {
        return os << '"' << c.name << '"';
    }
};

class PColorModifierNameTest : public ::testing::TestWithParam<ModifierNameCase> {};

TEST_P(PColorModifierNameTest, SplitsModifierAndBase) {
    auto const& c = GetParam();
    EXPECT_EQ(PColor::Modifier(c.name), c.modifier);
    // The member form gives the same answer as the static one, whatever colour it is called on.
    EXPECT_EQ(PColor().GetColorModifier(c.name), c.modifier);
    EXPECT_EQ(PColor::BaseColor(c.name), c.base);
}

// A modifier has to be a whole lower-case word at the start, after any blanks, so "darkred" and
// "Dark red" come back whole as the base. Blanks round the base are trimmed, but those inside "sea
// green" stay. A modifier on its own leaves an empty base.
INSTANTIATE_TEST_SUITE_P(
    Cases, PColorModifierNameTest,
    ::testing::Values(
        ModifierNameCase{"dark red", "dark", "red"}, ModifierNameCase{"pale blue", "pale", "blue"},
        ModifierNameCase{"darkred", "", "darkred"}, ModifierNameCase{"Dark red", "", "Dark red"},
        ModifierNameCase{"lighter  sea green \n", "lighter", "sea green"},
        ModifierNameCase{"lightest grey", "lightest", "grey"},
        ModifierNameCase{"darkest\tgreen", "darkest", "green"},
        ModifierNameCase{" dark red", "dark", "red"}, ModifierNameCase{"muted", "muted", ""},
        ModifierNameCase{"red", "", "red"}, ModifierNameCase{"", "", ""}));

}  // namespace
}  // namespace plx
