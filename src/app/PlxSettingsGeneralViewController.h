#pragma once

// The settings window's general pane: the creator's name, whether spelling is checked as the
// user types, and what the Enter key does on a map (edit the selected note's name, or open the
// inspector at its action pane). Only the spelling switch is announced as a change: the other
// two are read when they are next needed.
//
// Main thread only.

#include <string>

#include "app/PlxSettingsViewController.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace plx {

// What Enter on a map does ("EnterKeyAction"); other stored values do nothing.
enum class EnterKeyAction : int16_t { kEditName = 0, kOpenActionInspector = 1 };

class PlxSettingsGeneralViewController : public PlxSettingsViewController {
    Q_OBJECT
public:
    explicit PlxSettingsGeneralViewController(QWidget* parent = nullptr);

    std::string creator() const;
    void setCreator(std::string const& creator);
    bool checkSpelling() const;
    void setCheckSpelling(bool check);
    int enterKeyAction() const;
    void setEnterKeyAction(int action);

    QLineEdit* name() const { return name_; }
    QCheckBox* spelling() const { return spelling_; }
    QComboBox* enterKeyPopup() const { return enterKeyPopup_; }

    void Update() override;

private:
    QLineEdit* name_;
    QCheckBox* spelling_;
    QComboBox* enterKeyPopup_;
};

}  // namespace plx
