/*
 * Exercises AppDelegate in a temporary home, with a QApplication, freshly initialised preferences
 * and two menus made anew for each test. Delegate() builds the object under test with services
 * that only append a line to log, so a test puts files in place with Make, launches, activates or
 * performs a command, and then compares log, the menu titles or the folders on disk. Several
 * delegates may follow one another in one test; they share the log, the menus and the global
 * preferences, which is how a second launch is played out.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "document/Prefs.h"
#include "foundation/SFile.h"
#include "platform/core/Document.h"
#include "support/AppFoldersTest.h"

namespace plx {
namespace {

// An application of its own for each test, as the program's other tests make theirs.
class AppDelegateTest : public test::AppFoldersTest {
protected:
    // The base class comes first because it provides the folders that the later steps and Make
    // work in. The QApplication must exist before the menus, since Qt allows no widget without
    // one.
    void SetUp() override {
        AppFoldersTest::SetUp();
        application_ = std::make_unique<QApplication>(argc_, argv_);
        // Global preferences read from this test's own configuration folder.
        Prefs::Initialize();
        favoritesMenu_ = std::make_unique<QMenu>();
        templatesMenu_ = std::make_unique<QMenu>();
        // These three items are in the menu before a delegate sees it, so the tests can check that
        // rebuilding leaves them alone and adds the user's files after them.
        for (char const* title : {"Blank", "Outline", "Journal"}) Templates().addAction(title);
    }
    // Undoes SetUp from the end: the menus are widgets and have to go before the QApplication.
    // Initialising the preferences again drops the values a test has set, which would otherwise
    // reach the next test through the global object.
    void TearDown() override {
        favoritesMenu_.reset();
        templatesMenu_.reset();
        application_.reset();
        Prefs::Initialize();
        AppFoldersTest::TearDown();
    }

    // Without pages, the delegate has no web or guide address at all. The services capture this
    // fixture and the menus are passed as plain pointers that the fixture keeps owning, so a
    // delegate must be gone before TearDown; the tests hold it in a local variable or a temporary.
    std::unique_ptr<AppDelegate> Delegate(AppDelegate::Pages pages = {}) {
        AppDelegate::Services services;
        services.reopenRecovered = [this](std::string const& path) {
            log.push_back("reopen " + path);
        };
        services.openUntitledCopy = [this](std::string const& path) {
            log.push_back("copy " + path);
        };
        services.openURL = [this](std::string const& url) { log.push_back("url " + url); };
        services.showHelp = [this](std::string const& url) { log.push_back("help " + url); };
        services.showWhatsNew = [this] { log.push_back("what's new"); };
        services.builtInTemplate = [this](std::string const& name) {
            log.push_back("template " + name);
        };
        return std::make_unique<AppDelegate>(std::move(services), std::move(pages),
                                             favoritesMenu_.get(), templatesMenu_.get());
    }
    // Writes a separator as "-", so one vector comparison covers the items, their order and the
    // place of the separator.
    static std::vector<std::string> Titles(QMenu const& menu) {
        std::vector<std::string> titles;
        for (QAction* action : menu.actions())
            titles.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        return titles;
    }
    std::string Support(std::string const& name) { return Path("support/" + name); }

    // One entry for each service call, oldest first, starting with a word that tells which service
    // was called. Tests clear it to leave out what a launch has logged.
    std::vector<std::string> log;
    QMenu& Favorites() { return *favoritesMenu_; }
    QMenu& Templates() { return *templatesMenu_; }
    // QApplication keeps referring to argc and argv for as long as it lives, so they are members
    // and not locals of SetUp. They are declared before application_ and therefore outlive it.
    int argc_ = 1;
    char name_[16] = "plx_app_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
    std::unique_ptr<QMenu> favoritesMenu_;
    std::unique_ptr<QMenu> templatesMenu_;
};

// --- Start-up ---

struct FoldersCase {
    // Becomes the last part of the test's name, so it may hold only characters that GoogleTest
    // accepts there.
    std::string name;
    std::vector<std::string> present;
    // What the first call must return, in this order, because the vectors are compared element by
    // element.
    std::vector<std::string> created;
};

class AppDelegateFoldersTest : public AppDelegateTest,
                               public ::testing::WithParamInterface<FoldersCase> {};

TEST_P(AppDelegateFoldersTest, ATemporaryHomeGetsOnlyTheMissingFolders) {
    FoldersCase const& c = GetParam();
    // The file inside each folder shows afterwards that the folder was left as it was and not
    // emptied or made anew.
    for (std::string const& folder : c.present) Make("support/" + folder + "/kept.txt", "mine");
    auto delegate = Delegate();
    // With "backups" and "favorites" present, for example, the answer has to be "fill", "badges",
    // "templates": the missing ones only.
    EXPECT_EQ(delegate->CreateSupportFolders(), c.created);
    // Goes through the delegate's own list, so the folders that were there before are checked
    // along with the new ones.
    for (char const* folder : AppDelegate::kSupportFolders)
        EXPECT_TRUE(std::filesystem::is_directory(Support(folder))) << folder;
    for (std::string const& folder : c.present)
        EXPECT_TRUE(std::filesystem::exists(Support(folder + "/kept.txt"))) << folder;
    // A second call finds nothing missing and reports nothing made.
    EXPECT_TRUE(delegate->CreateSupportFolders().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Homes, AppDelegateFoldersTest,
    ::testing::Values(
        FoldersCase{"empty", {}, {"fill", "backups", "badges", "favorites", "templates"}},
        FoldersCase{"some", {"backups", "favorites"}, {"fill", "badges", "templates"}},
        FoldersCase{"all", {"fill", "backups", "badges", "favorites", "templates"}, {}}),
    [](auto const& info) { return info.param.name; });

// Each launch has a delegate of its own, so only the preferences can carry the remembered version
// from one to the next.
TEST_F(AppDelegateTest, WhatsNewShowsOncePerVersion) {
    Delegate()->DidFinishLaunching("5.1");
    EXPECT_EQ(std::count(log.begin(), log.end(), "what's new"), 1);
    // The next launch reads the remembered version back from the preferences file.
    Prefs::Initialize();
    // Asserted, because the launches below prove nothing if the version never reached the file.
    ASSERT_TRUE(Prefs::Get()->FromPreferencesFile());
    ASSERT_EQ(Prefs::Get()->fLastVersionString, "5.1");
    log.clear();
    Delegate()->DidFinishLaunching("5.1");
    EXPECT_EQ(std::count(log.begin(), log.end(), "what's new"), 0);
    // The log needs no clearing here: the count was 0 just before, so the one entry comes from the
    // launch of 5.2.
    Delegate()->DidFinishLaunching("5.2");
    EXPECT_EQ(std::count(log.begin(), log.end(), "what's new"), 1);
}

// Remembering the version writes the whole preferences file: the launch reads the user's
// settings first, so they are written back rather than the defaults over them.
TEST_F(AppDelegateTest, RememberingTheVersionKeepsTheUsersOtherSettings) {
    Prefs::Get()->fExplodeDelimiter = "##";
    Prefs::Get()->HasChanged(true);
    ASSERT_TRUE(Prefs::Get()->ToPreferencesFile());
    Prefs::Initialize();
    // Shows that "##" is now in the file only. If it were still in memory, the test would pass
    // even when the launch did not read the file.
    ASSERT_NE(Prefs::Get()->fExplodeDelimiter, "##");
    Delegate()->DidFinishLaunching("5.1");
    // Forgets the values in memory again, so the expectations below speak of what the launch wrote
    // to the file.
    Prefs::Initialize();
    ASSERT_TRUE(Prefs::Get()->FromPreferencesFile());
    EXPECT_EQ(Prefs::Get()->fLastVersionString, "5.1");
    EXPECT_EQ(Prefs::Get()->fExplodeDelimiter, "##");
}

TEST_F(AppDelegateTest, RecoveryCopiesAreReopenedAtLaunch) {
    std::string const folder = platform::Document::RecoveryFolder();
    // The copies are made in another order than the one expected below, where they come sorted by
    // name: "Recovery 7-1", "Untitled 1", "Untitled 2".
    Make("support/Autosave Information/Untitled 2.plx", "<plenthorn/>");
    Make("support/Autosave Information/Untitled 1.plx", "<plenthorn/>");
    Make("support/Autosave Information/Recovery 7-1.plx", "<plenthorn/>");
    // Neither this companion file nor the hidden one below may be reopened: of five files in the
    // folder, three are documents to recover.
    Make("support/Autosave Information/Recovery 7-1.plx.origin", "/a/Plan.plx\n-\n");
    Make("support/Autosave Information/.Untitled 3.plx", "partial");
    ASSERT_EQ(folder, Support("Autosave Information"));
    Delegate()->DidFinishLaunching("5.1");
    std::vector<std::string> reopened;
    // Searching backwards from position 0 tests for a prefix. The filter is needed because a
    // launch logs other things too, such as the What's New window of a new version.
    for (std::string const& entry : log)
        if (entry.rfind("reopen ", 0) == 0) reopened.push_back(entry);
    EXPECT_EQ(reopened, (std::vector<std::string>{"reopen " + folder + "/Recovery 7-1.plx",
                                                  "reopen " + folder + "/Untitled 1.plx",
                                                  "reopen " + folder + "/Untitled 2.plx"}));
}

// --- The two menus, rebuilt on activation ---

TEST_F(AppDelegateTest, TemplatesAreNeverDoubled) {
    Make("support/templates/Letter.txt", "t");
    Make("support/templates/.hidden.txt", "t");
    auto delegate = Delegate();
    delegate->DidFinishLaunching("5.1");
    // After a launch and three activations, a rebuild that only appended would show several
    // separators and several "Letter.txt" items.
    for (int i = 0; i < 3; ++i) delegate->DidBecomeActive();
    std::vector<std::string> const expected{"Blank", "Outline", "Journal", "-", "Letter.txt"};
    EXPECT_EQ(Titles(Templates()), expected);
    // The user's file is the last item; choosing it passes the file name, extension included, to
    // the builtInTemplate service.
    Templates().actions().back()->trigger();
    EXPECT_EQ(log.back(), "template Letter.txt");
}

TEST_F(AppDelegateTest, FavouritesListVisibleFilesAndOpenAsUntitledCopies) {
    auto delegate = Delegate();
    delegate->DidFinishLaunching("5.1");
    // The launch has run, but the folder holds no file yet, so the menu stays empty.
    EXPECT_TRUE(Favorites().actions().isEmpty());

    std::string const favourite = Make("support/favorites/Daily.plx", "<plenthorn/>");
    Make("support/favorites/.DS_Store", "x");
    // The file was added after the launch, so it is the activation that has to find it; the second
    // one shows that the item is replaced and not repeated.
    delegate->DidBecomeActive();
    delegate->DidBecomeActive();
    // Asserted because front() below needs an item to be there.
    ASSERT_EQ(Titles(Favorites()), std::vector<std::string>{"Daily.plx"});
    log.clear();
    Favorites().actions().front()->trigger();
    Favorites().actions().front()->trigger();
    // The service gets the path with symbolic links resolved, and the temporary folder may itself
    // be reached through one, so the expected path is made canonical as well.
    std::string const opened = "copy " + std::filesystem::canonical(favourite).string();
    EXPECT_EQ(log, (std::vector<std::string>{opened, opened}));
    // Names that would climb out of the folder open nothing.
    log.clear();
    // Neither a path with ".." nor the name of a file that does not exist may reach the service.
    delegate->OpenFavorite("../templates/x");
    delegate->OpenFavorite("missing.plx");
    EXPECT_TRUE(log.empty());
}

// Every window has its own pair of menus: each activation rebuilds all those listed then.
TEST_F(AppDelegateTest, EveryListedMenuIsRebuiltOnActivation) {
    Make("support/favorites/Daily.plx", "<plenthorn/>");
    Make("support/templates/Letter.txt", "t");
    // Declared before the delegate, which gets pointers to them, so they are destroyed after it.
    QMenu first, second, templates;
    for (char const* title : {"Blank", "Outline", "Journal"}) templates.addAction(title);
    AppDelegate::Menus menus;
    menus.favorites = [&] { return std::vector<QMenu*>{&first, &second}; };
    menus.templates = [&] { return std::vector<QMenu*>{&templates}; };
    // Services and pages stay empty, since no item is triggered. Nothing is launched either:
    // activation alone must fill the menus.
    AppDelegate delegate({}, {}, std::move(menus));
    delegate.DidBecomeActive();
    delegate.DidBecomeActive();
    EXPECT_EQ(Titles(first), std::vector<std::string>{"Daily.plx"});
    EXPECT_EQ(Titles(second), std::vector<std::string>{"Daily.plx"});
    EXPECT_EQ(Titles(templates),
              (std::vector<std::string>{"Blank", "Outline", "Journal", "-", "Letter.txt"}));
}

// --- Commands ---

TEST_F(AppDelegateTest, WebAndHelpPagesOnlyWhereConfigured) {
    // Without an address, an action is refused by both ValidateAction and Perform, just as an
    // unknown one is.
    auto bare = Delegate();
    for (char const* action : {"showPlenthornWay:", "showPlenthornForum:", "showPlenthornFiveHelp:",
                               "gettingStarted:", "dashboards:", "noSuchThing:"}) {
        EXPECT_FALSE(bare->ValidateAction(action)) << action;
        EXPECT_FALSE(bare->Perform(action)) << action;
    }
    EXPECT_TRUE(log.empty());

    Make("resources/Getting Started.pdf", "%PDF");
    // The addresses come in the order way, forum, help, getting started, dashboards. Only the
    // first of the two PDF files exists.
    auto configured = Delegate({"https://example.org/way", "https://example.org/forum",
                                "https://example.org/help#start", "Getting Started.pdf",
                                "Actions and Dashboards.pdf"});
    EXPECT_TRUE(configured->Perform("showPlenthornWay:"));
    EXPECT_TRUE(configured->Perform("showPlenthornFiveHelp:"));
    EXPECT_TRUE(configured->Perform("gettingStarted:"));
    EXPECT_FALSE(configured->Perform("dashboards:"));  // not installed
    EXPECT_TRUE(configured->Perform("revealSupportFolder:"));
    // Four commands succeeded and the refused one logged nothing. The assertion also guards the
    // indexing below.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], "url https://example.org/way");
    // A help page on the web goes to openURL and not to showHelp.
    EXPECT_EQ(log[1], "url https://example.org/help#start");
    // The file arrives as a URL, in which the space is written %20.
    EXPECT_NE(log[2].find("Getting%20Started.pdf"), std::string::npos) << log[2];
    EXPECT_NE(log[3].find("/support/config"), std::string::npos) << log[3];
    EXPECT_TRUE(std::filesystem::is_directory(Support("config")));
}

// A page's address: a URL, or a file among the resources (or anywhere, given in full) with its
// anchor; a file that is not there is no page.
TEST_F(AppDelegateTest, PageAddressesAreURLsOrFilesThatExist) {
    Make("resources/help/guide.html", "<html></html>");
    std::string const guide = "file://" + Path("resources/help/guide.html");
    struct Case {
        std::string address;
        std::string url;
    };
    // For "help/guide.html#getting-started", the part before "#" is looked up among the resources
    // and the anchor is put back after the file URL. Web and mail addresses pass unchanged, while
    // a file URL is given back only if its file exists.
    for (Case const& c : std::vector<Case>{
             {"", ""},
             {"https://example.org/help#start", "https://example.org/help#start"},
             {"mailto:help@example.org", "mailto:help@example.org"},
             {"help/guide.html", guide},
             {"help/guide.html#getting-started", guide + "#getting-started"},
             {Path("resources/help/guide.html") + "#keys", guide + "#keys"},
             {guide, guide},
             {"help/missing.html", ""},
             {"file://" + Path("missing.html"), ""},
         }) {
        EXPECT_EQ(AppDelegate::PageURL(c.address), c.url) << c.address;
    }
}

// The guide's pages show in the program's help window; the web pages and other files go to the
// desktop. Departure: the guides are addresses set in the settings like the web pages (Getting
// Started is a section of the user guide), not fixed PDF files among the resources, because no
// such files come with this program.
TEST_F(AppDelegateTest, GuidePagesGoToTheHelpWindow) {
    Make("resources/help/guide.html", "<html></html>");
    Make("resources/Actions and Dashboards.pdf", "%PDF");
    // The first address is empty, which is why showPlenthornWay: is refused below.
    auto delegate = Delegate({"", "https://example.org/forum", "help/guide.html#start",
                              "help/guide.html#getting-started", "Actions and Dashboards.pdf"});
    EXPECT_FALSE(delegate->ValidateAction("showPlenthornWay:"));
    for (char const* action :
         {"showPlenthornFiveHelp:", "gettingStarted:", "dashboards:", "showPlenthornForum:"})
        EXPECT_TRUE(delegate->Perform(action)) << action;
    std::string const guide = "file://" + Path("resources/help/guide.html");
    // The entries follow the order of the commands: two guide sections in the help window, then
    // the PDF and the web page through openURL.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "help " + guide + "#start", "help " + guide + "#getting-started",
                       "url file://" + Path("resources/Actions%20and%20Dashboards.pdf"),
                       "url https://example.org/forum"}));
}

// The support folders are the delegate's to make: looking for the user's configuration files
// (as every start does) makes no "config" folder; showing the support folder does. Before, the
// look made it. Departure: the configuration file is looked for without making its folder,
// because a look should leave no trace in the user's home.
TEST_F(AppDelegateTest, OnlyTheDelegateMakesTheConfigurationFolder) {
    EXPECT_FALSE(SFile::ConfigFile("config.xml").Exists());
    Make("resources/config/colors.xml", "<colors/>");
    // With no such file in the support folder, the one among the resources is found.
    EXPECT_EQ(SFile::ConfigFile("colors.xml").UnixPath(), Path("resources/config/colors.xml"));
    auto delegate = Delegate();
    delegate->DidFinishLaunching("5.1");
    EXPECT_FALSE(std::filesystem::exists(Support("config")));
    Make("support/config/colors.xml", "<colors/>");
    // Now both files exist, and the user's own is preferred to the one among the resources.
    EXPECT_EQ(SFile::ConfigFile("colors.xml").UnixPath(), Support("config/colors.xml"));
    // Takes the folder away again, so that the command has to make it.
    std::filesystem::remove_all(Support("config"));
    EXPECT_TRUE(delegate->Perform("revealSupportFolder:"));
    EXPECT_TRUE(std::filesystem::is_directory(Support("config")));
}

TEST_F(AppDelegateTest, AChangedTimeZoneIsNoticedOnActivation) {
    Set("TZ", "America/New_York");
    auto delegate = Delegate();
    delegate->DidFinishLaunching("5.1");
    // The launch has already recorded the zone, so the first check finds no change.
    EXPECT_FALSE(delegate->CheckLocale());
    Set("TZ", "Europe/Paris");
    // A change is reported once: this check also remembers the new zone, and the next one returns
    // false.
    EXPECT_TRUE(delegate->CheckLocale());
    EXPECT_FALSE(delegate->CheckLocale());
}

}  // namespace
}  // namespace plx
