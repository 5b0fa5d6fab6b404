/*
 * Asks the user for an export target with a modal file dialog. The two choosers differ only in how
 * they set the dialog up; they share the helper that picks the starting folder and the one that
 * runs the dialog and turns its outcome into an optional file.
 */
#include "mapinteraction/PlxExportChooser.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include "platform/core/MainQueue.h"

namespace plx {

namespace {

// An empty path starts the dialog in the home folder.
QString ExportPanelStart(SFile const& folder) {
    std::string const path = folder.NSPath();
    return path.empty() ? QDir::homePath() : QString::fromStdString(path);
}

// Blocks until the dialog closes. Acceptance with no selected file counts as a cancel, and of
// several files the first is taken.
std::optional<SFile> ExportPanelAnswer(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return SFile(dialog.selectedFiles().constFirst().toStdString());
}

}  // namespace

std::optional<SFile> PlxExportChooser::ChooseFolder(std::string const& title,
                                                    std::string const& prompt,
                                                    SFile const& startFolder) {
    platform::AssertMainThread();
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(title),
                       ExportPanelStart(startFolder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::Accept, QString::fromStdString(prompt));
    return ExportPanelAnswer(dialog);
}

std::optional<SFile> PlxExportChooser::ChooseFile(std::string const& title,
                                                  std::string const& prompt,
                                                  std::string const& proposedName,
                                                  SFile const& startFolder) {
    platform::AssertMainThread();
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(title),
                       ExportPanelStart(startFolder));
    // Save mode lets the user name a file that does not exist yet; Qt by default asks before an
    // existing one is replaced.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(QString::fromStdString(proposedName));
    dialog.setLabelText(QFileDialog::Accept, QString::fromStdString(prompt));
    return ExportPanelAnswer(dialog);
}

}  // namespace plx
