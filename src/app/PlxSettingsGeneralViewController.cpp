/*
 * Binds three widgets to the document's general preferences. User edits go through the setters
 * into the preferences, and Update() carries the stored values back to the widgets with their
 * signals blocked. Without preferences the getters answer with an empty name, off and 0, and the
 * setters do nothing.
 */
#include "app/PlxSettingsGeneralViewController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSignalBlocker>

#include "document/Prefs.h"

namespace plx {

PlxSettingsGeneralViewController::PlxSettingsGeneralViewController(QWidget* parent)
    : PlxSettingsViewController(parent),
      name_(new QLineEdit(this)),
      spelling_(new QCheckBox(tr("Check spelling as you type"), this)),
      enterKeyPopup_(new QComboBox(this)) {
    setObjectName(QStringLiteral("PlxSettingsGeneralViewController"));
    // The item order is the stored value: the first is EnterKeyAction 0, the second 1.
    enterKeyPopup_->addItem(tr("Edits the selected note's name"));
    enterKeyPopup_->addItem(tr("Opens the inspector's Action pane"));
    auto* form = new QFormLayout(this);
    form->addRow(tr("Creator:"), name_);
    form->addRow(QString(), spelling_);
    form->addRow(tr("Enter key:"), enterKeyPopup_);
    connect(name_, &QLineEdit::editingFinished, this,
            [this] { setCreator(name_->text().toStdString()); });
    connect(spelling_, &QCheckBox::toggled, this, [this](bool on) { setCheckSpelling(on); });
    // QComboBox emits activated only for a choice by the user, so setting the index from code
    // never writes the preference.
    connect(enterKeyPopup_, &QComboBox::activated, this,
            [this](int index) { setEnterKeyAction(index); });
    FixSize(480);
}

std::string PlxSettingsGeneralViewController::creator() const {
    return preferences() ? preferences()->fCreator : std::string();
}

void PlxSettingsGeneralViewController::setCreator(std::string const& creator) {
    if (preferences()) preferences()->fCreator = creator;
}

bool PlxSettingsGeneralViewController::checkSpelling() const {
    return preferences() && preferences()->fDynamicSpelling != 0;
}

void PlxSettingsGeneralViewController::setCheckSpelling(bool check) {
    if (!preferences()) return;
    preferences()->fDynamicSpelling = check ? 1 : 0;
    // Announced after the write, so whoever responds reads the new value.
    Changed();
}

int PlxSettingsGeneralViewController::enterKeyAction() const {
    return preferences() ? preferences()->fEnterKeyAction : 0;
}

void PlxSettingsGeneralViewController::setEnterKeyAction(int action) {
    if (preferences()) preferences()->fEnterKeyAction = static_cast<int16_t>(action);
}

void PlxSettingsGeneralViewController::Update() {
    QSignalBlocker quietName(name_);
    // Without this, showing a stored setting that differs from the box would emit toggled, write
    // the value back and announce a change nobody made.
    QSignalBlocker quietSpelling(spelling_);
    QSignalBlocker quietEnter(enterKeyPopup_);
    name_->setText(QString::fromStdString(creator()));
    spelling_->setChecked(checkSpelling());
    int const action = enterKeyAction();
    // Any other stored value, say 5, shows as no selection and stays stored until the user picks
    // an item.
    enterKeyPopup_->setCurrentIndex(action == 0 || action == 1 ? action : -1);
}

}  // namespace plx
