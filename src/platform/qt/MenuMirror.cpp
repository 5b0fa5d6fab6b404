/*
 * Keeps a QMenu in step with a menu model and turns a chosen action back into a model index.
 * Rebuild makes one action for each item, separators included, and both Autoenable and Choose rely
 * on those matching positions. The model's change handler runs Rebuild, the menu's aboutToShow
 * signal runs Autoenable, and a triggered action runs Choose.
 */
#include "platform/qt/MenuMirror.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QWidget>

#include "platform/core/MainQueue.h"
#include "platform/qt/PEvent.h"

namespace plx::platform {

MenuMirror::MenuMirror(std::unique_ptr<SMenu> model, Chosen chosen)
    : model_(model ? std::move(model) : std::make_unique<SMenu>()),
      menu_(std::make_unique<QMenu>()),
      chosen_(std::move(chosen)) {
    AssertMainThread();
    model_->SetChangeHandler([this] { Rebuild(); });
    QObject::connect(menu_.get(), &QMenu::aboutToShow, menu_.get(), [this] { Autoenable(); });
    Rebuild();
}

void MenuMirror::SetIconPainter(IconPainter painter) {
    iconPainter_ = std::move(painter);
    // Icons are set in Rebuild, and the constructor has already run it without a painter.
    Rebuild();
}

// An item the model disables stays disabled whatever the chain answers. Without a responder, the
// states set by Rebuild stand.
void MenuMirror::Autoenable() {
    if (!model_->AutoenablesItems()) return;
    Responder* start = responder_.Get();
    if (!start) return;
    auto const& items = model_->Items();
    QList<QAction*> const actions = menu_->actions();
    for (qsizetype i = 0; i < actions.size() && std::size_t(i) < items.size(); ++i) {
        MenuItem const& item = items[std::size_t(i)];
        if (item.separator || item.action.empty()) continue;
        actions[i]->setEnabled(item.enabled && start->TargetForAction(item.action));
    }
}

// The change handler captures this, so it is removed before the members go.
MenuMirror::~MenuMirror() { model_->SetChangeHandler(nullptr); }

void MenuMirror::Rebuild() {
    menu_->clear();
    auto const& items = model_->Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        MenuItem const& item = items[i];
        if (item.separator) {
            menu_->addSeparator();
            continue;
        }
        QAction* action = menu_->addAction(QString::fromStdString(item.title));
        if (item.icon && iconPainter_) action->setIcon(iconPainter_(*item.icon));
        action->setEnabled(item.enabled);
        action->setCheckable(item.checked);
        action->setChecked(item.checked);
        if (item.italic) {
            QFont font = action->font();
            font.setItalic(true);
            action->setFont(font);
        }
        // The index counts separators: in a menu of item, separator, item, the last action passes
        // 2.
        int const index = int(i);
        QObject::connect(action, &QAction::triggered, menu_.get(),
                         [this, index] { Choose(index); });
    }
}

void MenuMirror::PopUp(PEvent const& event) {
    QWidget* window = event.Window();
    QPoint const at = event.LocationInWindow().toPoint();
    // Without a window, the event's point is taken as a screen position.
    menu_->popup(window ? window->mapToGlobal(at) : at);
}

void MenuMirror::Choose(int index) {
    auto const& items = model_->Items();
    if (index < 0 || index >= int(items.size())) return;
    MenuItem const& item = items[std::size_t(index)];
    if (item.separator || !item.enabled) return;
    // The handler may rebuild or replace this menu: it gets its own copy of the title.
    std::string const title = item.title;
    if (chosen_) {
        // Calling a copy keeps the function alive if the handler replaces or destroys this mirror;
        // no member is touched afterwards.
        Chosen chosen = chosen_;
        chosen(index, title);
        return;
    }
    std::string const action = item.action;
    if (Responder* start = responder_.Get(); start && !action.empty())
        start->TryToPerform(action, menu_.get());
}

}  // namespace plx::platform
