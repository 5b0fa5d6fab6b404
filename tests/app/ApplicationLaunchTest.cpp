/*
 * Runs a whole PlxApplication in a temporary home and looks at what a person would see of it:
 * windows, menu items, open documents. Tests get a window from NewWindow, open its menus with
 * ShowMenu so that they are filled and validated, find items by the action they send, and trigger
 * them. The results are read from the document controller, the top-level widgets or the delegate.
 * Windows have to be closed and the main queue emptied while the application object still exists,
 * which TearDown takes care of.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/HelpWindow.h"
#include "app/InterfaceServices.h"
#include "app/MapPolicies.h"
#include "app/PlxApplication.h"
#include "document/IRecyclingPool.h"
#include "document/PlxDocument.h"
#include "document/Prefs.h"
#include "mapdraw/MapItemParts.h"
#include "mapinteraction/MapItemAdjuster.h"
#include "mapview/IViewState.h"
#include "mapview/MapItemPart.h"
#include "mapview/RecyclingPool.h"
#include "model/Hypertext.h"
#include "model/NodeFacade.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/AnimationContext.h"
#include "platform/qt/Responder.h"
#include "platform/qt/Workspace.h"
#include "support/AppFoldersTest.h"
#include "support/CaseName.h"
#include "support/WindowServices.h"
#include "windows/PlxWindowController.h"
#include "windows/ViewState.h"
#include "windows/coordinator/PlxMapCoordinator.h"

namespace plx {
namespace {

// The user guide as the program ships it.
std::string ShippedGuideText() {
    // If the file cannot be opened, the result is an empty string and not an error.
    std::ifstream in(std::string(PLX_TEST_FIXTURES_DIR) + "/../../resources/help/guide.html",
                     std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The running program's application object in a temporary home, launched as the program
// launches it.
class ApplicationLaunchTest : public test::AppFoldersTest {
protected:
    // The zone is set before the application exists, so the locale test knows where it starts. The
    // window services and the preferences are put in place before PlxApplication is made, and the
    // QApplication before any widget.
    void SetUp() override {
        test::AppFoldersTest::SetUp();
        Set("TZ", "America/New_York");
        qtApplication = std::make_unique<QApplication>(argc, argv);
        test::InstallWindowServices();
        Prefs::Initialize();
        app = std::make_unique<PlxApplication>(test::PoolDocumentServices(),
                                               test::TestWindowServices());
    }
    // Work still in the main queue runs while the application is there to receive it. The
    // application goes before the QApplication, as Qt needs the latter for as long as there are
    // widgets. A test may have reset app itself; resetting it again does nothing.
    void TearDown() override {
        test::CloseEveryWindow();
        platform::MainQueue::Get().RunUntilIdle();
        app.reset();
        test::ForgetWindowServices();
        qtApplication.reset();
        Prefs::Initialize();
        test::AppFoldersTest::TearDown();
    }

    // The window of a new untitled document.
    PlxWindowController* NewWindow() {
        // Gives null when no document was made or it has no window, so callers assert the result
        // before using it. The pointer does not own the window, which TearDown closes.
        std::shared_ptr<PlxDocument> document = app->NewDocument();
        if (!document) return nullptr;
        std::vector<PlxWindowController*> const windows = PlxApplication::WindowsOf(*document);
        return windows.empty() ? nullptr : windows.front();
    }
    // Opened as a person opens it, so that whoever fills or validates it as it shows does.
    static void ShowMenu(QMenu& menu) {
        // popup() returns at once, unlike exec(), but still announces that the menu is about to
        // show. That signal is what lets its items be filled or validated; the menu can then be
        // hidden again.
        menu.popup(QPoint(0, 0));
        menu.hide();
    }
    static std::vector<std::string> Titles(QMenu const& menu) {
        std::vector<std::string> titles;
        for (QAction* item : menu.actions())
            titles.push_back(item->isSeparator() ? "-" : item->text().toStdString());
        return titles;
    }
    // Finds an item by the name of its action, so a changed title does not matter. Submenus are
    // not searched, and the result is null when no item sends the action.
    static QAction* ItemSending(QMenu const& menu, std::string const& action) {
        for (QAction* item : menu.actions())
            if (platform::Responder::ActionName(*item) == action) return item;
        return nullptr;
    }
    // The documents the controller holds that have no file.
    std::vector<std::shared_ptr<platform::Document>> Untitled() const {
        // Keeps the controller's order, which the tests rely on: the documents opened last are
        // expected at the front.
        std::vector<std::shared_ptr<platform::Document>> untitled;
        for (auto const& document : app->Controller().Documents())
            if (document->IsUntitled()) untitled.push_back(document);
        return untitled;
    }
    // Looks among the children of the root. A document of another class, or one without a
    // hypertext, counts as not having the note.
    static bool HasTopNote(platform::Document const& document, std::string const& name) {
        auto const* plx = dynamic_cast<PlxDocument const*>(&document);
        if (!plx || !plx->GetHypertext()) return false;
        bool found = false;
        NodeFacade(plx->GetHypertext()->Root()).ApplyToChildren([&](Node* child) {
            if (NodeFacade(child).Name() == name) found = true;
        });
        return found;
    }

    // Members, because QApplication refers to argc and argv for its whole life.
    int argc = 1;
    char name[16] = "plx_app_tests";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> qtApplication;
    std::unique_ptr<PlxApplication> app;
};

TEST_F(ApplicationLaunchTest, LaunchingMakesOnlyTheMissingSupportFoldersAndShowsWhatsNewOnce) {
    std::string const kept = Make("support/backups/kept.plx", "mine");
    MakeFolder("support/favorites");
    // Sorted, since std::set_difference requires both of its ranges to be in order.
    auto listed = [this] {
        std::vector<std::string> names = Listing("support");
        std::sort(names.begin(), names.end());
        return names;
    };
    std::vector<std::string> const before = listed();
    app->FinishLaunching();
    std::vector<std::string> const after = listed();
    std::vector<std::string> made;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                        std::back_inserter(made));
    // The difference comes out sorted too, hence the alphabetical order. Since it takes in every
    // new entry, it also shows that launching adds nothing else to the support folder.
    EXPECT_EQ(made, (std::vector<std::string>{"badges", "fill", "templates"}));
    EXPECT_TRUE(std::filesystem::exists(kept));
    // Finds the window by its object name and counts it only while visible.
    auto whatsNewWindows = [] {
        int shown = 0;
        for (QWidget* each : QApplication::topLevelWidgets())
            if (each->objectName() == QStringLiteral("WhatsNew") && each->isVisible()) ++shown;
        return shown;
    };
    EXPECT_EQ(whatsNewWindows(), 1) << "a version never started before";
    // A second call is no second launch.
    app->FinishLaunching();
    EXPECT_EQ(whatsNewWindows(), 1);
}

TEST_F(ApplicationLaunchTest, AFavouriteShowsInAWindowsMenuAndOpensAsAnUntitledCopy) {
    app->FinishLaunching();
    PlxWindowController* window = NewWindow();
    ASSERT_NE(window, nullptr);
    // A small document: item 1000 is the root and item 1001 its one note, "Kept", by which the
    // copies are recognised below.
    std::string const text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<plenthorn version=\"2\" >\n"
        "<item ID=\"1000\" >\n<item ID=\"1001\" >\n"
        "<attribute name=\"Name\" >Kept</attribute>\n</item>\n</item>\n</plenthorn>\n";
    // Placed while the program runs: the menu lists it when it next opens.
    std::string const favourite = Make("support/favorites/Daily.plx", text);
    // A hidden file with the same content must not be listed.
    Make("support/favorites/.hidden.plx", text);
    QMenu* favourites = window->MenuTagged(MenuTag::kFavorites);
    ASSERT_NE(favourites, nullptr);
    ShowMenu(*favourites);
    ASSERT_EQ(Titles(*favourites), std::vector<std::string>{"Daily.plx"});
    QAction* item = favourites->actions().front();
    EXPECT_TRUE(item->isEnabled());

    item->trigger();
    item->trigger();
    std::vector<std::shared_ptr<platform::Document>> const copies = Untitled();
    // The window's own document has no file either, so two copies make three untitled documents.
    ASSERT_EQ(copies.size(), 3u) << "the window's own and two copies";
    // The copies are the first two in the list and the window's own document is the last, although
    // it was opened first.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(HasTopNote(*copies[i], "Kept")) << i;
        auto* copy = dynamic_cast<PlxDocument*>(copies[i].get());
        ASSERT_NE(copy, nullptr);
        EXPECT_FALSE(PlxApplication::WindowsOf(*copy).empty()) << i;
    }
    // The copies are not tied to the favourite's path, and opening them adds nothing to the recent
    // documents.
    EXPECT_EQ(app->Controller().DocumentForPath(favourite), nullptr);
    EXPECT_TRUE(app->Controller().RecentDocuments().empty());
}

TEST_F(ApplicationLaunchTest, HelpOffersWhatTheApplicationCanServeAndOpensTheSample) {
    PlxWindowController* window = NewWindow();
    ASSERT_NE(window, nullptr);
    // The menu is found by its object name, not by its place in the menu bar.
    auto* help = window->menuBar()->findChild<QMenu*>(QStringLiteral("Help"));
    ASSERT_NE(help, nullptr);
    ShowMenu(*help);
    struct Offered {
        char const* action;
        bool enabled;
    };
    // No web page addresses and no guides are installed here.
    for (Offered const& each :
         {Offered{"openSampleDocument:", true}, Offered{"whatsNew:", true},
          Offered{"revealSupportFolder:", true}, Offered{"showPlenthornWay:", false},
          Offered{"showPlenthornFiveHelp:", false}, Offered{"gettingStarted:", false}}) {
        QAction* item = ItemSending(*help, each.action);
        // A failed assertion ends the test, so the item used without a check after the loop is
        // known to exist.
        ASSERT_NE(item, nullptr) << each.action;
        EXPECT_EQ(item->isEnabled(), each.enabled) << each.action;
    }

    ItemSending(*help, "openSampleDocument:")->trigger();
    std::vector<std::shared_ptr<platform::Document>> const untitled = Untitled();
    // The window's own document and the sample, with the sample in front as the newer one.
    ASSERT_EQ(untitled.size(), 2u);
    EXPECT_TRUE(HasTopNote(*untitled.front(), "able"));
    EXPECT_TRUE(HasTopNote(*untitled.front(), "proto"));
    auto* sample = dynamic_cast<PlxDocument*>(untitled.front().get());
    ASSERT_NE(sample, nullptr);
    EXPECT_FALSE(PlxApplication::WindowsOf(*sample).empty());
}

// The guide among the resources: its items show it in the help window at their anchors.
TEST_F(ApplicationLaunchTest, TheGuidesItemsShowItInTheHelpWindowOnceItIsInstalled) {
    std::vector<std::string> opened;
    // Records each URL and reports success without opening anything, so the test can show that the
    // guide's items never turn to the desktop.
    platform::Workspace::SetOpener([&](QUrl const& url) {
        opened.push_back(url.toString().toStdString());
        return true;
    });
    PlxWindowController* window = NewWindow();
    ASSERT_NE(window, nullptr);
    auto* menu = window->menuBar()->findChild<QMenu*>(QStringLiteral("Help"));
    ASSERT_NE(menu, nullptr);
    // Opens the menu anew each time, because an item's enabled state is brought up to date as the
    // menu shows.
    auto item = [&](char const* action) {
        ShowMenu(*menu);
        return ItemSending(*menu, action);
    };
    // The guide is installed after the window was made, so its items can become enabled only if
    // the file is looked for when the menu opens.
    Make("resources/help/guide.html", ShippedGuideText());
    QAction* help = item("showPlenthornFiveHelp:");
    ASSERT_TRUE(help && help->isEnabled());
    help->trigger();
    ASSERT_NE(app->Help(), nullptr);
    EXPECT_TRUE(app->Help()->isVisible());
    EXPECT_EQ(app->Help()->source().fragment(), QStringLiteral("start"));
    QAction* started = item("gettingStarted:");
    ASSERT_TRUE(started && started->isEnabled());
    started->trigger();
    // The help window now stands at another section; each item brings the anchor of its own
    // address.
    EXPECT_EQ(app->Help()->source().fragment(), QStringLiteral("getting-started"));
    // No such guide is written yet, and the maker's web pages have no address.
    for (char const* off : {"dashboards:", "showPlenthornWay:", "showPlenthornForum:"})
        EXPECT_FALSE(item(off)->isEnabled()) << off;
    EXPECT_TRUE(opened.empty()) << "nothing went to the desktop";
    platform::Workspace::SetOpener({});
}

TEST_F(ApplicationLaunchTest, BecomingActiveChecksTheLocaleAndTimeZone) {
    app->FinishLaunching();
    // The launch has recorded the zone as part of the checked locale.
    EXPECT_NE(app->Delegate().CheckedLocale().find("America/New_York"), std::string::npos)
        << app->Delegate().CheckedLocale();
    // Changed before the window is activated, so that the activation is what has to notice it.
    Set("TZ", "Europe/Paris");
    PlxWindowController* window = NewWindow();
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    // Activation arrives through the event loop, so the test has to wait for it before looking at
    // the result.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive);
    EXPECT_NE(app->Delegate().CheckedLocale().find("Europe/Paris"), std::string::npos)
        << app->Delegate().CheckedLocale();
}

// What's New owns itself (it deletes itself once closed); the application only refers to it. A
// first run closes it and quits: the application ends without deleting it a second time.
struct WhatsNewCase {
    // Read by test::CaseName to name the test.
    char const* name;
    int shown;        // how often Help > What's New shows it
    bool closedLast;  // the last one shown is closed before the application ends
};

class WhatsNewOwnershipTest : public ApplicationLaunchTest,
                              public ::testing::WithParamInterface<WhatsNewCase> {};

TEST_P(WhatsNewOwnershipTest, TheApplicationEndsCleanlyWhateverBecameOfTheWindow) {
    WhatsNewCase const& c = GetParam();
    // A QPointer turns null when its widget is destroyed, so the test can ask about a deleted
    // window without touching it.
    auto shownWindows = [] {
        std::vector<QPointer<QWidget>> shown;
        for (QWidget* each : QApplication::topLevelWidgets())
            if (each->objectName() == QStringLiteral("WhatsNew") && each->isVisible())
                shown.emplace_back(each);
        return shown;
    };
    app->FinishLaunching();  // a version never started before: shown once
    // The count starts at 1 because launching has already shown the window: with shown at 2, the
    // command runs once.
    for (int i = 1; i < c.shown; ++i) app->Delegate().Perform("whatsNew:");
    std::vector<QPointer<QWidget>> const shown = shownWindows();
    ASSERT_EQ(shown.size(), 1u) << "each showing replaces the one before";
    if (c.closedLast) {
        shown.front()->close();
        // Closing only posts the deletion. No event loop runs at this point, so the posted event
        // has to be delivered by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(shown.front().isNull()) << "a closed window deletes itself";
    }
    app.reset();  // AddressSanitizer reports a second deletion
    // Holds for both endings: a closed window was gone already, and one left open must go with the
    // application.
    for (QPointer<QWidget> const& window : shown) EXPECT_TRUE(window.isNull());
}

// Crosses one or two showings with the window closed or left open at the end.
INSTANTIATE_TEST_SUITE_P(Endings, WhatsNewOwnershipTest,
                         ::testing::Values(WhatsNewCase{"ClosedThenQuit", 1, true},
                                           WhatsNewCase{"ShownAgainClosedThenQuit", 2, true},
                                           WhatsNewCase{"LeftOpenAtQuit", 1, false},
                                           WhatsNewCase{"ShownTwiceLeftOpen", 2, false}),
                         test::CaseName());

}  // namespace
}  // namespace plx
