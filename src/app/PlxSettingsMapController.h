#pragma once

// The settings window's map pane: the map font and label size, the two background colours and
// the pattern between them, whether adornments are opaque, how notes resize after their names
// are edited, what is selected after linking, and the interior scale of containers.
//
// Showing the pane stores nothing: the interior scale shows as stored ("InteriorScaleNew" 1.55
// reads 1.55) and is stored in whole tenths only when the user changes it.
//
// Main thread only.

#include <string>
#include <vector>

#include "app/PlxSettingsViewController.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace plx {

class ColorControls;

class PlxSettingsMapController : public PlxSettingsViewController {
    Q_OBJECT
public:
    explicit PlxSettingsMapController(QWidget* parent = nullptr);
    ~PlxSettingsMapController() override;

    void Update() override;

    void setFont();
    void changeFont();
    void changeColor(QObject* sender);
    void changeColor2(QObject* sender);
    // The link-label pop-up's index is the map label size choice; none selected stores nothing.
    void changeLinkLabelSize(int index);

    // The stored pattern values and their menu titles, index for index.
    static std::vector<std::string> const& patterns();
    static std::vector<std::string> const& patternMenu();
    // The title of a stored value; a value not in the list shows as itself.
    static std::string patternMenuFor(std::string const& stored);
    std::string backgroundPattern() const;
    // Stores the pattern at that index of the list and shows it.
    void setBackgroundPattern(int index);

    int expandMode() const;
    void setExpandMode(int mode);
    int afterLinkingSelect() const;
    void setAfterLinkingSelect(int select);
    // In tenths.
    float interiorScale() const;
    // Stores the whole tenths of the number.
    void setInteriorScale(double tenths);
    int opaqueAdornments() const;
    void setOpaqueAdornments(int opaque);

    QPushButton* fontButton() const { return fontButton_; }
    QComboBox* patternButton() const { return patternButton_; }
    ColorControls* m() const { return m_; }
    ColorControls* mm() const { return mm_; }
    QComboBox* linkLabelPopup() const { return linkLabelPopup_; }
    QLineEdit* interiorScaleValue() const { return interiorScaleValue_; }
    QCheckBox* opaqueAdornmentButton() const { return opaqueAdornmentButton_; }

private:
    QFont MapFont() const;
    void ShowInteriorScale();

    QPushButton* fontButton_;
    QComboBox* patternButton_;
    ColorControls* m_;
    ColorControls* mm_;
    QComboBox* linkLabelPopup_;
    QComboBox* expandPopup_;
    QComboBox* afterLinkingPopup_;
    QLineEdit* interiorScaleValue_;
    QCheckBox* opaqueAdornmentButton_;
    bool menusMade_ = false;
};

}  // namespace plx
