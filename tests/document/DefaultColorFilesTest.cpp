// The colour and link-type files installed with the program.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "attributes/BuiltinAttributeTable.h"
#include "document/Colors.h"
#include "document/QelvoColorReader.h"
#include "document/QelvoLinkTypeReader.h"
#include "document/XMLItem.h"

namespace plx {
namespace {

// The resources folder of the source tree, beside tests/.
std::string Resource(std::string const& name) {
    std::filesystem::path const fixtures(PLX_TEST_FIXTURES_DIR);
    return (fixtures.parent_path().parent_path() / "resources" / name).string();
}

// Colour texts that built-in values and new notes use besides the table's defaults.
std::vector<std::string> const kOtherColourTexts = {
    "black", "white", "bright red", "lightest warm gray", "cool gray", "dark cool gray"};

// Every colour default of the built-in table must name a colour; "automatic" is a word the
// painters read before translating, and the empty text means none.
void ExpectDefinesBuiltInColours(Colors const& table) {
    int checked = 0;
    for (BuiltinAttributeRow const& row : BuiltinAttributeTable::Rows()) {
        if (row.type != 1 || row.defaultKind != BuiltinDefaultKind::Text) continue;
        if (row.defaultText == "automatic" || row.defaultText.empty()) continue;
        EXPECT_NE(table.TranslateColor(row.defaultText), PColor::BadColor())
            << row.name << " \"" << row.defaultText << "\"";
        ++checked;
    }
    EXPECT_GE(checked, 8);
    for (std::string const& text : kOtherColourTexts)
        EXPECT_NE(table.TranslateColor(text), PColor::BadColor()) << text;
}

class DefaultColorFileTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DefaultColorFileTest, ReadsAndDefinesEveryBuiltInColour) {
    Colors table;
    QelvoColorReader reader(&table);
    ASSERT_TRUE(reader.ParseFile(Resource(GetParam()))) << reader.ErrorMessage();
    EXPECT_GE(table.size(), 8u);
    ExpectDefinesBuiltInColours(table);
}

INSTANTIATE_TEST_SUITE_P(Files, DefaultColorFileTest,
                         ::testing::Values("color schemes/Standard/Standard.plc",
                                           "config/colors.xml"),
                         [](auto const& info) {
                             return std::string(info.index == 0 ? "StandardScheme" : "ColorsXml");
                         });

TEST(DefaultLinkTypeFileTest, HoldsTheRequiredTypes) {
    std::vector<std::string> names;
    QelvoLinkTypeReader reader([&](XMLItem const* item) {
        EXPECT_TRUE(item->Is("linkType"));
        names.push_back(item->Get("name"));
    });
    ASSERT_TRUE(reader.ParseFile(Resource("config/linkTypes.xml"))) << reader.ErrorMessage();
    EXPECT_EQ(names, (std::vector<std::string>{"*untitled", "prototype"}));
}

}  // namespace
}  // namespace plx
