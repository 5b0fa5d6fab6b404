#pragma once

// The settings window's outline pane: darker outline colours, black outline text, underlined
// aliases, the colour that marks prototypes, and the leading between rows. The leading slider
// runs the other way from the stored leading: its right end is the tightest.
//
// Main thread only.

#include "app/PlxSettingsViewController.h"

class QCheckBox;
class QSlider;

namespace plx {

class ColorControls;

class PlxSettingsOutlineController : public PlxSettingsViewController {
    Q_OBJECT
public:
    explicit PlxSettingsOutlineController(QWidget* parent = nullptr);
    ~PlxSettingsOutlineController() override;

    void Update() override;

    void changePrototypeHighlightColor(QObject* sender);
    // Stores the slider's maximum less its position.
    void changeOutlineLeading();

    bool darkOutlineColors() const;
    void setDarkOutlineColors(bool on);
    bool blackOutlineText() const;
    void setBlackOutlineText(bool on);
    bool shouldUnderlineAliases() const;
    void setShouldUnderlineAliases(bool on);

    ColorControls* m() const { return m_; }
    QSlider* leadingSlider() const { return leadingSlider_; }

private:
    void SetFlag(uint8_t& field, bool on);

    QCheckBox* dark_;
    QCheckBox* black_;
    QCheckBox* underline_;
    ColorControls* m_;
    QSlider* leadingSlider_;
    bool menusMade_ = false;
};

}  // namespace plx
