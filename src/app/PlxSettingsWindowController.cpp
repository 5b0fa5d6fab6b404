/*
 * Builds the settings window, with one pane for each toolbar item, and opens it for a document or,
 * without one, for the application. Open gives the window its document before it loads, because
 * WindowDidLoad makes the panes and hands that document to the accounts pane. The pane methods
 * then switch between the panes made there. On closing, the panes are scheduled for deletion and
 * their pointers cleared, so they are usable only between loading and closing.
 */
#include "app/PlxSettingsWindowController.h"

#include <QAction>
#include <QVBoxLayout>

#include "app/PlxSettingsAccountsController.h"
#include "app/PlxSettingsColorSchemeController.h"
#include "app/PlxSettingsGeneralViewController.h"
#include "app/PlxSettingsMapController.h"
#include "app/PlxSettingsOutlineController.h"
#include "app/PlxSettingsTextController.h"
#include "document/DocumentWindow.h"
#include "document/PlxDocument.h"
#include "model/HypertextFacade.h"
#include "platform/core/MainQueue.h"
#include "platform/qt/Responder.h"
#include "platform/qt/TopLevelWindow.h"

namespace plx {

namespace {

// The accounts pane in the window's frame: the accounts controller of the window's document.
class AccountsPane : public PlxSettingsViewController {
public:
    // The document goes to the inner controller alone; this constructor does not set the pane's
    // own hypertext().
    AccountsPane(Hypertext* document, QWidget* parent) : PlxSettingsViewController(parent) {
        setObjectName(QStringLiteral("PlxSettingsAccountsController"));
        auto* column = new QVBoxLayout(this);
        accounts_ = new PlxSettingsAccountsController(document, this);
        column->addWidget(accounts_);
        FixSize(480);
    }
    // The window knows only this outer pane, so the notice of closing has to be handed on to the
    // controller inside.
    void WillClose() override { accounts_->WillClose(); }
    PlxSettingsAccountsController* Accounts() const { return accounts_; }

private:
    PlxSettingsAccountsController* accounts_;
};

}  // namespace

PlxSettingsWindowController::PlxSettingsWindowController(QWidget* parent)
    : PlxToolWindowController(parent) {
    setObjectName(QStringLiteral("PlxSettingsWindowController"));
    // The document is saved from here as from its own windows.
    auto* save = new QAction(this);
    save->setShortcut(QKeySequence::Save);
    // The shortcut works while this window is the active one.
    save->setShortcutContext(Qt::WindowShortcut);
    addAction(save);
    connect(save, &QAction::triggered, this, [this] {
        // The document is looked up when the shortcut is used, not when the window is made. With
        // no document, no first window, or a window that is no Responder, the cast leaves null and
        // nothing happens.
        PlxDocument* owner = document();
        auto* main = owner ? dynamic_cast<platform::Responder*>(owner->FirstWindow()) : nullptr;
        if (main) main->TryToPerform("saveDocument:", this);
    });
}

PlxSettingsWindowController::~PlxSettingsWindowController() = default;

PlxSettingsWindowController* PlxSettingsWindowController::Open(Hypertext* hypertext) {
    platform::AssertMainThread();
    auto* window = platform::MakeTopLevelWindow<PlxSettingsWindowController>();
    // Must come before LoadWindow, since the accounts pane takes hypertext() as it is built.
    window->For(hypertext);
    if (hypertext) {
        std::shared_ptr<PlxDocument> const owner = HypertextFacade(hypertext).GetDocument();
        window->setWindowTitle(
            tr("%1 Settings")
                .arg(owner ? QString::fromStdString(owner->DisplayName()) : QString()));
    } else {
        window->setWindowTitle(tr("Settings"));
    }
    window->LoadWindow();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

// The base class loads first; the panes are then made, installed and given their toolbar items
// before one is selected.
void PlxSettingsWindowController::WindowDidLoad() {
    PlxToolWindowController::WindowDidLoad();
    general_ = new PlxSettingsGeneralViewController;
    text_ = new PlxSettingsTextController;
    map_ = new PlxSettingsMapController;
    outline_ = new PlxSettingsOutlineController;
    accounts_ = new AccountsPane(hypertext(), nullptr);
    color_ = new PlxSettingsColorSchemeController;
    struct Item {
        char const* identifier;
        QString title;
        PlxSettingsViewController* pane;
    };
    // The order here is the order in which the toolbar items are added. The identifiers are
    // Latin-1 text, and the general one is used again below to select the first item.
    Item const items[] = {{kGeneral, tr("General"), general_},
                          {kText, tr("Text"), text_},
                          {kMap, tr("Map"), map_},
                          {kOutline, tr("Outline"), outline_},
                          {kAccounts, tr("Accounts"), accounts_},
                          {kColorSchemes, tr("Colour Schemes"), color_}};
    for (Item const& item : items) {
        Install(item.pane);
        AddToolbarItem(QString::fromLatin1(item.identifier), item.title, item.pane);
    }
    SelectToolbarItem(QString::fromLatin1(kGeneral));
    Show(general_);
}

void PlxSettingsWindowController::generalPane() { Show(general_); }
void PlxSettingsWindowController::textPane() { Show(text_); }
void PlxSettingsWindowController::mapPane() { Show(map_); }
void PlxSettingsWindowController::outlinePane() { Show(outline_); }
void PlxSettingsWindowController::accountsPane() { Show(accounts_); }
void PlxSettingsWindowController::colorSchemePane() { Show(color_); }

// The base class handles the closing first, while the pane pointers are still set.
void PlxSettingsWindowController::WindowWillClose() {
    PlxToolWindowController::WindowWillClose();
    // The panes go with the window; none is heard from while it goes.
    for (PlxSettingsViewController* pane : std::initializer_list<PlxSettingsViewController*>{
             general_, text_, map_, outline_, accounts_, color_})
        if (pane) pane->deleteLater();
    // deleteLater leaves the panes alive until control returns to the event loop, so a pane whose
    // own signal led to the closing can finish. Cleared pointers make a second call skip the
    // deletion.
    general_ = nullptr;
    text_ = nullptr;
    map_ = nullptr;
    outline_ = nullptr;
    accounts_ = nullptr;
    color_ = nullptr;
}

}  // namespace plx
