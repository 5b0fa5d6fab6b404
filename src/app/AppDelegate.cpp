/*
 * Carries out the program's launch, activation and shutdown steps, fills the favourites and
 * templates menus from folders in the application support folder, and performs named actions that
 * open pages, a folder or the news of a version. Work beyond that goes through the callbacks in
 * services_, which may be unset and are tested before use. Launch records the locale and time zone
 * that later activations compare with. Perform runs an action only if ValidateAction accepts it,
 * and both find pages through PageOf and PageURL.
 */
#include "app/AppDelegate.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "app/PlxAppleScriptManager.h"
#include "document/Config.h"
#include "document/Prefs.h"
#include "foundation/DateFormatterUtilities.h"
#include "foundation/DirectoryList.h"
#include "foundation/SFile.h"
#include "platform/core/Document.h"
#include "platform/core/HostTimeZone.h"
#include "platform/core/MainQueue.h"
#include "platform/core/SMenu.h"

namespace plx {

namespace {

std::string DelegateFileURL(std::string const& path) {
    return QUrl::fromLocalFile(QString::fromStdString(path)).toEncoded().toStdString();
}

// A null menu yields an empty function, which the Init methods test for before calling.
std::function<std::vector<QMenu*>()> DelegateMenuList(QMenu* menu) {
    if (!menu) return {};
    // The menu may go before the delegate.
    return [held = QPointer<QMenu>(menu)] {
        return held ? std::vector<QMenu*>{held.data()} : std::vector<QMenu*>{};
    };
}

}  // namespace

AppDelegate::AppDelegate(Services services, Pages pages, Menus menus)
    : services_(std::move(services)), pages_(std::move(pages)), menus_(std::move(menus)) {}

AppDelegate::AppDelegate(Services services, Pages pages, QMenu* favoritesMenu, QMenu* templatesMenu)
    : AppDelegate(std::move(services), std::move(pages),
                  Menus{DelegateMenuList(favoritesMenu), DelegateMenuList(templatesMenu)}) {}

// Tells only whether the name is among the commands, not whether it can run now; ValidateAction
// answers that.
bool AppDelegate::Serves(std::string_view action) {
    for (std::string_view command : kCommands)
        if (command == action) return true;
    return false;
}

// WillTerminate acts once, so an earlier call at shutdown and this one do not clash.
AppDelegate::~AppDelegate() { WillTerminate(); }

void AppDelegate::DidFinishLaunching(std::string const& version) {
    platform::AssertMainThread();
    CreateSupportFolders();
    InitFavoritesMenu();
    if (services_.makeURLHandler) scriptHandler_ = services_.makeURLHandler();
    // Recorded at launch so that the first activation has something to compare with and does not
    // count as a change.
    localeAndZone_ = LocaleAndZone();
    // The documents the program was working on when it last stopped uncleanly come back with
    // their changes.
    if (services_.reopenRecovered)
        for (std::string const& copy : platform::Document::RecoveryCopies())
            services_.reopenRecovered(copy);
    // Read before the remembered version is compared and written, or writing it would put the
    // defaults over the user's other settings.
    if (Prefs* global = Prefs::Get()) global->FromPreferencesFile();
    if (ShouldShowWhatsNew(version)) Perform("whatsNew:");
}

// Both menus are rebuilt on each activation, so files added to or removed from the folders while
// another program was in front show up here.
void AppDelegate::DidBecomeActive() {
    platform::AssertMainThread();
    CheckLocale();
    InitFavoritesMenu();
    InitBuiltInTemplatesMenu();
}

void AppDelegate::WillTerminate() {
    if (terminated_) return;
    // Set before the handler goes, so a call arriving during its destruction returns at once.
    terminated_ = true;
    // The handler unregisters itself as it goes.
    scriptHandler_.reset();
}

// Returns the names of the folders made by this call. An empty result means that each one was
// already there or could not be made.
std::vector<std::string> AppDelegate::CreateSupportFolders() const {
    std::vector<std::string> created;
    std::filesystem::path const support(SFile::ApplicationSupportPath());
    for (char const* name : kSupportFolders) {
        std::filesystem::path const folder = support / name;
        std::error_code error;
        // The error_code overloads do not throw on file system errors. If the test itself fails,
        // exists returns false and creation is tried.
        if (std::filesystem::exists(folder, error)) continue;
        // A folder that cannot be made is not reported: the features that use it do without.
        if (std::filesystem::create_directories(folder, error)) created.push_back(name);
    }
    return created;
}

void AppDelegate::PopulateFromFolder(QMenu& menu, std::string const& folder, char const* action) {
    DirectoryList list(folder);
    list.SetSkipHiddenNames(1);
    list.Scan();
    ContextualMenu names;
    list.BuildMenu(&names, {});
    for (int i = 0; i < names.GetCount(); ++i) {
        std::string const title = names.GetString(i);
        // A check on the names themselves, in addition to the scan's own setting for hidden ones.
        if (title.empty() || title.front() == '.') continue;
        QAction* item = menu.addAction(QString::fromStdString(title));
        item->setProperty(kActionProperty, QString::fromLatin1(action));
        // The item is also the connection's context object, so the connection ends when a rebuild
        // deletes the item. The title is captured because it is the file's name, which
        // OpenFavorite needs to build the path.
        if (std::string_view(action) == kOpenFavorite) {
            QObject::connect(item, &QAction::triggered, item,
                             [this, title] { OpenFavorite(title); });
        } else if (services_.builtInTemplate) {
            // The callback is copied into the connection, so these entries do not refer back to
            // the delegate.
            auto chosen = services_.builtInTemplate;
            QObject::connect(item, &QAction::triggered, item, [chosen, title] { chosen(title); });
        }
    }
}

void AppDelegate::InitFavoritesMenu() {
    if (!menus_.favorites) return;
    for (QMenu* menu : menus_.favorites())
        if (menu) FillFavoritesMenu(*menu);
}

void AppDelegate::InitBuiltInTemplatesMenu() {
    if (!menus_.templates) return;
    for (QMenu* menu : menus_.templates())
        if (menu) FillBuiltInTemplatesMenu(*menu);
}

// Unlike the templates menu, this one keeps no entries of its own: everything is cleared and
// listed afresh.
void AppDelegate::FillFavoritesMenu(QMenu& menu) {
    menu.clear();
    PopulateFromFolder(
        menu, (std::filesystem::path(SFile::ApplicationSupportPath()) / "favorites").string(),
        kOpenFavorite);
}

void AppDelegate::FillBuiltInTemplatesMenu(QMenu& menu) {
    // The menu's own entries stay; what an earlier rebuild added goes, so nothing doubles.
    while (menu.actions().size() > kBuiltInTemplateItems) {
        // Each removal moves the later entries up, so the index stays the same. Were the constant
        // 2 and the menu 5 entries long, index 2 would be removed three times. The menu's own
        // entries must therefore come first and match the constant in number.
        QAction* extra = menu.actions().at(kBuiltInTemplateItems);
        menu.removeAction(extra);
        // Added by this menu and owned by it; one the menu's owner added goes with its owner.
        if (extra->parent() == &menu) delete extra;
    }
    // Added after the trimming and past the kept entries, so the next rebuild removes it along
    // with the files' entries.
    menu.addSeparator();
    PopulateFromFolder(
        menu, (std::filesystem::path(SFile::ApplicationSupportPath()) / "templates").string(),
        kBuiltInTemplate);
}

// Asking also records the version, although the method is const: after an update the first call
// returns true and the next one false. Without global preferences there is nothing to compare, and
// the answer is false.
bool AppDelegate::ShouldShowWhatsNew(std::string const& version) const {
    Prefs* global = Prefs::Get();
    if (!global) return false;
    if (global->fLastVersionString == version) return false;
    global->fLastVersionString = version;
    global->HasChanged(true);
    global->ToPreferencesFile();
    return true;
}

std::string AppDelegate::LocaleAndZone() const {
    return QLocale::system().name().toStdString() + " " + platform::HostTimeZoneID();
}

bool AppDelegate::CheckLocale() {
    std::string now = LocaleAndZone();
    if (now == localeAndZone_) return false;
    // LocaleAndZone's text holds at least its space, so an empty member can only mean that nothing
    // was recorded yet. That first reading is stored but not reported as a change.
    bool const first = localeAndZone_.empty();
    localeAndZone_ = std::move(now);
    if (first) return false;
    DateFormatterUtilities::LocaleHasChanged();
    return true;
}

// Runs when an entry is chosen, which may be long after the menu was filled, so the file is looked
// up again.
void AppDelegate::OpenFavorite(std::string const& title) {
    if (!services_.openUntitledCopy || !SFile::IsSafeName(title)) return;
    std::filesystem::path const file =
        std::filesystem::path(SFile::ApplicationSupportPath()) / "favorites" / title;
    std::error_code error;
    // A link stands for the file it points to; one that leads nowhere opens nothing.
    std::filesystem::path const target = std::filesystem::canonical(file, error);
    // A folder of that name, or a file gone since the menu was filled, opens nothing.
    if (error || !std::filesystem::is_regular_file(target, error)) return;
    services_.openUntitledCopy(target.string());
}

// The fields are filled by position, so the calls must follow their order in Pages; two swapped
// strings would still compile.
AppDelegate::Pages AppDelegate::ConfiguredPages() {
    Config const& config = Config::Global();
    return Pages{config.WebPage(), config.ForumPage(), config.HelpPage(),
                 config.GettingStartedPage(), config.DashboardsPage()};
}

// An empty result means there is nothing to open, and ValidateAction relies on it. The address
// "guide/start.html#menus" becomes the URL of the resource file guide/start.html with the fragment
// "menus".
std::string AppDelegate::PageURL(std::string const& address) {
    if (address.empty()) return {};
    QString const text = QString::fromStdString(address);
    QUrl const url(text);
    // A URL names its scheme: a letter, then letters, digits, "+", "-" or ".", then ":".
    static QRegularExpression const scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    if (scheme.match(text).hasMatch()) {
        if (!url.isValid()) return {};
        // Only local files are checked for existence; other addresses are passed on without being
        // contacted.
        if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) return {};
        return url.toEncoded().toStdString();
    }
    // A file: among the resources unless the path is absolute.
    qsizetype const hash = text.indexOf(QLatin1Char('#'));
    QString const path = hash < 0 ? text : text.left(hash);
    std::string const file = QDir::isAbsolutePath(path)
                                 ? path.toStdString()
                                 : SFile::ResourceFile(path.toStdString()).UnixPath();
    if (file.empty() || !QFileInfo(QString::fromStdString(file)).isFile()) return {};
    QUrl local = QUrl::fromLocalFile(QString::fromStdString(file));
    // Put back separately because fromLocalFile would take a "#" as part of the file's name and
    // encode it.
    if (hash >= 0) local.setFragment(text.mid(hash + 1));
    return local.toEncoded().toStdString();
}

// Null means the action is no page action. A page without an address still gives a pointer, to an
// empty string, which PageURL then turns down. The pointer refers into pages_.
std::string const* AppDelegate::PageOf(std::string const& action) const {
    if (action == "showPlenthornWay:") return &pages_.way;
    if (action == "showPlenthornForum:") return &pages_.forum;
    if (action == "showPlenthornFiveHelp:") return &pages_.help;
    if (action == "gettingStarted:") return &pages_.gettingStarted;
    if (action == "dashboards:") return &pages_.dashboards;
    return nullptr;
}

void AppDelegate::OpenPage(std::string const& url) {
    QUrl const page(QString::fromStdString(url));
    // toLocalFile leaves out the fragment, so "start.html#menus" still has the suffix "html"; for
    // an address that is not a file it is empty.
    QString const suffix = QFileInfo(page.toLocalFile()).suffix().toLower();
    bool const guide = page.isLocalFile() && (suffix == "html" || suffix == "htm");
    // Without a help viewer, local HTML pages go to openURL too. It is called untested because
    // Perform has already validated it.
    if (guide && services_.showHelp)
        services_.showHelp(url);
    else
        services_.openURL(url);
}

bool AppDelegate::ValidateAction(std::string const& action) const {
    if (std::string const* page = PageOf(action))
        return bool(services_.openURL) && !PageURL(*page).empty();
    // The folder need not exist yet, since Perform creates it.
    if (action == "revealSupportFolder:") return bool(services_.openURL);
    if (action == "whatsNew:") return bool(services_.showWhatsNew);
    return false;
}

// False means nothing was done. True means the request was handed to a callback, not that anything
// opened.
bool AppDelegate::Perform(std::string const& action) {
    if (!ValidateAction(action)) return false;
    if (std::string const* page = PageOf(action)) {
        OpenPage(PageURL(*page));
    } else if (action == "revealSupportFolder:") {
        std::filesystem::path const config =
            std::filesystem::path(SFile::ApplicationSupportPath()) / "config";
        std::error_code error;
        // A folder that already exists is no error here, so this can run each time.
        std::filesystem::create_directories(config, error);
        services_.openURL(DelegateFileURL(config.string()));
    } else if (action == "whatsNew:") {
        services_.showWhatsNew();
    }
    return true;
}

}  // namespace plx
