/*
 * Checks that edits in the accounts pane reach the document's preferences, and that the password
 * also reaches the secret store. The fixture fills the preferences, then builds the pane on the
 * open document; the tests edit its fields and read the preferences back.
 */
#include "app/PlxSettingsAccountsController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include "document/Prefs.h"
#include "document/SecretStore.h"
#include "support/DocumentFixture.h"

namespace plx {
namespace {

class PlxSettingsAccountsControllerTest : public test::DocumentFixture {
protected:
    // This program's fixtures each make the application and destroy it after.
    void SetUp() override {
        application = std::make_unique<QApplication>(argc, argv);
        DocumentFixture::SetUp();
        prefs = doc->GetPreferences();
        // Set before the pane exists, because the first test expects its fields to show these
        // values.
        prefs->fSimplenoteEmail = "old@example.org";
        prefs->fSimplenoteTag = "work";
        pane = std::make_unique<PlxSettingsAccountsController>(doc.get());
    }
    void TearDown() override {
        // The reverse of SetUp: the pane was given the document's pointer, and widgets must be
        // gone before the QApplication.
        pane.reset();
        DocumentFixture::TearDown();
        application.reset();
    }
    int argc = 1;
    char name[24] = "plx_app_tests";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> application;
    Prefs* prefs = nullptr;
    std::unique_ptr<PlxSettingsAccountsController> pane;
};

TEST_F(PlxSettingsAccountsControllerTest, ShowsThePreferencesAndWritesThemBack) {
    EXPECT_EQ(pane->EmailField()->text().toStdString(), "old@example.org");
    EXPECT_EQ(pane->TagsField()->text().toStdString(), "work");
    EXPECT_EQ(pane->PasswordField()->echoMode(), QLineEdit::Password);
    pane->UseField()->setChecked(true);
    EXPECT_EQ(prefs->fCheckSimplenote, 1);
    pane->TagsField()->setText("work;home");
    // setText does not emit editingFinished, so the test emits it as leaving the field would.
    emit pane->TagsField()->editingFinished();
    EXPECT_EQ(prefs->fSimplenoteTag, "work;home");
}

TEST_F(PlxSettingsAccountsControllerTest, NoStringChangesNothingAndAnEmptyOneClears) {
    pane->SetSimplenoteEmail(std::nullopt);
    EXPECT_EQ(pane->SimplenoteEmail(), "old@example.org");
    pane->SetSimplenoteEmail(std::string());
    EXPECT_EQ(pane->SimplenoteEmail(), "");
}

TEST_F(PlxSettingsAccountsControllerTest, ThePasswordGoesToTheSecretsStore) {
    // Set first, because this address is the account under which the store is asked for the
    // password below.
    pane->SetSimplenoteEmail(std::string("me@example.org"));
    pane->PasswordField()->setText("hunter2");
    emit pane->PasswordField()->editingFinished();
    EXPECT_EQ(prefs->fSimplenotePassword, "hunter2");
    EXPECT_EQ(SecretStore::User().Get("SimplenotePassword", "me@example.org"), "hunter2");
}

}  // namespace
}  // namespace plx
