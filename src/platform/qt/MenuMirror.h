#pragma once

// Shows a menu model (SMenu, ContextualMenu: platform/core/SMenu.h) as a QMenu: one action per
// item, in order, with its title, separators, enabled state, check mark, italics and icon (drawn
// by the owner's icon painter). The QMenu is rebuilt whenever the model reports a change.
// Choosing an action calls `chosen` with the item's index and title; without `chosen`, an item
// that names a command sends it along the responder chain from the mirror's responder. A model
// that enables its items automatically has those items enabled, as the menu opens, by whether
// the chain takes their command. Pop-up models shown as a control use PopUpButton instead.
//
// Ownership: the mirror owns its model and its QMenu. Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "platform/core/SMenu.h"
#include "platform/qt/Responder.h"

class QIcon;

class QMenu;
class QWidget;

namespace plx::platform {

class PEvent;

class MenuMirror {
public:
    using Chosen = std::function<void(int index, std::string const& title)>;
    using IconPainter = std::function<QIcon(MenuIcon const& icon)>;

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
    // Where items' commands start along the responder chain.
    void SetResponder(Responder* start) { responder_ = start; }
    void SetIconPainter(IconPainter painter);

private:
    std::unique_ptr<SMenu> model_;
    std::unique_ptr<QMenu> menu_;
    Chosen chosen_;
    IconPainter iconPainter_;
    Responder::Weak<Responder> responder_;
    // Enables the items that name a command by whether the chain takes it.
    void Autoenable();
};

}  // namespace plx::platform
