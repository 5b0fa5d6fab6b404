#pragma once

// Shows a menu model (SMenu, ContextualMenu: platform/core/SMenu.h) as a QMenu: one action per
// item, in order, with its title, separators, enabled state, check mark and italics. The QMenu is
// rebuilt whenever the model reports a change. Choosing an action calls `chosen` with the item's
// index and title. Every menu the logic fills is shown through this one mirror.
//
// Ownership: the mirror owns its model and its QMenu. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/SMenu.h"

class QMenu;
class QWidget;

namespace plx::platform {

class PEvent;

class MenuMirror {
public:
    using Chosen = std::function<void(int index, std::string const& title)>;

    MenuMirror(std::unique_ptr<SMenu> model, Chosen chosen);
    ~MenuMirror();
    MenuMirror(MenuMirror const&) = delete;
    MenuMirror& operator=(MenuMirror const&) = delete;

    SMenu& Model() { return *model_; }
    QMenu& Menu() { return *menu_; }
    // Makes the QMenu's actions again from the model.
    void Rebuild();
    // Shows the menu at the event's location in its window; returns at once.
    void PopUp(PEvent const& event);
    // As if the user chose the item (a separator or a disabled item: nothing).
    void Choose(int index);

private:
    std::unique_ptr<SMenu> model_;
    std::unique_ptr<QMenu> menu_;
    Chosen chosen_;
};

}  // namespace plx::platform
