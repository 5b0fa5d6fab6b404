// The window's menu bar: where each map command is chosen, with its title and key, the Stamps
// menu the window keeps for its own document, and the Window menu of the open windows.

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "document/PlxDocument.h"
#include "platform/core/DocumentController.h"
#include "platform/core/MainQueue.h"
#include "windows/PlxViewManager.h"
#include "windows/PlxWindowController.h"
#include "windows/WindowServices.h"
#include "windows/StampMenuValet.h"

namespace plx {

namespace {

// One menu item: the command it sends, its title, its keys, and a key the map handles itself
// (shown beside the title only: binding it would take it from the map).
struct MenuLine {
    // Declared because the constructor below suppresses the implicit one. It leaves action null,
    // which put reads as a separator.
    MenuLine() = default;
    // The trailing arguments are optional, so most lines give just a command and a title. A line
    // with a shown key alone passes {} for both bound keys, as "delete:" does.
    MenuLine(char const* action_, char const* title_, QKeySequence key_ = {},
             QKeySequence otherKey_ = {}, char const* shownKey_ = nullptr)
        : action(action_), title(title_), key(key_), otherKey(otherKey_), shownKey(shownKey_) {}

    char const* action = nullptr;  // null: a separator
    // Untranslated; MenuTitle translates it as the item is made. Like action, this is a bare
    // pointer, so it must point to text that outlives the tables, as string literals do.
    char const* title = nullptr;
    // Empty leaves the action's shortcut as it is: "cut:" has no key in the Edit table and keeps
    // the one MakeActions gave it.
    QKeySequence key;
    // A second binding, used only beside a key; put ignores it when key is empty.
    QKeySequence otherKey;
    char const* shownKey = nullptr;
};

// Defined above the tables because each that uses it copies it into its list.
MenuLine const kMenuSeparator;

// Those the application answers at the end of every window's chain; one it cannot serve here
// (a page it was given no address for, a guide not installed) stays disabled.
std::vector<MenuLine> const& HelpLines() {
    // Built at the first call and then shared by every window. None has a key, and put makes a
    // window action for each command that has none yet, so these go through PerformCommand like
    // the others.
    static std::vector<MenuLine> const lines = {
        {"showPlenthornFiveHelp:", "Plenthorn Help"},
        {"gettingStarted:", "Getting Started"},
        {"dashboards:", "Actions and Dashboards"},
        {"openSampleDocument:", "Sample Document"},
        kMenuSeparator,
        {"showPlenthornWay:", "The Plenthorn Way"},
        {"showPlenthornForum:", "Plenthorn Forum"},
        {"whatsNew:", "What's New"},
        kMenuSeparator,
        {"revealSupportFolder:", "Show Support Folder"},
    };
    return lines;
}

// One top-level menu of the bar. Its lines appear in table order, and its untranslated title also
// serves as the menu's object name and as the key MakeMenus compares to find "Note".
struct MenuBlock {
    char const* title;
    std::vector<MenuLine> lines;
};

// The built-in entries of the templates menu; the user's templates follow them.
constexpr char const* kBuiltInTemplates[] = {"HTML", "OPML", "Scrivener"};
// These become item titles as they stand, without tr: every one sends the same
// "builtInPrototype:", so the title is all that tells them apart.
constexpr char const* kBuiltInPrototypes[] = {"Person", "Event",     "Task",     "HTML Template",
                                              "Code",   "Dashboard", "Reference"};

// The menus between File and Stamps, in the order they stand on the bar. A line without a key may
// still show one: undo, redo, cut, copy, paste and select all got theirs in MakeActions, before
// the menus are made.
std::vector<MenuBlock> const& WindowMenuBlocks() {
    static std::vector<MenuBlock> const blocks = {
        {"Edit",
         {{"undo:", "Undo"},
          {"redo:", "Redo"},
          kMenuSeparator,
          {"cut:", "Cut"},
          {"copy:", "Copy"},
          {"copyAsImage:", "Copy as Image"},
          {"copyURL:", "Copy Note URL"},
          {"paste:", "Paste"},
          {"delete:", "Delete", {}, {}, "Backspace"},
          kMenuSeparator,
          {"selectAll:", "Select All"},
          {"deselectAll:", "Deselect All", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_A)},
          kMenuSeparator,
          {"performFindPanelAction:", "Find…", QKeySequence(QKeySequence::Find)}}},
        {"Note",
         {{"createNote:", "Create Note"},
          {"createChildNote:", "Create Child Note"},
          {"createAgent:", "Create Agent"},
          {"createAlias:", "Create Alias"},
          // One item for both: it reads "Create Adornment" in the map, where its command makes
          // one, and "Create Separator" in the outline. A second "createAdornment:" line showed
          // the same title twice in the map (the contextual menu keeps its own).
          {"createSeparator:", "Create Separator"},
          {"duplicate:", "Duplicate", QKeySequence(Qt::CTRL | Qt::Key_D)},
          kMenuSeparator,
          {"editName:", "Edit Name"},
          {"getInfo:", "Get Info"},
          {"getInfoParent:", "Get Info for Container"},
          {"editBadge:", "Badge…"},
          {"editSummaryTable:", "Summary Table…"},
          {"editBackground:", "Edit Background…"},
          {"changeSettings:", "Timeline Settings…"},
          {"textWindow:", "Open in Text Window"},
          kMenuSeparator,
          {"browseLinks:", "Browse Links"},
          {"roadmap:", "Roadmap"},
          {"navigateForward:", "Follow Link"},
          {"navigateBack:", "Go Back"},
          {"webLink:", "Web Link…"},
          {"linkToSelection:", "Link to selected text"},
          {"footnoteAsChild:", "Footnote as Child"},
          {"footnoteAsSibling:", "Footnote as Sibling"},
          {"showOriginal:", "Show Original"},
          {"showOriginalInNewTab:", "Show Original in New Tab"},
          {"explode:", "Explode…"},
          kMenuSeparator,
          {"expand:", "Expand"},
          {"collapse:", "Collapse"},
          {"expandAll:", "Expand All"},
          {"collapseAll:", "Collapse All"},
          {"hoist:", "Hoist"},
          {"focus:", "Focus"},
          {"expandView:", "Expand View"},
          kMenuSeparator,
          {"indentSelectedNotes:", "Indent", {}, {}, "Tab"},
          {"outdentSelectedNotes:", "Outdent", {}, {}, "Shift+Tab"},
          {"moveNoteUp:", "Move Up"},
          {"moveNoteDown:", "Move Down"},
          {"moveToFront:", "Move To Front"},
          {"sendToBack:", "Send To Back"},
          kMenuSeparator,
          {"strikeThrough:", "Strike Through"},
          {"smartQuotes:", "Smart Quotes"},
          {"hideKeyAttributes:", "Hide Key Attributes"}}},
        {"Arrange",
         {{"alignTops:", "Align Tops"},
          {"alignBottoms:", "Align Bottoms"},
          {"alignLefts:", "Align Left Edges"},
          {"alignRights:", "Align Right Edges"},
          {"alignHorizontalCenters:", "Align Horizontal Centres"},
          {"alignVerticalCenters:", "Align Vertical Centres"},
          kMenuSeparator,
          {"expandHorizontal:", "Expand Horizontally"},
          {"expandVertical:", "Expand Vertically"},
          {"expandProportional:", "Expand Proportionally"},
          {"shrinkToFit:", "Shrink to Fit"},
          {"equalWidths:", "Same Width"},
          {"equalHeights:", "Same Height"},
          {"distributeVertically:", "Distribute Vertically"},
          {"distributeHorizontally:", "Distribute Horizontally"},
          kMenuSeparator,
          {"cleanup:", "Clean Up"},
          {"cleanupToRow:", "Clean Up to Row"},
          {"cleanupToColumn:", "Clean Up to Column"},
          {"cleanupToBox:", "Clean Up to Box"},
          kMenuSeparator,
          {"standardSize:", "Standard Text Size"},
          {"standardFont:", "Standard Font"},
          // Ctrl+T opens a new tab; the font panel takes it with Shift.
          {"orderFrontFontPanel:", "Font…", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_T)}}},
        {"View",
         {{"becomeMap:", "Map"},
          {"becomeOutline:", "Outline"},
          {"becomeChart:", "Chart"},
          {"becomeAttributeBrowser:", "Attribute Browser"},
          {"becomeTimeline:", "Timeline"},
          {"becomeTreemap:", "Treemap"},
          kMenuSeparator,
          {"textOnly:", "Text Only"},
          {"viewOnly:", "View Only"},
          {"textAndView:", "Text and View"},
          kMenuSeparator,
          {"magnify:", "Zoom In", QKeySequence(QKeySequence::ZoomIn),
           QKeySequence(Qt::CTRL | Qt::Key_Equal)},
          {"shrink:", "Zoom Out", QKeySequence(QKeySequence::ZoomOut)},
          {"standardScale:", "Actual Size", QKeySequence(Qt::CTRL | Qt::Key_0)},
          kMenuSeparator,
          {"useColumns:", "Columns"},
          {"nextColumn:", "Edit Next Column"},
          {"previousColumn:", "Edit Previous Column"},
          {"useCheckbox:", "Checkboxes"},
          {"useGuides:", "Guides"},
          kMenuSeparator,
          {"newTab:", "New Tab", QKeySequence(Qt::CTRL | Qt::Key_T)},
          {"nextTab:", "Next Tab", {}, {}, "Ctrl+Tab"},
          {"previousTab:", "Previous Tab", {}, {}, "Ctrl+Shift+Tab"},
          {"toggleVaskelBar:", "Hide Tabs"},
          {"toggleTextPaneSelectorVisibility:", "Hide Text Pane Selector"}}},
    };
    return blocks;
}

// The lines of File's Export submenu, kept apart from the blocks because File is put together by
// hand in MakeMenus.
std::vector<MenuLine> const& ExportLines() {
    static std::vector<MenuLine> const lines = {
        {"exportNote:", "Export Selected Note"},
        {"exportHTML:", "Export as HTML…"},
        {"exportOutline:", "Export Outline…"},
        {"exportDocumentRTF:", "Export as Rich Text…"},
    };
    return lines;
}

QString MenuTitle(MenuLine const& line) {
    QString title = QCoreApplication::translate("PlxWindowController", line.title);
    // Qt draws what follows a tab in a menu title in the shortcut column and binds nothing. The
    // line for "delete:" thus reads "Delete", a tab, then Backspace as the platform spells it, and
    // the key press still reaches the map.
    if (line.shownKey)
        title +=
            QLatin1Char('\t') +
            QKeySequence(QString::fromLatin1(line.shownKey)).toString(QKeySequence::NativeText);
    return title;
}

}  // namespace

// Runs at the end of MakeActions and depends on it: the File menu adds the results of ActionNamed
// unchecked, so the fixed actions must exist by now. Commands placed through put may be missing
// and are made on the way.
void PlxWindowController::MakeMenus() {
    QMenuBar* bar = menuBar();
    // Makes a submenu of parent, or a menu of the bar when parent is null. The object name is the
    // untranslated title, so the menu can be found by the same name in any language.
    auto named = [this, bar](QMenu* parent, char const* title) {
        QMenu* menu = parent ? parent->addMenu(tr(title)) : bar->addMenu(tr(title));
        menu->setObjectName(QString::fromLatin1(title));
        // Connected before anything a caller connects to the same menu, and Qt runs slots in
        // connection order. A caller that adds items as the menu opens must therefore validate
        // them itself, as filledAsItOpens does.
        ValidateAsItOpens(*menu);
        return menu;
    };
    // Places the window's one action for the command, so its title, shortcut and enabled state are
    // the same wherever it appears and no key is bound twice for it.
    auto put = [this](QMenu* menu, MenuLine const& line) {
        if (!line.action) {
            menu->addSeparator();
            return;
        }
        QAction* item = ActionNamed(line.action);
        // The title can be empty here because the next step sets it. That step also replaces the
        // selector that MakeActions used as the title of a registered command.
        if (!item) item = MakeWindowAction(QString(), line.action);
        item->setText(MenuTitle(line));
        if (!line.key.isEmpty()) {
            // setShortcuts replaces the whole list, and Qt shows the first entry in the menu, so
            // the main key goes first. Zoom In ends with two keys: the standard one, shown, and
            // Ctrl+=, which only works.
            QList<QKeySequence> keys{line.key};
            if (!line.otherKey.isEmpty()) keys << line.otherKey;
            item->setShortcuts(keys);
        }
        menu->addAction(item);
    };
    // An item of its own sending the command, whose title names what it sends.
    auto titled = [this](QMenu* menu, QString const& title, char const* action) {
        // The item belongs to the menu and is not among the window's actions, so ActionNamed never
        // returns it and several items can carry the same command.
        QAction* item = menu->addAction(title);
        platform::Responder::SetActionName(*item, action);
        // The item itself is passed, not just its command, because it goes on as the sender and
        // the command can read the title from it.
        connect(item, &QAction::triggered, this, [this, item] { PerformCommand(*item); });
        return item;
    };

    QMenu* file = named(nullptr, "File");
    file->addAction(ActionNamed("newDocument:"));
    file->addAction(ActionNamed("openDocument:"));
    // Not made with named: FillRecentMenu validates the menu itself once it has refilled it.
    QMenu* recent = file->addMenu(tr("Open Recent"));
    recent->setObjectName(QStringLiteral("Open Recent"));
    // The list is read as the menu opens: another window, or another process, may have added.
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { FillRecentMenu(*recent); });
    // The favourites and the templates are filled from the user's folders by whoever finds
    // them by their tags, and by the window's services' filler as they are about to show (the
    // folders may have changed since); the templates menu keeps its built-in entries first.
    auto filledAsItOpens = [this](QMenu* menu, MenuTag tag) {
        // The tag sits on the item that opens the menu, which is where MenuTagged looks for it.
        menu->menuAction()->setProperty(kMenuTagProperty, static_cast<int>(tag));
        connect(menu, &QMenu::aboutToShow, this, [this, menu, tag] {
            // The services are asked at each opening. Without a filler the menu keeps the items it
            // has, which the connection made by named has already validated.
            if (!manager_ || !manager_->Services().menuFiller) return;
            manager_->Services().menuFiller(tag, *menu);
            // The validation connected by named ran before the filler, so items just added have
            // not been through it.
            ValidateMenu(*menu);
        });
    };
    QMenu* favorites = named(file, "Open Favourite");
    filledAsItOpens(favorites, MenuTag::kFavorites);
    file->addSeparator();
    file->addAction(ActionNamed("performClose:"));
    file->addAction(ActionNamed("saveDocument:"));
    file->addAction(ActionNamed("saveDocumentAs:"));
    file->addSeparator();
    file->addAction(ActionNamed("runPageLayout:"));
    file->addAction(ActionNamed("printDocument:"));
    file->addSeparator();
    QMenu* exports = named(file, "Export");
    for (MenuLine const& line : ExportLines()) put(exports, line);
    // Asked once, as the menus are made. Without a manager or a share menu service, File simply
    // has no such entry.
    if (manager_ && manager_->Services().shareMenu)
        file->addMenu(manager_->Services().shareMenu(file));
    QMenu* templates = named(file, "Built-in Templates");
    for (char const* name : kBuiltInTemplates)
        titled(templates, QString::fromLatin1(name), "builtInTemplate:");
    filledAsItOpens(templates, MenuTag::kTemplates);
    file->addSeparator();
    put(file,
        MenuLine("editSettings:", "Document Settings…", QKeySequence(Qt::CTRL | Qt::Key_Comma)));
    file->addSeparator();
    file->addAction(ActionNamed("terminate:"));

    for (MenuBlock const& block : WindowMenuBlocks()) {
        QMenu* menu = named(nullptr, block.title);
        for (MenuLine const& line : block.lines) put(menu, line);
        // Compared as a string_view because two char pointers would compare addresses. The title
        // here is the table's own, so translation does not affect the match.
        if (std::string_view(block.title) == "Note") {
            menu->addSeparator();
            // Needs its own validation, which named connects: ValidateMenu skips items that open a
            // submenu and does not descend into them.
            QMenu* prototypes = named(menu, "Built-in Prototypes");
            for (char const* name : kBuiltInPrototypes)
                titled(prototypes, QString::fromLatin1(name), "builtInPrototype:");
        }
    }

    // The Stamps menu is rebuilt as it opens too (the document may have changed its stamps
    // unseen), and validated after.
    QMenu* stamps = bar->addMenu(tr("Stamps"));
    stamps->setObjectName(QStringLiteral("Stamps"));
    stamps->menuAction()->setProperty(kMenuTagProperty, static_cast<int>(MenuTag::kStamps));
    // The callback's action lives on the stack for one command only, which runs before the
    // callback returns. A handler must not keep the sender it is given.
    stampValet_ = std::make_unique<StampMenuValet>(
        stamps, [this](std::string const& action, std::string const& title) {
            // Sent with an item of the stamp's title: the command reads the stamp's name there.
            QAction chosen(QString::fromStdString(title));
            platform::Responder::SetActionName(chosen, action);
            PerformCommand(chosen);
        });
    // Connected before ValidateAsItOpens so that the refill comes first and the validation sees
    // the new items.
    connect(stamps, &QMenu::aboutToShow, this, [this] { UpdateStampMenu(); });
    ValidateAsItOpens(*stamps);
    UpdateStampMenu();

    // The open windows, listed as the menu opens.
    QMenu* windows = bar->addMenu(tr("Window"));
    windows->setObjectName(QStringLiteral("Window"));
    connect(windows, &QMenu::aboutToShow, this, [this, windows] { FillWindowMenu(*windows); });
    FillWindowMenu(*windows);
    // Its Inspector item is off for a window without notes, as the window's own commands are.
    ValidateAsItOpens(*windows);

    QMenu* help = named(nullptr, "Help");
    for (MenuLine const& line : HelpLines()) put(help, line);
    help->addSeparator();
    // Carries no command name, so ValidateMenu passes over it and it stays on; it is answered
    // right here instead of along the responder chain.
    QAction* about = help->addAction(tr("About Plenthorn"));
    connect(about, &QAction::triggered, this, [this] {
        QMessageBox::about(this, tr("About Plenthorn"),
                           tr("Plenthorn: a personal hypertext of notes and maps."));
    });
}

void PlxWindowController::ValidateAsItOpens(QMenu& menu) {
    // The lambdas run long after this call returns, so they hold the menu's address by value.
    QMenu* opened = &menu;
    connect(opened, &QMenu::aboutToShow, this, [this, opened] { ValidateMenu(*opened); });
    // Turning these on again does not let a refused command run: PerformCommand validates the
    // action anew each time its key is pressed. Items without a key keep the state the validation
    // gave them.
    connect(opened, &QMenu::aboutToHide, this, [opened] {
        for (QAction* item : opened->actions())
            if (!item->shortcut().isEmpty()) item->setEnabled(true);
    });
}

QMenu* PlxWindowController::MenuTagged(MenuTag tag) const {
    // findChildren searches all levels, so submenus such as the favourites and templates inside
    // File are found as well as Stamps on the bar.
    for (QMenu* menu : findChildren<QMenu*>()) {
        QVariant const value = menu->menuAction()->property(kMenuTagProperty);
        // An untagged menu gives an invalid value whose toInt is 0. The isValid test keeps it from
        // matching should a tag ever be 0.
        if (value.isValid() && value.toInt() == static_cast<int>(tag)) return menu;
    }
    return nullptr;
}

void PlxWindowController::UpdateStampMenus(Hypertext* hypertext) {
    platform::AssertMainThread();
    for (QWidget* each : QApplication::topLevelWidgets()) {
        // Null for dialogs and other top-level widgets, which are passed over. Two windows on one
        // document both match below, and each refills its own menu.
        auto* window = qobject_cast<PlxWindowController*>(each);
        if (!window || !window->document_) continue;
        if (!hypertext || window->document_->GetHypertext() == hypertext) window->UpdateStampMenu();
    }
}

void PlxWindowController::UpdateStampMenu() {
    // The valet is made in MakeMenus; until then there is no menu to fill.
    if (!stampValet_) return;
    // A closed window lists no stamps: its notes may be going.
    stampValet_->Update(document_ && !closed_ ? document_->GetHypertext() : nullptr);
}

void PlxWindowController::FillWindowMenu(QMenu& menu) {
    // Deletes the items of the last opening, which belong to this menu, and their connections go
    // with them. The list and its check mark are thus made afresh each time.
    menu.clear();
    QAction* minimize = menu.addAction(tr("Minimize"));
    minimize->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    connect(minimize, &QAction::triggered, this, &QWidget::showMinimized);
    menu.addSeparator();
    QAction* inspector = menu.addAction(tr("Inspector"));
    inspector->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I));
    // Named so that ValidateMenu and PerformCommand treat it as a command, though it is not one of
    // the window's own actions. Minimize has no name and is left on.
    platform::Responder::SetActionName(*inspector, "inspect:");
    connect(inspector, &QAction::triggered, this, [this, inspector] { PerformCommand(*inspector); });
    menu.addSeparator();
    for (QWidget* each : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<PlxWindowController*>(each);
        // A window object can outlast its closing, and one may exist that has not been shown;
        // neither belongs in the list. This window itself is listed, with the check mark.
        if (!window || window->closed_ || !window->isVisible()) continue;
        QString title = window->windowTitle();
        // windowTitle returns the text with Qt's edited placeholder still in it: "Plans[*]" is
        // listed as "Plans".
        title.remove(QStringLiteral("[*]"));
        QAction* item = menu.addAction(title);
        item->setCheckable(true);
        item->setChecked(window == this);
        // The listed window may be deleted while its item still exists. The QPointer then turns
        // null and choosing the item does nothing.
        QPointer<PlxWindowController> target(window);
        connect(item, &QAction::triggered, this, [target] {
            if (!target) return;
            // showNormal brings back a minimized window; raising and activating then put it in
            // front and give it the keyboard.
            target->showNormal();
            target->raise();
            target->activateWindow();
        });
    }
}

void PlxWindowController::FillRecentMenu(QMenu& menu) {
    menu.clear();
    platform::DocumentController* open = platform::DocumentController::Shared();
    // With no shared controller the list is empty, and the menu holds just Clear Menu, disabled.
    std::vector<std::string> const recent =
        open ? open->RecentDocuments() : std::vector<std::string>();
    for (std::string const& path : recent) {
        QString const file = QString::fromStdString(path);
        // Shows the file name alone: "/home/plans/Trip.txt" reads "Trip.txt". Two files of the
        // same name look alike, so the full path travels in the item's data and tool tip.
        auto* item = menu.addAction(QFileInfo(file).fileName());
        item->setData(file);
        item->setToolTip(file);
        platform::Responder::SetActionName(*item, "openRecentDocument:");
        connect(item, &QAction::triggered, this, [this, item] { PerformCommand(*item); });
    }
    if (!recent.empty()) menu.addSeparator();
    QAction* clear = menu.addAction(tr("Clear Menu"));
    platform::Responder::SetActionName(*clear, "clearRecentDocuments:");
    connect(clear, &QAction::triggered, this, [this, clear] { PerformCommand(*clear); });
    ValidateMenu(menu);
    // Must follow ValidateMenu, which sets the enabled state and would overwrite this one. The
    // item ends up on only when its command is valid and there is something to clear.
    clear->setEnabled(clear->isEnabled() && !recent.empty());
}

}  // namespace plx
