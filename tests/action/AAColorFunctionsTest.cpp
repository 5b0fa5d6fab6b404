/*
 * Checks the colour functions of the expression language by evaluating expression text on a note
 * and comparing the text that comes back. One table pairs expressions with results; the other
 * lists colours whose hue, saturation and brightness are read in both the dot and the function
 * form. The fixture supplies the note and a named colour, so a case can start from a literal or go
 * through the colour table.
 */
#include "action/AAColorFunctions.h"

#include <gtest/gtest.h>

#include <string>

#include "ExpressionTestSupport.h"
#include "document/Colors.h"
#include "support/CaseName.h"

namespace plx {
namespace {

// A document whose colour table holds "brand" (#204080) and a note whose colour attribute names
// it.
class ColorFunctionsDocument : public test::ExpressionDocument {
protected:
    // The base class is set up first, since doc and Make are used right after. The note stores the
    // name brand, not the colour itself, so $MyColor.red gives 32 only once the name has been
    // looked up in the table.
    void SetUp() override {
        ExpressionDocument::SetUp();
        doc->GetColorTable()->Add("brand", PColor::FromRGB(0x20, 0x40, 0x80), false);
        note = Make("painted");
        note->Set("MyColor", "brand");
    }

    Node* note = nullptr;
};

struct ColorCase {
    std::string name;
    std::string expression;
    std::string expected;
};

class ColorFunctionValues : public ColorFunctionsDocument,
                            public ::testing::WithParamInterface<ColorCase> {};

TEST_P(ColorFunctionValues, Value) {
    EXPECT_EQ(Evaluate(GetParam().expression, note), GetParam().expected);
}

// Channels keep eight bits: 256 becomes 0 and -1 becomes 255. A second argument replaces one
// component and keeps the others, so red at brightness 50 has a channel of 127.5, written as 80
// hex. A hue of 480 is a full turn plus 120, hence green. The table colour's channels run from 32
// to 128, a spread of 96, so its hue is 240 - 60 * 32 / 96 = 220.
INSTANTIATE_TEST_SUITE_P(
    Colors, ColorFunctionValues,
    ::testing::Values(
        ColorCase{"RgbOfRed", "rgb(255, 0, 0)", "#ff0000"},
        ColorCase{"RgbKeepsTheLowEightBits", "rgb(256, 0, 0)", "#000000"},
        ColorCase{"RgbMinusOneIs255", "rgb(\"-1\", 0, 0)", "#ff0000"},
        ColorCase{"RgbOfOneNumber", "rgb(255)", "#ff0000"},
        ColorCase{"RgbOfNothing", "rgb()", "#000000"},
        ColorCase{"RgbMixed", "RGB(255, 128, 0)", "#ff8000"},
        ColorCase{"RedOfATableColour", "$MyColor.red", "32"},
        ColorCase{"GreenOfATableColour", "$MyColor.green", "64"},
        ColorCase{"BlueOfATableColour", "$MyColor.blue", "128"},
        ColorCase{"RedOfHex", "\"#ff8000\".red", "255"},
        ColorCase{"BrightnessOfRed", "brightness(\"#ff0000\")", "100"},
        ColorCase{"BrightnessRounded", "brightness(\"#c0c0c0\")", "75"},
        ColorCase{"BrightnessHalved", "brightness(\"#ff0000\", 50)", "#800000"},
        ColorCase{"BrightnessOfBlackStaysBlack", "brightness(\"#000000\", 50)", "#000000"},
        ColorCase{"BrightnessOfNothingIsBlack", "brightness()", "0"},
        ColorCase{"SaturationOfGrey", "saturation(\"#808080\")", "0"},
        ColorCase{"SaturationOfGreySetKeepsHueZero", "saturation(\"#808080\", 100)", "#800000"},
        ColorCase{"HueOfRedSetToGreen", "hue(\"#ff0000\", 120)", "#00ff00"},
        ColorCase{"HueBeyondAFullTurn", "hue(\"#ff0000\", 480)", "#00ff00"},
        ColorCase{"HueOfBlack", "hue(\"#000000\")", "-1"},
        ColorCase{"DotHueOfBlack", "\"#000000\".hue", "-1"},
        ColorCase{"DotHueOfPureRed", "\"#ff0000\".hue", "0"},
        ColorCase{"HueThroughTheTable", "hue($MyColor)", "220"}),
    test::CaseName());

// Hue in degrees and saturation and brightness in percent, six significant digits, as Python's
// colorsys.rgb_to_hsv gives them for the same 8-bit colours.
struct HsvCase {
    std::string name;
    std::string color;
    std::string hue;
    std::string saturation;
    std::string brightness;
    // The function form of brightness rounds to a whole percent while the dot form keeps the
    // fraction: Denim's 86 / 255 reads 33.7255 by dot and 34 by function. Hue and saturation read
    // the same in both forms.
    std::string roundedBrightness;
};

class ColorComponents : public ColorFunctionsDocument,
                        public ::testing::WithParamInterface<HsvCase> {};

TEST_P(ColorComponents, AgreeWithColorsys) {
    HsvCase const& c = GetParam();
    std::string const quoted = "\"" + c.color + "\"";
    EXPECT_EQ(Evaluate(quoted + ".hue", note), c.hue);
    EXPECT_EQ(Evaluate(quoted + ".saturation", note), c.saturation);
    EXPECT_EQ(Evaluate(quoted + ".brightness", note), c.brightness);
    EXPECT_EQ(Evaluate("hue(" + quoted + ")", note), c.hue);
    EXPECT_EQ(Evaluate("saturation(" + quoted + ")", note), c.saturation);
    EXPECT_EQ(Evaluate("brightness(" + quoted + ")", note), c.roundedBrightness);
}

// A grey such as Silver has hue 0, unlike black, whose hue is -1 in the cases above.
INSTANTIATE_TEST_SUITE_P(
    Colorsys, ColorComponents,
    ::testing::Values(HsvCase{"Orange", "#ff8000", "30.1176", "100", "100", "100"},
                      HsvCase{"Steel", "#336699", "210", "66.6667", "60", "60"},
                      HsvCase{"Silver", "#c0c0c0", "0", "0", "75.2941", "75"},
                      HsvCase{"Navy", "#0a1b2c", "210", "77.2727", "17.2549", "17"},
                      HsvCase{"Violet", "#7f00ff", "269.882", "100", "100", "100"},
                      HsvCase{"Pink", "#ff0080", "329.882", "100", "100", "100"},
                      HsvCase{"Denim", "#123456", "210", "79.0698", "33.7255", "34"}),
    test::CaseName());

// A null note gives empty text even though the colours here are literals.
TEST_F(ColorFunctionsDocument, WithoutANoteTheSettersAndReadersGiveNothing) {
    for (char const* text :
         {"brightness(\"#ff0000\")", "saturation(\"#ff0000\", 10)", "hue(\"#ff0000\")"})
        EXPECT_EQ(Action::Evaluate(nullptr, text), "") << text;
}

// Type 2 stands for a number. ASSERT_NE leaves the test before a null tree could be dereferenced.
TEST_F(ColorFunctionsDocument, ChannelReadersAreNumbers) {
    MatchList context;
    for (char const* text : {"$MyColor.red", "$MyColor.saturation", "$MyColor.brightness"}) {
        auto tree = AgentActionExpressionParser::Parse(text, false);
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->ResultType(note, context), 2) << text;
    }
}

}  // namespace
}  // namespace plx
