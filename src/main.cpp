#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <string>

#include "action/TrustGate.h"
#include "app/InterfaceServices.h"
#include "app/PlxApplication.h"
#include "app/PlxURLMaker.h"
#include "document/PlxDocument.h"
#include "foundation/VersionResource.h"
#include "platform/core/DocumentController.h"
#include "startup/CoreServices.h"

namespace {

// Asked once for a document made elsewhere that wants to run commands: a dialog over its window,
// naming the file. Anything but Allow refuses.
plx::TrustGate::Decision AskToTrust(std::string const& path) {
    QWidget* window = QApplication::activeWindow();
    if (plx::platform::DocumentController* open = plx::platform::DocumentController::Shared())
        if (auto document =
                std::dynamic_pointer_cast<plx::PlxDocument>(open->DocumentForPath(path)))
            window = plx::PlxApplication::WindowFor(document.get());
    QMessageBox box(window);
    box.setWindowModality(Qt::WindowModal);
    box.setIcon(QMessageBox::Warning);
    box.setText(QObject::tr("The document “%1” was not made on this computer. Allow it to run "
                            "commands and reach outside Plenthorn?")
                    .arg(QString::fromStdString(path)));
    box.setInformativeText(
        QObject::tr("Allow it only if you trust where it came from. Your answer is remembered."));
    QPushButton* allow = box.addButton(QObject::tr("Allow"), QMessageBox::AcceptRole);
    QPushButton* refuse = box.addButton(QObject::tr("Don't Allow"), QMessageBox::RejectRole);
    box.setDefaultButton(refuse);
    box.setEscapeButton(refuse);
    box.exec();
    return box.clickedButton() == allow ? plx::TrustGate::Decision::kAllow
                                        : plx::TrustGate::Decision::kRefuse;
}

}  // namespace

// Usage: plenthorn [file.plx | URL]...   opens each in its saved windows (an untitled document
// when none is given, or when no untitled one left from the last run comes back); while another
// plenthorn runs, hands them to it and ends.
//        plenthorn --version                prints the version and ends.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenthorn"));
    QStringList const arguments = QApplication::arguments().mid(1);
    if (arguments == QStringList{QStringLiteral("--version")}) {
        std::printf("%s\n", plx::ShortVersionString().c_str());
        return 0;
    }
    if (plx::PlxApplication::HandOver(arguments)) return 0;
    plx::PlxURLMaker::Install();
    plx::InstallCoreServices();
    plx::InstallInterfaceServices(app);
    plx::TrustGate::Shared().SetQuestion(&AskToTrust);
    plx::PlxApplication application;
    application.Listen();
    // The support folders, the untitled documents autosaved when the program last stopped, What's
    // New after an update.
    application.FinishLaunching();
    for (QString const& argument : arguments) application.OpenArgument(argument.toStdString());
    // Nothing opened (no argument, or none that could be): an untitled document.
    if (application.Controller().Documents().empty()) application.NewDocument();
    return QApplication::exec();
}
