/*
 * Lays out two pop-ups and a colour well in a row and routes a change in any of them to one
 * handler. The three controls send the same action to this widget, which passes the sender on;
 * Chosen then turns that sender into a value through the ColorMenus bound to the controls' models.
 */
#include "widgets/ColorControls.h"

#include <QHBoxLayout>

#include "platform/core/MainQueue.h"
#include "platform/qt/ColorWell.h"
#include "platform/qt/PopUpButton.h"
#include "widgets/MenuIcons.h"

namespace plx {

namespace {

// Goes through QObject so that the address equals that of a sender passed as QObject*, even for a
// control with several bases.
void const* Identity(QObject const* control) { return control; }

}  // namespace

ColorControls::ColorControls(Hypertext* document, QWidget* parent)
    : QWidget(parent),
      colorButton_(new platform::PopUpButton(nullptr, this)),
      modButton_(new platform::PopUpButton(nullptr, this)),
      well_(new platform::ColorWell(this)) {
    platform::AssertMainThread();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(colorButton_, 1);
    row->addWidget(modButton_);
    row->addWidget(well_);
    colorButton_->SetIconPainter(&MenuIcons::Paint);
    ColorMenus::BuildModifierMenu(modButton_->Model());
    for (platform::PopUpButton* button : {colorButton_, modButton_}) {
        button->SetAction(platform::ColorWell::kChangeColor);
        button->SetTarget(this);
    }
    well_->SetTarget(this);
    SetAction(platform::ColorWell::kChangeColor, [this](QObject* sender) {
        // Looked up when the action arrives, so the handler may be set or replaced after
        // construction.
        if (changed_) changed_(sender);
    });
    // Members are destroyed before the QWidget base deletes its children, so the controls outlive
    // the ColorMenus bound to them.
    menus_ = std::make_unique<ColorMenus>(document, &colorButton_->Model(), &modButton_->Model(),
                                          &well_->Model());
}

ColorControls::~ColorControls() = default;

bool ColorControls::Owns(void const* control) const {
    return control && (control == Identity(colorButton_) || control == Identity(modButton_) ||
                       control == Identity(well_));
}

bool ColorControls::IsWell(void const* control) const {
    return control && control == Identity(well_);
}

std::optional<std::string> ColorControls::Chosen(void const* sender) {
    if (!Owns(sender)) return std::nullopt;
    if (IsWell(sender)) {
        std::string const value = menus_->WellColor().AsString();
        menus_->ShowCustom();
        return value;
    }
    std::string value = menus_->Get();
    if (value == "custom") return std::nullopt;
    return value;
}

}  // namespace plx
