#include "document/QelvoColorReader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "attributes/BuiltinAttributeTable.h"
#include "document/Colorful.h"
#include "document/Colors.h"
#include "document/XMLItem.h"
#include "platform/core/Log.h"

namespace plx {
namespace {

// Stands in for a document: a colour table, maybe preferences, and the defaults it was given.
class FakeDocument : public Colorful {
public:
    explicit FakeDocument(Prefs* preferences, bool hasTable = true)
        : preferences_(preferences), table_(hasTable ? &colors : nullptr) {}

    Colors* GetColorTable() const override { return table_; }
    Prefs* GetPreferences() const override { return preferences_; }
    PColor TranslateColor(std::string const& name) const override {
        return colors.TranslateColor(name);
    }
    void SetDefaultValue(std::string const& attribute, std::string const& value) override {
        defaults.emplace_back(attribute, value);
    }

    mutable Colors colors;
    std::vector<std::pair<std::string, std::string>> defaults;

private:
    Prefs* preferences_;
    Colors* table_;
};

// A preferences object is only handed on, never looked into, by the reader under test.
Prefs* SomePreferences() {
    static char storage;
    return reinterpret_cast<Prefs*>(&storage);
}

// Records the settings the reader hands to the preferences.
class RecordingReader : public QelvoColorReader {
public:
    using QelvoColorReader::QelvoColorReader;
    using QelvoColorReader::Setting;

    struct Applied {
        Setting setting;
        std::string text;
        int32_t number;
    };
    std::vector<Applied> applied;

    Applied const* Find(Setting setting) const {
        for (Applied const& a : applied)
            if (a.setting == setting) return &a;
        return nullptr;
    }

protected:
    void ApplyPreference(Prefs*, Setting setting, std::string const& text,
                         int32_t number) override {
        applied.push_back({setting, text, number});
    }
};

// Counts the times a table offers its colours to the colour picker.
class PickerSpy {
public:
    PickerSpy() {
        previous_ = Colors::SetColorListSink(
            [this](std::string const&, Colors::NamedColors const&) { ++offers; });
    }
    ~PickerSpy() { Colors::SetColorListSink(previous_); }
    int offers = 0;

private:
    Colors::ColorListSink previous_;
};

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

TEST(QelvoColorReaderTest, BareTableTakesColoursOnly) {
    Colors table;
    table.Add("kept", PColor(1, 2, 3), false);
    table.Add("leaf", PColor::Black(), false);
    RecordingReader reader(&table);
    ASSERT_TRUE(reader.Parse(std::string(kScheme)));
    EXPECT_TRUE(reader.applied.empty());
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(table.Get("kept"), PColor(1, 2, 3));
    EXPECT_EQ(table.Get("rust").AsString(), "#b7410e");
    // The later of two elements of one name wins, flag and all.
    EXPECT_EQ(table.Get("leaf").AsString(), "#228b22");
    EXPECT_TRUE(table.IsHidden("leaf"));
}

TEST(QelvoColorReaderTest, DocumentTakesColoursSettingsAndDefaults) {
    PickerSpy picker;
    FakeDocument document(SomePreferences());
    RecordingReader reader(&document);
    ASSERT_TRUE(reader.Parse(std::string(kScheme)));
    EXPECT_EQ(document.colors.Get("rust").AsString(), "#b7410e");
    EXPECT_EQ(picker.offers, 1);

    using S = RecordingReader::Setting;
    ASSERT_EQ(reader.applied.size(), 8u);
    EXPECT_EQ(reader.Find(S::MapFont)->text, "Gill Sans");
    EXPECT_EQ(reader.Find(S::TextFont)->text, "Palatino");
    EXPECT_EQ(reader.Find(S::MapFontSize)->number, 14);
    EXPECT_EQ(reader.Find(S::TextSize)->number, 0);
    EXPECT_EQ(reader.Find(S::ParagraphSpacing)->number, 8);
    EXPECT_EQ(reader.Find(S::MapBackgroundColor)->text, "dark rust");
    EXPECT_EQ(reader.Find(S::MapBackgroundColor2)->text, "#ffffff");
    EXPECT_EQ(reader.Find(S::MapBackgroundPattern)->text, "radial");
    EXPECT_EQ(document.defaults,
              (std::vector<std::pair<std::string, std::string>>{
                  {"MapBackgroundFill", "paper"}, {"Color", "rust"}, {"NameFont", "Gill Sans"}}));
}

TEST(QelvoColorReaderTest, DefaultsOutsideLooksAreRefusedOneByOne) {
    FakeDocument document(SomePreferences());
    RecordingReader reader(&document);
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

TEST(QelvoColorReaderTest, DocumentWithoutPreferencesTakesColoursOnly) {
    FakeDocument document(nullptr);
    RecordingReader reader(&document);
    ASSERT_TRUE(reader.Parse(std::string(kScheme)));
    EXPECT_TRUE(reader.applied.empty());
    EXPECT_TRUE(document.defaults.empty());
    EXPECT_TRUE(document.colors.Has("rust"));
}

TEST(QelvoColorReaderTest, SettingsOnlyLeaveTheTableAndStillOffer) {
    PickerSpy picker;
    FakeDocument document(SomePreferences());
    document.colors.Add("red", PColor(65535, 0, 0), false);
    RecordingReader reader(&document);
    ASSERT_TRUE(reader.Parse("<scheme><mapfont>Optima</mapfont></scheme>"));
    EXPECT_EQ(document.colors.size(), 1u);
    EXPECT_EQ(picker.offers, 1);
    ASSERT_EQ(reader.applied.size(), 1u);
}

TEST(QelvoColorReaderTest, MalformedFileAppliesNothing) {
    FakeDocument document(SomePreferences());
    RecordingReader reader(&document);
    EXPECT_FALSE(reader.Parse("<scheme><color name=\"a\" color=\"#010203\"/><mapfont>x</scheme>"));
    EXPECT_NE(reader.ErrorMessage().find("XML error:"), std::string::npos);
    EXPECT_FALSE(document.colors.Has("a"));
    EXPECT_TRUE(reader.applied.empty());
}

TEST(QelvoColorReaderTest, NothingToFillOrNoTable) {
    QelvoColorReader none(static_cast<Colors*>(nullptr));
    EXPECT_FALSE(none.Parse("<scheme><color name=\"a\" color=\"#010203\"/></scheme>"));
    FakeDocument tableless(SomePreferences(), false);
    RecordingReader reader(&tableless);
    EXPECT_TRUE(reader.Parse("<scheme><mapfont>x</mapfont></scheme>"));
    EXPECT_TRUE(reader.applied.empty());
}

struct DefaultCase {
    const char* attribute;
    bool allowed;
};

std::ostream& operator<<(std::ostream& out, DefaultCase const& c) { return out << c.attribute; }

class MaySetDefaultTest : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(MaySetDefaultTest, FollowsTheBuiltInTable) {
    EXPECT_EQ(QelvoColorReader::MaySetDefault(GetParam().attribute), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MaySetDefaultTest,
    ::testing::Values(
        DefaultCase{"Color", true}, DefaultCase{"Shape", true}, DefaultCase{"BadgeSize", true},
        DefaultCase{"NameFont", true}, DefaultCase{"TextColor", true},
        DefaultCase{"MapBackgroundColor", true}, DefaultCase{"GridColor", true},
        DefaultCase{"Rule", false}, DefaultCase{"Edict", false}, DefaultCase{"OnAdd", false},
        DefaultCase{"AgentQuery", false}, DefaultCase{"AgentAction", false},
        DefaultCase{"DisplayExpression", false}, DefaultCase{"TableExpression", false},
        DefaultCase{"AutoFetch", false}, DefaultCase{"AutoFetchCommand", false},
        DefaultCase{"HTMLExportCommand", false}, DefaultCase{"URL", false},
        DefaultCase{"Appearance", false}, DefaultCase{"MyColor2", false}, DefaultCase{"", false}),
    [](auto const& info) {
        std::string name = info.param.attribute;
        return name.empty() ? std::string("Empty") : name;
    });

TEST(QelvoColorReaderTest, NoActionAttributeMayBeSet) {
    for (BuiltinAttributeRow const& row : BuiltinAttributeTable::Rows()) {
        if (row.type == 7) {
            EXPECT_FALSE(QelvoColorReader::MaySetDefault(row.name)) << row.name;
        }
    }
}

TEST(QelvoColorReaderTest, PlainFileNames) {
    EXPECT_TRUE(QelvoColorReader::IsPlainFileName("paper"));
    EXPECT_TRUE(QelvoColorReader::IsPlainFileName("..paper"));
    EXPECT_TRUE(QelvoColorReader::IsPlainFileName(""));
    EXPECT_FALSE(QelvoColorReader::IsPlainFileName(".."));
    EXPECT_FALSE(QelvoColorReader::IsPlainFileName("."));
    EXPECT_FALSE(QelvoColorReader::IsPlainFileName("a/b"));
    EXPECT_FALSE(QelvoColorReader::IsPlainFileName("/etc/passwd"));
    EXPECT_FALSE(QelvoColorReader::IsPlainFileName("a\\b"));
    EXPECT_FALSE(QelvoColorReader::IsPlainFileName(std::string_view("a\0b", 3)));
}

}  // namespace
}  // namespace plx
