/*
 * Checks how settings are read from config.xml and how new preferences use them. WriteConfig puts
 * a file in the user's folder of the PrefsFolders fixture; a Config or Prefs built after that
 * takes its values from it. A setting the file leaves out keeps its built-in default. The font
 * tests go one step further, through Prefs::Create, which checks the configured font before using
 * it.
 */
#include "document/Config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PrefsTestFolders.h"
#include "document/Prefs.h"

namespace plx {
namespace {

class ConfigTest : public test::PrefsFolders {
protected:
    // Wraps the body in the declaration and root element, so a test passes just the settings. The
    // body goes in unescaped, which lets a test break the XML on purpose.
    void WriteConfig(const std::string& body) {
        WriteFile(UserConfigDir() + "/config.xml",
                  "<?xml version=\"1.0\"?>\n<config>" + body + "</config>\n");
    }
};

TEST_F(ConfigTest, DefaultsWithoutAFile) {
    Config config;
    EXPECT_EQ(config.RecentPostLimit(), 20);
    EXPECT_EQ(config.RecentFileLimit(), 7);
    EXPECT_EQ(config.UniqueValueLimit(), 20);
    EXPECT_EQ(config.TextFont(), "HoeflerText-Regular");
    EXPECT_EQ(config.TextSize(), 5);
    EXPECT_EQ(config.NameFont(), "HelveticaNeue");
    EXPECT_EQ(config.TechnoratiMethod(), "weblogUpdates.ping");
    EXPECT_EQ(config.GoogleServer(), "");
    EXPECT_FALSE(config.WeblogsComServer().empty());
}

TEST_F(ConfigTest, FileOverridesSettings) {
    WriteConfig(
        "<UniqueValueLimit>50</UniqueValueLimit><UniqueValueLimit>30</UniqueValueLimit>"
        "<RecentFileLimit>12 files</RecentFileLimit><RecentPostLimit>many</RecentPostLimit>"
        "<GoogleServer>http://ping.example.com/</GoogleServer><textfont>Lowercase</textfont>"
        "<NameFont> Spaced\n</NameFont><Group><TextSize>9</TextSize></Group><Unknown>1</Unknown>");
    Config config;
    // The last of two equal elements wins.
    EXPECT_EQ(config.UniqueValueLimit(), 30);
    // Numbers are read from the front of the text: "12 files" gives 12, and "many" gives 0, not
    // the default 20.
    EXPECT_EQ(config.RecentFileLimit(), 12);
    EXPECT_EQ(config.RecentPostLimit(), 0);
    EXPECT_EQ(config.GoogleServer(), "http://ping.example.com/");
    EXPECT_EQ(config.TextFont(), "HoeflerText-Regular");  // names are compared exactly
    EXPECT_EQ(config.NameFont(), " Spaced\n");
    EXPECT_EQ(config.TextSize(), 5);  // nested one level too deep
}

// The Help menu's pages: the guide among the resources, no web page of the maker's; an empty
// address set in the file takes an item off.
TEST_F(ConfigTest, HelpPagesAreSettings) {
    Config const defaults;
    EXPECT_EQ(defaults.HelpPage(), "help/guide.html#start");
    EXPECT_EQ(defaults.GettingStartedPage(), "help/guide.html#getting-started");
    EXPECT_EQ(defaults.DashboardsPage(), "Actions and Dashboards.pdf");
    EXPECT_EQ(defaults.WebPage(), "");
    EXPECT_EQ(defaults.ForumPage(), "");
    WriteConfig(
        "<WebPage>https://example.org/way</WebPage><ForumPage>https://example.org/forum"
        "</ForumPage><HelpPage/><GettingStartedPage>/opt/guide.html</GettingStartedPage>");
    Config const set;
    EXPECT_EQ(set.WebPage(), "https://example.org/way");
    EXPECT_EQ(set.ForumPage(), "https://example.org/forum");
    EXPECT_EQ(set.HelpPage(), "");
    EXPECT_EQ(set.GettingStartedPage(), "/opt/guide.html");
    EXPECT_EQ(set.DashboardsPage(), "Actions and Dashboards.pdf");
}

TEST_F(ConfigTest, MalformedFileLeavesDefaults) {
    WriteConfig("<UniqueValueLimit>50</UniqueValueLimit><TextSize>7");
    Config config;
    // UniqueValueLimit is complete before the break, yet its 50 is not used: a file that fails to
    // parse changes nothing.
    EXPECT_EQ(config.UniqueValueLimit(), 20);
    EXPECT_EQ(config.TextSize(), 5);
}

TEST_F(ConfigTest, ResourcesCopyServesWhenTheUserHasNone) {
    WriteFile(ResourcesConfigDir() + "/config.xml", "<c><TextSize>3</TextSize></c>");
    // The root element is named c here, so its name does not matter. Once the user has a file, it
    // is taken in place of this one.
    EXPECT_EQ(Config().TextSize(), 3);
    WriteConfig("<TextSize>7</TextSize>");
    EXPECT_EQ(Config().TextSize(), 7);
    EXPECT_EQ(std::filesystem::path(Config::FindFile("config.xml")).lexically_normal(),
              std::filesystem::path(UserConfigDir() + "/config.xml").lexically_normal());
}

TEST_F(ConfigTest, NewPreferencesTakeConfiguredFontAndSize) {
    WriteConfig("<TextFont>Lucida Grande</TextFont><TextSize>7</TextSize>");
    auto prefs = Prefs::Create(nullptr);
    EXPECT_EQ(prefs->fTextFont, "Lucida Grande");
    // TextSize is a step, not the size itself: step 7 gives 24.
    EXPECT_EQ(prefs->GetTextSize(), 24);
}

TEST_F(ConfigTest, FontNoInstalledFamilyStandsForFallsBack) {
    WriteConfig("<TextFont>Gentium Plus</TextFont>");
    EXPECT_EQ(Prefs::Create(nullptr)->fTextFont, "HoeflerText-Regular");
}

TEST_F(ConfigTest, FontThatCannotBeMadeFallsBack) {
    WriteConfig("<TextFont>\nGentium Plus\n</TextFont>");
    auto prefs = Prefs::Create(nullptr);
    EXPECT_EQ(prefs->fTextFont, "HoeflerText-Regular");

    // The font test is replaced to walk down the fallbacks: with only Cochin passing, Cochin is
    // taken; with none passing, HelveticaNeue is used without having passed.
    Prefs::SetFontTest([](const std::string& name) { return name == "Cochin"; });
    EXPECT_EQ(Prefs::Create(nullptr)->fTextFont, "Cochin");
    Prefs::SetFontTest([](const std::string&) { return false; });
    EXPECT_EQ(Prefs::Create(nullptr)->fTextFont, "HelveticaNeue");
    // The font test is static, so it is reset for the tests that follow.
    Prefs::SetFontTest(nullptr);
}

}  // namespace
}  // namespace plx
