#include <QApplication>

#include "action/TrustGate.h"
#include "app/InterfaceServices.h"
#include "app/PlxApplication.h"
#include "app/PlxURLMaker.h"
#include "app/TrustQuestion.h"
#include "startup/CoreServices.h"

// Usage: plenthorn [file.plx | URL]...   opens each in its saved windows (an untitled document
// when none is given); while another plenthorn runs, hands them to it and ends.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenthorn"));
    QStringList const arguments = QApplication::arguments().mid(1);
    if (plx::PlxApplication::HandOver(arguments)) return 0;
    plx::PlxURLMaker::Install();
    plx::InstallCoreServices();
    plx::InstallInterfaceServices(app);
    plx::TrustGate::Shared().SetQuestion(&plx::TrustQuestion::Ask);
    plx::PlxApplication application;
    application.Listen();
    for (QString const& argument : arguments) application.OpenArgument(argument.toStdString());
    // Nothing opened (no argument, or none that could be): an untitled document.
    if (application.Controller().Documents().empty()) application.NewDocument();
    return QApplication::exec();
}
