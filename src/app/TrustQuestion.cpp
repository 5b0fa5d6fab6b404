/*
 * Puts the trust gate's question in a message box and turns the button pressed into a decision.
 * Ask blocks in the box's own event loop until there is an answer. AsGateQuestion wraps the same
 * call for the gate, and an answerer, when given, presses a button through the same path as a
 * click.
 */
#include "app/TrustQuestion.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <utility>

#include "app/PlxApplication.h"
#include "document/PlxDocument.h"
#include "platform/core/DocumentController.h"
#include "platform/core/MainQueue.h"
#include "platform/core/MessageName.h"

namespace plx {

namespace {
constexpr char kAllowName[] = "allow";
constexpr char kRefuseName[] = "refuse";

// The window of the open document for this path; with no controller, or no PlxDocument open for
// the path, the active window serves as parent.
QWidget* TrustQuestionWindow(std::string const& path) {
    if (platform::DocumentController* open = platform::DocumentController::Shared())
        if (auto document = std::dynamic_pointer_cast<PlxDocument>(open->DocumentForPath(path)))
            return PlxApplication::WindowFor(document.get());
    return QApplication::activeWindow();
}
}  // namespace

TrustQuestion::TrustQuestion(Answerer answerer) : answerer_(std::move(answerer)) {}

TrustGate::Question TrustQuestion::AsGateQuestion() const {
    return [question = *this](std::string const& path) { return question.Ask(path); };
}

QAbstractButton* TrustQuestion::AllowButton(QMessageBox& dialog) {
    // Found by object name, not by label, because the label is translated.
    return dialog.findChild<QPushButton*>(QString::fromLatin1(kAllowName));
}

QAbstractButton* TrustQuestion::RefuseButton(QMessageBox& dialog) {
    return dialog.findChild<QPushButton*>(QString::fromLatin1(kRefuseName));
}

TrustGate::Decision TrustQuestion::Ask(std::string const& path) const {
    platform::AssertMainThread();
    QMessageBox box(TrustQuestionWindow(path));
    box.setWindowModality(Qt::WindowModal);
    box.setIcon(QMessageBox::Warning);
    box.setText(QObject::tr("The document %1 was not made on this computer. Allow it to run "
                            "commands and reach outside Plenthorn?")
                    .arg(QString::fromStdString(platform::MessageName::Quoted(path))));
    box.setInformativeText(
        QObject::tr("Allow it only if you trust where it came from. Your answer is remembered."));
    QPushButton* allow = box.addButton(QObject::tr("Allow"), QMessageBox::AcceptRole);
    allow->setObjectName(QString::fromLatin1(kAllowName));
    QPushButton* refuse = box.addButton(QObject::tr("Don't Allow"), QMessageBox::RejectRole);
    refuse->setObjectName(QString::fromLatin1(kRefuseName));
    // Refuse is both the default and the escape button, so pressing Enter at once or closing the
    // box does not allow anything.
    box.setDefaultButton(refuse);
    box.setEscapeButton(refuse);
    if (answerer_) {
        // Answered from inside the dialog's own event loop, as a user's click would be.
        QTimer::singleShot(0, &box, [&box, answer = answerer_] { answer(box); });
    }
    box.exec();
    // Compared with Allow alone, so any other outcome, including no clicked button, refuses.
    return box.clickedButton() == allow ? TrustGate::Decision::kAllow
                                        : TrustGate::Decision::kRefuse;
}

}  // namespace plx
