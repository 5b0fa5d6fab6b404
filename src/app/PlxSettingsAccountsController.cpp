/*
 * Shows a document's note sync settings in a form and writes each edit straight back to the
 * document's preferences. Loading fills the widgets once, at construction; after that data flows
 * from the widgets' signals through the setters. The text setters share one helper, which takes
 * the model lock around the write, and the password setter goes on to store the secrets as well.
 * Without preferences the pane is disabled, getters give neutral values and setters do nothing.
 */
#include "app/PlxSettingsAccountsController.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

#include "document/Prefs.h"
#include "model/Hypertext.h"
#include "model/ModelLock.h"
#include "platform/core/MainQueue.h"

namespace plx {

// The document is held as a plain pointer and used by every getter and setter, so it must outlive
// the pane unless it is null.
PlxSettingsAccountsController::PlxSettingsAccountsController(Hypertext* document, QWidget* parent)
    : QWidget(parent), document_(document) {
    platform::AssertMainThread();
    setObjectName(QStringLiteral("PlxSettingsAccountsController"));
    auto* layout = new QFormLayout(this);
    use_ = new QCheckBox(QStringLiteral("Keep the notes of /Simplenote in step with Simplenote"),
                         this);
    email_ = new QLineEdit(this);
    password_ = new QLineEdit(this);
    password_->setEchoMode(QLineEdit::Password);
    tags_ = new QLineEdit(this);
    tags_->setPlaceholderText(QStringLiteral("tags separated by ;"));
    layout->addRow(use_);
    layout->addRow(QStringLiteral("E-mail:"), email_);
    layout->addRow(QStringLiteral("Password:"), password_);
    layout->addRow(QStringLiteral("Tags:"), tags_);
    // Must come before the connections: setChecked emits toggled when the state changes, which
    // would call SetUseSimplenote and ask for the model lock while Load still holds it.
    Load();
    connect(use_, &QCheckBox::toggled, this, [this](bool on) { SetUseSimplenote(on); });
    connect(email_, &QLineEdit::editingFinished, this,
            [this] { SetSimplenoteEmail(email_->text().toStdString()); });
    connect(password_, &QLineEdit::editingFinished, this,
            [this] { SetSimplenotePassword(password_->text().toStdString()); });
    connect(tags_, &QLineEdit::editingFinished, this,
            [this] { SetSimplenoteTags(tags_->text().toStdString()); });
}

PlxSettingsAccountsController::~PlxSettingsAccountsController() = default;

Prefs* PlxSettingsAccountsController::Preferences() const {
    return document_ ? document_->GetPreferences() : nullptr;
}

void PlxSettingsAccountsController::Load() {
    Prefs const* prefs = Preferences();
    if (!prefs) {
        setEnabled(false);
        return;
    }
    ModelHold hold(document_->Lock());
    use_->setChecked(prefs->fCheckSimplenote != 0);
    email_->setText(QString::fromStdString(prefs->fSimplenoteEmail));
    password_->setText(QString::fromStdString(prefs->fSimplenotePassword));
    tags_->setText(QString::fromStdString(prefs->fSimplenoteTag));
}

bool PlxSettingsAccountsController::UseSimplenote() const {
    Prefs const* prefs = Preferences();
    if (!prefs) return false;
    ModelHold hold(document_->Lock());
    return prefs->fCheckSimplenote != 0;
}

void PlxSettingsAccountsController::SetUseSimplenote(bool use) {
    Prefs* prefs = Preferences();
    if (!prefs) return;
    ModelHold hold(document_->Lock());
    prefs->fCheckSimplenote = use ? 1 : 0;
}

// The pointer to member picks the preference, so one body serves the e-mail, the password and the
// tags. The result is a copy made while the lock is held, so the caller can use it after the lock
// is released.
std::string PlxSettingsAccountsController::Text(std::string Prefs::*field) const {
    Prefs const* prefs = Preferences();
    if (!prefs) return {};
    ModelHold hold(document_->Lock());
    return prefs->*field;
}

void PlxSettingsAccountsController::SetText(std::string Prefs::*field,
                                            std::optional<std::string> const& text) {
    Prefs* prefs = Preferences();
    // A missing string leaves the preference alone, while an empty one is written and so clears
    // it.
    if (!prefs || !text) return;
    ModelHold hold(document_->Lock());
    prefs->*field = *text;
}

std::string PlxSettingsAccountsController::SimplenoteEmail() const {
    return Text(&Prefs::fSimplenoteEmail);
}

void PlxSettingsAccountsController::SetSimplenoteEmail(std::optional<std::string> const& email) {
    SetText(&Prefs::fSimplenoteEmail, email);
}

std::string PlxSettingsAccountsController::SimplenotePassword() const {
    return Text(&Prefs::fSimplenotePassword);
}

void PlxSettingsAccountsController::SetSimplenotePassword(
    std::optional<std::string> const& password) {
    SetText(&Prefs::fSimplenotePassword, password);
    // Into the user's store now: the document file never carries it.
    if (Prefs* prefs = Preferences(); prefs && password) {
        // The hold inside SetText ended when it returned, so this one does not nest. An empty
        // password gets here too, and the cleared value is passed on to StoreSecrets.
        ModelHold hold(document_->Lock());
        prefs->StoreSecrets();
    }
}

std::string PlxSettingsAccountsController::SimplenoteTags() const {
    return Text(&Prefs::fSimplenoteTag);
}

void PlxSettingsAccountsController::SetSimplenoteTags(std::optional<std::string> const& tags) {
    SetText(&Prefs::fSimplenoteTag, tags);
}

bool PlxSettingsAccountsController::EndEditing() {
    // The pane's own focus child, which may be the check box or nothing; then there is no text to
    // commit, since the check box writes at each toggle.
    QWidget* focused = focusWidget();
    if (auto* field = qobject_cast<QLineEdit*>(focused)) {
        // The field hands its text to its preference as when editing ends.
        emit field->editingFinished();
    }
    return true;
}

// The pane is made without a Qt parent, so the returned pointer is its only owner.
std::unique_ptr<QWidget> MakeSettingsAccountsPane(Hypertext* document) {
    return std::make_unique<PlxSettingsAccountsController>(document);
}

}  // namespace plx
