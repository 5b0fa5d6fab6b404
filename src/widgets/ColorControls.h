#pragma once

// The three controls of one colour in a row, bound by a ColorMenus: the pop-up of named colours,
// the pop-up of modifiers and the colour well. A change the user makes in any of them (a choice
// in a pop-up, a colour picked in the panel for the well) is handed to the owner's handler with
// the control as sender; the owner reads Menus().Get(), or the well's colour when the sender is
// the well (IsWell).
//
// Main thread only.

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/qt/Responder.h"
#include "widgets/ColorMenus.h"

namespace plx {

namespace platform {
class ColorWell;
class PopUpButton;
}  // namespace platform

class Hypertext;

class ColorControls : public QWidget, public platform::Responder {
public:
    using Changed = std::function<void(QObject* sender)>;

    explicit ColorControls(Hypertext* document, QWidget* parent = nullptr);
    ~ColorControls() override;

    ColorMenus& Menus() { return *menus_; }
    platform::PopUpButton& ColorButton() const { return *colorButton_; }
    platform::PopUpButton& ModifierButton() const { return *modButton_; }
    platform::ColorWell& Well() const { return *well_; }
    void SetChanged(Changed changed) { changed_ = std::move(changed); }

    // Whether the object is one of the three controls, and whether it is the well.
    bool Owns(void const* control) const;
    bool IsWell(void const* control) const;
    // What the user chose with `sender`: the well's colour as "#" and six hex digits (the pop-up
    // then shows "custom"), else the pop-ups' value. Nothing when the sender is none of the
    // three, or the pop-up's "custom" was chosen (the well keeps that colour; nothing is new).
    std::optional<std::string> Chosen(void const* sender);

private:
    platform::PopUpButton* colorButton_;
    platform::PopUpButton* modButton_;
    platform::ColorWell* well_;
    std::unique_ptr<ColorMenus> menus_;
    Changed changed_;
};

}  // namespace plx
