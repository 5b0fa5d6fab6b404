#pragma once

// The settings window's colour-scheme pane: the list of schemes (the program's, then the
// user's), the selected scheme's description and drawn sample, and Apply, which gives the
// document the scheme's colours, fonts and backgrounds. Apply is enabled exactly while a scheme
// is selected. The list is read once, when the pane is made.
//
// Main thread only.

#include <memory>
#include <vector>

#include "app/PlxSettingsViewController.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace plx {

class PlxColorScheme;
class PlxColorSchemeView;

class PlxSettingsColorSchemeController : public PlxSettingsViewController {
    Q_OBJECT
public:
    explicit PlxSettingsColorSchemeController(QWidget* parent = nullptr);
    ~PlxSettingsColorSchemeController() override;

    int numberOfRows() const { return static_cast<int>(schemes_.size()); }
    // The selected row's scheme; none without a selection.
    PlxColorScheme* selectedScheme() const;
    void select(PlxColorScheme* scheme);
    void manageApplyButton();
    void applyColorScheme();

    QListWidget* schemeList() const { return schemeList_; }
    QLabel* descriptionField() const { return descriptionField_; }
    PlxColorSchemeView* sample() const { return sample_; }
    QPushButton* applyButton() const { return applyButton_; }
    std::vector<std::shared_ptr<PlxColorScheme>> const& schemes() const { return schemes_; }

private:
    std::shared_ptr<PlxColorScheme> Shared(PlxColorScheme* scheme) const;

    QListWidget* schemeList_;
    QLabel* descriptionField_;
    PlxColorSchemeView* sample_;
    QPushButton* applyButton_;
    std::vector<std::shared_ptr<PlxColorScheme>> schemes_;
};

}  // namespace plx
