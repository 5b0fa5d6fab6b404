/*
 * Checks how single preference values are turned into XML text and read back. OneOfEach ties its
 * fields to items of different kinds; ToXMLText has the items write those fields as elements, and
 * FromXML parses such text and has the items set the fields. One table sends settings through both
 * directions, another feeds hand-written elements to a prepared object, and further tests cover
 * element form, order, omitted keys and rejected text. The last test uses template items directly
 * and sets a lookup they share, which it must clear before it ends.
 */
#include "document/PreferenceItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "document/AbstractPrefs.h"
#include "document/XMLItem.h"
#include "document/XMLReader.h"
#include "foundation/SFile.h"
#include "support/CaseName.h"

namespace plx {
namespace {

using test::operator<<;

// One key of every kind.
class OneOfEach : public AbstractPrefs {
public:
    // The items are given the addresses of fields, so reading and writing go straight to this
    // object. The order of the calls is the order of the elements in the written text, which a
    // test below relies on; the button has no field to bind.
    OneOfEach() {
        AddItem(&flag, "Flag");
        AddItem(&colour, "Colour");
        AddFontItem(&font, "Font");
        AddStringItem(&text, "Text");
        AddEditStringItem(&edit, "Edit");
        AddTemplateItem(&htmlTemplate, "Template");
        AddTextTemplateItem(&textTemplate, "TextTemplate");
        AddButtonItem("Button");
        AddSliderItem(&slider, "Slider");
        AddFloatSliderItem(&real, "Real");
        AddPopupItem(&popup, "Popup");
        AddFolderItem(&folder, "Folder");
        AddSecretItem(&secret, "Secret");
    }
    // The value text of a key, as its item writes it.
    std::string Value(std::string_view key) const {
        std::string out;
        FindItemNamed(key)->PutValue(out);
        return out;
    }
    bool SameSettings(const OneOfEach& o) const {
        // A value that differs from itself is a NaN, so two NaNs count as equal here where ==
        // alone would say no. `secret` is left out because it is not written and so cannot come
        // back in a copy.
        return flag == o.flag && colour == o.colour && font == o.font && text == o.text &&
               edit == o.edit && htmlTemplate == o.htmlTemplate && textTemplate == o.textTemplate &&
               slider == o.slider && (real == o.real || (real != real && o.real != o.real)) &&
               popup == o.popup && folder.IsValid() == o.folder.IsValid() &&
               folder.UnixPath() == o.folder.UnixPath();
    }

    uint8_t flag = 0;
    PColor colour;
    std::string font, text, edit, htmlTemplate, textTemplate, secret;
    SFile folder = SFile("/home/me/Export");
    int16_t slider = 0, popup = 0;
    double real = 0;
};

// Every text setting at once.
void SetTexts(OneOfEach& p, const std::string& value) {
    p.font = p.text = p.edit = p.htmlTemplate = p.textTemplate = value;
    // No folder is written as the Desktop, so only a folder that is there can come back.
    if (!value.empty()) p.folder = SFile(value);
}

struct RoundTripCase {
    std::string label;
    std::function<void(OneOfEach&)> set;
};

class PreferenceRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(PreferenceRoundTrip, ReadsBackWhatItWrote) {
    OneOfEach source;
    GetParam().set(source);
    std::string xml = source.ToXMLText();
    OneOfEach copy;
    ASSERT_TRUE(copy.FromXML(xml)) << xml;
    EXPECT_TRUE(copy.SameSettings(source)) << xml;
    // Written again, the copy gives the same text: nothing drifts from save to save.
    EXPECT_EQ(copy.ToXMLText(), xml);
}

// The numbers sit at the edges of their types: 255 for the byte, -32768 and 32767 for the 16-bit
// fields, 65535 for a colour channel. The line-end case matters because a standard XML parser
// turns a bare carriage return into a newline, so the writer has to encode it for the text to come
// back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PreferenceRoundTrip,
    ::testing::Values(
        RoundTripCase{"Defaults", [](OneOfEach&) {}},
        RoundTripCase{"FlagOnAndHighByte",
                      [](OneOfEach& p) {
                          p.flag = 255;
                          p.popup = -1;
                      }},
        RoundTripCase{"SliderLimits",
                      [](OneOfEach& p) {
                          p.slider = -32768;
                          p.popup = 32767;
                      }},
        RoundTripCase{"ColourChannels", [](OneOfEach& p) { p.colour = PColor(1, 32768, 65535); }},
        RoundTripCase{"RealHalf", [](OneOfEach& p) { p.real = 1.5; }},
        RoundTripCase{"RealManyDigits", [](OneOfEach& p) { p.real = 1.2345678901234567; }},
        RoundTripCase{"RealHuge", [](OneOfEach& p) { p.real = -1.5e300; }},
        RoundTripCase{"EmptyTexts", [](OneOfEach& p) { SetTexts(p, ""); }},
        RoundTripCase{"BlanksAround", [](OneOfEach& p) { SetTexts(p, "  padded \t"); }},
        RoundTripCase{"Markup", [](OneOfEach& p) { SetTexts(p, "<a href=\"x\">&amp;'</a> > &"); }},
        RoundTripCase{"LineEnds", [](OneOfEach& p) { SetTexts(p, "one\ntwo\r\nthree\rfour\n"); }},
        RoundTripCase{"NonAscii",
                      [](OneOfEach& p) { SetTexts(p, "Grüße – 日本語 \xF0\x9F\x98\x80 ™"); }},
        RoundTripCase{"LongMultiline", [](OneOfEach& p) {
                          std::string big;
                          for (int i = 0; big.size() < 40000; ++i)
                              big += "line " + std::to_string(i) + " of a long template\n";
                          SetTexts(p, big);
                      }}));

TEST(PreferenceItem, ElementFormHasBlankBeforeValueAndInStartTag) {
    OneOfEach p;
    p.text = "a<b & c";
    EXPECT_EQ(p.FindItemNamed("Text")->ToXML(), "<Text > a&lt;b &amp; c</Text>\n");
    p.colour = PColor(65535, 0, 0);
    EXPECT_EQ(p.FindItemNamed("Colour")->ToXML(), "<Colour > 65535 0 0</Colour>\n");
    p.real = 1.5;
    EXPECT_EQ(p.FindItemNamed("Real")->ToXML(), "<Real > 1.5</Real>\n");
}

TEST(PreferenceItem, ElementListIsInRegistrationOrderWithoutButtonOrSecret) {
    OneOfEach p;
    p.secret = "hunter2";
    p.folder = NotAFile();
    std::string xml = p.ToXMLText();
    // rfind with position 0 can match nowhere but at the start, so this tests how the text begins
    // without searching the rest.
    EXPECT_EQ(xml.rfind("<preferences >\n<Flag > 0</Flag>\n<Colour > 0 0 0</Colour>\n", 0), 0u)
        << xml;
    EXPECT_EQ(xml.find("Button"), std::string::npos);
    EXPECT_EQ(xml.find("Secret"), std::string::npos);
    EXPECT_EQ(xml.find("hunter2"), std::string::npos);
    EXPECT_TRUE(xml.ends_with("<Folder > ~/Desktop</Folder>\n</preferences>\n")) << xml;
}

TEST(PreferenceItem, ControlCharactersXmlCannotHoldAreDroppedSoTheFileStaysReadable) {
    OneOfEach source;
    // The literal is split so that the hex escapes end where they should; a "b" directly after
    // \x01 would be read as part of the escape. Its eight characters and the closing NUL make up
    // the length of 9, so a NUL is among the characters to be dropped. Tab and newline are legal
    // in XML and stay.
    source.text = std::string(
        "a\x01"
        "b\x1f"
        "c\td\n",
        9);
    OneOfEach copy;
    ASSERT_TRUE(copy.FromXML(source.ToXMLText()));
    EXPECT_EQ(copy.text, "abc\td\n");
}

struct ReadCase {
    std::string label;
    std::string key;
    std::string elementText;  // as it stands between the tags
    std::string expected;     // the value text afterwards
};

class PreferenceRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PreferenceRead, ReadsElementText) {
    const ReadCase& c = GetParam();
    OneOfEach p;
    // These values differ from a new object's defaults, so a key left alone can be told from one
    // that was reset: an empty Slider element must leave 7, whereas letters give 0.
    p.flag = 1;
    p.slider = 7;
    p.real = 2.5;
    p.colour = PColor(1, 2, 3);
    p.text = p.font = p.htmlTemplate = "kept";
    p.folder = SFile("/kept");
    ASSERT_TRUE(p.FromXML("<preferences><" + c.key + ">" + c.elementText + "</" + c.key +
                          "></preferences>"));
    EXPECT_EQ(p.Value(c.key), c.expected);
}

// The kinds treat odd input differently. A flag keeps the low byte, so 256 becomes 0, while a
// slider stops at its limits, so 40000 becomes 32767. A colour with one number gets 0 for the
// other two channels instead of keeping the old 2 and 3. Texts lose one leading blank if they have
// one. An empty element leaves the old value in place except for the folder, which is cleared and
// then written as ~/Desktop.
INSTANTIATE_TEST_SUITE_P(
    HandWritten, PreferenceRead,
    ::testing::Values(ReadCase{"FlagWordTrueIsNoNumber", "Flag", " true", "0"},
                      ReadCase{"FlagTwoCountsAsSet", "Flag", " 2", "2"},
                      ReadCase{"FlagKeepsLowByte", "Flag", " 256", "0"},
                      ReadCase{"FlagWithoutBlank", "Flag", "1", "1"},
                      ReadCase{"FlagEmptyChangesNothing", "Flag", "", "1"},
                      ReadCase{"SliderSaturatesHigh", "Slider", " 40000", "32767"},
                      ReadCase{"SliderSaturatesLow", "Slider", " -40000", "-32768"},
                      ReadCase{"SliderLetters", "Slider", " many", "0"},
                      ReadCase{"SliderEmptyChangesNothing", "Slider", "", "7"},
                      ReadCase{"RealLetters", "Real", " x", "0"},
                      ReadCase{"RealDecimalPoint", "Real", " 0.25", "0.25"},
                      ReadCase{"ColourRed", "Colour", " 65535 0 0", "65535 0 0"},
                      ReadCase{"ColourOneNumber", "Colour", " 65535", "65535 0 0"},
                      ReadCase{"ColourFractionsCut", "Colour", " 1.9 2.9 3.9", "1 2 3"},
                      ReadCase{"ColourOutOfRangeClamped", "Colour", " -5 70000 nan", "0 65535 0"},
                      ReadCase{"ColourEmptyChangesNothing", "Colour", "", "1 2 3"},
                      ReadCase{"TextEntities", "Text", " &lt;&amp;", "&lt;&amp;"},
                      // Hand-written elements without the writer's blank keep their first
                      // character (the "<Creator >reader</Creator>" case).
                      ReadCase{"TextWithoutBlankKeepsFirst", "Text", "abc", "abc"},
                      ReadCase{"EditWithoutBlankKeepsFirst", "Edit", "reader", "reader"},
                      ReadCase{"EditTwoBlanksKeepOne", "Edit", "  reader", " reader"},
                      ReadCase{"FolderWithoutBlankKeepsFirst", "Folder", "/srv/x", "/srv/x"},
                      ReadCase{"TextEmptyChangesNothing", "Text", "", "kept"},
                      ReadCase{"FontEmptyChangesNothing", "Font", "", "kept"},
                      ReadCase{"TemplateEmptyChangesNothing", "Template", "", "kept"},
                      ReadCase{"FolderEmptyBecomesNone", "Folder", "", "~/Desktop"},
                      ReadCase{"FolderPath", "Folder", " /home/x/Sites", "/home/x/Sites"}));

TEST(PreferenceItem, UnknownAndRepeatedKeys) {
    OneOfEach p;
    // Unknown keys do not make the read fail. Of two equal keys the later one wins, giving 5, and
    // the Slider inside Other does not count because it is no direct child of the root.
    ASSERT_TRUE(
        p.FromXML("<preferences><Nope> 3</Nope><Slider> 4</Slider><Slider> 5</Slider>"
                  "<Other><Slider> 9</Slider></Other></preferences>"));
    EXPECT_EQ(p.slider, 5);
}

TEST(PreferenceItem, TextNotRootedInPreferencesChangesNothing) {
    OneOfEach p;
    EXPECT_FALSE(p.FromXML("<settings><Slider> 4</Slider></settings>"));
    // A complete Slider stands before the missing end tag here, so the unchanged 0 shows that no
    // setting is applied when the text as a whole does not parse.
    EXPECT_FALSE(p.FromXML("<preferences><Slider> 4</Slider>"));
    EXPECT_FALSE(p.FromXML(""));
    EXPECT_EQ(p.slider, 0);
}

TEST(PreferenceItem, SecretsAreStillReadFromOlderFiles) {
    OneOfEach p;
    ASSERT_TRUE(p.FromXML("<preferences><Secret> s3cret &amp; more</Secret></preferences>"));
    EXPECT_EQ(p.secret, "s3cret & more");
}

TEST(PreferenceItem, TemplatesAskTheirDocumentButStoreAnyName) {
    std::string field;
    PreferenceTextTemplateItem item(&field, "ExportTextTemplatePath");
    EXPECT_EQ(item.GetAttribute(), "TextExportTemplate");
    EXPECT_TRUE(item.HasExternalTemplates());  // no document yet

    std::string asked;
    // The lookup is shared by the template items, and this one refers to the local `asked`. It has
    // to be cleared below before the test returns, or a later item would call into a dead
    // variable.
    PreferenceTemplateItem::SetTemplateNoteLookup([&](Hypertext*, const std::string& name) {
        asked = name;
        return false;
    });
    auto* document = reinterpret_cast<Hypertext*>(&field);  // only compared, never used
    item.ForHypertext(document);
    // With a document set and an empty name, nothing external is reported. ChooseTemplate then
    // stores the name although the lookup found no such note, and a name without a note counts as
    // external.
    EXPECT_FALSE(item.HasExternalTemplates());
    item.ChooseTemplate("outline");
    EXPECT_EQ(asked, "outline");
    EXPECT_EQ(field, "outline");
    EXPECT_TRUE(item.HasExternalTemplates());
    PreferenceTemplateItem::SetTemplateNoteLookup(nullptr);

    PreferenceTemplateItem html(&field, "ExportTemplatePath");
    EXPECT_EQ(html.GetAttribute(), "HTMLExportTemplate");
    // Unlike the text item at the start, an HTML item without a document answers false, even
    // though the shared field now holds "outline".
    EXPECT_FALSE(html.HasExternalTemplates());
    EXPECT_FALSE(html.TemplateNoteExists(nullptr, "plain"));
}

}  // namespace
}  // namespace plx
