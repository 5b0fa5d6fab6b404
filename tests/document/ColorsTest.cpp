/*
 * Tests the colour table: how texts become colours, how entries are stored, written to XML and
 * read back, and how menus and swatches are built from them. Fill supplies the table for the
 * translation tests, Written turns a table into its XML text, and Titles flattens a menu for
 * comparison. Lookups go through TranslateColor, which takes table names, literals and names with
 * modifier words in front; a plain name it cannot resolve gives PColor::BadColor. The colour list
 * sink is static, so the test that replaces it puts the old one back.
 */
#include "document/Colors.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "document/XMLItem.h"
#include "document/XMLReader.h"
#include "document/XMLWriter.h"
#include "platform/core/SMenu.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::operator<<;

// A small table like a document's, with a few awkward names.
void Fill(Colors& table) {
    // Channels run from 0 to 65535. The odd names matter: one looks like a hex literal and one
    // holds a blank, the character that also parts modifiers from names.
    table.Add("red", PColor(65535, 0, 0), false);
    table.Add("blue", PColor(0, 0, 65535), false);
    table.Add("black", PColor::Black(), false);
    table.Add("#odd", PColor(0, 65535, 0), false);
    table.Add("sea green", PColor::FromRGB(0x2e, 0x8b, 0x57), false);
    table.Add("translucent", PColor(0, 0, 65535, 0.5), false);
}

struct TranslationCase {
    const char* label;
    const char* text;
    const char* expected;  // "#rrggbb", or "bad" for PColor::BadColor
    // Opaque unless a case says otherwise; not compared when the bad colour is expected.
    double alpha = 1;
};

class ColorsTranslationTest : public ::testing::TestWithParam<TranslationCase> {
protected:
    void SetUp() override { Fill(table_); }
    Colors table_;
};

TEST_P(ColorsTranslationTest, Translates) {
    TranslationCase const& c = GetParam();
    PColor const color = table_.TranslateColor(c.text);
    if (std::string(c.expected) == "bad") {
        EXPECT_EQ(color, PColor::BadColor());
    } else {
        EXPECT_EQ(color.AsString(), c.expected);
        EXPECT_DOUBLE_EQ(color.Alpha(), c.alpha);
    }
    // Get must give the same answer as TranslateColor for the same text, bad colour included.
    EXPECT_EQ(table_.Get(c.text), color);
}

// Modifiers apply from the word nearest the name outwards: dark takes red to two thirds
// brightness, #aa0000, then lighter moves brightness two thirds of the way to full (0xe3) and cuts
// saturation to a third (0x97), giving #e39797. An exact table name wins before the text is split
// at blanks, so sea green and #odd are found whole. After a split, a first word that is no
// modifier is dropped, so navy blue is blue. A modifier on an unknown name works on the bad colour
// itself, so the result is no longer BadColor.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorsTranslationTest,
    ::testing::Values(TranslationCase{"Name", "red", "#ff0000"},
                      TranslationCase{"NameKeepsOpacity", "translucent", "#0000ff", 0.5},
                      TranslationCase{"Dark", "dark red", "#aa0000"},
                      TranslationCase{"Darker", "darker red", "#660000"},
                      TranslationCase{"Darkest", "darkest red", "#490000"},
                      TranslationCase{"Light", "light red", "#ff8080"},
                      TranslationCase{"Lighter", "lighter red", "#ffaaaa"},
                      TranslationCase{"Lightest", "lightest red", "#ffbfbf"},
                      TranslationCase{"Muted", "muted red", "#ffbfbf"},
                      TranslationCase{"Warmer", "warmer red", "#ff002a"},
                      TranslationCase{"Cooler", "cooler red", "#ff2a00"},
                      TranslationCase{"Pale", "pale red", "#ffe6e6"},
                      TranslationCase{"ModifiersStack", "lighter dark red", "#e39797"},
                      TranslationCase{"BlanksBetweenWordsCollapse", "dark  red", "#aa0000"},
                      TranslationCase{"ModifiedColoursAreOpaque", "dark translucent", "#0000aa"},
                      TranslationCase{"LightBlackIsGreyFifty", "light black", "#808080"},
                      TranslationCase{"PaleBlackIsGreyNinety", "pale black", "#e6e6e6"},
                      TranslationCase{"UnknownFirstWordIgnored", "navy blue", "#0000ff"},
                      TranslationCase{"ModifierWordsAreLowerCase", "Dark red", "#ff0000"},
                      TranslationCase{"ModifierBeforeLiteral", "dark #ff0000", "#aa0000"},
                      TranslationCase{"ModifierBeforeNameWithBlank", "dark sea green", "#1e5d3a"},
                      TranslationCase{"NameWithBlankExact", "sea green", "#2e8b57"},
                      TranslationCase{"NameStartingWithHashExact", "#odd", "#00ff00"},
                      TranslationCase{"Hex", "#336699", "#336699"},
                      TranslationCase{"Rgb", "rgb(0,0,255)", "#0000ff"},
                      TranslationCase{"Hsv", "hsv(0,100,100)", "#ff0000"},
                      TranslationCase{"Transparent", "transparent", "#ffffff", 0.01},
                      TranslationCase{"DarkTransparentIsOpaque", "dark transparent", "#aaaaaa"},
                      TranslationCase{"RgbWithBlanksIsSplit", "rgb(0, 0, 255)", "bad"},
                      TranslationCase{"ModifierAlone", "dark", "bad"},
                      TranslationCase{"LeadingBlank", " red", "bad"},
                      TranslationCase{"Empty", "", "bad"},
                      TranslationCase{"Automatic", "automatic", "bad"},
                      TranslationCase{"NamesAreCaseSensitive", "RED", "bad"},
                      TranslationCase{"Unknown", "chartreuse", "bad"},
                      TranslationCase{"ModifierOfUnknown", "dark chartreuse", "#933107"}),
    test::CaseName());

TEST(ColorsTest, LongRunsOfModifiersNeedNoDeepRecursion) {
    Colors table;
    table.Add("white", PColor::White(), false);
    std::string text;
    // Each word turns the hue, but white has no saturation, so 20000 steps leave it unchanged. The
    // text is this long so that one nested call per word would go 20000 deep.
    for (int i = 0; i < 20000; ++i) text += "cooler ";
    text += "white";
    EXPECT_EQ(table.TranslateColor(text), PColor::White());
}

// Translations are kept while the table stays the same; a changed or deleted entry changes
// what its name and the texts built on it stand for at once.
TEST(ColorsTest, ATextTranslatedBeforeFollowsTheTable) {
    Colors table;
    Fill(table);
    // Both texts are translated before the table changes, so a result kept from here would show up
    // as a stale colour below.
    EXPECT_EQ(table.TranslateColor("dark red").AsString(), "#aa0000");
    EXPECT_EQ(table.TranslateColor("red").AsString(), "#ff0000");
    table.Add("red", PColor(0, 0, 65535), false);
    EXPECT_EQ(table.TranslateColor("dark red").AsString(), "#0000aa");
    EXPECT_EQ(table.TranslateColor("red").AsString(), "#0000ff");
    table.SetIsHidden("red", true);
    EXPECT_EQ(table.TranslateColor("red").AsString(), "#0000ff");
    ASSERT_TRUE(table.Delete("red"));
    // With the entry gone the name is read as a literal, which fails, and dark is applied to that
    // failed colour.
    EXPECT_EQ(table.TranslateColor("red"), PColor("red"));
    EXPECT_EQ(table.TranslateColor("dark red"), Colors::Modify(PColor("red"), "dark"));
}

TEST(ColorsTest, HiddenFlags) {
    Colors table;
    table.Add("red", PColor(65535, 0, 0), false);
    EXPECT_FALSE(table.IsHidden("red"));
    // A name not in the table counts as hidden, and setting its flag adds no entry.
    EXPECT_TRUE(table.IsHidden("missing"));
    table.SetIsHidden("red", true);
    EXPECT_TRUE(table.IsHidden("red"));
    table.SetIsHidden("missing", false);
    EXPECT_FALSE(table.Has("missing"));
    EXPECT_EQ(table.size(), 1u);
    // Adding replaces the whole entry, flag included.
    table.Add("red", PColor(1, 2, 3), false);
    EXPECT_FALSE(table.IsHidden("red"));
    EXPECT_TRUE(table.Delete("red"));
    EXPECT_FALSE(table.Delete("red"));
}

TEST(ColorsTest, NullTableStaysEmpty) {
    // NoColors hands out one shared table, so it has to ignore both forms of Add; otherwise one
    // caller's colours would show up for the others. Literals still translate because they need no
    // entry.
    Colors* none = Colors::NoColors();
    ASSERT_EQ(none, Colors::NoColors());
    none->Add("red", PColor(65535, 0, 0), false);
    XMLItem item("color", nullptr);
    item.Set("name", "blue");
    item.Set("color", "#0000ff");
    none->Add(&item);
    EXPECT_EQ(none->size(), 0u);
    EXPECT_FALSE(none->Delete("red"));
    EXPECT_EQ(none->TranslateColor("red"), PColor::BadColor());
    EXPECT_EQ(none->TranslateColor("#0000ff").AsString(), "#0000ff");
    EXPECT_EQ(none->GetColorTable(), none);
}

TEST(ColorsTest, ModifierOfText) {
    Colors table;
    EXPECT_EQ(table.GetColorModifier("lighter warm gray"), "lighter");
    // Only the whole first word counts: warm is no modifier, though warmer is, and case matters.
    EXPECT_EQ(table.GetColorModifier("warm gray"), "");
    EXPECT_EQ(table.GetColorModifier("Dark red"), "");
}

std::string Written(Colors const& table) {
    XMLWriter writer;
    table.ToXML(writer);
    return writer.Result();
}

TEST(ColorsTest, EmptyTableWritesOpeningAndClosingLines) {
    Colors table;
    EXPECT_EQ(Written(table), "<colors >\n</colors>\n");
}

TEST(ColorsTest, WritesEveryEntryInNameOrder) {
    Colors table;
    table.Add("red", PColor(65535, 0, 0), false);
    table.Add("normal", PColor(0x1234, 0x5678, 0x9abc), true);
    table.Add("a&b", PColor::Black(), false);
    table.Add("half", PColor(0, 65535, 0, 0.5), false);
    // Each channel is written as its high byte: 0x1234, 0x5678, 0x9abc become 12, 56, 9a. Opacity
    // appears only for the half-transparent entry, and the entries come out by name, not in the
    // order they were added.
    EXPECT_EQ(Written(table),
              "<colors >\n"
              "<color name=\"a&amp;b\" color=\"#000000\" hidden=\"0\"  />\n"
              "<color name=\"half\" color=\"#00ff00\" hidden=\"0\" opacity=\"0.5\"  />\n"
              "<color name=\"normal\" color=\"#12569a\" hidden=\"1\"  />\n"
              "<color name=\"red\" color=\"#ff0000\" hidden=\"0\"  />\n"
              "</colors>\n");
}

TEST(ColorsTest, WrittenAndReadBackKeepsColoursFlagsAndOpacity) {
    Colors table;
    table.Add("red", PColor(65535, 0, 0), false);
    table.Add("ghost", PColor(0, 0, 65535, 0.25), true);
    table.Add("clear", PColor::ClearColor(), false);
    XMLReader reader;
    ASSERT_TRUE(reader.Parse(Written(table)));
    Colors read;
    // Reading adds to what is there; an entry the XML does not mention must survive.
    read.Add("kept", PColor(1, 1, 1), false);
    for (XMLItem const* child : reader.GetRoot()->Children()) read.Add(child);
    EXPECT_TRUE(read.Has("kept"));
    EXPECT_EQ(read.Get("red"), PColor(65535, 0, 0));
    EXPECT_EQ(read.Get("ghost").AsString(), "#0000ff");
    EXPECT_DOUBLE_EQ(read.Get("ghost").Alpha(), 0.25);
    EXPECT_TRUE(read.IsHidden("ghost"));
    EXPECT_EQ(read.Get("clear"), PColor::ClearColor());
}

TEST(ColorsTest, ReadsColorElements) {
    XMLReader reader;
    ASSERT_TRUE(
        reader.Parse("<colors>"
                     "<color name=\"a\" color=\"#102030\" hidden=\"true\"/>"
                     "<color name=\"named\" color=\"red\"/>"
                     "<color name=\"odd\" color=\"#102030\" opacity=\"lots\"/>"
                     "<color name=\"over\" color=\"#102030\" opacity=\"2\"/>"
                     "</colors>"));
    Colors table;
    for (XMLItem const* child : reader.GetRoot()->Children()) table.Add(child);
    EXPECT_EQ(table.Get("a").AsString(), "#102030");
    // The reader accepts the word true as well as the 1 that ToXML writes; with no hidden
    // attribute the colour is visible.
    EXPECT_TRUE(table.IsHidden("a"));
    EXPECT_FALSE(table.IsHidden("named"));
    // Only literal colours are read from the file; a name gives the bad colour.
    EXPECT_EQ(table.Get("named"), PColor::BadColor());
    // Opacity that is no number, or lies above 1, ends up as fully opaque.
    EXPECT_DOUBLE_EQ(table.Get("odd").Alpha(), 1);
    EXPECT_DOUBLE_EQ(table.Get("over").Alpha(), 1);
}

std::vector<std::string> Titles(SMenu const& menu) {
    std::vector<std::string> titles;
    for (MenuItem const& item : menu.Items()) titles.push_back(item.separator ? "-" : item.title);
    return titles;
}

TEST(ColorsTest, BuildMenuListsVisibleColoursWithSwatches) {
    Colors table;
    table.Add("red", PColor(65535, 0, 0), false);
    table.Add("normal", PColor::Black(), false);
    table.Add("secret", PColor(0, 0, 65535), true);
    table.Add("transparent", PColor::ClearColor(), false);
    SMenu menu;
    // BuildMenu clears the menu first, so this item must be gone afterwards.
    menu.Add("left over");
    table.BuildMenu(&menu);
    // The fixed items normal and custom come first, followed by the separator; hidden colours are
    // left out. The check is an ASSERT because the indexes 3 and 4 below rely on this layout.
    ASSERT_EQ(Titles(menu),
              (std::vector<std::string>{"normal", "custom", "-", "red", "transparent"}));
    EXPECT_EQ(menu.Items()[0].icon, nullptr);
    auto const* red = dynamic_cast<ColorSwatchIcon const*>(menu.Items()[3].icon.get());
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->Color(), PColor(65535, 0, 0));
    EXPECT_TRUE(red->Filled());
    auto const* clear = dynamic_cast<ColorSwatchIcon const*>(menu.Items()[4].icon.get());
    ASSERT_NE(clear, nullptr);
    EXPECT_FALSE(clear->Filled());
}

TEST(ColorsTest, BuildMenuOfOnlyNormalHasTheFixedItems) {
    Colors table;
    table.Add("normal", PColor::Black(), false);
    SMenu menu;
    table.BuildMenu(&menu);
    // The separator stays even with nothing after it.
    EXPECT_EQ(Titles(menu), (std::vector<std::string>{"normal", "custom", "-"}));
}

TEST(ColorsTest, MenuOfAllColoursAppendsHiddenOnes) {
    Colors table;
    table.Add("red", PColor(65535, 0, 0), false);
    table.Add("normal", PColor::Black(), false);
    table.Add("secret", PColor(0, 0, 65535), true);
    SMenu menu;
    // Unlike BuildMenu, this one keeps what the menu already holds. It also lists hidden colours
    // and leaves out normal.
    menu.Add("first");
    table.BuildMenuOfAllColors(&menu);
    EXPECT_EQ(Titles(menu), (std::vector<std::string>{"first", "red", "secret"}));
    ASSERT_NE(menu.Items()[2].icon, nullptr);
}

TEST(ColorsTest, SwatchOfAModifiedName) {
    Colors table;
    table.Add("red", PColor(65535, 0, 0), false);
    auto swatch = table.ColorSwatch("dark red");
    EXPECT_EQ(swatch->Color().AsString(), "#aa0000");
    EXPECT_TRUE(swatch->Filled());
    EXPECT_FALSE(table.ColorSwatch("transparent")->Filled());
    EXPECT_EQ(ColorSwatchIcon::kSize, 16);
    EXPECT_EQ(ColorSwatchIcon::Circle(), SRect(3, 3, 13, 13));
}

TEST(ColorsTest, UpdatedOffersAllButNormalToTheColourPicker) {
    std::string listName;
    Colors::NamedColors offered;
    // The sink is static and the lambda refers to locals of this test, so the old one is kept to
    // be put back.
    auto previous =
        Colors::SetColorListSink([&](std::string const& name, Colors::NamedColors const& colors) {
            listName = name;
            offered = colors;
        });
    Colors table;
    table.Add("red", PColor(65535, 0, 0), false);
    table.Add("normal", PColor::Black(), false);
    table.Add("secret", PColor(0, 0, 65535), true);
    table.Updated(nullptr);
    // Restored before the ASSERT below, which could otherwise leave the test early with the sink
    // still pointing at dead locals.
    Colors::SetColorListSink(previous);
    EXPECT_EQ(listName, "Plenthorn");
    // Hidden colours are offered here, unlike in BuildMenu; only normal is held back.
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0].first, "red");
    EXPECT_EQ(offered[1].first, "secret");
    EXPECT_EQ(offered[1].second, PColor(0, 0, 65535));
}

// A bare Colorful has no table, so it answers null pointers and black, not the bad colour a table
// gives for an unknown name.
TEST(ColorfulTest, BaseAnswersAreNeutral) {
    Colorful plain;
    EXPECT_EQ(plain.GetColorTable(), nullptr);
    EXPECT_EQ(plain.GetPreferences(), nullptr);
    EXPECT_EQ(plain.AsHypertext(), nullptr);
    EXPECT_EQ(plain.TranslateColor("red"), PColor::Black());
}

}  // namespace
}  // namespace plx
