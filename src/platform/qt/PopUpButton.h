#pragma once

// A pop-up button: a QComboBox that shows a menu model (SMenu, platform/core/SMenu.h) and sends
// its action along our responder chain when the user chooses an item.
//
// The button mirrors its model: one combo item per menu item, in order, separators included (so
// an index means the same item in both), with the item's title, enabled state, slant and icon;
// the model's current item is the combo's current index (none for -1). Whenever the model
// changes the combo follows. A choice made by the user selects that item in the model and then
// clicks it (SMenu::Click), which performs the button's action: from its target when one is
// set, else from the button itself (whose next responder the owner sets), else from its window's
// first responder; the button is the command's sender.
//
// Icons are drawn by an icon painter the owner gives (the widgets know the kinds of icons);
// without one items show none.
//
// Owns its model. Main thread only.

#include <QComboBox>
#include <QIcon>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/SMenu.h"
#include "platform/qt/Responder.h"

namespace plx::platform {

class PopUpButton : public QComboBox, public Responder {
public:
    using IconPainter = std::function<QIcon(MenuIcon const& icon)>;

    explicit PopUpButton(std::unique_ptr<SMenu> model = nullptr, QWidget* parent = nullptr);
    ~PopUpButton() override;

    SMenu& Model() { return *model_; }
    SMenu const& Model() const { return *model_; }
    void SetIconPainter(IconPainter painter);
    // The command the button sends ("changeColor:"); empty sends nothing.
    void SetAction(std::string action) { action_ = std::move(action); }
    std::string const& Action() const { return action_; }
    void SetTarget(Responder* target) { target_ = target; }
    // As if the user had chosen the item at the index (a separator or a disabled item: nothing).
    void Choose(int index);
    // Makes the combo's items again from the model.
    void Rebuild();

    QWidget* ResponderWidget() override { return this; }
    // Never wider than its items need: the combo box keeps the least width it worked out before
    // it was filled, and a layout would keep that room.
    QSize minimumSizeHint() const override;

private:
    std::unique_ptr<SMenu> model_;
    IconPainter iconPainter_;
    std::string action_;
    Weak<Responder> target_;
    bool rebuilding_ = false;
};

}  // namespace plx::platform
