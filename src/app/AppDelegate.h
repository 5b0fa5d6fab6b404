#pragma once

// What the application does for itself rather than for a document: at launch it creates the
// user's missing support folders, fills the favourites menu, makes the URL-scheme handler,
// reopens the documents whose recovery copies an unclean stop left behind, and shows
// What's New once per new version; every time the application becomes active it rebuilds the
// favourites and built-in templates menus and checks whether the system's locale or time zone
// changed (the shared date formatters are then made afresh). It serves the application-wide menu
// commands: help and web pages and the guides (only those the application was given addresses
// for), the support folder, favourites and What's New.
//
// The application makes one, with the services below and the menus to keep filled, and calls
// DidFinishLaunching once, DidBecomeActive on each activation and WillTerminate at the end. Every
// window has a menu bar of its own, so there may be many favourites and templates menus: the
// delegate asks for them afresh at each rebuild, and fills any one it is handed (a window fills
// its own as they are about to show, so a window made since the last activation lists the
// folders too).
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QMenu;

namespace plx {

class PlxAppleScriptManager;

class AppDelegate {
public:
    // The support folders, created in this order when missing.
    static constexpr char const* kSupportFolders[] = {"fill", "backups", "badges", "favorites",
                                                      "templates"};
    // The built-in templates menu keeps this many entries of its own before the user's.
    static constexpr int kBuiltInTemplateItems = 3;
    // The action each menu item of the two rebuilt menus carries (QAction property "plxAction").
    static constexpr char kActionProperty[] = "plxAction";
    static constexpr char kOpenFavorite[] = "openFavorite:";
    static constexpr char kBuiltInTemplate[] = "builtInTemplate:";
    // The menu commands it serves (ValidateAction, Perform).
    static constexpr char const* kCommands[] = {
        "showPlenthornWay:", "showPlenthornForum:", "showPlenthornFiveHelp:",
        "gettingStarted:",   "dashboards:",         "revealSupportFolder:",
        "whatsNew:"};
    static bool Serves(std::string_view action);

    // What the application gives the delegate. Each may be empty: that step is skipped.
    struct Services {
        // Makes the URL-scheme handler, which registers itself.
        std::function<std::unique_ptr<PlxAppleScriptManager>()> makeURLHandler;
        // Reopens a document from the recovery copy an unclean stop left.
        std::function<void(std::string const& copy)> reopenRecovered;
        // Opens the file as a new untitled document (a favourite is never written over).
        std::function<void(std::string const& path)> openUntitledCopy;
        // Opens a web page or a file with the desktop's default application.
        std::function<void(std::string const& url)> openURL;
        // Shows a page of the user guide (a file URL of an HTML page, with its anchor) in the
        // program's help window; without it guide pages go to openURL too.
        std::function<void(std::string const& url)> showHelp;
        // Shows a new What's New window in place of any earlier one.
        std::function<void()> showWhatsNew;
        // The user's template chosen from the built-in templates menu (the map view's command).
        std::function<void(std::string const& name)> builtInTemplate;
    };
    // The pages of the Help menu's commands, as the settings give their addresses (Config): a
    // URL, or a file among the program's resources named relative to them, with an optional
    // "#anchor". An empty address, or a file that is not there, leaves its command disabled.
    struct Pages {
        std::string way;
        std::string forum;
        std::string help;
        std::string gettingStarted;
        std::string dashboards;
    };
    static Pages ConfiguredPages();
    // The URL an address stands for; empty for an empty address or a missing file.
    static std::string PageURL(std::string const& address);

    // The favourites and the templates menus to rebuild, listed when asked; either may be empty.
    struct Menus {
        std::function<std::vector<QMenu*>()> favorites;
        std::function<std::vector<QMenu*>()> templates;
    };

    AppDelegate(Services services, Pages pages, Menus menus);
    // One favourites menu and one templates menu, either of which may be null.
    AppDelegate(Services services, Pages pages, QMenu* favoritesMenu, QMenu* templatesMenu);
    ~AppDelegate();
    AppDelegate(AppDelegate const&) = delete;
    AppDelegate& operator=(AppDelegate const&) = delete;

    // `version` is this build's version text, compared with the remembered "LastVersionString"
    // (read from the global preferences file first, so that writing it keeps the user's other
    // settings).
    void DidFinishLaunching(std::string const& version);
    void DidBecomeActive();
    // The platform's usual reopen behaviour applies.
    bool ShouldHandleReopen(bool /*hasVisibleWindows*/) const { return true; }
    void WillTerminate();

    // Menu commands, by their action names ("showPlenthornWay:" ...): whether the command can run
    // now, and running it. Unknown names: false, nothing.
    bool ValidateAction(std::string const& action) const;
    bool Perform(std::string const& action);
    void OpenFavorite(std::string const& title);

    // The steps, for the application and for tests. CreateSupportFolders answers the folders it
    // created.
    std::vector<std::string> CreateSupportFolders() const;
    // Rebuild every menu the delegate was given.
    void InitFavoritesMenu();
    void InitBuiltInTemplatesMenu();
    // Rebuild one menu: the favourites' files; the templates menu's own first entries, a
    // separator and the user's templates.
    void FillFavoritesMenu(QMenu& menu);
    void FillBuiltInTemplatesMenu(QMenu& menu);
    // Remembers a new version in the global preferences file; true when it was new.
    bool ShouldShowWhatsNew(std::string const& version) const;
    // True when the locale or the time zone differs from the last check (the formatters are
    // then reset).
    bool CheckLocale();
    // The locale and time zone as last checked ("en_GB Europe/London"); empty before launch.
    std::string const& CheckedLocale() const { return localeAndZone_; }
    PlxAppleScriptManager* URLHandler() const { return scriptHandler_.get(); }

private:
    void PopulateFromFolder(QMenu& menu, std::string const& folder, char const* action);
    // The page of a Help command; null for another command.
    std::string const* PageOf(std::string const& action) const;
    // An HTML page of a file goes to the help window, anything else to the desktop.
    void OpenPage(std::string const& url);
    std::string LocaleAndZone() const;

    Services services_;
    Pages pages_;
    Menus menus_;
    std::unique_ptr<PlxAppleScriptManager> scriptHandler_;
    std::string localeAndZone_;
    bool terminated_ = false;
};

}  // namespace plx
