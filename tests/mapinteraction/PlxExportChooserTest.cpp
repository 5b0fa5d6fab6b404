// The export panels on Qt's file dialog: the proposed name in the start folder is what an
// accepted save panel answers, the start folder what an accepted folder panel answers, and a
// cancelled panel answers nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include <filesystem>
#include <optional>

#include "mapinteraction/PlxExportChooser.h"
#include "support/TempFolder.h"
#include "support/WidgetApplication.h"

namespace plx {
namespace {

enum class Answer { kAccept, kCancel };

// Answers the panel once it is up; says what the panel's title was.
void AnswerPanel(Answer answer, QString* title) {
    QTimer::singleShot(0, [answer, title] {
        // Any file dialog shown, so a panel not found modal still closes rather than hangs.
        QFileDialog* dialog = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<QFileDialog*>(widget); shown && shown->isVisible())
                dialog = shown;
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), dialog);
        *title = dialog->windowTitle();
        QDialog* panel = dialog;  // accept is the file dialog's protected override
        answer == Answer::kAccept ? panel->accept() : panel->reject();
    });
}

class PlxExportChooserTest : public ::testing::Test {
protected:
    void SetUp() override { test::WidgetApplication(); }
    test::TempFolder folder{"plx-export-panel"};
    PlxExportChooser chooser;
    QString title;
};

TEST_F(PlxExportChooserTest, TheSavePanelProposesTheNameInTheStartFolder) {
    AnswerPanel(Answer::kAccept, &title);
    std::optional<SFile> const chosen = chooser.ChooseFile(
        "HTML Export Folder", "Export", "one.html", SFile(folder.Root().string()));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(std::filesystem::path(chosen->NSPath()), folder.Root() / "one.html");
    EXPECT_EQ(title.toStdString(), "HTML Export Folder");
}

TEST_F(PlxExportChooserTest, TheFolderPanelAnswersTheFolder) {
    AnswerPanel(Answer::kAccept, &title);
    std::optional<SFile> const chosen =
        chooser.ChooseFolder("HTML Export Folder", "Export", SFile(folder.Root().string()));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(std::filesystem::path(chosen->NSPath()), folder.Root());
}

TEST_F(PlxExportChooserTest, ACancelledPanelAnswersNothing) {
    AnswerPanel(Answer::kCancel, &title);
    EXPECT_FALSE(chooser.ChooseFile("t", "Export", "one.html", SFile(folder.Root().string())));
    AnswerPanel(Answer::kCancel, &title);
    EXPECT_FALSE(chooser.ChooseFolder("t", "Export", SFile(folder.Root().string())));
}

}  // namespace
}  // namespace plx
