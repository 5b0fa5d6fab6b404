#include <QApplication>

#include "app/InterfaceServices.h"
#include "app/PlxMainWindow.h"
#include "startup/CoreServices.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenthorn"));
    plx::InstallCoreServices();
    plx::InstallInterfaceServices(app);
    plx::PlxMainWindow window;
    window.show();
    return QApplication::exec();
}
