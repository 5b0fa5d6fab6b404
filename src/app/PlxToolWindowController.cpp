#include "app/PlxToolWindowController.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/PlxSettingsViewController.h"
#include "document/PlxDocument.h"
#include "document/Prefs.h"
#include "model/HypertextFacade.h"
#include "platform/core/MainQueue.h"

namespace plx {

namespace {

// Room for the panes the settings window installs.
constexpr std::size_t kPaneRoom = 10;
constexpr int kItemWidth = 110;

}  // namespace

PlxToolWindowController::PlxToolWindowController(QWidget* parent)
    : QWidget(parent, Qt::Window),
      toolbar_(new QToolBar(this)),
      items_(new QActionGroup(this)),
      content_(new QWidget(this)) {
    platform::AssertMainThread();
    toolbar_->setObjectName(QStringLiteral("toolbar"));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolbar_->setMovable(false);
    items_->setExclusive(true);
    content_->setObjectName(QStringLiteral("content"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The window is as large as the toolbar and the content area ask: ExpandToFit sizes the
    // content area, and the window follows it.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addWidget(toolbar_);
    column->addWidget(content_);
    content_->setFixedSize(480, 0);
    installed_.reserve(kPaneRoom);
}

PlxToolWindowController::~PlxToolWindowController() = default;

void PlxToolWindowController::LoadWindow() {
    if (loaded_) return;
    loaded_ = true;
    WindowDidLoad();
}

void PlxToolWindowController::WindowDidLoad() { installed_.clear(); }

PlxDocument* PlxToolWindowController::document() const {
    return hypertext_ ? HypertextFacade(hypertext_).GetDocument().get() : nullptr;
}

PlxSettingsViewController* PlxToolWindowController::currentPane() const { return current_; }

void PlxToolWindowController::Install(PlxSettingsViewController* pane) {
    platform::AssertMainThread();
    if (!pane) return;
    if (hypertext_) {
        pane->setPreferences(HypertextFacade(hypertext_).GetPreferences());
    } else {
        // The application's settings as the file now holds them.
        Prefs* global = Prefs::Get();
        global->FromPreferencesFile();
        pane->setPreferences(global);
    }
    pane->setHypertext(hypertext_);
    pane->setParent(content_);
    // The widest pane sets the window's width.
    if (pane->width() > content_->width()) content_->setFixedWidth(pane->width());
    Position(pane);
    pane->show();
    installed_.push_back(pane);
    current_ = pane;
    pane->Update();
}

void PlxToolWindowController::Show(PlxSettingsViewController* pane) {
    platform::AssertMainThread();
    if (pane == current_) return;
    for (PlxSettingsViewController* each : installed_) Reveal(each, pane);
    ExpandToFit(pane);
    current_ = pane;
}

void PlxToolWindowController::Reveal(PlxSettingsViewController* pane,
                                     PlxSettingsViewController* shown) {
    if (pane) pane->setVisible(pane == shown);
}

void PlxToolWindowController::Position(PlxSettingsViewController* pane) {
    // Our coordinates grow downwards: the top of the content area is 0.
    if (pane) pane->move(0, 0);
}

void PlxToolWindowController::ExpandToFit(PlxSettingsViewController* pane) {
    if (!pane) return;
    QRect const before = geometry();
    content_->setFixedHeight(pane->height());
    layout()->activate();
    // A window of fixed size grows and shrinks at its bottom edge; the top stays.
    if (geometry().topLeft() != before.topLeft())
        setGeometry(QRect(before.topLeft(), geometry().size()));
}

QAction* PlxToolWindowController::AddToolbarItem(QString const& identifier, QString const& title,
                                                 PlxSettingsViewController* pane) {
    QAction* item = toolbar_->addAction(title);
    item->setObjectName(identifier);
    item->setCheckable(true);
    items_->addAction(item);
    // Items of one width, in a row from the left.
    if (QWidget* button = toolbar_->widgetForAction(item)) button->setFixedWidth(kItemWidth);
    // Every item shows: the window is never narrower than its toolbar.
    int const wide = toolbar_->sizeHint().width();
    if (wide > content_->width()) content_->setFixedWidth(wide);
    QPointer<PlxSettingsViewController> target(pane);
    connect(item, &QAction::triggered, this, [this, target] {
        if (target) Show(target);
    });
    return item;
}

void PlxToolWindowController::SelectToolbarItem(QString const& identifier) {
    for (QAction* item : items_->actions())
        if (item->objectName() == identifier) item->setChecked(true);
}

QString PlxToolWindowController::SelectedToolbarItem() const {
    QAction* checked = items_->checkedAction();
    return checked ? checked->objectName() : QString();
}

void PlxToolWindowController::WindowWillClose() {
    if (current_) current_->WillClose();
}

void PlxToolWindowController::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (!event->isAccepted() || closing_) return;
    closing_ = true;
    WindowWillClose();
    current_ = nullptr;
    if (Closed closed = std::move(closed_)) closed();
}

}  // namespace plx
