#include "app/OpenPanel.h"

#include <QFileDialog>
#include <QStringList>
#include <QTimer>

#include <utility>

#include "platform/core/MainQueue.h"

namespace plx {

OpenPanel::OpenPanel(Answerer answerer) : answerer_(std::move(answerer)) {}

std::string OpenPanel::ChooseFile(QWidget* parent) const {
    platform::AssertMainThread();
    QFileDialog dialog(parent, QObject::tr("Open"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(
        {QObject::tr("Plenthorn documents (*.plx)"), QObject::tr("All files (*)")});
    if (answerer_) {
        // A dialog of the platform's own could not be answered from here.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // Answered from inside the dialog's own event loop, as a user's click would be.
        QTimer::singleShot(0, &dialog, [&dialog, answer = answerer_] { answer(dialog); });
    }
    if (dialog.exec() != QDialog::Accepted) return {};
    QStringList const chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? std::string() : chosen.front().toStdString();
}

}  // namespace plx
