#include <QApplication>

#include "action/TrustGate.h"
#include "app/PlxMainWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Plenthorn"));
    // Commands and status posts of documents pass the user's trust gate from the start.
    plx::TrustGate::InstallShared();
    plx::PlxMainWindow window;
    window.show();
    return QApplication::exec();
}
