#pragma once

// The accounts pane of the document settings: note sync on or off, the account's e-mail and
// password, and the tags to sync, each kept in the document's preferences ("CheckSimplenote",
// "SimplenoteEmail", "SimplenotePassword", "SimplenoteTag"). The password field shows dots; the
// password itself goes to the user's secrets store with the preferences (Prefs::StoreSecrets),
// never into the document file. A change reaches the next sync run; nothing runs from here.
//
// Main thread only; the preferences are written under the document's model lock, since sync
// runs read them from their own threads.

#include <QWidget>

#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QLineEdit;

namespace plx {

class Hypertext;
class Prefs;

class PlxSettingsAccountsController : public QWidget {
public:
    explicit PlxSettingsAccountsController(Hypertext* document, QWidget* parent = nullptr);
    ~PlxSettingsAccountsController() override;

    bool UseSimplenote() const;
    void SetUseSimplenote(bool use);
    std::string SimplenoteEmail() const;
    // Nothing changes without a string; an empty one clears the preference.
    void SetSimplenoteEmail(std::optional<std::string> const& email);
    std::string SimplenotePassword() const;
    void SetSimplenotePassword(std::optional<std::string> const& password);
    std::string SimplenoteTags() const;
    void SetSimplenoteTags(std::optional<std::string> const& tags);

    // Commits the field being edited; true when that worked.
    bool EndEditing();
    void WillClose() { EndEditing(); }

    QCheckBox* UseField() const { return use_; }
    QLineEdit* EmailField() const { return email_; }
    QLineEdit* PasswordField() const { return password_; }
    QLineEdit* TagsField() const { return tags_; }

private:
    Prefs* Preferences() const;
    std::string Text(std::string Prefs::*field) const;
    void SetText(std::string Prefs::*field, std::optional<std::string> const& text);
    void Load();

    Hypertext* document_;
    QCheckBox* use_ = nullptr;
    QLineEdit* email_ = nullptr;
    QLineEdit* password_ = nullptr;
    QLineEdit* tags_ = nullptr;
};

// The pane the settings window shows for accounts.
std::unique_ptr<QWidget> MakeSettingsAccountsPane(Hypertext* document);

}  // namespace plx
