/*
 * Tests the reader of colour schemes, XML texts with colours, map and text settings and attribute
 * defaults. A scheme is parsed into either a bare colour table or a fake document, and the test
 * then looks at what arrived in the table, the preferences and the list of defaults. The target
 * decides what is taken: a bare table gets colours only, and a document needs preferences to get
 * more. MaySetDefault and IsPlainFileName, which judge attribute names and file names, are also
 * tested directly.
 */
#include "document/QelvoColorReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "attributes/BuiltinAttributeTable.h"
#include "document/Colorful.h"
#include "document/Colors.h"
#include "document/Prefs.h"
#include "document/XMLItem.h"
#include "platform/core/Log.h"

namespace plx {
namespace {

// Stands in for a document: a colour table, maybe preferences, and the defaults it was given.
class FakeDocument : public Colorful {
public:
    // table_ can be null while colors still exists, which gives a document that has preferences
    // but offers no table.
    explicit FakeDocument(bool hasPreferences, bool hasTable = true)
        : preferences(hasPreferences ? Prefs::Create(nullptr) : nullptr),
          table_(hasTable ? &colors : nullptr) {}

    Colors* GetColorTable() const override { return table_; }
    Prefs* GetPreferences() const override { return preferences.get(); }
    PColor TranslateColor(std::string const& name) const override {
        return colors.TranslateColor(name);
    }
    // Keeps the calls in order, repeats included, so that a test can compare the whole sequence.
    void SetDefaultValue(std::string const& attribute, std::string const& value) override {
        defaults.emplace_back(attribute, value);
    }

    mutable Colors colors;
    std::unique_ptr<Prefs> preferences;
    std::vector<std::pair<std::string, std::string>> defaults;

private:
    Colors* table_;
};

// Counts the times a table offers its colours to the colour picker.
class PickerSpy {
public:
    // The sink is shared by all tables, so the one in place is saved here and put back by the
    // destructor. The callback holds this, so it must not stay installed once the spy is gone.
    PickerSpy() {
        previous_ = Colors::SetColorListSink(
            [this](std::string const&, Colors::NamedColors const&) { ++offers; });
    }
    ~PickerSpy() { Colors::SetColorListSink(previous_); }
    int offers = 0;

private:
    Colors::ColorListSink previous_;
};

// The oddities here back checks below: leaf comes twice, some values have spaces around them, big
// is no number, dark rust isn't among the colours, and the last element differs from mapfont only
// in case.
constexpr char kScheme[] =
    "<scheme>\n"
    "<description>Autumn leaves</description>\n"
    "<color name=\"rust\" color=\"#b7410e\" hidden=\"0\"/>\n"
    "<color name=\"leaf\" color=\"#00ff00\"/>\n"
    "<color name=\"leaf\" color=\"#228b22\" hidden=\"1\"/>\n"
    "<mapfont>  Gill Sans \n</mapfont>\n"
    "<textfont>Palatino</textfont>\n"
    "<mapfontsize>14</mapfontsize>\n"
    "<textsize>big</textsize>\n"
    "<paragraphspacing> 8 </paragraphspacing>\n"
    "<mapbackgroundcolor>dark rust</mapbackgroundcolor>\n"
    "<mapbackgroundcolor2>#ffffff</mapbackgroundcolor2>\n"
    "<mapbackgroundpattern>radial</mapbackgroundpattern>\n"
    "<mapbackgroundfill>paper</mapbackgroundfill>\n"
    "<default attribute=\"Color\">rust</default>\n"
    "<default attribute=\"NameFont\">Gill Sans</default>\n"
    "<Mapfont>ignored: names are lower case</Mapfont>\n"
    "</scheme>\n";

// The scheme is merged into the table: kept stays, the black leaf is replaced and rust is new,
// which makes 3.
TEST(QelvoColorReaderTest, BareTableTakesColoursOnly) {
    Colors table;
    table.Add("kept", PColor(1, 2, 3), false);
    table.Add("leaf", PColor::Black(), false);
    QelvoColorReader reader(&table);
    ASSERT_TRUE(reader.Parse(std::string(kScheme)));
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table.Get("kept"), PColor(1, 2, 3));
    EXPECT_EQ(table.Get("rust").AsString(), "#b7410e");
    // The later of two elements of one name wins, flag and all.
    EXPECT_EQ(table.Get("leaf").AsString(), "#228b22");
    EXPECT_TRUE(table.IsHidden("leaf"));
}

TEST(QelvoColorReaderTest, DocumentTakesColoursSettingsAndDefaults) {
    PickerSpy picker;
    FakeDocument document(true);
    QelvoColorReader reader(&document);
    ASSERT_TRUE(reader.Parse(std::string(kScheme)));
    EXPECT_EQ(document.colors.Get("rust").AsString(), "#b7410e");
    // Three colour elements lead to a single offer, so the picker is told once for the whole
    // scheme and not for each colour.
    EXPECT_EQ(picker.offers, 1);

    Prefs const& p = *document.preferences;
    EXPECT_EQ(p.fMapFont, "Gill Sans");
    EXPECT_EQ(p.fTextFont, "Palatino");
    EXPECT_EQ(p.GetMapLabelSize(), 14);
    // A size that is no number is 0 points, the smallest text size.
    EXPECT_EQ(p.GetTextSize(), 9);
    // The scheme gives points, not the stored choice: a stored 8 would read back as 16.
    EXPECT_EQ(p.GetParagraphSpacing(), 8);
    EXPECT_EQ(p.fMapBackgroundColorString, "dark rust");
    EXPECT_EQ(p.fMapBackgroundColorString2, "#ffffff");
    EXPECT_EQ(p.fMapBackgroundPattern, "radial");
    // The fill has no preference of its own and is passed on as a default. It comes first because
    // its element stands before the default elements in the scheme.
    EXPECT_EQ(document.defaults,
              (std::vector<std::pair<std::string, std::string>>{
                  {"MapBackgroundFill", "paper"}, {"Color", "rust"}, {"NameFont", "Gill Sans"}}));
}

// A refused default is dropped and logged by its attribute name, while the parse goes on and still
// succeeds. Both the attribute and its value are judged: Badge takes star but not ../../secret,
// and the fill is refused for its path although paper is accepted in the test above.
TEST(QelvoColorReaderTest, DefaultsOutsideLooksAreRefusedOneByOne) {
    FakeDocument document(true);
    QelvoColorReader reader(&document);
    // Must exist before Parse, or the refusals wouldn't be captured.
    platform::Log::Capture log;
    ASSERT_TRUE(
        reader.Parse("<scheme>"
                     "<default attribute=\"Rule\">$Color=\"red\"</default>"
                     "<default attribute=\"BorderColor\">rust</default>"
                     "<default attribute=\"OnAdd\">$Name=\"x\"</default>"
                     "<default attribute=\"AgentQuery\">inside(/)</default>"
                     "<default attribute=\"AutoFetchCommand\">rm -rf ~</default>"
                     "<default attribute=\"MyOwnAttribute\">x</default>"
                     "<default>no attribute</default>"
                     "<default attribute=\"Badge\">../../secret</default>"
                     "<default attribute=\"Badge\">star</default>"
                     "<mapbackgroundfill>/etc/passwd</mapbackgroundfill>"
                     "<color name=\"rust\" color=\"#b7410e\"/>"
                     "</scheme>"));
    EXPECT_EQ(document.defaults, (std::vector<std::pair<std::string, std::string>>{
                                     {"BorderColor", "rust"}, {"Badge", "star"}}));
    EXPECT_TRUE(document.colors.Has("rust"));
    EXPECT_TRUE(log.Contains("\"Rule\""));
    EXPECT_TRUE(log.Contains("\"AutoFetchCommand\""));
    EXPECT_TRUE(log.Contains("\"MapBackgroundFill\""));
}

// Even the default elements, which go to the document and not to its preferences, are dropped when
// there are no preferences.
TEST(QelvoColorReaderTest, DocumentWithoutPreferencesTakesColoursOnly) {
    FakeDocument document(false);
    QelvoColorReader reader(&document);
    ASSERT_TRUE(reader.Parse(std::string(kScheme)));
    EXPECT_TRUE(document.defaults.empty());
    EXPECT_TRUE(document.colors.Has("rust"));
}

// The picker gets its offer even when the scheme holds no colour.
TEST(QelvoColorReaderTest, SettingsOnlyLeaveTheTableAndStillOffer) {
    PickerSpy picker;
    FakeDocument document(true);
    document.colors.Add("red", PColor(65535, 0, 0), false);
    QelvoColorReader reader(&document);
    ASSERT_TRUE(reader.Parse("<scheme><mapfont>Optima</mapfont></scheme>"));
    EXPECT_EQ(document.colors.size(), 1u);
    EXPECT_EQ(picker.offers, 1);
    EXPECT_EQ(document.preferences->fMapFont, "Optima");
}

// The colour element is complete and comes before the break in the XML, yet it isn't kept.
// Applying elements one by one while parsing would fail here, so nothing may be applied until the
// whole text has parsed.
TEST(QelvoColorReaderTest, MalformedFileAppliesNothing) {
    FakeDocument document(true);
    QelvoColorReader reader(&document);
    EXPECT_FALSE(reader.Parse("<scheme><color name=\"a\" color=\"#010203\"/><mapfont>x</scheme>"));
    EXPECT_NE(reader.ErrorMessage().find("XML error:"), std::string::npos);
    EXPECT_FALSE(document.colors.Has("a"));
    EXPECT_NE(document.preferences->fMapFont, "x");
}

TEST(QelvoColorReaderTest, NothingToFillOrNoTable) {
    // The cast picks the constructor, since a bare nullptr would fit both pointer types.
    QelvoColorReader none(static_cast<Colors*>(nullptr));
    EXPECT_FALSE(none.Parse("<scheme><color name=\"a\" color=\"#010203\"/></scheme>"));
    FakeDocument tableless(true, false);
    QelvoColorReader reader(&tableless);
    // True means that the text parsed, not that something was applied: without a table the font
    // isn't taken either.
    EXPECT_TRUE(reader.Parse("<scheme><mapfont>x</mapfont></scheme>"));
    EXPECT_NE(tableless.preferences->fMapFont, "x");
}

struct DefaultItem {
    const char* attribute;
    bool allowed;
};

std::ostream& operator<<(std::ostream& out, DefaultItem const& c) { return out << c.attribute; }

class MaySetDefaultTest : public ::testing::TestWithParam<DefaultItem> {};

TEST_P(MaySetDefaultTest, FollowsTheBuiltInTable) {
    EXPECT_EQ(QelvoColorReader::MaySetDefault(GetParam().attribute), GetParam().allowed);
}

// Some refused names are close to allowed ones, such as MyColor2 beside Color, so matching on part
// of a name wouldn't pass.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaySetDefaultTest,
    ::testing::Values(
        DefaultItem{"Color", true}, DefaultItem{"Shape", true}, DefaultItem{"BadgeSize", true},
        DefaultItem{"NameFont", true}, DefaultItem{"TextColor", true},
        DefaultItem{"MapBackgroundColor", true}, DefaultItem{"GridColor", true},
        DefaultItem{"Rule", false}, DefaultItem{"Edict", false}, DefaultItem{"OnAdd", false},
        DefaultItem{"AgentQuery", false}, DefaultItem{"AgentAction", false},
        DefaultItem{"DisplayExpression", false}, DefaultItem{"TableExpression", false},
        DefaultItem{"AutoFetch", false}, DefaultItem{"AutoFetchCommand", false},
        DefaultItem{"HTMLExportCommand", false}, DefaultItem{"URL", false},
        DefaultItem{"Appearance", false}, DefaultItem{"MyColor2", false}, DefaultItem{"", false}),
    [](auto const& info) {
        // GoogleTest needs a non-empty name for each case, so the empty attribute gets a word
        // instead.
        std::string name = info.param.attribute;
        return name.empty() ? std::string("Empty") : name;
    });

TEST(QelvoColorReaderTest, NoActionAttributeMayBeSet) {
    // Walks the table itself instead of a list of names, so a row of type 7 added later is checked
    // too.
    for (BuiltinAttributeRow const& row : BuiltinAttributeTable::Rows()) {
        if (row.type == 7) {
            EXPECT_FALSE(QelvoColorReader::MaySetDefault(row.name)) << row.name;
        }
    }
}

// Dots are refused only when they are the whole name, . or .., so ..paper passes. Both slash
// directions count as separators.
TEST(QelvoColorReaderTest, PlainFileNames) {
    EXPECT_TRUE(QelvoColorReader::IsPlainFileName("paper"));
    EXPECT_TRUE(QelvoColorReader::IsPlainFileName("..paper"));
    EXPECT_TRUE(QelvoColorReader::IsPlainFileName(""));
    EXPECT_FALSE(QelvoColorReader::IsPlainFileName(".."));
    EXPECT_FALSE(QelvoColorReader::IsPlainFileName("."));
    EXPECT_FALSE(QelvoColorReader::IsPlainFileName("a/b"));
    EXPECT_FALSE(QelvoColorReader::IsPlainFileName("/etc/passwd"));
    EXPECT_FALSE(QelvoColorReader::IsPlainFileName("a\\b"));
    // The length of 3 is given because a view made from the bare pointer would end at the null
    // character and test just a.
    EXPECT_FALSE(QelvoColorReader::IsPlainFileName(std::string_view("a\0b", 3)));
}

}  // namespace
}  // namespace plx
